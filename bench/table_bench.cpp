// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a day file of 100 and of 10,000 rows into the schedule table, and one rotation step through a
// 10,000-row table; prints how much longer the large file takes and what one load costs.
#include "controls/hiStringTableMT.h"
#include "schemes/scheduler/ScheduleRotation.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

QByteArray dayFile(int rows)
{
    QByteArray bytes = "Program Service =350=;Time =80=;\r\n";
    for (int i = 0; i < rows; ++i)
        bytes +=
            "Entry number " + QByteArray::number(i) + " %Time2%;" + QByteArray::number(i % 60 + 1) + "\r\n";
    return bytes;
}

struct Table
{
    explicit Table(int rows) : table(&owner, 0, 0, 480, 255)
    {
        table.setColumns("Program Service =350\r\nTime =80");
        table.FileName = dir.filePath(QStringLiteral("DPS monday.dat")).toLocal8Bit();
        QFile file(QString::fromLocal8Bit(table.FileName));
        file.open(QIODevice::WriteOnly);
        file.write(dayFile(rows));
        file.close();
        owner.show();
    }
    QTemporaryDir dir;
    QWidget owner;
    ThiStringTableMT table;
};

void LoadDayFile(benchmark::State &state)
{
    Table t(int(state.range(0)));
    for (auto _ : state) {
        TData d;
        t.table.doLoad(d, 0);
        QApplication::processEvents();
    }
}
BENCHMARK(LoadDayFile)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void RotationStep(benchmark::State &state)
{
    Table t(int(state.range(0)));
    TData none;
    t.table.doLoad(none, 0);
    TScheduleRotation rotation;
    rotation.dtRows[0] = Point<&ThiStringTableMT::getRows>(&t.table);
    rotation.dtLastRow[0] = Point<&ThiStringTableMT::getLastIndex>(&t.table);
    TData monday = StringData("1");
    rotation.doSelectDay(monday, 0);
    for (auto _ : state) {
        TData d;
        rotation.doTick(d, 0);
    }
}
BENCHMARK(RotationStep)->Arg(10000);

// Keeps the real time of every run for the closing line.
class ClosingLineReporter : public benchmark::ConsoleReporter
{
  public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            realMs[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> realMs;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetHooksEnabled(true);
    benchmark::Initialize(&argc, argv);
    ClosingLineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double small = reporter.realMs["LoadDayFile/100"];
    const double large = reporter.realMs["LoadDayFile/10000"];
    if (small > 0)
        std::printf(
            "LoadDayFile: 10,000 rows take %.1f times as long as 100 rows (%.2f ms against %.3f ms)\n",
            large / small, large, small);
    benchmark::Shutdown();
    return 0;
}
