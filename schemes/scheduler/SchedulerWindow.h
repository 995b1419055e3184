// SPDX-License-Identifier: GPL-3.0-or-later
// What the DPS and the DRT scheduler windows share: the window with its day buttons and seven day pages,
// the rotation through today's table and its timer, and the window's place in "rds.ini" (written when the
// window closes, and by SaveAll while it is open).
#pragma once

#include "schemes/common/SchemeContainer.h"
#include "schemes/scheduler/ScheduleDayPanel.h"

#include <array>

class QObject;
class QWidget;
class TDaySwitch;
class THIChildForm;
class THIEditMulti;
class THITimer;
class TMultiParent;
class TPlacementKeeper;
class TScheduleRotation;

class SchedulerWindow : public TSchemeContainer
{
    Q_GADGET
  public:
    // The inputs both windows have, under the same numbers.
    enum CommonInput : uint16_t { Show = 0, SaveAll = 1, LoadAll = 2, Start = 3, Stop = 4 };
    Q_ENUM(CommonInput)
    // Entry: the entry to send now. TablesChanged: a day table changed, or the window moved (SaveAll
    // writes the tables, and the window's place while it is open).
    enum CommonEvent : uint16_t { Entry = 0, TablesChanged = 1, CommonEventCount = 2 };
    Q_ENUM(CommonEvent)
    enum DataOutput : uint16_t { CurrentEntry = 0, DataOutputCount = 1 };
    Q_ENUM(DataOutput)

    static constexpr int Left = 35, Top = 105, Width = 490, Height = 400;
    static constexpr int RotationStartInterval = 1000;

  protected:
    SchedulerWindow(TMultiParent *element, QObject *parentControl, ScheduleDayPanel::Kind kind,
                    int inputCount, const QByteArray &placement);

    // Wires the common inputs, the data output and the page inputs from `firstPageInput` on (Monday
    // first), then builds the pages: the window's last act.
    void finish(uint16_t mondayPageInput);

    THIChildForm *m_form = nullptr;
    TScheduleRotation *m_rotation = nullptr;

  private:
    void buildDays(ScheduleDayPanel::Kind kind);
    // A day page built when first used (shown, or read by the rotation) lies beneath the day in front
    // and loads its day file.
    void placeLateDay(SubScheme<ScheduleDayPanel> page, const QByteArray &name);
    void buildRotation();

    TDaySwitch *m_days = nullptr;
    THITimer *m_timer = nullptr;
    TPlacementKeeper *m_placement = nullptr;
    std::array<SubScheme<ScheduleDayPanel>, ScheduleDayPanel::DayCount> m_pages{};
};
