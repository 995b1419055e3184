// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/hiStringTableMT.h"

#include "controls/Arguments.h"
#include "controls/EventTap.h"
#include "controls/StringTableModel.h"
#include "controls/TextLines.h"
#include "shared/AtomicSave.h"
#include "shared/Codepage.h"
#include "shared/RegularFile.h"

#include <QFile>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeView>

namespace {
const QByteArray LineEnd = "\r\n";

int buttonNumber(Qt::MouseButton button)
{
    return button == Qt::LeftButton ? 0 : button == Qt::RightButton ? 1 : button == Qt::MiddleButton ? 2 : -1;
}

QTreeView *makeView(QWidget *parent)
{
    auto *view = new QTreeView(parent);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsMovable(false);
    return view;
}
} // namespace

ThiStringTableMT::ThiStringTableMT(QWidget *parent, int left, int top, int width, int height)
    : TWin(makeView(parent), left, top, width, height), m_model(std::make_unique<TStringTableModel>())
{
    view()->setModel(m_model.get());
    new TEventTap(view()->viewport(), [this](QObject *, QEvent *event) {
        if (event->type() != QEvent::MouseButtonPress) return false;
        const int button = buttonNumber(static_cast<QMouseEvent *>(event)->button());
        if (button >= 0) FireInteger(onMouseDown, button);
        return false;
    });
}

ThiStringTableMT::~ThiStringTableMT() = default;

QTreeView *ThiStringTableMT::view() const
{
    return static_cast<QTreeView *>(widget());
}

void ThiStringTableMT::setColumns(const QByteArray &definitions)
{
    m_configured = SplitLines(definitions);
    applyColumns(m_configured);
}

void ThiStringTableMT::applyColumns(const QList<QByteArray> &definitions)
{
    std::vector<TColumnSpec> columns;
    for (const QByteArray &definition : definitions)
        columns.push_back(ParseColumnDefinition(definition, DefaultColumnWidth));
    m_model->setColumns(columns);
    if (!view()) return;
    for (size_t i = 0; i < columns.size(); ++i)
        view()->header()->resizeSection(int(i), columns[i].width);
}

int ThiStringTableMT::rowCount() const
{
    return m_model->rowCount();
}

QByteArray ThiStringTableMT::rowText(int row) const
{
    return m_model->rowText(row, CellSeparator);
}

int ThiStringTableMT::columnCount() const
{
    return m_model->columnCount();
}

QByteArray ThiStringTableMT::columnCaption(int column) const
{
    return m_model->columns()[size_t(column)].caption;
}

int ThiStringTableMT::columnWidth(int column) const
{
    return view() ? view()->header()->sectionSize(column) : m_model->columns()[size_t(column)].width;
}

void ThiStringTableMT::doAdd(TData &data, uint16_t)
{
    m_model->appendRows({m_model->splitRow(ReadString(data, NoPoint), CellSeparator)});
    m_inStep = false;
    FireNone(onChange);
}

void ThiStringTableMT::doDelete(TData &data, uint16_t)
{
    const int row = ReadIndex(data);
    if (row < 0 || row >= rowCount()) return;
    m_model->deleteRow(row);
    m_inStep = false;
    FireNone(onChange);
}

void ThiStringTableMT::doClear(TData &, uint16_t)
{
    m_model->clearRows();
    m_inStep = false;
    FireNone(onChange);
}

QList<int> ThiStringTableMT::columnWidths() const
{
    QList<int> widths;
    for (int i = 0; i < columnCount(); ++i)
        widths.append(columnWidth(i));
    return widths;
}

QByteArray ThiStringTableMT::fileBytes() const
{
    QList<QByteArray> definitions;
    for (int i = 0; i < columnCount(); ++i)
        definitions.append(SavedColumnDefinition(m_model->columns()[size_t(i)].definition, columnWidth(i)));
    QByteArray bytes = HeaderLine(definitions) + LineEnd;
    for (int i = 0; i < rowCount(); ++i)
        bytes += rowText(i) + LineEnd;
    return bytes;
}

void ThiStringTableMT::doSave(TData &, uint16_t)
{
    // A table that still holds what its file holds leaves the file alone: every settings save saves all
    // fourteen day files, and a rewrite would put a file read in another form (other line ends, UTF-8,
    // bytes no row can hold) into this one with no edit by anybody.
    if (m_inStep && m_widthsInStep == columnWidths()) return;
    const QByteArray bytes = fileBytes();
    const QString path = FromCp1251(FileName);
    // What is there now is read as a load reads it: a file that cannot be read is never written over.
    const FileRead current = ReadRegularFile(QFile::encodeName(path), MaxFileSize, Oversize::Refuse);
    QString refusal;
    if (current.outcome == FileRead::Unreadable)
        refusal = QString::fromLocal8Bit(current.fault);
    else if (bytes.size() > MaxFileSize)
        refusal = QStringLiteral("the table would be larger than %1, the most that is read of a day file")
                      .arg(QLatin1String(SizeText(MaxFileSize)));
    // A save that fails or is refused keeps the table out of step, so the next save tries again.
    if (!refusal.isEmpty())
        m_inStep = ReportSave(path, refusal, m_failing);
    else
        m_inStep = (current.outcome == FileRead::Read && current.bytes == bytes) ||
                   SaveAndReport(path, bytes, m_failing);
    m_widthsInStep = columnWidths();
}

void ThiStringTableMT::doLoad(TData &, uint16_t)
{
    if (FileName.isEmpty()) return;
    const QString path = FromCp1251(FileName);
    const FileRead file = ReadRegularFile(QFile::encodeName(path), MaxFileSize, Oversize::Refuse);
    if (file.outcome != FileRead::Read) {
        if (file.outcome == FileRead::Unreadable && file.fault != m_unreadable)
            qWarning("quiven: %s %s; the day's table is not read from it and the file is left as it is",
                     qUtf8Printable(path), file.fault.constData());
        m_unreadable = file.fault;
        // A table with no rows is what a missing or unreadable file gives: nothing to save until an edit.
        if (rowCount() == 0) markInStep();
        return;
    }
    m_unreadable.clear();
    readFile(FromForeignText(file.bytes));
    markInStep();
    FireNone(onChange);
}

void ThiStringTableMT::markInStep()
{
    m_inStep = true;
    m_widthsInStep = columnWidths();
}

void ThiStringTableMT::readFile(const QByteArray &bytes)
{
    const QList<QByteArray> lines = FileLines(bytes);
    const QList<QByteArray> header = lines.isEmpty() ? QList<QByteArray>() : HeaderDefinitions(lines.first());
    // A header that names no column would leave rows nobody can see (and lose them at the next save).
    applyColumns(header.isEmpty() ? m_configured : header);
    std::vector<TStringTableModel::TRow> rows;
    rows.reserve(size_t(std::max<qsizetype>(lines.size() - 1, 0)));
    for (qsizetype i = 1; i < lines.size(); ++i)
        rows.push_back(m_model->splitRow(lines[i], CellSeparator));
    m_model->appendRows(rows);
}

void ThiStringTableMT::getSelected(TData &data, uint16_t)
{
    const QModelIndexList selected = view() ? view()->selectionModel()->selectedRows() : QModelIndexList();
    SetInteger(data, selected.isEmpty() ? -1 : selected.first().row());
}

void ThiStringTableMT::getLastIndex(TData &data, uint16_t)
{
    if (rowCount() == 0)
        SetNone(data);
    else
        SetInteger(data, rowCount() - 1);
}

void ThiStringTableMT::getRows(TData &data, uint16_t)
{
    if (!m_rows) {
        m_rows = std::make_unique<TArrayAccessor>();
        *m_rows = {&writeRow, this, &readRow, this, &countRows, this, &appendRow, this};
    }
    SetArray(data, m_rows.get());
}

void ThiStringTableMT::writeRow(TDebug *owner, TData &index, TData &value)
{
    auto *table = static_cast<ThiStringTableMT *>(owner);
    const int row = ToIndex(index);
    if (row < 0 || row >= table->rowCount()) return;
    table->m_model->replaceRow(row, table->m_model->splitRow(ToString(value), table->CellSeparator));
    table->m_inStep = false;
}

bool ThiStringTableMT::readRow(TDebug *owner, TData &index, TData &result)
{
    auto *table = static_cast<ThiStringTableMT *>(owner);
    const int row = ToIndex(index);
    if (row < 0 || row >= table->rowCount()) return false;
    SetString(result, table->rowText(row));
    return true;
}

int32_t ThiStringTableMT::countRows(TDebug *owner)
{
    return static_cast<ThiStringTableMT *>(owner)->rowCount();
}

void ThiStringTableMT::appendRow(TDebug *owner, TData &value)
{
    auto *table = static_cast<ThiStringTableMT *>(owner);
    table->m_model->appendRows({table->m_model->splitRow(ToString(value), table->CellSeparator)});
    table->m_inStep = false;
}
