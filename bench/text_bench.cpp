// SPDX-License-Identifier: GPL-3.0-or-later
// The three text elements that walk a whole text, on a 1 KB and a 1 MB text. After the runs the ratio
// of the 1 MB time to the 1 KB time is printed for each: linear work gives about 1,000.
#include "elements/hiBlockFind.h"
#include "elements/hiFormatStr.h"
#include "elements/hiTrim.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int64_t KB = 1024;
constexpr int64_t MB = 1024 * 1024;

// `pattern` repeated to exactly `size` bytes.
QByteArray textOf(const QByteArray &pattern, int64_t size)
{
    return pattern.repeated(size / pattern.size() + 1).left(size);
}

template <auto Input, class Element>
void run(benchmark::State &state, Element &element, const QByteArray &text)
{
    SetHooksEnabled(true);
    for (auto _ : state) {
        TData data;
        SetString(data, text);
        FireEvent(Point<Input>(&element), data);
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_THIFormatStr(benchmark::State &state)
{
    THIFormatStr element(2);
    element.Mask = textOf("PS%1 %2 %% x%10 ", state.range(0));
    run<&THIFormatStr::doFormat>(state, element, "A");
}

void BM_THIBlockFind(benchmark::State &state)
{
    THIBlockFind element;
    element.StartMark = "<";
    element.EndMark = ">";
    element.IncludeMarkers = 1;
    element.ReplaceMode = 1;
    element.NewText = "[X]";
    run<&THIBlockFind::doSearch>(state, element, textOf("a<12>bc ", state.range(0)));
}

void BM_THITrim(benchmark::State &state)
{
    THITrim element;
    run<&THITrim::doTrim>(state, element, " \t" + textOf("a   b  c ", state.range(0)) + "  \r\n");
}

BENCHMARK(BM_THIFormatStr)->Arg(KB)->Arg(MB);
BENCHMARK(BM_THIBlockFind)->Arg(KB)->Arg(MB);
BENCHMARK(BM_THITrim)->Arg(KB)->Arg(MB);

struct Timing
{
    double cpu = 0.0; // seconds per iteration
    double real = 0.0;
};

// Shows the runs as usual and keeps the times per iteration of each, by name.
class RatioReporter : public benchmark::ConsoleReporter
{
  public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0) continue;
            const double n = double(run.iterations);
            timings[run.benchmark_name()] = {run.cpu_accumulated_time / n, run.real_accumulated_time / n};
        }
    }
    std::map<std::string, Timing> timings;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The CPU time is the figure: other programs on the machine disturb the wall-clock time more.
    for (const char *element : {"THIFormatStr", "THIBlockFind", "THITrim"}) {
        const std::string name = std::string("BM_") + element;
        const auto small = reporter.timings.find(name + "/" + std::to_string(KB));
        const auto large = reporter.timings.find(name + "/" + std::to_string(MB));
        if (small == reporter.timings.end() || large == reporter.timings.end()) continue;
        std::printf("%s ratio 1MB/1KB: %.0f (wall clock: %.0f)\n", element,
                    large->second.cpu / small->second.cpu, large->second.real / small->second.real);
    }
    return 0;
}
