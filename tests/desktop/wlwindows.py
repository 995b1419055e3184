# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's windows on a Wayland compositor, read from the client's own protocol log (WAYLAND_DEBUG=client
on its standard error): a window is a live xdg_toplevel that the compositor has configured, with its title
and the window geometry the client set. No input reaches the program this way; the tests drive it through
its start-up settings and its tray."""
import re

REQUEST = re.compile(r"-> (xdg_surface|xdg_toplevel)@(\d+)\.(\w+)\((.*)\)$")
EVENT = re.compile(r"\] (xdg_toplevel)@(\d+)\.(configure)\(")


class WaylandWindows:
    def __init__(self, log):
        self.log = log
        self.offset = 0
        self.partial = ""
        self.toplevels = {}  # toplevel id: {"surface", "title", "size", "configured"}
        self.surfaces = {}  # xdg_surface id: toplevel id
        self.requests = 0  # xdg_toplevel requests seen (none: the program did not speak Wayland)

    def update(self):
        with open(self.log, errors="replace") as text:
            text.seek(self.offset)
            chunk = text.read()
            self.offset = text.tell()
        lines = (self.partial + chunk).split("\n")
        self.partial = lines.pop()
        for line in lines:
            self.line(line.rstrip())

    def line(self, line):
        found = REQUEST.search(line) or EVENT.search(line)
        if not found:
            return
        kind, number, what, arguments = found.group(1), int(found.group(2)), found.group(3), \
            (found.group(4) if found.lastindex >= 4 else "")
        if kind == "xdg_surface":
            made = re.search(r"new id xdg_toplevel@(\d+)", arguments)
            if what == "get_toplevel" and made:
                self.toplevels[int(made.group(1))] = {"surface": number, "title": "", "size": None,
                                                      "configured": False}
                self.surfaces[number] = int(made.group(1))
            elif what == "set_window_geometry" and number in self.surfaces:
                values = [int(v) for v in arguments.split(",")]
                self.toplevels[self.surfaces[number]]["size"] = (values[2], values[3])
            return
        self.requests += 1
        toplevel = self.toplevels.get(number)
        if toplevel is None:
            return
        if what == "set_title":
            toplevel["title"] = arguments[1:-1]
        elif what == "configure":
            toplevel["configured"] = True
        elif what == "destroy":
            self.surfaces.pop(toplevel["surface"], None)
            del self.toplevels[number]

    def visible(self):
        """The configured windows: [(width, height, title)]."""
        self.update()
        return [t["size"] + (t["title"],) for t in self.toplevels.values() if t["configured"] and t["size"]]

    def main_window(self):
        return next((w for w in self.visible() if w[2] == '"Quiven" Encoder'), None)

    def sized(self, size):
        return next((w for w in self.visible() if w[:2] == size), None)
