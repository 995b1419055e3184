#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command socket and the command line (scripts/bench_commands.py says what it measures): builds the
# minimal Qt Core client it compares `quiven --ta on` with, then runs the three measurements.
set -eu
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/reference.cpp" <<'CPP'
// Connects to the command socket, writes the request line and reads the answer line: what any client
// linked to Qt Core alone needs at least.
#include <QByteArray>
#include <QStandardPaths>
#include <QString>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cstring>
int main()
{
    const QByteArray path = (QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + u'/' +
                             qEnvironmentVariable("QUIVEN_SLOT_NAME") + u'-' + QString::number(getuid()) +
                             QStringLiteral(".commands")).toLocal8Bit();
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) return 1;
    const QByteArray request = "{\"cmd\":\"send\",\"field\":\"ta\",\"value\":true}\n";
    if (write(fd, request.constData(), size_t(request.size())) != request.size()) return 1;
    char answer[4096];
    ssize_t count = 0;
    QByteArray line;
    while (!line.contains('\n') && (count = read(fd, answer, sizeof answer)) > 0)
        line.append(answer, count);
    return line.startsWith("{\"ok\":true") ? 0 : 3;
}
CPP
g++ -O2 -fPIC "$work/reference.cpp" -o "$work/reference" $(pkg-config --cflags --libs Qt6Core)
python3 "$(dirname "$0")/bench_commands.py" "$build" "$work/reference"
