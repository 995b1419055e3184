// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiReplace.h"

#include "runtime/Read.h"

// One pass from left to right; the search goes on in the original text behind each occurrence, so an
// inserted text is never searched again.
QByteArray THIReplace::replaced(const QByteArray &text, const QByteArray &subStr, const QByteArray &newStr)
{
    QByteArray out;
    out.reserve(text.size());
    qsizetype done = 0;
    qsizetype at = text.indexOf(subStr);
    while (at >= 0) {
        m_position = int32_t(out.size() + (at - done) + 1);
        if (ToInteger(PullValue(dtSkip)) != 0) {
            at = text.indexOf(subStr, at + 1);
            continue;
        }
        out.append(text.constData() + done, at - done);
        out.append(newStr);
        done = at + subStr.size();
        at = text.indexOf(subStr, done);
    }
    out.append(text.constData() + done, text.size() - done);
    return out;
}

void THIReplace::doReplace(TData &data, uint16_t)
{
    const QByteArray text = ReadString(data, dtText);
    const QByteArray subStr = ReadString(data, dtSubStr, SubStr);
    const QByteArray newStr = ReadString(data, dtNewStr, NewStr);
    m_result = text.isEmpty() || subStr.isEmpty() ? text : replaced(text, subStr, newStr);
    ContinueWithString(data, onReplaced, m_result);
}
