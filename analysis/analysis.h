// The analysis of one wall as one call: the records of the problem in, the
// results of the four piles out, as plain data.
//
//   problem, profile ──> net pressure on the slices ──> unloaded shear and
//   moment, anchor node ──> embedment search: the optimized toe ──> the
//   optimized pile, then the three trial piles, each from the unloaded
//   diagrams, with the running peak of the moment carried from one to the
//   next.
#pragma once

#include "analysis/problem.h"
#include "analysis/results.h"

namespace palancola {

// The whole analysis of the problem. The same records give the same bits.
AnalysisResults analyse(const ProblemData& problem, const SoilProfile& profile);

// The same, in the work arrays of the embedment search (analysis/steps.h)
// that a caller analysing many walls keeps from one to the next: the lever
// arms of a slicing and an anchor depth, formed for one wall, serve the
// next of the same ones. The results are the bits of the call above.
struct SearchWork;
AnalysisResults analyse(const ProblemData& problem, const SoilProfile& profile, SearchWork& work);

// The elastic line of the optimized pile, from the toe up, for the outputs
// that draw or check it: made on demand, as most runs (a study's rows, the
// screens) read nothing of it.
ElasticLine optimizedElasticLine(const AnalysisResults& results);

}  // namespace palancola
