// The analysis of the two-layer worked example: the optimized pile (net
// pressure, diagrams, embedment search, solution), the search alone, and
// one trial pile.
#include <benchmark/benchmark.h>

#include "analysis/numeric_mode.h"
#include "analysis/pile_analysis.h"

using ext = long double;

// Anchor at 1.5 m; 5 m retained on the right only over 10 m of sand.
static PileAnalysis& workedExample() {
    static ProblemData data;
    static SoilProfile profile;
    static PileAnalysis analysis(data, profile);
    static const bool entered = [] {
        setNumericMode();
        data.anchorDepth = 1.5f;
        data.layerCount = 2.0f;
        setLayer(profile, 1.0f, {5, 0, 0.33f, 3.0f, 0, 0, 100, 18, 20, 100});
        setLayer(profile, 2.0f, {10, 0, 0.3f, 3.3f, 18, 20, 100, 18, 20, 100});
        return true;
    }();
    (void)entered;
    return analysis;
}

static void SolveOptimized(benchmark::State& state) {
    PileAnalysis& analysis = workedExample();
    for (auto _ : state) {
        analysis.peak = MomentPeak{};
        benchmark::DoNotOptimize(analysis.solveOptimized());
    }
}
BENCHMARK(SolveOptimized)->Unit(benchmark::kMicrosecond);

// The search alone on diagrams already computed, also per inner step: the
// example's 496 trials make 323 640 steps between the toes and the anchor.
static void FindEmbedment(benchmark::State& state) {
    PileAnalysis& analysis = workedExample();
    analysis.computeNetPressure();
    analysis.integrateDiagrams();
    long steps = 0;
    for (float toe = 1000.0f; toe >= 505.0f; toe = ext(-1.0f) + toe) steps += long(toe) - 100;
    for (auto _ : state) benchmark::DoNotOptimize(analysis.findEmbedment());
    state.counters["inner_step"] = benchmark::Counter(double(steps) * state.iterations(),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FindEmbedment)->Unit(benchmark::kMicrosecond);

static void SolveTrial(benchmark::State& state) {
    PileAnalysis& analysis = workedExample();
    analysis.solveOptimized();
    for (auto _ : state) benchmark::DoNotOptimize(analysis.solveTrial(7.8f));
}
BENCHMARK(SolveTrial)->Unit(benchmark::kMicrosecond);
