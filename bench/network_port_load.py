#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A port at a distance: the real program with COM3 mapped to `tcp://127.0.0.1:PORT`, a real ser2net (raw
TCP) on that port in front of a pseudo-terminal standing for the encoder.

Usage: /usr/bin/python3 bench/network_port_load.py [build] [--rounds 300] [--reconnects 100]

1. Latency: ROUNDS times "send rt" on the command socket to the last byte of the RT command read at the
   encoder's pseudo-terminal behind ser2net; beside it the same bytes written by this script straight into
   a connection to ser2net while the program is away (what ser2net and the loopback take), and the same
   "send rt" to a program on a pseudo-terminal of its own (what a local port takes). What the network path
   adds is the first less the third (goal: under 1 ms); the second says how much of it is ser2net's and
   the loopback's.
2. Reconnects: with a dynamic RT running from a file, ser2net is stopped and started again RECONNECTS
   times; each time the program must report the link lost, then connected, and send its dynamic RT again.
   Crashes (goal 0), the program's own event-loop stalls over 100 ms from its stall log (goal 0), and its
   resident memory before and after (goal: flat).
"""
import argparse
import os
import pty
import select
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import time
import tty

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
import bench_commands as bc  # noqa: E402

SER2NET = "/usr/sbin/ser2net"


class Ser2net:
    """ser2net in the foreground, raw TCP on 127.0.0.1:port, in front of the device `device`."""

    def __init__(self, folder, port, device):
        self.config = os.path.join(folder, "ser2net.yaml")
        self.port = port
        with open(self.config, "w") as config:
            config.write("connection: &encoder\n  accepter: tcp,127.0.0.1,%d\n"
                         "  connector: serialdev,%s,9600n81,local\n" % (port, device))
        self.process = None
        self.folder = folder

    def start(self):
        self.process = subprocess.Popen([SER2NET, "-n", "-d", "-c", self.config, "-P",
                                         os.path.join(self.folder, "ser2net.pid")],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        end = time.monotonic() + 10
        while time.monotonic() < end:
            try:
                with socket.create_connection(("127.0.0.1", self.port), 0.2):
                    return
            except OSError:
                time.sleep(0.02)
        raise RuntimeError("ser2net did not listen")

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            self.process.wait(10)
        self.process = None


def encoder_pty():
    master, slave = pty.openpty()
    tty.setraw(master)
    tty.setraw(slave)
    return master, slave


def timed_sends(client, master, rounds, tag):
    times = []
    for i in range(rounds):
        text = "%s %d: Artist %d - Title %d" % (tag, i, i * 7 % 1000, i * 13 % 1000)
        bc.drain(master)
        t0 = time.perf_counter()
        answer = client.ask({"cmd": "send", "field": "rt", "value": text})
        if not answer.get("ok"):
            raise RuntimeError("send rt refused: %r" % answer)
        bc.read_until(master, bc.radio_text(text))
        times.append(time.perf_counter() - t0)
    return times


def straight_writes(port, master, rounds):
    times = []
    with socket.create_connection(("127.0.0.1", port), 5) as sock:
        sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        time.sleep(0.3)
        for i in range(rounds):
            expected = bc.radio_text("Straight %d" % i)
            bc.drain(master)
            t0 = time.perf_counter()
            sock.sendall(expected)
            bc.read_until(master, expected)
            times.append(time.perf_counter() - t0)
    return times


def status(client):
    return client.ask({"cmd": "status"})


def wait_link(client, states, seconds=30):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if status(client).get("link") in states:
            return True
        time.sleep(0.05)
    return False


def latency(build, rounds):
    with tempfile.TemporaryDirectory() as folder:
        master, slave = encoder_pty()
        port = bc.free_port()
        server = Ser2net(folder, port, os.ttyname(slave))
        server.start()
        program, _, client, local_master, local_slave = bc.start(
            build, folder, b"[Ports]\r\nCOM3=tcp://127.0.0.1:%d\r\n" % port, "bench-network")
        try:
            through = timed_sends(client, master, rounds, "Network")
        finally:
            program.terminate()
            program.wait(30)
            os.close(local_master)
            os.close(local_slave)
        straight = straight_writes(port, master, rounds)
        server.stop()
        os.close(master)
        os.close(slave)
    with tempfile.TemporaryDirectory() as folder:
        program, _, client, master, slave = bc.start(build, folder, b"", "bench-network-local")
        try:
            local = timed_sends(client, master, rounds, "Local")
        finally:
            program.terminate()
            program.wait(30)
            os.close(master)
            os.close(slave)
    med = {name: statistics.median(times) * 1e6 for name, times in
           (("network", through), ("straight", straight), ("local", local))}
    p95 = {name: bc.percentile(times, 0.95) * 1e6 for name, times in
           (("network", through), ("straight", straight), ("local", local))}
    print("send rt to the last byte at the encoder, %d rounds (median / 95th percentile): through ser2net "
          "%.0f / %.0f us; the same bytes written straight to ser2net %.0f / %.0f us; on a local "
          "pseudo-terminal %.0f / %.0f us; beyond the local pseudo-terminal the network path adds %.0f / %.0f us "
          "(goal < 1000 us), of which ser2net and the loopback take about %.0f / %.0f us"
          % (rounds, med["network"], p95["network"], med["straight"], p95["straight"], med["local"],
             p95["local"], med["network"] - med["local"], p95["network"] - p95["local"], med["straight"],
             p95["straight"]))


def reconnects(build, count):
    with tempfile.TemporaryDirectory() as folder:
        master, slave = encoder_pty()
        port = bc.free_port()
        server = Ser2net(folder, port, os.ttyname(slave))
        server.start()
        home = os.path.join(folder, "home")
        os.makedirs(home, exist_ok=True)
        rt_file = os.path.join(home, "rt.txt")
        with open(rt_file, "w") as rt:
            rt.write("Dynamic RT at a distance")
        more = (b"[Ports]\r\nCOM3=tcp://127.0.0.1:%d\r\n[Dynamic RT and PS]\r\nDynamic RT=%s\r\nFrom file=1\r\n"
                % (port, rt_file.encode()))
        program, _, client, local_master, local_slave = bc.start(build, folder, more, "bench-reconnects")
        crashes = failed = 0
        try:
            if not client.ask({"cmd": "drt", "on": True}).get("ok"):
                raise RuntimeError("the dynamic RT did not switch on")
            bc.read_until(master, bc.radio_text("Dynamic RT at a distance"), 10)
            pid = program.pid
            rss_before = bc.memory_mib(pid, "VmRSS")
            begin_ms = time.time() * 1000
            for _ in range(count):
                server.stop()
                lost = wait_link(client, ("lost",))
                bc.drain(master)
                server.start()
                back = wait_link(client, ("connected",))
                try:
                    bc.read_until(master, bc.radio_text("Dynamic RT at a distance"), 10)
                    resent = True
                except RuntimeError:
                    resent = False
                if program.poll() is not None:
                    crashes += 1
                    break
                if not (lost and back and resent):
                    failed += 1
            end_ms = time.time() * 1000
            rss_after = bc.memory_mib(pid, "VmRSS")
            rows, _ = bc.stall_rows(folder, "stalls.log", begin_ms, end_ms)
            own = bc.own_stalls([row for row in rows if row[1] > 100], [])
            print("%d reconnects of a network port with the dynamic RT running: %d crashes (goal 0), %d rounds "
                  "without lost, back and the RT sent again; %d stalls over 100 ms of the program's own (goal 0, "
                  "longest lateness logged %d ms); resident memory %.1f MiB before, %.1f MiB after (%+.1f MiB; "
                  "goal: flat)" % (count, crashes, failed, len(own), max([r[1] for r in rows], default=0),
                                   rss_before, rss_after, rss_after - rss_before))
        finally:
            if program.poll() is None:
                program.terminate()
                program.wait(30)
            server.stop()
            for fd in (master, slave, local_master, local_slave):
                os.close(fd)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?",
                        default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build"))
    parser.add_argument("--rounds", type=int, default=300)
    parser.add_argument("--reconnects", type=int, default=100)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    latency(build, args.rounds)
    reconnects(build, args.reconnects)


if __name__ == "__main__":
    main()
