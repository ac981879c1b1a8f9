// The checks of the seismic combination (SLV) alone, every partial factor
// on actions and soil 1 (NTC 2018 §7.11.1): the action and each side's kh,
// the water in front shaken, the length by the design's embedment rule,
// the anchor against the resistance of §6.6, bending and shear with γM0,
// and the anchor's free length under the earthquake (§7.11.6.4). The
// deflection is no seismic value: it stays the characteristic one.
#pragma once
#include <optional>
#include <vector>

#include "design/anchor_resistance.h"
#include "design/check_result.h"
#include "design/combinations.h"

namespace palancola {

// What the seismic checks take from the rest of the design.
struct SeismicChecks {
    const DesignInputs& inputs;
    const CombinationValues& slv;
    const SeismicSides& sides;
    Why missing;  // why the seismic combination's checks cannot be made; none when they can
    AnchorResistance anchorResistance;
    std::optional<double> staticFreeLength_m;  // L_s, or why there is none
    Why freeLengthMissing;
    double profileDepth_m = 0;  // the design toe must lie inside it
};

// The seismic combination's own values, its rows, and their outcome
// together: NON OK where one fails, non verificato where one could not be
// made, OK where every one with a limit holds.
struct SeismicValues {
    std::optional<double> anchorAxial_kN;  // one anchor, along the tendon
    std::optional<double> freeLength_m;    // L_e
    std::vector<CheckResult> checks;
    CheckStatus status = CheckStatus::notChecked;
};

SeismicValues seismicChecks(const SeismicChecks& checks);

}  // namespace palancola
