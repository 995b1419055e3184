// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/dynamic/NowPlayingTitle.h"

#include "runtime/Clock.h"
#include "runtime/Read.h"

#include <QDateTime>

namespace {

constexpr qint64 MinuteMs = 60 * 1000;

qint64 minuteFromEnvironment()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("QUIVEN_FALLBACK_MINUTE_MS", &ok);
    return ok && ms >= 1 && ms <= MinuteMs ? ms : MinuteMs;
}

qint64 nowMs()
{
    const UtcClock utc = CurrentUtcClock();
    return QDateTime(utc.date, utc.time, Qt::UTC).toMSecsSinceEpoch();
}

} // namespace

TNowPlayingTitle::TNowPlayingTitle() : m_minuteMs(minuteFromEnvironment()) {}

bool TNowPlayingTitle::take(const QByteArray &title, Source source)
{
    if (m_source != Source::None && title == m_title) return false;
    m_title = title;
    m_source = source;
    m_aliveMs = nowMs();
    const LocalClock local = CurrentLocalClock();
    m_changed = QDateTime(local.date, local.time).toString(Qt::ISODate).toLatin1();
    m_fallback = false;
    return true;
}

void TNowPlayingTitle::giveTitle(TData &data)
{
    if (m_fallback) return;
    ContinueWithString(data, onTitle, m_title);
}

void TNowPlayingTitle::doFileText(TData &data, uint16_t)
{
    const QByteArray text = ReadString(data, TEventPoint());
    const bool isNew = m_fileSeen ? text != m_fileText : m_source != Source::Command;
    m_fileSeen = true;
    m_fileText = text;
    if (isNew) take(text, Source::File);
    if (m_source != Source::None) giveTitle(data);
}

void TNowPlayingTitle::doPush(TData &data, uint16_t)
{
    if (take(ReadString(data, TEventPoint()), Source::Command)) return giveTitle(data);
    // The same title again: the playout is alive and the title still right, so it is not stale; it
    // goes out again only if the fallback stood in for it.
    m_aliveMs = nowMs();
    if (!m_fallback) return;
    m_fallback = false;
    giveTitle(data);
}

bool TNowPlayingTitle::stale(TData &data) const
{
    const int32_t minutes = ReadInteger(data, dtMinutes);
    return m_source != Source::None && minutes > 0 && nowMs() - m_aliveMs >= minutes * m_minuteMs;
}

void TNowPlayingTitle::doCheck(TData &data, uint16_t)
{
    const bool wasInForce = m_fallback;
    m_fallback = stale(data);
    if (m_fallback)
        ContinueWithNone(data, onFallback);
    else if (wasInForce)
        giveTitle(data);
}

void TNowPlayingTitle::getTitle(TData &data, uint16_t)
{
    SetString(data, m_title);
}

void TNowPlayingTitle::getSource(TData &data, uint16_t)
{
    static const char *const names[] = {"", "file", "command"};
    SetString(data, names[int(m_source)]);
}

void TNowPlayingTitle::getChanged(TData &data, uint16_t)
{
    SetString(data, m_changed);
}

void TNowPlayingTitle::getFallback(TData &data, uint16_t)
{
    SetInteger(data, m_fallback ? 1 : 0);
}
