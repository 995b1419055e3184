// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/dynamic/PtyTagCode.h"

#include "runtime/Read.h"

namespace {
constexpr int32_t HighestCode = 31;
}

TPtyTagCode::Reading TPtyTagCode::Read(const QByteArray &value, int32_t &code)
{
    const qsizetype space = value.indexOf(' ');
    const QByteArray number = space < 0 ? value : value.left(space);
    if (number.isEmpty()) return Reading::NoTag;
    int32_t read = 0;
    for (const char c : number) {
        if (c < '0' || c > '9') return Reading::NoTag;
        // Past the highest type the digits only have to be digits.
        if (read <= HighestCode) read = read * 10 + (c - '0');
    }
    if (read > HighestCode) return Reading::OutOfRange;
    code = read;
    return Reading::Code;
}

bool TPtyTagCode::IsCode(const QByteArray &text)
{
    int32_t code = -1;
    return !text.contains(' ') && Read(text, code) == Reading::Code && QByteArray::number(code) == text;
}

void TPtyTagCode::doBlock(TData &data, uint16_t)
{
    const QByteArray block = ReadString(data, TEventPoint());
    const qsizetype y = block.indexOf('Y');
    const qsizetype end = block.indexOf('>', y + 1);
    int32_t code = -1;
    const Reading reading = y < 0 || end < 0 ? Reading::NoTag : Read(block.mid(y + 1, end - y - 1), code);
    m_isTag = reading != Reading::NoTag;
    if (reading == Reading::Code) ContinueWithString(data, onCode, QByteArray::number(code));
}

void TPtyTagCode::getIsTag(TData &data, uint16_t)
{
    SetInteger(data, m_isTag ? 1 : 0);
}
