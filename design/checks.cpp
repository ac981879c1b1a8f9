#include "design/checks.h"

#include <cmath>

namespace palancola {

std::optional<double> excavationDepthFromLayers_m(const ProblemData& problem, const SoilProfile& profile) {
    for (int i = 1; i <= MAX_LAYERS && static_cast<float>(i) <= problem.layerCount; ++i) {
        const SoilLayer& layer = profile.layers[i];
        if (layer.dryWeightLeft > 0 || layer.saturatedWeightLeft > WATER_UNIT_WEIGHT) return profile.bottomDepth[i - 1];
    }
    return std::nullopt;
}

std::optional<double> zeroPressureDepth_m(const AnalysisResults& results, double excavationDepth_m) {
    const float* pressure = results.unloaded.netPressure;
    for (int k = 0; k + 1 < NODE_COUNT; ++k) {
        const double depth = nodeDepth(results.sliceHeight, k);
        if (depth < excavationDepth_m || !(pressure[k] > 0) || !(pressure[k + 1] <= 0)) continue;
        const double next = nodeDepth(results.sliceHeight, k + 1);
        const double above = pressure[k], below = pressure[k + 1];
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
    return std::round(steps * step_m * 1e6) / 1e6;
}

AnchorLoads anchorLoads(double force_kN_per_m, double spacing_m, double inclination_deg) {
    constexpr double PI = 3.14159265358979323846;
    const double angle = inclination_deg * PI / 180.0;
    const double horizontal = force_kN_per_m * spacing_m;
    const double axial = horizontal / std::cos(angle);
    return {horizontal, axial, axial * std::sin(angle)};
}

// kNm/m to Nmm/m is 10^6, mm3 to cm3 is 10^-3.
double requiredModulus_cm3_per_m(double moment_kNm_per_m, double yieldStrength_MPa, double gammaM0, double betaB) {
    return moment_kNm_per_m * 1e3 * gammaM0 / (betaB * yieldStrength_MPa);
}

double momentResistance_kNm_per_m(double modulus_cm3_per_m, double yieldStrength_MPa, double gammaM0, double betaB) {
    return betaB * modulus_cm3_per_m * yieldStrength_MPa / gammaM0 * 1e-3;
}

// cm2 to mm2 is 10^2, N to kN 10^-3.
double shearResistance_kN_per_m(double shearArea_cm2_per_m, double yieldStrength_MPa, double gammaM0) {
    return shearArea_cm2_per_m * yieldStrength_MPa / (std::sqrt(3.0) * gammaM0) * 0.1;
}

double deflection_mm(float deflectionSum, float sliceHeight_m, double stiffness_kNm2_per_m) {
    const double h = sliceHeight_m;
    return h * h / 4.0 * deflectionSum / stiffness_kNm2_per_m * 1e3;
}

}  // namespace palancola
