// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/windows/ThermometerWindow.h"

#include "controls/XPMenus.h"
#include "controls/hiChildForm.h"
#include "controls/hiDisplayLabel.h"
#include "elements/hiDoData.h"
#include "elements/hiINI.h"
#include "elements/hiIf_else.h"
#include "elements/hiIndexToChanel.h"
#include "elements/hiSwitch.h"
#include "elements/hiTimer.h"
#include "runtime/hiEditMulti.h"
#include "schemes/common/MenuItemPairs.h"

namespace {
constexpr int FontSize = 31;

const DisplayWindow::Shape WindowShape = {ThermometerWindow::Width, ThermometerWindow::Height,
                                          "Thermometer window", ThermometerWindow::PlacementKey,
                                          "Stick\r\nAutoClose\r\n-\r\nClose"};

} // namespace

ThermometerWindow::ThermometerWindow(TMultiParent *element, QObject *parentControl)
    : DisplayWindow(element, parentControl, InputCount, DataOutputCount, WindowShape)
{
    for (const int top : {29, 86})
        addLabel(TDisplayText::SevenSegmentStyle, 15, top, 248, 43,
                 top == 29 ? "First sensor" : "Second sensor", FontSize, LightBlue);
    buildSwitches();
    buildAutoClose();
    buildSettings();
    wireInterface();
    createSubSchemes();
}

THIEditMulti *ThermometerWindow::create(TMultiParent *element, QObject *parentControl)
{
    return (new ThermometerWindow(element, parentControl))->interfaceElement();
}

THISwitch *ThermometerWindow::makeSwitch(int32_t item)
{
    auto *state = make<THISwitch>();
    auto *mark = make<MenuItemPairs>();
    mark->Items = {item};
    mark->onPair = Point<&THIXPMenus::doCheck>(m_menu);
    state->onSwitched = Point<&MenuItemPairs::doState>(mark);

    // A menu click turns it over.
    m_menuActions[size_t(item)] =
        ifReadsOne(Point<&THISwitch::getCurrent>(state), Point<&THISwitch::doSwitchOff>(state),
                   Point<&THISwitch::doSwitchOn>(state));
    return state;
}

void ThermometerWindow::buildSwitches()
{
    m_menuActions.assign(MenuItemCount, TEventPoint());
    m_stick = makeSwitch(StickItem);
    m_autoClose = makeSwitch(AutoCloseItem);
    m_menuActions[CloseItem] = Point<&THIChildForm::doClose>(m_form);
    auto *route = make<THIIndexToChanel>(MenuItemCount);
    route->onEvent = m_menuActions;
    m_menu->onClick = Point<&THIIndexToChanel::doRoute>(route);
    setCloseAction(Point<&THIChildForm::doClose>(m_form));
}

void ThermometerWindow::buildAutoClose()
{
    auto *timer = make<THITimer>();
    timer->setInterval(AutoCloseMs);
    timer->setTickLimit(1);
    timer->onTick =
        ifReadsOne(Point<&THISwitch::getCurrent>(m_autoClose), Point<&THIChildForm::doClose>(m_form));
    m_show = fanOut({Point<&THIChildForm::doShow>(m_form), Point<&THITimer::doStart>(timer)});
}

void ThermometerWindow::keep(THISwitch *state, const char *key)
{
    THIini *ini = iniKey(Section, key, THIini::IntegerValues);
    ini->dtValue = Point<&THISwitch::getCurrent>(state);
    ini->onKeyRead = whenOne(Point<&THISwitch::doSwitchOn>(state));
    alsoFire(state->onSwitched, event(SettingsChanged));
    m_loads.push_back(Point<&THIini::doReadKey>(ini));
    m_saves.push_back(Point<&THIini::doWriteKey>(ini));
}

void ThermometerWindow::buildSettings()
{
    keep(m_autoClose, "Auto Close");
    keep(m_stick, "Stick");
}

void ThermometerWindow::wireInterface()
{
    const auto onTop = [this](int32_t value) {
        return withValue(value, Point<&THIChildForm::doOnTop>(m_form));
    };
    std::vector<TEventPoint> &in = iface()->inputs;
    in[ShowWindow] = m_show;
    in[FirstSensorText] = Point<&TWin::doText>(m_labels[0]);
    in[SecondSensorText] = Point<&TWin::doText>(m_labels[1]);
    in[Alpha] = Point<&THIChildForm::doAlpha>(m_form);
    in[Start] = fanOut(m_loads);
    m_saves.push_back(savePlaceIfOpen());
    in[Save] = fanOut(m_saves);
    m_form->onMove = event(SettingsChanged);
    in[CloseWindow] = Point<&THIChildForm::doClose>(m_form);
    in[OnTopOn] = onTop(1);
    in[OnTopOff] = onTop(0);
    in[OnTopState] = Point<&THIChildForm::doOnTop>(m_form);
    wireHandleOutput(WindowHandle);
    iface()->dataPoints[Stick] = Point<&THISwitch::getCurrent>(m_stick);
}
