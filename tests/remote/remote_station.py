# SPDX-License-Identifier: GPL-3.0-or-later
"""What the remote control's Python tests share: a station (the real program on a pseudo-terminal as its
COM3, with a folder of its own) and quiven-remote in front of it, and a small HTTP client.

The build folder comes from QUIVEN_BUILD (ctest sets it); the program and quiven-remote run from there.
"""
import http.client
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
import station  # noqa: E402

BUILD = os.path.abspath(os.environ.get("QUIVEN_BUILD", os.path.join(HERE, "..", "..", "build")))
API_KEY = "0123456789abcdef0123456789abcdef"
# quiven-remote's bounds: connections at once, from one address, the places kept for new addresses;
# status streams at once and from one address.
MAX_CONNECTIONS, PER_ADDRESS, KEPT_FOR_NEW = 256, 16, 16
MAX_STREAMS, STREAMS_PER_ADDRESS = 192, 8
PASSWORD = "correct horse"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def password_hash(password):
    """The stored form quiven-remote checks: salted PBKDF2-SHA256 (few rounds keep the tests quick)."""
    import hashlib
    salt = os.urandom(16)
    rounds = 1000
    digest = hashlib.pbkdf2_hmac("sha256", password.encode(), salt, rounds, 32)
    return "pbkdf2-sha256$%d$%s$%s" % (rounds, salt.hex(), digest.hex())


class EncoderThread:
    """The fake encoder on COM3, read continuously; `seen` keeps the last 64 KiB it received."""

    def __init__(self, link, report=b""):
        self.encoder = station.Encoder(link, report=report)
        self.seen = b""
        self.lock = threading.Lock()
        self.running = True
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _run(self):
        while self.running:
            data = self.encoder.read(0.05)
            if data:
                with self.lock:
                    self.seen = (self.seen + data)[-65536:]

    def take(self):
        with self.lock:
            data, self.seen = self.seen, b""
        return data

    def wait_for(self, needle, seconds):
        """The seconds until `needle` arrived (from now on or already waiting), None when it did not."""
        begin = time.monotonic()
        collected = b""
        while time.monotonic() - begin < seconds:
            collected += self.take()
            if needle in collected:
                return time.monotonic() - begin
            time.sleep(0.002)
        return None

    def stop(self):
        self.running = False
        self.thread.join()
        self.encoder.pull()


class Station:
    """The program on its own folder and pseudo-terminal, and quiven-remote in front of it."""

    def __init__(self, ini_extra="", remote_section=None, report=b"", start_program=True, env_extra=None):
        self.work = tempfile.mkdtemp(prefix="quiven-remote-")
        self.home, ports, self.run = station.program_folder(self.work)
        self.ini = os.path.join(self.home, "rds.ini")
        self.port = free_port()
        remote = remote_section if remote_section is not None else {
            "Address": "127.0.0.1", "Port": str(self.port), "ApiKey": API_KEY,
            "Password": password_hash(PASSWORD)}
        with open(self.ini, "w", newline="") as out:
            out.write("[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n[Other settings]\r\nAuto connect=1\r\n"
                      + ini_extra + "[Remote control]\r\n"
                      + "".join("%s=%s\r\n" % item for item in remote.items()))
        self.encoder = EncoderThread(os.path.join(ports, "COM3"), report)
        self.env = station.program_env(self.work, "remote-test-%d-%d" % (os.getpid(), self.port))
        self.env.update(env_extra or {})
        self.log = open(os.path.join(self.work, "output.log"), "ab")
        self.program = None
        self.remote = None
        if start_program:
            self.start_program()

    def start_program(self):
        for name in os.listdir(self.run):
            os.unlink(os.path.join(self.run, name))
        self.program = subprocess.Popen([os.path.join(BUILD, "quiven")], env=self.env, stdout=self.log,
                                        stderr=self.log)
        end = time.monotonic() + 30
        while time.monotonic() < end:
            if any(name.endswith(".commands") for name in os.listdir(self.run)):
                return
            time.sleep(0.02)
        raise RuntimeError("the program did not open its command socket")

    def stop_program(self):
        if self.program and self.program.poll() is None:
            self.program.terminate()
            self.program.wait(30)
        self.program = None

    def start_remote(self, *args):
        """Starts quiven-remote on this station's rds.ini; waits until it answers."""
        self.remote = subprocess.Popen([os.path.join(BUILD, "quiven-remote"), "--ini", self.ini] + list(args),
                                       env=self.env, stdout=self.log, stderr=self.log)
        end = time.monotonic() + 20
        while time.monotonic() < end:
            try:
                with socket.create_connection(("127.0.0.1", self.port), 0.5):
                    return self
            except OSError:
                if self.remote.poll() is not None:
                    raise RuntimeError("quiven-remote ended: %d" % self.remote.returncode)
                time.sleep(0.05)
        raise RuntimeError("quiven-remote does not answer")

    def wait_connected(self, seconds=30):
        """Waits until the program says it is connected to its encoder (asked through quiven-remote)."""
        end = time.monotonic() + seconds
        while not request(self.port, "GET", "/api/status", headers={"X-Api-Key": API_KEY})[2].get("connected"):
            if time.monotonic() > end:
                raise RuntimeError("the program did not connect to its encoder")
            time.sleep(0.2)
        return self

    def url(self, path=""):
        return "http://127.0.0.1:%d%s" % (self.port, path)

    def close(self):
        if self.remote and self.remote.poll() is None:
            self.remote.terminate()
            self.remote.wait(30)
        self.stop_program()
        self.encoder.stop()
        self.log.close()
        shutil.rmtree(self.work, ignore_errors=True)


def request(port, method, path, body=None, headers=None, timeout=10):
    """(status, headers, parsed JSON body or raw bytes) of one request on a fresh connection."""
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=timeout)
    try:
        data = json.dumps(body).encode() if isinstance(body, (dict, list)) else body
        all_headers = dict(headers or {})
        if isinstance(body, (dict, list)):
            all_headers.setdefault("Content-Type", "application/json")
        connection.request(method, path, data, all_headers)
        response = connection.getresponse()
        raw = response.read()
        try:
            parsed = json.loads(raw)
        except ValueError:
            parsed = raw
        return response.status, response.headers, parsed
    finally:
        connection.close()
