// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/PsPanelScheme.h"

#include "controls/hiButtonRush.h"
#include "controls/hiComboBox.h"
#include "elements/hiFormatStr.h"
#include "elements/hiINI.h"
#include "elements/hiMathParse.h"
#include "elements/hiStrPart.h"
#include "elements/hiTimer.h"
#include "schemes/common/StoredPosition.h"
#include "schemes/rds/ChangeInterval.h"

TPsPanelScheme::TPsPanelScheme(TMultiParent *element, QObject *parentControl, const QByteArray &name,
                               int inputs)
    : TRdsPanel(element, parentControl, name, inputs, 0)
{
    m_area = area();
    m_send = make<ThiButtonRush>(m_area, 243, 168, 70, 24, "Send PS");
}

void TPsPanelScheme::buildInterval(const QByteArray &key)
{
    auto *list = make<THIComboBox>(m_area, 243, 138, 70, 21);
    list->setName("Change interval");
    list->setItems(TChangeInterval::Items);
    TData first = IntegerData(0);
    list->doSelectIndex(first, 0);
    m_interval = make<TChangeInterval>();
    m_interval->dtText = Point<&THIComboBox::getText>(list);
    m_interval->onMilliseconds = event(PsIntervalMs);
    TStoredPosition *stored =
        storedPosition(list, TChangeInterval::ItemCount, Point<&TChangeInterval::doPosition>(m_interval));
    // A code outside 2..10 (a missing key reads as 0) selects the nearest interval offered, so the DS
    // command never carries a code the list does not offer.
    stored->Clamp = true;
    reportChanges({&list->onChange});
    // The stored value is the code, the list position plus 2.
    auto *position = make<THIMathParse>(1);
    position->setMathStr("%1-2");
    position->onResult = Point<&TStoredPosition::doLoad>(stored);
    THIini *ini = settingsKey(key, THIini::IntegerValues);
    ini->onKeyRead = Point<&THIMathParse::doCalc>(position);
    ini->dtValue = Point<&TChangeInterval::getCode>(m_interval);
    m_loadInterval = Point<&THIini::doReadKey>(ini);
    m_saveInterval = Point<&THIini::doWriteKey>(ini);
}

TEventPoint TPsPanelScheme::dsCommand(int mode)
{
    auto *ds = make<THIFormatStr>(1);
    ds->Mask = "DS%1," + QByteArray::number(mode) + "\r\n";
    ds->dtArg[0] = Point<&TChangeInterval::getCode>(m_interval);
    ds->onFormatted = event(Command);
    return Point<&THIFormatStr::doFormat>(ds);
}

TEventPoint TPsPanelScheme::oneShot(int ms, const TEventPoint &tick)
{
    auto *timer = make<THITimer>();
    timer->setInterval(ms);
    timer->setTickLimit(1);
    timer->onTick = tick;
    return Point<&THITimer::doStart>(timer);
}

TEventPoint TPsPanelScheme::psTextReport()
{
    auto *part = make<THIStrPart>();
    part->Char = "S";
    part->onAfter = event(PsTextSent);
    return Point<&THIStrPart::doSplit>(part);
}

TEventPoint TPsPanelScheme::reportInterval() const
{
    return Point<&TChangeInterval::doReport>(m_interval);
}
