// The analysis of the two-layer worked example: the whole analysis (net
// pressure, diagrams, embedment search, the four piles).
#include <benchmark/benchmark.h>

#include "analysis/analysis.h"
#include "tests/worked_example.h"

using namespace palancola;

static void Analyse(benchmark::State& state) {
    const Wall wall = workedExampleWall();
    for (auto _ : state) benchmark::DoNotOptimize(analyse(wall.data, wall.profile));
}
BENCHMARK(Analyse)->Unit(benchmark::kMicrosecond);
