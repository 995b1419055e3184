// SPDX-License-Identifier: GPL-3.0-or-later
// The small sub-schemes of the main window around the tray: the tip, the menu's check marks and enabled
// states, the icon's pictures, and the line-end flags.
#include "controls/XPMenus.h"
#include "controls/hiTrayIcon.h"
#include "schemes/common/Artwork.h"
#include "schemes/main/MenuItemGate.h"
#include "schemes/main/TerminatorFlags.h"
#include "schemes/main/TrayHintComposer.h"
#include "schemes/main/TrayIconAnimator.h"
#include "schemes/main/TrayMenu.h"
#include "schemes/main/TrayMenuChecks.h"
#include "schemes/main/TrayMenuEnabler.h"
#include "support/SubSchemeHarness.h"

#include "support/HookedTest.h"
#include <QAction>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace {
constexpr int WaitMs = 30000;

class TraySchemes : public HookedTest
{
  protected:
};

std::vector<int> itemsWhere(const THIXPMenus &menu, bool (QAction::*state)() const)
{
    std::vector<int> items;
    for (int i = 0; i < menu.count(); ++i)
        if (!menu.item(i)->isSeparator() && (menu.item(i)->*state)()) items.push_back(i);
    return items;
}

QImage imageOf(const TData &icon)
{
    EXPECT_TRUE(IsIcon(icon));
    return static_cast<const QIcon *>(icon.ref)->pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage trayPicture(int number)
{
    return TrayPicture(number).toImage().convertToFormat(QImage::Format_ARGB32);
}
} // namespace

TEST_F(TraySchemes, TipShowsTheLatestPsAndRtLines)
{
    const QByteArray title = "\"Quiven\" Encoder\r\n";
    const struct
    {
        const char *name;
        std::vector<std::pair<uint16_t, QByteArray>> commands;
        QByteArray tip;
    } cases[] = {
        {"a PS command", {{TrayHintComposer::PsCommand, "PSHELLO   \r\n"}}, title + "PS:HELLO   \r\n"},
        {"an RT command", {{TrayHintComposer::RtCommand, "RTNews\n"}}, title + "RT: News\n"},
        {"PS, then RT",
         {{TrayHintComposer::PsCommand, "PSRADIO 1\n"}, {TrayHintComposer::RtCommand, "RTTop of the hour\n"}},
         title + "PS:RADIO 1\nRT: Top of the hour\n"},
        {"a newer PS and a newer RT replace the older ones",
         {{TrayHintComposer::PsCommand, "PSOLD\r\n"},
          {TrayHintComposer::RtCommand, "RTOld\r\n"},
          {TrayHintComposer::RtCommand, "RTNew\r\n"},
          {TrayHintComposer::PsCommand, "PSNEW\r\n"}},
         title + "PS:NEW\r\nRT: New\r\n"},
        {"the text after the first letter, whatever comes before it",
         {{TrayHintComposer::PsCommand, "xxSa S\r\n"}},
         title + "PS:a S\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SubSchemeHarness composer(TrayHintComposer::EventCount, &TrayHintComposer::create);
        for (const auto &[input, command] : c.commands)
            composer.fire(input, StringData(command));
        EXPECT_EQ(composer.events.texts(TrayHintComposer::Tip).back(), c.tip);
        EXPECT_EQ(composer.events.texts(TrayHintComposer::Tip).size(), c.commands.size());
    }
}

TEST_F(TraySchemes, TipComposerPassesOnTheLinesAndTheirTexts)
{
    SubSchemeHarness composer(TrayHintComposer::EventCount, &TrayHintComposer::create);
    composer.fire(TrayHintComposer::PsCommand, StringData("PSMORNING\r\n"));
    composer.fire(TrayHintComposer::RtCommand, StringData("RTWeather\r\n"));
    using E = TrayHintComposer::Event;
    EXPECT_EQ(composer.events.named(),
              composer.events.named({E::PsRest, E::PsLine, E::Tip, E::RtRest, E::Tip}));
    EXPECT_EQ(composer.events.texts(E::PsRest), std::vector<QByteArray>{"MORNING\r\n"});
    EXPECT_EQ(composer.events.texts(E::PsLine), std::vector<QByteArray>{"PS:MORNING\r\n"});
    EXPECT_EQ(composer.events.texts(E::RtRest), std::vector<QByteArray>{"Weather\r\n"});
}

TEST_F(TraySchemes, TrayTipIsCutTo63Characters)
{
    SubSchemeHarness composer(TrayHintComposer::EventCount, &TrayHintComposer::create);
    THITrayIcon tray("Quiven Encoder");
    EXPECT_EQ(tray.tip(), "Quiven Encoder");
    composer.element.onEvent[TrayHintComposer::Tip] = Point<&THITrayIcon::doTip>(&tray);
    composer.fire(TrayHintComposer::PsCommand, StringData("PSSTATION\r\n"));
    const QByteArray shortTip = "\"Quiven\" Encoder\r\nPS:STATION\r\n";
    EXPECT_EQ(tray.tip(), shortTip);
    const QByteArray radioText = QByteArray(64, 'r') + "\r\n";
    composer.fire(TrayHintComposer::RtCommand, StringData("RT" + radioText));
    EXPECT_EQ(tray.tip(), (shortTip + "RT: " + radioText).left(63));
    EXPECT_EQ(tray.tip().size(), 63);
}

TEST_F(TraySchemes, LineEndFlagsFollowTheDeviceIndex)
{
    const struct
    {
        int32_t device;
        int32_t crLf;
        int32_t lf;
    } cases[] = {{0, 1, 0}, {1, 1, 0}, {2, 0, 1}};
    SubSchemeHarness flags(0, &TerminatorFlags::create);
    EXPECT_EQ(ToInteger(flags.pull(TerminatorFlags::CrLf)), 0);
    EXPECT_EQ(ToInteger(flags.pull(TerminatorFlags::Lf)), 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.device);
        flags.fire(TerminatorFlags::DeviceIndex, IntegerData(c.device));
        EXPECT_EQ(ToInteger(flags.pull(TerminatorFlags::CrLf)), c.crLf);
        EXPECT_EQ(ToInteger(flags.pull(TerminatorFlags::Lf)), c.lf);
    }
}

TEST_F(TraySchemes, CheckMarksFollowTheStateValues)
{
    THIXPMenus menu(nullptr, TrayMenu::Items);
    SubSchemeHarness checks(TrayMenuChecks::EventCount, &TrayMenuChecks::create);
    checks.element.onEvent[TrayMenuChecks::ItemChecked] = Point<&THIXPMenus::doCheck>(&menu);
    using I = TrayMenuChecks::Input;
    checks.fire(I::DynamicPsState, IntegerData(1));
    checks.fire(I::DynamicRtState, IntegerData(1));
    checks.fire(I::TpState, IntegerData(1));
    checks.fire(I::TaState, StringData("1"));
    EXPECT_EQ(itemsWhere(menu, &QAction::isChecked), (std::vector<int>{2, 3, 4, 5}));
    checks.fire(I::DynamicRtState, IntegerData(0));
    checks.fire(I::TpState, IntegerData(2));
    EXPECT_EQ(itemsWhere(menu, &QAction::isChecked), (std::vector<int>{2, 5}))
        << "checked only by the value 1";
}

TEST_F(TraySchemes, MenuItemsFollowTheLinkAsFarAsTheirPagesExist)
{
    const std::vector<int> always = {TrayMenu::Show, TrayMenu::Exit};
    const struct
    {
        const char *name;
        std::vector<int32_t> available;
        std::vector<int> enabledWhenConnected;
    } cases[] = {
        {"every page built", {2, 3, 4, 5, 7, 8, 9, 10}, {0, 2, 3, 4, 5, 7, 8, 9, 10, 12}},
        {"only the RDS settings page built", {4, 5, 7}, {0, 4, 5, 7, 12}},
        {"no page built", {}, always},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        THIXPMenus menu(nullptr, TrayMenu::Items);
        MenuItemGate gate;
        gate.Available = c.available;
        gate.onPair = Point<&THIXPMenus::doEnable>(&menu);
        SubSchemeHarness enabler(TrayMenuEnabler::EventCount, &TrayMenuEnabler::create);
        enabler.element.onEvent[TrayMenuEnabler::ItemEnabled] = Point<&MenuItemGate::doPair>(&gate);

        enabler.fire(TrayMenuEnabler::StartUp);
        EXPECT_EQ(itemsWhere(menu, &QAction::isEnabled), always);
        enabler.fire(TrayMenuEnabler::ConnectStarted);
        EXPECT_EQ(itemsWhere(menu, &QAction::isEnabled), c.enabledWhenConnected);
        enabler.fire(TrayMenuEnabler::DisconnectStarted);
        EXPECT_EQ(itemsWhere(menu, &QAction::isEnabled), always);
    }
}

// The picture that stands for the link after each run of link events.
struct LinkCase
{
    const char *name;
    std::vector<uint16_t> linkEvents;
    int picture;
};
const std::vector<LinkCase> &linkCases()
{
    using I = TrayIconAnimator::Input;
    static const std::vector<LinkCase> cases = {
        {"before any link event", {}, 5},
        {"after a connect", {I::ConnectStarted}, 1},
        {"after a connect and a disconnect", {I::ConnectStarted, I::DisconnectStarted}, 5},
        {"after a disconnect and a connect", {I::DisconnectStarted, I::ConnectStarted}, 1}};
    return cases;
}
// Runs `check` on a new animator that has had each case's link events.
void forEachLinkCase(const std::function<void(SubSchemeHarness &, const LinkCase &)> &check)
{
    for (const auto &c : linkCases()) {
        SCOPED_TRACE(c.name);
        SubSchemeHarness animator(TrayIconAnimator::EventCount, &TrayIconAnimator::create);
        for (const uint16_t event : c.linkEvents)
            animator.fire(event);
        check(animator, c);
    }
}

TEST_F(TraySchemes, HiddenIconShowsTheLastLinkEvent)
{
    forEachLinkCase([](SubSchemeHarness &animator, const LinkCase &c) {
        EXPECT_TRUE(animator.events.entries.empty()) << "a link event alone changes no picture";
        animator.fire(TrayIconAnimator::HiddenToTray);
        ASSERT_EQ(animator.events.entries.size(), 1u);
        EXPECT_EQ(imageOf(animator.events.entries[0].value), trayPicture(c.picture));
    });
}

TEST_F(TraySchemes, ALostLinkShowsTheBareMastAtOnceAndItsReturnWithTheNextPlay)
{
    SubSchemeHarness animator(TrayIconAnimator::EventCount, &TrayIconAnimator::create);
    animator.fire(TrayIconAnimator::ConnectStarted);
    animator.fire(TrayIconAnimator::LinkLost, IntegerData(1));
    ASSERT_EQ(animator.events.entries.size(), 1u);
    EXPECT_EQ(imageOf(animator.events.entries[0].value), trayPicture(5)) << "not the waves of a link on air";
    animator.fire(TrayIconAnimator::HiddenToTray);
    EXPECT_EQ(imageOf(animator.events.entries.back().value), trayPicture(5));
    animator.fire(TrayIconAnimator::LinkLost, IntegerData(0));
    EXPECT_EQ(animator.events.entries.size(), 2u);
    animator.fire(TrayIconAnimator::HiddenToTray);
    EXPECT_EQ(imageOf(animator.events.entries.back().value), trayPicture(1)) << "back";
}

TEST_F(TraySchemes, EachTextSentPlaysTheFivePicturesThenShowsTheLinkAgain)
{
    forEachLinkCase([](SubSchemeHarness &animator, const LinkCase &c) {
        animator.fire(TrayIconAnimator::TextSent, StringData("RM\r\n"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return animator.events.entries.size() >= 6; }, WaitMs));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(imageOf(animator.events.entries[i].value), trayPicture(i + 1)) << "picture " << i + 1;
        EXPECT_EQ(imageOf(animator.events.entries[5].value), trayPicture(c.picture)) << "the link again";
        QTest::qWait(3 * TrayIconAnimator::PicturePeriodMs);
        EXPECT_EQ(animator.events.entries.size(), 6u) << "one text plays the pictures once";
    });
}
