// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiTrim.h"

#include "runtime/Read.h"

namespace {

bool isBlankOrControl(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

// One pass: the ends lose every byte of code 0 to 32, and a run of spaces inside keeps one space.
QByteArray trimmed(const QByteArray &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(text[end - 1]))
        --end;
    QByteArray out;
    out.reserve(end - begin);
    for (qsizetype i = begin; i < end; ++i) {
        if (text[i] != ' ' || text[i - 1] != ' ') out.append(text[i]);
    }
    return out;
}

} // namespace

void THITrim::doTrim(TData &data, uint16_t)
{
    m_result = trimmed(ReadString(data, dtText));
    ContinueWithString(data, onTrimmed, m_result);
}

void THITrim::getResult(TData &data, uint16_t)
{
    SetString(data, m_result);
}
