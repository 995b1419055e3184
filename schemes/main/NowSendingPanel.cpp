// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/main/NowSendingPanel.h"

#include "controls/hiLabel.h"
#include "controls/hiPanelRush.h"
#include "controls/hiTickerLabel.h"
#include "elements/hiChangeMon.h"
#include "elements/hiCopy.h"
#include "elements/hiDoData.h"
#include "elements/hiFormatStr.h"
#include "elements/hiIf_else.h"
#include "elements/hiIndexToChanel.h"
#include "elements/hiMemory.h"
#include "elements/hiTrim.h"
#include "runtime/hiEditMulti.h"
#include "schemes/main/PsTicker.h"
#include "schemes/main/RtTicker.h"

#include <QWidget>

namespace {
constexpr int Row1 = 4, Row2 = 22, Row3 = 40, Row4 = 60, RowHeight = 16;
} // namespace

NowSendingPanel::NowSendingPanel(TMultiParent *element, QObject *parentControl)
{
    makeInterface(element, InputCount, 0);
    buildLabels(qobject_cast<QWidget *>(parentControl));
    buildTickers(parentControl);
    wireInterface();
    createSubSchemes();
}

THIEditMulti *NowSendingPanel::create(TMultiParent *element, QObject *parentControl)
{
    return (new NowSendingPanel(element, parentControl))->interfaceElement();
}

void NowSendingPanel::buildLabels(QWidget *parent)
{
    m_panel = make<THIPanelRush>(parent, Left, Top, Width, Height);
    m_panel->setName("NowSendingPanel");
    QWidget *w = m_panel->widget();
    TFontRec bold;
    bold.style = 1;
    m_title = make<THILabel>(w, 8, Row1, 250, RowHeight, Title);
    m_title->setFont(bold);
    m_ps = make<THITickerLabel>(w, 8, Row2, 200, RowHeight, "PS: ");
    m_rt = make<THITickerLabel>(w, 8, Row3, 454, RowHeight, "RT: ");
    make<THILabel>(w, 8, Row4, 32, RowHeight, "PTY:");
    m_pty = make<THILabel>(w, 42, Row4, 150, RowHeight);
    make<THILabel>(w, 200, Row4, 32, RowHeight, "M/S:");
    m_ms = make<THILabel>(w, 234, Row4, 30, RowHeight, "M");
    make<THILabel>(w, 280, Row4, 72, RowHeight, "TP and TA:");
    m_tp = make<THILabel>(w, 354, Row4, 24, RowHeight, "TP");
    m_ta = make<THILabel>(w, 382, Row4, 24, RowHeight, "TA");
    const std::pair<THILabel *, const char *> names[] = {{m_ps, "NowSendingPs"},   {m_rt, "NowSendingRt"},
                                                         {m_pty, "NowSendingPty"}, {m_ms, "NowSendingMs"},
                                                         {m_tp, "NowSendingTp"},   {m_ta, "NowSendingTa"}};
    for (const auto &[label, name] : names)
        label->setName(name);
    // The flags are off until the first TP and TA values arrive.
    m_tp->setVisible(false);
    m_ta->setVisible(false);
}

void NowSendingPanel::buildTickers(QObject *parentControl)
{
    m_psTicker = subScheme<PsTicker>(parentControl);
    m_psTicker.on(PsTicker::Handed) = event(PsHanded);
    m_psTicker.on(PsTicker::Line) = Point<&TWin::doText>(m_ps);

    m_rtTicker = subScheme<RtTicker>(parentControl);
    m_rtTicker.on(RtTicker::Line) = Point<&TWin::doText>(m_rt);
    m_rtTicker.on(RtTicker::LineRest) = event(RtLineRest);
    m_rtTicker.on(RtTicker::Stored) = event(RtShown);
}

TEventPoint NowSendingPanel::buildRtFilter(const TEventPoint &show)
{
    m_rtLength = make<THIMemory>();
    m_rtLength->setInitial(IntegerData(0));
    auto *changed = make<THIChangeMon>();
    // The cut of an empty text fires nothing, so an empty text goes round it.
    auto *empty = make<THIIf_else>();
    empty->Operand2 = StringData("");
    auto *cut = make<THICopy>();
    cut->Position = 1;
    cut->dtCount = Point<&THIMemory::getCurrent>(m_rtLength);
    auto *trim = make<THITrim>();
    changed->onChanged = Point<&THIIf_else::doCompare>(empty);
    empty->onTrue = show;
    empty->onFalse = Point<&THICopy::doCopy>(cut);
    cut->onCopied = Point<&THITrim::doTrim>(trim);
    trim->onTrimmed = show;
    return Point<&THIChangeMon::doCheck>(changed);
}

TEventPoint NowSendingPanel::buildFonts()
{
    // Disconnected: plain grey; connected: bold black.
    m_fonts[0].color = 0x808080;
    m_fonts[1].style = 1;
    std::vector<TEventPoint> labels;
    for (THILabel *label : {m_ps, m_rt, m_pty, m_ms, m_tp, m_ta})
        labels.push_back(Point<&TWin::doFont>(label));
    m_valueFonts = fanOut(labels);
    return choice(fontData({0, 1}), m_valueFonts);
}

std::vector<TData> NowSendingPanel::fontData(std::initializer_list<int> order)
{
    std::vector<TData> fonts;
    for (int i : order) {
        fonts.emplace_back();
        SetFont(fonts.back(), &m_fonts[i]);
    }
    return fonts;
}

TEventPoint NowSendingPanel::buildLinkLost()
{
    constexpr int32_t Black = 0x000000, Red = 0x0000FF;
    return fanOut({choice({StringData(Title), StringData(LinkLostTitle)}, Point<&TWin::doText>(m_title)),
                   choice({IntegerData(Black), IntegerData(Red)}, Point<&TWin::doTextColor>(m_title)),
                   // Lost: the values are drawn as while disconnected.
                   choice(fontData({1, 0}), m_valueFonts)});
}

TEventPoint NowSendingPanel::choice(const std::vector<TData> &values, const TEventPoint &target)
{
    auto *channel = make<THIIndexToChanel>(int(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
        channel->onEvent[i] = withValue(values[i], target);
    }
    return Point<&THIIndexToChanel::doRoute>(channel);
}

void NowSendingPanel::wireInterface()
{
    iface()->inputs[ShowPanel] = Point<&TWin::doShow>(m_panel);
    iface()->inputs[PsText] = m_psTicker.input(PsTicker::Text);
    iface()->inputs[PsTextAlt] = m_psTicker.input(PsTicker::Text);
    iface()->inputs[PsTickInterval] = m_psTicker.input(PsTicker::Interval);
    iface()->inputs[PsTickMinimum] = m_psTicker.input(PsTicker::Minimum);
    iface()->inputs[PsTickStep] = m_psTicker.input(PsTicker::Step);
    iface()->inputs[RtText] = buildRtFilter(m_rtTicker.input(RtTicker::Text));
    iface()->inputs[RtTextAsIs] = m_rtTicker.input(RtTicker::Text);

    // The RT display length of device 0, 1 and 2.
    iface()->inputs[DeviceIndex] = choice({IntegerData(64), IntegerData(32), IntegerData(35)},
                                          Point<&THIMemory::doSetValue>(m_rtLength));
    iface()->inputs[LinkState] = buildFonts();
    iface()->inputs[LinkLost] = buildLinkLost();
    iface()->inputs[TpFlag] = Point<&TWin::doVisible>(m_tp);
    iface()->inputs[TaFlag] = Point<&TWin::doVisible>(m_ta);
    iface()->inputs[MsText] = Point<&TWin::doText>(m_ms);

    auto *pty = make<THIFormatStr>(1);
    pty->Mask = "%1";
    pty->dtArg[0] = outside(PtyName);
    pty->onFormatted = Point<&TWin::doText>(m_pty);
    iface()->inputs[RefreshPty] = Point<&THIFormatStr::doFormat>(pty);
}
