// SPDX-License-Identifier: GPL-3.0-or-later
// The dynamic texts page: the tag sub-schemes, the PS source, the temperature, the PS cycle and the RT cycle.
#include "controls/hiLabel.h"
#include "controls/hiPathEdit.h"
#include "elements/hiChangeMon.h"
#include "elements/hiCopy.h"
#include "elements/hiDoData.h"
#include "elements/hiFormatStr.h"
#include "elements/hiGetIndexData.h"
#include "elements/hiIf_else.h"
#include "elements/hiIndexToChanel.h"
#include "elements/hiMathParse.h"
#include "elements/hiMemory.h"
#include "elements/hiStrCat.h"
#include "elements/hiTextFile.h"
#include "elements/hiTime.h"
#include "elements/hiTimer.h"
#include "elements/hiTrim.h"
#include "runtime/hiEditMulti.h"
#include "schemes/connection/DeviceModels.h"
#include "schemes/dynamic/DayNameSelector.h"
#include "schemes/dynamic/DynamicTextsPage.h"
#include "schemes/dynamic/FlagTags.h"
#include "schemes/dynamic/NowPlayingWindow.h"
#include "schemes/dynamic/PtyTags.h"
#include "schemes/dynamic/ValueTags.h"
#include "schemes/dynamic/ValueTagsPs.h"
#include "schemes/dynamic/ValueTagsRt.h"
#include "schemes/scheduler/DpsSchedulerWindow.h"
#include "schemes/scheduler/DrtSchedulerWindow.h"

namespace {

constexpr int PsKeep = 10;
const char *const TemperatureCaption = "Temperature text file path: [ %1 ]";

} // namespace

DynamicTextsPage::TagSchemes DynamicTextsPage::buildTagSchemes(QObject *parentControl)
{
    const TagSchemes t{subScheme<FlagTags>(parentControl),        subScheme<PtyTags>(parentControl),
                       subScheme<ValueTagsPs>(parentControl),     subScheme<ValueTagsRt>(parentControl),
                       subScheme<DayNameSelector>(parentControl), subScheme<DayNameSelector>(parentControl),
                       subScheme<ValueTagsRt>(parentControl)};

    // Both day name selectors read the clock's weekday and the page's seven names; each keeps its result
    // for its value tags.
    auto *weekday = make<THITime>();
    weekday->Format = "W";
    const std::pair<DayNameSelector::DataInput, DataInput> names[] = {
        {DayNameSelector::MondayName, MondayName},       {DayNameSelector::TuesdayName, TuesdayName},
        {DayNameSelector::WednesdayName, WednesdayName}, {DayNameSelector::ThursdayName, ThursdayName},
        {DayNameSelector::FridayName, FridayName},       {DayNameSelector::SaturdayName, SaturdayName},
        {DayNameSelector::SundayName, SundayName}};
    for (const SubScheme<DayNameSelector> selector : {t.psDay, t.rtDay}) {
        selector.reads(DayNameSelector::WeekdayNumber) = Point<&THITime::getFormatNow>(weekday);
        for (const auto &[selectorName, pageName] : names)
            selector.reads(selectorName) = outside(pageName);
    }
    auto *clock = make<THITime>();
    auto *psDayName = make<THIMemory>();
    auto *rtDayName = make<THIMemory>();
    t.psDay.on(DayNameSelector::Name) = Point<&THIMemory::doSetValue>(psDayName);
    t.rtDay.on(DayNameSelector::Name) = Point<&THIMemory::doSetValue>(rtDayName);
    // The fallback text is put together on the PS cycle, with the PS cycle's weekday name.
    const std::pair<SubScheme<TValueTags>, THIMemory *> uses[] = {
        {t.ps, psDayName}, {t.rt, rtDayName}, {t.fallback, psDayName}};
    for (const auto &[tags, dayName] : uses) {
        tags.reads(TValueTags::DateTime) = Point<&THITime::getNow>(clock);
        tags.reads(TValueTags::DayName) = Point<&THIMemory::getCurrent>(dayName);
    }
    return t;
}

// The PS source: the trimmed PS file text or the DPS scheduler's entry, with its control tags cut out.
DynamicTextsPage::PsSource DynamicTextsPage::buildPsSource(const Schedulers &schedulers,
                                                           const TagSchemes &tags)
{
    PsSource source{make<THIMemory>(), make<THIMemory>(), make<THIGetIndexData>(2), {}};
    TData empty;
    SetString(empty, QByteArray());
    source.text->setInitial(empty);
    source.choice->dtData[0] = schedulers.dps.data(SchedulerWindow::CurrentEntry);
    source.choice->dtData[1] = Point<&THIMemory::getCurrent>(source.fileText);
    auto *update = make<THIDoData>();
    update->dtData = Point<&THIGetIndexData::getData>(source.choice);
    update->onEmitted = tags.flags.input(FlagTags::TakeText);
    tags.flags.on(FlagTags::Text) = tags.pty.input(PtyTags::TakeText);
    tags.flags.on(FlagTags::Ta) = event(Ta);
    tags.flags.on(FlagTags::Tp) = event(Tp);
    tags.flags.on(FlagTags::MusicSpeech) = event(MusicSpeech);
    tags.pty.on(PtyTags::Text) = Point<&THIMemory::doSetValue>(source.text);
    tags.pty.on(PtyTags::Pty) = event(Pty);
    source.update = Point<&THIDoData::doEmit>(update);
    schedulers.dps.on(SchedulerWindow::Entry) = source.update;
    return source;
}

// The temperature text: the trimmed temperature file, or the encoder's report, by the chosen source; a new
// one shows in its label.
DynamicTextsPage::Temperature DynamicTextsPage::buildTemperature(const Controls &controls)
{
    Temperature t{make<THIMemory>(), make<THIGetIndexData>(2), {}, {}};
    t.choice->dtData[EncoderReport] = outside(TemperatureReport);
    auto *fileText = make<THIMemory>();
    t.choice->dtData[TemperatureFile] = Point<&THIMemory::getCurrent>(fileText);
    t.readFile = fileReader(controls.temperaturePath.edit, Point<&THIMemory::doSetValue>(fileText));

    auto *take = make<THIDoData>();
    take->dtData = Point<&THIGetIndexData::getData>(t.choice);
    auto *trim = make<THITrim>();
    take->onEmitted = Point<&THITrim::doTrim>(trim);
    trim->onTrimmed = fanOut({Point<&THIMemory::doSetValue>(t.text),
                              labelledChange(controls.temperaturePath.label, TemperatureCaption)});
    t.take = Point<&THIDoData::doEmit>(take);
    return t;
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

DynamicTextsPage::Cycle DynamicTextsPage::buildPsCycle(const Controls &controls, const PsSource &source,
                                                       const TagSchemes &tags, const Temperature &temperature,
                                                       const NowPlaying &nowPlaying)
{
    // Each read of the PS file updates the source.
    const TEventPoint readPs = fileReader(
        controls.psPath.edit, fanOut({Point<&THIMemory::doSetValue>(source.fileText), source.update}));

    // The window moves only while the PS source is the title tag itself.
    auto *titleOnly = make<THIIf_else>();
    titleOnly->dtOperand1 = Point<&THIMemory::getCurrent>(source.text);
    titleOnly->Comparison = THIIf_else::NotEqual;
    titleOnly->Operand2 = StringData("%NPFile%");
    titleOnly->onTrue = Point<&TNowPlayingWindow::doReset>(nowPlaying.window);

    tags.ps.reads(TValueTags::Text) = Point<&THIMemory::getCurrent>(source.text);
    tags.ps.reads(TValueTags::Temperature) = Point<&THIMemory::getCurrent>(temperature.text);
    tags.ps.reads(TValueTags::NowPlaying) = Point<&TNowPlayingWindow::getWindow>(nowPlaying.window);

    // "PS", the text and 8 spaces, cut to 10 characters.
    const CommandPath command = commandPath("PS%1        ", PsKeep, TEventPoint(), PsCommand);
    tags.ps.on(TValueTags::Result) = command.input;

    auto *timer = make<THITimer>();
    timer->setInterval(PsCycleInterval);
    timer->onTick =
        fanOut({readPs, temperature.readFile, nowPlaying.readTitle, tags.psDay.input(DayNameSelector::Select),
                Point<&THIIf_else::doCompare>(titleOnly), temperature.take, nowPlaying.checkStale,
                tags.ps.input(TValueTags::Substitute)});
    return {timer, source.choice, sourceName(controls.psPath.edit), command.forgetSent};
}

DynamicTextsPage::RtCycle DynamicTextsPage::buildRtCycle(const Controls &controls,
                                                         const Schedulers &schedulers, const TagSchemes &tags,
                                                         const Temperature &temperature,
                                                         const NowPlaying &nowPlaying)
{
    auto *choice = make<THIGetIndexData>(2);
    choice->dtData[0] = schedulers.drt.data(SchedulerWindow::CurrentEntry);
    auto *fileText = make<THIMemory>();
    choice->dtData[1] = Point<&THIMemory::getCurrent>(fileText);

    tags.rt.reads(TValueTags::Text) = Point<&THIGetIndexData::getData>(choice);
    tags.rt.reads(TValueTags::Temperature) = Point<&THIMemory::getCurrent>(temperature.text);
    tags.rt.reads(TValueTags::NowPlaying) = Point<&THIMemory::getCurrent>(nowPlaying.text);
    const TEventPoint substitution = tags.rt.input(TValueTags::Substitute);
    schedulers.drt.on(SchedulerWindow::Entry) = substitution;

    // The RT length comes with the device index; until then nothing is kept, not even "RT".
    auto *keep = make<THIMemory>();
    TData none;
    SetInteger(none, 0);
    keep->setInitial(none);
    auto *lengths = make<THIIndexToChanel>(TDeviceModels::Count());
    for (int32_t i = 0; i < TDeviceModels::Count(); ++i) {
        TData length; // "RT" and the model's RT length
        SetInteger(length, 2 + TDeviceModels::RtLength(i));
        lengths->onEvent[size_t(i)] = withValue(length, Point<&THIMemory::doSetValue>(keep));
    }

    // "RT", the text and as many spaces as the longest RT, cut to "RT" and the model's RT length.
    const CommandPath command = commandPath("RT%1" + QByteArray(TDeviceModels::LongestRtLength(), ' '), 0,
                                            Point<&THIMemory::getCurrent>(keep), RtCommand);
    tags.rt.on(TValueTags::Result) = command.input;

    const TEventPoint readRt =
        fileReader(controls.rtPath.edit, fanOut({Point<&THIMemory::doSetValue>(fileText), substitution}));
    auto *timer = make<THITimer>();
    timer->setInterval(RtCycleInterval);
    // The RT cycle checks the title's age first as well: with the dynamic RT alone, pushed titles go stale
    // too.
    timer->onTick = fanOut({nowPlaying.checkStale, readRt, tags.rtDay.input(DayNameSelector::Select)});
    return {{timer, choice, sourceName(controls.rtPath.edit), command.forgetSent},
            Point<&THIIndexToChanel::doRoute>(lengths)};
}

// The name of a text's source as "From file" chooses it: "scheduler", or the path in `path`.
THIGetIndexData *DynamicTextsPage::sourceName(THIPathEdit *path)
{
    auto *scheduler = make<THIMemory>();
    scheduler->setInitial(StringData("scheduler"));
    auto *name = make<THIGetIndexData>(2);
    name->dtData[0] = Point<&THIMemory::getCurrent>(scheduler);
    name->dtData[1] = Point<&TWin::getText>(path);
    return name;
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
DynamicTextsPage::CommandPath DynamicTextsPage::commandPath(const QByteArray &mask, int32_t keep,
                                                            const TEventPoint &keepPoint, Event sent)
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
    return {Point<&THIFormatStr::doFormat>(format), Point<&THIChangeMon::doClear>(changed)};
}
