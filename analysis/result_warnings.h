// Results that are not a design, and data that reads like a slip, found
// from the records and the results. Plain data: the study rows, the report
// and the end of the dialogue each say them in their own words.
#pragma once
#include <vector>

#include "analysis/piles.h"
#include "analysis/results.h"

namespace palancola {

enum class ResultWarningKind {
    // The optimized pile: the embedment search ran out of nodes, so no toe
    // inside the profile satisfies the fixed-earth condition.
    noEmbedment,
    // A pile whose toe force (the shear at the toe) is negative: shorter
    // than the free-earth length, it is not in equilibrium at that length.
    negativeToeForce,
    // A trial whose toe lies below the bottom of the profile.
    trialBeyondProfile,
    // A value of the result block that is not finite, where neither of the
    // two above explains it.
    notFinite,
    // A length or a force of the result block too wide for its field,
    // ####.###, which then shows it behind a "%": no wall of this kind has
    // one, so the data are not what was meant.
    fieldOverflow,
    // The water table of one side at different depths in different layers:
    // the method reads it layer by layer, so each layer has its own table.
    waterTableDiffers,
};

enum class Side { left, right };

// A depth of a water table and the layers that have it.
struct WaterTable {
    float depth = 0;  // m from the top of the wall
    std::vector<int> layers;
};

struct ResultWarning {
    ResultWarningKind kind = ResultWarningKind::notFinite;
    int pile = -1;  // 0 the optimized pile, 1 to 3 the trials; -1 for the soil
    // waterTableDiffers: the side; its table in layer 1, and the other
    // depths at which the layers below have it, in the order they first
    // come.
    Side side = Side::left;
    WaterTable first;
    std::vector<WaterTable> others;
};

// In the order of the piles, then the left side and the right side. Of the
// trial piles, the first trials ones: those the input gives (a case file
// may give fewer than three); the others are neither looked at nor warned
// of.
std::vector<ResultWarning> resultWarnings(const ProblemData& problem, const SoilProfile& profile,
                                          const AnalysisResults& results, int trials);

// Whether the result field ####.### shows the value behind a "%": a finite
// value from 10000 up, or from -1000 down, once rounded to its three
// decimals (an infinity is "INF").
bool overflowsResultField(float value);

// Short and stable, for the study rows: "no_embedment", "negative_toe_force",
// "beyond_profile", "not_finite", "field_overflow", "water_table_differs".
const char* warningCode(ResultWarningKind kind);

}  // namespace palancola
