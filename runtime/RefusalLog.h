// SPDX-License-Identifier: GPL-3.0-or-later
// The log of refused outside input (requests, logins, connections): whatever a client sends, the log
// grows by little. Each line shows at most MaxShown bytes of what was refused (control bytes written as
// "\xNN"); at most one line a second is written per kind of refusal, and the refusals of a kind that were
// not written are counted and reported in one line a minute ("... more refused in the last minute, not
// shown"), and when the log ends.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QTimer>

#include <functional>

class RefusalLog
{
  public:
    static constexpr qsizetype MaxShown = 200;
    static constexpr qint64 LineEveryMs = 1000;
    static constexpr int CountEveryMs = 60 * 1000;

    // Writes a finished line (without the time, which the writer adds); monotonic milliseconds.
    using Writer = std::function<void(const QByteArray &line)>;
    using Clock = std::function<qint64()>;

    // `prefix` heads every line ("Command refused"); with none, each line is headed by its kind. By
    // default lines go to the program's log (LogLine) and time is the monotonic clock.
    explicit RefusalLog(QByteArray prefix, Writer writer = {}, Clock clock = {});
    ~RefusalLog();
    RefusalLog(const RefusalLog &) = delete;
    RefusalLog &operator=(const RefusalLog &) = delete;

    // One refusal of `kind` ("unknown command", "login"): `reason` and `what` (the refused input, cut
    // here), either of them may be empty.
    void refused(const QByteArray &kind, const QByteArray &reason, const QByteArray &what = {});
    // Writes the counts of refusals not shown; the minute's timer calls it.
    void writeCounts();

    // `text` cut to `limit` bytes (then "..." and its full length), with control bytes and backslashes
    // escaped so that it stays one readable line.
    static QByteArray Shown(const QByteArray &text, qsizetype limit = MaxShown);

  private:
    struct Kind
    {
        qint64 lastLineMs = 0;
        bool written = false;
        qint64 notShown = 0;
    };

    QByteArray m_prefix;
    Writer m_writer;
    Clock m_clock;
    QMap<QByteArray, Kind> m_kinds;
    QTimer m_minute;
};
