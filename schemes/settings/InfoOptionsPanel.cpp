// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/settings/InfoOptionsPanel.h"

#include "controls/hiCheckBox.h"
#include "controls/hiRadioButton.h"
#include "elements/hiDoData.h"
#include "elements/hiINI.h"
#include "elements/hiIf_else.h"
#include "elements/hiMemory.h"
#include "runtime/hiEditMulti.h"

namespace {
constexpr int Left = 16, RadioLeft = 40, Width = 300, Height = 20;
}

InfoOptionsPanel::InfoOptionsPanel(TMultiParent *element, QObject *parentControl)
{
    THIEditMulti *iface = makeInterface(element, InputCount, DataOutputCount);
    QWidget *panel = buildPanel(parentControl, "InfoOptionsPanel");
    auto *showInfo =
        make<THICheckBox>(panel, Left, 16, Width, Height, "Show info window when minimized to tray");
    auto *taskbar = make<THICheckBox>(panel, Left, 46, Width, Height, "Show info on taskbar when minimized");
    auto *showPs = make<THIRadioButton>(panel, RadioLeft, 72, Width - 24, Height, "Show Dynamic PS");
    auto *showRt = make<THIRadioButton>(panel, RadioLeft, 96, Width - 24, Height, "Show Dynamic RT");
    auto *noLogo = make<THICheckBox>(panel, Left, 130, Width, Height, "Not to show a logo");

    showInfo->onCheck = event(ShowInfoWindowState);
    const TEventPoint changed = event(Changed);
    reportClicks({showInfo, taskbar, showPs, showRt, noLogo}, changed);
    iface->inputs[ToggleShowInfoWindow] = fanOut({Point<&TCheckControl::doToggle>(showInfo), changed});
    // The two choices show only while the taskbar title is wanted.
    showPs->setVisible(false);
    showRt->setVisible(false);
    taskbar->onCheck = fanOut({Point<&TWin::doVisible>(showPs), Point<&TWin::doVisible>(showRt)});

    // The choice as stored: "DPS" or "DRT".
    auto *choice = make<THIMemory>();
    choice->setInitial(StringData("DPS"));
    auto *rtStored = make<THIIf_else>();
    rtStored->Operand2 = StringData("DRT");
    rtStored->onTrue = tick(showRt);
    rtStored->onFalse = tick(showPs);
    for (auto [radio, text] : {std::pair{showPs, "DPS"}, std::pair{showRt, "DRT"}}) {
        radio->onCheck = withValue(StringData(text), Point<&THIMemory::doSetValue>(choice));
    }

    iface->dataPoints[ShowInfoWindow] = Point<&TCheckControl::getChecked>(showInfo);
    iface->dataPoints[ShowInfoOnTaskbar] = Point<&TCheckControl::getChecked>(taskbar);
    iface->dataPoints[TaskbarShowsRt] = Point<&TCheckControl::getChecked>(showRt);
    iface->dataPoints[TaskbarShowsPs] = Point<&TCheckControl::getChecked>(showPs);
    iface->dataPoints[NoLogo] = Point<&TCheckControl::getChecked>(noLogo);

    loadCheck(showInfo, "Show info window");
    loadCheck(taskbar, "Show info taskbar");
    loadValue(Section, "Info taskbar", THIini::TextValues, Point<&THIIf_else::doCompare>(rtStored));
    loadCheck(noLogo, "No show logo");
    saveCheck(showInfo, "Show info window");
    saveCheck(taskbar, "Show info taskbar");
    saveValue(Section, "Info taskbar", THIini::TextValues, Point<&THIMemory::getCurrent>(choice));
    saveCheck(noLogo, "No show logo");
    wireCommonInputs(iface);
    createSubSchemes();
}

THIEditMulti *InfoOptionsPanel::create(TMultiParent *element, QObject *parentControl)
{
    return (new InfoOptionsPanel(element, parentControl))->interfaceElement();
}
