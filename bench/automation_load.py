#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The automation port of the real program as a playout system's encoder output uses it: the ASCII
command set on TCP, the program on a pseudo-terminal as COM3 (model 0, connected at start).

Usage: /usr/bin/python3 bench/automation_load.py [build] [--rounds 300] [--seconds 600] [--rate 100]

1. Latency: ROUNDS times "TEXT=<text>\\r\\n" written on one kept TCP connection to the last byte of the
   "RT..." command read at the encoder's end of the pseudo-terminal, each round a new text; beside it the
   same RT bytes written straight to the terminal and read at the same end. Medians and 95th percentiles
   of both and what the program adds (goal: under 1 ms).
2. Load (with --same-text, the same text each time, so that the window lays out no new text): RATE
   "TEXT=" lines a second for SECONDS s on one TCP connection, the answers read, the encoder's
   end read all the time (the terminal never fills): the program's processor share of one core (from
   /proc/PID/stat), its resident memory at the start and end of the load (sampled every 10 s) and its
   peak (VmHWM, the start-up included), and the longest event-loop stall of its own from its stall log
   (QUIVEN_STALL_LOG): a stall is the machine's when the window's thread waited for a processor for all
   but 100 ms of it, or when a plain sleeping process was held over 100 ms at the same moment. Goals: CPU
   under 1 %, memory flat, no stall of its own over 100 ms. A real encoder's line at 9600 baud carries
   about 960 bytes a second, fewer than 100 RTs of 68 bytes: how many RTs arrived is printed.
"""
import argparse
import os
import select
import socket
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
import bench_commands as bc  # noqa: E402

TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def answer(sock, buffer=b""):
    """One answer line from `sock`; the line and what came after it."""
    while b"\r\n" not in buffer:
        chunk = sock.recv(4096)
        if not chunk:
            raise RuntimeError("the program closed the automation connection")
        buffer += chunk
    line, rest = buffer.split(b"\r\n", 1)
    return line, rest


def latency(sock, master, slave, rounds):
    through, straight, answers = [], [], {}
    for i in range(rounds):
        text = "Round %d: Artist %d - Title %d" % (i, i * 7 % 1000, i * 13 % 1000)
        expected = bc.radio_text(text)
        bc.drain(master)
        t0 = time.perf_counter()
        sock.sendall(b"TEXT=" + text.encode() + b"\r\n")
        bc.read_until(master, expected)
        through.append(time.perf_counter() - t0)
        line, _ = answer(sock)
        answers[line] = answers.get(line, 0) + 1
        bc.drain(master)
        t0 = time.perf_counter()
        os.write(slave, expected)
        bc.read_until(master, expected)
        straight.append(time.perf_counter() - t0)
    a, b = statistics.median(through) * 1e6, statistics.median(straight) * 1e6
    a95, b95 = bc.percentile(through, 0.95) * 1e6, bc.percentile(straight, 0.95) * 1e6
    print("TEXT= at the TCP port to the last byte of the RT at the encoder, %d rounds: median %.0f us, 95th "
          "percentile %.0f us; the same bytes written straight to the port: median %.0f us, 95th percentile "
          "%.0f us; the program adds %.0f us at the median, %.0f us at the 95th percentile (goal < 1000 us); "
          "answers %s" % (rounds, a, a95, b, b95, a - b, a95 - b95,
                          ", ".join("%r %d" % (k.decode(), v) for k, v in sorted(answers.items()))))


def load(program, sock, master, folder, seconds, rate, same_text=False):
    control = bc.sleeper(os.path.join(folder, "sleeper.log"))
    time.sleep(1)
    bc.drain(master)
    sock.setblocking(False)
    pid = program.pid
    rss = [bc.memory_mib(pid, "VmRSS")]
    cpu_begin, begin_ms = cpu_seconds(pid), time.time() * 1000
    t0 = next_sample = time.monotonic()
    next_sample += 10
    sent, pending, answers = 0, b"", {}
    arrived, tail, needle = 0, b"", b"RTLoad "
    end = t0 + seconds
    while True:
        now = time.monotonic()
        if now >= end and sum(answers.values()) >= sent:
            break
        if now >= end + 10:
            break
        if now >= next_sample:
            rss.append(bc.memory_mib(pid, "VmRSS"))
            next_sample += 10
        due = t0 + sent / rate
        if now < end and now >= due:
            number = 0 if same_text else sent
            sock.sendall(b"TEXT=Load %07d - Artist %d - Title %d\r\n" % (number, number % 977, number % 331))
            sent += 1
            continue
        wait = max(0.0, min(due, end + 10) - now) if now < end else 0.05
        for fd in select.select([sock, master], [], [], wait)[0]:
            if fd is master:
                chunk = tail + os.read(master, 65536)
                arrived += chunk.count(needle)
                tail = chunk[-(len(needle) - 1):]
                continue
            chunk = sock.recv(65536)
            if not chunk:
                raise RuntimeError("the program closed the automation connection")
            pending += chunk
            *lines, pending = pending.split(b"\r\n")
            for line in lines:
                answers[line] = answers.get(line, 0) + 1
    elapsed = time.monotonic() - t0
    share = 100.0 * (cpu_seconds(pid) - cpu_begin) / elapsed
    end_ms = time.time() * 1000
    rss.append(bc.memory_mib(pid, "VmRSS"))
    peak = bc.memory_mib(pid, "VmHWM")
    control.terminate()
    control.wait()
    sock.setblocking(True)

    rows, before = bc.stall_rows(folder, "stalls.log", begin_ms, end_ms)
    machine = bc.stall_rows(folder, "sleeper.log", begin_ms, end_ms)[0]
    own = bc.own_stalls([row for row in rows if row[1] > 100], machine)
    print("%d TEXT= in %.0f s (%d a second) on one connection, %d answered (%s); %d RTs arrived at the encoder "
          "(a pseudo-terminal takes bytes as fast as they are read; a 9600-baud line carries about 14 RTs of 68 "
          "bytes a second)"
          % (sent, seconds, rate, sum(answers.values()),
             ", ".join("%r %d" % (k.decode(), v) for k, v in sorted(answers.items())), arrived))
    print("  processor: %.2f %% of a core (goal < 1 %%)" % share)
    print("  resident memory: %.1f MiB at the start, %.1f MiB at the end (%+.1f MiB; samples every 10 s from "
          "%.1f to %.1f MiB); peak %.1f MiB (VmHWM, the start-up included); goal: flat"
          % (rss[0], rss[-1], rss[-1] - rss[0], min(rss), max(rss), peak))
    if rows:
        worst = max(rows, key=lambda row: row[1])
        waited = worst[3] if len(worst) > 3 and worst[3] >= 0 else 0
        print("  event loop: longest lateness logged %d ms, of it %d ms waiting for a processor; %d stalls over "
              "100 ms, %d of the program's own (goal 0); the sleeper's longest %d ms"
              % (worst[1], waited, sum(1 for row in rows if row[1] > 100), len(own),
                 max([m[1] for m in machine], default=0)))
    else:
        print("  event loop: no lateness logged during the load (a lateness is logged when it is the longest "
              "so far or over 100 ms; before the load at most %d ms): no stall over 100 ms (goal 0)"
              % max([row[1] for row in before], default=0))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?",
                        default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build"))
    parser.add_argument("--rounds", type=int, default=300)
    parser.add_argument("--seconds", type=float, default=600)
    parser.add_argument("--rate", type=float, default=100)
    parser.add_argument("--same-text", action="store_true",
                        help="the same text each time: the page's fields and the strip keep their text, so "
                             "what is left is the port, the command and its RT at the encoder")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    port = bc.free_port()
    with tempfile.TemporaryDirectory() as folder:
        program, _, client, master, slave = bc.start(
            build, folder, b"[Automation]\r\nTCP port=%d\r\n" % port, "bench-automation")
        try:
            deadline = time.monotonic() + 30
            while not client.ask({"cmd": "status"}).get("automation", {}).get("listening"):
                if time.monotonic() > deadline:
                    raise RuntimeError("the automation port did not open")
                time.sleep(0.2)
            sock = socket.create_connection(("127.0.0.1", port), 10)
            sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            latency(sock, master, slave, args.rounds)
            load(program, sock, master, folder, args.seconds, args.rate, args.same_text)
            sock.close()
        finally:
            program.terminate()
            program.wait(30)
            os.close(master)
            os.close(slave)


if __name__ == "__main__":
    main()
