// SPDX-License-Identifier: GPL-3.0-or-later
// The dynamic texts page: its settings in "rds.ini", loaded at start and saved at exit (and soon after a
// change, by the main window); the display mode is written at once when the user picks one.
#include "controls/hiCheckBox.h"
#include "controls/hiPathEdit.h"
#include "controls/hiRadioButton.h"
#include "controls/hiUpDown.h"
#include "elements/hiDoData.h"
#include "elements/hiINI.h"
#include "elements/hiIf_else.h"
#include "schemes/dynamic/DynamicTextsPage.h"
#include "schemes/scheduler/SchedulerWindow.h"

namespace {

const char *const ScrollModeKey = "Scroll/Page select";
const char *const ScrollModeValue = "Scroll mode";
const char *const PageModeValue = "Page mode";

} // namespace

THIini *DynamicTextsPage::settingsKey(const char *key, uint8_t valueType)
{
    return iniKey(Section, key, valueType);
}

void DynamicTextsPage::buildLoad()
{
    struct Load
    {
        const char *key;
        uint8_t type;
        TEventPoint to;
    };
    TData one;
    SetInteger(one, 1);
    // "Page mode" selects paging; any other value, a missing one too, scrolling. Either is applied.
    auto *mode = make<THIIf_else>();
    mode->Operand2 = StringData(PageModeValue);
    mode->onTrue = fanOut({withValue(one, Point<&TCheckControl::doCheck>(m_pageMode)), m_applyPage});
    mode->onFalse = fanOut({withValue(one, Point<&TCheckControl::doCheck>(m_scrollMode)), m_applyScroll});

    const Load keys[] = {
        {"Dynamic RT", THIini::TextValues, Point<&THIPathEdit::doPath>(m_rtPath.edit)},
        {"Dynamic PS", THIini::TextValues, Point<&THIPathEdit::doPath>(m_psPath.edit)},
        {"Thermometer", THIini::TextValues, Point<&THIPathEdit::doPath>(m_temperaturePath.edit)},
        {"Scroll", THIini::TextValues, Point<&THIPathEdit::doPath>(m_nowPlayingPath.edit)},
        {"Spos", THIini::TextValues, Point<&THIUpDown::doPosition>(m_scrollPeriod)},
        {"Wpos", THIini::TextValues, Point<&THIUpDown::doPosition>(m_pagePeriod)},
        {ScrollModeKey, THIini::TextValues, Point<&THIIf_else::doCompare>(mode)},
        {"abc -> ABC", THIini::IntegerValues, Point<&TCheckControl::doCheck>(m_upperCase)},
        {"From file", THIini::IntegerValues, Point<&TCheckControl::doCheck>(m_fromFile)},
    };
    std::vector<TEventPoint> steps;
    for (const Load &load : keys) {
        THIini *ini = settingsKey(load.key, load.type);
        ini->onKeyRead = load.to;
        steps.push_back(Point<&THIini::doReadKey>(ini));
    }
    steps.push_back(SchemeInput(m_dpsScheduler, SchedulerWindow::LoadAll));
    steps.push_back(SchemeInput(m_drtScheduler, SchedulerWindow::LoadAll));
    m_load = fanOut(steps);

    // A click on a mode applies it and writes it at once.
    THIini *modeKey = settingsKey(ScrollModeKey, THIini::TextValues);
    TData scroll, page;
    SetString(scroll, ScrollModeValue);
    SetString(page, PageModeValue);
    m_scrollMode->onClick = fanOut({m_applyScroll, withValue(scroll, Point<&THIini::doWriteKey>(modeKey))});
    m_pageMode->onClick = fanOut({m_applyPage, withValue(page, Point<&THIini::doWriteKey>(modeKey))});
}

void DynamicTextsPage::reportChanges()
{
    // The display mode is not among them: a click on it is written at once.
    const TEventPoint changed = event(SettingsChanged);
    alsoFire({&m_psPath.edit->onChange, &m_rtPath.edit->onChange, &m_temperaturePath.edit->onChange,
              &m_nowPlayingPath.edit->onChange, &m_scrollPeriod->onPosition, &m_pagePeriod->onPosition,
              &m_upperCase->onCheck, &m_fromFile->onCheck},
             changed);
    m_dpsScheduler->onEvent[SchedulerWindow::TablesChanged] = changed;
    m_drtScheduler->onEvent[SchedulerWindow::TablesChanged] = changed;
}

void DynamicTextsPage::buildSave()
{
    struct Save
    {
        const char *key;
        uint8_t type;
        TEventPoint value;
    };
    const Save keys[] = {
        {"Thermometer", THIini::TextValues, Point<&TWin::getText>(m_temperaturePath.edit)},
        {"Dynamic PS", THIini::TextValues, Point<&TWin::getText>(m_psPath.edit)},
        {"Dynamic RT", THIini::TextValues, Point<&TWin::getText>(m_rtPath.edit)},
        {"Scroll", THIini::TextValues, Point<&TWin::getText>(m_nowPlayingPath.edit)},
        {"Spos", THIini::TextValues, Point<&THIUpDown::getPosition>(m_scrollPeriod)},
        {"abc -> ABC", THIini::IntegerValues, Point<&TCheckControl::getChecked>(m_upperCase)},
        {"Wpos", THIini::TextValues, Point<&THIUpDown::getPosition>(m_pagePeriod)},
        {"From file", THIini::IntegerValues, Point<&TCheckControl::getChecked>(m_fromFile)},
    };
    std::vector<TEventPoint> steps;
    for (const Save &save : keys) {
        THIini *ini = settingsKey(save.key, save.type);
        ini->dtValue = save.value;
        steps.push_back(Point<&THIini::doWriteKey>(ini));
    }
    steps.push_back(SchemeInput(m_dpsScheduler, SchedulerWindow::SaveAll));
    steps.push_back(SchemeInput(m_drtScheduler, SchedulerWindow::SaveAll));
    m_save = fanOut(steps);
}
