// The analysis of the two-layer worked example: the optimized pile (net
// pressure, diagrams, embedment search, solution) and one trial pile.
#include <benchmark/benchmark.h>

#include "analysis/numeric_mode.h"
#include "analysis/pile_analysis.h"

using ext = long double;

static void workedExample(ProblemData& data, SoilProfile& profile) {
    setNumericMode();
    data.anchorDepth = 1.5f;
    data.layerCount = 2.0f;
    setLayer(profile, 1.0f, {5, 0, 0.33f, 3.0f, 0, 0, 100, 18, 20, 100});
    setLayer(profile, 2.0f, {10, 0, 0.3f, 3.3f, 18, 20, 100, 18, 20, 100});
}

static void SolveOptimized(benchmark::State& state) {
    static ProblemData data;
    static SoilProfile profile;
    workedExample(data, profile);
    for (auto _ : state) {
        static PileAnalysis analysis(data, profile);
        analysis.peak = MomentPeak{};
        benchmark::DoNotOptimize(analysis.solveOptimized());
    }
}
BENCHMARK(SolveOptimized)->Unit(benchmark::kMicrosecond);

// The search alone on diagrams already computed, per inner step: the
// example's 496 trials make 322 000 steps between the toes and the anchor.
static void FindEmbedment(benchmark::State& state) {
    static ProblemData data;
    static SoilProfile profile;
    workedExample(data, profile);
    static PileAnalysis analysis(data, profile);
    analysis.computeNetPressure();
    analysis.integrateDiagrams();
    long steps = 0;
    for (float toe = 1000.0f; toe >= 506.0f; toe = ext(-1.0f) + toe) steps += long(toe) - 100;
    for (auto _ : state) benchmark::DoNotOptimize(analysis.findEmbedment());
    state.counters["inner_step"] = benchmark::Counter(double(steps) * state.iterations(),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FindEmbedment)->Unit(benchmark::kMicrosecond);

static void SolveTrial(benchmark::State& state) {
    static ProblemData data;
    static SoilProfile profile;
    workedExample(data, profile);
    static PileAnalysis analysis(data, profile);
    analysis.solveOptimized();
    for (auto _ : state) benchmark::DoNotOptimize(analysis.solveTrial(7.8f));
}
BENCHMARK(SolveTrial)->Unit(benchmark::kMicrosecond);
