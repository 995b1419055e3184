// SPDX-License-Identifier: GPL-3.0-or-later
// The dynamic texts page: the PS cycle, the now-playing window and the RT cycle.
#include "controls/hiCheckBox.h"
#include "controls/hiLabel.h"
#include "controls/hiPathEdit.h"
#include "controls/hiUpDown.h"
#include "elements/hiChangeMon.h"
#include "elements/hiCopy.h"
#include "elements/hiDoData.h"
#include "elements/hiFormatStr.h"
#include "elements/hiGetIndexData.h"
#include "elements/hiIf_else.h"
#include "elements/hiIndexToChanel.h"
#include "elements/hiMath.h"
#include "elements/hiMathParse.h"
#include "elements/hiMemory.h"
#include "elements/hiStrCase.h"
#include "elements/hiStrCat.h"
#include "elements/hiTextFile.h"
#include "elements/hiTime.h"
#include "elements/hiTimer.h"
#include "elements/hiTrim.h"
#include "runtime/hiEditMulti.h"
#include "schemes/dynamic/DayNameSelector.h"
#include "schemes/dynamic/DynamicTextsPage.h"
#include "schemes/dynamic/FlagTags.h"
#include "schemes/dynamic/NowPlayingWindow.h"
#include "schemes/dynamic/PtyTags.h"
#include "schemes/scheduler/SchedulerWindow.h"
#include "schemes/dynamic/ValueTags.h"
#include "schemes/dynamic/ValueTagsPs.h"
#include "schemes/dynamic/ValueTagsRt.h"

namespace {

constexpr int RtPadding = 64;
// Characters kept of "RT" and the padded text, by device index: "RT" and an RT of 64, 32 or 35.
constexpr int32_t RtKeep[] = {2 + 64, 2 + 32, 2 + 35};
constexpr int PsKeep = 10;
const char *const NowPlayingCaption = "'Now playing' text file path: [ %1 ]";
const char *const TemperatureCaption = "Temperature text file path: [ %1 ]";

} // namespace

void DynamicTextsPage::buildTagSchemes(QObject *parentControl)
{
    m_flagTags = subScheme(FlagTags::EventCount, 0, parentControl, &FlagTags::create);
    m_ptyTags = subScheme(PtyTags::EventCount, 0, parentControl, &PtyTags::create);
    m_psTags =
        subScheme(TValueTags::EventCount, TValueTags::DataInputCount, parentControl, &ValueTagsPs::create);
    m_rtTags =
        subScheme(TValueTags::EventCount, TValueTags::DataInputCount, parentControl, &ValueTagsRt::create);
    m_psDay = subScheme(DayNameSelector::EventCount, DayNameSelector::DataInputCount, parentControl,
                        &DayNameSelector::create);
    m_rtDay = subScheme(DayNameSelector::EventCount, DayNameSelector::DataInputCount, parentControl,
                        &DayNameSelector::create);

    // Both day name selectors read the clock's weekday and the page's seven names; each keeps its result
    // for its value tags.
    auto *weekday = make<THITime>();
    weekday->Format = "W";
    for (THIMultiElement *selector : {m_psDay, m_rtDay}) {
        selector->dtData[DayNameSelector::WeekdayNumber] = Point<&THITime::getFormatNow>(weekday);
        for (uint16_t day = 0; day < 7; ++day)
            selector->dtData[DayNameSelector::MondayName + day] = outside(DataInput(MondayName + day));
    }
    auto *clock = make<THITime>();
    for (THIMultiElement *tags : {m_psTags, m_rtTags}) {
        auto *dayName = make<THIMemory>();
        (tags == m_psTags ? m_psDay : m_rtDay)->onEvent[DayNameSelector::Name] =
            Point<&THIMemory::doSetValue>(dayName);
        tags->dtData[TValueTags::DateTime] = Point<&THITime::getNow>(clock);
        tags->dtData[TValueTags::DayName] = Point<&THIMemory::getCurrent>(dayName);
    }
}

// The PS source: the trimmed PS file text or the DPS scheduler's entry, with its control tags cut out.
void DynamicTextsPage::buildPsSource()
{
    m_psSource = make<THIMemory>();
    TData empty;
    SetString(empty, QByteArray());
    m_psSource->setInitial(empty);
    m_psSourceChoice = make<THIGetIndexData>(2);
    m_psSourceChoice->dtData[0] = SchemeData(m_dpsScheduler, SchedulerWindow::CurrentEntry);
    auto *update = make<THIDoData>();
    update->dtData = Point<&THIGetIndexData::getData>(m_psSourceChoice);
    update->onEmitted = SchemeInput(m_flagTags, FlagTags::TakeText);
    m_flagTags->onEvent[FlagTags::Text] = SchemeInput(m_ptyTags, PtyTags::TakeText);
    m_flagTags->onEvent[FlagTags::Ta] = event(Ta);
    m_flagTags->onEvent[FlagTags::Tp] = event(Tp);
    m_flagTags->onEvent[FlagTags::MusicSpeech] = event(MusicSpeech);
    m_ptyTags->onEvent[PtyTags::Text] = Point<&THIMemory::doSetValue>(m_psSource);
    m_ptyTags->onEvent[PtyTags::Pty] = event(Pty);
    m_psSourceUpdate = Point<&THIDoData::doEmit>(update);
    m_dpsScheduler->onEvent[SchedulerWindow::Entry] = m_psSourceUpdate;
}

// The temperature text: the trimmed temperature file, or the encoder's report, by the chosen source.
void DynamicTextsPage::buildTemperature()
{
    m_temperature = make<THIMemory>();
    m_temperatureChoice = make<THIGetIndexData>(2);
    m_temperatureChoice->dtData[EncoderReport] = outside(TemperatureReport);
}

void DynamicTextsPage::buildNowPlaying()
{
    m_nowPlaying = make<THIMemory>();
    m_window = make<TNowPlayingWindow>();
    m_window->dtText = Point<&THIMemory::getCurrent>(m_nowPlaying);
    m_windowTimer = make<THITimer>();
    m_windowTimer->setInterval(WindowStartInterval);
    m_windowTimer->onTick = Point<&TNowPlayingWindow::doTick>(m_window);
    m_window->onInterval = Point<&THITimer::doSetInterval>(m_windowTimer);

    auto *scroll = make<THIDoData>();
    scroll->dtData = Point<&THIUpDown::getPosition>(m_scrollPeriod);
    scroll->onEmitted = Point<&TNowPlayingWindow::doScrollMode>(m_window);
    m_applyScroll = Point<&THIDoData::doEmit>(scroll);
    auto *page = make<THIDoData>();
    page->dtData = Point<&THIUpDown::getPosition>(m_pagePeriod);
    page->onEmitted = Point<&TNowPlayingWindow::doPageMode>(m_window);
    m_applyPage = Point<&THIDoData::doEmit>(page);
}

// The input that reads the file named in `path` and sends its trimmed text to `then`; a file that is
// missing or cannot be read sends nothing.
TEventPoint DynamicTextsPage::fileReader(THIPathEdit *path, const TEventPoint &then)
{
    auto *file = make<THITextFile>();
    file->dtFileName = Point<&TWin::getText>(path);
    auto *trim = make<THITrim>();
    file->onRead = Point<&THITrim::doTrim>(trim);
    trim->onTrimmed = then;
    return Point<&THITextFile::doRead>(file);
}

void DynamicTextsPage::buildPsCycle()
{
    // The PS file's trimmed text is source 1 of the PS; each read updates the source.
    auto *psFileText = make<THIMemory>();
    m_psSourceChoice->dtData[1] = Point<&THIMemory::getCurrent>(psFileText);
    const TEventPoint readPs =
        fileReader(m_psPath.edit, fanOut({Point<&THIMemory::doSetValue>(psFileText), m_psSourceUpdate}));

    auto *temperatureFileText = make<THIMemory>();
    m_temperatureChoice->dtData[TemperatureFile] = Point<&THIMemory::getCurrent>(temperatureFileText);
    const TEventPoint readTemperature =
        fileReader(m_temperaturePath.edit, Point<&THIMemory::doSetValue>(temperatureFileText));

    // The now-playing text, upper-cased while "Abc -> ABC" is ticked; a new one shows in its label.
    const TEventPoint keepTitle = fanOut({Point<&THIMemory::doSetValue>(m_nowPlaying),
                                          labelledChange(m_nowPlayingPath.label, NowPlayingCaption)});
    auto *upper = make<THIStrCase>();
    upper->onConverted = keepTitle;
    const TEventPoint caseChoice = ifReadsOne(Point<&TCheckControl::getChecked>(m_upperCase),
                                              Point<&THIStrCase::doConvert>(upper), keepTitle);
    const TEventPoint readTitle = fileReader(m_nowPlayingPath.edit, caseChoice);

    // The window moves only while the PS source is the title tag itself.
    auto *titleOnly = make<THIIf_else>();
    titleOnly->dtOperand1 = Point<&THIMemory::getCurrent>(m_psSource);
    titleOnly->Comparison = THIIf_else::NotEqual;
    titleOnly->Operand2 = StringData("%NPFile%");
    titleOnly->onTrue = Point<&TNowPlayingWindow::doReset>(m_window);

    auto *temperature = make<THIDoData>();
    temperature->dtData = Point<&THIGetIndexData::getData>(m_temperatureChoice);
    auto *trimTemperature = make<THITrim>();
    temperature->onEmitted = Point<&THITrim::doTrim>(trimTemperature);
    trimTemperature->onTrimmed = fanOut({Point<&THIMemory::doSetValue>(m_temperature),
                                         labelledChange(m_temperaturePath.label, TemperatureCaption)});

    m_psTags->dtData[TValueTags::Text] = Point<&THIMemory::getCurrent>(m_psSource);
    m_psTags->dtData[TValueTags::Temperature] = Point<&THIMemory::getCurrent>(m_temperature);
    m_psTags->dtData[TValueTags::NowPlaying] = Point<&TNowPlayingWindow::getWindow>(m_window);

    // "PS", the text and 8 spaces, cut to 10 characters.
    m_psTags->onEvent[TValueTags::Result] = commandPath("PS%1        ", PsKeep, TEventPoint(), PsCommand);

    m_psTimer = make<THITimer>();
    m_psTimer->setInterval(PsCycleInterval);
    m_psTimer->onTick =
        fanOut({readPs, readTemperature, readTitle, SchemeInput(m_psDay, DayNameSelector::Select),
                Point<&THIIf_else::doCompare>(titleOnly), Point<&THIDoData::doEmit>(temperature),
                SchemeInput(m_psTags, TValueTags::Substitute)});
}

void DynamicTextsPage::buildRtCycle()
{
    m_rtSourceChoice = make<THIGetIndexData>(2);
    m_rtSourceChoice->dtData[0] = SchemeData(m_drtScheduler, SchedulerWindow::CurrentEntry);
    auto *rtFileText = make<THIMemory>();
    m_rtSourceChoice->dtData[1] = Point<&THIMemory::getCurrent>(rtFileText);

    m_rtTags->dtData[TValueTags::Text] = Point<&THIGetIndexData::getData>(m_rtSourceChoice);
    m_rtTags->dtData[TValueTags::Temperature] = Point<&THIMemory::getCurrent>(m_temperature);
    m_rtTags->dtData[TValueTags::NowPlaying] = Point<&THIMemory::getCurrent>(m_nowPlaying);
    m_rtSubstitution = SchemeInput(m_rtTags, TValueTags::Substitute);
    m_drtScheduler->onEvent[SchedulerWindow::Entry] = m_rtSubstitution;

    // The RT length comes with the device index; until then nothing is kept, not even "RT".
    m_rtKeep = make<THIMemory>();
    TData none;
    SetInteger(none, 0);
    m_rtKeep->setInitial(none);
    auto *lengths = make<THIIndexToChanel>(3);
    for (int i = 0; i < 3; ++i) {
        TData keep;
        SetInteger(keep, RtKeep[i]);
        lengths->onEvent[i] = withValue(keep, Point<&THIMemory::doSetValue>(m_rtKeep));
    }
    m_selectRtLength = Point<&THIIndexToChanel::doRoute>(lengths);

    // "RT", the text and 64 spaces, cut to "RT" and the RT length.
    m_rtTags->onEvent[TValueTags::Result] = commandPath("RT%1" + QByteArray(RtPadding, ' '), 0,
                                                        Point<&THIMemory::getCurrent>(m_rtKeep), RtCommand);

    const TEventPoint readRt =
        fileReader(m_rtPath.edit, fanOut({Point<&THIMemory::doSetValue>(rtFileText), m_rtSubstitution}));
    m_rtTimer = make<THITimer>();
    m_rtTimer->setInterval(RtCycleInterval);
    m_rtTimer->onTick = fanOut({readRt, SchemeInput(m_rtDay, DayNameSelector::Select)});
}

// The input of a filter that shows a new value in `label`, put into `format`'s "%1".
TEventPoint DynamicTextsPage::labelledChange(THILabel *label, const char *format)
{
    auto *changed = make<THIChangeMon>();
    auto *caption = make<THIFormatStr>(1);
    caption->Mask = format;
    changed->onChanged = Point<&THIFormatStr::doFormat>(caption);
    caption->onFormatted = Point<&TWin::doText>(label);
    return Point<&THIChangeMon::doCheck>(changed);
}

// The input that shows an up-down position as seconds in `label`: `expression` of the position, " s".
TEventPoint DynamicTextsPage::periodLabel(THILabel *label, const char *expression)
{
    auto *seconds = make<THIMathParse>(1);
    seconds->setMathStr(expression);
    seconds->ResultType = MathRealResult;
    auto *text = make<THIFormatStr>(1);
    text->Mask = "%1 s";
    seconds->onResult = Point<&THIFormatStr::doFormat>(text);
    text->onFormatted = Point<&TWin::doText>(label);
    return Point<&THIMathParse::doCalc>(seconds);
}

// The input of a command's path: the text put into `mask`, its first `keep` characters (or as many as
// `keepPoint` answers), the line end; sent on `sent` only when it differs from the last one sent.
TEventPoint DynamicTextsPage::commandPath(const QByteArray &mask, int32_t keep, const TEventPoint &keepPoint,
                                          Event sent)
{
    auto *format = make<THIFormatStr>(1);
    format->Mask = mask;
    auto *cut = make<THICopy>();
    cut->Position = 1;
    cut->Count = keep;
    cut->dtCount = keepPoint;
    format->onFormatted = Point<&THICopy::doCopy>(cut);
    auto *end = make<THIStrCat>();
    end->dtStr2 = outside(LineTerminator);
    cut->onCopied = Point<&THIStrCat::doConcat>(end);
    auto *changed = make<THIChangeMon>();
    end->onConcatenated = Point<&THIChangeMon::doCheck>(changed);
    changed->onChanged = event(sent);
    m_forgetSent.push_back(Point<&THIChangeMon::doClear>(changed));
    return Point<&THIFormatStr::doFormat>(format);
}
