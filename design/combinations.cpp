/*
 * Analyses a wall under each load combination of its design and reads the chosen pile's lengths
 * and effects from every analysis made. analyseCombinations settles the over-dig first, then opens
 * one entry per combination and either points it at the analysis the wall came with or runs a new
 * one on a changed copy of the case. An entry that cannot be analysed stays in the list with its
 * reason and null results. pileValues runs last, over the entries that have results. A new
 * analysis is owned by its entry, which keeps the entry's raw pointers good.
 */
#include "design/combinations.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "analysis/analysis.h"
#include "analysis/piles.h"
#include "case/case_records.h"
#include "design/case_design.h"
#include "design/checks.h"
#include "design/seismic_case.h"

namespace palancola {

// Guards both the reason given by whyNoDesign and the reading of values in pileValues, so the two
// agree on which piles count.
static bool solved(const PileResult& pile) { return pile.toeIndex >= 0 && std::isfinite(pile.solution.pileLength); }

Why whyNoDesign(const PileResult& pile, int index) {
    Why w;
    if (!solved(pile))
        w.reason = Reason::noSolution;
    else if (pile.solution.toeShear < 0)
        w.reason = Reason::negativeToeForce;
    // Set even when no reason was found, so callers must decide by any() and not by this field.
    w.pile = index;
    return w;
}

namespace {

// A combination's case, its records and their analysis, owned together.
struct AnalysedCase {
    CaseFile caseFile;
    CaseRecords records;
    AnalysisResults results;
};

}  // namespace

// The case of a combination analysed; none, and why, where its floor or
// its layers leave the method's profile.
static std::shared_ptr<const AnalysedCase> analysedCase(CaseFile caseFile, Why& missing, double frontWaterKh) {
    // Without soils the profile ends at 0, so a floor at 0 or deeper is refused. The negated
    // comparison below refuses a NaN floor as well.
    const float last = caseFile.soils.empty() ? 0.0f : caseFile.soils.back().bottom;
    if (!(caseFile.excavationDepth < last)) {
        missing = why(Reason::floorBelowSoils);
        missing.values = {caseFile.excavationDepth, last, 0.0};
        return nullptr;
    }
    auto analysed = std::make_shared<AnalysedCase>();
    // The argument is spent from here on; the records are built from the stored copy.
    analysed->caseFile = std::move(caseFile);
    analysed->records = caseRecords(analysed->caseFile);
    // Tested before analyse, which must not be given more layers than the limit.
    if (analysed->records.problem.layerCount > static_cast<float>(MAX_LAYERS)) {
        missing = why(Reason::floorSplitsSoil);
        return nullptr;
    }
    // Has to come after caseRecords has made the problem and before analyse reads it. The static
    // combinations pass 0 and skip it.
    if (frontWaterKh > 0) shakeFrontWater(analysed->caseFile, frontWaterKh, analysed->records.problem);
    analysed->results = analyse(analysed->records.problem, analysed->records.profile);
    return analysed;
}

// The larger of the largest positive and the largest negative moment in
// size, and where; absent when the pile has neither.
static const DiagramPeak* largestMoment(const PileResult& pile) {
    // The pointer returned leads into the pile's own extremes and lives as long as they do. -120
    // against 100 gives the negative moment; equal sizes give the positive one.
    const PileExtremes& e = pile.extremes;
    if (e.positiveMoment.found && e.negativeMoment.found)
        return std::fabs(double(e.negativeMoment.value)) > e.positiveMoment.value ? &e.negativeMoment
                                                                                  : &e.positiveMoment;
    if (e.positiveMoment.found) return &e.positiveMoment;
    if (e.negativeMoment.found) return &e.negativeMoment;
    return nullptr;
}

// The designed pile's values in one analysed combination.
static void pileValues(CombinationValues& c, const DesignInputs& in) {
    // Needs results, floor_m and effectFactor already set in the entry.
    const PileResult& pile = pileAt(*c.results, in.pile);
    // The values then stay empty, and whyNoDesign tells the reason.
    if (!solved(pile)) return;
    c.theoreticalLength_m = pile.solution.pileLength;
    c.zeroPressureDepth_m = zeroPressureDepth_m(*c.results, c.floor_m);
    const double theoretical = *c.theoreticalLength_m;
    if (c.zeroPressureDepth_m && *c.zeroPressureDepth_m < theoretical)
        c.blumEmbedment_m = blumAdditionalEmbedment_m(in.embedmentFraction, theoretical, *c.zeroPressureDepth_m);
    if (c.floor_m < theoretical)
        c.floorEmbedment_m = floorAdditionalEmbedment_m(in.embedmentFraction, theoretical, c.floor_m);
    const std::optional<double>& chosen =
        in.embedmentRule == EmbedmentRule::blum ? c.blumEmbedment_m : c.floorEmbedment_m;
    // Without an embedment by the rule chosen there is no length. For Blum a missing zero point is
    // told apart from one at or below the toe; for the other rule the toe does not reach below the
    // floor.
    if (chosen)
        c.requiredLength_m = designLength_m(theoretical, *chosen, in.lengthStep_m);
    else if (!c.zeroPressureDepth_m && in.embedmentRule == EmbedmentRule::blum)
        c.lengthMissing = why(Reason::lengthNoZeroPoint);
    else if (in.embedmentRule == EmbedmentRule::blum)
        c.lengthMissing = why(Reason::zeroPointBelowToe);
    else
        c.lengthMissing = why(Reason::toeNotBelowFloor);

    const double factor = c.effectFactor;
    // The factor goes on forces, moments and shears, not on the lengths above. The anchor force
    // keeps its sign, by which a compressed anchor is recognised later; moment and shear are kept
    // as sizes.
    if (std::isfinite(pile.solution.anchorForce)) c.anchorForce_kN = factor * pile.solution.anchorForce;
    if (const DiagramPeak* moment = largestMoment(pile)) {
        c.designMoment_kNm = factor * std::fabs(double(moment->value));
        c.momentDepth_m = moment->depth;
        // The moment carries a depth, not a node: 3.2 m with slices of 0.05 m is node 64. The
        // range test keeps the index inside the shear diagram.
        const double node = std::round(double(moment->depth) / c.results->sliceHeight);
        if (node >= 0 && node < NODE_COUNT)
            c.shearAtMoment_kN = factor * std::fabs(double(pile.shear[static_cast<int>(node)]));
    }
    if (pile.extremes.shear.found) c.designShear_kN = factor * std::fabs(double(pile.extremes.shear.value));
}

Combinations analyseCombinations(const DesignInputs& in, const DesignedWall& wall,
                                 const std::optional<double>& excavationDepth_m) {
    Combinations out;
    const bool ntc = in.approach == DesignApproach::ntc2018;
    const CaseFile* caseFile = wall.caseFile;

    // The over-dig: by the code's rule from H, or as given.
    double overdig = 0.0;
    if (in.overdigRule == OverdigRule::code && !excavationDepth_m)
        out.overdigMissing = why(Reason::noOverdigDepth);
    else
        overdig = overdigOf(in, excavationDepth_m.value_or(0.0), wall.problem.anchorDepth);
    // Stored before the tests below, which may still refuse to lower the floor; a reader must look
    // at overdigMissing first.
    if (!out.overdigMissing.any()) out.overdig_m = overdig;
    if (excavationDepth_m && in.overdigRule == OverdigRule::code && !caseFile && !in.excavationDepth_m)
        out.overdigMissing = why(Reason::overdigFromLayers);
    // Only a case can be analysed again on a lower floor; entered records cannot.
    if (!out.overdigMissing.any() && overdig > 0 && !caseFile) {
        out.overdigMissing = why(Reason::overdigWithoutCase);
        out.overdigMissing.values = {overdig, 0.0, 0.0};
    }
    const bool lowered = !out.overdigMissing.any() && overdig > 0;
    const double dig = lowered ? overdig : 0.0;
    const double floor = excavationDepth_m.value_or(0.0) + dig;

    const double permanent = caseFile ? caseFile->surchargePermanent : 0.0;
    const double variable = caseFile ? caseFile->surchargeVariable : 0.0;

    auto combination = [&](int number, double effectFactor, double strengthFactor, double cuFactor, double surcharge) {
        // The pointer returned is good only until the next entry is added, since the vector may
        // move its entries. Each combination must be finished before the next is opened.
        CombinationValues& c = out.analysed.emplace_back();
        c.number = number;
        c.effectFactor = effectFactor;
        c.strengthFactor = strengthFactor;
        c.cuFactor = cuFactor;
        c.floor_m = floor;
        c.surcharge_kPa = surcharge;
        return &c;
    };
    auto asGiven = [&](CombinationValues& c) {
        c.problem = &wall.problem;
        c.profile = &wall.profile;
        c.results = &wall.results;
    };
    // A combination's case on the floor lowered, its surcharge factored.
    auto analyseCase = [&](CombinationValues& c, std::optional<CaseFile> analysed, double frontWaterKh = 0.0) {
        // No case means that the step building it refused; results stay null and that step's
        // reason stands.
        if (!analysed) return;
        // The whole factored surcharge goes in as permanent and the variable part is cleared, or
        // it would count twice.
        analysed->surchargePermanent = static_cast<float>(c.surcharge_kPa);
        analysed->surchargeVariable = 0.0f;
        std::shared_ptr<const AnalysedCase> owned = analysedCase(std::move(*analysed), c.missing, frontWaterKh);
        if (!owned) return;
        c.caseFile = &owned->caseFile;
        c.problem = &owned->records.problem;
        c.profile = &owned->records.profile;
        c.coefficients = &owned->records.coefficients;
        c.results = &owned->results;
        c.owned = owned;
    };

    // Combination 1, or the one combination without a basis: the soil as
    // entered. The variable surcharge carries gamma_Q through the effects'
    // gamma_G1: q_G + q_Q·gamma_Q/gamma_G1, times gamma_G1.
    const double effect1 = ntc ? in.gammaG1 : 1.0;
    // With 10 and 20 kPa, gammaQ 1.5 and gammaG1 1.3 the analysis takes 33.08 kPa, and 1.3 times
    // that is 13 + 30 = 43.
    const double surcharge1 = ntc ? permanent + variable * in.gammaQ / in.gammaG1 : permanent + variable;
    CombinationValues* first = combination(ntc ? 1 : 0, effect1, 1.0, 1.0, surcharge1);
    // With the floor kept and the surcharge unchanged, the analysis already at hand serves and
    // none is run again.
    const bool asEntered = !lowered && surcharge1 == permanent + variable;
    if (!caseFile || asEntered) {
        asGiven(*first);
        first->caseFile = caseFile;
    } else {
        analyseCase(*first, loweredFloor(*caseFile, dig));
    }

    if (ntc) {
        CombinationValues* second = combination(2, 1.0, in.gammaPhi, in.gammaCu, permanent + in.gammaQA2 * variable);
        if (!caseFile)
            second->missing = why(Reason::enteredCoefficients);
        else
            analyseCase(*second, factoredStrength(loweredFloor(*caseFile, dig), in.gammaPhi, in.gammaC, in.gammaCu,
                                                  second->missing));
    }

    // The seismic combination (§7.11.1): every partial factor 1, the soil
    // as entered, the surcharge q_G + psi2·q_Q (§2.5.3).
    if (ntc && in.seismic) {
        const SeismicInputs& seismic = *in.seismic;
        const SeismicSides sides = seismicSides(seismic);
        out.seismicSides = sides;
        // The 0 for a missing psi2 is never analysed with a variable surcharge above 0: the tests
        // below refuse that case.
        CombinationValues* slv =
            combination(SEISMIC_COMBINATION, 1.0, 1.0, 1.0, permanent + seismic.psi2.value_or(0.0) * variable);
        const double displacementBound = DISPLACEMENT_PER_HEIGHT * excavationDepth_m.value_or(0.0);
        if (!caseFile) {
            slv->missing = why(Reason::seismicNeedsCase);
        } else if (variable > 0 && !seismic.psi2) {
            slv->missing = why(Reason::noPsi2);
            slv->missing.values = {variable, 0.0, 0.0};
        } else if (seismic.displacement_m && *seismic.displacement_m > displacementBound) {
            slv->missing = why(Reason::displacementTooLarge);
            slv->missing.values = {*seismic.displacement_m, displacementBound, 0.0};
        } else {
            // The water in front is shaken as the front's soil is, without α.
            std::optional<CaseFile> shaken = seismicCase(loweredFloor(*caseFile, dig), sides, out.seismicSoils);
            // Copied before analyseCase, which may write a reason of its own; the other order
            // would wipe it out.
            slv->missing = out.seismicSoils.missing;
            analyseCase(*slv, std::move(shaken), sides.khPassive);
        }
    }
    for (CombinationValues& c : out.analysed)
        if (c.results) pileValues(c, in);
    return out;
}

}  // namespace palancola
