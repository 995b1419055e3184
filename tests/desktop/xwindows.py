# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's windows on an X display (Xvfb, or XWayland under weston), seen and clicked with xdotool."""
import subprocess

MAIN_TITLE = '"Quiven" Encoder'
# Window coordinates of the title bar's "Hide to tray" button.
HIDE_BUTTON = (513, 16)
INFO_SIZE = (550, 143)
THERMOMETER_SIZE = (300, 143)


class XWindows:
    def __init__(self, display):
        self.display = display

    def run(self, *argv):
        result = subprocess.run(argv, env={"DISPLAY": self.display, "PATH": "/usr/bin:/bin"},
                                capture_output=True, text=True, timeout=30)
        return result.stdout if result.returncode == 0 else ""

    def visible(self):
        """The program's visible windows: {id: (width, height, name)}."""
        found = {}
        for window in self.run("xdotool", "search", "--onlyvisible", "--class", "quiven").split():
            geometry = self.run("xdotool", "getwindowgeometry", window)
            size = geometry.split("Geometry: ")[-1].split()[0] if "Geometry: " in geometry else "0x0"
            width, height = (int(v) for v in size.split("x"))
            found[window] = (width, height, self.run("xdotool", "getwindowname", window).strip())
        return found

    def main_window(self):
        return next((w for w, (_, _, name) in self.visible().items() if name == MAIN_TITLE), None)

    def sized(self, size):
        return next((w for w, (width, height, _) in self.visible().items() if (width, height) == size), None)

    def click(self, window, x, y):
        self.run("xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1")
