#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Usage: fault_pty.py LINK STATUS [CAPTURE]

A pseudo-terminal standing in for the encoder's serial adapter, for the fault scripts. Links LINK to the
terminal's device and drains what the program writes. STATUS is rewritten (at most five times a second
while bytes arrive) with "<bytes received> <time of the last byte, seconds since the epoch> <plugged 0/1>".
SIGUSR1 pulls the adapter (the link goes and the terminal is closed, so the program's open port fails);
SIGUSR2 plugs a fresh one in under the same link. SIGTERM ends it. The bytes received are appended to
CAPTURE when it is given.
"""
import os
import pty
import select
import signal
import sys
import time

link, status_path = sys.argv[1], sys.argv[2]
capture = open(sys.argv[3], "ab", buffering=0) if len(sys.argv) > 3 else None
state = {"master": None, "slave": None, "bytes": 0, "last": 0.0, "written": 0.0, "dirty": True}


def plug():
    master, slave = pty.openpty()
    state["master"], state["slave"] = master, slave
    tmp = link + ".new"
    if os.path.lexists(tmp):
        os.unlink(tmp)
    os.symlink(os.ttyname(slave), tmp)
    os.replace(tmp, link)
    state["dirty"] = True


def pull():
    if os.path.lexists(link):
        os.unlink(link)
    for key in ("master", "slave"):
        if state[key] is not None:
            os.close(state[key])
            state[key] = None
    state["dirty"] = True


def write_status(now):
    tmp = status_path + ".new"
    with open(tmp, "w") as out:
        out.write("%d %.3f %d\n" % (state["bytes"], state["last"], 1 if state["master"] is not None else 0))
    os.replace(tmp, status_path)
    state["written"], state["dirty"] = now, False


requests = []
signal.signal(signal.SIGUSR1, lambda *_: requests.append(pull))
signal.signal(signal.SIGUSR2, lambda *_: requests.append(plug))
signal.signal(signal.SIGTERM, lambda *_: requests.append(None))

plug()
while True:
    while requests:
        request = requests.pop(0)
        if request is None:
            pull()
            write_status(time.time())
            sys.exit(0)
        if request is plug and state["master"] is not None:
            continue
        request()
    master = state["master"]
    try:
        ready = select.select([master] if master is not None else [], [], [], 0.2)[0]
    except InterruptedError:
        ready = []
    now = time.time()
    if ready:
        try:
            data = os.read(master, 65536)
        except OSError:
            # The program has closed its end for now (no reader yet): wait a little.
            data = b""
            time.sleep(0.05)
        if data:
            state["bytes"] += len(data)
            state["last"] = now
            state["dirty"] = True
            if capture:
                capture.write(data)
    if state["dirty"] and now - state["written"] >= 0.2:
        write_status(now)
