// SPDX-License-Identifier: GPL-3.0-or-later
// The now-playing title from its two sources, the now-playing file and titles pushed in from outside, and
// the fallback that takes its place when it goes stale.
//
// The newer wins. A pushed title replaces the title at once. A text read from the file replaces it only
// when it differs from the file's text read before; the first text read from the file is new unless a
// title was pushed before it (then it is older than the push). A title equal to the current one is no
// change, but a push of it is a sign of life: a playout that keeps pushing the title of a long show keeps
// it from going stale. When the title has neither changed nor been pushed again for the fallback period
// (dtMinutes, in minutes; 0 is off), the fallback is in force until a title comes or the period no longer
// says so.
//
// Time comes from the program's clock (runtime/Clock.h), so tests can jump it. The environment variable
// QUIVEN_FALLBACK_MINUTE_MS shortens the minute for tests of the whole program (1 to 60000 ms).
#pragma once

#include "runtime/TDebug.h"
#include "runtime/TEventPoint.h"

#include <QByteArray>
#include <cstdint>

class TNowPlayingTitle : public TDebug
{
  public:
    TNowPlayingTitle();

    // A text read from the now-playing file; continues to Title with the current title unless the
    // fallback is in force.
    void doFileText(TData &data, uint16_t index);
    // A pushed title; continues to Title with the current title unless the fallback is in force.
    void doPush(TData &data, uint16_t index);
    // The staleness check: while the fallback is (or comes) in force, continues to Fallback; when it
    // has just ended without a new title (the period changed), continues to Title.
    void doCheck(TData &data, uint16_t index);

    // Value handlers: the title (empty before the first), its source ("file", "command" or ""), the
    // local time of its last change ("yyyy-MM-ddTHH:mm:ss", empty before the first), the fallback (0/1).
    void getTitle(TData &data, uint16_t index);
    void getSource(TData &data, uint16_t index);
    void getChanged(TData &data, uint16_t index);
    void getFallback(TData &data, uint16_t index);

    TEventPoint onTitle;
    // Fired with nothing: the fallback text is the page's to make.
    TEventPoint onFallback;
    // The fallback period in minutes.
    TEventPoint dtMinutes;

  private:
    enum class Source { None, File, Command };
    // Makes `title` the title from `source`; false when it is no change.
    bool take(const QByteArray &title, Source source);
    void giveTitle(TData &data);
    bool stale(TData &data) const;

    QByteArray m_title;
    Source m_source = Source::None;
    // The last change or push of the same title: the fallback period counts from here.
    qint64 m_aliveMs = 0;
    QByteArray m_changed;
    bool m_fileSeen = false;
    QByteArray m_fileText;
    bool m_fallback = false;
    qint64 m_minuteMs;
};
