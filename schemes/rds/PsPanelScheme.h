// SPDX-License-Identifier: GPL-3.0-or-later
// What the scrolling PS and the paged PS panels share: the interval list with its settings key, the
// "Send PS" button, the DS command and the reports of a send.
#pragma once

#include "schemes/rds/RdsPanel.h"

class QWidget;
class ThiButtonRush;
class TChangeInterval;

class TPsPanelScheme : public TRdsPanel
{
    Q_GADGET
  public:
    // After the common inputs, each panel's own model input, named in its header.
    enum Input : uint16_t { ModelInput = CommonInputCount, InputCount };
    Q_ENUM(Input)
    // After the command and the change: 0 when the user sent static data; the PS command after its leading
    // "PS"; the change interval in milliseconds; the kind (0 scrolling, 1 paged); the DS mode (1 scrolling, 8
    // paged).
    enum Event : uint16_t {
        StaticDataSent = FirstOwnEvent,
        PsTextSent,
        PsIntervalMs,
        PsKind,
        DsMode,
        EventCount
    };
    Q_ENUM(Event)

  protected:
    TPsPanelScheme(TMultiParent *element, QObject *parentControl, const QByteArray &name,
                   int inputs = InputCount);

    // The interval list with its key; sets m_loadInterval and m_saveInterval.
    void buildInterval(const QByteArray &key);
    // "DS<code>,<mode>" and CR LF to the command event.
    TEventPoint dsCommand(int mode);
    // Starts a one-shot timer of `ms` whose tick goes to `tick`.
    TEventPoint oneShot(int ms, const TEventPoint &tick);
    // Reports the part of a PS command after its first "S" on PsTextSent.
    TEventPoint psTextReport();
    TEventPoint reportInterval() const;

    QWidget *m_area = nullptr;
    ThiButtonRush *m_send = nullptr;
    TChangeInterval *m_interval = nullptr;
    TEventPoint m_loadInterval;
    TEventPoint m_saveInterval;
};
