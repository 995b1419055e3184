#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Load figures of the browser remote control, on loopback, against the real program on a pseudo-terminal.

Usage: /usr/bin/python3 bench/remote_load.py [build] [--clients 100] [--seconds 60] [--presses 20]

1. The program and quiven-remote for 15 s with no client but a title pushed once a second: their
   processor share.
2. CLIENTS clients for SECONDS s, each from an address of its own (127.0.0.2 on: the whole of 127/8 is
   this machine), while a title is pushed once a second (so the status changes every second):
   - by default each follows the status pushed on a stream (GET /api/events), as an open page does;
   - with --poll each asks GET /api/status once a second on a connection it keeps alive;
   - with --fresh each asks once a second on a new connection, all from 127.0.0.1.
   The processor share (of one core) and resident memory of both processes, the answers and their times
   (for streams: the events each client got).
3. With the clients still at it, TA pressed PRESSES times in the page in headless Chromium: the time from
   the click on the page's clock (the page's own script included) to "TA1"/"TA0" read at the encoder's
   end of the pseudo-terminal on this machine's (both are the system's wall clock). The page clicks 50 ms
   after the WebDriver call that asks it to, so that the call's own traffic is not in the figure (it is
   printed apart).
"""
import argparse
import multiprocessing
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


def poller(port, number, fresh, stop, times, failures, offset):
    """One client: GET /api/status once a second until `stop`."""
    import http.client
    time.sleep(offset)
    source = None if fresh else ("127.0.0.%d" % (2 + number % 250), 0)
    headers = {"X-Api-Key": rs.API_KEY}
    if fresh:
        headers["Connection"] = "close"
    connection = None
    next_at = time.monotonic()
    while not stop.is_set():
        if connection is None:
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10, source_address=source)
        try:
            begin = time.monotonic()
            connection.request("GET", "/api/status", headers=headers)
            response = connection.getresponse()
            response.read()
            if response.status == 200:
                times.append(time.monotonic() - begin)
            else:
                failures.append(response.status)
            if fresh or response.will_close:
                connection.close()
                connection = None
        except (OSError, http.client.HTTPException) as error:
            failures.append(str(error))
            connection.close()
            connection = None
        next_at += 1.0
        stop.wait(max(0.0, next_at - time.monotonic()))
    if connection is not None:
        connection.close()


def followers(port, clients, stop, counts):
    """`clients` clients following the pushed status until `stop`, each from an address of its own, read by
    one thread (a hundred threads waking at each event would load the machine more than the server does):
    counts the events of each."""
    import selectors
    import socket
    chooser = selectors.DefaultSelector()
    for number in range(clients):
        s = socket.create_connection(("127.0.0.1", port), 10, source_address=("127.0.0.%d" % (2 + number % 250), 0))
        s.sendall(b"GET /api/events HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nX-Api-Key: %s\r\n\r\n"
                  % (port, rs.API_KEY.encode()))
        s.setblocking(False)
        chooser.register(s, selectors.EVENT_READ, number)
        counts[number] = 0
    while not stop.is_set() and chooser.get_map():
        for key, _ in chooser.select(0.5):
            try:
                chunk = key.fileobj.recv(65536)
            except BlockingIOError:
                continue
            if not chunk:
                chooser.unregister(key.fileobj)
                key.fileobj.close()
                continue
            counts[key.data] += chunk.count(b"data: ")
    for key in list(chooser.get_map().values()):
        key.fileobj.close()


def run_clients(port, clients, polling, fresh, stop, results):
    """Runs the clients until `stop`; puts (answer times, failures, events per client) on `results`."""
    times, failures, counts = [], [], {}
    if polling:
        threads = [threading.Thread(target=poller, args=(port, i, fresh, stop, times, failures, i / clients),
                                    daemon=True) for i in range(clients)]
    else:
        threads = [threading.Thread(target=followers, args=(port, clients, stop, counts), daemon=True)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    results.put((times, failures, counts))


def changer(port, stop):
    """Pushes a new title once a second, so that the status changes every second."""
    n = 0
    while not stop.wait(1.0):
        n += 1
        rs.request(port, "POST", "/api/now-playing", body=("{\"title\":\"Title %d\"}" % n).encode(),
                   headers={"X-Api-Key": rs.API_KEY, "Content-Type": "application/json"})


def arrival(encoder, needle, seconds):
    """The wall-clock time (time.time()) at which `needle` was seen at the encoder, None when it was not."""
    end = time.monotonic() + seconds
    collected = b""
    while time.monotonic() < end:
        collected += encoder.take()
        if needle in collected:
            return time.time()
        time.sleep(0.0005)
    return None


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
        results, scripted = [], []
        for press in range(presses):
            wanted = b"TA1\r\n" if press % 2 == 0 else b"TA0\r\n"
            # Before the first switch TA reads "-": nothing of it has gone out yet.
            WebDriverWait(driver, 10).until(
                lambda d: d.find_element(By.ID, "ta").text in (("off", "-") if press % 2 == 0 else ("on",)))
            station.encoder.take()
            begin = time.monotonic()
            # The click comes 50 ms after the WebDriver call, which has answered by then (a person's
            # click has no WebDriver traffic beside it); its time is taken on the page's own clock (the
            # system's wall clock, as time.time() here) and read afterwards.
            driver.execute_script(
                "window.clickedAt = 0; setTimeout(() => { window.clickedAt = performance.timeOrigin + "
                "performance.now(); document.getElementById('ta-button').click(); }, 50);")
            scripted.append((time.monotonic() - begin) * 1000)
            arrived = arrival(station.encoder, wanted, 10)
            clicked = driver.execute_script("return window.clickedAt;")
            if arrived is not None and clicked:
                results.append(arrived * 1000 - clicked)
        print("  (the WebDriver call that asks for the click, not in the figure: median %.1f ms, max %.1f ms)" % (statistics.median(scripted),
                                                                               max(scripted)))
        return results
    finally:
        driver.quit()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?")
    parser.add_argument("--clients", type=int, default=100)
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--presses", type=int, default=20)
    parser.add_argument("--poll", action="store_true", help="clients ask for the status once a second")
    parser.add_argument("--fresh", action="store_true", help="... each time on a new connection")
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
        stop = threading.Event()
        change = threading.Thread(target=changer, args=(station.port, stop), daemon=True)
        change.start()
        idle, idle_rss = shares(station, 15)
        print("no client, a title pushed each second, 15 s: quiven %.2f %% of a core, quiven-remote %.2f %%; RSS %.1f / %.1f MiB"
              % (idle["quiven"], idle["quiven-remote"], idle_rss["quiven"], idle_rss["quiven-remote"]))

        polling = args.poll or args.fresh
        # The clients run in a process of their own, so that they do not hold up this one's timing.
        results = multiprocessing.Queue()
        client_stop = multiprocessing.Event()
        clients = multiprocessing.Process(target=run_clients, args=(station.port, args.clients, polling, args.fresh,
                                                                    client_stop, results))
        clients.start()
        time.sleep(2)
        load, load_rss = shares(station, args.seconds)
        latencies = press_latencies(station, args.presses)
        client_stop.set()
        times, failures, counts = results.get(timeout=60)
        clients.join()
        stop.set()
        change.join()
        total = load["quiven"] + load["quiven-remote"]
        mode = ("asking on a new connection each time" if args.fresh else "asking once a second" if args.poll
                else "following the pushed status")
        print("%d clients (%s), a title pushed each second, %.0f s: quiven %.2f %% of a core, quiven-remote "
              "%.2f %%, together %.2f %% (goal < 1 %%); peak RSS quiven %.1f MiB, quiven-remote %.1f MiB "
              "(goal < 30 MiB)"
              % (args.clients, mode, args.seconds, load["quiven"], load["quiven-remote"], total, load_rss["quiven"],
                 load_rss["quiven-remote"]))
        if times:
            ordered = sorted(times)
            print("  %d answers, %d failures; answer time median %.2f ms, 99th percentile %.2f ms, max %.2f ms"
                  % (len(times), len(failures), 1000 * statistics.median(ordered),
                     1000 * ordered[int(0.99 * (len(ordered) - 1))], 1000 * ordered[-1]))
        if counts or not polling:
            got = sorted(counts.get(i, 0) for i in range(args.clients))
            print("  events per client: least %d, median %d, most %d" % (got[0], got[len(got) // 2], got[-1]))
        if latencies:
            ordered = sorted(latencies)
            print("TA pressed in the page -> TA1/TA0 at the encoder, %d presses: median %.1f ms, 95th percentile "
                  "%.1f ms, max %.1f ms (goal < 20 ms); the five slowest %s"
                  % (len(ordered), statistics.median(ordered), ordered[int(0.95 * (len(ordered) - 1))], ordered[-1],
                     ", ".join("%.1f" % v for v in ordered[-5:])))
    finally:
        station.close()


if __name__ == "__main__":
    main()
