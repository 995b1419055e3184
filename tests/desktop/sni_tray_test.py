#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's tray icon under a StatusNotifierItem tray (a watcher and host on a private session bus) on
a private X display: hiding registers the item; Activate shows the information window and, with that window
on the screen, brings the main window back; SecondaryActivate shows the thermometer; the exported menu lists
every item in order, each acts (TP and TA reach the encoder and show their check marks, the page items bring
the window back) and "Exit" ends the program.
"""
import os
import subprocess
import sys

import desktop

desktop.need_modules()
import sni  # noqa: E402
from xwindows import HIDE_BUTTON, INFO_SIZE, THERMOMETER_SIZE, XWindows  # noqa: E402

MENU = ["Show", "-", "Dynamic PS", "Dynamic RT", "TP", "TA", "-", "RDS Settings", "DPS and DRT", "Other Settings",
        "Information", "-", "Exit"]
SETTINGS = (b"[General window]\r\nLeft=0\r\nTop=0\r\n[Other settings]\r\nNo show logo=1\r\nAuto connect=1\r\n"
            b"[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n[Dynamic RT and PS]\r\nFrom file=1\r\n")


class TrayTest(desktop.ProgramTest):
    def __init__(self, background):
        super().__init__()
        desktop.need("dbus-daemon", "Xvfb", "xdotool", "xwininfo")
        address = desktop.session_bus(background)
        self.x = XWindows(desktop.xvfb(background))
        self.tray = sni.Tray(address)
        self.station = desktop.Station(SETTINGS)
        ps = self.station.file("ps.txt", b"NEWS")
        rt = self.station.file("rt.txt", b"MORNING SHOW")
        with open(os.path.join(self.station.home, "rds.ini"), "ab") as ini:
            ini.write(b"Dynamic PS=%s\r\nDynamic RT=%s\r\n" % (ps.encode(), rt.encode()))
        env = self.station.env(DISPLAY=self.x.display, DBUS_SESSION_BUS_ADDRESS=address, QT_QPA_PLATFORM="xcb")
        self.quiven = background.start([desktop.program()], env=env, stdin=subprocess.DEVNULL)

    def sent(self, expected):
        """True once the encoder has received `expected` (taken off what it holds)."""
        found = self.until(lambda: expected in self.station.received)
        if found:
            self.station.received = self.station.received.split(expected, 1)[1]
        return found

    def hide(self):
        """Hides the main window with its title-bar button; the registered item, or None."""
        window = self.x.main_window()
        before = self.tray.watcher.registrations
        self.x.click(window, *HIDE_BUTTON)
        self.until(lambda: self.tray.watcher.registrations > before and self.x.main_window() is None)
        return self.tray.item()

    def item_state(self, menu, label):
        return next(props for _, text, props in self.tray.layout(menu) if text == label)

    def run(self):
        c = self.checks
        if not c.check(self.until(lambda: self.x.main_window() is not None), "the main window shows"):
            return
        item = self.hide()
        if not c.check(item is not None, "hiding registers the item with the watcher"):
            return
        c.check(self.x.main_window() is None, "the main window is hidden")
        c.check(str(self.tray.property(item, "Id")) != "", "the item has an id")
        if not c.check(str(self.tray.property(item, "Menu")) != "/NO_DBUSMENU", "the item exports its menu"):
            return
        menu = self.tray.menu(item)
        c.check([label for _, label, _ in self.tray.layout(menu)] == MENU, "the exported menu lists every item")
        c.check(self.until(lambda: self.item_state(menu, "TA").get("enabled", True)),
                "the flag items are enabled once connected")

        self.tray.activate(item)
        c.check(self.until(lambda: self.x.sized(INFO_SIZE) is not None), "Activate shows the information window")
        self.tray.activate(item, secondary=True)
        c.check(self.until(lambda: self.x.sized(THERMOMETER_SIZE) is not None),
                "SecondaryActivate shows the thermometer window")
        c.check(self.x.main_window() is None, "the main window stays hidden")
        self.tray.activate(item)
        c.check(self.until(lambda: self.x.main_window() is not None),
                "Activate with the information window shown brings the main window back")
        c.check(self.until(lambda: self.x.sized(INFO_SIZE) is None and self.x.sized(THERMOMETER_SIZE) is None),
                "the small windows close")
        c.check(self.until(lambda: self.tray.item() is None), "the item leaves the tray")
        self.menu_items()

    def menu_items(self):
        c = self.checks
        cases = [  # label, sent to the encoder, check mark after it (None: none), whether the window comes back
            ("TP", b"TP1\r\n", 1, False), ("TA", b"TA1\r\n", 1, False), ("TA", b"TA0\r\n", 0, False),
            ("Dynamic PS", b"PSNEWS    \r\n", None, False),
            ("Dynamic RT", b"RT" + b"MORNING SHOW".ljust(64) + b"\r\n", None, False),
            ("RDS Settings", b"", None, True), ("DPS and DRT", b"", None, True),
            ("Other Settings", b"", None, True), ("Information", b"", None, True), ("Show", b"", None, True)]
        for label, sent, mark, back in cases:
            item = self.tray.item() or self.hide()
            if not c.check(item is not None, "%s: the item is in the tray" % label):
                return
            menu = self.tray.menu(item)
            number = next(n for n, text, _ in self.tray.layout(menu) if text == label)
            self.station.received = b""
            self.tray.click(menu, number)
            if sent:
                c.check(self.sent(sent), "%s: %r reaches the encoder" % (label, sent))
            if mark is not None:
                c.check(self.until(lambda: self.item_state(menu, label).get("toggle-state") == mark),
                        "%s: the menu shows its check mark %s" % (label, "on" if mark else "off"))
            if back:
                c.check(self.until(lambda: self.x.main_window() is not None), "%s: the main window is back" % label)
            else:
                c.check(self.x.main_window() is None, "%s: the main window stays in the tray" % label)
        item = self.hide()
        self.station.received = b""
        menu = self.tray.menu(item)
        self.tray.click(menu, next(n for n, text, _ in self.tray.layout(menu) if text == "Exit"))
        c.check(self.until(lambda: self.quiven.poll() is not None) and self.quiven.returncode == 0,
                "Exit ends the program with code 0")
        c.check(self.sent(b"RM\r\n"), "Exit sends RM")


if __name__ == "__main__":
    sys.exit(desktop.run_test(TrayTest))
