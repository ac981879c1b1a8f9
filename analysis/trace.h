// What an analysis leaves beside its results: the half slice it integrated
// with and the embedment search's work arrays. Nothing that the program
// shows reads them; the checks of the search against the formulas as they
// read do.
#pragma once

#include "analysis/problem.h"
#include "analysis/results.h"
#include "analysis/steps.h"

namespace palancola {

struct AnalysisTrace {
    float halfSlice = 0;  // m
    SearchWork search;
};

// The analysis of analyse(), with its trace.
AnalysisResults analyse(const ProblemData& problem, const SoilProfile& profile, AnalysisTrace& trace);

}  // namespace palancola
