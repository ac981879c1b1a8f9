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
// CSV gives them); the floor itself where the net pressure at the first
// node at or below it is already zero or negative. None when it does not
// turn in the profile.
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

// NTC 2018 §6.5.2.2 (as EN 1997-1 §9.3.2.2): the ultimate analyses of a
// supported wall lower the floor by 10 % of the height between the lowest
// support and the floor, at most 0.5 m.
double codeOverdig_m(double excavationDepth_m, double anchorDepth_m);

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

// EN 1993-5 §5.2.2 with EN 1993-1-1 §6.2.8: where V_Ed exceeds half the
// plastic shear resistance, the bending resistance is reduced by
// rho = (2 V_Ed / V_pl,Rd - 1)². Here the whole M_c,Rd is reduced by
// (1 - rho), which is on the safe side of the code's reduction of the web
// alone. 0 at or below half.
double shearReduction(double shear_kN, double shearResistance_kN);

// NTC 2018 table 6.6.I: the partial factor on an anchor's pull-out
// resistance, 1.1 for a temporary anchor and 1.2 for a permanent one.
double anchorResistanceFactor(bool permanent);

// NTC 2018 table 6.6.III: the correlation factors on the mean and on the
// least of the pull-out resistances measured, by the number of profiles
// investigated (1, 2, 3, 4, 5 or more).
struct CorrelationFactors {
    double onMean;   // xi_a3
    double onLeast;  // xi_a4
};
CorrelationFactors pulloutCorrelationFactors(int profiles);

// NTC 2018 §6.6.2: R_ak = min(R_mean / xi_a3, R_min / xi_a4).
double characteristicPullout_kN(double mean_kN, double least_kN, const CorrelationFactors& xi);

// The free length an anchor needs: along the tendon from the wall to the
// active plane that rises from the theoretical toe at 45° + phi'/2 to the
// horizontal. The tendon leaves the wall at the anchor depth a inclined
// alpha below the horizontal; the plane lies (L0 - z) / tan(45° + phi'/2)
// from the wall at depth z, so the tendon meets it after
// (L0 - a) / (cos alpha · tan(45° + phi'/2) + sin alpha).
double requiredFreeLength_m(double toeDepth_m, double anchorDepth_m, double inclination_deg, double phi_deg);

// Heave by seepage (NTC 2018 §6.2.4.2, HYD), simplified: the head
// difference dissipated linearly along the path down the back of the wall
// and up its front; the excess pore pressure left at the toe in front,
// u = gamma_w · dh · (front path) / (whole path), against the buoyant
// weight of Terzaghi's prism in front of the wall, gamma' · D.
double toeExcessPorePressure_kPa(double headDifference_m, double frontPath_m, double wholePath_m);

// NTC 2018 §7.11.6.3.1, formula 7.11.9: the horizontal seismic coefficient
// of a wall, kh = α·β·a_max/g, where α·β ≤ 0.2 held at kh = 0.2·a_max/g.
// The passive side takes α = 1: α reduces the active thrust alone.
double seismicCoefficient(double peakAcceleration_g, double alpha, double beta);

// The angle by which the pseudo-static force turns the soil's weight from
// the vertical, tan θ = kh (kv = 0), above the water table. Below it the
// soil is taken as impervious: its water moves with it, so the inertia of
// the saturated weight acts on the buoyant weight, tan θ = γsat/(γsat − γw)
// · kh (as EN 1998-5 Annex E sets it out). γsat above γw.
double seismicAngle_deg(double kh);
double imperviousSeismicAngle_deg(double kh, double saturatedWeight_kN_m3);

// NTC 2018 §7.11.6.3.1: the displacement u_s that β is read for may be at
// most 0.005·H, H the height of the wall.
constexpr double DISPLACEMENT_PER_HEIGHT = 0.005;

// NTC 2018 §7.11.6.4, formula 7.11.12: the anchor's free length under the
// earthquake, L_e = L_s·(1 + 1.5·a_max/g), from the static one L_s.
double seismicFreeLength_m(double staticFreeLength_m, double peakAcceleration_g);

// The elastic line of the fixed-earth test in millimetres: its work sum is
// -4 / h² times the double integral of the moment from the toe, so the
// deflection -(1/EI) times that integral is h² / 4 times the sum over EI,
// positive toward the excavation (the direction of a positive net
// pressure). Relative to an unyielding anchor and a toe fixed in the soil.
double deflection_mm(float deflectionSum, float sliceHeight_m, double stiffness_kNm2_per_m);

}  // namespace palancola
