// The analyses of a design's ultimate combinations and the designed pile's
// values in each: the floor lowered by the over-dig, the surcharge as each
// combination factors it, the soil's strength as each combination takes
// it, and the effects times each combination's factor.
#pragma once
#include <string>
#include <vector>

#include "design/design.h"

namespace palancola {

struct Combinations {
    std::vector<CombinationValues> analysed;  // one without a basis, two under NTC 2018
    std::optional<double> overdig_m;          // Δa, when it can be had
    std::string overdigMissing;               // why the floor could not be lowered
};

// H is the floor the checks take, given or from the layers; none when
// neither gives one.
Combinations analyseCombinations(const DesignInputs& inputs, const DesignedWall& wall,
                                 const std::optional<double>& excavationDepth_m);

// Why a pile's values are no design to check: no solution inside the
// profile, or a toe force below zero, at whose length the pile is not in
// equilibrium. Empty for a pile that is.
std::string whyNoDesign(const PileResult& pile, int index);

}  // namespace palancola
