// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SystemClose.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int HandledSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int SignalCount = sizeof(HandledSignals) / sizeof(HandledSignals[0]);

volatile sig_atomic_t g_writeFd = -1;
int g_readFd = -1;
struct sigaction g_previous[SignalCount];
QSocketNotifier *g_notifier = nullptr;
std::function<void()> g_onClose;
bool g_closing = false;

// Runs inside the signal: async-signal-safe calls only.
extern "C" void onSignal(int signal)
{
    const int savedErrno = errno;
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_writeFd, &byte, 1);
    errno = savedErrno;
}

void drainSignals()
{
    char bytes[64];
    while (::read(g_readFd, bytes, sizeof bytes) > 0) {
    }
}

void closeRequested()
{
    drainSignals();
    if (g_closing) return;
    g_closing = true;
    if (g_onClose) g_onClose();
    QCoreApplication::exit(0);
}

bool openChannel()
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) != 0) return false;
    g_writeFd = fds[0];
    g_readFd = fds[1];
    g_notifier = new QSocketNotifier(g_readFd, QSocketNotifier::Read);
    QObject::connect(g_notifier, &QSocketNotifier::activated, g_notifier, [] { closeRequested(); });
    return true;
}

void installHandlers()
{
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < SignalCount; ++i)
        ::sigaction(HandledSignals[i], &action, &g_previous[i]);
}
} // namespace

bool InstallSystemClose(std::function<void()> onClose)
{
    RemoveSystemClose();
    if (!openChannel()) return false;
    g_onClose = std::move(onClose);
    g_closing = false;
    installHandlers();
    return true;
}

void RemoveSystemClose()
{
    if (!g_notifier) return;
    for (int i = 0; i < SignalCount; ++i)
        ::sigaction(HandledSignals[i], &g_previous[i], nullptr);
    delete g_notifier;
    g_notifier = nullptr;
    ::close(g_writeFd);
    ::close(g_readFd);
    g_writeFd = -1;
    g_readFd = -1;
    g_onClose = nullptr;
}
