// The encoder models of the device list: the line end each one's commands carry and the values that tell
// the other pages what the model supports.
#pragma once

#include "runtime/TEventPoint.h"

#include <array>

class TDeviceModels : public TDebug
{
  public:
    static constexpr int OutputCount = 9; // the panel's events 6 to 14

    // A device index selected in the list (by the user or by the loaded selection).
    void doSelect(TData &data, uint16_t index);

    void getLineTerminator(TData &data, uint16_t index);
    // The index to remember in the settings file; empty until a model was selected.
    void getRemembered(TData &data, uint16_t index);

    // Output k is the panel's event 6 + k.
    std::array<TEventPoint, OutputCount> onModel;

  private:
    QByteArray m_lineTerminator = "\r\n";
    TData m_remembered;
};
