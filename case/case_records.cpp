/*
 * Turns a case into the numbers the analysis takes: one ProblemData, and a SoilProfile filled from
 * the top down. For each soil caseRecords first works out Ka and Kp, then has LayerMaker set one
 * layer, or two where the excavation floor cuts the soil. LayerMaker carries the layer count and
 * the last bottom from one call to the next, so the soils must come in order of depth.
 */
#include "case/case_records.h"

#include "analysis/numbers.h"
#include "case/earth_pressure.h"
#include "case/layer_thickness.h"
#include "text/written_decimal.h"

namespace palancola {

// The order of the tests decides: cu wins over everything else, then a soil without phi keeps its
// given ka and kp, and only a soil with phi goes to the theory of the case.
SoilCoefficients soilCoefficients(const CaseFile& caseFile, const CaseSoil& soil) {
    SoilCoefficients k;
    if (soil.cu) {
        k.source = CoefficientSource::undrained;
        k.ka = 1.0f;
        k.kp = 1.0f;
        return k;
    }
    if (!soil.phi) {
        k.ka = soil.ka.value_or(0.0f);
        k.kp = soil.kp.value_or(0.0f);
        return k;
    }
    const double phi = *soil.phi;
    if (caseFile.earthPressure == EarthPressureTheory::rankine) {
        k.source = CoefficientSource::rankine;
        k.ka = static_cast<float>(rankineActive(phi));
        k.kp = static_cast<float>(rankinePassive(phi));
        return k;
    }
    const double deltaActive = caseFile.deltaActive.value_or(0.0);
    const double deltaPassive = caseFile.deltaPassive.value_or(0.0);
    k.source = CoefficientSource::coulomb;
    k.kaInclined = coulombActive(phi, deltaActive);
    k.kpInclined = coulombPassive(phi, deltaPassive);
    k.ka = static_cast<float>(horizontalComponent(k.kaInclined, deltaActive));
    k.kp = static_cast<float>(horizontalComponent(k.kpInclined, deltaPassive));
    // δp above φ′/3 as the file writes them: δp 6 with φ′ 18 is no more
    // than a third, and neither is δp 5.4 with φ′ 16.2.
    k.passiveFrictionHigh = writtenProductExceeds(deltaPassive, 3, phi);
    return k;
}

std::optional<float> frontWaterDepth(const CaseFile& caseFile) {
    if (caseFile.waterFrontAtFloor) return caseFile.excavationDepth;
    return caseFile.waterDepthFront;
}

namespace {

// The layers of the profile, one a call, from the top down.
struct LayerMaker {
    const CaseFile& caseFile;
    SoilProfile& profile;
    float count = 0;
    float top = 0;

    void add(const CaseSoil& soil, const SoilCoefficients& k, float bottom) {
        // A layer ending at the floor counts as excavated. Its bottom alone settles this because
        // caseRecords cuts a soil that crosses the floor, so no layer lies on both sides of it.
        const bool excavated = bottom <= caseFile.excavationDepth;
        SoilLayer layer;
        layer.thickness = layerThickness(bottomDepthAt(profile, realIndex(count)), top, bottom);
        layer.cohesion = soil.cu ? *soil.cu : soil.c;
        layer.activeCoefficient = k.ka;
        layer.passiveCoefficient = excavated ? 0.0f : k.kp;
        layer.dryWeightLeft = excavated ? 0.0f : soil.gamma;
        layer.saturatedWeightLeft = excavated ? WATER_UNIT_WEIGHT : soil.gammaSat;
        layer.waterDepthLeft = frontWaterDepth(caseFile).value_or(NO_WATER_DEPTH);
        layer.dryWeightRight = soil.gamma;
        layer.saturatedWeightRight = soil.gammaSat;
        layer.waterDepthRight = caseFile.waterDepthBehind.value_or(NO_WATER_DEPTH);
        // Raised before setLayer, so the first layer is set as number 1; the thickness above is
        // worked out with the count still at the layers already set.
        count = toSingle(Extended(count) + 1.0f);
        setLayer(profile, count, layer);
        top = bottom;
    }
};

}  // namespace

CaseRecords caseRecords(const CaseFile& caseFile) {
    CaseRecords records;
    ProblemData& problem = records.problem;
    problem.anchorDepth = caseFile.anchorDepth;
    problem.surchargeRight = toSingle(Extended(caseFile.surchargePermanent) + caseFile.surchargeVariable);
    for (std::size_t i = 0; i < caseFile.trialLengths.size() && i < TRIAL_COUNT; ++i)
        problem.trialLengths[i] = caseFile.trialLengths[i];

    LayerMaker layers{caseFile, records.profile};
    for (const CaseSoil& soil : caseFile.soils) {
        const SoilCoefficients k = soilCoefficients(caseFile, soil);
        records.coefficients.push_back(k);
        // The floor inside the soil splits it.
        if (layers.top < caseFile.excavationDepth && caseFile.excavationDepth < soil.bottom)
            layers.add(soil, k, caseFile.excavationDepth);
        // With bottoms at 4 and 10 and the floor at 6, the second soil gives layers 4 to 6 and 6
        // to 10 with the same k: three layers, but two entries in coefficients.
        layers.add(soil, k, soil.bottom);
    }
    problem.layerCount = layers.count;
    return records;
}

}  // namespace palancola
