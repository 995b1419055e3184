// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule day-file loader: any file content loads into the table; a save without an edit leaves the
// file exactly as it was; what the table saves after an edit is a fixed point: loading it again gives the
// same columns and rows, and saving that (after an edit) gives the same bytes.
// Input: the whole file. The columns the table is made with (those of the schedule pages) follow from
// the input's length, so that a corpus file is a plain day file.
#include "FuzzInput.h"
#include "controls/hiStringTableMT.h"
#include "schemes/scheduler/ScheduleDayPanel.h"
#include "shared/Codepage.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

namespace {

// Widgets need an application; the replay program makes one, the fuzzing engine does not.
void FuzzWidgets()
{
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "fuzz_day_file";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a table shows: every column's caption and width, then every row text.
std::vector<QByteArray> shown(const ThiStringTableMT &table)
{
    std::vector<QByteArray> out;
    for (int i = 0; i < table.columnCount(); ++i)
        out.push_back(table.columnCaption(i) + '=' + QByteArray::number(table.columnWidth(i)));
    out.push_back("--");
    for (int i = 0; i < table.rowCount(); ++i)
        out.push_back(table.rowText(i));
    return out;
}

// A fresh table as a schedule page makes it, loaded from `path`; returns what the table saves after an
// edit that leaves its rows as they were (a row added and deleted).
QByteArray loadAndSave(const QString &path, const QByteArray &columns, std::vector<QByteArray> &table)
{
    const QByteArray before = readFile(path);
    ThiStringTableMT loaded(nullptr, 0, 0, 480, 255);
    loaded.setColumns(columns);
    loaded.FileName = ToCp1251(path);
    TData none;
    loaded.doLoad(none, 0);
    FuzzCheck(loaded.columnCount() > 0, "a loaded table has columns");
    table = shown(loaded);
    loaded.doSave(none, 0);
    FuzzCheck(readFile(path) == before, "a save without an edit leaves the file as it was");
    TData row;
    SetString(row, "EDIT;1");
    loaded.doAdd(row, 0);
    TData last;
    SetInteger(last, loaded.rowCount() - 1);
    loaded.doDelete(last, 0);
    FuzzCheck(shown(loaded) == table, "an edit undone leaves the table as loaded");
    loaded.doSave(none, 0);
    return readFile(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRuntime();
    FuzzWidgets();
    const QByteArray content = FuzzInput(data, size).rest();
    const ScheduleDayPanel::Kind kind = size % 3 == 0 ? ScheduleDayPanel::Dps : ScheduleDayPanel::Drt;
    const ScheduleDayPanel::Day day = size % 3 == 1 ? ScheduleDayPanel::Monday : ScheduleDayPanel::Tuesday;
    const QByteArray columns = ScheduleDayPanel::columns(kind, day);

    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("DPS monday.dat"));
    if (!writeFile(path, content)) return 0;

    std::vector<QByteArray> first, second;
    const QByteArray saved = loadAndSave(path, columns, first);
    // Saved text that also reads as UTF-8 is taken for UTF-8 the next time; only the rest must come back.
    if (FromForeignText(saved) != saved) return 0;
    FuzzCheck(loadAndSave(path, columns, second) == saved, "a saved table saves the same bytes again");
    FuzzCheck(second == first, "a saved table loads as it was");
    return 0;
}
