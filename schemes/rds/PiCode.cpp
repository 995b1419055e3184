// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/PiCode.h"

#include "runtime/Read.h"
#include "shared/PiText.h"

#include <QtGlobal>

namespace {
// At most this many bytes of a refused text go to the log, as hexadecimal.
constexpr qsizetype LoggedBytes = 16;
} // namespace

void TPiCode::doText(TData &data, uint16_t)
{
    m_text = ReadString(data, TEventPoint{});
    // An empty field is no refusal yet (a fresh install has no PI): the note waits for a send.
    FireString(onNote, !m_text.isEmpty() && PiFromText(m_text) < 0 ? QByteArray(Note) : QByteArray());
}

void TPiCode::doSend(TData &, uint16_t)
{
    const int32_t code = PiFromText(m_text);
    if (code < 0) {
        qWarning("PI not sent: the text (%lld bytes: %s%s) is not 1 to 4 hexadecimal digits",
                 static_cast<long long>(m_text.size()), m_text.left(LoggedBytes).toHex(' ').constData(),
                 m_text.size() > LoggedBytes ? " ..." : "");
        FireString(onNote, Note);
        return;
    }
    FireString(onCommand, "PI" + QByteArray::number(code >> 8) + ',' + QByteArray::number(code & 0xFF));
}
