// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing one key of a settings file with 10 and with 1,000 keys; prints the ratios.
#include "shared/SettingsFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

namespace {

// A file of `keys` keys, ten to a section; the key read is the last one.
QByteArray settingsText(int keys)
{
    QByteArray text;
    for (int i = 0; i < keys; ++i) {
        if (i % 10 == 0) text += "[Section " + QByteArray::number(i / 10) + "]\r\n";
        text += "Key " + QByteArray::number(i) + "=value number " + QByteArray::number(i) + "\r\n";
    }
    return text;
}

struct SettingsFixture
{
    explicit SettingsFixture(int keys)
        : file(dir.filePath(QStringLiteral("rds.ini"))),
          section("Section " + QByteArray::number((keys - 1) / 10)),
          key("Key " + QByteArray::number(keys - 1))
    {
        QFile out(file.path());
        out.open(QIODevice::WriteOnly);
        out.write(settingsText(keys));
    }
    QTemporaryDir dir;
    SettingsFile file;
    QByteArray section;
    QByteArray key;
};

void ReadKey(benchmark::State &state)
{
    const SettingsFixture fixture(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.file.readText(fixture.section, fixture.key));
}
BENCHMARK(ReadKey)->Arg(10)->Arg(1000);

void WriteKey(benchmark::State &state)
{
    const SettingsFixture fixture(int(state.range(0)));
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.file.write(fixture.section, fixture.key, QByteArray::number(i++)));
}
BENCHMARK(WriteKey)->Arg(10)->Arg(1000);

// Keeps the real time per operation of every run, to print the ratios after the table.
class RatioReporter : public benchmark::ConsoleReporter
{
  public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            times[run.benchmark_name()] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        ConsoleReporter::ReportRuns(runs);
    }
    // Real and processor time of each run.
    std::map<std::string, std::pair<double, double>> times;
};

// The time of one run: the median when the runs were repeated.
std::pair<double, double> timeOf(const RatioReporter &reporter, const std::string &run)
{
    for (const std::string &name : {run + "_median", run}) {
        const auto found = reporter.times.find(name);
        if (found != reporter.times.end()) return found->second;
    }
    return {0, 0};
}

void printRatio(const RatioReporter &reporter, const char *name)
{
    const auto [smallReal, smallCpu] = timeOf(reporter, std::string(name) + "/10");
    const auto [largeReal, largeCpu] = timeOf(reporter, std::string(name) + "/1000");
    if (smallReal > 0 && smallCpu > 0)
        std::printf("%s: 1,000 keys take %.2f times as long as 10 keys (%.1f us against %.1f us); "
                    "processor time %.2f times (%.1f us against %.1f us)\n",
                    name, largeReal / smallReal, largeReal / 1000, smallReal / 1000, largeCpu / smallCpu,
                    largeCpu / 1000, smallCpu / 1000);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "ReadKey");
    printRatio(reporter, "WriteKey");
    benchmark::Shutdown();
    return 0;
}
