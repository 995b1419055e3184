// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/StringTableModel.h"

#include "shared/Codepage.h"

int TStringTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TStringTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TStringTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= m_rows.size()) return {};
    if (role == Qt::DisplayRole) return FromCp1251(m_rows[size_t(index.row())].value(index.column()));
    if (role == Qt::TextAlignmentRole && size_t(index.column()) < m_columns.size())
        return QVariant::fromValue(m_columns[size_t(index.column())].alignment | Qt::AlignVCenter);
    return {};
}

QVariant TStringTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= m_columns.size()) return {};
    if (role == Qt::DisplayRole) return FromCp1251(m_columns[size_t(section)].caption);
    return {};
}

void TStringTableModel::setColumns(std::vector<TColumnSpec> columns)
{
    beginResetModel();
    m_rows.clear();
    m_columns = std::move(columns);
    endResetModel();
}

QByteArray TStringTableModel::rowText(int row, char separator) const
{
    return m_rows[size_t(row)].join(separator);
}

TStringTableModel::TRow TStringTableModel::splitRow(const QByteArray &text, char separator) const
{
    // From the end: the last cell after the last separator, and so on; the first cell takes the rest, so
    // joining the cells gives the text back.
    TRow cells;
    qsizetype end = text.size();
    while (cells.size() + 1 < qsizetype(m_columns.size())) {
        const qsizetype at = end > 0 ? text.lastIndexOf(separator, end - 1) : -1;
        if (at < 0) break;
        cells.prepend(text.mid(at + 1, end - at - 1));
        end = at;
    }
    cells.prepend(text.left(end));
    return cells;
}

void TStringTableModel::appendRows(const std::vector<TRow> &rows)
{
    if (rows.empty()) return;
    const int first = int(m_rows.size());
    beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    m_rows.insert(m_rows.end(), rows.begin(), rows.end());
    endInsertRows();
}

void TStringTableModel::replaceRow(int row, const TRow &cells)
{
    m_rows[size_t(row)] = cells;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TStringTableModel::deleteRow(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void TStringTableModel::clearRows()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}
