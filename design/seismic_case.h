// The case that the seismic combination (SLV) analyses, made from a case
// file's wall on the floor of the ultimate analyses: the pseudo-static
// earth pressures of Mononobe–Okabe in place of the static ones (NTC 2018
// §7.11.6.3.1), which go through the same records and analysis as the case.
//
// - Each soil's φ′ gives its K_AE behind the wall and its K_PE in front,
//   for θ = atan(kh) of that side, every partial factor 1 (§7.11.1). The
//   active one takes the case's wall friction δ and is stored as its
//   horizontal component, K_AE·cos δ, as the static Coulomb one is; the
//   passive one takes δ = 0: with wall friction a plane failure surface
//   overestimates the resistance under an earthquake.
// - Below a side's water table the soil is taken as impervious, with its
//   own θ (checks.h): a water table inside a soil splits it into two soils
//   of the seismic case, each given its coefficients as its ka and kp.
//   The water in front splits a soil only below the floor, where it has a
//   passive side.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/problem.h"
#include "case/case_file.h"
#include "design/check_result.h"
#include "design/design_inputs.h"

namespace palancola {

// The horizontal seismic coefficient of each side (§7.11.6.3.1).
struct SeismicSides {
    double khActive = 0;   // α·β·a_max/g, or 0.2·a_max/g where α·β ≤ 0.2
    double khPassive = 0;  // β·a_max/g (α = 1), or 0.2·a_max/g where β ≤ 0.2
};

SeismicSides seismicSides(const SeismicInputs& seismic);

// One soil's coefficients at SLV as the records take them, where the soil
// meets them: behind the wall above and below its water table, in front
// below the floor above and below the water table there.
struct SeismicSoil {
    std::optional<double> activeAbove, activeBelow;    // K_AE·cos δ
    std::optional<double> passiveAbove, passiveBelow;  // K_PE
    // θ below each side's water table, where the soil meets it there.
    std::optional<double> thetaActiveBelow_deg, thetaPassiveBelow_deg;
};

// A soil that cannot stand under the earthquake: φ′ below θ.
struct SeismicFault {
    std::size_t soil = 0;  // from 0, the top soil
    double phi_deg = 0;
    double theta_deg = 0;
    double kh = 0;
    bool passive = false;     // in front of the wall, below the floor; else behind it
    bool belowWater = false;  // below that side's water table
};

// The coefficients of every soil, or why the seismic case cannot be made.
struct SeismicSoils {
    std::vector<SeismicSoil> soils;  // one for each soil of the case, from the top down
    Why missing;                     // why not; none where the case is made
    std::optional<SeismicFault> fault;
};

// The seismic case of a case (its floor the ultimate analyses' floor),
// and each soil's coefficients in soils; none where a soil has no φ′ (Ka
// and Kp given, or undrained), cannot stand under kh, or the split soils
// make more layers than the method takes, and then why in soils.missing.
std::optional<CaseFile> seismicCase(const CaseFile& caseFile, const SeismicSides& sides, SeismicSoils& soils);

// Water standing in front of the seismic case's wall above its floor,
// shaken by kh of the front, in the records: Westergaard's hydrodynamic
// pressure on the front from the water's surface down to the floor. No
// change to records of a case without such water.
void shakeFrontWater(const CaseFile& seismic, double kh, ProblemData& problem);

// Why a case whose design has an earthquake cannot be analysed under it:
// "path:line:column: soil.2 (limo): phi = 14 is below theta = ...", at the
// soil's phi; empty for a case whose soils can all stand. The floor is the
// ultimate analyses', lowered by the over-dig of the design.
std::string seismicFault(const CaseFile& caseFile, const DesignInputs& inputs);

}  // namespace palancola
