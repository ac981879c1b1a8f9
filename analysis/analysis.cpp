#include "analysis/analysis.h"

#include <algorithm>

#include "analysis/numbers.h"
#include "analysis/numeric_mode.h"
#include "analysis/steps.h"
#include "analysis/trace.h"

namespace palancola {

static void analyseInto(const ProblemData& problem, const SoilProfile& profile, AnalysisResults& results,
                        SearchWork& work, EndingTrial ending) {
    const NumericMode mode;
    computeNetPressure(problem, profile, results);
    integrateDiagrams(problem.anchorDepth, results);
    findEmbedment(problem.anchorDepth, results, work, ending);

    // The peak of the moment runs through the four piles in the order of
    // their blocks: a trial shows its own largest moment only where it
    // exceeds every one before it.
    PileRun run = startPileRun(results);
    solvePile(results, problem.anchorDepth, work.leverArms.arm, work.toeNode, run, results.optimized);
    for (int trial = 0; trial < TRIAL_COUNT; ++trial) {
        const float toeNode = toSingle(Extended(problem.trialLengths[trial]) / results.sliceHeight);
        solvePile(results, problem.anchorDepth, work.leverArms.arm, toeNode, run, results.trials[trial]);
    }
}

AnalysisResults analyse(const ProblemData& problem, const SoilProfile& profile) {
    SearchWork work;  // read by nothing after the search
    return analyse(problem, profile, work);
}

AnalysisResults analyse(const ProblemData& problem, const SoilProfile& profile, SearchWork& work) {
    AnalysisResults results;
    analyseInto(problem, profile, results, work, EndingTrial::toeOnly);
    return results;
}

ElasticLine optimizedElasticLine(const AnalysisResults& results) {
    const NumericMode mode;
    ElasticLine line;
    elasticLine(results.optimized, line);
    return line;
}

AnalysisResults analyse(const ProblemData& problem, const SoilProfile& profile, AnalysisTrace& trace) {
    trace = AnalysisTrace{};
    AnalysisResults results;
    SearchWork& work = trace.search;
    analyseInto(problem, profile, results, work, EndingTrial::withItsSums);
    // Below the toe, the zeros that every deeper trial wrote at its own toe
    // in the search as its formulas read.
    const int toe = static_cast<int>(work.toeNode);
    std::fill(work.slopeSum + toe, work.slopeSum + NODE_COUNT, 0.0f);
    std::fill(work.deflectionSum + toe, work.deflectionSum + NODE_COUNT, 0.0f);
    const NumericMode mode;
    trace.halfSlice = halfSlice(results.sliceHeight);
    return results;
}

}  // namespace palancola
