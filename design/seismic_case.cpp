/*
 * Turns a static wall case into the one analysed under an earthquake by giving its soils fixed
 * earth-pressure coefficients in place of a friction angle. seismicCase first refuses soils that
 * are undrained or have no phi, then goes from the top down through SeismicMaker, which cuts soils
 * at the water tables and finds the coefficients of each part. A refusal ends the work and leaves
 * its reason in the shared SeismicSoils. seismicFault repeats this on the lowered floor to word a
 * fault, and shakeFrontWater marks the front water in the analysis records.
 */
#include "design/seismic_case.h"

#include <algorithm>
#include <cmath>

#include "case/case_reader.h"
#include "case/case_records.h"
#include "case/earth_pressure.h"
#include "design/case_design.h"
#include "design/checks.h"
#include "io/messages.h"
#include "io/streams.h"
#include "text/decimal_text.h"

namespace palancola {

SeismicSides seismicSides(const SeismicInputs& seismic) {
    // With a_max = 0.2, alpha = 0.8 and beta = 0.5, the active side takes 0.8 × 0.5 × 0.2 = 0.08
    // and the passive side, with alpha 1, takes 0.5 × 0.2 = 0.10.
    return {seismicCoefficient(seismic.peakAcceleration_g, seismic.alpha, seismic.beta),
            seismicCoefficient(seismic.peakAcceleration_g, 1.0, seismic.beta)};
}

// Why the soil of the index gives no seismic case.
static Why soilReason(Reason reason, std::size_t index, const CaseSoil& soil) {
    // The index counts from 0 and the soil in the message from 1: index 1 is soil 2.
    Why w = why(reason);
    w.soil = static_cast<int>(index + 1);
    w.soilName = soil.name;
    return w;
}

namespace {

// The making of the seismic case: its soils, and each soil's coefficients.
struct SeismicMaker {
    // The three references must outlive the maker; what it learns on the way, the reason of a
    // failure included, goes straight into the caller's out.
    const CaseFile& caseFile;
    const SeismicSides& sides;
    SeismicSoils& out;
    CaseFile made;

    // One side's coefficient for a part of soil above or below that side's
    // water table; none, and why in out, where it has none.
    std::optional<double> coefficient(std::size_t index, bool passive, bool below) {
        const CaseSoil& soil = caseFile.soils[index];
        const double kh = passive ? sides.khPassive : sides.khActive;
        // Under water the soil needs a positive buoyant weight. The negated comparison also
        // refuses a NaN gammaSat.
        if (below && !(soil.gammaSat > WATER_UNIT_WEIGHT)) {
            out.missing = soilReason(Reason::seismicGammaSat, index, soil);
            out.missing.values = {soil.gammaSat, 0.0, 0.0};
            return std::nullopt;
        }
        const double theta = below ? imperviousSeismicAngle_deg(kh, soil.gammaSat) : seismicAngle_deg(kh);
        const double phi = *soil.phi;
        // Mononobe–Okabe takes the square root of a term with sin(phi - theta), which has no real
        // value for phi below theta; phi equal to theta still passes. This is the one branch that
        // sets out.fault, which seismicFault looks for.
        if (phi < theta) {
            out.fault = SeismicFault{index, phi, theta, kh, passive, below};
            out.missing = soilReason(Reason::seismicSoilCannotStand, index, soil);
            out.missing.values = {kh, phi, theta};
            out.missing.passive = passive;
            out.missing.belowWater = below;
            return std::nullopt;
        }
        SeismicSoil& k = out.soils[index];
        if (passive && below) k.thetaPassiveBelow_deg = theta;
        if (!passive && below) k.thetaActiveBelow_deg = theta;
        if (passive) {
            const double kp = mononobeOkabePassive(phi, theta);
            if (!std::isfinite(kp)) {
                out.missing = soilReason(Reason::seismicNoPassive, index, soil);
                out.missing.values = {phi, theta, 0.0};
                return std::nullopt;
            }
            return kp;
        }
        // Without the Coulomb theory delta is 0, and the horizontal component is then the
        // coefficient itself.
        const double delta =
            caseFile.earthPressure == EarthPressureTheory::coulomb ? caseFile.deltaActive.value_or(0.0) : 0.0;
        return horizontalComponent(mononobeOkabeActive(phi, delta, theta), delta);
    }

    // The part of a soil from top to bottom, on one side of each water
    // table that crosses it.
    bool addPart(std::size_t index, float top, float bottom) {
        const std::optional<float> behind = caseFile.waterDepthBehind;
        const std::optional<float> front = frontWaterDepth(caseFile);
        // addSoil has cut the soil at this same depth, so a part lies wholly above or wholly below
        // the water and its top alone decides. A part that starts exactly at the water table
        // counts as below it.
        const bool activeBelow = behind && top >= *behind;
        const std::optional<double> ka = coefficient(index, false, activeBelow);
        if (!ka) return false;
        SeismicSoil& k = out.soils[index];
        (activeBelow ? k.activeBelow : k.activeAbove) = *ka;
        CaseSoil part = caseFile.soils[index];
        part.bottom = bottom;
        // phi is removed so that the part stands on the ka and kp entered here, not on static
        // coefficients derived from its friction angle.
        part.phi.reset();
        part.ka = static_cast<float>(*ka);
        part.kp = 0.0f;  // above the floor the front has no soil
        if (bottom > caseFile.excavationDepth) {
            // The passive zone starts at the floor, not at the top of the part. With the floor at
            // 5, front water at 3 and a part from 4 to 8, max(4, 5) = 5 is below the water, so the
            // passive side is too.
            const bool passiveBelow = front && std::max(top, caseFile.excavationDepth) >= *front;
            const std::optional<double> kp = coefficient(index, true, passiveBelow);
            if (!kp) return false;
            (passiveBelow ? k.passiveBelow : k.passiveAbove) = *kp;
            part.kp = static_cast<float>(*kp);
        }
        made.soils.push_back(part);
        return true;
    }

    // The soil cut at the water table behind the wall, and at the one in
    // front where it lies below the floor.
    bool addSoil(std::size_t index, float top) {
        const CaseSoil& soil = caseFile.soils[index];
        std::vector<float> cuts;
        if (caseFile.waterDepthBehind) cuts.push_back(*caseFile.waterDepthBehind);
        if (const std::optional<float> front = frontWaterDepth(caseFile); front && *front > caseFile.excavationDepth)
            cuts.push_back(*front);
        std::sort(cuts.begin(), cuts.end());
        // With the floor at 5, water at 3 behind and 6 in front, a soil from 2 to 8 becomes 2–3,
        // 3–6 and 6–8. The cuts must be sorted because top moves down with each one. A cut on a
        // soil boundary, or a second one at the same depth, fails the strict test and makes no
        // empty part.
        for (const float cut : cuts) {
            if (!(cut > top && cut < soil.bottom)) continue;
            if (!addPart(index, top, cut)) return false;
            top = cut;
        }
        return addPart(index, top, soil.bottom);
    }
};

}  // namespace

std::optional<CaseFile> seismicCase(const CaseFile& caseFile, const SeismicSides& sides, SeismicSoils& soils) {
    // Clears what an earlier call left, so that a fault found in soils afterwards belongs to this
    // case.
    soils = SeismicSoils{};
    soils.soils.resize(caseFile.soils.size());
    for (std::size_t i = 0; i < caseFile.soils.size(); ++i) {
        const CaseSoil& soil = caseFile.soils[i];
        // Tested for the whole case before any part is made: coefficient() reads phi without
        // looking whether it is there.
        if (soil.cu || !soil.phi) {
            soils.missing =
                soilReason(soil.cu ? Reason::seismicUndrained : Reason::seismicEnteredCoefficients, i, soil);
            return std::nullopt;
        }
    }
    // made starts as a copy of the whole case, which keeps the water, floor and anchor; its soils
    // are then replaced by the parts.
    SeismicMaker maker{caseFile, sides, soils, caseFile};
    maker.made.soils.clear();
    float top = 0;
    for (std::size_t i = 0; i < caseFile.soils.size(); ++i) {
        if (!maker.addSoil(i, top)) return std::nullopt;
        top = caseFile.soils[i].bottom;
    }
    // The layers of the method: the parts, and the floor inside one.
    std::size_t layers = maker.made.soils.size();
    top = 0;
    for (const CaseSoil& part : maker.made.soils) {
        // A part that the floor crosses counts twice. Parts 0–3 and 3–8 with the floor at 5 make 3
        // layers; with the floor at 3, on a boundary, they make 2.
        if (top < caseFile.excavationDepth && caseFile.excavationDepth < part.bottom) ++layers;
        top = part.bottom;
    }
    if (layers > static_cast<std::size_t>(MAX_LAYERS)) {
        soils.missing = why(Reason::seismicTooManyLayers);
        soils.missing.values = {static_cast<double>(layers), 0.0, 0.0};
        return std::nullopt;
    }
    return maker.made;
}

void shakeFrontWater(const CaseFile& seismic, double kh, ProblemData& problem) {
    const std::optional<float> surface = frontWaterDepth(seismic);
    // Water at the floor or below it leaves the records untouched. The row for the front water in
    // the checks takes a frontWaterKh of 0 as no such water.
    if (!surface || !(*surface < seismic.excavationDepth)) return;
    problem.frontWaterKh = static_cast<float>(kh);
    problem.frontWaterSurface = *surface;
    problem.frontWaterFloor = seismic.excavationDepth;
}

std::string seismicFault(const CaseFile& caseFile, const DesignInputs& inputs) {
    if (!inputs.seismic) return "";
    // The floor of the ultimate analyses, as the combinations lower it.
    const double overdig = overdigOf(inputs, caseFile.excavationDepth, caseFile.anchorDepth);
    SeismicSoils soils;
    // The case returned is dropped; the call is made for soils.fault. A refusal for another
    // reason, such as an undrained soil, sets no fault and gives the empty string.
    seismicCase(loweredFloor(caseFile, overdig), seismicSides(*inputs.seismic), soils);
    if (!soils.fault) return "";
    const SeismicFault& f = *soils.fault;
    const std::string key = "soil." + std::to_string(f.soil + 1);
    const SourcePosition at = positionOf(caseFile, key + ".phi");
    const char* side =
        f.passive ? (f.belowWater ? tr("in front of the wall, below the water table") : tr("in front of the wall"))
                  : (f.belowWater ? tr("behind the wall, below the water table") : tr("behind the wall"));
    return placeText(caseFile.path, at) +
           placed(tr("%s (%s): phi = %s is below theta = %s degrees of the earthquake (kh = %s, %s): the soil "
                     "cannot stand under kh"),
                  {key, messageText(caseFile.soils[f.soil].name), decimalText(f.phi_deg, 1),
                   decimalText(f.theta_deg, 2), decimalText(f.kh, 3), side});
}

}  // namespace palancola
