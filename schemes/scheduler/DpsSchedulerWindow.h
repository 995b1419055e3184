// SPDX-License-Identifier: GPL-3.0-or-later
// The weekly scheduler of the dynamic PS. It also follows the weekday for both schedulers: once a second
// it reads the clock, and when the weekday differs from the one passed on last (always at the first
// tick) it turns its rotation to today's table and reports the day.
#pragma once

#include "schemes/scheduler/SchedulerWindow.h"

class DpsSchedulerWindow : public SchedulerWindow
{
    Q_GADGET
  public:
    // Inputs 5 to 11 bring the Monday ... Sunday page to the front.
    enum Input : uint16_t {
        MondayPage = 5,
        TuesdayPage,
        WednesdayPage,
        ThursdayPage,
        FridayPage,
        SaturdayPage,
        SundayPage,
        InputCount
    };
    Q_ENUM(Input)
    // Event 2: the weekday digit "0" (Sunday) to "6"; events 3 to 9: the day became Monday ... Sunday.
    enum Event : uint16_t {
        Weekday = CommonEventCount,
        MondayBegun,
        TuesdayBegun,
        WednesdayBegun,
        ThursdayBegun,
        FridayBegun,
        SaturdayBegun,
        SundayBegun,
        EventCount
    };
    Q_ENUM(Event)
    // Monday to Sunday.
    static constexpr Input DayPages[] = {MondayPage, TuesdayPage,  WednesdayPage, ThursdayPage,
                                         FridayPage, SaturdayPage, SundayPage};
    static constexpr Event DaysBegun[] = {MondayBegun, TuesdayBegun,  WednesdayBegun, ThursdayBegun,
                                          FridayBegun, SaturdayBegun, SundayBegun};
    static constexpr int WeekdayInterval = 1000;
    static constexpr const char *PlacementKey = "rds.ini\\DPS Scheduler";

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    DpsSchedulerWindow(TMultiParent *element, QObject *parentControl);
    void buildWeekdayTracking();
};
