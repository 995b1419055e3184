// SPDX-License-Identifier: GPL-3.0-or-later
// The time from a "Send RT" click to the last byte of the RT command arriving at the far end of a
// pseudo-terminal (a real radio text panel wired to a real link port), beside a plain write of the same
// bytes to the same pseudo-terminal; prints both and the difference.
#include "controls/FindControl.h"
#include "elements/hiComAsync.h"
#include "elements/hiMemory.h"
#include "runtime/hiMultiElement.h"
#include "schemes/RadioTextPanel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <pty.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

const QByteArray Text = "NEWS AT NINE";
const QByteArray Command = "RT" + Text + QByteArray(64 - Text.size(), ' ') + "\r\n";

// A raw pseudo-terminal linked as COM1 of a private port folder.
struct PtyPort
{
    PtyPort()
    {
        char name[256] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
        termios raw{};
        for (int fd : {master, slave}) {
            tcgetattr(fd, &raw);
            cfmakeraw(&raw);
            tcsetattr(fd, TCSANOW, &raw);
        }
        QFile::link(QString::fromLocal8Bit(name), dir.path() + "/COM1");
        qputenv("QUIVEN_PORT_DIR", dir.path().toLocal8Bit());
    }
    ~PtyPort()
    {
        close(master);
        close(slave);
    }
    // Reads from the master side until `count` bytes have come.
    bool readAll(qsizetype count) const
    {
        char buffer[512];
        qsizetype got = 0;
        pollfd p{master, POLLIN, 0};
        while (got < count) {
            if (poll(&p, 1, 5000) <= 0) return false;
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) return false;
            got += n;
        }
        return true;
    }

    QTemporaryDir dir;
    int master = -1;
    int slave = -1;
};

PtyPort *g_pty = nullptr;

void BM_SendRtClick(benchmark::State &state)
{
    SetHooksEnabled(true);
    QWidget page;
    THIComAsync link;
    link.Port = "COM1";
    TData none;
    link.doOpen(none, 0);
    THIMemory lineEnd;
    lineEnd.setInitial(StringData("\r\n"));
    THIMultiElement panel(RadioTextPanel::EventCount, RadioTextPanel::CommonDataInputCount, &page);
    panel.onEvent[RadioTextPanel::Command] = Point<&THIComAsync::doSend>(&link);
    panel.dtData[RadioTextPanel::LineTerminator] = Point<&THIMemory::getCurrent>(&lineEnd);
    panel.setCreateRoutine(&RadioTextPanel::create);
    auto *edit = FindControl<QLineEdit>(&page, "Radio text");
    auto *send = FindControl<QPushButton>(&page, "Send RT");
    if (!edit || !send) {
        state.SkipWithError("radio text panel controls not found");
        return;
    }
    edit->setText(QString::fromLatin1(Text));
    emit edit->textEdited(edit->text());
    for (auto _ : state) {
        send->click();
        if (!g_pty->readAll(Command.size())) state.SkipWithError("the RT command did not arrive");
    }
    link.doClose(none, 0);
    SetHooksEnabled(false);
}
BENCHMARK(BM_SendRtClick)->UseRealTime();

void BM_PlainWrite(benchmark::State &state)
{
    for (auto _ : state) {
        if (write(g_pty->slave, Command.constData(), size_t(Command.size())) != Command.size() ||
            !g_pty->readAll(Command.size()))
            state.SkipWithError("the plain write did not arrive");
    }
}
BENCHMARK(BM_PlainWrite)->UseRealTime();

class Collector : public benchmark::ConsoleReporter
{
  public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    PtyPort pty;
    g_pty = &pty;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    // Both in nanoseconds (the default time unit).
    const double click = collector.times["BM_SendRtClick"];
    const double plain = collector.times["BM_PlainWrite"];
    std::printf(
        "Send RT click to last byte: %.1f us; plain write: %.1f us; the program adds %.1f us (goal < 1000)\n",
        click / 1000.0, plain / 1000.0, (click - plain) / 1000.0);
    return 0;
}
