// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/RdsPanelScheme.h"

#include "controls/CheckControl.h"
#include "controls/hiComboBox.h"
#include "controls/hiPanelRush.h"
#include "elements/hiDoData.h"
#include "elements/hiINI.h"
#include "runtime/hiEditMulti.h"
#include "schemes/common/StoredFlag.h"
#include "schemes/common/StoredPosition.h"

#include <QWidget>

TRdsPanelScheme::TRdsPanelScheme(TMultiParent *element, int inputs, int dataOutputs)
{
    makeInterface(element, inputs, dataOutputs);
}

THIPanelRush *TRdsPanelScheme::makePanel(QObject *parentControl, const QByteArray &name)
{
    auto *panel = make<THIPanelRush>(qobject_cast<QWidget *>(parentControl), Left, Top, Width, Height);
    panel->setName(name);
    return panel;
}

THIini *TRdsPanelScheme::settingsKey(const QByteArray &key, uint8_t valueType)
{
    return iniKey(RdsSettings::Section, key.constData(), valueType);
}

TEventPoint TRdsPanelScheme::tickOnStoredOne(TCheckControl *box)
{
    return whenOne(Point<&TCheckControl::doCheck>(box));
}

THIini *TRdsPanelScheme::flagKey(const QByteArray &key, const TEventPoint &flag)
{
    // Read as text, so that only a true 1 counts as one.
    THIini *ini = settingsKey(key, THIini::TextValues);
    auto *stored = make<TStoredFlag>();
    ini->onKeyRead = Point<&TStoredFlag::doRead>(stored);
    stored->onFlag = flag;
    return ini;
}

void TRdsPanelScheme::boxKey(TCheckControl *box, const QByteArray &key, std::vector<TEventPoint> &load,
                             std::vector<TEventPoint> &save)
{
    THIini *ini = flagKey(key, tickOnStoredOne(box));
    ini->dtValue = Point<&TCheckControl::getChecked>(box);
    load.push_back(Point<&THIini::doReadKey>(ini));
    save.push_back(Point<&THIini::doWriteKey>(ini));
}

TStoredPosition *TRdsPanelScheme::storedPosition(THIComboBox *list, int count, const TEventPoint &position)
{
    auto *stored = make<TStoredPosition>();
    stored->Count = count;
    stored->onSelect = Point<&THIComboBox::doSelectIndex>(list);
    stored->onClear = Point<&THIComboBox::doSearch>(list);
    stored->onPosition = position;
    list->onChange = position;
    return stored;
}
