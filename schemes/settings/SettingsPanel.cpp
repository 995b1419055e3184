// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/settings/SettingsPanel.h"

#include "controls/CheckControl.h"
#include "controls/hiPanelRush.h"
#include "elements/hiDoData.h"
#include "elements/hiINI.h"
#include "runtime/hiEditMulti.h"

#include <QWidget>

QWidget *TSettingsPanel::buildPanel(QObject *parentControl, const char *name)
{
    m_panel = make<THIPanelRush>(qobject_cast<QWidget *>(parentControl), PanelLeft, PanelTop, PanelWidth,
                                 PanelHeight);
    m_panel->setName(name);
    return m_panel->widget();
}

void TSettingsPanel::loadCheck(TCheckControl *box, const char *name, const TEventPoint &stored)
{
    const TEventPoint tickIfOne = whenOne(Point<&TCheckControl::doCheck>(box));
    loadValue(Section, name, THIini::IntegerValues, stored.handler ? fanOut({tickIfOne, stored}) : tickIfOne);
}

void TSettingsPanel::loadValue(const char *section, const char *name, uint8_t valueType,
                               const TEventPoint &target)
{
    THIini *ini = iniKey(section, name, valueType);
    ini->onKeyRead = target;
    m_loads.push_back(Point<&THIini::doReadKey>(ini));
}

TEventPoint TSettingsPanel::tick(TCheckControl *box)
{
    return withValue(1, Point<&TCheckControl::doCheck>(box));
}

void TSettingsPanel::saveCheck(TCheckControl *box, const char *name)
{
    saveValue(Section, name, THIini::IntegerValues, Point<&TCheckControl::getChecked>(box));
}

void TSettingsPanel::saveValue(const char *section, const char *name, uint8_t valueType,
                               const TEventPoint &value)
{
    THIini *ini = iniKey(section, name, valueType);
    ini->dtValue = value;
    m_saves.push_back(Point<&THIini::doWriteKey>(ini));
}

void TSettingsPanel::reportClicks(std::initializer_list<TWin *> controls, const TEventPoint &changed)
{
    for (TWin *control : controls)
        control->onClick = changed;
}

void TSettingsPanel::wireCommonInputs(THIEditMulti *iface)
{
    iface->inputs[Show] = Point<&TWin::doBringToFront>(m_panel);
    iface->inputs[Load] = fanOut(m_loads);
    iface->inputs[Save] = fanOut(m_saves);
}
