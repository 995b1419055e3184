#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Usage: [COUNT=1000] scripts/fault_kill_save.py [build]

Kills the program with SIGKILL at random moments while it saves its settings, COUNT times, and checks rds.ini
after each kill. The program runs offscreen with a folder of its own and a pseudo-terminal as COM3 (connected
at start, dynamic PS and RT on, so that closing has work to do). Each round writes rds.ini as the reference
file (the file a clean close writes) with spaces around every "=", so that each key the program saves is a
real rewrite of the file, starts the program, waits for the end of its start-up, asks it to close (SIGTERM: it
sends "RM" and writes every page's settings, one key after another) and kills it a random time later,
somewhere in the span a clean close takes (measured at the start); every fourth round kills it instead at a
random moment of its first four seconds of running (it writes settings then too). After each kill rds.ini must
be there, readable, of whole lines in its sections, and hold every key of the reference with its value.
Prints, in a closing line, the rounds, the kills that came before the program ended by itself (and how many of
those came after at least one write of the file), the bad files and the temporary files left behind.
"""
import os
import random
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

import station

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
COUNT = int(os.environ.get("COUNT", "1000"))
CONNECT = (
    "[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n[Other settings]\r\nAuto connect=1\r\nAuto on dps=1\r\n"
    "Auto on drt=1\r\n[RDS Settings]\r\nRT=Radio text kept across kills\r\n"
    "[Dynamic RT and PS]\r\nDynamic PS={work}/ps.txt\r\nDynamic RT={work}/rt.txt\r\nFrom file=1\r\n"
)


def parse(data):
    """The sections of a settings file as {section: {key: value}}; None when a line is not whole."""
    if data and not data.endswith(b"\n"):
        return None
    sections, current = {}, None
    for raw in data.split(b"\n")[:-1] if data else []:
        line = raw.rstrip(b"\r")
        if not line or line.startswith(b";"):
            continue
        if line.startswith(b"[") and line.endswith(b"]"):
            current = sections.setdefault(line[1:-1], {})
        elif b"=" in line and current is not None:
            key, value = line.split(b"=", 1)
            current[key.strip()] = value.strip()
        else:
            return None
    return sections


class Program:
    def __init__(self, work):
        self.work = work
        self.home, ports, self.run = station.program_folder(work)
        self.ini = os.path.join(self.home, "rds.ini")
        self.adapter = subprocess.Popen(
            [sys.executable, station.__file__, "encoder", os.path.join(ports, "COM3"), "--status",
             os.path.join(work, "adapter")])
        for name, text in (("ps.txt", "NEWS<TA0>\r\n"), ("rt.txt", "Now %Time1%\r\n")):
            with open(os.path.join(work, name), "w") as out:
                out.write(text)
        self.env = station.program_env(work, "fault-kill-%d" % os.getpid())
        self.log = open(os.path.join(work, "output.log"), "ab")
        # A copy of the executable, so that a rebuild meanwhile changes nothing.
        self.executable = os.path.join(work, "quiven")
        shutil.copy2(os.path.join(BUILD, "quiven"), self.executable)
        self.process = None

    def start(self):
        # A killed program leaves its message slot behind; the next start must not take it for a running one.
        for name in os.listdir(self.run):
            os.unlink(os.path.join(self.run, name))
        self.process = subprocess.Popen([self.executable], env=self.env, stdout=self.log,
                                        stderr=self.log)

    def wait_running(self, limit=30.0):
        """Seconds until the start-up ended (the message slot is open); None when the program ended first."""
        begin = time.monotonic()
        while time.monotonic() - begin < limit:
            if self.process.poll() is not None:
                return None
            if os.listdir(self.run):
                return time.monotonic() - begin
            time.sleep(0.01)
        return None

    def close(self):
        """Seconds a clean close takes (SIGTERM to exit)."""
        begin = time.monotonic()
        self.process.send_signal(signal.SIGTERM)
        self.process.wait(30)
        return time.monotonic() - begin

    def kill_after(self, delay):
        """SIGKILL after `delay` seconds; True when the program was still running then."""
        time.sleep(delay)
        alive = self.process.poll() is None
        if alive:
            self.process.kill()
        self.process.wait(30)
        return alive

    def file_identity(self):
        """Changes with every write: each one replaces the file by a new one."""
        try:
            info = os.stat(self.ini)
            return (info.st_ino, info.st_mtime_ns)
        except OSError:
            return None

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.adapter.terminate()
        self.adapter.wait()
        self.log.close()


def check(program, reference):
    """Empty when rds.ini holds every reference key with its value; else what is wrong."""
    try:
        with open(program.ini, "rb") as f:
            data = f.read()
    except OSError as error:
        return "missing or unreadable (%s)" % error.strerror
    sections = parse(data)
    if sections is None:
        return "a line is cut or not of the settings form"
    for section, keys in reference.items():
        for key, value in keys.items():
            if sections.get(section, {}).get(key) != value:
                return "[%s] %s is %r, not %r" % (section.decode(), key.decode(),
                                                  sections.get(section, {}).get(key), value)
    return ""


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    random.seed(int(os.environ.get("SEED", str(int(time.time())))))
    work = tempfile.mkdtemp(prefix="quiven-fault-kill.")
    program = Program(work)
    try:
        with open(program.ini, "w", newline="") as out:
            out.write(CONNECT.format(work=work))
        # A clean run gives the reference file; clean closes from its spaced form give the span of a close.
        def clean_close(content=None):
            if content is not None:
                with open(program.ini, "wb") as out:
                    out.write(content)
            program.start()
            if program.wait_running() is None:
                sys.exit("the program did not start; see %s/output.log" % work)
            time.sleep(0.5)
            return program.close()

        clean_close()
        with open(program.ini, "rb") as f:
            whole = f.read()
        reference = parse(whole)
        # Spaces around "=" are read as none, and the program writes "key=value": from this file every key
        # it saves is a real rewrite of the file, although no value changes.
        spaced = b"\r\n".join(line.replace(b"=", b" = ", 1) for line in whole.split(b"\r\n"))
        closes = [clean_close(spaced) for _ in range(5)]
        keys = sum(len(k) for k in reference.values())
        close_span = statistics.median(closes)
        print("reference: %d keys in %d sections; a clean close takes %.0f ms (median of 5)"
              % (keys, len(reference), close_span * 1000), flush=True)

        bad = while_running = in_save = 0
        for round_number in range(1, COUNT + 1):
            with open(program.ini, "wb") as out:
                out.write(spaced)
            program.start()
            if program.wait_running() is None:
                bad += 1
                print("round %d: the program did not start" % round_number, flush=True)
                continue
            before = program.file_identity()
            if round_number % 4:
                # Inside the close: from the signal to a little past the usual end.
                program.process.send_signal(signal.SIGTERM)
                delay = random.uniform(0, close_span * 1.2)
            else:
                # Anywhere in the first seconds of running.
                delay = random.uniform(0, 4.0)
            alive = program.kill_after(delay)
            while_running += alive
            # Killed between a finished write and the end: inside the series of key writes.
            in_save += alive and program.file_identity() != before
            problem = check(program, reference)
            if problem:
                bad += 1
                print("round %d (kill after %.0f ms): rds.ini %s" % (round_number, delay * 1000, problem),
                      flush=True)
            if round_number % 100 == 0:
                print("%d rounds, %d bad" % (round_number, bad), flush=True)
        stray = [n for n in os.listdir(program.home) if n.startswith(".rds.ini.quiven-save-")]
        if stray:
            print("left in the program folder: %s" % ", ".join(sorted(stray)[:5]), flush=True)
        print("kill -9 while saving: %d runs, %d killed before the program ended (%d of them after some of its"
              " writes), %d bad files, %d stray temporary files" % (COUNT, while_running, in_save, bad, len(stray)))
    finally:
        program.stop()
        subprocess.run(["rm", "-rf", work])


if __name__ == "__main__":
    main()
