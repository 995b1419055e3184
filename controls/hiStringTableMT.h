// SPDX-License-Identifier: GPL-3.0-or-later
// A report-style table of text rows: column headers with captions and widths, one text cell per column,
// and rows that travel as one line of text with the cells joined by the cell separator.
//
// The file form: a header line with every column definition (its width as the column has it now) followed
// by ";", then one line per row; every line ends with CR LF; the program's single-byte texts, written byte
// for byte. Reading takes CR LF, CR or LF as line ends and converts a file written in UTF-8.
//
// Only a regular file of at most MaxFileSize bytes is read, opened without blocking; loading a missing or
// unreadable file (a FIFO, a device, a folder, a larger file: logged once) changes nothing. Line 1 of a
// file is always its header; a file that is empty or whose header names no column keeps the columns the
// table was made with. A row keeps every byte of its line: its last cell begins after its last separator,
// the cells before it likewise, and the first cell takes the rest. Saving writes the file only when the
// table differs from what was last loaded or saved (rows added, deleted, cleared or replaced, a column
// widened); a table without rows whose file was missing or unreadable at its load has nothing to save. A
// save never writes over a file it cannot read, nor a file larger than MaxFileSize; a failed or refused
// save leaves the old file as it was, is logged once and is tried again by the next save.
#pragma once

#include "controls/Win.h"

#include <memory>

class QTreeView;
class TStringTableModel;

class ThiStringTableMT : public TWin
{
  public:
    // The most that is read of a file, and written: a day has 86,400 seconds, and 1 MiB holds over 14,000
    // rows of a full 64-character radio text, one every 6 seconds all day long.
    static constexpr qint64 MaxFileSize = 1024 * 1024;

    ThiStringTableMT(QWidget *parent, int left, int top, int width, int height);
    ~ThiStringTableMT() override;

    // Properties. The column definitions, one a line ("caption=width=image=alignment"); the width used
    // where a definition gives none (set it first).
    void setColumns(const QByteArray &definitions);
    int DefaultColumnWidth = 80;
    char CellSeparator = ';';
    QByteArray FileName;

    // Inputs.
    // The row text is split at every separator and appended.
    void doAdd(TData &data, uint16_t index);
    // Deletes the row at the index of the event value; an index outside the rows does nothing.
    void doDelete(TData &data, uint16_t index);
    // Deletes every row; the columns stay.
    void doClear(TData &data, uint16_t index);
    void doSave(TData &data, uint16_t index);
    void doLoad(TData &data, uint16_t index);

    // Value handlers: the selected row (-1 when none); the index of the last row (an empty value when
    // there are no rows); the rows as an array (count, read and replace row i as row text, append).
    void getSelected(TData &data, uint16_t index);
    void getLastIndex(TData &data, uint16_t index);
    void getRows(TData &data, uint16_t index);

    // Output: after every add, delete, clear and load. onMouseDown (of the base) also reports presses on
    // the rows.
    TEventPoint onChange;

    int rowCount() const;
    QByteArray rowText(int row) const;
    int columnCount() const;
    QByteArray columnCaption(int column) const;
    int columnWidth(int column) const;
    QTreeView *view() const;

  private:
    void applyColumns(const QList<QByteArray> &definitions);
    QList<int> columnWidths() const;
    // The file form of the table as it is now.
    QByteArray fileBytes() const;
    void readFile(const QByteArray &bytes);
    void markInStep();
    static void writeRow(TDebug *owner, TData &index, TData &value);
    static bool readRow(TDebug *owner, TData &index, TData &result);
    static int32_t countRows(TDebug *owner);
    static void appendRow(TDebug *owner, TData &value);

    std::unique_ptr<TStringTableModel> m_model;
    QList<QByteArray> m_configured;
    std::unique_ptr<TArrayAccessor> m_rows;
    // The file holds what the table holds (after a load or a save), with these column widths.
    bool m_inStep = false;
    QList<int> m_widthsInStep;
    bool m_failing = false;
    // Why the file was found unreadable at the last load ("" when it was not), so that it is logged once.
    QByteArray m_unreadable;
};
