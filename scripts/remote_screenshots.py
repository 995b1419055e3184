#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Pictures of the remote control page at a desktop's and a phone's width, in headless Chromium, in front
of the real program on a pseudo-terminal: docs/remote-desktop.png and docs/remote-phone.png.

Usage: /usr/bin/python3 scripts/remote_screenshots.py [build]
"""
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "remote"))
import remote_station as rs  # noqa: E402
import test_browser  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

DOCS = os.path.join(HERE, "..", "docs")
SIZES = (("remote-desktop.png", 1200, 820), ("remote-phone.png", 390, 1125))


def main():
    if len(sys.argv) > 1:
        rs.BUILD = os.path.abspath(sys.argv[1])
    station = rs.Station(ini_extra="Read thermometer=1\r\nInvert sensors=0\r\nSelect temperature=C\r\n",
                         report=b"<S21.5><H-3.0>")
    driver = None
    try:
        station.start_remote()
        driver = test_browser.browser()
        driver.get(station.url("/"))
        WebDriverWait(driver, 10).until(lambda d: d.find_element(By.ID, "login-box").is_displayed())
        driver.find_element(By.ID, "password").send_keys(rs.PASSWORD)
        driver.find_element(By.ID, "login").click()
        WebDriverWait(driver, 30).until(lambda d: "On the air" in d.find_element(By.ID, "state").text)
        for field, value in (("pi", "C201"), ("ps", "QUIVEN"), ("rt", "Morning show with the news at eight")):
            test_browser.command(station, {"cmd": "send", "field": field, "value": value})
        WebDriverWait(driver, 10).until(lambda d: "QUIVEN" in d.find_element(By.ID, "ps").text)
        WebDriverWait(driver, 10).until(lambda d: "21.5" in d.find_element(By.ID, "temp1").text)
        driver.find_element(By.ID, "rt-input").send_keys("Morning show with the news at eight")
        driver.find_element(By.ID, "rt-send").click()
        WebDriverWait(driver, 10).until(lambda d: "Done" in d.find_element(By.ID, "rt-result").text)
        for name, width, height in SIZES:
            driver.set_window_size(width, height)
            time.sleep(1.0)
            path = os.path.abspath(os.path.join(DOCS, name))
            driver.save_screenshot(path)
            print(path)
    finally:
        if driver:
            driver.quit()
        station.close()


if __name__ == "__main__":
    main()
