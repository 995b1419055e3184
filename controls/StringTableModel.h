// SPDX-License-Identifier: GPL-3.0-or-later
// The columns and rows behind the string table's view. Cells are the program's single-byte texts; a row
// keeps the pieces it was given, at most one a column.
#pragma once

#include "controls/StringTableFormat.h"

#include <QAbstractTableModel>
#include <vector>

class TStringTableModel : public QAbstractTableModel
{
  public:
    using TRow = QList<QByteArray>;

    explicit TStringTableModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const std::vector<TColumnSpec> &columns() const { return m_columns; }
    // Replaces the columns; the rows go with them.
    void setColumns(std::vector<TColumnSpec> columns);

    // The row text: its cells joined by `separator`.
    QByteArray rowText(int row, char separator) const;
    // A row text split at its last separators, one cell a column: the first cell takes whatever is left,
    // separators included, so that no byte is dropped.
    TRow splitRow(const QByteArray &text, char separator) const;

    void appendRows(const std::vector<TRow> &rows);
    void replaceRow(int row, const TRow &cells);
    void deleteRow(int row);
    void clearRows();

  private:
    std::vector<TColumnSpec> m_columns;
    std::vector<TRow> m_rows;
};
