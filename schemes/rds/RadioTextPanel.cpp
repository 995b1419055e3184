// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/RadioTextPanel.h"

#include "controls/hiButtonRush.h"
#include "controls/hiEdit.h"
#include "elements/hiDoData.h"
#include "elements/hiFormatStr.h"
#include "elements/hiINI.h"
#include "elements/hiIndexToChanel.h"
#include "runtime/hiEditMulti.h"
#include "schemes/common/PaddedText.h"
#include "schemes/connection/DeviceModels.h"

RadioTextPanel::RadioTextPanel(TMultiParent *element, QObject *parentControl)
    : TRdsPanel(element, parentControl, "RadioTextPanel", InputCount, 0)
{
    QWidget *panel = area();
    auto *edit = make<THIEdit>(panel, 10, 10, 305, 21);
    edit->setName("Radio text");
    edit->setMaxLength(TDeviceModels::RtLength(0));
    auto *send = make<ThiButtonRush>(panel, 243, 168, 70, 24, "Send RT");

    auto *padded = make<TPaddedText>();
    padded->Width = TDeviceModels::RtLength(0);
    TData empty = StringData(QByteArray());
    padded->doText(empty, 0);
    edit->onChange = Point<&TPaddedText::doText>(padded);
    reportChanges({&edit->onChange});
    // A new length limits what can be typed and is what the command carries from now on; the whole text
    // stays in the edit (and in the settings), so a longer length shows it whole again.
    auto *byModel = make<THIIndexToChanel>(TDeviceModels::Count());
    for (int32_t i = 0; i < TDeviceModels::Count(); ++i) {
        byModel->onEvent[size_t(i)] =
            withValue(TDeviceModels::RtLength(i),
                      fanOut({Point<&TPaddedText::doWidth>(padded), Point<&THIEdit::doMaxLength>(edit)}));
    }

    auto *command = make<THIFormatStr>(1);
    command->Mask = "RT%1";
    command->dtArg[0] = Point<&TPaddedText::getText>(padded);
    command->onFormatted = lineOutput();
    auto *typed = make<THIDoData>();
    typed->dtData = Point<&TWin::getText>(edit);
    typed->onEmitted = event(RadioTextSent);
    send->onClick = fanOut({withValue(0, event(StaticDataSent)), Point<&THIFormatStr::doFormat>(command),
                            Point<&THIDoData::doEmit>(typed)});

    singleKey("RT", THIini::TextValues, Point<&TWin::doText>(edit), Point<&TWin::getText>(edit));
    iface()->inputs[DeviceIndex] = Point<&THIIndexToChanel::doRoute>(byModel);
    iface()->inputs[SendText] = fanOut({Point<&TWin::doText>(edit), send->onClick});
    createSubSchemes();
}

THIEditMulti *RadioTextPanel::create(TMultiParent *element, QObject *parentControl)
{
    return (new RadioTextPanel(element, parentControl))->interfaceElement();
}
