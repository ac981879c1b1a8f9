// Values entered outside the ranges in which anchored sheet-pile walls are
// built. Such a value is legal and is used as given; it is warned of,
// since it most often means a unit that slipped: a wall entered in
// centimetres, unit weights in N/m3. The ranges are those of the soils and
// walls of practice, not of a code:
//
//   dry unit weight              10 to 25 kN/m3
//   saturated unit weight        15 to 25 kN/m3
//   angle of shearing resistance 15 to 45 degrees (φ′, where it is given)
//   cohesion                     200 kN/m2 at most
//   depths and lengths           60 m at most
//
// In the method's layers a side that holds no soil (dry unit weight 0, and
// a saturated one of 0, or of 10 for water standing in the excavation) has
// no unit weights to warn of.
#pragma once
#include <string>
#include <vector>

#include "analysis/problem.h"
#include "analysis/result_warnings.h"

namespace palancola {

enum class UsualQuantity { dryUnitWeight, saturatedUnitWeight, frictionAngle, cohesion, depth };

// A range of values, its ends included; without a lower end, low is
// -infinity.
struct UsualRange {
    float low;
    float high;
};

UsualRange usualRange(UsualQuantity quantity);
// Outside its range. A NaN or an infinity is not: no unit slipped there,
// and the results that are not finite say so.
bool isUnusual(UsualQuantity quantity, double value);

// Which value it is.
enum class ValuePlace {
    anchorDepth,
    excavationDepth,  // a case file's
    trialLength,      // index: the trial, from 1
    profileDepth,     // the bottom of the last layer
    layer,            // index: the layer of the method, from 1; side: the side of a unit weight
    soil,             // index: the soil of a case file, from 1; name: its name
};

struct UnusualValue {
    UsualQuantity quantity = UsualQuantity::depth;
    ValuePlace place = ValuePlace::anchorDepth;
    int index = 0;
    Side side = Side::right;
    std::string name;
    double value = 0;
};

// The values of the records outside their ranges: the anchor depth, the
// trial lengths given (the first trials of the three), the profile depth,
// then layer by layer its unit weights, left side first, and its cohesion.
std::vector<UnusualValue> unusualValues(const ProblemData& problem, const SoilProfile& profile, int trials);

// The value's name as a study's warnings give it: "anchor_depth",
// "excavation_depth", "trial_lengths.2", "profile_depth",
// "layer.3.gamma_left", "layer.3.gamma_sat_right", "layer.3.c",
// "soil.2.gamma", "soil.2.gamma_sat", "soil.2.c", "soil.2.phi",
// "soil.2.bottom".
std::string unusualValueKey(const UnusualValue& value);

}  // namespace palancola
