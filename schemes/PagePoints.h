// The numbered points of the pages that are not built yet, as far as the main window connects them. A
// page brings its own numbering when it is built; these names then go.
#pragma once

#include <cstdint>

namespace DynamicTextsPoints {
enum Input : uint16_t {
    ShowPage = 0,
    Start = 1,
    LinkState = 2,
    StartDynamicPs = 3,
    StartDynamicRt = 4,
    LinkClosing = 5,
    SwitchDynamicPs = 6,
    SwitchDynamicRt = 7,
    DeviceIndex = 10,
    Save = 11
};
// The PS and RT commands for the encoder; whether dynamic PS and dynamic RT are on.
enum Event : uint16_t {
    PsCommand = 0,
    RtCommand = 1,
    DynamicPsState = 2,
    DynamicRtState = 3,
    EventCount = 4
};
} // namespace DynamicTextsPoints

namespace OtherSettingsPoints {
enum Input : uint16_t {
    ShowPage = 0,
    Start = 1,
    PortsAvailable = 2,
    Save = 4,
    FirstSensor = 5,
    SecondSensor = 6
};
// StartAction: 0 connect, 1 dynamic PS on, 2 dynamic RT on, 3 to the tray; Autostart: 1 on, 0 off.
enum Event : uint16_t {
    StartAction = 0,
    Autostart = 2,
    SensorSwap = 3,
    TemperatureUnit = 5,
    SensorPolling = 6,
    EventCount = 7
};
enum DataOutput : uint16_t { NoLogo = 12 };
} // namespace OtherSettingsPoints

namespace InformationPoints {
enum Input : uint16_t { ShowPage = 0 };
enum Event : uint16_t { EventCount = 0 };
} // namespace InformationPoints
