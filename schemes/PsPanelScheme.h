// What the scrolling PS and the paged PS panels share: the interval list with its settings key, the
// "Send PS" button, the DS command and the reports of a send.
#pragma once

#include "schemes/RdsPanelScheme.h"

class QWidget;
class ThiButtonRush;
class THIPanelRush;
class TChangeInterval;

class TPsPanelScheme : public TRdsPanelScheme
{
  protected:
    // The numbered points both panels have (each panel's header names them); input 4 is each panel's
    // own model input.
    enum CommonInput : uint16_t {
        BringToFrontInput = 0,
        LoadInput = 1,
        SaveInput = 2,
        SetVisibleInput = 3,
        ModelInput = 4,
        CommonInputCount = 5
    };
    enum CommonEvent : uint16_t {
        CommandEvent = 0,
        StaticDataSentEvent = 1,
        PsTextSentEvent = 2,
        PsIntervalMsEvent = 3,
        PsKindEvent = 4,
        DsModeEvent = 5,
        CommonEventCount = 6
    };

    TPsPanelScheme(TMultiParent *element, QObject *parentControl, const QByteArray &name);

    // The interval list with its key; sets m_loadInterval and m_saveInterval.
    void buildInterval(const QByteArray &key);
    // "DS<code>,<mode>" and CR LF to the command event.
    TEventPoint dsCommand(int mode);
    // Starts a one-shot timer of `ms` whose tick goes to `tick`.
    TEventPoint oneShot(int ms, const TEventPoint &tick);
    // Reports the part of a PS command after its first "S" on PsTextSent.
    TEventPoint psTextReport();
    TEventPoint reportInterval() const;
    void wireCommonInputs(const TEventPoint &load, const TEventPoint &save, const TEventPoint &model);

    THIPanelRush *m_panel = nullptr;
    QWidget *m_area = nullptr;
    ThiButtonRush *m_send = nullptr;
    TChangeInterval *m_interval = nullptr;
    TEventPoint m_loadInterval;
    TEventPoint m_saveInterval;
};
