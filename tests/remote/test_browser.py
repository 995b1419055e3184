#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The remote control page in headless Chromium (Debian's chromium and chromium-driver), in front of the
real program on a pseudo-terminal: a wrong password is refused and slowed; after the login the PS and a
temperature the encoder reports appear; TA pressed reaches the encoder as "TA1"; the dynamic PS is
switched; a radio text is sent and its bytes read at the encoder; the program stopped shows "program not
running", greys the last values and says they may be stale, and recovers when it is back; logout. At a
phone's width "Log out" stays on one line and the text fields are 44 px tall. The session cookie, which
the browser also sends to another port of the same host, opens nothing there without the tab's token."""
import http.server
import json
import os
import socket
import threading
import time
import unittest

import remote_station as rs
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

# Generous limits: a slow machine must not fail these; the measured delays are printed.
APPEAR_SECONDS = 10


def browser():
    options = webdriver.ChromeOptions()
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--window-size=1200,900"):
        options.add_argument(argument)
    options.binary_location = "/usr/bin/chromium"
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def command(station, request):
    """One request on the program's command socket (as quiven-ctl sends it); its answer."""
    path = next(os.path.join(station.run, n) for n in os.listdir(station.run) if n.endswith(".commands"))
    with socket.socket(socket.AF_UNIX) as s:
        s.connect(path)
        s.sendall(json.dumps(request).encode() + b"\n")
        answer = b""
        while not answer.endswith(b"\n"):
            answer += s.recv(65536)
    return json.loads(answer)


class RemotePage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        work_files = "[Dynamic RT and PS]\r\nDynamic PS={ps}\r\nFrom file=1\r\n[Other settings]\r\n"
        cls.station = rs.Station(ini_extra="Read thermometer=1\r\nInvert sensors=0\r\nSelect temperature=C\r\n",
                                 report=b"<S21.5><H-3.0>")
        ps_file = os.path.join(cls.station.work, "ps.txt")
        with open(ps_file, "w") as out:
            out.write("DYNAMIC\r\n")
        with open(cls.station.ini, "a", newline="") as out:
            out.write(work_files.format(ps=ps_file))
        cls.station.stop_program()
        cls.station.start_program()
        cls.station.start_remote()
        cls.driver = browser()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.station.close()

    def text(self, element_id):
        return self.driver.find_element(By.ID, element_id).text

    def wait_text(self, element_id, wanted, seconds=APPEAR_SECONDS):
        """Seconds until the element's text contains `wanted`."""
        begin = time.monotonic()
        WebDriverWait(self.driver, seconds, poll_frequency=0.02).until(
            lambda d: wanted in d.find_element(By.ID, element_id).text)
        return time.monotonic() - begin

    def click(self, element_id):
        self.driver.find_element(By.ID, element_id).click()

    def login(self, password):
        field = self.driver.find_element(By.ID, "password")
        field.clear()
        field.send_keys(password)
        self.click("login")

    def stale(self):
        """Whether the page shows its values greyed, with the note saying they are not live: the PS, the RT
        and the TA and TP buttons all drawn grey."""
        grey = self.driver.execute_script("""
            const colour = (id) => getComputedStyle(document.getElementById(id)).color;
            const grey = (c) => { const [r, g, b] = c.match(/\\d+/g).map(Number);
                                  return Math.max(r, g, b) - Math.min(r, g, b) < 24 && r > 90 && r < 220; };
            return ['ps', 'rt', 'ta-button', 'tp-button', 'dps-button'].map((id) => grey(colour(id)));""")
        shown = self.driver.find_element(By.ID, "stale-note").is_displayed()
        self.assertEqual(set(grey), {shown}, "greyed %s, note shown %s" % (grey, shown))
        return shown

    def test_a_phone_width_keeps_log_out_on_one_line_and_fields_44_px_tall(self):
        d = self.driver
        d.set_window_size(390, 844)
        try:
            d.get(self.station.url("/"))
            WebDriverWait(d, APPEAR_SECONDS).until(lambda d: d.find_element(By.ID, "login-box").is_displayed())
            self.login(rs.PASSWORD)
            WebDriverWait(d, APPEAR_SECONDS).until(lambda d: d.find_element(By.ID, "control").is_displayed())
            self.wait_text("state", "On the air", 30)
            for state in ("On the air", "encoder disconnected", "program not running"):
                width, lines, beside, heights = d.execute_script("""
                    document.getElementById('state').textContent = arguments[0];
                    const button = document.getElementById('logout');
                    const range = document.createRange();
                    range.selectNodeContents(button);
                    const b = button.getBoundingClientRect();
                    const title = document.querySelector('header h1').getBoundingClientRect();
                    const heights = [...document.querySelectorAll('input')].filter((i) => i.offsetParent)
                        .map((i) => [i.id, i.getBoundingClientRect().height]);
                    return [window.innerWidth, range.getClientRects().length,
                            b.top < title.bottom && b.bottom > title.top && b.left > title.right, heights];""", state)
                self.assertLessEqual(width, 390)
                self.assertEqual(lines, 1, "the text of Log out wraps")
                self.assertTrue(beside, "Log out is not beside the title with the state " + state)
            self.assertEqual(len(heights), 3)
            for name, height in heights:
                self.assertGreaterEqual(height, 44, name)
            self.click("logout")
            WebDriverWait(d, APPEAR_SECONDS).until(lambda d: d.find_element(By.ID, "login-box").is_displayed())
            self.assertGreaterEqual(d.find_element(By.ID, "password").size["height"], 44)
        finally:
            d.set_window_size(1200, 900)

    def test_with_no_stream_left_the_page_asks_for_the_status(self):
        held = []
        try:
            # Every status stream of the browser's address is taken: the page's is refused.
            for _ in range(rs.STREAMS_PER_ADDRESS):
                s = socket.create_connection(("127.0.0.1", self.station.port), 10)
                s.sendall(b"GET /api/events HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nX-Api-Key: %s\r\n\r\n"
                          % (self.station.port, rs.API_KEY.encode()))
                self.assertIn(b" 200 ", s.recv(100))
                held.append(s)
            d = self.driver
            d.get(self.station.url("/"))
            WebDriverWait(d, APPEAR_SECONDS).until(
                lambda d: d.find_element(By.ID, "login-box").is_displayed() or d.find_element(By.ID, "control")
                .is_displayed())
            if d.find_element(By.ID, "login-box").is_displayed():
                self.login(rs.PASSWORD)
            self.wait_text("state", "On the air", 30)
            for on, shown in ((True, "on"), (False, "off")):
                status, _, answer = rs.request(self.station.port, "POST", "/api/ta", {"on": on},
                                               {"X-Api-Key": rs.API_KEY})
                self.assertEqual(status, 200, answer)
                self.wait_text("ta", shown)
            self.assertFalse(self.stale())
            with open(os.path.join(self.station.work, "output.log"), "rb") as log:
                self.assertIn(b"refused a status stream", log.read())
        finally:
            for s in held:
                s.close()

    def test_the_cookie_sent_to_another_port_opens_nothing(self):
        seen = []

        class Other(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                seen.append(self.headers.get("Cookie", ""))
                self.send_response(200)
                self.send_header("Content-Type", "text/html")
                self.end_headers()
                self.wfile.write(b"<p>another service</p>")

            def log_message(self, *args):
                pass

        other = http.server.HTTPServer(("127.0.0.1", 0), Other)
        threading.Thread(target=other.serve_forever, daemon=True).start()
        d = self.driver
        try:
            d.get(self.station.url("/"))
            WebDriverWait(d, APPEAR_SECONDS).until(lambda d: d.find_element(By.ID, "login-box").is_displayed())
            self.login(rs.PASSWORD)
            WebDriverWait(d, APPEAR_SECONDS).until(lambda d: d.find_element(By.ID, "control").is_displayed())
            d.get("http://127.0.0.1:%d/" % other.server_address[1])
            cookie = next((c.strip() for c in seen[-1].split(";") if c.strip().startswith("quiven_session=")), None)
            self.assertIsNotNone(cookie, "the browser sends the cookie to another port of the host")
            # The other service tries it: it reads no token and puts nothing on the air.
            self.station.encoder.take()
            status, _, answer = rs.request(self.station.port, "GET", "/session", headers={"Cookie": cookie})
            self.assertEqual(status, 401, answer)
            self.assertNotIn("csrf", answer)
            for headers in ({"Cookie": cookie}, {"Cookie": cookie, "X-CSRF-Token": ""}):
                status, _, answer = rs.request(self.station.port, "POST", "/ui/command",
                                               {"cmd": "send", "field": "ta", "value": True}, headers)
                self.assertEqual(status, 401, answer)
            self.assertIsNone(self.station.encoder.wait_for(b"TA1", 0.7))
            # The page's own tab is still logged in, and logs out.
            d.get(self.station.url("/"))
            WebDriverWait(d, APPEAR_SECONDS).until(lambda d: d.find_element(By.ID, "control").is_displayed())
            self.click("logout")
            WebDriverWait(d, APPEAR_SECONDS).until(lambda d: d.find_element(By.ID, "login-box").is_displayed())
        finally:
            other.shutdown()
            other.server_close()

    def test_the_page_end_to_end(self):
        d = self.driver
        d.get(self.station.url("/"))
        WebDriverWait(d, APPEAR_SECONDS).until(lambda d: d.find_element(By.ID, "login-box").is_displayed())

        # A wrong password is refused, and the next try at once is slowed.
        self.login("wrong")
        self.wait_text("login-result", "wrong password")
        self.login(rs.PASSWORD)
        self.wait_text("login-result", "too many failed logins")
        time.sleep(1.1)
        self.login(rs.PASSWORD)
        WebDriverWait(d, APPEAR_SECONDS).until(lambda d: d.find_element(By.ID, "control").is_displayed())
        self.wait_text("state", "On the air", 30)

        # The radio text sent to the encoder and the temperature it reports show on the page (the station's
        # model has no static PS: its PS is the scrolling or paged one).
        command(self.station, {"cmd": "send", "field": "rt", "value": "REMOTE"})
        self.assertIsNotNone(self.station.encoder.wait_for(b"RTREMOTE", APPEAR_SECONDS))
        print("RT on the page %.3f s after it reached the encoder" % self.wait_text("rt", "REMOTE"))
        print("temperature on the page after %.3f s" % self.wait_text("temp1", "21.5"))

        # TA pressed reaches the encoder.
        self.station.encoder.take()
        begin = time.monotonic()
        self.click("ta-button")
        self.assertIsNotNone(self.station.encoder.wait_for(b"TA1\r\n", APPEAR_SECONDS))
        print("TA pressed -> TA1 at the encoder: %.1f ms" % ((time.monotonic() - begin) * 1000))
        self.wait_text("ta-result", "Done")
        self.wait_text("ta", "on")
        self.click("ta-button")
        self.assertIsNotNone(self.station.encoder.wait_for(b"TA0\r\n", APPEAR_SECONDS))

        # The dynamic PS switched: the page shows the outcome and then the program's own state of it.
        self.click("dps-button")
        self.wait_text("dps-result", "Done")
        program_dps = "on" if command(self.station, {"cmd": "status"})["dps"]["on"] else "off"
        self.wait_text("dps", program_dps)
        self.wait_text("dps-button", "Dynamic PS: " + program_dps)

        # A radio text sent: its bytes at the encoder.
        self.driver.find_element(By.ID, "rt-input").send_keys("Hello from the page")
        self.click("rt-send")
        self.assertIsNotNone(self.station.encoder.wait_for(b"RT" + b"Hello from the page".ljust(64) + b"\r\n",
                                                           APPEAR_SECONDS))
        self.wait_text("rt-result", "Done")

        # The program stopped: the page says so, greys the last values and switches, and recovers when it
        # is back.
        self.assertFalse(self.stale())
        self.station.stop_program()
        self.wait_text("state", "program not running")
        self.assertTrue(self.stale())
        self.assertIn("may no longer be on the air", self.text("stale-note"))
        self.click("tp-button")
        self.wait_text("tp-result", "Not done: program not running")
        self.station.start_program()
        self.wait_text("state", "On the air", 30)
        self.assertFalse(self.stale())

        # Logout: back at the login, and the page's calls are refused.
        self.click("logout")
        WebDriverWait(d, APPEAR_SECONDS).until(lambda d: d.find_element(By.ID, "login-box").is_displayed())
        d.get(self.station.url("/"))
        WebDriverWait(d, APPEAR_SECONDS).until(lambda d: d.find_element(By.ID, "login-box").is_displayed())


if __name__ == "__main__":
    unittest.main(verbosity=2)
