// SPDX-License-Identifier: GPL-3.0-or-later
// The dynamic texts page: its settings in "rds.ini", loaded at start and saved at exit (and soon after a
// change, by the main window); the display mode is written at once when the user picks one.
#include "controls/hiCheckBox.h"
#include "controls/hiEdit.h"
#include "controls/hiPathEdit.h"
#include "controls/hiRadioButton.h"
#include "controls/hiUpDown.h"
#include "elements/hiDoData.h"
#include "elements/hiINI.h"
#include "elements/hiIf_else.h"
#include "schemes/dynamic/DynamicTextsPage.h"
#include "schemes/scheduler/DpsSchedulerWindow.h"
#include "schemes/scheduler/DrtSchedulerWindow.h"

#include <algorithm>
#include <utility>

namespace {

const char *const ScrollModeKey = "Scroll/Page select";
const char *const ScrollModeValue = "Scroll mode";
const char *const PageModeValue = "Page mode";
// Newer keys: a file without them leaves the fallback off.
const char *const FallbackMinutesKey = "Fallback minutes";
const char *const FallbackTextKey = "Fallback text";

} // namespace

THIini *DynamicTextsPage::settingsKey(const char *key, uint8_t valueType)
{
    return iniKey(Section, key, valueType);
}

// One row per key, in the order Load reads them. The display mode is written at once when the user picks
// one, so Save leaves it alone and it reports no change.
std::vector<DynamicTextsPage::Setting> DynamicTextsPage::settings(const Controls &c,
                                                                  const TEventPoint &applyMode)
{
    constexpr uint8_t Text = THIini::TextValues, Integer = THIini::IntegerValues;
    const auto path = [](const PathRow &row) { return Point<&THIPathEdit::doPath>(row.edit); };
    const auto pathText = [](const PathRow &row) { return Point<&TWin::getText>(row.edit); };
    const auto setPosition = [](THIUpDown *upDown) { return Point<&THIUpDown::doPosition>(upDown); };
    const auto position = [](THIUpDown *upDown) { return Point<&THIUpDown::getPosition>(upDown); };
    const auto check = [](TCheckControl *box) { return Point<&TCheckControl::doCheck>(box); };
    const auto checked = [](TCheckControl *box) { return Point<&TCheckControl::getChecked>(box); };
    return {
        {"Dynamic RT", Text, path(c.rtPath), pathText(c.rtPath), 2, &c.rtPath.edit->onChange},
        {"Dynamic PS", Text, path(c.psPath), pathText(c.psPath), 1, &c.psPath.edit->onChange},
        {"Thermometer", Text, path(c.temperaturePath), pathText(c.temperaturePath), 0,
         &c.temperaturePath.edit->onChange},
        {"Scroll", Text, path(c.nowPlayingPath), pathText(c.nowPlayingPath), 3,
         &c.nowPlayingPath.edit->onChange},
        {"Spos", Text, setPosition(c.scrollPeriod), position(c.scrollPeriod), 4, &c.scrollPeriod->onPosition},
        {"Wpos", Text, setPosition(c.pagePeriod), position(c.pagePeriod), 6, &c.pagePeriod->onPosition},
        {ScrollModeKey, Text, applyMode, TEventPoint(), NotSaved, nullptr},
        {"abc -> ABC", Integer, check(c.upperCase), checked(c.upperCase), 5, &c.upperCase->onCheck},
        {"From file", Integer, check(c.fromFile), checked(c.fromFile), 7, &c.fromFile->onCheck},
        {FallbackMinutesKey, Integer, setPosition(c.fallbackMinutes), position(c.fallbackMinutes), 8,
         &c.fallbackMinutes->onPosition},
        {FallbackTextKey, Text, Point<&TWin::doText>(c.fallbackText), Point<&TWin::getText>(c.fallbackText),
         9, &c.fallbackText->onChange},
    };
}

// Load reads the keys, then both schedulers' tables; Save writes them in their save order, then the tables;
// a change of any of them (the tables' included) is reported.
DynamicTextsPage::LoadAndSave DynamicTextsPage::buildSettings(const Controls &c, const Schedulers &schedulers,
                                                              const NowPlaying &nowPlaying)
{
    const TEventPoint changed = event(SettingsChanged);
    std::vector<TEventPoint> load;
    std::vector<std::pair<int, TEventPoint>> save;
    for (const Setting &setting : settings(c, displayModeSetting(c, nowPlaying))) {
        THIini *ini = settingsKey(setting.key, setting.type);
        ini->onKeyRead = setting.apply;
        load.push_back(Point<&THIini::doReadKey>(ini));
        if (setting.savePlace == NotSaved) continue;
        ini->dtValue = setting.value;
        save.emplace_back(setting.savePlace, Point<&THIini::doWriteKey>(ini));
        alsoFire(*setting.changed, changed);
    }
    std::ranges::sort(save, {}, &std::pair<int, TEventPoint>::first);
    std::vector<TEventPoint> saveSteps;
    for (const auto &step : save)
        saveSteps.push_back(step.second);
    for (const SubScheme<SchedulerWindow> scheduler :
         {SubScheme<SchedulerWindow>(schedulers.dps), SubScheme<SchedulerWindow>(schedulers.drt)}) {
        load.push_back(scheduler.input(SchedulerWindow::LoadAll));
        saveSteps.push_back(scheduler.input(SchedulerWindow::SaveAll));
        scheduler.on(SchedulerWindow::TablesChanged) = changed;
    }
    return {fanOut(load), fanOut(saveSteps)};
}

// The stored display mode: "Page mode" selects paging; any other value, a missing one too, scrolling.
// Either is applied. A click on a mode applies it and writes it at once.
TEventPoint DynamicTextsPage::displayModeSetting(const Controls &c, const NowPlaying &nowPlaying)
{
    TData one;
    SetInteger(one, 1);
    auto *mode = make<THIIf_else>();
    mode->Operand2 = StringData(PageModeValue);
    mode->onTrue = fanOut({withValue(one, Point<&TCheckControl::doCheck>(c.pageMode)), nowPlaying.applyPage});
    mode->onFalse =
        fanOut({withValue(one, Point<&TCheckControl::doCheck>(c.scrollMode)), nowPlaying.applyScroll});

    THIini *modeKey = settingsKey(ScrollModeKey, THIini::TextValues);
    TData scroll, page;
    SetString(scroll, ScrollModeValue);
    SetString(page, PageModeValue);
    c.scrollMode->onClick =
        fanOut({nowPlaying.applyScroll, withValue(scroll, Point<&THIini::doWriteKey>(modeKey))});
    c.pageMode->onClick =
        fanOut({nowPlaying.applyPage, withValue(page, Point<&THIini::doWriteKey>(modeKey))});
    return Point<&THIIf_else::doCompare>(mode);
}
