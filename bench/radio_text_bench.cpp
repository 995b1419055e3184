// SPDX-License-Identifier: GPL-3.0-or-later
// The time from a "Send RT" click to the last byte of the RT command arriving at the far end of a
// pseudo-terminal (a real radio text panel wired to a real link port), beside a plain write of the same
// bytes to the same pseudo-terminal; prints both and the difference.
#include "controls/FindControl.h"
#include "elements/hiComAsync.h"
#include "elements/hiStrCat.h"
#include "runtime/hiMultiElement.h"
#include "schemes/rds/RadioTextPanel.h"
#include "support/Pty.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>

namespace {

const QByteArray Text = "NEWS AT NINE";
const QByteArray Command = "RT" + Text + QByteArray(64 - Text.size(), ' ') + "\r\n";

// The pseudo-terminal linked as COM1 of a private port folder, and a descriptor of its slave side for
// the plain writes.
Pty *g_pty = nullptr;
int g_slave = -1;

bool arrived(qsizetype count)
{
    return g_pty->read(count, 5000).size() >= count;
}

void BM_SendRtClick(benchmark::State &state)
{
    SetHooksEnabled(true);
    QWidget page;
    THIComAsync link;
    link.Port = "COM1";
    TData none;
    link.doOpen(none, 0);
    // The RT command leaves the panel without its line end; the connection panel appends the model's.
    THIStrCat lineEnd;
    lineEnd.Str2 = "\r\n";
    lineEnd.onConcatenated = Point<&THIComAsync::doSend>(&link);
    THIMultiElement panel(RadioTextPanel::EventCount, 0, &page);
    panel.onEvent[RadioTextPanel::Line] = Point<&THIStrCat::doConcat>(&lineEnd);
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
        if (!arrived(Command.size())) state.SkipWithError("the RT command did not arrive");
    }
    link.doClose(none, 0);
    SetHooksEnabled(false);
}
BENCHMARK(BM_SendRtClick)->UseRealTime();

void BM_PlainWrite(benchmark::State &state)
{
    for (auto _ : state) {
        if (write(g_slave, Command.constData(), size_t(Command.size())) != Command.size() ||
            !arrived(Command.size()))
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
    Pty pty;
    PortDir ports;
    if (!pty.isOpen() || !ports.link(1, pty)) return 1;
    g_pty = &pty;
    g_slave = open(QFile::encodeName(pty.slavePath()).constData(), O_RDWR | O_NOCTTY);
    if (g_slave < 0) return 1;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    // Both in nanoseconds (the default time unit).
    const double click = collector.times["BM_SendRtClick"];
    const double plain = collector.times["BM_PlainWrite"];
    std::printf(
        "Send RT click to last byte: %.1f us; plain write: %.1f us; the program adds %.1f us (goal < 1000)\n",
        click / 1000.0, plain / 1000.0, (click - plain) / 1000.0);
    close(g_slave);
    return 0;
}
