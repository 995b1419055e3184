#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Usage: slot_flood.py [EXECUTABLE]   (default build/quiven)

Holds many idle connections to the single-instance socket of a running program and prints what that
costs it. The program runs offscreen with a folder of its own, connected to a pseudo-terminal as COM3,
dynamic PS on from a text file, and the usual limit of 1,024 descriptors. After it has sent the file's
first text, the script opens up to COUNT (5000) connections to its socket that never write, and keeps
topping them up (every 50 ms, replacing those the program let go of) for DURATION (10) seconds. It
prints the connections held at the end, the program's open descriptors, its processor time over that span
as a share of one core, and whether a new text written into the PS file still reaches the encoder within
10 s (the program can still open files). The closing line: "slot_flood: cpu=<percent> files=yes|no".
"""
import os
import resource
import socket
import subprocess
import sys
import tempfile
import time

import station

EXE = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/quiven")
COUNT = int(os.environ.get("COUNT", "5000"))
DURATION = float(os.environ.get("DURATION", "10"))
TICK = os.sysconf("SC_CLK_TCK")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def open_fds(pid):
    return len(os.listdir(f"/proc/{pid}/fd"))


def top_up(path, held):
    """Drops the connections the program closed and opens new ones up to COUNT."""
    alive = []
    for conn in held:
        try:
            if conn.recv(1, socket.MSG_DONTWAIT) == b"":
                conn.close()
                continue
        except BlockingIOError:
            pass
        except OSError:
            conn.close()
            continue
        alive.append(conn)
    while len(alive) < COUNT:
        conn = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        conn.setblocking(False)
        try:
            conn.connect(path)
        except OSError:
            conn.close()
            break
        alive.append(conn)
    return alive


def main():
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (max(soft, min(hard, COUNT + 1024)), hard))
    folder = tempfile.mkdtemp(prefix="slot_flood.")
    home, ports, run = station.program_folder(folder)
    encoder = station.Encoder(os.path.join(ports, "COM3"))
    ps_file = os.path.join(home, "ps.txt")
    with open(ps_file, "w") as f:
        f.write("FIRST")
    with open(os.path.join(home, "rds.ini"), "w") as f:
        f.write("[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n"
                "[Other settings]\r\nAuto connect=1\r\nAuto on dps=1\r\nNo show logo=1\r\n"
                f"[Dynamic RT and PS]\r\nDynamic PS={ps_file}\r\nFrom file=1\r\n")
    env = station.program_env(folder, "flood")

    def usual_limit():
        resource.setrlimit(resource.RLIMIT_NOFILE, (1024, hard))

    program = subprocess.Popen([EXE], env=env, preexec_fn=usual_limit, stderr=subprocess.DEVNULL)
    slot = os.path.join(run, f"flood-{os.getuid()}")
    try:
        if not encoder.read_until(b"PSFIRST", 30) or not os.path.exists(slot):
            print("slot_flood: the program did not start sending")
            return 1
        held = []
        start_ticks, start = cpu_ticks(program.pid), time.time()
        late = None  # ticks and time at the start of the span's last 5 s
        while time.time() - start < DURATION:
            held = top_up(slot, held)
            time.sleep(0.05)
            if late is None and time.time() - start >= DURATION - 5:
                late = (cpu_ticks(program.pid), time.time())
        now = time.time()
        used = (cpu_ticks(program.pid) - start_ticks) / TICK / (now - start)
        used_late = (cpu_ticks(program.pid) - late[0]) / TICK / (now - late[1])
        fds = open_fds(program.pid)
        with open(ps_file, "w") as f:
            f.write("SECOND")
        files = encoder.read_until(b"PSSECOND", 10)
        print(f"held connections: {len(held)}, program descriptors: {fds}")
        print(f"processor time over the last 5 s: {used_late * 100:.1f}%")
        print(f"slot_flood: cpu={used * 100:.1f}% files={'yes' if files else 'no'}")
        for conn in held:
            conn.close()
        return 0
    finally:
        program.terminate()
        program.wait(30)
        subprocess.run(["rm", "-rf", folder], check=False)


sys.exit(main())
