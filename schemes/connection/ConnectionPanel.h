// SPDX-License-Identifier: GPL-3.0-or-later
// The page that owns the encoder link: port scan, port and model choice, connect and disconnect, every
// command sent to the encoder, the temperature reports, and the remembered selection.
#pragma once

#include "runtime/TEventPoint.h"
#include "schemes/common/SchemeContainer.h"
#include "schemes/connection/DeviceModels.h"

#include <cstdint>

class QObject;
class QWidget;
class SensorReports;
class TMultiParent;
class TCommandKeeper;
class TConnectionSequences;
class THIComboBox;
class THIComAsync;
class THIEditMulti;
class THIPanelRush;
class THIMultiLabel;
class TPaintedArea;
class ThiButtonRush;
class THILabel;

class ConnectionPanel : public TSchemeContainer
{
    Q_GADGET
  public:
    // Input points. ConnectLink is the automatic connect: it opens the remembered port, and while that is
    // not there it waits for it ("Waiting for COM 3..." with the reason) instead of opening another one.
    enum Input : uint16_t {
        ShowPanel = 0,
        ScanPorts = 1,
        SendToEncoder = 2,
        LoadSelection = 3,
        ConnectLink = 4,
        DisconnectLink = 5,
        CheckPorts = 6,
        SaveSelection = 7,
        SetSensorSwap = 8,
        SelectTemperatureUnit = 9,
        SetSensorPolling = 10,
        // A command that matters only while it is current (the dynamic texts, which send their current text
        // again when the link is back): written as SendToEncoder writes it, dropped while the link is not up.
        SendCurrent = 11,
        // A command without its line end (PI, PT, TP, TA, MS, RT, DI, SM, RM): the chosen model's line end
        // is appended, and it goes on as SendToEncoder, which writes its text unchanged.
        SendLine = 12,
        InputCount = 13
    };
    Q_ENUM(Input)
    // Events. ModelTenPages to ModelAf are the model outputs of the chosen device (TDeviceModels::Output
    // says what each carries).
    enum Event : uint16_t {
        // 1 when a connect opened the port (a failed one fires nothing), 0 at a disconnect.
        LinkStateChanged = 0,
        PortsAvailable = 1,
        ConnectStarted = 2,
        DisconnectStarted = 3,
        // LinkConnected changed: 1 after a connect and when a lost device is back, 0 when it is lost and
        // after a disconnect.
        ConnectedFlagChanged = 4,
        ControlsEnabled = 5,
        FirstModelOutput = 6,
        ModelTenPages = FirstModelOutput + TDeviceModels::TenPages,
        ModelScrollingPs = FirstModelOutput + TDeviceModels::ScrollingPs,
        ModelStaticPs = FirstModelOutput + TDeviceModels::StaticPs,
        ModelBinaryClockTime = FirstModelOutput + TDeviceModels::BinaryClockTime,
        ModelDeviceIndex = FirstModelOutput + TDeviceModels::DeviceIndex,
        ModelShortScrollingText = FirstModelOutput + TDeviceModels::ShortScrollingText,
        ModelFlag12 = FirstModelOutput + TDeviceModels::Flag12,
        ModelFlag13 = FirstModelOutput + TDeviceModels::Flag13,
        ModelAf = FirstModelOutput + TDeviceModels::Af,
        LastModelOutput = ModelAf,
        FirstSensorText = 15,
        SecondSensorText = 16,
        // The user picked a port or a device: SaveSelection writes the choice.
        SelectionChanged = 17,
        // The link is open again after a time without it (the device that went away while connected is
        // back, or the remembered port an automatic connect waited for was found): what was sent meanwhile
        // went nowhere.
        DeviceBack = 18,
        // 1 when the open link's device went away (the link reopens it by itself), 0 when it is back or
        // the link is closed.
        LinkLost = 19,
        // Every text written to the encoder, as SendToEncoder got it.
        TextSent = 20,
        // A text SendToEncoder got while the link was not up, kept to go out when it is (see
        // TCommandKeeper for which commands are kept).
        TextKept = 21,
        EventCount = 22
    };
    Q_ENUM(Event)
    // Data outputs.
    enum DataOutput : uint16_t {
        // 1 only while the port is open and its device there.
        LinkConnected = 0,
        LineTerminator = 1,
        TemperatureText = 2,
        // The port the link is about ("COM 3": open, waited for, failed or chosen) and the device as its
        // list shows it.
        PortName = 3,
        ModelName = 4,
        // The commands kept while the link is not up, oldest first, one after another.
        PendingCommands = 5,
        // The link state by name ("disconnected", "waiting", "connected", "lost", "failed") and why it is
        // not connected (empty while connected or plainly disconnected).
        LinkStateName = 6,
        LinkReason = 7,
        // The model's device index (0 until a model was selected).
        DeviceIndex = 8,
        DataOutputCount = 9
    };
    Q_ENUM(DataOutput)

    // Position of the panel in the main window's page area.
    static constexpr int Left = 83, Top = 46, Width = 470, Height = 315;

    // The creation routine: builds the panel inside `parentControl` (a QWidget).
    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    ConnectionPanel(TMultiParent *element, QObject *parentControl);

    void buildControls(QWidget *parent);
    void buildScan();
    void buildLink();
    void buildStatus();
    void buildSelection();
    void buildSensors();
    void wireSequences();
    void wireInterface();

    TConnectionSequences *m_sequences = nullptr;
    TCommandKeeper *m_keeper = nullptr;
    TDeviceModels *m_models = nullptr;
    THIComAsync *m_link = nullptr;
    THIPanelRush *m_panel = nullptr;
    THIComboBox *m_portList = nullptr;
    THIComboBox *m_deviceList = nullptr;
    ThiButtonRush *m_connect = nullptr;
    ThiButtonRush *m_disconnect = nullptr;
    ThiButtonRush *m_rescan = nullptr;
    ThiButtonRush *m_listButton = nullptr;
    THIMultiLabel *m_status = nullptr;
    THILabel *m_warning = nullptr;
    TPaintedArea *m_pictures[4] = {};
    SubScheme<SensorReports> m_reports;
    // Inputs made inside the build steps, for the interface.
    TEventPoint m_runScan;
    TEventPoint m_loadSelection;
    TEventPoint m_saveSelection;
    TEventPoint m_setPolling;
};
