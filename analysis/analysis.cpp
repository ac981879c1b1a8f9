#include "analysis/analysis.h"

#include "analysis/numbers.h"
#include "analysis/steps.h"

namespace palancola {

AnalysisResults analyse(const ProblemData& problem, const SoilProfile& profile) {
    AnalysisResults results;
    computeNetPressure(problem, profile, results);
    integrateDiagrams(problem.anchorDepth, results);
    findEmbedment(problem.anchorDepth, results);

    // The peak of the moment runs through the four piles in the order of
    // their blocks: a trial shows its own largest moment only where it
    // exceeds every one before it.
    MomentPeak peak;
    solvePile(results, problem.anchorDepth, results.search.toeNode, peak, results.optimized);
    for (int trial = 0; trial < 3; ++trial) {
        const float toeNode = toSingle(Extended(problem.trialLengths[trial]) / results.sliceHeight);
        solvePile(results, problem.anchorDepth, toeNode, peak, results.trials[trial]);
    }
    results.optimizedLine = elasticLine(results.optimized);
    return results;
}

}  // namespace palancola
