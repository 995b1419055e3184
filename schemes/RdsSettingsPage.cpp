#include "schemes/RdsSettingsPage.h"

#include "controls/FindControl.h"
#include "controls/hiPanelRush.h"
#include "elements/hiIndexToChanel.h"
#include "runtime/hiEditMulti.h"
#include "schemes/DiPanel.h"
#include "schemes/PiPanel.h"
#include "schemes/PtyPanel.h"
#include "schemes/RdsSelector.h"
#include "schemes/StaticPsPanel.h"
#include "schemes/TrafficFlagsPanel.h"

#include <QWidget>

namespace {
// Every panel has the command output; the pending ones get their routines and event counts when they
// are built.
constexpr int PendingPanelEvents = 1;
} // namespace

RdsSettingsPage::RdsSettingsPage(TMultiParent *element, QObject *parentControl)
{
    m_iface = makeInterface(element, InputCount, DataOutputCount);
    m_page = make<THIPanelRush>(qobject_cast<QWidget *>(parentControl), Left, Top, Width, Height);
    m_page->setName("RdsSettingsPage");
    buildPanels();
    wireSelector();
    wirePanelEvents();
    wireLoadAndSave();
    wireInputs();
    wireDataOutputs();
    createSubSchemes();
    // The PI panel is in front at start, whatever order the panels were made in.
    if (QWidget *front = FindControl(m_page->widget(), "PiPanel")) front->raise();
}

THIEditMulti *RdsSettingsPage::create(TMultiParent *element, QObject *parentControl)
{
    return (new RdsSettingsPage(element, parentControl))->interfaceElement();
}

void RdsSettingsPage::buildPanels()
{
    QWidget *w = m_page->widget();
    m_selector = subScheme(RdsSelector::EventCount, 0, w, &RdsSelector::create);
    const struct
    {
        int events;
        TCreateRoutine create;
    } panels[PanelCount] = {
        {PiPanel::EventCount, &PiPanel::create},
        {PendingPanelEvents, nullptr}, // ScrollingPsPanel
        {PendingPanelEvents, nullptr}, // PagedPsPanel
        {PendingPanelEvents, nullptr}, // RadioTextPanel
        {PtyPanel::EventCount, &PtyPanel::create},
        {DiPanel::EventCount, &DiPanel::create},
        {TrafficFlagsPanel::EventCount, &TrafficFlagsPanel::create},
        {StaticPsPanel::EventCount, &StaticPsPanel::create},
        {PendingPanelEvents, nullptr}, // AfPanel
    };
    for (int i = 0; i < PanelCount; ++i) {
        m_panels[i] = subScheme(panels[i].events, TRdsPanel::CommonDataInputCount, w, panels[i].create);
        m_panels[i]->dtData[TRdsPanel::LineTerminator] =
            Point<&THIEditMulti::getData>(m_iface, LineTerminator);
    }
    // Pending as well: the clock-time sender ("Transmit CT" at TransmitCtBox) and the encoder memory
    // buttons (SaveToEepromButton, ReadFromEepromButton).
    m_clockTime = subScheme(PendingPanelEvents, 0, w, nullptr);
    m_encoderMemory = subScheme(PendingPanelEvents, 0, w, nullptr);
}

TEventPoint RdsSettingsPage::output(uint16_t event) const
{
    return Point<&THIEditMulti::doWork>(m_iface, event);
}

TEventPoint RdsSettingsPage::panelInput(Panel panel, uint16_t input) const
{
    return SchemeInput(m_panels[panel], input);
}

void RdsSettingsPage::wireSelector()
{
    auto *route = make<THIIndexToChanel>(PanelCount);
    for (int i = 0; i < PanelCount; ++i)
        route->onEvent[i] = panelInput(Panel(i), TRdsPanel::Show);
    m_selector->onEvent[RdsSelector::EntryChosen] = Point<&THIIndexToChanel::doRoute>(route);
}

void RdsSettingsPage::wirePanelEvents()
{
    for (THIMultiElement *panel : m_panels)
        panel->onEvent[TRdsPanel::Command] = output(Command);
    m_encoderMemory->onEvent[TRdsPanel::Command] = output(Command);
    m_panels[Pi]->onEvent[PiPanel::TextChanged] = output(PiOrPtyChanged);
    m_panels[Pty]->onEvent[PtyPanel::CodeSelected] = output(PiOrPtyChanged);
    m_panels[StaticPs]->onEvent[StaticPsPanel::PsText] = output(PsTextSent);
    m_panels[StaticPs]->onEvent[StaticPsPanel::Sent] = output(StaticDataSent);
    THIMultiElement *flags = m_panels[TrafficFlags];
    flags->onEvent[TrafficFlagsPanel::FlagChanged] = output(FlagChanged);
    flags->onEvent[TrafficFlagsPanel::TpState] = output(TpState);
    flags->onEvent[TrafficFlagsPanel::TaState] = output(TaState);
    // Still to come from the pending panels: FlagChanged 3 and ClockTick (clock time), StaticDataSent
    // (scrolling and paged PS, radio text, memory buttons), PsTextSent, PsIntervalMs, PsKind and DsMode
    // (scrolling and paged PS), RadioTextSent.
}

void RdsSettingsPage::wireLoadAndSave()
{
    // The clock-time sender keeps the "CT" key.
    m_iface->inputs[Load] =
        inOrder({Pi, ScrollingPs, PagedPs, RadioText, Pty, Di, TrafficFlags, ClockTime, StaticPs, Af},
                TRdsPanel::Load);
    m_iface->inputs[Save] =
        inOrder({ClockTime, StaticPs, Pi, ScrollingPs, PagedPs, RadioText, Pty, Di, TrafficFlags, Af},
                TRdsPanel::Save);
}

TEventPoint RdsSettingsPage::inOrder(std::initializer_list<int> order, uint16_t input)
{
    std::vector<TEventPoint> inputs;
    for (int part : order)
        inputs.push_back(part == ClockTime ? SchemeInput(m_clockTime, input)
                                           : panelInput(Panel(part), input));
    return fanOut(inputs);
}

void RdsSettingsPage::wireInputs()
{
    std::vector<TEventPoint> &in = m_iface->inputs;
    in[ShowPage] = Point<&TWin::doBringToFront>(m_page);
    in[SetPty] = panelInput(Pty, PtyPanel::SetCode);
    in[SetTp] = panelInput(TrafficFlags, TrafficFlagsPanel::SetTp);
    in[SetTa] = panelInput(TrafficFlags, TrafficFlagsPanel::SetTa);
    in[SetMs] = panelInput(TrafficFlags, TrafficFlagsPanel::SetMs);
    in[ToggleTp] = panelInput(TrafficFlags, TrafficFlagsPanel::ToggleTp);
    in[ToggleTa] = panelInput(TrafficFlags, TrafficFlagsPanel::ToggleTa);
    in[ShowScrollingPs] =
        fanOut({SchemeInput(m_selector, RdsSelector::ShowScrollingPs),
                panelInput(ScrollingPs, TRdsPanel::Visible), panelInput(PagedPs, TRdsPanel::Visible)});
    in[ShowStaticPs] = fanOut(
        {SchemeInput(m_selector, RdsSelector::ShowStaticPs), panelInput(StaticPs, TRdsPanel::Visible)});
    in[ShowAf] = fanOut({SchemeInput(m_selector, RdsSelector::ShowAf), panelInput(Af, TRdsPanel::Visible)});
    // Wired with the pending panels: LinkStateChanged and ClockTimeVariant (clock time),
    // ShowPagesSevenToTen (paged PS), DeviceIndex (radio text length), ShortScrollingText (scrolling PS).
}

void RdsSettingsPage::wireDataOutputs()
{
    std::vector<TEventPoint> &data = m_iface->dataPoints;
    data[TpBox] = SchemeData(m_panels[TrafficFlags], TrafficFlagsPanel::Tp);
    data[TaBox] = SchemeData(m_panels[TrafficFlags], TrafficFlagsPanel::Ta);
    data[MsBox] = SchemeData(m_panels[TrafficFlags], TrafficFlagsPanel::Ms);
    data[PiText] = SchemeData(m_panels[Pi], PiPanel::Text);
    data[PtyName] = SchemeData(m_panels[Pty], PtyPanel::Name);
    // TransmitCt comes with the clock-time sender.
}
