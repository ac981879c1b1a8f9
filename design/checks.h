// The clauses of a design, one small function each, in SI units named in
// the functions and their arguments. Each says its source once, here.
#pragma once
#include <optional>

#include "analysis/results.h"

namespace palancola {

// The excavation floor: the top of the first layer whose left (excavation)
// side holds soil, that is a dry unit weight above 0 or a saturated one
// above the water's (a left side of water alone stands for water in the
// excavation). None when no layer holds soil on the left.
std::optional<double> excavationDepthFromLayers_m(const ProblemData& problem, const SoilProfile& profile);

// The zero-pressure point z0: the first depth below the excavation floor
// at which the net pressure turns from positive to zero or negative,
// linearly between the two nodes around it (node depths as the diagrams
// CSV gives them). None when it does not turn in the profile.
std::optional<double> zeroPressureDepth_m(const AnalysisResults& results, double excavationDepth_m);

// Blum: the substitute force acts at the theoretical toe, and the real
// wall must reach beyond it by a fraction of the length x = L0 - z0 from
// the zero-pressure point to the toe (commonly 20 %).
double blumAdditionalEmbedment_m(double fraction, double theoreticalLength_m, double zeroPressureDepth_m);

// The rule of thumb on the embedment below the floor: a fraction of
// L0 - H (commonly 20 %).
double floorAdditionalEmbedment_m(double fraction, double theoreticalLength_m, double excavationDepth_m);

// L0 + dt rounded up to a whole number of steps.
double designLength_m(double theoreticalLength_m, double additionalEmbedment_m, double step_m);

// One anchor of a row at spacing s, inclined alpha below the horizontal,
// from the horizontal force per metre of wall A: horizontal A s, along the
// tendon T = A s / cos(alpha), vertical T sin(alpha), which loads the wall
// axially.
struct AnchorLoads {
    double horizontal_kN;
    double axial_kN;
    double vertical_kN;
};
AnchorLoads anchorLoads(double force_kN_per_m, double spacing_m, double inclination_deg);

// EN 1993-5 5.2.2: the bending resistance of a sheet-pile section per metre
// of wall, M_c,Rd = beta_B W fy / gamma_M0, and the modulus that M_Ed needs,
// W = M_Ed gamma_M0 / (beta_B fy). W in cm3/m, fy in MPa, moments in kNm/m.
double requiredModulus_cm3_per_m(double moment_kNm_per_m, double yieldStrength_MPa, double gammaM0, double betaB);
double momentResistance_kNm_per_m(double modulus_cm3_per_m, double yieldStrength_MPa, double gammaM0, double betaB);

// EN 1993-5 5.2.2: the plastic shear resistance V_pl,Rd = A_v fy / (sqrt(3)
// gamma_M0), A_v in cm2/m; above half of it bending and shear interact.
double shearResistance_kN_per_m(double shearArea_cm2_per_m, double yieldStrength_MPa, double gammaM0);

// The elastic line of the fixed-earth test in millimetres: its work sum is
// -4 / h² times the double integral of the moment from the toe, so the
// deflection -(1/EI) times that integral is h² / 4 times the sum over EI,
// positive toward the excavation (the direction of a positive net
// pressure). Relative to an unyielding anchor and a toe fixed in the soil.
double deflection_mm(float deflectionSum, float sliceHeight_m, double stiffness_kNm2_per_m);

}  // namespace palancola
