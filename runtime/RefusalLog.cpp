// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/RefusalLog.h"

#include "runtime/StderrLog.h"

#include <QElapsedTimer>

namespace {
// Kinds are few (error names), but a kind made of outside text must not grow the table without end.
constexpr qsizetype MaxKinds = 64;

qint64 monotonicMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}
} // namespace

RefusalLog::RefusalLog(QByteArray prefix, Writer writer, Clock clock)
    : m_prefix(std::move(prefix)), m_writer(writer ? std::move(writer) : Writer(LogLine)),
      m_clock(clock ? std::move(clock) : Clock(monotonicMs))
{
    m_minute.setInterval(CountEveryMs);
    QObject::connect(&m_minute, &QTimer::timeout, &m_minute, [this] { writeCounts(); });
}

RefusalLog::~RefusalLog()
{
    writeCounts();
}

void RefusalLog::refused(const QByteArray &kindName, const QByteArray &reason, const QByteArray &what)
{
    QByteArray key = Shown(kindName, 64);
    if (!m_kinds.contains(key) && m_kinds.size() >= MaxKinds) key = "other";
    Kind &kind = m_kinds[key];
    const qint64 now = m_clock();
    if (kind.written && now - kind.lastLineMs < LineEveryMs) {
        ++kind.notShown;
        if (!m_minute.isActive()) m_minute.start();
        return;
    }
    kind.written = true;
    kind.lastLineMs = now;
    QByteArray line = m_prefix.isEmpty() ? key : m_prefix;
    if (!reason.isEmpty()) line += ": " + Shown(reason);
    if (!what.isEmpty()) line += " in: " + Shown(what);
    m_writer(line);
}

void RefusalLog::writeCounts()
{
    for (auto entry = m_kinds.begin(); entry != m_kinds.end(); ++entry) {
        if (entry->notShown == 0) continue;
        m_writer(m_prefix.isEmpty()
                     ? entry.key() + ": " + QByteArray::number(entry->notShown) + " more in the last minute"
                     : m_prefix + ": " + QByteArray::number(entry->notShown) + " more of \"" + entry.key() +
                           "\" in the last minute, not shown");
        entry->notShown = 0;
    }
    m_minute.stop();
}

QByteArray RefusalLog::Shown(const QByteArray &text, qsizetype limit)
{
    QByteArray shown;
    const qsizetype end = qMin(text.size(), limit);
    for (qsizetype i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F || c == '\\')
            shown +=
                c == '\\' ? QByteArray("\\\\") : "\\x" + QByteArray::number(c, 16).rightJustified(2, '0');
        else
            shown += char(c);
    }
    if (text.size() > limit) shown += "... (" + QByteArray::number(text.size()) + " bytes)";
    return shown;
}
