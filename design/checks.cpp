/*
 * Turns depths, forces, section properties and seismic inputs into the lengths, loads and
 * resistances of a wall design. The functions keep no state and can be called in any order; the
 * units are carried by the names and by the powers of ten in the formulas. Only the two searches,
 * for the floor in the layers and for the zero point in the net pressure, can come back empty. The
 * rest are closed formulas that divide by steps, factors and path lengths without testing them, so
 * the caller must keep these above zero.
 */
#include "design/checks.h"

#include <algorithm>
#include <cmath>

#include "case/angles.h"

namespace palancola {

std::optional<double> excavationDepthFromLayers_m(const ProblemData& problem, const SoilProfile& profile) {
    for (int i = 1; i <= MAX_LAYERS && static_cast<float>(i) <= problem.layerCount; ++i) {
        const SoilLayer& layer = profile.layers[i];
        // Layers count from 1, so the bottom depth of entry i - 1 is the top of layer i; for the
        // first layer that is entry 0.
        if (holdsSoil(layer.dryWeightLeft, layer.saturatedWeightLeft)) return profile.bottomDepth[i - 1];
    }
    return std::nullopt;
}

std::optional<double> zeroPressureDepth_m(const AnalysisResults& results, double excavationDepth_m) {
    const float* pressure = results.unloaded.netPressure;
    int k = 0;
    while (k < NODE_COUNT && nodeDepth(results.sliceHeight, k) < excavationDepth_m) ++k;
    // A soil below the floor that resists at once, its 2c·√Kp above the
    // active pressure there: the net pressure changes its sign at the floor.
    if (k < NODE_COUNT && pressure[k] <= 0) return excavationDepth_m;
    for (; k + 1 < NODE_COUNT; ++k) {
        // Written with negations so that a NaN at either node skips the pair.
        if (!(pressure[k] > 0) || !(pressure[k + 1] <= 0)) continue;
        const double depth = nodeDepth(results.sliceHeight, k);
        const double next = nodeDepth(results.sliceHeight, k + 1);
        const double above = pressure[k], below = pressure[k + 1];
        // above is positive and below is not, so the divisor cannot be zero: 6 at 4.0 m and -2 at
        // 4.1 m give 4.0 + 0.1 · 6 / 8 = 4.075 m.
        return depth + (next - depth) * above / (above - below);
    }
    return std::nullopt;
}

double blumAdditionalEmbedment_m(double fraction, double theoreticalLength_m, double zeroPressureDepth_m) {
    return fraction * (theoreticalLength_m - zeroPressureDepth_m);
}

double floorAdditionalEmbedment_m(double fraction, double theoreticalLength_m, double excavationDepth_m) {
    return fraction * (theoreticalLength_m - excavationDepth_m);
}

double designLength_m(double theoreticalLength_m, double additionalEmbedment_m, double step_m) {
    // A sum that is a whole number of steps but for the last bits of the
    // binary fractions stays where it is; the length is kept to the micron.
    const double steps = std::ceil((theoreticalLength_m + additionalEmbedment_m) / step_m - 1e-9);
    // 8.76 m in steps of 0.25 m is 35.04 steps, hence 36 steps and 9.00 m.
    return std::round(steps * step_m * 1e6) / 1e6;
}

double codeOverdig_m(double excavationDepth_m, double anchorDepth_m) {
    // The cap governs above 5 m of height: 4 m gives 0.40 m, 6 m gives 0.50 m.
    return std::min(0.10 * (excavationDepth_m - anchorDepth_m), 0.50);
}

AnchorLoads anchorLoads(double force_kN_per_m, double spacing_m, double inclination_deg) {
    const double angle = radians(inclination_deg);
    const double horizontal = force_kN_per_m * spacing_m;
    const double axial = horizontal / std::cos(angle);
    // 100 kN/m at 2.5 m and 30° give 250 kN horizontal, 288.7 axial and 144.3 vertical.
    return {horizontal, axial, axial * std::sin(angle)};
}

// kNm/m to Nmm/m is 10^6, mm3 to cm3 is 10^-3.
double requiredModulus_cm3_per_m(double moment_kNm_per_m, double yieldStrength_MPa, double gammaM0, double betaB) {
    return moment_kNm_per_m * 1e3 * gammaM0 / (betaB * yieldStrength_MPa);
}

double momentResistance_kNm_per_m(double modulus_cm3_per_m, double yieldStrength_MPa, double gammaM0, double betaB) {
    // The inverse of requiredModulus_cm3_per_m: with both factors 1, 1000 cm3/m at 235 MPa resist
    // 235 kNm/m.
    return betaB * modulus_cm3_per_m * yieldStrength_MPa / gammaM0 * 1e-3;
}

// cm2 to mm2 is 10^2, N to kN 10^-3.
double shearResistance_kN_per_m(double shearArea_cm2_per_m, double yieldStrength_MPa, double gammaM0) {
    return shearArea_cm2_per_m * yieldStrength_MPa / (std::sqrt(3.0) * gammaM0) * 0.1;
}

double shearReduction(double shear_kN, double shearResistance_kN) {
    const double ratio = shear_kN / shearResistance_kN;
    // A NaN ratio ends here too. A ratio of 0.75 goes on to rho = 0.5² = 0.25.
    if (!(ratio > 0.5)) return 0.0;
    const double rho = 2.0 * ratio - 1.0;
    return rho * rho;
}

double anchorResistanceFactor(bool permanent) { return permanent ? 1.2 : 1.1; }

CorrelationFactors pulloutCorrelationFactors(int profiles) {
    static const CorrelationFactors BY_PROFILES[] = {
        {1.80, 1.80}, {1.75, 1.70}, {1.70, 1.65}, {1.65, 1.60}, {1.60, 1.55}};
    // Zero or less takes the row of one profile, more than five the last row.
    const int index = std::clamp(profiles, 1, 5) - 1;
    return BY_PROFILES[index];
}

double characteristicPullout_kN(double mean_kN, double least_kN, const CorrelationFactors& xi) {
    return std::min(mean_kN / xi.onMean, least_kN / xi.onLeast);
}

double requiredFreeLength_m(double toeDepth_m, double anchorDepth_m, double inclination_deg, double phi_deg) {
    const double alpha = radians(inclination_deg);
    const double plane = radians(45.0 + phi_deg / 2.0);
    // A toe at 10 m, a level tendon at 1 m and phi 30° give 9 / tan 60° = 5.20 m.
    return (toeDepth_m - anchorDepth_m) / (std::cos(alpha) * std::tan(plane) + std::sin(alpha));
}

double toeExcessPorePressure_kPa(double headDifference_m, double frontPath_m, double wholePath_m) {
    return double(WATER_UNIT_WEIGHT) * headDifference_m * frontPath_m / wholePath_m;
}

// The floor of kh (§7.11.6.3.1).
constexpr double LEAST_SEISMIC_FACTORS = 0.2;

double seismicCoefficient(double peakAcceleration_g, double alpha, double beta) {
    const double factors = alpha * beta;
    // alpha · beta = 0.15 is raised to 0.2, so 0.25 g gives kh = 0.05.
    return (factors <= LEAST_SEISMIC_FACTORS ? LEAST_SEISMIC_FACTORS : factors) * peakAcceleration_g;
}

double seismicAngle_deg(double kh) { return degrees(std::atan(kh)); }

double imperviousSeismicAngle_deg(double kh, double saturatedWeight_kN_m3) {
    const double water = WATER_UNIT_WEIGHT;
    return degrees(std::atan(saturatedWeight_kN_m3 / (saturatedWeight_kN_m3 - water) * kh));
}

double seismicFreeLength_m(double staticFreeLength_m, double peakAcceleration_g) {
    return staticFreeLength_m * (1.0 + 1.5 * peakAcceleration_g);
}

double deflection_mm(float deflectionSum, float sliceHeight_m, double stiffness_kNm2_per_m) {
    // Widened first, so that the products are taken in double precision.
    const double h = sliceHeight_m;
    return h * h / 4.0 * deflectionSum / stiffness_kNm2_per_m * 1e3;
}

}  // namespace palancola
