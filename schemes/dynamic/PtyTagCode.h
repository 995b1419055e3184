// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a PTY tag block ('<PTY12>', '<PTY5 News>'): its value stands between the first "Y" and the ">",
// and its number is the value's first word ("12", "5"). The block is a tag only when that number is
// wholly a number; then a programme type 0 to 31 goes on as its decimal number ("05" as "5"), and any
// other number ("45", "99") is dropped, so the current type stays. A block whose number is not wholly a
// number ('<PTY3x>', '<PTY0x1F>', '<PTY1.5>') is no tag: it stays in the text, as any unknown tag does.
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>

class TPtyTagCode : public TDebug
{
  public:
    // A whole block, markers included: continues to Code with the programme type when there is one.
    void doBlock(TData &data, uint16_t index);
    // 1 when the last block read is a tag (to be cut out of the text), 0 when it stays as text.
    void getIsTag(TData &data, uint16_t index);

    TEventPoint onCode;

    // What a tag block's number stands for.
    enum class Reading { NoTag, OutOfRange, Code };
    // The reading of a tag's value (the block between its first "Y" and its ">"); `code` gets the
    // programme type when there is one.
    static Reading Read(const QByteArray &value, int32_t &code);
    // Whether `text` is a programme type as Code carries it: "0" to "31", no leading zero.
    static bool IsCode(const QByteArray &text);

  private:
    bool m_isTag = false;
};
