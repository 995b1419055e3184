#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A playout program's serial output on the virtual port: opens the port (the link's target) as a serial
# line in raw mode, writes what comes on standard input, and prints the answers that come back until
# ANSWERS lines have come (or ten seconds passed).
# usage: virtual_port_client.py PORT ANSWERS
import os
import select
import sys
import termios
import time
import tty

port, wanted = sys.argv[1], int(sys.argv[2])
fd = os.open(port, os.O_RDWR | os.O_NOCTTY)
tty.setraw(fd)
attributes = termios.tcgetattr(fd)
attributes[4] = attributes[5] = termios.B9600
termios.tcsetattr(fd, termios.TCSANOW, attributes)
os.write(fd, sys.stdin.buffer.read())
answers = b""
deadline = time.monotonic() + 10
while answers.count(b"\r\n") < wanted and time.monotonic() < deadline:
    ready, _, _ = select.select([fd], [], [], 0.1)
    if ready:
        answers += os.read(fd, 4096)
os.close(fd)
sys.stdout.buffer.write(answers)
