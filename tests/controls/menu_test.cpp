// SPDX-License-Identifier: GPL-3.0-or-later
// The pop-up menu: items by number, separators and sub-menus counted, check marks, enabled states.
#include "ControlFixture.h"
#include "controls/XPMenus.h"

#include <QAction>

namespace {
// Items are separated by CR LF, and a line holding only "-" is a separator.
const QByteArray TrayItems = "Show\r\n-\r\nDynamic PS\r\nDynamic RT\r\nTP\r\nTA\r\n-\r\nRDS Settings\r\n"
                             "DPS and DRT\r\nOther Settings\r\nInformation\r\n-\r\nExit";
// A leading tab makes a line a child of the nearest line above it that has no tab, and that line
// becomes a sub-menu header.
const QByteArray InfoItems =
    "Show\r\nOn Top\r\n\tEnable\r\n\tDisable\r\nTransparent\r\n\tEnable\r\n\tDisable\r\n"
    "Show Temperature\r\n-\r\nClose";

QString itemText(THIXPMenus &menu, int index)
{
    QAction *item = menu.item(index);
    // Gives "(none)" for a number that has no item and "-" for a separator.
    return !item ? QStringLiteral("(none)") : item->isSeparator() ? QStringLiteral("-") : item->text();
}
} // namespace

// Every line gets a number in file order, separators and sub-menu headers included. That is why
// the two sub-items of "On Top" are numbers 2 and 3, and why number count() has no item.
TEST_F(ControlTest, ItemsAreNumberedWithSeparatorsAndSubMenuHeaders)
{
    const struct
    {
        const char *name;
        QByteArray items;
        std::vector<const char *> texts;
    } cases[] = {
        {"tray menu",
         TrayItems,
         {"Show", "-", "Dynamic PS", "Dynamic RT", "TP", "TA", "-", "RDS Settings", "DPS and DRT",
          "Other Settings", "Information", "-", "Exit"}},
        {"menu with sub-menus",
         InfoItems,
         {"Show", "On Top", "Enable", "Disable", "Transparent", "Enable", "Disable", "Show Temperature", "-",
          "Close"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        THIXPMenus menu(window.get(), c.items);
        ASSERT_EQ(menu.count(), static_cast<int>(c.texts.size()));
        for (int i = 0; i < menu.count(); ++i)
            EXPECT_EQ(itemText(menu, i), QString::fromUtf8(c.texts[i])) << i;
        EXPECT_EQ(menu.item(menu.count()), nullptr);
    }

    THIXPMenus info(window.get(), InfoItems);
    // Item 1 opens a sub-menu that holds exactly items 2 and 3.
    EXPECT_EQ(info.item(1)->menu()->actions(), (QList<QAction *>{info.item(2), info.item(3)}));
    EXPECT_EQ(info.item(5)->parent(), info.item(4)->menu());
    // The top-level menu holds only the 6 lines without a tab: Show, On Top, Transparent, Show
    // Temperature, the separator and Close.
    EXPECT_EQ(info.menu()->actions().size(), 6);
}

TEST_F(ControlTest, ChecksAndEnabledStatesAreSetByItemNumberAndValue)
{
    THIXPMenus menu(window.get(), TrayItems);
    const struct
    {
        int index;
        int value;
    } checks[] = {{2, 1}, {4, 1}, {4, 0}, {1, 1}, {40, 1}};
    for (const auto &c : checks) {
        Chain pair{Int(c.index), Int(c.value)};
        menu.doCheck(pair.head(), 0);
    }
    for (int i = 0; i < menu.count(); ++i)
        EXPECT_EQ(menu.item(i)->isChecked(), i == 2) << i;
    EXPECT_FALSE(menu.item(1)->isCheckable()) << "a separator carries no mark";

    // Disables every item except Show, Exit and the separators, and then re-enables item 8.
    for (int index : {2, 3, 4, 5, 7, 8, 9, 10}) {
        Chain pair{Int(index), Int(0)};
        menu.doEnable(pair.head(), 0);
    }
    Chain again{Int(8), Int(1)};
    menu.doEnable(again.head(), 0);
    for (int i : {0, 8, 12})
        EXPECT_TRUE(menu.item(i)->isEnabled()) << i;
    for (int i : {2, 3, 4, 5, 7, 9, 10})
        EXPECT_FALSE(menu.item(i)->isEnabled()) << i;
}

TEST_F(ControlTest, ClickingAnItemReportsItsNumberAndLeavesItsMark)
{
    THIXPMenus menu(window.get(), TrayItems);
    menu.onClick = Recorder::input(&rec);
    Chain checkTp{Int(4), Int(1)};
    menu.doCheck(checkTp.head(), 0);
    Chain disableTa{Int(5), Int(0)};
    menu.doEnable(disableTa.head(), 0);

    Chain at{Int(100), Int(100)};
    // The pop-up input takes an x, y pair, chained like the check pairs.
    menu.doPopup(at.head(), 0);
    // The menu has to be exposed before actionGeometry gives usable positions to click.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.menu()));
    for (int index : {5, 4})
        QTest::mouseClick(menu.menu(), Qt::LeftButton, Qt::NoModifier,
                          menu.menu()->actionGeometry(menu.item(index)).center());
    // The click on the disabled TA reports nothing; the click on TP reports "4", the mark stays
    // set, and the menu closes.
    EXPECT_EQ(rec.texts(), (std::vector<QByteArray>{"4"})) << "a disabled item does nothing";
    EXPECT_TRUE(menu.item(4)->isChecked());
    EXPECT_FALSE(menu.menu()->isVisible());

    THIXPMenus info(window.get(), InfoItems);
    info.onClick = Recorder::input(&rec);
    // A sub-menu item reports its own line number, here 6 for the Disable under Transparent, and 9
    // for Close.
    info.item(6)->trigger();
    info.item(9)->trigger();
    EXPECT_EQ(rec.texts(), (std::vector<QByteArray>{"4", "6", "9"}));
}

TEST_F(ControlTest, MenusFireNothingWhileTheHooksAreDisabled)
{
    THIXPMenus menu(window.get(), TrayItems);
    menu.onClick = Recorder::input(&rec);
    SetHooksEnabled(false);
    // With the hooks off, even a direct trigger of Exit reports nothing.
    menu.item(12)->trigger();
    EXPECT_TRUE(rec.entries.empty());
}
