// SPDX-License-Identifier: GPL-3.0-or-later
// The encoder models of the device list: the line end each one's commands carry and the values that tell
// the other pages what the model supports.
#pragma once

#include "runtime/TEventPoint.h"
#include "schemes/ConnectionPanel.h"

#include <array>

class TDeviceModels : public TDebug
{
  public:
    static constexpr int OutputCount =
        ConnectionPanel::LastModelOutput - ConnectionPanel::FirstModelOutput + 1;

    // A device index selected in the list (by the user or by the loaded selection).
    void doSelect(TData &data, uint16_t index);

    // The device index read from the settings file: clamped to the known models (below 0 gives the first,
    // above the last the last) and passed on to onStoredIndex, so a stored index always selects a model.
    void doStoredIndex(TData &data, uint16_t index);

    void getLineTerminator(TData &data, uint16_t index);
    // The index to remember in the settings file; empty until a model was selected.
    void getRemembered(TData &data, uint16_t index);

    // The point behind the panel's model output `event` (ConnectionPanel::ModelTenPages to ModelAf).
    TEventPoint &onModel(uint16_t event) { return m_onModel[event - ConnectionPanel::FirstModelOutput]; }

    TEventPoint onStoredIndex;

  private:
    std::array<TEventPoint, OutputCount> m_onModel;
    QByteArray m_lineTerminator = "\r\n";
    TData m_remembered;
};
