/*
 * Turns the results of the seismic analysis into rows of checks and one status for them together.
 * seismicChecks first works out the anchor's axial load, then adds the rows in a fixed order, the
 * plain values before the checks. The rows that check something share one pattern: without an
 * analysis, a demand or a resistance they are marked not checked with the reason, and otherwise
 * the ratio of demand to resistance goes to againstLimit. SeismicValues carries the axial load
 * into the anchor's row and the free length out of its own.
 */
#include "design/seismic_checks.h"

#include <cmath>

#include "analysis/piles.h"
#include "design/checks.h"

namespace palancola {

static CheckResult result(Check check) {
    CheckResult r;
    r.check = check;
    return r;
}

// Figures already set in the row stay, so a row that is not checked can still show what was
// computed.
static void unchecked(CheckResult& r, const Why& missing) {
    r.status = CheckStatus::notChecked;
    r.why = missing;
}

static CheckResult actionRow() {
    CheckResult r = result(Check::seismicAction);
    r.status = CheckStatus::computed;
    return r;
}

// Westergaard's pressure of the water in front, as the records of the
// seismic analysis hold it; none where no water stands above the floor.
static std::optional<CheckResult> frontWaterRow(const SeismicChecks& c) {
    // shakeFrontWater writes these records only for water above the floor, so a nonzero
    // coefficient also means a height above 0.
    if (!c.slv.problem || c.slv.problem->frontWaterKh == 0.0f) return std::nullopt;
    const ProblemData& p = *c.slv.problem;
    CheckResult r = result(Check::seismicFrontWater);
    r.figures.frontWaterKh = p.frontWaterKh;
    // Both are depths from the top, so the floor is the larger: floor 5.5 less surface 4 gives 1.5
    // m of water.
    r.figures.frontWaterHeight_m = double(p.frontWaterFloor) - double(p.frontWaterSurface);
    r.status = CheckStatus::computed;
    return r;
}

static CheckResult lengthRow(const SeismicChecks& c) {
    const DesignInputs& in = c.inputs;
    const CombinationValues& slv = c.slv;
    CheckResult r = result(Check::seismicLength);
    if (c.missing.any()) {
        unchecked(r, c.missing);
        return r;
    }
    // Set before the required length is tested, so the theoretical toe is shown even where the
    // additional embedment could not be found.
    r.figures.toeLength_m = slv.theoreticalLength_m;
    if (!slv.requiredLength_m) {
        unchecked(r, slv.lengthMissing);
        return r;
    }
    const double length = *slv.requiredLength_m;
    // A toe deeper than the soil profile is not judged, whatever pile length is given: with a
    // profile of 12 m, a required 12.4 m is reported as not checked.
    if (length > c.profileDepth_m) {
        Why below = why(Reason::seismicToeBelowProfile);
        below.values = {length, c.profileDepth_m, 0.0};
        unchecked(r, below);
    } else if (in.pileLength_m) {
        // The ratio is required over built length: 12 m required of a 12.5 m pile gives 0.96.
        // Without a pile length the row ends as computed, a value with no verdict.
        againstLimit(r, length / *in.pileLength_m);
    } else {
        r.status = CheckStatus::computed;
    }
    return r;
}

static CheckResult anchorRow(const SeismicChecks& c, const SeismicValues& values) {
    CheckResult r = result(Check::seismicAnchor);
    if (c.missing.any()) {
        unchecked(r, c.missing);
        return r;
    }
    // The axial load is absent where the analysis gave no anchor force; seismicChecks must fill it
    // before this row is made.
    if (!values.anchorAxial_kN) {
        unchecked(r, why(Reason::anchorNotFinite));
        return r;
    }
    const double axial = *values.anchorAxial_kN;
    r.figures.anchorAxial_kN = axial;
    if (!c.anchorResistance.design_kN) {
        // A compressed anchor fails outright. Its ratio would be negative, for example -50 / 400 =
        // -0.125, and would look like a small use of the resistance.
        unchecked(r, c.anchorResistance.missing);
    } else if (axial < 0) {
        r.status = CheckStatus::notOk;
        r.why = why(Reason::anchorCompressed);
    } else {
        againstLimit(r, axial / *c.anchorResistance.design_kN);
    }
    return r;
}

static CheckResult bendingRow(const SeismicChecks& c) {
    const DesignInputs& in = c.inputs;
    CheckResult r = result(Check::seismicBending);
    if (c.missing.any()) {
        unchecked(r, c.missing);
        return r;
    }
    if (!c.slv.designMoment_kNm) {
        unchecked(r, why(Reason::noMoments));
        return r;
    }
    r.governing = SEISMIC_COMBINATION;
    const double moment = *c.slv.designMoment_kNm;
    // One missing input is named at a time, in this order. The section class enters no formula
    // below but is still required, because it tells whether W is the plastic or the elastic
    // modulus.
    if (!in.yieldStrength_MPa || !in.sectionModulus_cm3 || !in.sectionClass || !in.shearArea_cm2) {
        unchecked(r, why(!in.yieldStrength_MPa    ? Reason::noYieldStrength
                         : !in.sectionModulus_cm3 ? Reason::noSectionModulus
                         : !in.sectionClass       ? Reason::noSectionClass
                                                  : Reason::noShearAreaForInteraction));
        return r;
    }
    const double fy = *in.yieldStrength_MPa;
    const double full = momentResistance_kNm_per_m(*in.sectionModulus_cm3, fy, in.gammaM0, in.betaB);
    // The reduction takes the shear that acts together with the design moment, not the design
    // shear of shearRow. An absent value counts as 0.
    const double rho = shearReduction(c.slv.shearAtMoment_kN.value_or(0.0),
                                      shearResistance_kN_per_m(*in.shearArea_cm2, fy, in.gammaM0));
    // With a full resistance of 400 kNm and rho = 0.1, 360 kNm remain, and a moment of 300 kNm
    // gives a ratio of 0.83.
    const double resistance = (1.0 - rho) * full;
    r.figures.shearAtMoment_kN = c.slv.shearAtMoment_kN.value_or(0.0);
    r.figures.shearReduction = rho;
    r.figures.momentResistance_kNm = resistance;
    againstLimit(r, moment / resistance);
    return r;
}

static CheckResult shearRow(const SeismicChecks& c) {
    const DesignInputs& in = c.inputs;
    CheckResult r = result(Check::seismicShear);
    if (c.missing.any()) {
        unchecked(r, c.missing);
        return r;
    }
    if (!c.slv.designShear_kN) {
        unchecked(r, why(Reason::noShears));
        return r;
    }
    r.governing = SEISMIC_COMBINATION;
    // Where both inputs are absent, the shear area is the one named.
    if (!in.shearArea_cm2 || !in.yieldStrength_MPa) {
        unchecked(r, why(!in.shearArea_cm2 ? Reason::noShearArea : Reason::noYieldStrength));
        return r;
    }
    const double resistance = shearResistance_kN_per_m(*in.shearArea_cm2, *in.yieldStrength_MPa, in.gammaM0);
    r.figures.shearResistance_kN = resistance;
    againstLimit(r, *c.slv.designShear_kN / resistance);
    return r;
}

static CheckResult freeLengthRow(const SeismicChecks& c, SeismicValues& values) {
    const DesignInputs& in = c.inputs;
    CheckResult r = result(Check::seismicFreeLength);
    if (!c.staticFreeLength_m) {
        unchecked(r, c.freeLengthMissing);
        return r;
    }
    // The length follows from the static free length and a_max alone, so it is worked out before
    // c.missing is looked at and is shown even without an analysis. in.seismic is read without a
    // test: a caller that gives a static free length must also give the earthquake.
    values.freeLength_m = seismicFreeLength_m(*c.staticFreeLength_m, in.seismic->peakAcceleration_g);
    r.figures.freeLength_m = c.staticFreeLength_m;
    r.figures.seismicFreeLength_m = values.freeLength_m;
    if (c.missing.any()) {
        unchecked(r, c.missing);
    } else if (in.anchorFreeLength_m) {
        againstLimit(r, *values.freeLength_m / *in.anchorFreeLength_m);
    } else {
        r.status = CheckStatus::computed;
    }
    return r;
}

// Joins the rows from first onward; the worst status wins. One failure outranks a check that could
// not be made, which outranks those that hold: ok, computed and ok give ok, while ok and
// notChecked give notChecked. Rows that are all computed, or no rows, give computed.
static CheckStatus together(const std::vector<CheckResult>& rows, std::size_t first) {
    bool failed = false, unmade = false, held = false;
    for (std::size_t i = first; i < rows.size(); ++i) {
        failed = failed || rows[i].status == CheckStatus::notOk;
        unmade = unmade || rows[i].status == CheckStatus::notChecked;
        held = held || rows[i].status == CheckStatus::ok;
    }
    if (failed) return CheckStatus::notOk;
    if (unmade) return CheckStatus::notChecked;
    return held ? CheckStatus::ok : CheckStatus::computed;
}

SeismicValues seismicChecks(const SeismicChecks& c) {
    SeismicValues values;
    // One anchor's load along the tendon, which the anchor's row checks.
    if (c.slv.anchorForce_kN)
        values.anchorAxial_kN =
            anchorLoads(*c.slv.anchorForce_kN, c.inputs.anchorSpacing_m, c.inputs.anchorInclination_deg).axial_kN;
    std::vector<CheckResult>& rows = values.checks;
    rows.push_back(actionRow());
    if (std::optional<CheckResult> water = frontWaterRow(c)) rows.push_back(*water);
    // The action and the water are values; the checks follow.
    const std::size_t checks = rows.size();
    rows.push_back(lengthRow(c));
    rows.push_back(anchorRow(c, values));
    rows.push_back(bendingRow(c));
    rows.push_back(shearRow(c));
    // This call also writes values.freeLength_m, so the length reaches the caller beside the row.
    rows.push_back(freeLengthRow(c, values));
    values.status = together(rows, checks);
    return values;
}

}  // namespace palancola
