# SPDX-License-Identifier: GPL-3.0-or-later
"""What the desktop tests share: a private D-Bus session bus, a private X display (Xvfb), a headless Wayland
compositor (weston, with or without XWayland), the real program on a station (scripts/station.py) and a
wait that keeps the D-Bus main loop turning.

A test that lacks a program says which and ends with Skipped (exit code 77, which ctest reports as skipped).
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import station  # noqa: E402

SKIPPED = 77
WAIT = 30.0


def skip(reason):
    print("SKIPPED: " + reason)
    sys.exit(SKIPPED)


def need(*programs):
    missing = [p for p in programs if not shutil.which(p)]
    if missing:
        skip("needs " + ", ".join(missing) + " (installed by scripts/setup.sh)")


def need_modules():
    try:
        import dbus  # noqa: F401
        import gi  # noqa: F401
    except ImportError as error:
        skip("needs Debian's python3-dbus and python3-gi under /usr/bin/python3 (%s)" % error)


class Failures:
    """Checks that go on after a failure and are all told at the end."""

    def __init__(self):
        self.failed = []

    def check(self, ok, what):
        print(("ok      " if ok else "FAILED  ") + what, flush=True)
        if not ok:
            self.failed.append(what)
        return ok

    def exit_code(self):
        if self.failed:
            print("%d check(s) failed: %s" % (len(self.failed), "; ".join(self.failed)))
        return 1 if self.failed else 0


class Background:
    """Processes started for one test, ended (TERM, then KILL) in reverse order."""

    def __init__(self):
        self.processes = []

    def start(self, argv, **kwargs):
        process = subprocess.Popen(argv, **kwargs)
        self.processes.append(process)
        return process

    def end(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def session_bus(background):
    """A private session bus; its address."""
    need("dbus-daemon")
    daemon = background.start(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    address = daemon.stdout.readline().strip()
    if not address:
        raise RuntimeError("dbus-daemon gave no address")
    return address


def xvfb(background):
    """A private X display of 1024x768; its name (":n")."""
    need("Xvfb", "xdotool", "xwininfo")
    server = background.start(["Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                              stdout=subprocess.PIPE, text=True)
    number = server.stdout.readline().strip()
    if not number:
        raise RuntimeError("Xvfb gave no display")
    return ":" + number


def weston(background, runtime, xwayland):
    """A headless weston on a socket in `runtime`; its socket name and, with `xwayland`, XWayland's display."""
    need("weston")
    if xwayland:
        need("Xwayland")
    socket = "wayland-quiven"
    log = os.path.join(runtime, "weston.log")
    argv = ["weston", "--backend=headless-backend.so", "--socket=" + socket, "--idle-time=0",
            "--width=1024", "--height=768", "--log=" + log]
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("DISPLAY", None)
    background.start(argv + (["--xwayland"] if xwayland else []), env=env, stdin=subprocess.DEVNULL,
                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    display = None
    end = time.monotonic() + WAIT
    while time.monotonic() < end:
        text = open(log, errors="replace").read() if os.path.exists(log) else ""
        found = re.search(r"xserver listening on display (:\d+)", text)
        display = found.group(1) if found else None
        if os.path.exists(os.path.join(runtime, socket)) and (display or not xwayland):
            return socket, display
        time.sleep(0.1)
    raise RuntimeError("weston did not come up; its log:\n" + (open(log).read() if os.path.exists(log) else ""))


class Station:
    """A program folder with the fake encoder on COM3."""

    def __init__(self, settings):
        self.path = tempfile.mkdtemp(prefix="quiven-desktop-")
        self.home, self.ports, self.run = station.program_folder(self.path)
        self.encoder = station.Encoder(os.path.join(self.ports, "COM3"))
        self.received = b""
        with open(os.path.join(self.home, "rds.ini"), "wb") as out:
            out.write(settings)

    def file(self, name, data):
        path = os.path.join(self.home, name)
        with open(path, "wb") as out:
            out.write(data)
        return path

    def env(self, **extra):
        env = station.program_env(self.path, "desktop-%d" % os.getpid())
        env.pop("QT_QPA_PLATFORM")
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DBUS_SESSION_BUS_ADDRESS"):
            env.pop(name, None)
        env.update({k: v for k, v in extra.items() if v is not None})
        return env

    def pump(self):
        """Takes what the program wrote to the encoder since the last call."""
        self.received += self.encoder.read(0)

    def remove(self):
        self.encoder.pull()
        shutil.rmtree(self.path, ignore_errors=True)


def program():
    exe = os.environ.get("QUIVEN_EXE")
    if not exe or not os.access(exe, os.X_OK):
        skip("QUIVEN_EXE does not name the built program")
    return exe


def wait_until(condition, seconds=WAIT, turn=None):
    """True once condition() holds within `seconds`; `turn` runs between tries (the bus's main loop)."""
    end = time.monotonic() + seconds
    while True:
        if turn:
            turn()
        if condition():
            return True
        if time.monotonic() > end:
            return False
        time.sleep(0.05)


def end_program(process):
    """Ends the program with SIGTERM (as a session end does); its exit code."""
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
    try:
        return process.wait(WAIT)
    except subprocess.TimeoutExpired:
        process.kill()
        return process.wait()


class ProgramTest:
    """A test of the program on a station with a tray (sni.Tray): subclasses set `station`, `tray` and
    `quiven` and write run()."""

    def __init__(self):
        self.checks = Failures()
        self.station = self.tray = self.quiven = None

    def until(self, condition):
        """True once condition() holds, the bus and the encoder served meanwhile."""
        def turn():
            self.tray.turn()
            self.station.pump()
        return wait_until(condition, turn=turn)

    def end(self):
        if self.quiven:
            end_program(self.quiven)
        if self.tray:
            self.tray.close()
        if self.station:
            self.station.remove()


def run_test(make):
    """Makes the test with make(background), runs it and ends everything; the exit code."""
    background = Background()
    test = None
    try:
        test = make(background)
        test.run()
    finally:
        if test:
            test.end()
        background.end()
    return test.checks.exit_code()
