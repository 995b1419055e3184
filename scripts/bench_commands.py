#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The command socket and the command line of the running program, three figures:

1. latency: a "send ta" request written to the socket to the last byte of "TA1"/"TA0" at the far end of
   the pseudo-terminal that is the program's COM3, beside the same five bytes written straight to the
   terminal (goal: the program adds under 1 ms);
2. command line: the whole run of `quiven --ta on` (process start included) beside a minimal program
   linked to Qt Core alone that writes the same request line to the socket and reads the answer
   (goal: under 2 times it);
3. load: 1,000 "status" requests a second over one connection for 10 s while the program logs its
   event-loop stalls (QUIVEN_STALL_LOG); a plain sleeping process logs its lateness the same way, so that a
   stall of the machine shows in both (goal: no stall of the program's own over 100 ms);
4. bursts, on the same program once it has settled after the load: one write of 1,500 pipelined "status"
   requests, then a client that writes requests and never reads until the program drops it, while another
   client asks for the status one request at a time: how long its answers take (goal: under 20 ms).

  bench_commands.py BUILD REFERENCE    (REFERENCE: the minimal Qt Core client, built by bench_commands.sh)
"""
import json
import os
import pty
import select
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import tty

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import station  # noqa: E402

RUNS = int(os.environ.get("RUNS", "200"))
CLI_RUNS = int(os.environ.get("CLI_RUNS", "30"))
LOAD_SECONDS = int(os.environ.get("LOAD_SECONDS", "10"))
TA = {True: b"TA1\r\n", False: b"TA0\r\n"}


def read_until(fd, needle, seconds=5.0):
    got = b""
    end = time.monotonic() + seconds
    while needle not in got:
        left = end - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise RuntimeError("waited for %r, got %r" % (needle, got[-80:]))
        got += os.read(fd, 4096)
    return got


class Client:
    def __init__(self, path):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.buffer = b""

    def answer(self):
        while b"\n" not in self.buffer:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise RuntimeError("the program closed the connection")
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return json.loads(line)

    def ask(self, request):
        self.sock.sendall(json.dumps(request).encode() + b"\n")
        return self.answer()


def start(build, folder, more=b"", slot="bench-commands"):
    """The program connected to a pseudo-terminal as COM3 (model 0), rds.ini's `more` added, its stalls
    logged to FOLDER/stalls.log; returns it, its environment, a command socket client and both ends."""
    home, ports, run = station.program_folder(folder)
    master, slave = pty.openpty()
    tty.setraw(master)
    tty.setraw(slave)
    os.symlink(os.ttyname(slave), os.path.join(ports, "COM3"))
    with open(os.path.join(home, "rds.ini"), "wb") as ini:
        ini.write(b"[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n[Other settings]\r\nAuto connect=1\r\n"
                  b"No show logo=1\r\n" + more)
    env = station.program_env(folder, "%s-%d" % (slot, os.getpid()))
    env["QUIVEN_STALL_LOG"] = os.path.join(folder, "stalls.log")
    program = subprocess.Popen([os.path.join(build, "quiven")], env=env, stderr=subprocess.DEVNULL)
    path = os.path.join(run, "%s-%d-%d.commands" % (slot, os.getpid(), os.getuid()))
    end = time.monotonic() + 30
    while True:
        try:
            client = Client(path)
            if client.ask({"cmd": "status"}).get("connected"):
                break
        except (OSError, RuntimeError):
            pass
        if time.monotonic() > end:
            raise RuntimeError("the program did not come up connected")
        time.sleep(0.1)
    # Whatever the program sent at the start is not part of the figures.
    time.sleep(0.5)
    while select.select([master], [], [], 0)[0]:
        os.read(master, 4096)
    return program, env, client, master, slave


RT_LENGTH = 64  # model 0's radio text


def radio_text(text):
    """The RT command model 0 sends for `text`: padded to its length, CR LF."""
    return b"RT" + text.encode().ljust(RT_LENGTH)[:RT_LENGTH] + b"\r\n"


def free_port():
    """A TCP port free on 127.0.0.1 now."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def drain(fd):
    """Reads away what waits at `fd`."""
    while select.select([fd], [], [], 0)[0]:
        os.read(fd, 65536)


def percentile(values, share):
    ordered = sorted(values)
    return ordered[int(share * (len(ordered) - 1))]


def memory_mib(pid, key):
    """VmRSS or VmHWM of `pid` in MiB."""
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1]) / 1024
    return 0.0


def stall_rows(folder, name, begin, end):
    try:
        with open(os.path.join(folder, name)) as log:
            rows = [[float(x) for x in line.split()] for line in log if line.strip()]
    except FileNotFoundError:
        return [], []
    return [row for row in rows if begin <= row[0] <= end], [row for row in rows if row[0] < begin]


def own_stalls(stalls, machine):
    """The rows of `stalls` that are the program's own: not the machine's, which they are when the window's
    thread waited for a processor for all but 100 ms of it, or when the sleeper (rows `machine`) was held
    over 100 ms at the same moment (as in the pulled-device run)."""
    return [row for row in stalls
            if not (len(row) > 3 and row[3] >= 0 and row[1] - row[3] <= 100)
            and not any(m[1] > 100 and m[0] - m[1] - 20 <= row[0] and row[0] - row[1] - 20 <= m[0]
                        for m in machine)]


def bursts(client, folder):
    time.sleep(3)
    path = client.sock.getpeername()
    # Another client asks for the status one request at a time meanwhile: how long it waits for
    # its answers is how long the bursts hold up the event loop.
    waits, stop = [], threading.Event()

    def ping():
        pinger = Client(path)
        while not stop.is_set():
            t0 = time.perf_counter()
            pinger.ask({"cmd": "status"})
            waits.append(time.perf_counter() - t0)
            time.sleep(0.002)

    pinging = threading.Thread(target=ping)
    pinging.start()
    time.sleep(3)
    quiet = len(waits)
    begin = time.time() * 1000
    client.sock.sendall(b'{"cmd":"status"}\n' * 1500)
    answered = 0
    while answered < 1500:
        answered += client.sock.recv(1 << 20).count(b"\n")
    silent = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    silent.connect(path)
    silent.settimeout(10)
    written, dropped = 0, False
    try:
        while written < 200 << 20:
            silent.sendall(b'{"cmd":"status"}\n' * 1000)
            written += 17000
    except (BrokenPipeError, ConnectionResetError, socket.timeout) as end:
        dropped = not isinstance(end, socket.timeout)
    time.sleep(0.5)
    stop.set()
    pinging.join()
    end = time.time() * 1000
    during, before = stall_rows(folder, "stalls.log", begin, end)
    burst = sorted(waits[quiet:])
    print("1,500 pipelined status requests (%d answered), then a client that never reads (%s after %d "
          "bytes of requests): another client's status answers meanwhile took %.1f ms at the median, "
          "%.1f ms at the 99th percentile and %.1f ms at most (%d answers; before the bursts at most "
          "%.1f ms); stall log: %s (a lateness is logged when it is the longest so far; before the "
          "bursts %d ms); load average %.1f"
          % (answered, "dropped" if dropped else "not dropped", written,
             statistics.median(burst) * 1e3, burst[len(burst) * 99 // 100] * 1e3, burst[-1] * 1e3,
             len(burst), max(waits[:quiet], default=0) * 1e3,
             "longest %d ms, of it %d ms on a processor and %d ms waiting for one"
             % tuple(max(during, key=lambda row: row[1])[1:4]) if during else "nothing longer logged",
             max([row[1] for row in before], default=0), os.getloadavg()[0]))


def latency(client, master, slave):
    through, straight = [], []
    for i in range(RUNS):
        on = i % 2 == 0
        request = json.dumps({"cmd": "send", "field": "ta", "value": on}).encode() + b"\n"
        t0 = time.perf_counter()
        client.sock.sendall(request)
        read_until(master, TA[on])
        through.append(time.perf_counter() - t0)
        if not client.answer().get("ok"):
            raise RuntimeError("send ta refused")
        t0 = time.perf_counter()
        os.write(slave, TA[on])
        read_until(master, TA[on])
        straight.append(time.perf_counter() - t0)
    a, b = statistics.median(through) * 1e6, statistics.median(straight) * 1e6
    print("request to the last byte of TA1/TA0: median %.0f us (90th percentile %.0f us); straight to the "
          "port: %.0f us; the program adds %.0f us (goal < 1000)"
          % (a, sorted(through)[len(through) * 9 // 10] * 1e6, b, a - b))


def command_line(build, reference, env, master):
    quiven, ctl, minimal = [], [], []
    for i in range(CLI_RUNS):
        for times, command in ((quiven, [os.path.join(build, "quiven"), "--ta", "on"]),
                               (ctl, [os.path.join(build, "quiven-ctl"), "--ta", "on"]), (minimal, [reference])):
            t0 = time.perf_counter()
            done = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            times.append(time.perf_counter() - t0)
            if done.returncode != 0:
                raise RuntimeError("%s ended with %d" % (command[0], done.returncode))
            read_until(master, TA[True])
    a, c, b = (statistics.median(times) * 1e3 for times in (quiven, ctl, minimal))
    print("quiven --ta on: median %.1f ms; minimal Qt Core client: %.1f ms; ratio %.2f (goal < 2); quiven-ctl "
          "--ta on, the part after the hand-over: %.1f ms, ratio %.2f" % (a, b, a / b, c, c / b))


def sleeper(log):
    return subprocess.Popen([sys.executable, "-c", """import sys, time
log = open(sys.argv[1], "a", buffering=1)
last = time.monotonic()
while True:
    time.sleep(0.02)
    now = time.monotonic()
    late = int((now - last - 0.02) * 1000)
    last = now
    log.write("%d %d\\n" % (time.time() * 1000, late))""", log])


def load(client, folder):
    control = sleeper(os.path.join(folder, "sleeper.log"))
    time.sleep(0.5)
    begin = time.time() * 1000
    sent = answered = 0
    t0 = time.monotonic()
    request = b'{"cmd":"status"}\n'
    client.sock.setblocking(False)
    while time.monotonic() - t0 < LOAD_SECONDS:
        due = t0 + sent / 1000.0
        if time.monotonic() >= due:
            client.sock.sendall(request)
            sent += 1
        try:
            answered += client.sock.recv(1 << 20).count(b"\n")
        except BlockingIOError:
            time.sleep(0.0002)
    client.sock.setblocking(True)
    while answered < sent:
        answered += client.sock.recv(1 << 20).count(b"\n")
    end = time.time() * 1000
    control.terminate()

    program, machine = (stall_rows(folder, name, begin, end)[0] for name in ("stalls.log", "sleeper.log"))
    stalls = [row for row in program if row[1] > 100]
    own = own_stalls(stalls, machine)
    longest = max([row[1] for row in program], default=0)
    print("%d status requests in %d s over one connection, %d answered; longest event-loop lateness %d ms, "
          "%d stalls over 100 ms (%d of the program's own; goal 0); the sleeper's longest %d ms (a lateness "
          "is logged when it is the longest so far: 0 is none longer than before the load)"
          % (sent, LOAD_SECONDS, answered, longest, len(stalls), len(own),
             max([m[1] for m in machine], default=0)))


def main():
    build, reference = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        program, env, client, master, slave = start(build, folder)
        try:
            latency(client, master, slave)
            command_line(build, reference, env, master)
            load(client, folder)
            bursts(client, folder)
        finally:
            program.terminate()
            program.wait(30)


if __name__ == "__main__":
    main()
