#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""quiven-remote over HTTP, in front of the real program on a pseudo-terminal: each API call with and
without the key, a change without the CSRF token, an expired session, oversized bodies and headers, a slow
client, more busy connections than the bound, paths outside the page and a non-local address without a password. Each
refusal sends nothing to the encoder and leaves the server answering."""
import http.client
import json
import os
import socket
import ssl
import subprocess
import time
import unittest

import remote_station as rs

KEY = {"X-Api-Key": rs.API_KEY}
# Long enough for the program to have written a command it was given, short for a test.
QUIET_SECONDS = 0.7


def raw(port, data, timeout=10, source="127.0.0.1"):
    """What the server answers to `data` on a fresh connection from `source`, until it closes it."""
    with socket.create_connection(("127.0.0.1", port), timeout, source_address=(source, 0)) as s:
        try:
            s.sendall(data)
        except OSError:
            pass
        answer = b""
        try:
            while chunk := s.recv(65536):
                answer += chunk
        except OSError:
            pass
        return answer


class Stream:
    """A status stream opened with `headers` from `source`: its head, and its events as they come."""

    def __init__(self, port, path, headers, source="127.0.0.1"):
        self.socket = socket.create_connection(("127.0.0.1", port), 10, source_address=(source, 0))
        lines = "".join("%s: %s\r\n" % item for item in headers.items())
        self.socket.sendall(("GET %s HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n%s\r\n" % (path, port, lines)).encode())
        self.data = b""
        while b"\r\n\r\n" not in self.data:
            chunk = self.socket.recv(65536)
            if not chunk:
                break
            self.data += chunk
        self.head, _, self.data = self.data.partition(b"\r\n\r\n")
        self.status = int(self.head.split(b" ")[1]) if self.head else 0

    def event(self, wanted=lambda status: True, seconds=5):
        """The first status pushed that `wanted` accepts within `seconds`; None when none, or the stream ended."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while b"\n\n" in self.data:
                event, _, self.data = self.data.partition(b"\n\n")
                if event.startswith(b"data: "):
                    status = json.loads(event[6:])
                    if wanted(status):
                        return status
            self.socket.settimeout(max(0.01, end - time.monotonic()))
            try:
                chunk = self.socket.recv(65536)
            except socket.timeout:
                return None
            if not chunk:
                return None
            self.data += chunk
        return None

    def ended(self, seconds=5):
        """True when the server ends the stream within `seconds`."""
        self.socket.settimeout(seconds)
        try:
            while self.socket.recv(65536):
                pass
            return True
        except socket.timeout:
            return False
        except OSError:
            return True

    def close(self):
        self.socket.close()


def read_response(s):
    """One whole response from the socket `s` (head and the body its Content-Length gives)."""
    data = b""
    while b"\r\n\r\n" not in data:
        data += s.recv(65536)
    head, body = data.split(b"\r\n\r\n", 1)
    length = next(int(line.split(b":")[1]) for line in head.split(b"\r\n")
                  if line.lower().startswith(b"content-length:"))
    while len(body) < length:
        body += s.recv(65536)
    return head + b"\r\n\r\n" + body


class RemoteHttp(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.station = rs.Station(env_extra={"QUIVEN_REMOTE_SESSION_IDLE_MS": "1500"})
        cls.station.start_remote().wait_connected()
        cls.port = cls.station.port

    @classmethod
    def tearDownClass(cls):
        cls.station.close()

    @classmethod
    def call(cls, method, path, body=None, headers=None):
        return rs.request(cls.port, method, path, body, headers)

    def setUp(self):
        self.station.encoder.take()

    def assertNothingSent(self, needle=b"TA1"):
        self.assertIsNone(self.station.encoder.wait_for(needle, QUIET_SECONDS), "sent to the encoder")

    def assertStillAnswering(self):
        status, _, body = self.call("GET", "/api/status", headers=KEY)
        self.assertEqual(status, 200)
        self.assertTrue(body["running"])

    def login(self):
        status, headers, body = self.call("POST", "/login", {"password": rs.PASSWORD})
        self.assertEqual(status, 200, body)
        return headers["Set-Cookie"].split(";")[0], body["csrf"]

    def host(self):
        return "127.0.0.1:%d" % self.port

    def test_each_api_call_with_and_without_the_key(self):
        ta = lambda on: self.call("POST", "/api/ta", {"on": on}, KEY)
        self.assertEqual(ta(False)[0], 200)
        self.station.encoder.wait_for(b"TA0\r\n", 5)
        cases = [
            ("GET", "/api/status", None, {}),
            ("POST", "/api/ta", {"on": True}, {}),
            ("POST", "/api/ta", {"on": True}, {"X-Api-Key": "0" * 32}),
            ("POST", "/api/now-playing", {"title": "Refused - Song"}, {}),
            ("GET", "/api/now-playing?title=Refused", None, {}),
            ("GET", "/api/now-playing?title=Refused&key=" + "f" * 32, None, {}),
            ("POST", "/api/ta?key=" + rs.API_KEY, {"on": True}, {}),
        ]
        for method, path, body, headers in cases:
            with self.subTest(path=path, headers=headers):
                status, _, answer = self.call(method, path, body, headers)
                self.assertEqual(status, 401, answer)
                self.assertFalse(answer["ok"])
        self.assertNothingSent()
        self.assertNotEqual(self.call("GET", "/api/status", headers=KEY)[2]["nowPlaying"]["title"], "Refused")

        status, _, answer = ta(True)
        self.assertEqual(status, 200, answer)
        self.assertIsNotNone(self.station.encoder.wait_for(b"TA1\r\n", 5))
        self.assertTrue(self.call("GET", "/api/status", headers=KEY)[2]["ta"])
        self.assertEqual(ta(False)[0], 200)
        for method, path, body in (("POST", "/api/now-playing", {"title": "Artist - Posted"}),
                                   ("GET", "/api/now-playing?title=Artist%20-%20Got&key=" + rs.API_KEY, None)):
            with self.subTest(path=path):
                status, _, answer = self.call(method, path, body, KEY if method == "POST" else {})
                self.assertEqual(status, 200, answer)
                self.assertTrue(answer["ok"])

    def test_a_change_needs_the_session_and_its_csrf_token(self):
        cookie, csrf = self.login()
        ta = {"cmd": "send", "field": "ta", "value": True}
        for headers in ({"Cookie": cookie}, {"Cookie": cookie, "X-CSRF-Token": "0" * 64}, {"X-CSRF-Token": csrf},
                        KEY):
            with self.subTest(headers=headers):
                status, _, answer = self.call("POST", "/ui/command", ta, headers)
                self.assertIn(status, (401, 403), answer)
        self.assertNothingSent()
        status, _, answer = self.call("POST", "/ui/command", ta, {"Cookie": cookie, "X-CSRF-Token": csrf})
        self.assertEqual(status, 200, answer)
        self.assertIsNotNone(self.station.encoder.wait_for(b"TA1\r\n", 5))
        self.call("POST", "/ui/command", dict(ta, value=False), {"Cookie": cookie, "X-CSRF-Token": csrf})
        self.assertEqual(self.call("POST", "/logout", None, {"Cookie": cookie, "X-CSRF-Token": csrf})[0], 200)
        self.assertEqual(self.call("GET", "/ui/status", None, {"Cookie": cookie})[0], 401)

    def test_an_idle_session_expires(self):
        cookie, csrf = self.login()
        self.assertEqual(self.call("GET", "/ui/status", None, {"Cookie": cookie, "X-CSRF-Token": csrf})[0], 200)
        time.sleep(2.0)
        status, _, _ = self.call("POST", "/ui/command", {"cmd": "send", "field": "ta", "value": True},
                                 {"Cookie": cookie, "X-CSRF-Token": csrf})
        self.assertEqual(status, 401)
        self.assertEqual(self.call("GET", "/ui/status", None, {"Cookie": cookie, "X-CSRF-Token": csrf})[0], 401)
        self.assertNothingSent()

    def test_oversized_body_and_headers_are_cut_off(self):
        cases = [("body", {"Content-Type": "application/json"}, b'{"on":true,"pad":"' + b"x" * 17000 + b'"}', 413),
                 ("headers", {"X-Pad": "y" * 17000}, b'{"on":true}', 431),
                 ("chunked", {"Transfer-Encoding": "chunked"}, b'b\r\n{"on":true}\r\n0\r\n\r\n', 400)]
        for name, headers, body, expected in cases:
            with self.subTest(name):
                head = "".join("%s: %s\r\n" % item for item in dict(headers, **KEY).items())
                if "Transfer-Encoding" not in headers:
                    head += "Content-Length: %d\r\n" % len(body)
                sent = ("POST /api/ta HTTP/1.1\r\nHost: x\r\n" + head + "\r\n").encode() + body
                self.assertTrue(raw(self.port, sent).startswith(b"HTTP/1.1 %d" % expected))
        self.assertNothingSent()
        self.assertStillAnswering()

    def test_requests_just_within_the_limits_pass_in_pieces(self):
        pad = "z" * (15 * 1024)
        body = b'{"title":"Piece - By piece","pad":"' + b"p" * (15 * 1024) + b'"}'
        head = ("POST /api/now-playing HTTP/1.1\r\nHost: %s\r\nX-Api-Key: %s\r\nX-Pad: %s\r\n"
                "Content-Type: application/json\r\nContent-Length: %d\r\n\r\n"
                % (self.host(), rs.API_KEY, pad, len(body)))
        data = head.encode() + body
        with socket.create_connection(("127.0.0.1", self.port), 10) as s:
            for at in range(0, len(data), 4000):
                s.sendall(data[at:at + 4000])
                time.sleep(0.05)
            self.assertTrue(read_response(s).startswith(b"HTTP/1.1 200"))
            # The same connection serves the next request.
            s.sendall(b"GET /api/status HTTP/1.1\r\nX-Api-Key: " + rs.API_KEY.encode() + b"\r\n\r\n")
            self.assertTrue(read_response(s).startswith(b"HTTP/1.1 200"))


    def test_a_silent_client_is_cut_off(self):
        with socket.create_connection(("127.0.0.1", self.port), 30) as slow:
            slow.sendall(b"POST /api/ta HTTP/1.1\r\nX-Api-Key: " + rs.API_KEY.encode() + b"\r\nContent-Len")
            begin = time.monotonic()
            self.assertStillAnswering()
            self.assertEqual(slow.recv(100), b"", "closed without an answer")
            self.assertGreater(time.monotonic() - begin, 5)
        self.assertNothingSent()
        self.assertStillAnswering()

    def test_connections_over_the_bound_are_refused(self):
        # PER_ADDRESS from one address at most, the last KEPT_FOR_NEW places for addresses that hold none.
        full = (rs.MAX_CONNECTIONS - rs.KEPT_FOR_NEW) // rs.PER_ADDRESS
        sources = (["127.0.1.%d" % n for n in range(full) for _ in range(rs.PER_ADDRESS)] +
                   ["127.0.2.%d" % n for n in range(rs.MAX_CONNECTIONS - full * rs.PER_ADDRESS)])
        held = []
        try:
            for source in sources:
                held.append(socket.create_connection(("127.0.0.1", self.port), 10, source_address=(source, 0)))
                held[-1].sendall(b"GET /api/ta HTTP/1.1\r\nHost: x\r\n")  # a request under way
            self.assertTrue(raw(self.port, b"GET /api/status HTTP/1.1\r\n\r\n", source="127.0.3.1")
                            .startswith(b"HTTP/1.1 503"))
        finally:
            for s in held:
                s.close()
        end = time.monotonic() + 10
        closing = b"GET /api/status HTTP/1.1\r\nConnection: close\r\n\r\n"
        while raw(self.port, closing).startswith(b"HTTP/1.1 503"):
            self.assertLess(time.monotonic(), end)
            time.sleep(0.1)
        self.assertStillAnswering()

    def test_the_status_is_pushed_to_streams_while_their_session_lives(self):
        cookie, csrf = self.login()
        page = {"Cookie": cookie, "X-CSRF-Token": csrf}
        for path, headers in (("/api/events", {}), ("/api/events", {"X-Api-Key": "0" * 32}),
                              ("/ui/events", {"Cookie": cookie}), ("/ui/events", {"X-CSRF-Token": csrf}),
                              ("/ui/events", KEY)):
            with self.subTest(path=path, headers=headers):
                refused = Stream(self.port, path, headers)
                self.assertEqual(refused.status, 401, refused.head)
                refused.close()
        self.assertEqual(self.call("POST", "/api/events", None, KEY)[0], 405)
        streams = [Stream(self.port, "/api/events", KEY), Stream(self.port, "/ui/events", page)]
        try:
            for stream in streams:
                self.assertEqual(stream.status, 200, stream.head)
                self.assertIn(b"Content-Type: text/event-stream", stream.head)
                self.assertNotIn(b"Content-Length", stream.head)
                self.assertTrue(stream.event()["running"])
            self.assertEqual(self.call("POST", "/api/ta", {"on": True}, KEY)[0], 200)
            for stream in streams:
                self.assertIsNotNone(stream.event(lambda status: status["ta"] is True), "TA on was not pushed")
            self.call("POST", "/api/ta", {"on": False}, KEY)
            # A request sent on a stream's connection is not served: the stream goes on.
            streams[0].socket.sendall(b"GET /api/status HTTP/1.1\r\nX-Api-Key: " + rs.API_KEY.encode() + b"\r\n\r\n")
            self.assertIsNotNone(streams[0].event(lambda status: status["ta"] is False))
            self.assertNotIn(b"HTTP/1.1", streams[0].data)
            self.assertEqual(self.call("POST", "/logout", None, page)[0], 200)
            self.assertTrue(streams[1].ended(), "the page's stream outlived its session")
            self.call("POST", "/api/ta", {"on": True}, KEY)
            self.assertIsNotNone(streams[0].event(lambda status: status["ta"] is True), "the API stream ended")
            self.call("POST", "/api/ta", {"on": False}, KEY)
        finally:
            for stream in streams:
                stream.close()

    def test_streams_are_bounded_and_leave_the_address_its_requests(self):
        streams = []
        try:
            for _ in range(rs.STREAMS_PER_ADDRESS):
                streams.append(Stream(self.port, "/api/events", KEY, source="127.0.9.1"))
                self.assertEqual(streams[-1].status, 200)
            over = Stream(self.port, "/api/events", KEY, source="127.0.9.1")
            self.assertEqual(over.status, 503, over.head)
            over.close()
            streams.append(Stream(self.port, "/api/events", KEY, source="127.0.9.2"))
            self.assertEqual(streams[-1].status, 200)
            answer = raw(self.port, b"GET /api/status HTTP/1.1\r\nX-Api-Key: " + rs.API_KEY.encode() +
                         b"\r\nConnection: close\r\n\r\n", source="127.0.9.1")
            self.assertTrue(answer.startswith(b"HTTP/1.1 200"), answer[:100])
        finally:
            for stream in streams:
                stream.close()

    def test_paths_outside_the_page_are_not_found(self):
        for path in ("/../rds.ini", "/%2e%2e/rds.ini", "/%2e%2e%2frds.ini", "/..%2f..%2fetc/passwd",
                     "/page.js/../../rds.ini", "/%2E%2E/%2E%2E/etc/passwd"):
            with self.subTest(path=path):
                request = "GET %s HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n\r\n" % (path, self.host())
                answer = raw(self.port, request.encode())
                self.assertTrue(answer.startswith(b"HTTP/1.1 404"), answer[:100])
                self.assertNotIn(b"ApiKey", answer)
                self.assertNotIn(b"root:", answer)
        self.assertStillAnswering()

    def test_the_page_comes_without_secrets_and_with_its_guards(self):
        status, headers, page = self.call("GET", "/")
        self.assertEqual(status, 200)
        self.assertIn(b"Quiven remote control", page)
        self.assertNotIn(rs.API_KEY.encode(), page)
        self.assertIn("frame-ancestors 'none'", headers["Content-Security-Policy"])
        cookie = self.call("POST", "/login", {"password": rs.PASSWORD})[1]["Set-Cookie"]
        self.assertIn("HttpOnly", cookie)
        self.assertIn("SameSite=Strict", cookie)


    def test_the_cookie_alone_opens_nothing(self):
        cookie, csrf = self.login()
        ta = {"cmd": "send", "field": "ta", "value": True}
        for method, path, body in (("GET", "/session", None), ("GET", "/ui/status", None),
                                   ("POST", "/ui/command", ta), ("POST", "/logout", None)):
            with self.subTest(path=path):
                status, _, answer = self.call(method, path, body, {"Cookie": cookie})
                self.assertEqual(status, 401, answer)
                self.assertNotIn(csrf, json.dumps(answer))
        self.assertNothingSent()
        status, _, answer = self.call("GET", "/session", None, {"Cookie": cookie, "X-CSRF-Token": csrf})
        self.assertEqual(status, 200, answer)
        self.assertNotIn(csrf, json.dumps(answer))

    def test_other_host_names_are_refused_against_dns_rebinding(self):
        key = rs.API_KEY.encode()
        for host, expected in ((b"rebound.example:%d" % self.port, b"403"), (b"127.0.0.1:9", b"403"),
                               (b"localhost:%d" % self.port, b"200"), (self.host().encode(), b"200")):
            with self.subTest(host=host):
                answer = raw(self.port, b"GET /api/status HTTP/1.1\r\nHost: " + host + b"\r\nX-Api-Key: " + key +
                             b"\r\nConnection: close\r\n\r\n")
                self.assertTrue(answer.startswith(b"HTTP/1.1 " + expected), answer[:200])
        for path, body in ((b"/api/ta", b'{"on":true}'), (b"/login", b'{"password":"%s"}' % rs.PASSWORD.encode())):
            answer = raw(self.port, b"POST " + path + b" HTTP/1.1\r\nHost: rebound.example:%d\r\nX-Api-Key: " % self.port
                         + key + b"\r\nContent-Type: application/json\r\nContent-Length: %d\r\n"
                         b"Connection: close\r\n\r\n" % len(body) + body)
            self.assertTrue(answer.startswith(b"HTTP/1.1 403"), answer[:200])
            self.assertNotIn(b"Set-Cookie", answer)
        self.assertNothingSent()

    def test_cross_site_logins_neither_count_nor_lock_the_owner_out(self):
        form = {"Content-Type": "text/plain", "Origin": "http://127.0.0.1:9999"}
        for attempt in range(12):
            for headers in (form, {"Content-Type": "text/plain"},
                            {"Content-Type": "application/json", "Origin": "http://127.0.0.1:9999"}):
                with self.subTest(attempt=attempt, headers=headers):
                    status, _, answer = self.call("POST", "/login", b'{"password":"guess"}', headers)
                    self.assertIn(status, (400, 403), answer)
        status, _, answer = self.call("POST", "/login", {"password": rs.PASSWORD},
                                      {"Origin": "http://127.0.0.1:%d" % self.port})
        self.assertEqual(status, 200, answer)

    def test_plus_is_a_space_and_bytes_that_are_not_utf8_are_refused(self):
        key = "&key=" + rs.API_KEY
        form = {"Content-Type": "application/x-www-form-urlencoded", "X-Api-Key": rs.API_KEY}
        for method, path, body, headers, title in (
                ("GET", "/api/now-playing?title=Kino+-+Song" + key, None, {}, "Kino - Song"),
                ("POST", "/api/now-playing", b"title=%D0%9A%D0%B8%D0%BD%D0%BE+-+A%2BB", form,
                 "\u041a\u0438\u043d\u043e - A+B")):
            with self.subTest(path=path, body=body):
                status, _, answer = self.call(method, path, body, headers)
                self.assertEqual(status, 200, answer)
                self.assertEqual(self.call("GET", "/api/status", headers=KEY)[2]["nowPlaying"]["title"], title)
        for method, path, body, headers in (("GET", "/api/now-playing?title=Caf%E9" + key, None, {}),
                                            ("POST", "/api/now-playing", b"title=Caf%E9", form)):
            with self.subTest(path=path, body=body):
                status, _, answer = self.call(method, path, body, headers)
                self.assertEqual(status, 400, answer)
                self.assertIn("not UTF-8", answer["error"])
        self.assertEqual(self.call("GET", "/api/status", headers=KEY)[2]["nowPlaying"]["title"],
                         "\u041a\u0438\u043d\u043e - A+B")


class LoginLimits(unittest.TestCase):
    """Failed logins from many addresses (loopback has a whole /8 to send from)."""

    def test_failed_logins_from_many_addresses_are_limited_overall(self):
        station = rs.Station(start_program=False).start_remote()
        try:
            def login(password, source):
                connection = http.client.HTTPConnection("127.0.0.1", station.port, timeout=30,
                                                        source_address=(source, 0))
                try:
                    connection.request("POST", "/login", json.dumps({"password": password}),
                                       {"Content-Type": "application/json"})
                    response = connection.getresponse()
                    return response.status, json.loads(response.read())
                finally:
                    connection.close()
            for i in range(10):
                status, answer = login("guess %d" % i, "127.0.%d.%d" % (i // 200 + 2, i % 200 + 2))
                self.assertEqual(status, 401, answer)
            # Every address waits now, the owner's too, and the answer says why.
            status, answer = login(rs.PASSWORD, "127.0.9.9")
            self.assertEqual(status, 429, answer)
            self.assertIn("from all addresses", answer["error"])
        finally:
            station.close()


class Listening(unittest.TestCase):
    def test_a_non_local_address_needs_a_password(self):
        for password, refused in (("", True), (rs.password_hash("x"), False)):
            with self.subTest(password=bool(password)):
                station = rs.Station(start_program=False, remote_section={
                    "Address": "0.0.0.0", "Port": str(rs.free_port()), "Password": password})
                try:
                    remote = subprocess.Popen([os.path.join(rs.BUILD, "quiven-remote"), "--ini", station.ini],
                                              env=station.env, stderr=subprocess.PIPE, text=True)
                    try:
                        _, err = remote.communicate(timeout=3)
                    except subprocess.TimeoutExpired:
                        remote.terminate()
                        _, err = remote.communicate()
                    if refused:
                        self.assertNotEqual(remote.returncode, 0)
                        self.assertIn("refusing to listen on 0.0.0.0: no password is set", err)
                    else:
                        self.assertIn("without TLS", err)
                        self.assertIn("listening on http://0.0.0.0", err)
                finally:
                    station.close()

    def test_tls_serves_https_only_with_a_secure_cookie(self):
        station = rs.Station(start_program=False)
        try:
            cert, key = (os.path.join(station.work, name) for name in ("cert.pem", "key.pem"))
            subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                            "-days", "2", "-subj", "/CN=127.0.0.1"], check=True, capture_output=True)
            station.start_remote("--certificate", cert, "--key", key)
            context = ssl.create_default_context()
            context.check_hostname = False
            context.verify_mode = ssl.CERT_NONE
            connection = http.client.HTTPSConnection("127.0.0.1", station.port, timeout=10, context=context)
            connection.request("POST", "/login", json.dumps({"password": rs.PASSWORD}),
                               {"Content-Type": "application/json"})
            response = connection.getresponse()
            response.read()
            self.assertEqual(response.status, 200)
            self.assertIn("; Secure", response.headers["Set-Cookie"])
            connection.close()
            self.assertFalse(raw(station.port, b"GET / HTTP/1.1\r\n\r\n").startswith(b"HTTP/1.1 200"))
        finally:
            station.close()


class ProgramChild(unittest.TestCase):
    def test_the_program_runs_quiven_remote_while_ticked_and_ends_it_at_exit(self):
        station = rs.Station(start_program=False)
        try:
            with open(station.ini, "a", newline="") as out:
                out.write("Enabled=1\r\n")
            station.start_program()
            end = time.monotonic() + 30
            while True:
                try:
                    status, _, body = rs.request(station.port, "GET", "/api/status", headers=KEY, timeout=2)
                    break
                except OSError:
                    self.assertLess(time.monotonic(), end, "quiven-remote did not start")
                    time.sleep(0.1)
            self.assertEqual(status, 200, body)
            self.assertTrue(body["running"])
            station.stop_program()
            with self.assertRaises(OSError):
                rs.request(station.port, "GET", "/api/status", headers=KEY, timeout=2)
        finally:
            station.close()


if __name__ == "__main__":
    unittest.main(verbosity=2)
