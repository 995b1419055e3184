#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""One quiven-remote serving two profiles, each in front of its own real program on its own
pseudo-terminal: the default profile (COM3) and "site-b" (COM4, its own rds.ini with its own password and
API key). TA through the API with profile= reaches only that profile's encoder; each profile's key and
login open that profile only; an unknown profile is refused; in headless Chromium the choice at the top
of the page switches between the two, each with its own login."""
import os
import subprocess
import time
import unittest

import remote_station as rs
import test_browser
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait

PROFILE = "site-b"
KEY_B = "fedcba9876543210fedcba9876543210"
PASSWORD_B = "battery staple b"
KEY = {"X-Api-Key": rs.API_KEY}
KEY_OF_B = {"X-Api-Key": KEY_B}
QUIET_SECONDS = 0.7
APPEAR_SECONDS = 10


def status(port, profile, headers):
    query = "?profile=" + profile if profile else ""
    return rs.request(port, "GET", "/api/status" + query, headers=headers)


class TwoProfiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.station = rs.Station()
        folder = os.path.join(cls.station.home, "profiles", PROFILE)
        os.makedirs(folder)
        with open(os.path.join(folder, "rds.ini"), "w", newline="") as out:
            out.write("[Select device]\r\nCOM Port=COM 4\r\nDevice=0\r\n[Other settings]\r\nAuto connect=1\r\n"
                      "[Remote control]\r\nApiKey=%s\r\nPassword=%s\r\n" % (KEY_B, rs.password_hash(PASSWORD_B)))
        # A profile folder without a password or key of its own is not served.
        os.makedirs(os.path.join(cls.station.home, "profiles", "unserved"))
        cls.encoder_b = rs.EncoderThread(os.path.join(cls.station.work, "ports", "COM4"))
        cls.program_b = subprocess.Popen([os.path.join(rs.BUILD, "quiven"), "--profile", PROFILE],
                                         env=cls.station.env, stdout=cls.station.log, stderr=cls.station.log)
        end = time.monotonic() + 30
        while not any("-profile-" + PROFILE in name and name.endswith(".commands")
                      for name in os.listdir(cls.station.run)):
            if time.monotonic() > end:
                raise RuntimeError("the profile's program did not open its command socket")
            time.sleep(0.02)
        cls.station.start_remote()
        cls.station.wait_connected()
        end = time.monotonic() + 30
        while not status(cls.station.port, PROFILE, KEY_OF_B)[2].get("connected"):
            if time.monotonic() > end:
                raise RuntimeError("the profile's program did not connect to its encoder")
            time.sleep(0.2)

    @classmethod
    def tearDownClass(cls):
        cls.program_b.terminate()
        cls.program_b.wait(30)
        cls.encoder_b.stop()
        cls.station.close()

    def test_each_profile_answers_with_its_own_program(self):
        for profile, headers, port in (("", KEY, "COM 3"), (PROFILE, KEY_OF_B, "COM 4")):
            with self.subTest(profile=profile):
                code, _, body = status(self.station.port, profile, headers)
                self.assertEqual(code, 200, body)
                self.assertIn(port, body["port"])

    def test_ta_reaches_only_the_encoder_of_the_profile_named(self):
        port = self.station.port
        ways = (("query", "/api/ta?profile=" + PROFILE, {"on": True}),
                ("json body", "/api/ta", {"on": True, "profile": PROFILE}),
                ("form body", "/api/ta", b"on=1&profile=" + PROFILE.encode()))
        for way, path, body in ways:
            with self.subTest(way=way):
                headers = dict(KEY_OF_B)
                if isinstance(body, bytes):
                    headers["Content-Type"] = "application/x-www-form-urlencoded"
                self.station.encoder.take()
                code, _, answer = rs.request(port, "POST", path, body, headers)
                self.assertEqual(code, 200, answer)
                self.assertIsNotNone(self.encoder_b.wait_for(b"TA1\r\n", 5))
                self.assertIsNone(self.station.encoder.wait_for(b"TA1", QUIET_SECONDS), "sent to the default")
                rs.request(port, "POST", "/api/ta?profile=" + PROFILE, {"on": False}, KEY_OF_B)
                self.encoder_b.wait_for(b"TA0\r\n", 5)
        self.encoder_b.take()
        code, _, answer = rs.request(port, "POST", "/api/ta", {"on": True}, KEY)
        self.assertEqual(code, 200, answer)
        self.assertIsNotNone(self.station.encoder.wait_for(b"TA1\r\n", 5))
        self.assertIsNone(self.encoder_b.wait_for(b"TA1", QUIET_SECONDS), "sent to the profile")
        rs.request(port, "POST", "/api/ta", {"on": False}, KEY)
        self.station.encoder.wait_for(b"TA0\r\n", 5)

    def test_a_key_or_login_opens_its_own_profile_only(self):
        port = self.station.port
        refusals = (("the default's key on the profile", "/api/status?profile=" + PROFILE, KEY, 401),
                    ("the profile's key on the default", "/api/status", KEY_OF_B, 401),
                    ("a profile not served", "/api/status?profile=unserved", KEY, 404),
                    ("no such profile", "/api/status?profile=nowhere", KEY, 404),
                    ("not a profile name", "/api/status?profile=..%2Fx", KEY, 404))
        for name, path, headers, wanted in refusals:
            with self.subTest(name):
                code, _, body = rs.request(port, "GET", path, headers=headers)
                self.assertEqual(code, wanted, body)
                self.assertFalse(body["ok"])
        code, _, body = rs.request(port, "POST", "/api/ta?profile=" + PROFILE,
                                   {"on": True, "profile": "other"}, KEY_OF_B)
        self.assertEqual((code, body["error"]), (400, "profile: the query and the body name different ones"))
        self.assertIsNone(self.encoder_b.wait_for(b"TA1", QUIET_SECONDS))
        # A login to the default profile does not open the other: its cookie has a name of its own.
        code, headers, body = rs.request(port, "POST", "/login", {"password": rs.PASSWORD})
        self.assertEqual(code, 200, body)
        cookie = headers["Set-Cookie"].split(";")[0]
        self.assertTrue(cookie.startswith("quiven_session="))
        page = {"Cookie": cookie, "X-CSRF-Token": body["csrf"]}
        self.assertEqual(rs.request(port, "GET", "/ui/status", headers=page)[0], 200)
        self.assertEqual(rs.request(port, "GET", "/ui/status?profile=" + PROFILE, headers=page)[0], 401)
        self.assertEqual(rs.request(port, "POST", "/login?profile=" + PROFILE, {"password": rs.PASSWORD})[0], 401)
        code, _, session = rs.request(port, "GET", "/session?profile=" + PROFILE)
        self.assertEqual((code, session["profiles"]), (401, ["", PROFILE]))

    def login(self, password):
        d = self.driver
        WebDriverWait(d, APPEAR_SECONDS).until(lambda d: d.find_element(By.ID, "login-box").is_displayed())
        d.find_element(By.ID, "password").send_keys(password)
        d.find_element(By.ID, "login").click()
        WebDriverWait(d, APPEAR_SECONDS).until(lambda d: d.find_element(By.ID, "control").is_displayed())

    def shows_port(self, port):
        WebDriverWait(self.driver, APPEAR_SECONDS).until(lambda d: port in d.find_element(By.ID, "port").text)

    def test_the_choice_at_the_top_switches_between_the_profiles(self):
        self.driver = test_browser.browser()
        try:
            d = self.driver
            d.get(self.station.url("/"))
            WebDriverWait(d, APPEAR_SECONDS).until(lambda d: d.find_element(By.ID, "profile").is_displayed())
            choice = Select(d.find_element(By.ID, "profile"))
            self.assertEqual([o.text for o in choice.options], ["(default)", PROFILE])
            self.login(rs.PASSWORD)
            self.shows_port("COM 3")
            Select(d.find_element(By.ID, "profile")).select_by_value(PROFILE)
            self.login(PASSWORD_B)
            self.shows_port("COM 4")
            self.assertIn("profile=" + PROFILE, d.current_url)
            d.find_element(By.ID, "ta-button").click()
            self.assertIsNotNone(self.encoder_b.wait_for(b"TA1\r\n", APPEAR_SECONDS))
            self.assertIsNone(self.station.encoder.wait_for(b"TA1", QUIET_SECONDS))
            d.find_element(By.ID, "ta-button").click()
            self.assertIsNotNone(self.encoder_b.wait_for(b"TA0\r\n", APPEAR_SECONDS))
            # Back to the default profile: its login still holds.
            Select(d.find_element(By.ID, "profile")).select_by_value("")
            WebDriverWait(d, APPEAR_SECONDS).until(lambda d: d.find_element(By.ID, "control").is_displayed())
            self.shows_port("COM 3")
        finally:
            self.driver.quit()


if __name__ == "__main__":
    unittest.main()
