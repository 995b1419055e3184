// SPDX-License-Identifier: GPL-3.0-or-later
// Costs of the flow-control elements and of the expression evaluator on their common paths.
#include "elements/hiCounter.h"
#include "elements/hiHub.h"
#include "elements/hiMathParse.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

class Sink : public TDebug
{
  public:
    void doTake(TData &data, uint16_t) { benchmark::DoNotOptimize(data.realValue); }
};

// The thermometer expression of the connection page, with its argument pulled from a data point.
void BM_MathParseCelsiusToFahrenheit(benchmark::State &state)
{
    SetHooksEnabled(true);
    THIMathParse parse(2);
    parse.ResultType = MathRealResult;
    parse.setMathStr("round(32+(%1*1.8))");
    Sink sink;
    parse.onResult = Point<&Sink::doTake>(&sink);
    TData celsius;
    SetReal(celsius, 21.5);
    for (auto _ : state)
        FireData(Point<&THIMathParse::doCalc>(&parse), celsius);
}
BENCHMARK(BM_MathParseCelsiusToFahrenheit);

// A counter behind a four-way hub: one event, four copies, four continuations.
void BM_HubIntoCounters(benchmark::State &state)
{
    SetHooksEnabled(true);
    THIHub hub(4);
    std::vector<std::unique_ptr<THICounter>> counters;
    Sink sink;
    for (int i = 0; i < 4; ++i) {
        counters.push_back(std::make_unique<THICounter>());
        counters.back()->onCounted = Point<&Sink::doTake>(&sink);
        hub.onEvent[i] = Point<&THICounter::doNext>(counters.back().get());
    }
    for (auto _ : state)
        FireInteger(Point<&THIHub::doWork>(&hub), 1);
}
BENCHMARK(BM_HubIntoCounters);

} // namespace

BENCHMARK_MAIN();
