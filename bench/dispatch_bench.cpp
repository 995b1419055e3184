// SPDX-License-Identifier: GPL-3.0-or-later
// One value fired through a chain of 100 elements by continuation, beside a loop of 100 direct virtual
// calls doing the same work; prints the ratio of the two.
#include "runtime/TEventPoint.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int ChainLength = 100;

class Link : public TDebug
{
  public:
    void doWork(TData &data, uint16_t)
    {
        data.intValue += 1;
        ContinueWith(data, onNext);
    }
    TEventPoint onNext;
};

struct Worker
{
    virtual ~Worker() = default;
    virtual void work(TData &data) = 0;
};
struct AddOne : Worker
{
    // Kept out of line, as a handler of another element would be.
    __attribute__((noinline)) void work(TData &data) override { data.intValue += 1; }
};

void BM_ContinuationChain(benchmark::State &state)
{
    SetHooksEnabled(true);
    std::array<Link, ChainLength> links;
    for (int i = 0; i + 1 < ChainLength; ++i)
        links[i].onNext = Point<&Link::doWork>(&links[i + 1]);
    const TEventPoint start = Point<&Link::doWork>(&links[0]);
    for (auto _ : state) {
        TData d;
        SetInteger(d, 0);
        FireEvent(start, d);
        benchmark::DoNotOptimize(d.intValue);
    }
}
BENCHMARK(BM_ContinuationChain);

void BM_DirectVirtualCalls(benchmark::State &state)
{
    std::array<AddOne, ChainLength> concrete;
    std::array<Worker *, ChainLength> workers;
    for (int i = 0; i < ChainLength; ++i)
        workers[i] = &concrete[i];
    benchmark::DoNotOptimize(workers.data());
    for (auto _ : state) {
        TData d;
        SetInteger(d, 0);
        for (Worker *w : workers) {
            benchmark::DoNotOptimize(w); // hides the dynamic type: a real virtual call each time
            w->work(d);
        }
        benchmark::DoNotOptimize(d.intValue);
    }
}
BENCHMARK(BM_DirectVirtualCalls);

class Collector : public benchmark::ConsoleReporter
{
  public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            times[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    const double chain = collector.times["BM_ContinuationChain"];
    const double direct = collector.times["BM_DirectVirtualCalls"];
    if (direct > 0)
        std::printf("continuation chain / direct virtual calls (100 elements): %.2f\n", chain / direct);
    return 0;
}
