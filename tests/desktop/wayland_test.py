#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Usage: wayland_test.py [--xwayland]

The program in a Wayland session: a headless weston, a StatusNotifierItem tray on a private session bus and
the fake encoder. Started with "Auto connect", "Auto Enable Dynamic PS" and "Auto to tray", the main window
shows, the link opens and the dynamic PS reaches the encoder, the window goes to the tray; the tray's
Activate shows the information window, SecondaryActivate the thermometer, Activate again brings the main
window back and the menu's "TA" sends "TA1".

Plain: no DISPLAY, so the program is a native Wayland client (its windows are read from its protocol log).
--xwayland: weston runs XWayland and DISPLAY names it, so the program runs as an X11 client there and
speaks no Wayland itself (its windows are read with xdotool).
"""
import os
import subprocess
import sys

import desktop

desktop.need_modules()
import sni  # noqa: E402
from wlwindows import WaylandWindows  # noqa: E402
from xwindows import INFO_SIZE, THERMOMETER_SIZE, XWindows  # noqa: E402

SETTINGS = (b"[Other settings]\r\nNo show logo=1\r\nAuto connect=1\r\nAuto on dps=1\r\nAuto to tray=1\r\n"
            b"[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n[Dynamic RT and PS]\r\nFrom file=1\r\n")


class WaylandTest(desktop.ProgramTest):
    def __init__(self, background, xwayland):
        super().__init__()
        desktop.need("dbus-daemon", "weston", *(["Xwayland", "xdotool", "xwininfo"] if xwayland else []))
        self.xwayland = xwayland
        self.station = desktop.Station(SETTINGS)
        ps = self.station.file("ps.txt", b"NEWS")
        with open(os.path.join(self.station.home, "rds.ini"), "ab") as ini:
            ini.write(b"Dynamic PS=%s\r\n" % ps.encode())
        address = desktop.session_bus(background)
        socket, display = desktop.weston(background, self.station.run, xwayland)
        self.tray = sni.Tray(address)
        log = self.log = os.path.join(self.station.path, "wayland.log")
        self.wayland = WaylandWindows(log)
        self.windows = XWindows(display) if xwayland else self.wayland
        env = self.station.env(WAYLAND_DISPLAY=socket, XDG_SESSION_TYPE="wayland", DISPLAY=display,
                               DBUS_SESSION_BUS_ADDRESS=address, WAYLAND_DEBUG="client")
        with open(log, "w") as err:
            self.quiven = background.start([desktop.program()], env=env, stdin=subprocess.DEVNULL, stderr=err)

    def run(self):
        c, w = self.checks, self.windows
        if not c.check(self.until(lambda: w.main_window() is not None), "the main window shows"):
            return
        c.check(self.until(lambda: b"PSNEWS" in self.station.received), "connected, the dynamic PS is sent")
        c.check(self.until(lambda: self.tray.item() is not None), "it goes to the tray")
        c.check(self.until(lambda: w.main_window() is None), "the main window hides")
        item = self.tray.item()
        if item is None:
            return
        self.tray.activate(item)
        c.check(self.until(lambda: w.sized(INFO_SIZE) is not None), "Activate shows the information window")
        self.tray.activate(item, secondary=True)
        c.check(self.until(lambda: w.sized(THERMOMETER_SIZE) is not None), "SecondaryActivate shows the thermometer")
        if not c.check(str(self.tray.property(item, "Menu")) != "/NO_DBUSMENU", "the item exports its menu"):
            return
        menu = self.tray.menu(item)
        self.station.received = b""
        self.tray.click(menu, next(n for n, text, _ in self.tray.layout(menu) if text == "TA"))
        c.check(self.until(lambda: b"TA1\r\n" in self.station.received), "the menu's TA sends TA1")
        self.tray.activate(item)
        c.check(self.until(lambda: w.main_window() is not None), "Activate again brings the main window back")
        c.check(self.until(lambda: w.sized(INFO_SIZE) is None and w.sized(THERMOMETER_SIZE) is None),
                "the small windows close")
        self.wayland.update()
        if self.xwayland:
            c.check(self.wayland.requests == 0, "under XWayland the program is an X11 client (no Wayland windows)")
        else:
            c.check(self.wayland.requests > 0, "the program is a native Wayland client")
        c.check(desktop.end_program(self.quiven) == 0, "SIGTERM ends the program with code 0")
        with open(self.log, "rb") as err:
            c.check(b"does not support setting window opacity" not in err.read(),
                    "no warning about window opacity in the log")


if __name__ == "__main__":
    sys.exit(desktop.run_test(lambda background: WaylandTest(background, "--xwayland" in sys.argv[1:])))
