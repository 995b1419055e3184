// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiStrPart.h"

#include "runtime/Read.h"

void THIStrPart::doSplit(TData &data, uint16_t)
{
    m_after.clear();
    m_before.clear();
    const QByteArray text = ReadString(data, dtText);
    if (Char.isEmpty() || text.isEmpty()) return;
    if (!text.contains(Char)) {
        ContinueWithString(data, onNotFound, text);
        return;
    }
    const qsizetype at = text.indexOf(Char[0]);
    m_before = text.left(at);
    m_after = text.mid(at + 1);
    if (OutputOrder == 0) {
        FireString(onBefore, m_before);
        ContinueWithString(data, onAfter, m_after);
    } else {
        FireString(onAfter, m_after);
        ContinueWithString(data, onBefore, m_before);
    }
}
