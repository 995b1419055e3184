// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/RdsPanel.h"

#include "controls/hiPanelRush.h"
#include "elements/hiINI.h"
#include "runtime/hiEditMulti.h"

#include <QWidget>

TRdsPanel::TRdsPanel(TMultiParent *element, QObject *parentControl, const char *name, int inputs,
                     int dataOutputs)
    : TRdsPanelScheme(element, inputs, dataOutputs)
{
    m_panel = makePanel(parentControl, name);
    iface()->inputs[Show] = Point<&TWin::doBringToFront>(m_panel);
    iface()->inputs[Visible] = Point<&TWin::doVisible>(m_panel);
}

QWidget *TRdsPanel::area() const
{
    return m_panel->widget();
}

TEventPoint TRdsPanel::commandOutput() const
{
    return event(Command);
}

TEventPoint TRdsPanel::lineOutput() const
{
    return event(Line);
}

void TRdsPanel::singleKey(const char *key, uint8_t valueType, const TEventPoint &apply,
                          const TEventPoint &value)
{
    THIini *ini = settingsKey(key, valueType);
    ini->onKeyRead = apply;
    ini->dtValue = value;
    setLoadAndSave({Point<&THIini::doReadKey>(ini)}, {Point<&THIini::doWriteKey>(ini)});
}

void TRdsPanel::reportChanges(std::initializer_list<TEventPoint *> changeOutputs)
{
    alsoFire(changeOutputs, event(Changed));
}

void TRdsPanel::setLoadAndSave(const std::vector<TEventPoint> &load, const std::vector<TEventPoint> &save)
{
    iface()->inputs[Load] = load.size() == 1 ? load.front() : fanOut(load);
    iface()->inputs[Save] = save.size() == 1 ? save.front() : fanOut(save);
}
