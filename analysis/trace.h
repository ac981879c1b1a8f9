// What an analysis leaves beside its results: the half slice it integrated
// with and the embedment search's work arrays. Nothing that the program
// shows reads them; the checks of the search against the formulas as they
// read do.
#pragma once

#include "analysis/problem.h"
#include "analysis/results.h"

namespace palancola {

// What the embedment search leaves in its work arrays: the sums of the trial
// that ended it, from the anchor node to that trial's toe, and below it the
// zeros that each deeper trial wrote at its own toe; above the anchor node,
// zeros.
struct SearchWork {
    float toeNode = 0;                // the optimized toe: one below the trial that ended the search
    float slopeSum[NODE_COUNT];       // scaled integral of the shifted moment, from the toe up
    float deflectionSum[NODE_COUNT];  // scaled double integral: the deflection of the wall fixed at the toe
};

struct AnalysisTrace {
    float halfSlice = 0;  // m
    SearchWork search;
};

// The analysis of analyse(), with its trace.
AnalysisResults analyse(const ProblemData& problem, const SoilProfile& profile, AnalysisTrace& trace);

}  // namespace palancola
