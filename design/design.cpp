/*
 * Makes the whole set of design checks for one wall and gathers their results, figures and reasons
 * into one outcome. designWall fixes the excavation depth, has the combinations analysed on it,
 * finds the one reason that may bar the ultimate checks, and then lets the add functions append
 * their results. These share a Design, which refers to the outcome being filled: later steps read
 * what earlier ones left there, such as the design length for heave and the static free length for
 * the seismic checks, so their order matters. governing picks the combination with the largest
 * effect. pressureRows stands apart and tabulates the pressures of one analysed combination.
 */
#include "design/design.h"

#include <algorithm>
#include <cmath>

#include "analysis/analysis.h"
#include "analysis/piles.h"
#include "analysis/side_pressures.h"
#include "case/angles.h"
#include "design/checks.h"
#include "design/combinations.h"
#include "design/seismic_checks.h"

namespace palancola {

static CheckResult result(Check check, CheckStatus status) {
    CheckResult r;
    r.check = check;
    r.status = status;
    return r;
}

static CheckResult notChecked(Check check, Why missing) {
    CheckResult r = result(check, CheckStatus::notChecked);
    r.why = std::move(missing);
    return r;
}

namespace {

// The design being made: its inputs, what it has found so far, and why the
// ultimate checks cannot be made, when they cannot.
struct Design {
    // The three references tie a Design to the call that made it; it must not outlive the inputs,
    // the wall or the outcome.
    const DesignInputs& in;
    const DesignedWall& wall;
    DesignOutcome& out;
    // Without a reason here the ultimate checks can be made. With one, many checks still report
    // their figures but give no verdict.
    Why ultimateMissing;

    bool ntc() const { return in.approach == DesignApproach::ntc2018; }
    // An earthquake entered under another approach is left aside.
    bool seismic() const { return ntc() && in.seismic; }
    // Empty until designWall has moved the analysed combinations into the outcome.
    const std::vector<CombinationValues>& combinations() const { return out.combinations; }
    // The free length of the static analyses, or why there is none.
    std::optional<double> staticFreeLength_m;
    // Set by addFreeLength and handed on by addSeismic, so that the seismic checks can give the
    // same reason.
    Why freeLengthMissing;
};

// The combination whose effect is the largest, and the effect; none where
// a combination lacks it.
struct Governing {
    // Points into the outcome's list, which must not grow or shrink while this is in use.
    const CombinationValues* combination = nullptr;
    double value = 0;
};

}  // namespace

// Over every combination, or over the static ones alone.
static std::optional<Governing> governing(const Design& d, std::optional<double> CombinationValues::*effect,
                                          bool withSeismic = true) {
    std::optional<Governing> largest;
    for (const CombinationValues& c : d.combinations()) {
        if (!withSeismic && c.number == SEISMIC_COMBINATION) continue;
        const std::optional<double>& value = c.*effect;
        // One gap leaves no result, since the largest of an incomplete set could be too small.
        if (!value) return std::nullopt;
        // The comparison is strict, so of two equal effects the earlier combination governs: 9.0 m
        // in both 1 and 2 names 1. Values are compared with their sign.
        if (!largest || *value > largest->value) largest = Governing{&c, *value};
    }
    return largest;
}

static CheckOutcome outcomeOf(const CheckResult& r) { return {r.status, r.governing}; }

// Why the ultimate checks of the designed pile cannot be made: a
// combination not analysed, the floor not lowered by the over-dig, a pile
// that is no design in some combination.
static Why ultimateMissing(const Combinations& combinations, int pile) {
    // Comes first because it concerns the floor on which all the combinations stand.
    if (combinations.overdigMissing.any()) return combinations.overdigMissing;
    for (const CombinationValues& c : combinations.analysed) {
        // The results are read only when the combination has no reason, which relies on
        // analyseCombinations giving one wherever results are null. The seismic combination counts
        // here too: if it fails, the static ultimate checks also go without a verdict.
        Why w = c.missing.any() ? c.missing : whyNoDesign(pileAt(*c.results, pile), pile);
        if (!w.any()) continue;
        // Tells a combination that was not analysed from one that was, but in which the pile is no
        // design.
        w.notAnalysed = c.missing.any();
        w.naming = CombinationNaming::name;
        w.combination = c.number;
        return w;
    }
    return {};
}

static void addExcavation(Design& d) {
    // The case's own depth comes before the entered one; the layers are searched only when neither
    // gives a depth.
    std::optional<double> depth =
        d.wall.caseFile ? std::optional<double>(d.wall.caseFile->excavationDepth) : d.in.excavationDepth_m;
    if (!depth) {
        depth = excavationDepthFromLayers_m(d.wall.problem, d.wall.profile);
        d.out.excavationDerived = true;
    }
    if (!depth) {
        // The depth in the values stays empty, which designWall turns into the reason for all the
        // ultimate checks.
        d.out.checks.push_back(notChecked(Check::excavationDepth, why(Reason::noLeftSoil)));
        return;
    }
    d.out.values.excavationDepth_m = depth;
    d.out.checks.push_back(result(Check::excavationDepth, CheckStatus::computed));
}

static void addOverdig(Design& d, const Combinations& combinations) {
    // The reason is tested before the value, because an over-dig can be known and still not be
    // applied to the floor.
    if (combinations.overdigMissing.any()) {
        d.out.checks.push_back(notChecked(Check::overdig, combinations.overdigMissing));
        return;
    }
    d.out.values.overdig_m = combinations.overdig_m;
    d.out.checks.push_back(result(Check::overdig, CheckStatus::computed));
}

static void addSurcharge(Design& d) {
    const CaseFile* c = d.wall.caseFile;
    // Without a surcharge there is no row at all, not an unchecked one. The figures shown are
    // those entered, before any factor.
    if (!c || (c->surchargePermanent == 0 && c->surchargeVariable == 0)) return;
    CheckResult r = result(Check::surcharge, CheckStatus::computed);
    r.figures.permanentSurcharge_kPa = c->surchargePermanent;
    r.figures.variableSurcharge_kPa = c->surchargeVariable;
    d.out.checks.push_back(r);
}

static void addEmbedment(Design& d) {
    DesignValues& v = d.out.values;
    // Done before the early return, so that the lengths of combinations 1 and 2 are shown even
    // when the ultimate checks cannot be made. The single combination without a basis has number 0
    // and fills neither.
    for (const CombinationValues& c : d.combinations()) {
        if (c.number == 1) v.theoreticalLengthComb1_m = c.theoreticalLength_m;
        if (c.number == 2) v.theoreticalLengthComb2_m = c.theoreticalLength_m;
    }
    // Each of the four checks still gets its row, with the shared reason, so that none drops out
    // of the list.
    if (d.ultimateMissing.any()) {
        for (const Check check :
             {Check::zeroPressurePoint, Check::blumEmbedment, Check::floorEmbedment, Check::designLength})
            d.out.checks.push_back(notChecked(check, d.ultimateMissing));
        v.length.status = CheckStatus::notChecked;
        return;
    }
    // A length by the chosen rule must exist in every combination, the seismic one included.
    const std::optional<Governing> length = governing(d, &CombinationValues::requiredLength_m);
    // The combination whose length governs gives z0, L0 and the Δt shown
    // in the study's columns; without a length, the first combination.
    const CombinationValues& shown = length ? *length->combination : d.combinations().front();
    v.theoreticalLength_m = shown.theoreticalLength_m;
    v.zeroPressureDepth_m = shown.zeroPressureDepth_m;
    v.blumEmbedment_m = shown.blumEmbedment_m;
    v.floorEmbedment_m = shown.floorEmbedment_m;

    // This row and the two after it are computed only if every combination has the value, while
    // the value stored above is that of one combination. A value can therefore be shown beside an
    // unchecked row.
    d.out.checks.push_back(governing(d, &CombinationValues::zeroPressureDepth_m)
                               ? result(Check::zeroPressurePoint, CheckStatus::computed)
                               : notChecked(Check::zeroPressurePoint, why(Reason::netPressureNoTurn)));
    d.out.checks.push_back(governing(d, &CombinationValues::blumEmbedment_m)
                               ? result(Check::blumEmbedment, CheckStatus::computed)
                               : notChecked(Check::blumEmbedment, why(Reason::noZeroAboveToe)));
    d.out.checks.push_back(governing(d, &CombinationValues::floorEmbedment_m)
                               ? result(Check::floorEmbedment, CheckStatus::computed)
                               : notChecked(Check::floorEmbedment, why(Reason::toeNotBelowFloor)));

    if (!length) {
        Why missing;
        // The first combination without a length gives the reason and its label; later ones are
        // passed over.
        for (const CombinationValues& c : d.combinations())
            if (!c.requiredLength_m && !missing.any()) {
                missing = c.lengthMissing;
                missing.naming = CombinationNaming::label;
                missing.combination = c.number;
            }
        d.out.checks.push_back(notChecked(Check::designLength, missing));
        v.length.status = CheckStatus::notChecked;
        return;
    }
    v.designLength_m = length->value;
    CheckResult r = result(Check::designLength, CheckStatus::computed);
    r.governing = length->combination->number;
    const double profile = d.wall.results.profileDepth;
    // A toe below the analysed profile cannot be judged, whatever pile length was entered. The
    // required length is still reported, with the combination that governs it.
    if (length->value > profile) {
        r.status = CheckStatus::notChecked;
        r.why = why(Reason::toeBelowProfile);
        r.why.values = {length->value, profile, 0.0};
    } else if (d.in.pileLength_m) {
        // Required over entered length: 9.0 m needed of a 10 m pile is 0.90.
        v.lengthUtilisation = length->value / *d.in.pileLength_m;
        againstLimit(r, *v.lengthUtilisation);
    } else {
        r.why = why(Reason::lengthOnlyRequired);
    }
    // Taken once the status is final; an earlier copy would miss the verdict.
    v.length = outcomeOf(r);
    d.out.checks.push_back(r);
}

static void addAnchor(Design& d) {
    const DesignInputs& in = d.in;
    DesignValues& v = d.out.values;
    // No early return for ultimateMissing here: if every combination has a force, the loads are
    // shown and only the verdicts are held back.
    const std::optional<Governing> force = governing(d, &CombinationValues::anchorForce_kN);
    for (const CombinationValues& c : d.combinations()) {
        if (!c.anchorForce_kN) continue;
        const double axial = anchorLoads(*c.anchorForce_kN, in.anchorSpacing_m, in.anchorInclination_deg).axial_kN;
        if (c.number == 1) v.anchorAxialComb1_kN = axial;
        if (c.number == 2) v.anchorAxialComb2_kN = axial;
    }
    if (!force) {
        d.out.checks.push_back(notChecked(Check::anchorResistance,
                                          d.ultimateMissing.any() ? d.ultimateMissing : why(Reason::anchorNotFinite)));
        v.anchor.status = CheckStatus::notChecked;
        return;
    }
    // The governing combination's loads before its factor, then T_d.
    const CombinationValues& g = *force->combination;
    // The force stored already has the effect factor in it, so it is divided out here and put back
    // for T_d. 130 kN/m at a factor of 1.3, a spacing of 2 m and a level tendon give 200 kN before
    // the factor and 260 kN as T_d.
    const AnchorLoads loads = anchorLoads(force->value / g.effectFactor, in.anchorSpacing_m, in.anchorInclination_deg);
    v.anchorHorizontal_kN = loads.horizontal_kN;
    v.anchorAxial_kN = loads.axial_kN;
    v.anchorVertical_kN = loads.vertical_kN;
    v.anchorAxialDesign_kN = g.effectFactor * loads.axial_kN;
    const double design = *v.anchorAxialDesign_kN;
    CheckResult r = result(Check::anchorResistance, CheckStatus::notChecked);
    r.governing = g.number;
    const AnchorResistance& resistance = d.out.anchorResistance;
    // The order of the tests sets which reason is shown: first the combinations, then a missing
    // resistance, and only then the sign of the force.
    if (d.ultimateMissing.any()) {
        r.why = d.ultimateMissing;
    } else if (!resistance.design_kN) {
        r.why = resistance.missing;
    } else if (design < 0) {
        // A negative T_d means an anchor pushed instead of pulled. It fails outright, since its
        // negative ratio would look like a small utilisation.
        r.status = CheckStatus::notOk;
        r.why = why(Reason::anchorCompressed);
    } else {
        v.anchorUtilisation = design / *resistance.design_kN;
        againstLimit(r, *v.anchorUtilisation);
    }
    v.anchor = outcomeOf(r);
    d.out.checks.push_back(r);

    // The tendon's steel, against the same T_d.
    CheckResult steel = result(Check::anchorSteel, CheckStatus::notChecked);
    // The same order of tests as for the pull-out, with the entered steel resistance in place of
    // the computed one.
    if (d.ultimateMissing.any()) {
        steel.why = d.ultimateMissing;
    } else if (!in.anchorSteelResistance_kN) {
        steel.why = why(Reason::noSteelResistance);
    } else if (design >= 0) {
        againstLimit(steel, design / *in.anchorSteelResistance_kN);
    } else {
        steel.status = CheckStatus::notOk;
        steel.why = why(Reason::anchorCompressed);
    }
    d.out.checks.push_back(steel);

    // The axial load on the wall, per metre, from the anchors' vertical part.
    CheckResult axial = result(Check::wallAxialLoad, CheckStatus::computed);
    // T_d · sin is the vertical part of one anchor, and the spacing spreads it along the wall: 300
    // kN at 30° every 2.5 m give 60 kN/m.
    axial.figures.wallAxialLoad_kN = design * std::sin(radians(in.anchorInclination_deg)) / in.anchorSpacing_m;
    d.out.checks.push_back(axial);
}

// The least characteristic phi' of the soils between the anchor and the
// toe; none, and why, where a soil there has none.
static std::optional<double> leastPhi(const CaseFile& caseFile, double top_m, double bottom_m, Why& missing) {
    std::optional<double> least;
    float soilTop = 0;
    for (const CaseSoil& soil : caseFile.soils) {
        // Both comparisons are strict, so a soil that only touches the anchor's or the toe's depth
        // does not count. With soils down to 3, 8 and 15 m, an anchor at 1.5 m and a toe at 9 m
        // cross all three.
        const bool crossed = soil.bottom > top_m && soilTop < bottom_m;
        // Moved on before the skip below, or the next soil would start from the wrong top.
        soilTop = soil.bottom;
        if (!crossed) continue;
        // A soil with cu counts as phi 0, whatever phi it also has. That puts the active plane at
        // 45°, which asks for the longest free length.
        const std::optional<double> phi = soil.cu ? std::optional<double>(0.0) : soil.phi;
        if (!phi) {
            missing = why(Reason::activePlaneWithoutPhi);
            missing.soilName = soil.name;
            return std::nullopt;
        }
        // A smaller phi flattens the plane and lengthens the tendon, so the least value covers all
        // the soils crossed: 32°, 28° and 30° give 28°.
        least = std::min(least.value_or(*phi), *phi);
    }
    return least;
}

static void addFreeLength(Design& d) {
    const DesignInputs& in = d.in;
    // Leaves the reason in two places: in this check's row and in the Design, for the seismic
    // checks.
    auto unchecked = [&](const Why& missing) {
        d.out.checks.push_back(notChecked(Check::anchorFreeLength, missing));
        d.freeLengthMissing = missing;
    };
    // The free length is the static analyses'; the earthquake lengthens it.
    const std::optional<Governing> length = governing(d, &CombinationValues::requiredLength_m, false);
    const CombinationValues* toe = length ? length->combination : nullptr;
    if (!toe || !toe->theoreticalLength_m) {
        unchecked(d.ultimateMissing.any() ? d.ultimateMissing : why(Reason::noTheoreticalToe));
        return;
    }
    // Entered records give no angles of the soils, only a case does.
    if (!d.wall.caseFile) {
        unchecked(why(Reason::freeLengthNeedsCase));
        return;
    }
    Why missing;
    const double anchor = d.wall.problem.anchorDepth;
    const std::optional<double> phi = leastPhi(*d.wall.caseFile, anchor, *toe->theoreticalLength_m, missing);
    if (!phi) {
        unchecked(missing);
        return;
    }
    const double required = requiredFreeLength_m(*toe->theoreticalLength_m, anchor, in.anchorInclination_deg, *phi);
    // Kept as the static length; the lengthening below must not get into it, because the seismic
    // checks start from the static value.
    d.staticFreeLength_m = required;
    CheckResult r = result(Check::anchorFreeLength, CheckStatus::computed);
    r.governing = toe->number;
    r.figures.toeLength_m = toe->theoreticalLength_m;
    r.figures.phi_deg = phi;
    r.figures.freeLength_m = required;
    // With an earthquake the longer L_e is the length to have.
    double longest = required;
    if (d.seismic()) {
        // 5.2 m at 0.2 g become 5.2 · 1.3 = 6.76 m.
        longest = seismicFreeLength_m(required, in.seismic->peakAcceleration_g);
        r.figures.seismicFreeLength_m = longest;
    }
    // Without an entered free length the result stays computed: a length to provide, with nothing
    // to compare it to.
    if (in.anchorFreeLength_m) againstLimit(r, longest / *in.anchorFreeLength_m);
    // A verdict is withdrawn when the ultimate checks are barred, as when the seismic combination
    // alone fails. A result that is only computed gives no verdict and is left as it is.
    if (d.ultimateMissing.any() && r.status != CheckStatus::computed) {
        r.status = CheckStatus::notChecked;
        r.why = d.ultimateMissing;
    }
    d.out.checks.push_back(r);
}

static void addBending(Design& d) {
    const DesignInputs& in = d.in;
    DesignValues& v = d.out.values;
    // As for the lengths, the moments of combinations 1 and 2 are kept before any return.
    for (const CombinationValues& c : d.combinations()) {
        if (c.number == 1) v.momentComb1_kNm = c.designMoment_kNm;
        if (c.number == 2) v.momentComb2_kNm = c.designMoment_kNm;
    }
    const std::optional<Governing> moment = governing(d, &CombinationValues::designMoment_kNm);
    if (!moment) {
        const Why missing = d.ultimateMissing.any() ? d.ultimateMissing : why(Reason::noMoments);
        d.out.checks.push_back(notChecked(Check::requiredModulus, missing));
        d.out.checks.push_back(notChecked(Check::momentResistance, missing));
        v.moment.status = CheckStatus::notChecked;
        return;
    }
    v.designMoment_kNm = moment->value;
    const CombinationValues& g = *moment->combination;
    // Starts as unchecked for want of a yield strength; once there is one, the same result is
    // turned into a computed one below.
    CheckResult required = notChecked(Check::requiredModulus, why(Reason::noYieldStrength));
    required.governing = g.number;
    if (!in.yieldStrength_MPa) {
        d.out.checks.push_back(required);
        CheckResult resistance = notChecked(Check::momentResistance, why(Reason::noYieldStrength));
        resistance.governing = g.number;
        d.out.checks.push_back(resistance);
        // The combination that governs is named even though there is no verdict, since the moment
        // itself is known.
        v.moment = {CheckStatus::notChecked, g.number};
        return;
    }
    const double fy = *in.yieldStrength_MPa;
    v.requiredModulus_cm3 = requiredModulus_cm3_per_m(moment->value, fy, in.gammaM0, in.betaB);
    required.status = CheckStatus::computed;
    // With no ultimate reason this assignment also clears the one about the yield strength set
    // above.
    required.why = d.ultimateMissing;
    if (d.ultimateMissing.any()) required.status = CheckStatus::notChecked;
    d.out.checks.push_back(required);

    CheckResult resistance = result(Check::momentResistance, CheckStatus::notChecked);
    resistance.governing = g.number;
    // The section class is only asked to be present here; the resistance below is worked out from
    // betaB. If both are missing, the modulus is named.
    if (!in.sectionModulus_cm3 || !in.sectionClass) {
        resistance.why = why(!in.sectionModulus_cm3 ? Reason::noSectionModulus : Reason::noSectionClass);
        d.out.checks.push_back(resistance);
        v.moment = {CheckStatus::notChecked, g.number};
        return;
    }
    const double full = momentResistance_kNm_per_m(*in.sectionModulus_cm3, fy, in.gammaM0, in.betaB);
    // Stored before the shear area is asked for, so that the unreduced resistance is shown even
    // when the interaction cannot be worked out.
    resistance.figures.fullMomentResistance_kNm = full;
    if (!in.shearArea_cm2) {
        resistance.why = why(Reason::noShearAreaForInteraction);
        d.out.checks.push_back(resistance);
        v.moment = {CheckStatus::notChecked, g.number};
        return;
    }
    const double shearResistance = shearResistance_kN_per_m(*in.shearArea_cm2, fy, in.gammaM0);
    // The shear comes from the same combination and node as the moment, so the two act together.
    // If the node fell outside the diagram, 0 leaves the resistance unreduced.
    const double shearThere = g.shearAtMoment_kN.value_or(0.0);
    const double rho = shearReduction(shearThere, shearResistance);
    // With 400 kNm/m in full and a shear at 0.75 of the plastic resistance, rho is 0.25 and 300
    // kNm/m are left.
    v.momentResistance_kNm = (1.0 - rho) * full;
    resistance.figures.shearAtMoment_kN = shearThere;
    resistance.figures.plasticShearResistance_kN = shearResistance;
    resistance.figures.shearReduction = rho;
    resistance.figures.momentResistance_kNm = v.momentResistance_kNm;
    v.momentUtilisation = moment->value / *v.momentResistance_kNm;
    againstLimit(resistance, *v.momentUtilisation);
    // The figures and the utilisation stay; only the verdict is taken back.
    if (d.ultimateMissing.any()) {
        resistance.status = CheckStatus::notChecked;
        resistance.why = d.ultimateMissing;
    }
    v.moment = outcomeOf(resistance);
    d.out.checks.push_back(resistance);
}

static void addShear(Design& d) {
    const DesignInputs& in = d.in;
    DesignValues& v = d.out.values;
    const std::optional<Governing> shear = governing(d, &CombinationValues::designShear_kN);
    if (!shear) {
        d.out.checks.push_back(
            notChecked(Check::shear, d.ultimateMissing.any() ? d.ultimateMissing : why(Reason::noShears)));
        v.shear.status = CheckStatus::notChecked;
        return;
    }
    v.designShear_kN = shear->value;
    CheckResult r = result(Check::shear, CheckStatus::notChecked);
    // The anchor force enters the shear at the anchor node, the last node
    // above the anchor: the node before it is the shear above the anchor.
    const CombinationValues& g = *shear->combination;
    r.governing = g.number;
    // Taken from the governing combination's analysis, so the shears around the anchor match the
    // design shear. They are as analysed, without the effect factor that the design shear has.
    const PileResult& pile = pileAt(*g.results, in.pile);
    const int below = static_cast<int>(g.results->anchorNode);
    // At node 0 there is nothing above the anchor, and the shear there is 0.
    r.figures.shearAboveAnchor_kN = below > 0 ? pile.shear[below - 1] : 0.0;
    r.figures.shearBelowAnchor_kN = pile.shear[below];
    if (d.ultimateMissing.any()) {
        r.why = d.ultimateMissing;
    } else if (!in.shearArea_cm2 || !in.yieldStrength_MPa) {
        // Names both entries when both are missing, else the one that is.
        r.why = why(!in.shearArea_cm2 && !in.yieldStrength_MPa ? Reason::noShearAreaNorYield
                    : !in.shearArea_cm2                        ? Reason::noShearArea
                                                               : Reason::noYieldStrength);
    } else {
        v.shearResistance_kN = shearResistance_kN_per_m(*in.shearArea_cm2, *in.yieldStrength_MPa, in.gammaM0);
        r.figures.shearResistance_kN = v.shearResistance_kN;
        v.shearUtilisation = shear->value / *v.shearResistance_kN;
        againstLimit(r, *v.shearUtilisation);
    }
    // Copied after the tests above have settled the status, whether checked or not.
    v.shear = outcomeOf(r);
    d.out.checks.push_back(r);
}

// The mean buoyant unit weight of the soils in front of the wall between
// two depths; none where the soils do not reach the lower one.
static std::optional<double> meanBuoyantWeight(const CaseFile& caseFile, double top_m, double bottom_m) {
    double weight = 0, top = 0;
    for (const CaseSoil& soil : caseFile.soils) {
        // The part of the soil between the two depths; from 5 to 9 m, soils ending at 7 and 12 m
        // give 2 m each. Buoyant weights of 10 and 9 then make (20 + 18) / 4 = 9.5.
        const double from = std::max(top, top_m), to = std::min(double(soil.bottom), bottom_m);
        // A soil wholly above or below the range gives a length of zero or less and adds nothing.
        if (to > from) weight += (double(soil.gammaSat) - double(WATER_UNIT_WEIGHT)) * (to - from);
        top = soil.bottom;
    }
    // After the loop top is the bottom of the last soil. The second test keeps the division below
    // from an empty range.
    if (top < bottom_m || !(bottom_m > top_m)) return std::nullopt;
    return weight / (bottom_m - top_m);
}

static void addHeave(Design& d) {
    const DesignInputs& in = d.in;
    DesignValues& v = d.out.values;
    auto unchecked = [&](const Why& missing) {
        d.out.checks.push_back(notChecked(Check::heave, missing));
        v.heave.status = CheckStatus::notChecked;
    };
    // The water levels of the ultimate analyses: a front level held at the
    // floor has gone down with it.
    const CaseFile* c = d.combinations().empty() ? nullptr : d.combinations().front().caseFile;
    if (!c) {
        unchecked(why(Reason::heaveNeedsWaterLevels));
        return;
    }
    // The entered pile is checked if there is one, else the length that addEmbedment found, which
    // must therefore have run before.
    const std::optional<double> length = in.pileLength_m ? in.pileLength_m : v.designLength_m;
    // Levels are depths, so the smaller one is the higher water: there is flow under the toe only
    // where the water behind stands higher than in front.
    const bool flow = c->waterDepthBehind && c->waterDepthFront && *c->waterDepthBehind < *c->waterDepthFront;
    // Decided before a missing length or a barred ultimate check can stop it, so a wall without
    // flow is reported as not concerned and not as unchecked. Water in front at or below the toe
    // counts the same.
    if (!flow || (length && !(*c->waterDepthFront < *length))) {
        CheckResult r = result(Check::heave, CheckStatus::computed);
        r.notPertinent = true;
        d.out.checks.push_back(r);
        return;
    }
    if (!length) {
        unchecked(why(Reason::noPileLength));
        return;
    }
    if (d.ultimateMissing.any()) {
        unchecked(d.ultimateMissing);
        return;
    }
    const double floor = d.combinations().front().floor_m;
    const double behind = *c->waterDepthBehind, front = *c->waterDepthFront;
    const double L = *length;
    // The path ends at the deeper of floor and front water. Water standing above the floor adds no
    // path, as the flow leaves the soil at the floor.
    const double exit = std::max(floor, front);
    // Down the back from the water behind to the toe, then up the front. With water at 2 m behind,
    // floor and front water at 5.4 m and a toe at 10 m, the front path is 4.6 m, the whole 12.6 m
    // and the head difference 3.4 m.
    const double frontPath = L - exit, wholePath = (L - behind) + frontPath;
    const double headDifference = front - behind;
    // The prism is measured from the floor, not from the end of the path, so water in front below
    // the floor does not shorten it.
    const double depth = L - floor;
    const std::optional<double> buoyant = meanBuoyantWeight(*c, floor, L);
    // Keeps the pore pressure and the utilisation from dividing by a path or a depth of zero.
    if (!buoyant || !(depth > 0) || !(wholePath > 0)) {
        unchecked(why(Reason::toeNotBelowFloorInSoils));
        return;
    }
    const double u = toeExcessPorePressure_kPa(headDifference, frontPath, wholePath);
    CheckResult r = result(Check::heave, CheckStatus::computed);
    CheckFigures& f = r.figures;
    f.headDifference_m = headDifference;
    f.wholePath_m = wholePath;
    f.frontPath_m = frontPath;
    f.toePorePressure_kPa = u;
    f.heaveLength_m = L;
    f.prismDepth_m = depth;
    f.buoyantWeight_kNm3 = buoyant;
    // Both sides are pressures at the toe, so no width of the prism is needed: the pore pressure
    // raised by its factor against the buoyant column lowered or raised by its own.
    f.acting_kPa = in.gammaDst * u;
    f.resisting_kPa = in.gammaStb * *buoyant * depth;
    v.heaveUtilisation = *f.acting_kPa / *f.resisting_kPa;
    againstLimit(r, *v.heaveUtilisation);
    // Combination 0, because the check rests on water levels and weights and not on the effects of
    // a numbered combination.
    v.heave = {r.status, 0};
    d.out.checks.push_back(r);
}

static void addDeflection(Design& d) {
    const DesignInputs& in = d.in;
    DesignValues& v = d.out.values;
    // The elastic line at hand is that of pile 0; for another pile there is none to read.
    if (in.pile != 0) {
        d.out.checks.push_back(notChecked(Check::deflection, why(Reason::deflectionOnlyOptimized)));
        return;
    }
    // The analysis as given, without lowered floor or factors, so ultimateMissing has no say in
    // this check.
    const AnalysisResults& asEntered = d.wall.results;
    const ElasticLine line = optimizedElasticLine(asEntered);
    if (line.toeIndex < 0) {
        d.out.checks.push_back(notChecked(Check::deflection, why(Reason::pileWithoutSolution)));
        return;
    }
    if (!in.stiffness_kNm2) {
        d.out.checks.push_back(notChecked(Check::deflection, why(Reason::noStiffness)));
        return;
    }
    int largest = 0;
    // Searched by size from the top to the toe node, both included; the sign is kept for the value
    // reported. The first of equal sizes wins.
    for (int k = 0; k <= line.toeIndex; ++k)
        if (std::fabs(double(line.deflectionSum[k])) > std::fabs(double(line.deflectionSum[largest]))) largest = k;
    v.maxDeflection_mm = deflection_mm(line.deflectionSum[largest], asEntered.sliceHeight, *in.stiffness_kNm2);
    v.maxDeflectionDepth_m = nodeDepth(asEntered.sliceHeight, largest);
    // Node 0 is the top of the wall.
    v.topDeflection_mm = deflection_mm(line.deflectionSum[0], asEntered.sliceHeight, *in.stiffness_kNm2);
    d.out.checks.push_back(result(Check::deflection, CheckStatus::computed));
}

// The seismic combination's own checks, which take the static free length
// and the anchor's resistance from the rest of the design.
static void addSeismic(Design& d, Combinations& combinations) {
    // Relies on analyseCombinations adding the seismic combination last, and on being called only
    // when d.seismic() holds.
    const CombinationValues& slv = d.combinations().back();
    Why missing;
    // The reason is worked out anew from this combination alone, so a static combination that
    // fails does not bar the seismic checks. The results are read only in the last branch, where
    // they are known to exist.
    if (combinations.overdigMissing.any()) {
        missing = combinations.overdigMissing;
    } else if (!d.out.values.excavationDepth_m) {
        missing = why(Reason::noExcavationDepth);
    } else if (slv.missing.any()) {
        missing = slv.missing;
        missing.notAnalysed = true;
    } else {
        missing = whyNoDesign(pileAt(*slv.results, d.in.pile), d.in.pile);
    }
    const SeismicChecks checks{d.in,
                               slv,
                               *combinations.seismicSides,
                               missing,
                               d.out.anchorResistance,
                               d.staticFreeLength_m,
                               d.freeLengthMissing,
                               d.wall.results.profileDepth};
    SeismicValues values = seismicChecks(checks);
    DesignValues& v = d.out.values;
    v.slvKhActive = checks.sides.khActive;
    v.slvKhPassive = checks.sides.khPassive;
    v.slvTheoreticalLength_m = slv.theoreticalLength_m;
    v.slvAnchorAxial_kN = values.anchorAxial_kN;
    v.slvMoment_kNm = slv.designMoment_kNm;
    v.slvShear_kN = slv.designShear_kN;
    v.slvFreeLength_m = values.freeLength_m;
    v.slv.status = values.status;
    // The soils are moved out of combinations, so nothing may read them there afterwards. This is
    // the last step of the design.
    d.out.seismic = SeismicOutcome{checks.sides, std::move(combinations.seismicSoils), std::move(values.checks)};
}

// The outcome's combinations can point straight at the wall's problem, profile, results and case,
// where no new analysis was needed. The caller must keep these alive for as long as it uses the
// outcome.
DesignOutcome designWall(const DesignInputs& inputs, const DesignedWall& wall) {
    DesignOutcome out;
    // Room for one result of every check, made once.
    out.checks.reserve(static_cast<std::size_t>(Check::seismicFreeLength) + 1);
    out.inputs = inputs;
    out.anchorResistance = anchorResistance(inputs);
    // Built before any check, with the reasons still empty; the steps below fill them in.
    Design d{inputs, wall, out, {}, std::nullopt, {}};
    addExcavation(d);
    // Needs the depth that addExcavation has just found, as the over-dig and every floor analysed
    // start from it.
    Combinations combinations = analyseCombinations(inputs, wall, out.values.excavationDepth_m);
    // Must be asked before the list is moved into the outcome, which leaves this one empty.
    d.ultimateMissing = ultimateMissing(combinations, inputs.pile);
    // Replaces whatever reason was found: without a depth the combinations were given a floor
    // measured from 0, so their own reasons say little.
    if (!out.values.excavationDepth_m) d.ultimateMissing = why(Reason::noExcavationDepth);
    // A combination not analysed stays in the list, with why: it leaves
    // every ultimate check unchecked, which ultimateMissing says.
    out.combinations = std::move(combinations.analysed);
    addOverdig(d, combinations);
    addSurcharge(d);
    // Must come before addHeave, which may use the design length, as addAnchor and addFreeLength
    // must come before addSeismic.
    addEmbedment(d);
    addAnchor(d);
    addFreeLength(d);
    addBending(d);
    addShear(d);
    addHeave(d);
    addDeflection(d);
    if (d.seismic()) addSeismic(d, combinations);
    return out;
}

DesignOutcome designCase(const CaseFile& caseFile, const DesignInputs& inputs, const ProblemData& problem,
                         const SoilProfile& profile, const AnalysisResults& results) {
    return designWall(inputs, {problem, profile, results, &caseFile});
}

// The nodes a checker reads first: both sides of each layer boundary, the
// nodes nearest the water tables, the floor and the zero-pressure point.
std::vector<PressureRow> pressureRows(const CombinationValues& combination) {
    std::vector<PressureRow> rows;
    // A combination that was not analysed has no rows; its problem and profile are null as well.
    if (!combination.results) return rows;
    const ProblemData& problem = *combination.problem;
    const SoilProfile& profile = *combination.profile;
    const AnalysisResults& results = *combination.results;
    const SidePressures sides = sidePressures(problem, profile);
    const float h = results.sliceHeight;
    auto add = [&](PressurePlace place, int layer, double tableDepth_m, int node) {
        // Takes the -1 that nearest returns for a depth without a node, so callers need no test of
        // their own.
        if (node < 0 || node >= NODE_COUNT) return;
        PressureRow row;
        row.place = place;
        row.layer = layer;
        row.tableDepth_m = tableDepth_m;
        row.node = node;
        row.depth_m = nodeDepth(h, node);
        row.earthLeft = sides.earthLeft[node];
        row.poreLeft = sides.poreLeft[node];
        row.earthRight = sides.earthRight[node];
        row.poreRight = sides.poreRight[node];
        // The net pressure is read from the analysis, while the earth and pore pressures of each
        // side are worked out again here.
        row.net = results.unloaded.netPressure[node];
        rows.push_back(row);
    };
    auto nearest = [&](double depth) {
        // A slice height of zero, or NaN, has no nodes to find. With slices of 0.05 m, 3.27 m is
        // 65.4 slices and gives node 65.
        if (!(h > 0)) return -1;
        const double node = std::round(depth / h);
        return node >= 0 && node < NODE_COUNT ? static_cast<int>(node) : -1;
    };
    // The last node may take the empty entry past the last layer; that is
    // no boundary of the soil.
    const long lastLayer = realIndex(problem.layerCount);
    for (int k = 1; k + 1 < NODE_COUNT; ++k) {
        // A boundary lies between two nodes whose layers differ; the upper one is the bottom of
        // its layer, the lower one the top of the next.
        if (sides.layer[k + 1] == sides.layer[k] || sides.layer[k + 1] > lastLayer) continue;
        add(PressurePlace::layerBottom, static_cast<int>(sides.layer[k]), 0.0, k);
        add(PressurePlace::layerTop, static_cast<int>(sides.layer[k + 1]), 0.0, k + 1);
    }
    std::vector<std::pair<double, PressurePlace>> tables;
    // Each layer carries its own water depths, so a table that runs through several layers comes
    // up several times.
    for (int i = 1; i <= MAX_LAYERS && static_cast<float>(i) <= problem.layerCount; ++i) {
        const SoilLayer& layer = profile.layers[i];
        tables.emplace_back(layer.waterDepthLeft, PressurePlace::waterLeft);
        tables.emplace_back(layer.waterDepthRight, PressurePlace::waterRight);
    }
    // Sorting brings equal pairs together for unique to drop. The place is part of the pair, so
    // tables at the same depth on the left and on the right both stay.
    std::sort(tables.begin(), tables.end());
    tables.erase(std::unique(tables.begin(), tables.end()), tables.end());
    for (const auto& [depth, place] : tables)
        if (depth >= 0 && depth <= results.profileDepth) add(place, 0, depth, nearest(depth));
    add(PressurePlace::floor, 0, 0.0, nearest(combination.floor_m));
    // Empty when the net pressure does not turn or the pile was not solved; the table then has no
    // such row.
    if (combination.zeroPressureDepth_m)
        add(PressurePlace::zeroPoint, 0, 0.0, nearest(*combination.zeroPressureDepth_m));
    // Stable, so rows on the same node keep the order in which they were added: layer boundaries,
    // water tables, the floor, the zero point.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PressureRow& a, const PressureRow& b) { return a.node < b.node; });
    return rows;
}

}  // namespace palancola
