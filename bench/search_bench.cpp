// The embedment search alone, on the diagrams of the worked example and of
// drawn walls (tests/generated_profiles.h). The counters say what the
// searches integrate: integrated_max, the most trials one search of the set
// integrated slice by slice; unscreened, the walls with a lever arm or a
// moment that is not finite, whose search integrates every trial it runs.
// Each benchmark cycles through its walls, one search an iteration; the
// median of its repetitions is the time of a search on the set.
#include <benchmark/benchmark.h>

#include <vector>

#include "analysis/numeric_mode.h"
#include "analysis/steps.h"
#include "tests/generated_profiles.h"

using namespace palancola;

namespace {

struct AnalysedWall {
    float anchorDepth;
    AnalysisResults results;
};

std::vector<AnalysedWall> analyse(const std::vector<GeneratedWall>& walls, bool unscreenedOnly) {
    std::vector<AnalysedWall> analysed;
    SearchWork work;
    for (const GeneratedWall& wall : walls) {
        AnalysedWall a{wall.data.anchorDepth, analyse(wall.data, wall.profile)};
        if (findEmbedment(a.anchorDepth, a.results, work, EndingTrial::toeOnly).screened != unscreenedOnly)
            analysed.push_back(a);
    }
    return analysed;
}

void searchWalls(benchmark::State& state, std::vector<AnalysedWall>& walls) {
    const NumericMode mode;  // as analyse() runs the search
    SearchWork work;
    int integratedMax = 0, unscreened = 0;
    for (AnalysedWall& wall : walls) {
        const EmbedmentSearchCost cost = findEmbedment(wall.anchorDepth, wall.results, work, EndingTrial::toeOnly);
        if (cost.integratedTrials > integratedMax) integratedMax = cost.integratedTrials;
        if (!cost.screened) ++unscreened;
    }
    size_t next = 0;
    for (auto _ : state) {
        AnalysedWall& wall = walls[next];
        benchmark::DoNotOptimize(findEmbedment(wall.anchorDepth, wall.results, work, EndingTrial::toeOnly));
        benchmark::ClobberMemory();
        if (++next == walls.size()) next = 0;
    }
    state.counters["walls"] = static_cast<double>(walls.size());
    state.counters["integrated_max"] = integratedMax;
    state.counters["unscreened"] = unscreened;
}

constexpr int WALLS = 500;

void WorkedExample(benchmark::State& state) {
    WallDraft draft;
    draft.anchorDepth = 1.5f;
    draft.layers = {{5, 0, 0.33f, 3.0f, 0, 0, 100, 18, 20, 100}, {10, 0, 0.3f, 3.3f, 18, 20, 100, 18, 20, 100}};
    WallDraws draws(0);
    static std::vector<AnalysedWall> walls = analyse({enterWall(draft, draws)}, false);
    searchWalls(state, walls);
}

// Plausible walls: every search screened.
void PlausibleWalls(benchmark::State& state) {
    static std::vector<AnalysedWall> walls = analyse(plausibleWalls(WALLS, 7), false);
    searchWalls(state, walls);
}

// The adversarial walls whose search screens, some of them with values so
// large that the bound cannot rule out an overflow of the sums.
void AdversarialWallsScreened(benchmark::State& state) {
    static std::vector<AnalysedWall> walls = analyse(adversarialWalls(WALLS, 8), false);
    searchWalls(state, walls);
}

// The adversarial walls that fall back to integrating every trial.
void AdversarialWallsUnscreened(benchmark::State& state) {
    static std::vector<AnalysedWall> walls = analyse(adversarialWalls(WALLS, 8), true);
    searchWalls(state, walls);
}

}  // namespace

BENCHMARK(WorkedExample)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PlausibleWalls)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(AdversarialWallsScreened)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(AdversarialWallsUnscreened)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
