// One wall through the embedment search and through the fixed-earth test as
// its formulas read: the same toe node and the same work arrays, bit for
// bit; and for every trial the literal search runs through, the exact flag
// within the bound the screening gives for it.
#pragma once

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "analysis/flag_screening.h"
#include "analysis/numeric_mode.h"
#include "analysis/steps.h"
#include "analysis/trace.h"
#include "tests/generated_profiles.h"
#include "tests/literal_search.h"

namespace palancola {

struct SearchCheck {
    std::string mismatch;  // empty when the search and the bound hold
    EmbedmentSearchCost cost;
    int trials = 0;         // trials of the literal search
    int boundedTrials = 0;  // of them, those with a finite bound
    Extended boundUse = 0;  // largest |flag − value| / bound
};

inline SearchCheck checkSearch(const GeneratedWall& wall) {
    SearchCheck check;
    const float anchorDepth = wall.data.anchorDepth;
    const auto trace = std::make_unique<AnalysisTrace>();
    const AnalysisResults results = analyse(wall.data, wall.profile, *trace);
    const SearchWork& work = trace->search;
    const LiteralSearch literal(results, anchorDepth);
    const auto sameBits = [](const float* a, const float* b) {
        return std::memcmp(a, b, NODE_COUNT * sizeof(float)) == 0;
    };
    if (std::memcmp(&work.toeNode, &literal.toeNode, sizeof(float)) != 0)
        check.mismatch = "toe node " + std::to_string(work.toeNode) + ", literal " + std::to_string(literal.toeNode);
    else if (!sameBits(work.slopeSum, literal.slopeSum))
        check.mismatch = "slope sums";
    else if (!sameBits(work.deflectionSum, literal.deflectionSum))
        check.mismatch = "deflection sums";
    const NumericMode mode;  // as analyse() runs the search
    const auto again = std::make_unique<SearchWork>();
    check.cost = findEmbedment(anchorDepth, results, *again, EndingTrial::toeOnly);
    if (std::memcmp(&again->toeNode, &literal.toeNode, sizeof(float)) != 0 && check.mismatch.empty())
        check.mismatch = "toe node " + std::to_string(again->toeNode) + " of the search without the trace";
    check.trials = static_cast<int>(literal.searchFlags.size());

    // The lever arms as the formula of the upper shifted moment forms them.
    const float sliceHeight = results.sliceHeight;
    const int anchorNode = static_cast<int>(results.anchorNode);
    Extended leverArm[NODE_COUNT];
    for (float k = results.anchorNode; k <= SLICE_COUNT; k = toSingle(Extended(1.0f) + k))
        leverArm[static_cast<int>(k)] = Extended(sliceHeight) * k - anchorDepth;
    const auto levers = std::make_unique<ScreeningSums>();
    const auto moments = std::make_unique<ScreeningSums>();
    formScreeningSums(leverArm, anchorNode, *levers);
    formScreeningSums(results.unloaded.moment, anchorNode, *moments);
    const bool screened = levers->finite && moments->finite;
    if (screened != check.cost.screened && check.mismatch.empty()) check.mismatch = "screened";
    if (!screened) return check;

    for (int i = 0; i < check.trials; ++i) {
        const int trialToe = NODE_COUNT - 1 - i;
        if (trialToe == anchorNode) break;
        const FlagEstimate estimate = estimateFlag(*levers, *moments, anchorNode, trialToe, literal.anchorForces[i]);
        if (!std::isfinite(estimate.bound)) continue;
        ++check.boundedTrials;
        const Extended error = fabsl(Extended(literal.searchFlags[i]) - estimate.value);
        if (!(error <= estimate.bound) && check.mismatch.empty())
            check.mismatch = "trial " + std::to_string(trialToe) + ": flag " + std::to_string(literal.searchFlags[i]) +
                             " outside " + std::to_string(static_cast<double>(estimate.value)) + " ± " +
                             std::to_string(static_cast<double>(estimate.bound));
        check.boundUse = std::fmax(check.boundUse, error / estimate.bound);
    }
    return check;
}

}  // namespace palancola
