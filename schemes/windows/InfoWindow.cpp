// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/windows/InfoWindow.h"

#include "controls/XPMenus.h"
#include "controls/hiChildForm.h"
#include "controls/hiDisplayLabel.h"
#include "elements/hiDoData.h"
#include "elements/hiFormatStr.h"
#include "elements/hiINI.h"
#include "elements/hiIf_else.h"
#include "elements/hiIndexToChanel.h"
#include "elements/hiTime.h"
#include "elements/hiTrim.h"
#include "runtime/hiEditMulti.h"
#include "schemes/windows/MenuChoice.h"
#include "schemes/common/MenuItemPairs.h"

namespace {
constexpr int FontSize = 18;
constexpr auto Dots = TDisplayText::DotMatrixStyle;

const DisplayWindow::Shape WindowShape = {
    InfoWindow::Width, InfoWindow::Height, "Info window", InfoWindow::PlacementKey,
    "Show\r\nOn Top\r\n\tEnable\r\n\tDisable\r\nTransparent\r\n\tEnable\r\n\tDisable\r\nShow "
    "Temperature\r\n-\r\n"
    "Close"};

} // namespace

InfoWindow::InfoWindow(TMultiParent *element, QObject *parentControl)
    : DisplayWindow(element, parentControl, InputCount, DataOutputCount, WindowShape)
{
    buildLabels();
    buildFlags();
    buildLinkState();
    buildChoices();
    buildMenu();
    wireInterface();
    leaveFree(iface()->inputs[NotUsed], "an input number the window does not use");
    createSubSchemes();
}

THIEditMulti *InfoWindow::create(TMultiParent *element, QObject *parentControl)
{
    return (new InfoWindow(element, parentControl))->interfaceElement();
}

void InfoWindow::buildLabels()
{
    const auto label = [this](int left, int top, int width, const char *name, const char *caption,
                              bool shown) {
        THIDisplayLabel *made = addLabel(Dots, left, top, width, 27, name, FontSize, Grey);
        made->setCaption(caption);
        made->setVisible(shown);
        return made;
    };
    m_notConnected = label(25, 19, 383, "Not connected", NotConnectedText, true);
    m_piPty = label(25, 19, 382, "PI/PTY", "", false);
    m_tp = label(25, 47, 35, "TP", "TP", false);
    m_ta = label(75, 47, 35, "TA", "TA", false);
    m_musicSpeech = label(125, 47, 103, "Music/Speech", "Music", true);
    m_clock = label(240, 47, 275, "Clock", "CT:", false);
    label(25, 76, 60, "DPS caption", "DPS:", true);
    m_dps = label(90, 76, 315, "DPS text", "", false);
    label(25, 104, 61, "DRT caption", "DRT:", true);
    m_drt = label(90, 104, 425, "DRT text", "", false);

    m_piPtyText = make<THIFormatStr>(2);
    m_piPtyText->Mask = "PI: %1   PTY: %2";
    m_piPtyText->dtArg[0] = outside(PiText);
    m_piPtyText->dtArg[1] = outside(PtyText);
    m_piPtyText->onFormatted = Point<&TWin::doText>(m_piPty);

    auto *now = make<THITime>();
    now->Format = "h:m  D-M-Y";
    m_clockText = make<THIFormatStr>(1);
    m_clockText->Mask = "CT: %1";
    m_clockText->dtArg[0] = Point<&THITime::getFormatNow>(now);
    m_clockText->onFormatted = Point<&TWin::doText>(m_clock);
}

TEventPoint InfoWindow::flagTo(uint16_t point, const TEventPoint &target)
{
    return ifReadsOne(outside(point), withValue(1, target), withValue(0, target));
}

void InfoWindow::buildFlags()
{
    auto *route = make<THIIndexToChanel>(4);
    route->onEvent[TpFlag] = flagTo(Tp, fanOut({event(TpState), Point<&TWin::doVisible>(m_tp)}));
    route->onEvent[TaFlag] = flagTo(Ta, fanOut({event(TaState), Point<&TWin::doVisible>(m_ta)}));
    route->onEvent[ClockTimeFlag] = flagTo(ClockTimeOn, Point<&TWin::doVisible>(m_clock));

    const auto says = [this](const char *shown, const char *sent) {
        return fanOut({withValue(StringData(shown), Point<&TWin::doText>(m_musicSpeech)),
                       withValue(StringData(sent), event(MusicSpeech))});
    };
    // The encoder's M/S flag is 1 for music and 0 for speech ("MS1" is music).
    route->onEvent[MusicSpeechFlag] =
        ifReadsOne(outside(MusicSpeechState), says("Music", "M"), says("Speech", "S"));
    m_flagRoute = Point<&THIIndexToChanel::doRoute>(route);
}

void InfoWindow::buildLinkState()
{
    std::vector<TEventPoint> colours;
    for (THIDisplayLabel *label : m_labels)
        colours.push_back(Point<&TWin::doTextColor>(label));
    const TEventPoint recolour = fanOut(colours);
    const auto state = [&](int32_t colour, bool opened, const char *noticeText) {
        const TEventPoint texts = opened ? Point<&TWin::doShow>(m_piPty) : Point<&TWin::doHide>(m_piPty);
        const TEventPoint dps = opened ? Point<&TWin::doShow>(m_dps) : Point<&TWin::doHide>(m_dps);
        const TEventPoint drt = opened ? Point<&TWin::doShow>(m_drt) : Point<&TWin::doHide>(m_drt);
        const TEventPoint notice =
            opened ? Point<&TWin::doHide>(m_notConnected) : Point<&TWin::doShow>(m_notConnected);
        return fanOut({withValue(colour, recolour),
                       withValue(StringData(noticeText), Point<&TWin::doText>(m_notConnected)), texts, dps,
                       drt, notice});
    };
    auto *route = make<THIIndexToChanel>(3);
    route->onEvent[LinkOpened] = state(LightBlue, true, NotConnectedText);
    route->onEvent[LinkClosed] = state(Grey, false, NotConnectedText);
    route->onEvent[LinkLostState] = state(Amber, false, LinkLostText);
    m_linkRoute = Point<&THIIndexToChanel::doRoute>(route);
}

THIini *InfoWindow::setting(const char *key)
{
    return iniKey("Other settings", key, THIini::IntegerValues);
}

TEventPoint InfoWindow::storeAndChoose(THIini *key, TMenuChoice *choice, int32_t value)
{
    return withValue(value, fanOut({Point<&THIini::doWriteKey>(key), Point<&TMenuChoice::doChoose>(choice)}));
}

void InfoWindow::buildChoices()
{
    THIini *top = setting("Top");
    THIini *transparent = setting("Transparent");
    auto *onTop = make<TMenuChoice>(OnTopEnable, OnTopDisable);
    onTop->onPair = Point<&THIXPMenus::doCheck>(m_menu);
    onTop->onOn = fanOut({Point<&THIChildForm::doOnTop>(m_form), event(OnTopOn), event(OnTopState)});
    onTop->onOff = fanOut({Point<&THIChildForm::doOnTop>(m_form), event(OnTopOff), event(OnTopState)});
    top->onKeyRead = Point<&TMenuChoice::doChoose>(onTop);

    auto *see = make<TMenuChoice>(TransparentEnable, TransparentDisable);
    see->onPair = Point<&THIXPMenus::doCheck>(m_menu);
    const TEventPoint alpha = fanOut({Point<&THIChildForm::doAlpha>(m_form), event(Alpha)});
    const auto opacity = [&](int32_t value) { return withValue(value, alpha); };
    see->onOn = opacity(TransparentAlpha);
    see->onOff = opacity(OpaqueAlpha);
    transparent->onKeyRead = Point<&TMenuChoice::doChoose>(see);

    m_start = fanOut({Point<&THIini::doReadKey>(transparent), Point<&THIini::doReadKey>(top)});
    m_menuActions.assign(MenuItemCount, TEventPoint());
    m_menuActions[OnTopEnable] = storeAndChoose(top, onTop, 1);
    m_menuActions[OnTopDisable] = storeAndChoose(top, onTop, 0);
    m_menuActions[TransparentEnable] = storeAndChoose(transparent, see, 1);
    m_menuActions[TransparentDisable] = storeAndChoose(transparent, see, 0);
}

TEventPoint InfoWindow::whenStuck(const TEventPoint &action)
{
    return ifReadsOne(outside(ThermometerStick), action);
}

void InfoWindow::buildMenu()
{
    m_close = fanOut({Point<&THIChildForm::doClose>(m_form), whenStuck(event(ClosedWhileStuck))});
    setCloseAction(m_close);

    m_menuActions[ShowItem] = event(ShowChosen);
    m_menuActions[ShowTemperatureItem] = event(ShowThermometer);
    m_menuActions[CloseItem] = m_close;
    auto *route = make<THIIndexToChanel>(MenuItemCount);
    route->onEvent = m_menuActions;
    m_menu->onClick = Point<&THIIndexToChanel::doRoute>(route);
}

void InfoWindow::wireInterface()
{
    auto *showItem = make<MenuItemPairs>();
    showItem->Items = {ShowItem};
    showItem->onPair = Point<&THIXPMenus::doCheck>(m_menu);
    auto *trim = make<THITrim>();
    trim->onTrimmed = Point<&TWin::doText>(m_dps);

    std::vector<TEventPoint> &in = iface()->inputs;
    in[ShowWindow] = fanOut({Point<&THIChildForm::doRestore>(m_form), whenStuck(event(ShowThermometer))});
    in[Start] = m_start;
    in[ShowItemState] = Point<&MenuItemPairs::doState>(showItem);
    in[CloseWindow] = Point<&THIChildForm::doClose>(m_form);
    in[RefreshPiPty] = Point<&THIFormatStr::doFormat>(m_piPtyText);
    in[RefreshFlag] = m_flagRoute;
    in[DynamicPsText] = Point<&THITrim::doTrim>(trim);
    in[LinkState] = m_linkRoute;
    in[RefreshClock] = Point<&THIFormatStr::doFormat>(m_clockText);
    in[DynamicRtText] = Point<&TWin::doText>(m_drt);
    in[Save] = savePlaceIfOpen();

    m_form->onMove = event(Moved);
    wireHandleOutput(WindowHandle);
    iface()->dataPoints[WindowWidth] = Point<&THIChildForm::getWidth>(m_form);
    iface()->dataPoints[Shown] = Point<&THIChildForm::getShown>(m_form);
}
