#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Usage: settings_access.py [build] (environment: SIZE_MB, default 0; QUIVEN, the executable)

Figures of the settings file's use over one normal start and close of the real program (offscreen), in a
program folder of its own, with a pseudo-terminal as the encoder on COM3 and a dynamic PS from a file
that starts with the connection ("Auto connect", "Auto on dps"):
- with strace (when installed): how often rds.ini is opened and how often it is replaced (renamed over);
- without: the seconds from the start to the first "PS" command at the encoder, and from SIGTERM to the
  end of the process.
SIZE_MB pads rds.ini with a section of unknown keys up to about that size (the program must keep them).
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import station

build = sys.argv[1] if len(sys.argv) > 1 else "build"
exe = os.environ.get("QUIVEN") or os.path.join(build, "quiven")
size_mb = float(os.environ.get("SIZE_MB", "0"))

SETTINGS = (b"[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n\r\n"
            b"[RDS Settings]\r\nPI=C201\r\nPS=FIGURES\r\nRT=Settings access figures\r\n\r\n"
            b"[Other settings]\r\nAuto connect=1\r\nAuto on dps=1\r\n\r\n"
            b"[Dynamic RT and PS]\r\nDynamic PS=%s\r\nFrom file=1\r\n")


def padding():
    line = b"k%07d=" + b"x" * 90 + b"\r\n"
    count = int(size_mb * 1024 * 1024 / (len(line) - 4 + 7))
    return b"\r\n[Padding]\r\n" + b"".join(line % i for i in range(count))


def folder():
    work = tempfile.mkdtemp(prefix="quiven-access-")
    home = station.program_folder(work)[0]
    ps = os.path.join(home, "ps.txt")
    with open(ps, "wb") as out:
        out.write(b"NEWS")
    with open(os.path.join(home, "rds.ini"), "wb") as out:
        out.write(SETTINGS % ps.encode() + (padding() if size_mb > 0 else b""))
    return work


def run(work, wrapper, trace=None):
    encoder = station.Encoder(os.path.join(work, "ports", "COM3"))
    env = station.program_env(work, "access-%d" % os.getpid())
    started = time.monotonic()
    process = subprocess.Popen(wrapper + [exe], env=env, stderr=subprocess.DEVNULL)
    received, first_ps = b"", None
    while time.monotonic() - started < 120 and first_ps is None and process.poll() is None:
        received += encoder.read(0.2)
        if re.search(rb"(^|[\r\n])PS", received):
            first_ps = time.monotonic() - started
    time.sleep(3)
    closing = time.monotonic()
    # The program itself, also under strace.
    target = process.pid if not wrapper else int(subprocess.check_output(["pgrep", "-P", str(process.pid)]).split()[0])
    os.kill(target, signal.SIGTERM)
    process.wait(120)
    closed = time.monotonic() - closing
    encoder.pull()
    return first_ps, closed


def count(trace, home):
    ini = re.escape(os.path.join(home, "rds.ini").encode())
    opens = renames = 0
    with open(trace, "rb") as log:
        for line in log:
            if b"openat(" in line and re.search(rb'"(' + ini + rb'|rds\.ini)"', line):
                opens += 1
            if b"rename" in line and re.search(rb', "(' + ini + rb'|rds\.ini)"', line):
                renames += 1
    return opens, renames


work = folder()
home = os.path.join(work, "home")
print("rds.ini: %.1f MB" % (os.path.getsize(os.path.join(home, "rds.ini")) / 1e6))
if shutil.which("strace"):
    trace = os.path.join(work, "trace")
    run(work, ["strace", "-f", "-qq", "-o", trace, "-e", "trace=openat,rename,renameat,renameat2"])
    print("opens of rds.ini: %d, replacements: %d" % count(trace, home))
    shutil.rmtree(work)
    work = folder()
first_ps, closed = run(work, [])
print("first PS after %s s, closed %.2f s after SIGTERM" %
      ("%.2f" % first_ps if first_ps is not None else "(none)", closed))
shutil.rmtree(work)
