// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/RdsSettingsPage.h"

#include "controls/FindControl.h"
#include "controls/hiPanelRush.h"
#include "elements/hiDoData.h"
#include "elements/hiIndexToChanel.h"
#include "elements/hiMemory.h"
#include "runtime/hiEditMulti.h"
#include "schemes/rds/AfPanel.h"
#include "schemes/rds/ClockTimeSender.h"
#include "schemes/rds/DiPanel.h"
#include "schemes/rds/EncoderMemoryButtons.h"
#include "schemes/rds/PagedPsPanel.h"
#include "schemes/rds/PiPanel.h"
#include "schemes/rds/PtyPanel.h"
#include "schemes/rds/RadioTextPanel.h"
#include "schemes/rds/RdsSelector.h"
#include "schemes/rds/ScrollingPsPanel.h"
#include "schemes/rds/StaticPsPanel.h"
#include "schemes/rds/TrafficFlagsPanel.h"

#include <QWidget>
#include <algorithm>
#include <iterator>
#include <vector>

RdsSettingsPage::RdsSettingsPage(TMultiParent *element, QObject *parentControl)
{
    makeInterface(element, InputCount, DataOutputCount);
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
    m_selector = subScheme<RdsSelector>(w);
    m_panels.pi = subScheme<PiPanel>(w);
    m_panels.scrollingPs = subScheme<ScrollingPsPanel>(w);
    m_panels.pagedPs = subScheme<PagedPsPanel>(w);
    m_panels.radioText = subScheme<RadioTextPanel>(w);
    m_panels.pty = subScheme<PtyPanel>(w);
    m_panels.di = subScheme<DiPanel>(w);
    m_panels.trafficFlags = subScheme<TrafficFlagsPanel>(w);
    m_panels.staticPs = subScheme<StaticPsPanel>(w);
    m_panels.af = subScheme<AfPanel>(w);
    m_clockTime = subScheme<ClockTimeSender>(w, &ClockTimeSender::create<TransmitCtBox>);
    m_clockTime.reads(ClockTimeSender::LinkConnected) = outside(LinkConnected);
    m_encoderMemory = subScheme<EncoderMemoryButtons>(
        w, &EncoderMemoryButtons::create<SaveToEepromButton, ReadFromEepromButton>);
}

std::array<SubScheme<TRdsPanel>, RdsParameter::Count> RdsSettingsPage::Panels::all() const
{
    return {pi, scrollingPs, pagedPs, radioText, pty, di, trafficFlags, staticPs, af};
}

void RdsSettingsPage::wireSelector()
{
    auto *route = make<THIIndexToChanel>(RdsParameter::Count);
    const auto panels = m_panels.all();
    for (size_t i = 0; i < panels.size(); ++i)
        route->onEvent[i] = panels[i].input(TRdsPanel::Show);
    m_selector.on(RdsSelector::EntryChosen) = Point<&THIIndexToChanel::doRoute>(route);
}

void RdsSettingsPage::wirePanelEvents()
{
    for (SubScheme<TRdsPanel> panel : m_panels.all()) {
        panel.on(TRdsPanel::Command) = event(Command);
        panel.on(TRdsPanel::Changed) = event(SettingsChanged);
        panel.on(TRdsPanel::Line) = event(Line);
    }
    m_encoderMemory.on(EncoderMemoryButtons::Line) = event(Line);
    m_encoderMemory.on(EncoderMemoryButtons::StaticDataSent) = event(StaticDataSent);
    m_panels.pi.on(PiPanel::TextChanged) = event(PiOrPtyChanged);
    m_panels.pty.on(PtyPanel::CodeSelected) = event(PiOrPtyChanged);
    m_panels.staticPs.on(StaticPsPanel::PsText) = event(PsTextSent);
    m_panels.staticPs.on(StaticPsPanel::Sent) = event(StaticDataSent);
    const SubScheme<TrafficFlagsPanel> flags = m_panels.trafficFlags;
    flags.on(TrafficFlagsPanel::FlagChanged) = event(FlagChanged);
    flags.on(TrafficFlagsPanel::TpState) = event(TpState);
    flags.on(TrafficFlagsPanel::TaState) = event(TaState);
    for (SubScheme<TPsPanelScheme> panel :
         {SubScheme<TPsPanelScheme>(m_panels.scrollingPs), SubScheme<TPsPanelScheme>(m_panels.pagedPs)}) {
        panel.on(TPsPanelScheme::StaticDataSent) = event(StaticDataSent);
        panel.on(TPsPanelScheme::PsTextSent) = event(PsTextSent);
        panel.on(TPsPanelScheme::PsIntervalMs) = event(PsIntervalMs);
        panel.on(TPsPanelScheme::PsKind) = event(PsKind);
        panel.on(TPsPanelScheme::DsMode) = event(DsMode);
    }
    m_panels.radioText.on(RadioTextPanel::StaticDataSent) = event(StaticDataSent);
    m_panels.radioText.on(RadioTextPanel::RadioTextSent) = event(RadioTextSent);
    m_clockTime.on(ClockTimeSender::Command) = event(Command);
    m_clockTime.on(ClockTimeSender::FlagChanged) = fanOut({event(FlagChanged), event(SettingsChanged)});
    m_clockTime.on(ClockTimeSender::ClockTick) = event(ClockTick);
}

void RdsSettingsPage::wireLoadAndSave()
{
    // The parts in the order they load (the clock-time sender keeps the "CT" key). They save in the same
    // order, except that the clock-time sender and the static PS panel save first.
    constexpr int LoadOrder[] = {Pi, ScrollingPs,  PagedPs,   RadioText, Pty,
                                 Di, TrafficFlags, ClockTime, StaticPs,  Af};
    constexpr int SavedFirst[] = {ClockTime, StaticPs};
    std::vector<int> saveOrder(std::begin(SavedFirst), std::end(SavedFirst));
    for (int part : LoadOrder)
        if (std::ranges::find(SavedFirst, part) == std::end(SavedFirst)) saveOrder.push_back(part);
    iface()->inputs[Load] = inOrder(LoadOrder, TRdsPanel::Load, ClockTimeSender::Load);
    iface()->inputs[Save] = inOrder(saveOrder, TRdsPanel::Save, ClockTimeSender::Save);
}

template <class PanelInput, class ClockInput>
TEventPoint RdsSettingsPage::inOrder(std::span<const int> order, PanelInput forPanels, ClockInput forClock)
{
    const auto panels = m_panels.all();
    std::vector<TEventPoint> inputs;
    for (int part : order)
        inputs.push_back(part == ClockTime ? m_clockTime.input(forClock) : panels[part].input(forPanels));
    return fanOut(inputs);
}

void RdsSettingsPage::wireInputs()
{
    std::vector<TEventPoint> &in = iface()->inputs;
    const SubScheme<TrafficFlagsPanel> flags = m_panels.trafficFlags;
    in[ShowPage] = Point<&TWin::doBringToFront>(m_page);
    in[SetPty] = m_panels.pty.input(PtyPanel::SetCode);
    in[SetTp] = flags.input(TrafficFlagsPanel::SetTp);
    in[SetTa] = flags.input(TrafficFlagsPanel::SetTa);
    in[SetMs] = flags.input(TrafficFlagsPanel::SetMs);
    in[SetPi] = m_panels.pi.input(PiPanel::SendText);
    in[SetStaticPs] = m_panels.staticPs.input(StaticPsPanel::SendText);
    in[SetRt] = m_panels.radioText.input(RadioTextPanel::SendText);
    in[SetDi] = m_panels.di.input(DiPanel::SetValue);
    in[SetCt] = m_clockTime.input(ClockTimeSender::SetTransmitCt);
    in[SetScrollingPs] = m_panels.scrollingPs.input(ScrollingPsPanel::SendText);
    in[SetAf] = m_panels.af.input(AfPanel::SetList);
    std::vector<TEventPoint> resend;
    for (const auto &[set, box] : {std::pair{TrafficFlagsPanel::SetTp, TrafficFlagsPanel::Tp},
                                   std::pair{TrafficFlagsPanel::SetTa, TrafficFlagsPanel::Ta},
                                   std::pair{TrafficFlagsPanel::SetMs, TrafficFlagsPanel::Ms}}) {
        auto *state = make<THIDoData>();
        state->dtData = flags.data(box);
        state->onEmitted = flags.input(set);
        resend.push_back(Point<&THIDoData::doEmit>(state));
    }
    in[ResendFlags] = fanOut(resend);
    in[ToggleTp] = flags.input(TrafficFlagsPanel::ToggleTp);
    in[ToggleTa] = flags.input(TrafficFlagsPanel::ToggleTa);
    in[ShowScrollingPs] =
        fanOut({m_selector.input(RdsSelector::ShowScrollingPs),
                m_panels.scrollingPs.input(TRdsPanel::Visible), m_panels.pagedPs.input(TRdsPanel::Visible)});
    auto *staticPsOffered = make<THIMemory>();
    staticPsOffered->setInitial(IntegerData(0));
    iface()->dataPoints[StaticPsOffered] = Point<&THIMemory::getCurrent>(staticPsOffered);
    in[ShowStaticPs] =
        fanOut({m_selector.input(RdsSelector::ShowStaticPs), m_panels.staticPs.input(TRdsPanel::Visible),
                Point<&THIMemory::doSetValue>(staticPsOffered)});
    in[ShowAf] = fanOut({m_selector.input(RdsSelector::ShowAf), m_panels.af.input(TRdsPanel::Visible)});
    in[LinkStateChanged] = m_clockTime.input(ClockTimeSender::LinkStateChanged);
    in[ClockTimeVariant] = m_clockTime.input(ClockTimeSender::ClockTimeVariant);
    in[ShowPagesSevenToTen] = m_panels.pagedPs.input(PagedPsPanel::ShowPagesSevenToTen);
    in[DeviceIndex] = m_panels.radioText.input(RadioTextPanel::DeviceIndex);
    in[ShortScrollingText] = m_panels.scrollingPs.input(ScrollingPsPanel::ShortScrollingText);
}

void RdsSettingsPage::wireDataOutputs()
{
    std::vector<TEventPoint> &data = iface()->dataPoints;
    const SubScheme<TrafficFlagsPanel> flags = m_panels.trafficFlags;
    data[TpBox] = flags.data(TrafficFlagsPanel::Tp);
    data[TaBox] = flags.data(TrafficFlagsPanel::Ta);
    data[MsBox] = flags.data(TrafficFlagsPanel::Ms);
    data[PiText] = m_panels.pi.data(PiPanel::Text);
    data[PtyName] = m_panels.pty.data(PtyPanel::Name);
    data[PtyCode] = m_panels.pty.data(PtyPanel::Code);
    data[DiValue] = m_panels.di.data(DiPanel::Value);
    data[TransmitCt] = m_clockTime.data(ClockTimeSender::TransmitCt);
}
