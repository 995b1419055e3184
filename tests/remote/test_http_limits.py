#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""quiven-remote's limits on raw sockets, in front of the real program on a pseudo-terminal: pipelined
requests (answered once each and in order, at most 32 ahead), requests split over many writes, heads
hidden in bodies and header lines the parser would read otherwise (memory stays bounded), upgrades and
HTTP/1.0, the safety headers on refusals, slow senders and busy or idle connections from one address
(clients come from several loopback addresses), silent connections to the TLS port, plain HTTP there, its
cipher suites, and the HTTP server's own log lines."""
import os
import socket
import ssl
import subprocess
import threading
import time
import unittest

import remote_station as rs

KEY = rs.API_KEY.encode()
SESSION = b"GET /session HTTP/1.1\r\n\r\n"
TA_OFF = (b'POST /api/ta HTTP/1.1\r\nX-Api-Key: ' + KEY +
          b'\r\nContent-Type: application/json\r\nContent-Length: 12\r\n\r\n{"on":false}')
STATUS = b"GET /api/status HTTP/1.1\r\nX-Api-Key: " + KEY + b"\r\nConnection: close\r\n\r\n"


def connect(port, source="127.0.0.1", timeout=20):
    """A connection to the server from the loopback address `source`."""
    return socket.create_connection(("127.0.0.1", port), timeout, source_address=(source, 0))


def send(s, data, piece=None):
    """Sends `data`, in writes of `piece` bytes when given; False when the server closed first."""
    try:
        if piece is None:
            s.sendall(data)
        else:
            for at in range(0, len(data), piece):
                s.sendall(data[at:at + piece])
                time.sleep(0.001)
        return True
    except OSError:
        return False


def read_all(s):
    """What the server sends until it closes: (bytes, True); (bytes, False) when it does not close in time."""
    data = b""
    try:
        while chunk := s.recv(65536):
            data += chunk
        return data, True
    except socket.timeout:
        return data, False
    except OSError:
        return data, True


def responses(data):
    """The responses in `data`, each (status, head, body), cut by their Content-Length."""
    found = []
    while b"\r\n\r\n" in data:
        head, rest = data.split(b"\r\n\r\n", 1)
        length = next((int(line.split(b":")[1]) for line in head.split(b"\r\n")
                       if line.lower().startswith(b"content-length:")), 0)
        found.append((int(head.split(b" ")[1]), head, rest[:length]))
        data = rest[length:]
    return found


def read_responses(s, count):
    """Exactly `count` responses from the socket `s` (fewer when it closes)."""
    data = b""
    while len(responses(data)) < count:
        chunk = s.recv(65536)
        if not chunk:
            break
        data += chunk
    return responses(data)


def rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        return next(int(line.split()[1]) for line in f if line.startswith("VmRSS:"))


def busy(port, source):
    """A connection with a request under way (a head not finished)."""
    s = connect(port, source)
    s.sendall(b"GET /session HTTP/1.1\r\n")
    return s


class Limits(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.station = rs.Station().start_remote().wait_connected()
        cls.port = cls.station.port

    @classmethod
    def tearDownClass(cls):
        cls.station.close()

    def assertStillAnswering(self, source="127.0.0.1"):
        with connect(self.port, source) as s:
            s.sendall(STATUS)
            status, _, body = read_responses(s, 1)[0]
        self.assertEqual(status, 200, body)

    def test_pipelined_requests_are_answered_once_each_and_in_order(self):
        # A request the program answers between two the server answers itself, sent at once and in pieces.
        batch = (TA_OFF + SESSION) * 8
        for piece in (None, 7, 1):
            with self.subTest(piece=piece), connect(self.port) as s:
                self.assertTrue(send(s, batch, piece))
                got = read_responses(s, 16)
                self.assertEqual([status for status, _, _ in got], [200, 401] * 8)
                self.assertTrue(all(b'"running":true' in body for _, _, body in got[0::2]))
                self.assertTrue(all(b'"passwordSet"' in body for _, _, body in got[1::2]))

    def test_more_than_32_requests_ahead_of_their_answers_are_refused(self):
        with connect(self.port) as s:
            send(s, SESSION * 4000)
            data, closed = read_all(s)
        got = [status for status, _, _ in responses(data)]
        self.assertTrue(closed)
        self.assertLessEqual(len(got), 33)
        if got:
            self.assertEqual(got[-1], 429)
        self.assertStillAnswering()

    def test_heads_hidden_in_bodies_keep_memory_bounded(self):
        flood_head = b"POST /session HTTP/1.1\r\nContent-Length: 200000000\r\n\r\n"
        # 64 MiB, with a head every 16 KiB for a watch that took the flood's head for part of a body.
        flood = (b"GET / HTTP/1.1\r\nContent-Length: 16000\r\n\r\n" + b"x" * 16000) * 4000
        body = b"Z\r\nContent-Length: 16384\r\n\r\n".ljust(16000, b"y")
        cases = [
            # A line without a name: the parser drops the head's headers, length included.
            ("nameless line", [b"POST /session HTTP/1.1\r\nZ\r\nContent-Length: 16384\r\n\r\n"
                               + flood_head, flood], [400]),
            # A body that looks like a head, sent in two writes, then a request over the limit.
            ("head in a body", [SESSION, b"POST /session HTTP/1.1\r\nContent-Length: 16000\r\n\r\n"
                                + body[:8000], body[8000:], flood_head, flood], [401, 405, 413]),
        ]
        pid = self.station.remote.pid
        for name, writes, statuses in cases:
            with self.subTest(name), connect(self.port) as s:
                before = rss_kib(pid)
                for data in writes:
                    if not send(s, data):
                        break
                    time.sleep(0.1)
                data, closed = read_all(s)
                self.assertTrue(closed)
                self.assertEqual([status for status, _, _ in responses(data)], statuses)
                self.assertLess(rss_kib(pid) - before, 32 * 1024, "resident memory grew over 32 MiB")
        self.assertStillAnswering()

    def test_an_upgrade_gets_one_answer_and_http_1_0_is_closed_after_its_answer(self):
        upgrade = (b"GET /session HTTP/1.1\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
                   b"Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n")
        http10 = b"GET /session HTTP/1.0\r\n\r\n"
        for name, request, status in (("upgrade", upgrade, 400), ("HTTP/1.0", http10, 401)):
            # Well before the 10 s after which an idle connection is closed anyway.
            with self.subTest(name), connect(self.port, timeout=5) as s:
                s.sendall(request)
                data, closed = read_all(s)
                self.assertTrue(closed, "the connection stays open")
                got = responses(data)
                self.assertEqual([answer[0] for answer in got], [status])
                self.assertIn(b"X-Content-Type-Options: nosniff", got[0][1])
        self.assertStillAnswering()

    def test_refusals_carry_the_safety_headers(self):
        cases = [("413", b"POST /api/ta HTTP/1.1\r\nContent-Length: 20000\r\n\r\n", 413),
                 ("431", b"GET / HTTP/1.1\r\nX-Pad: " + b"p" * 17000 + b"\r\n\r\n", 431)]
        for name, request, status in cases:
            with self.subTest(name), connect(self.port) as s:
                s.sendall(request)
                got = responses(read_all(s)[0])
                self.assertEqual(got[0][0], status)
                self.assertIn(b"Content-Security-Policy: default-src 'self'", got[0][1])
        held = [busy(self.port, "127.0.0.20") for _ in range(rs.PER_ADDRESS)]
        try:
            with connect(self.port, "127.0.0.20") as s:
                s.sendall(SESSION)
                got = responses(read_all(s)[0])
            self.assertEqual(got[0][0], 503)
            self.assertIn(b"X-Frame-Options: DENY", got[0][1])
        finally:
            for s in held:
                s.close()

    def test_slow_and_silent_clients_are_cut_off(self):
        silent = connect(self.port, "127.0.0.30", timeout=60)
        slow = connect(self.port, "127.0.0.30", timeout=60)
        head = b"POST /api/ta HTTP/1.1\r\nX-Api-Key: " + KEY + b"\r\n" + b"X-Slow: " + b"s" * 200
        begin = time.monotonic()
        sent = 0
        # One byte every half second: each restarted the old idle wait, so it never ended.
        while send(slow, head[sent % len(head):sent % len(head) + 1]):
            self.assertLess(time.monotonic() - begin, 40, "the slow client was never cut off")
            sent += 1
            time.sleep(0.5)
        for s in (silent, slow):
            self.assertEqual(read_all(s), (b"", True))
            s.close()
        self.assertIsNone(self.station.encoder.wait_for(b"TA1", 0.5))
        self.assertStillAnswering("127.0.0.30")

    def test_busy_connections_leave_room_for_other_addresses(self):
        # PER_ADDRESS from one address at most; the last KEPT_FOR_NEW places only for an address that holds
        # none. Full addresses, then two half-full ones, up to those last places.
        full = (rs.MAX_CONNECTIONS - rs.KEPT_FOR_NEW) // rs.PER_ADDRESS - 1
        half = rs.PER_ADDRESS // 2
        held = []
        try:
            for n in range(full):
                held += [busy(self.port, "127.0.4.%d" % n) for _ in range(rs.PER_ADDRESS)]
            for source in ("127.0.5.1", "127.0.5.2"):
                held += [busy(self.port, source) for _ in range(half)]
            self.assertStillAnswering("127.0.6.1")  # a new address: the server has taken all of the above
            for source in ("127.0.4.0", "127.0.5.1"):
                with connect(self.port, source) as s:
                    s.sendall(SESSION)
                    self.assertEqual(responses(read_all(s)[0])[0][0], 503, source)
            self.assertStillAnswering("127.0.6.2")
        finally:
            for s in held:
                s.close()

    def test_idle_kept_alive_connections_make_way(self):
        held = []
        try:
            # As many kept-alive connections as the bound allows, idle after their answer.
            for n in range(rs.MAX_CONNECTIONS // rs.PER_ADDRESS):
                for _ in range(rs.PER_ADDRESS):
                    s = connect(self.port, "127.0.7.%d" % n)
                    s.sendall(SESSION)
                    self.assertEqual(read_responses(s, 1)[0][0], 401)
                    held.append(s)
            # A TA switch from one of them and one from a fresh address both get through.
            for source in ("127.0.7.0", "127.0.8.1"):
                with connect(self.port, source) as s:
                    s.sendall(TA_OFF)
                    self.assertEqual(read_responses(s, 1)[0][0], 200, source)
        finally:
            for s in held:
                s.close()


def make_certificate(folder):
    cert, key = (os.path.join(folder, name) for name in ("cert.pem", "key.pem"))
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                    "-days", "2", "-subj", "/CN=127.0.0.1"], check=True, capture_output=True)
    return cert, key


def https_get(port, path="/session", context=None, timeout=30):
    """(status, head) of one GET over TLS."""
    if context is None:
        context = ssl.create_default_context()
        context.check_hostname = False
        context.verify_mode = ssl.CERT_NONE
    with socket.create_connection(("127.0.0.1", port), timeout) as raw_socket:
        with context.wrap_socket(raw_socket) as s:
            s.sendall(b"GET %s HTTP/1.1\r\nConnection: close\r\n\r\n" % path.encode())
            status, head, _ = responses(read_all(s)[0])[0]
            return status, head


class Tls(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.station = rs.Station(start_program=False)
        cls.station.start_remote(*(arg for pair in zip(("--certificate", "--key"),
                                                       make_certificate(cls.station.work)) for arg in pair))
        cls.port = cls.station.port

    @classmethod
    def tearDownClass(cls):
        cls.station.close()

    def test_silent_connections_never_stop_the_listener(self):
        # Seventy connections that never start their handshake, held past its deadline (10 s).
        silent = [connect(self.port, "127.0.0.%d" % (61 + i % 10)) for i in range(70)]
        try:
            # Served at once, not once the deadline has freed the places (the handshake takes milliseconds).
            self.assertEqual(https_get(self.port, timeout=6)[0], 401)
            time.sleep(12)
        finally:
            for s in silent:
                s.close()
        self.assertEqual(https_get(self.port)[0], 401)

    def test_answers_carry_hsts_and_plain_http_is_told_to_use_https(self):
        status, head = https_get(self.port)
        self.assertEqual(status, 401)
        self.assertIn(b"Strict-Transport-Security: max-age=", head)
        with connect(self.port, timeout=10) as s:
            s.sendall(b"GET / HTTP/1.1\r\n\r\n")
            data, closed = read_all(s)
        self.assertTrue(closed)
        self.assertTrue(data.startswith(b"HTTP/1.1 400"), data[:100])
        self.assertIn(b"https://127.0.0.1:%d/" % self.port, data)

    def test_tls_1_2_offers_only_forward_secret_aead_suites(self):
        for suite, accepted in (("ECDHE-RSA-AES128-GCM-SHA256", True), ("ECDHE-RSA-CHACHA20-POLY1305", True),
                                ("ECDHE-RSA-AES128-SHA", False), ("AES128-GCM-SHA256", False),
                                ("AES256-SHA", False)):
            with self.subTest(suite):
                context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
                context.check_hostname = False
                context.verify_mode = ssl.CERT_NONE
                context.maximum_version = ssl.TLSVersion.TLSv1_2
                context.set_ciphers(suite + ":@SECLEVEL=0")
                if accepted:
                    self.assertEqual(https_get(self.port, context=context)[0], 401)
                else:
                    with self.assertRaises(ssl.SSLError):
                        https_get(self.port, context=context)


class Logging(unittest.TestCase):
    def test_the_http_servers_own_lines_stay_out_of_the_log(self):
        station = rs.Station(start_program=False,
                             env_extra={"QT_LOGGING_RULES": "qt.httpserver*=true;*.debug=true"})
        try:
            station.start_remote()
            rs.request(station.port, "GET", "/api/now-playing?title=x&key=" + rs.API_KEY,
                       headers={"X-Api-Key": rs.API_KEY, "Cookie": "quiven_session=secretcookie"})
            station.remote.terminate()
            station.remote.wait(30)
            with open(os.path.join(station.work, "output.log"), "rb") as log:
                text = log.read()
            self.assertIn(b"listening on", text)
            self.assertNotIn(rs.API_KEY.encode(), text)
            self.assertNotIn(b"secretcookie", text)
        finally:
            station.close()

    def test_refused_requests_are_logged_without_secrets_and_at_most_once_a_second(self):
        station = rs.Station(start_program=False)
        try:
            station.start_remote()
            begin = time.monotonic()
            rs.request(station.port, "GET", "/api/status", headers={"X-Api-Key": "f" * 32})
            for n in range(50):
                rs.request(station.port, "GET", "/nothing-%d?key=%s" % (n, rs.API_KEY))
            elapsed = time.monotonic() - begin
            station.remote.terminate()
            station.remote.wait(30)
            with open(os.path.join(station.work, "output.log"), "rb") as log:
                text = log.read()
            lines = [line for line in text.splitlines() if b"refused a request" in line]
            self.assertTrue(lines, text[-2000:])
            self.assertIn(b"401 to 127.0.0.1: GET /api/status: API key missing or wrong", lines[0])
            self.assertLessEqual(len(lines), 2 + int(elapsed), lines)
            self.assertNotIn(rs.API_KEY.encode(), text)
            self.assertNotIn(b"f" * 32, text)
        finally:
            station.close()


if __name__ == "__main__":
    unittest.main(verbosity=2)
