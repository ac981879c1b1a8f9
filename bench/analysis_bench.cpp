// The analysis of the two-layer worked example: the whole analysis (net
// pressure, diagrams, embedment search, the four piles).
#include <benchmark/benchmark.h>

#include "analysis/analysis.h"
#include "analysis/numeric_mode.h"

// Anchor at 1.5 m; 5 m retained on the right only over 10 m of sand.
static void Analyse(benchmark::State& state) {
    setNumericMode();
    ProblemData data;
    SoilProfile profile;
    data.anchorDepth = 1.5f;
    data.trialLengths[0] = 8.4f;
    data.trialLengths[1] = 7.8f;
    data.trialLengths[2] = 7.2f;
    data.layerCount = 2.0f;
    setLayer(profile, 1.0f, {5, 0, 0.33f, 3.0f, 0, 0, 100, 18, 20, 100});
    setLayer(profile, 2.0f, {10, 0, 0.3f, 3.3f, 18, 20, 100, 18, 20, 100});
    for (auto _ : state) benchmark::DoNotOptimize(analyse(data, profile));
}
BENCHMARK(Analyse)->Unit(benchmark::kMicrosecond);
