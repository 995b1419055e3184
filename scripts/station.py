#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A station for one copy of the program: its folder and the fake encoder on its COM3.

Every script that runs the real program takes both from here, as a module (Python scripts) or as a command
(shell scripts):

  station.py folder DIR
      lays out DIR: DIR/home (the program's folder: rds.ini and the day files), DIR/ports (its COM links)
      and DIR/run (its runtime folder, private as the system's is). `program_env` gives the environment
      that points a copy at it.

  station.py encoder LINK [--status FILE] [--capture FILE] [--report TEXT]
      the fake encoder: a raw pseudo-terminal linked as LINK that takes every byte the program writes.
      --status: FILE is rewritten (at most five times a second while bytes arrive) with "<bytes received>
      <time of the last byte, seconds since the epoch> <plugged 0/1>". --capture: the bytes received are
      appended to FILE. --report: TEXT is sent to the program once a second (for example the encoder's
      temperature reports "<S-2.5><H21.5>"). SIGUSR1 pulls the adapter (the link goes and the terminal is
      closed, so the program's open port fails); SIGUSR2 plugs a fresh one in under the same link. SIGTERM
      ends it.
"""
import argparse
import os
import pty
import select
import signal
import sys
import time
import tty


def program_folder(path):
    """Lays out a program folder under `path`; returns its (home, ports, run) folders."""
    folders = tuple(os.path.join(path, name) for name in ("home", "ports", "run"))
    for folder in folders:
        os.makedirs(folder, exist_ok=True)
    os.chmod(folders[2], 0o700)
    return folders


def program_env(path, slot, base=None):
    """The environment of a copy that runs on the folder `path` with the message slot `slot`."""
    home, ports, run = (os.path.join(path, name) for name in ("home", "ports", "run"))
    return dict(os.environ if base is None else base, QT_QPA_PLATFORM="offscreen", QUIVEN_HOME=home,
                QUIVEN_PORT_DIR=ports, XDG_RUNTIME_DIR=run, QUIVEN_SLOT_NAME=slot)


class Encoder:
    """A raw pseudo-terminal linked as `link`, standing in for the encoder's serial adapter."""

    def __init__(self, link, capture=None, report=b""):
        self.link = link
        self.capture = open(capture, "ab", buffering=0) if capture else None
        self.report = report
        self.master = self.slave = None
        self.received = 0
        self.last = 0.0
        self.reported = 0.0
        self.plug()

    def plugged(self):
        return self.master is not None

    def plug(self):
        """A fresh terminal under the link (nothing when one is plugged in)."""
        if self.plugged():
            return
        self.master, self.slave = pty.openpty()
        tty.setraw(self.slave)
        os.set_blocking(self.master, False)
        tmp = self.link + ".new"
        if os.path.lexists(tmp):
            os.unlink(tmp)
        os.symlink(os.ttyname(self.slave), tmp)
        os.replace(tmp, self.link)

    def pull(self):
        """The link goes and the terminal is closed."""
        if os.path.lexists(self.link):
            os.unlink(self.link)
        for fd in (self.master, self.slave):
            if fd is not None:
                os.close(fd)
        self.master = self.slave = None

    def read(self, timeout):
        """The bytes the program wrote within `timeout` seconds (b"" when none); sends the report when due."""
        now = time.time()
        if self.report and self.plugged() and now - self.reported >= 1.0:
            self.reported = now
            try:
                os.write(self.master, self.report)
            except OSError:
                pass
        if not self.plugged():
            time.sleep(timeout)
            return b""
        try:
            ready = select.select([self.master], [], [], timeout)[0]
        except InterruptedError:
            return b""
        if not ready:
            return b""
        try:
            data = os.read(self.master, 65536)
        except OSError:
            # The program has closed its end for now (no reader yet): wait a little.
            time.sleep(0.05)
            return b""
        self.received += len(data)
        self.last = time.time()
        if self.capture:
            self.capture.write(data)
        return data

    def read_until(self, needle, seconds):
        """True once `needle` arrived within `seconds`."""
        end, seen = time.monotonic() + seconds, b""
        while time.monotonic() < end:
            seen = (seen + self.read(0.2))[-65536:]
            if needle in seen:
                return True
        return False


def serve(link, status_path=None, capture=None, report=b""):
    """Runs an encoder until SIGTERM, pulled by SIGUSR1 and plugged by SIGUSR2, its status in `status_path`."""
    requests = []
    signal.signal(signal.SIGUSR1, lambda *_: requests.append("pull"))
    signal.signal(signal.SIGUSR2, lambda *_: requests.append("plug"))
    signal.signal(signal.SIGTERM, lambda *_: requests.append("end"))
    encoder = Encoder(link, capture, report)

    def write_status(now):
        if status_path:
            tmp = status_path + ".new"
            with open(tmp, "w") as out:
                out.write("%d %.3f %d\n" % (encoder.received, encoder.last, 1 if encoder.plugged() else 0))
            os.replace(tmp, status_path)
        return now, False

    written, dirty = write_status(time.time())
    while True:
        while requests:
            request = requests.pop(0)
            if request == "end":
                encoder.pull()
                write_status(time.time())
                return
            getattr(encoder, request)()
            dirty = True
        dirty = bool(encoder.read(0.2)) or dirty
        now = time.time()
        if dirty and now - written >= 0.2:
            written, dirty = write_status(now)


def main():
    parser = argparse.ArgumentParser(description="A program folder, or the fake encoder on a COM link.")
    commands = parser.add_subparsers(dest="command", required=True)
    folder = commands.add_parser("folder")
    folder.add_argument("dir")
    encoder = commands.add_parser("encoder")
    encoder.add_argument("link")
    encoder.add_argument("--status")
    encoder.add_argument("--capture")
    encoder.add_argument("--report", default="")
    args = parser.parse_args()
    if args.command == "folder":
        program_folder(args.dir)
    else:
        serve(args.link, args.status, args.capture, args.report.encode())


if __name__ == "__main__":
    sys.exit(main())
