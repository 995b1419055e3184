// SPDX-License-Identifier: GPL-3.0-or-later
// The tray icon: tips, adding and removing, clicks by button, icons; also where no tray exists.
#include "ControlFixture.h"
#include "controls/hiTrayIcon.h"

TEST_F(ControlTest, TipsAreCutTo63Characters)
{
    const QByteArray longTip =
        "\"Quiven\" Encoder\r\nPS:RADIO 1 \r\nRT: Now playing: a very long title indeed\r\n";
    const struct
    {
        QByteArray tip;
        QByteArray kept;
    } cases[] = {
        {"Quiven Encoder", "Quiven Encoder"},
        {QByteArray(63, 'a'), QByteArray(63, 'a')},
        {QByteArray(64, 'a'), QByteArray(63, 'a')},
        {longTip, longTip.left(63)},
    };
    THITrayIcon tray("Quiven Encoder");
    for (const auto &c : cases) {
        TData d;
        SetString(d, c.tip);
        tray.doTip(d, 0);
        EXPECT_EQ(tray.tip(), c.kept);
        EXPECT_EQ(tray.trayIcon()->toolTip(), QString::fromLatin1(c.kept).replace("\r\n", "\n"));
    }
}

TEST_F(ControlTest, TrayIconWorksWithoutATray)
{
    THITrayIcon tray("Quiven Encoder");
    TData available;
    tray.getAvailable(available, 0);
    EXPECT_EQ(ToInteger(available), QSystemTrayIcon::isSystemTrayAvailable() ? 1 : 0);

    TData none;
    tray.doAdd(none, 0);
    TData added;
    tray.getAdded(added, 0);
    EXPECT_EQ(ToInteger(added), 1);
    tray.doRemove(none, 0);
    EXPECT_FALSE(tray.added());
    EXPECT_FALSE(tray.trayIcon()->isVisible());
}

TEST_F(ControlTest, TrayClicksGoToTheOutputOfTheirButton)
{
    THITrayIcon tray;
    tray.onLeftClick = Recorder::input(&rec, 0);
    tray.onRightClick = Recorder::input(&rec, 1);
    tray.onMiddleClick = Recorder::input(&rec, 2);
    tray.onDblClick = Recorder::input(&rec, 3);
    for (auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::Context, QSystemTrayIcon::MiddleClick,
                        QSystemTrayIcon::DoubleClick, QSystemTrayIcon::Unknown})
        emit tray.trayIcon()->activated(reason);
    EXPECT_EQ(rec.order(), (std::vector<uint16_t>{0, 1, 2, 3}));

    SetHooksEnabled(false);
    emit tray.trayIcon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(rec.entries.size(), 4u);
}

TEST_F(ControlTest, TrayIconTakesPicturesAndIcons)
{
    THITrayIcon tray;
    QPixmap picture(16, 16);
    picture.fill(Qt::green);
    TData bitmap;
    SetBitmap(bitmap, &picture);
    tray.doIcon(bitmap, 0);
    EXPECT_EQ(tray.trayIcon()->icon().pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::green));

    QIcon icon(picture);
    picture.fill(Qt::red);
    QIcon red(picture);
    TData iconData;
    SetIcon(iconData, &red);
    tray.doIcon(iconData, 0);
    EXPECT_EQ(tray.trayIcon()->icon().pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::red));

    TData nothing;
    tray.doIcon(nothing, 0);
    EXPECT_FALSE(tray.trayIcon()->icon().isNull()) << "an empty picture keeps the icon";
}
