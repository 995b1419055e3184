// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/scheduler/SchedulerWindow.h"

#include "controls/hiButtonRush.h"
#include "controls/hiChildForm.h"
#include "elements/hiTimer.h"
#include "runtime/hiEditMulti.h"
#include "runtime/hiMultiElement.h"
#include "schemes/common/PlacementKeeper.h"
#include "schemes/scheduler/DaySwitch.h"
#include "schemes/scheduler/ScheduleRotation.h"

#include <QWidget>

namespace {
using Page = ScheduleDayPanel;
constexpr int DayCount = Page::DayCount;
const char *const DayCaptions[DayCount] = {"Monday", "Tuesday",  "Wednes.", "Thursday",
                                           "Friday", "Saturday", "Sunday"};
const char *const NormalColors = "15790320;8421504;13421772;0";
const char *const MarkedColors = "16777215;8388608;16744448;16777215";

template <Page::Kind K>
constexpr std::array<TCreateRoutine, DayCount> PageRoutines = {
    &Page::create<K, Page::Monday>,   &Page::create<K, Page::Tuesday>, &Page::create<K, Page::Wednesday>,
    &Page::create<K, Page::Thursday>, &Page::create<K, Page::Friday>,  &Page::create<K, Page::Saturday>,
    &Page::create<K, Page::Sunday>};
} // namespace

SchedulerWindow::SchedulerWindow(TMultiParent *element, QObject *parentControl, ScheduleDayPanel::Kind kind,
                                 int inputCount, const QByteArray &placement)
{
    makeInterface(element, inputCount, DataOutputCount);
    m_form = make<THIChildForm>(qobject_cast<QWidget *>(parentControl), Left, Top, Width, Height, "");
    m_form->setName(kind == Page::Dps ? "DPS Scheduler" : "DRT Scheduler");
    m_placement = make<TPlacementKeeper>(m_form, placement);
    m_form->onClose = Point<&TPlacementKeeper::doSave>(m_placement);
    buildDays(kind);
    buildRotation();
}

void SchedulerWindow::buildDays(ScheduleDayPanel::Kind kind)
{
    m_days = make<TDaySwitch>();
    // A hidden window only remembers its day: the day is built and brought to the front when it shows.
    m_days->dtShown = Point<&TFormBase::getShown>(m_form);
    m_form->onShown = Point<&TDaySwitch::doShowCurrent>(m_days);
    const auto &routines = kind == Page::Dps ? PageRoutines<Page::Dps> : PageRoutines<Page::Drt>;
    const TEventPoint ok =
        fanOut({Point<&TWin::doHide>(m_form), Point<&TPlacementKeeper::doSave>(m_placement)});
    for (int day = 0; day < DayCount; ++day) {
        auto *button = make<ThiButtonRush>(m_form->widget(), 10 + 68 * day, 5, 65, 30, DayCaptions[day]);
        button->setNormalColors(NormalColors);
        button->setSelectedColors(MarkedColors);
        button->setColors(NormalColors);
        button->onClick = Point<&TDaySwitch::doShowDay>(m_days, uint16_t(day));
        const SubScheme<Page> page = subScheme<Page>(m_form->widget(), routines[size_t(day)]);
        // Fourteen tables are much of the program's memory: a day is built when it is first shown or
        // when the rotation reads it (today's, once the rotation runs).
        page.element()->mode = 1;
        page.element()->onCreated = [this, page, name = Page::fileName(kind, Page::Day(day))] {
            placeLateDay(page, name);
        };
        page.on(Page::OkPressed) = ok;
        page.on(Page::TableChanged) = event(TablesChanged);
        m_pages[size_t(day)] = page;
        m_days->onPage[size_t(day)] = page.input(Page::BringToFront);
        m_days->onMark[size_t(day)] = Point<&ThiButtonRush::doSelect>(button);
        m_days->onUnmark[size_t(day)] = Point<&ThiButtonRush::doNormal>(button);
    }
}

void SchedulerWindow::placeLateDay(SubScheme<Page> page, const QByteArray &name)
{
    // Below the day buttons' row: lowest is beneath every other day and clear of the buttons.
    if (auto *panel =
            m_form->widget()->findChild<QWidget *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
        panel->lower();
    FireNone(page.input(Page::LoadTable));
}

void SchedulerWindow::buildRotation()
{
    m_rotation = make<TScheduleRotation>();
    m_timer = make<THITimer>();
    m_timer->setInterval(RotationStartInterval);
    m_timer->onTick = Point<&TScheduleRotation::doTick>(m_rotation);
    m_rotation->onInterval = Point<&THITimer::doSetInterval>(m_timer);
    m_rotation->onEntry = event(Entry);
    for (size_t day = 0; day < DayCount; ++day) {
        m_rotation->dtRows[day] = m_pages[day].data(Page::Rows);
        m_rotation->dtLastRow[day] = m_pages[day].data(Page::LastRow);
    }
}

void SchedulerWindow::finish(uint16_t mondayPageInput)
{
    std::vector<TEventPoint> &in = iface()->inputs;
    // Only the days built so far load and save: a day not yet built loads its file when it is built,
    // and has nothing to save.
    std::vector<THIMultiElement *> pages;
    for (const SubScheme<Page> page : m_pages)
        pages.push_back(page.element());
    auto *built = make<TBuiltOnly>(pages);
    in[Show] = Point<&THIChildForm::doRestore>(m_form);
    in[SaveAll] = fanOut({Point<&TBuiltOnly::doWork>(built, Page::SaveTable),
                          Point<&TPlacementKeeper::doSaveOpen>(m_placement)});
    m_form->onMove = event(TablesChanged);
    in[LoadAll] = Point<&TBuiltOnly::doWork>(built, Page::LoadTable);
    in[Start] = Point<&THITimer::doStart>(m_timer);
    in[Stop] = Point<&THITimer::doStop>(m_timer);
    for (uint16_t day = 0; day < DayCount; ++day)
        in[mondayPageInput + day] = Point<&TDaySwitch::doShowDay>(m_days, day);
    iface()->dataPoints[CurrentEntry] = Point<&TScheduleRotation::getCurrent>(m_rotation);
    createSubSchemes();
}
