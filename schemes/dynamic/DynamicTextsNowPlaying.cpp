// SPDX-License-Identifier: GPL-3.0-or-later
// The dynamic texts page: the now-playing title from its file or pushed in, its stale fallback, the
// window that scrolls or pages it through the PS, and the display modes.
#include "controls/hiCheckBox.h"
#include "controls/hiEdit.h"
#include "controls/hiLabel.h"
#include "controls/hiPathEdit.h"
#include "controls/hiUpDown.h"
#include "elements/hiDoData.h"
#include "elements/hiMemory.h"
#include "elements/hiStrCase.h"
#include "elements/hiTimer.h"
#include "elements/hiTrim.h"
#include "schemes/dynamic/DynamicTextsPage.h"
#include "schemes/dynamic/NowPlayingTitle.h"
#include "schemes/dynamic/NowPlayingWindow.h"
#include "schemes/dynamic/ValueTagsRt.h"

namespace {

const char *const NowPlayingCaption = "'Now playing' text file path: [ %1 ]";

} // namespace

// The now-playing title, read from its file or pushed in, its stale fallback, and the window that
// "%NPFile%" shows of it in the PS.
DynamicTextsPage::NowPlaying DynamicTextsPage::buildNowPlaying(const Controls &controls,
                                                               const TagSchemes &tags,
                                                               const Temperature &temperature)
{
    NowPlaying np{make<THIMemory>(), make<TNowPlayingWindow>(), make<THITimer>(), {}, {}, {}, {}, {}, {}};
    np.window->dtText = Point<&THIMemory::getCurrent>(np.text);
    np.timer->setInterval(WindowStartInterval);
    np.timer->onTick = Point<&TNowPlayingWindow::doTick>(np.window);
    np.window->onInterval = Point<&THITimer::doSetInterval>(np.timer);

    auto *scroll = make<THIDoData>();
    scroll->dtData = Point<&THIUpDown::getPosition>(controls.scrollPeriod);
    scroll->onEmitted = Point<&TNowPlayingWindow::doScrollMode>(np.window);
    np.applyScroll = Point<&THIDoData::doEmit>(scroll);
    auto *page = make<THIDoData>();
    page->dtData = Point<&THIUpDown::getPosition>(controls.pagePeriod);
    page->onEmitted = Point<&TNowPlayingWindow::doPageMode>(np.window);
    np.applyPage = Point<&THIDoData::doEmit>(page);

    // The now-playing text, upper-cased while "Abc -> ABC" is ticked; a new one shows in its label.
    const TEventPoint keepTitle = fanOut({Point<&THIMemory::doSetValue>(np.text),
                                          labelledChange(controls.nowPlayingPath.label, NowPlayingCaption)});
    auto *upper = make<THIStrCase>();
    upper->onConverted = keepTitle;
    const TEventPoint caseChoice = ifReadsOne(Point<&TCheckControl::getChecked>(controls.upperCase),
                                              Point<&THIStrCase::doConvert>(upper), keepTitle);

    // The title of the newer source, or, while it is stale, the fallback text with its tags put in (the
    // now-playing tag gives nothing there), trimmed like a file's text.
    np.title = make<TNowPlayingTitle>();
    np.title->dtMinutes = Point<&THIUpDown::getPosition>(controls.fallbackMinutes);
    np.title->onTitle = caseChoice;
    np.title->onFallback = tags.fallback.input(TValueTags::Substitute);
    tags.fallback.reads(TValueTags::Text) = Point<&TWin::getText>(controls.fallbackText);
    tags.fallback.reads(TValueTags::Temperature) = Point<&THIMemory::getCurrent>(temperature.text);
    leaveFree(tags.fallback.reads(TValueTags::NowPlaying), "the fallback text stands for the title");
    auto *trim = make<THITrim>();
    tags.fallback.on(TValueTags::Result) = Point<&THITrim::doTrim>(trim);
    trim->onTrimmed = caseChoice;
    np.readTitle = fileReader(controls.nowPlayingPath.edit, Point<&TNowPlayingTitle::doFileText>(np.title));
    // A pushed title is trimmed like the file's text.
    auto *trimPushed = make<THITrim>();
    trimPushed->onTrimmed = Point<&TNowPlayingTitle::doPush>(np.title);
    np.push = Point<&THITrim::doTrim>(trimPushed);
    np.checkStale = Point<&TNowPlayingTitle::doCheck>(np.title);
    return np;
}
