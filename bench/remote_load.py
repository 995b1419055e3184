#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Load figures of the browser remote control, on loopback, against the real program on a pseudo-terminal.

Usage: /usr/bin/python3 bench/remote_load.py [build] [--clients 100] [--seconds 60] [--presses 20]

1. The program and quiven-remote idle for 15 s (no client): their processor share.
2. CLIENTS clients each ask GET /api/status once a second, each on a fresh connection (at most 64 are
   served at once: a hundred kept-alive connections would be over the limit), for SECONDS s: the processor share (of one core) and resident memory of both processes, the answers and
   their times.
3. TA pressed PRESSES times in the page in headless Chromium: the time from the click (the page's own
   script included) to "TA1"/"TA0" at the encoder's end of the pseudo-terminal.
"""
import argparse
import os
import statistics
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "remote"))
import remote_station as rs  # noqa: E402

TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def rss_mib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def shares(station, seconds, during=None):
    """Processor share (% of one core) of the program and quiven-remote over `seconds`; peak RSS of both."""
    pids = {"quiven": station.program.pid, "quiven-remote": station.remote.pid}
    before = {name: cpu_seconds(pid) for name, pid in pids.items()}
    peak = {name: 0.0 for name in pids}
    begin = time.monotonic()
    while time.monotonic() - begin < seconds:
        for name, pid in pids.items():
            peak[name] = max(peak[name], rss_mib(pid))
        time.sleep(0.5)
    elapsed = time.monotonic() - begin
    share = {name: 100.0 * (cpu_seconds(pid) - before[name]) / elapsed for name, pid in pids.items()}
    return share, peak


def poller(port, stop, times, failures, offset):
    time.sleep(offset)
    import http.client
    next_at = time.monotonic()
    while not stop.is_set():
        connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
        try:
            begin = time.monotonic()
            connection.request("GET", "/api/status", headers={"X-Api-Key": rs.API_KEY, "Connection": "close"})
            response = connection.getresponse()
            response.read()
            if response.status == 200:
                times.append(time.monotonic() - begin)
            else:
                failures.append(response.status)
        except OSError as error:
            failures.append(str(error))
        finally:
            connection.close()
        next_at += 1.0
        stop.wait(max(0.0, next_at - time.monotonic()))


def press_latencies(station, presses):
    from selenium.webdriver.common.by import By
    from selenium.webdriver.support.ui import WebDriverWait
    import test_browser
    driver = test_browser.browser()
    try:
        driver.get(station.url("/"))
        WebDriverWait(driver, 10).until(lambda d: d.find_element(By.ID, "login-box").is_displayed())
        driver.find_element(By.ID, "password").send_keys(rs.PASSWORD)
        driver.find_element(By.ID, "login").click()
        WebDriverWait(driver, 30).until(lambda d: "On the air" in d.find_element(By.ID, "state").text)
        results = []
        for press in range(presses):
            wanted = b"TA1\r\n" if press % 2 == 0 else b"TA0\r\n"
            WebDriverWait(driver, 10).until(
                lambda d: d.find_element(By.ID, "ta").text == ("off" if press % 2 == 0 else "on"))
            station.encoder.take()
            begin = time.monotonic()
            driver.execute_script("document.getElementById('ta-button').click()")
            took = station.encoder.wait_for(wanted, 10)
            if took is not None:
                results.append((time.monotonic() - begin) * 1000)
        return results
    finally:
        driver.quit()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?")
    parser.add_argument("--clients", type=int, default=100)
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--presses", type=int, default=20)
    args = parser.parse_args()
    if args.build:
        rs.BUILD = os.path.abspath(args.build)
    station = rs.Station()
    try:
        station.start_remote()
        end = time.monotonic() + 30
        while not rs.request(station.port, "GET", "/api/status", headers={"X-Api-Key": rs.API_KEY})[2].get(
                "connected"):
            if time.monotonic() > end:
                raise RuntimeError("the program did not connect")
            time.sleep(0.2)
        idle, idle_rss = shares(station, 15)
        print("idle 15 s: quiven %.2f %% of a core, quiven-remote %.2f %%; RSS %.1f / %.1f MiB"
              % (idle["quiven"], idle["quiven-remote"], idle_rss["quiven"], idle_rss["quiven-remote"]))

        stop = threading.Event()
        times, failures = [], []
        threads = [threading.Thread(target=poller, args=(station.port, stop, times, failures,
                                                         i / args.clients), daemon=True)
                   for i in range(args.clients)]
        for t in threads:
            t.start()
        time.sleep(2)
        load, load_rss = shares(station, args.seconds)
        stop.set()
        for t in threads:
            t.join()
        total = load["quiven"] + load["quiven-remote"]
        print("%d clients x 1 status/s for %.0f s: quiven %.2f %% of a core, quiven-remote %.2f %%, together "
              "%.2f %% (goal < 1 %%); peak RSS quiven %.1f MiB, quiven-remote %.1f MiB (goal < 30 MiB)"
              % (args.clients, args.seconds, load["quiven"], load["quiven-remote"], total, load_rss["quiven"],
                 load_rss["quiven-remote"]))
        if times:
            ordered = sorted(times)
            print("  %d answers, %d failures; answer time median %.2f ms, 99th percentile %.2f ms, max %.2f ms"
                  % (len(times), len(failures), 1000 * statistics.median(ordered),
                     1000 * ordered[int(0.99 * (len(ordered) - 1))], 1000 * ordered[-1]))
        latencies = press_latencies(station, args.presses)
        if latencies:
            print("TA pressed in the page -> TA1/TA0 at the encoder, %d presses: median %.1f ms, max %.1f ms "
                  "(goal < 20 ms)" % (len(latencies), statistics.median(latencies), max(latencies)))
    finally:
        station.close()


if __name__ == "__main__":
    main()
