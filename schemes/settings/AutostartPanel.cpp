// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/settings/AutostartPanel.h"

#include "controls/hiCheckBox.h"
#include "elements/hiDoData.h"
#include "elements/hiIf_else.h"
#include "elements/hiTimer.h"
#include "runtime/hiEditMulti.h"

AutostartPanel::AutostartPanel(TMultiParent *element, QObject *parentControl)
{
    makeInterface(element, InputCount, 0);
    buildBoxes(buildPanel(parentControl, "AutostartPanel"));
    buildGoverningRule();
    iface()->inputs[RunStartActions] = fanOut({
        timedActions(3, {actionIfTicked(m_connect, Connect)}),
        timedActions(4, {actionIfTicked(m_dps, DynamicPsOn), actionIfTicked(m_drt, DynamicRtOn)}),
        timedActions(5, {actionIfTicked(m_tray, ToTray)}),
    });
    buildSettings();
    wireCommonInputs(iface());
    createSubSchemes();
}

THIEditMulti *AutostartPanel::create(TMultiParent *element, QObject *parentControl)
{
    return (new AutostartPanel(element, parentControl))->interfaceElement();
}

void AutostartPanel::buildBoxes(QWidget *panel)
{
    constexpr int left = 16, width = 290, height = 20, gap = 30;
    int top = 16;
    auto box = [&](const char *caption) {
        auto *b = make<THICheckBox>(panel, left, top, width, height, caption);
        top += gap;
        return b;
    };
    m_autorun = box("Start Quiven on system startup");
    m_connect = box("Auto Connect");
    m_dps = box("Auto Enable Dynamic PS");
    m_drt = box("Auto Enable Dynamic RT");
    m_tray = box("Auto to tray");
    reportClicks({m_autorun, m_connect, m_dps, m_drt, m_tray}, event(Changed));
    // A click reports the box's new state (a click has set it by now).
    auto *state = make<THIDoData>();
    state->dtData = Point<&TCheckControl::getChecked>(m_autorun);
    state->onEmitted = event(Autostart);
    alsoFire(m_autorun->onClick, Point<&THIDoData::doEmit>(state));
}

void AutostartPanel::buildGoverningRule()
{
    auto *unticked = make<THIIf_else>();
    unticked->Operand2 = IntegerData(0);
    unticked->onTrue = fanOut({Point<&TCheckControl::doCheck>(m_dps), Point<&TCheckControl::doCheck>(m_drt)});
    m_connect->onCheck = fanOut({Point<&TWin::doEnabled>(m_dps), Point<&TWin::doEnabled>(m_drt),
                                 Point<&THIIf_else::doCompare>(unticked)});
}

TEventPoint AutostartPanel::timedActions(int32_t steps, const std::vector<TEventPoint> &actions)
{
    auto *timer = make<THITimer>();
    timer->setInterval(StepMs);
    timer->setTickLimit(steps);
    timer->onStopped = fanOut(actions);
    return Point<&THITimer::doStart>(timer);
}

TEventPoint AutostartPanel::actionIfTicked(THICheckBox *box, Action action)
{
    return ifReadsOne(Point<&TCheckControl::getChecked>(box), withValue(action, event(StartAction)));
}

void AutostartPanel::buildSettings()
{
    loadCheck(m_connect, "Auto connect");
    loadCheck(m_dps, "Auto on dps");
    loadCheck(m_drt, "Auto on drt");
    // A stored tick renews the entry at start: nobody asked for it then, so a failure is only logged.
    loadCheck(m_autorun, "Autorun", whenOne(withValue(AutostartStored, event(Autostart))));
    loadCheck(m_tray, "Auto to tray");
    saveCheck(m_connect, "Auto connect");
    saveCheck(m_dps, "Auto on dps");
    saveCheck(m_drt, "Auto on drt");
    saveCheck(m_tray, "Auto to tray");
    saveCheck(m_autorun, "Autorun");
}
