// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: the runtime set up for firing, and an input cut into fields.
#pragma once

#include "runtime/MessageBox.h"
#include "runtime/TEventPoint.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Hooks on (elements fire and pull) and message boxes silenced: an input must never wait for a click.
inline void FuzzRuntime()
{
    static const bool ready = [] {
        SetHooksEnabled(true);
        SetMessageBoxFunction([](const QByteArray &, const QByteArray &) {});
        return true;
    }();
    (void)ready;
}

// A property the target checks; a broken one stops the run like a crash, so the input is kept.
inline void FuzzCheck(bool holds, const char *what)
{
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// The input as a sequence of fields separated by NUL bytes; the last field asked for takes the rest, NUL
// bytes included.
class FuzzInput
{
  public:
    FuzzInput(const uint8_t *data, size_t size)
        : m_bytes(reinterpret_cast<const char *>(data), qsizetype(size))
    {
    }

    // The next field up to the next NUL (or the end).
    QByteArray field()
    {
        qsizetype end = m_bytes.indexOf('\0', m_at);
        if (end < 0) end = m_bytes.size();
        const QByteArray out = m_bytes.mid(m_at, end - m_at);
        m_at = qMin(end + 1, m_bytes.size());
        return out;
    }
    // One byte (0 at the end).
    uint8_t byte() { return m_at < m_bytes.size() ? uint8_t(m_bytes[m_at++]) : 0; }
    QByteArray rest()
    {
        const QByteArray out = m_bytes.mid(m_at);
        m_at = m_bytes.size();
        return out;
    }
    bool atEnd() const { return m_at >= m_bytes.size(); }

  private:
    QByteArray m_bytes;
    qsizetype m_at = 0;
};
