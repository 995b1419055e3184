// SPDX-License-Identifier: GPL-3.0-or-later
// The weekday names for the "%Day%" tag: seven edits of at most 8 characters typed, kept in rds.ini,
// section "Day of week", keys "Monday" to "Sunday".
#pragma once

#include "schemes/settings/SettingsPanel.h"

class QObject;
class THIEditMulti;
class TMultiParent;

class DayNamesPanel : public TSettingsPanel
{
    Q_GADGET
  public:
    enum Input : uint16_t { InputCount = CommonInputCount };
    Q_ENUM(Input)
    // Changed: an edit's text changed (also when a load puts the stored name in).
    enum Event : uint16_t { Changed = 0, EventCount = 1 };
    Q_ENUM(Event)
    // The names as the edits hold them, each cut to 8 characters (a longer stored name stays whole in its
    // edit and in the file).
    enum DataOutput : uint16_t {
        MondayName = 0,
        TuesdayName,
        WednesdayName,
        ThursdayName,
        FridayName,
        SaturdayName,
        SundayName,
        DataOutputCount
    };
    Q_ENUM(DataOutput)

    static constexpr const char *DaySection = "Day of week";
    static constexpr int MaxLength = 8;

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    DayNamesPanel(TMultiParent *element, QObject *parentControl);
};
