/*
 * Derives changed copies of a case for the ultimate analyses and leaves the caller's case
 * untouched. The over-dig from overdigOf is the depth that loweredFloor adds to the floor, while
 * factoredStrength reduces the soils and the wall friction or gives up at the first soil it cannot
 * factor.
 */
#include "design/case_design.h"

#include <cmath>

#include "case/angles.h"
#include "design/checks.h"

namespace palancola {

// The design value of an angle whose tangent is divided by a factor.
static double factoredAngle(double degrees, double factor) {
    // The factor acts on the tangent, not the angle: 30 degrees with 1.25 gives atan(0.577 /
    // 1.25), about 24.8 degrees.
    return palancola::degrees(std::atan(std::tan(radians(degrees)) / factor));
}

double overdigOf(const DesignInputs& in, double excavationDepth_m, double anchorDepth_m) {
    return in.overdigRule == OverdigRule::given ? in.overdig_m : codeOverdig_m(excavationDepth_m, anchorDepth_m);
}

CaseFile loweredFloor(const CaseFile& caseFile, double overdig_m) {
    CaseFile lowered = caseFile;
    // Written as a negation so that NaN, like zero or less, leaves the case unchanged.
    if (!(overdig_m > 0)) return lowered;
    const float floor = static_cast<float>(double(caseFile.excavationDepth) + overdig_m);
    // Compared before the floor moves: with floor and water at 6 and an over-dig of 0.5 both go to
    // 6.5, while water at 7 stays.
    if (caseFile.waterDepthFront && *caseFile.waterDepthFront == caseFile.excavationDepth)
        lowered.waterDepthFront = floor;
    lowered.excavationDepth = floor;
    return lowered;
}

std::optional<CaseFile> factoredStrength(const CaseFile& caseFile, double gammaPhi, double gammaC, double gammaCu,
                                         Why& missing) {
    CaseFile factored = caseFile;
    for (std::size_t i = 0; i < factored.soils.size(); ++i) {
        CaseSoil& soil = factored.soils[i];
        // A soil with cu has only that value divided; its phi and c stay as they are and phi may
        // be absent.
        if (soil.cu) {
            soil.cu = static_cast<float>(*soil.cu / gammaCu);
            continue;
        }
        if (!soil.phi) {
            missing = why(Reason::soilWithoutPhi);
            missing.soil = static_cast<int>(i + 1);
            missing.soilName = soil.name;
            return std::nullopt;
        }
        soil.phi = factoredAngle(*soil.phi, gammaPhi);
        soil.c = static_cast<float>(soil.c / gammaC);
    }
    // The wall friction is a fraction of the soil's strength: reduced with it.
    if (factored.deltaActive) factored.deltaActive = factoredAngle(*factored.deltaActive, gammaPhi);
    if (factored.deltaPassive) factored.deltaPassive = factoredAngle(*factored.deltaPassive, gammaPhi);
    return factored;
}

}  // namespace palancola
