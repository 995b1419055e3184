// SPDX-License-Identifier: GPL-3.0-or-later
// A list of lines: loaded from a file or set as a text, read by index, and offered as an array.
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>
#include <memory>
#include <vector>

class THIStrList : public TDebug
{
  public:
    void doLoad(TData &data, uint16_t index);
    void doGetString(TData &data, uint16_t index);
    // The whole list as one text, every line followed by CR LF.
    void getText(TData &data, uint16_t index);
    // The list as an array (KindArray); the same accessor every time.
    void getArray(TData &data, uint16_t index);

    // The `Strings` property: replaces the list by the lines of `text`.
    void setStrings(const QByteArray &text);

    TEventPoint onLoaded;
    TEventPoint onGotString;
    TEventPoint dtFileName;
    TEventPoint dtIndex;
    QByteArray FileName;

    // The lines of a text: a line ends at CR or CR LF; a lone LF stays in its line; a break at the very
    // end adds no empty line.
    static std::vector<QByteArray> SplitLines(const QByteArray &text);

  private:
    static void writeLine(TDebug *owner, TData &index, TData &value);
    static bool readLine(TDebug *owner, TData &index, TData &result);
    static int32_t lineCount(TDebug *owner);
    static void appendLine(TDebug *owner, TData &value);
    // The line at a 0-based index, or nullptr outside the list.
    QByteArray *lineAt(int64_t index);

    std::vector<QByteArray> m_lines;
    std::unique_ptr<TArrayAccessor> m_array;
    QByteArray m_current;
};
