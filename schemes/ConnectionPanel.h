// The page that owns the encoder link: port scan, port and model choice, connect and disconnect, every
// command sent to the encoder, the temperature reports, and the remembered selection.
#pragma once

#include "runtime/hiMultiBase.h"

#include <cstdint>

class QObject;
class TMultiParent;

class ConnectionPanel : public TClassMultiBase
{
public:
    // Input points.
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
        InputCount = 11
    };
    // Events. 6 to 14 are the model outputs of the chosen device.
    enum Event : uint16_t {
        LinkStateChanged = 0,
        PortsAvailable = 1,
        ConnectStarted = 2,
        DisconnectStarted = 3,
        ConnectedFlagChanged = 4,
        ControlsEnabled = 5,
        FirstModelOutput = 6,
        LastModelOutput = 14,
        FirstSensorText = 15,
        SecondSensorText = 16,
        EventCount = 17
    };
    // Data outputs.
    enum DataOutput : uint16_t { LinkConnected = 0, LineTerminator = 1, TemperatureText = 2, DataOutputCount = 3 };

    // Position of the panel in the main window's page area.
    static constexpr int Left = 83, Top = 46, Width = 470, Height = 315;

    // The creation routine: builds the panel inside `parentControl` (a QWidget).
    static THIEditMulti *create(TMultiParent *element, QObject *parentControl, TClassMultiBase *owner);

private:
    ConnectionPanel(TMultiParent *element, QObject *parentControl);
};
