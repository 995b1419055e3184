// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/settings/SettingsSelector.h"

#include "controls/hiLabel.h"
#include "elements/hiDoData.h"
#include "runtime/hiEditMulti.h"

#include <QWidget>

namespace {
const char *const Captions[SettingsSelector::ItemCount] = {
    "Autostart", "Name of days\r\nfor %Day%", "Show info", "Thermometer ", "Remote control", "Automation"};
constexpr int MarkerLeft = 8, ItemLeft = 24, ItemWidth = 100, ItemHeight = 32, FirstTop = 16, ItemGap = 44;
} // namespace

SettingsSelector::SettingsSelector(TMultiParent *element, QObject *parentControl)
{
    makeInterface(element, InputCount, 0);
    auto *parent = qobject_cast<QWidget *>(parentControl);
    // The marker: a pointer beside the chosen caption, the first at start.
    auto *marker = make<THILabel>(parent, MarkerLeft, FirstTop, ItemLeft - MarkerLeft, ItemHeight, "\xBB");
    marker->setName("SettingsMarker");
    int top = FirstTop;
    for (int32_t item = 0; item < ItemCount; ++item, top += ItemGap) {
        auto *caption = make<THILabel>(parent, ItemLeft, top, ItemWidth, ItemHeight, Captions[item]);
        caption->widget()->setCursor(Qt::PointingHandCursor);
        caption->onClick =
            fanOut({withValue(top, Point<&TWin::doTop>(marker)), withValue(item, event(PanelChosen))});
    }
    createSubSchemes();
}

THIEditMulti *SettingsSelector::create(TMultiParent *element, QObject *parentControl)
{
    return (new SettingsSelector(element, parentControl))->interfaceElement();
}
