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
#include "text/decimal_text.h"

namespace palancola {

const char ENTERED_COEFFICIENTS[] =
    "Ka e Kp sono dati come numeri: la combinazione 2 divide tan φ′ e c′ per i loro coefficienti e richiede i terreni "
    "dati per φ′ (file di caso)";

std::string combinationLabel(int number) {
    if (number == SEISMIC_COMBINATION) return "SLV";
    return number == 0 ? std::string() : "comb. " + std::to_string(number);
}

const char* designedPileName(int pile) { return pile >= 0 && pile < PILE_COUNT ? PILES[pile].lengthLabel : ""; }

static bool solved(const PileResult& pile) { return pile.toeIndex >= 0 && std::isfinite(pile.solution.pileLength); }

std::string whyNoDesign(const PileResult& pile, int index) {
    const std::string name = designedPileName(index);
    if (!solved(pile)) return "il " + name + " non ha soluzione dentro il profilo";
    if (pile.solution.toeShear < 0)
        return "il " + name + " ha forza al piede negativa: a questa lunghezza non è in equilibrio";
    return "";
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
static std::shared_ptr<const AnalysedCase> analysedCase(CaseFile caseFile, std::string& missing, double frontWaterKh) {
    const float last = caseFile.soils.empty() ? 0.0f : caseFile.soils.back().bottom;
    if (!(caseFile.excavationDepth < last)) {
        missing = "il fondo scavo abbassato (" + decimalText(caseFile.excavationDepth, 3) +
                  " m) non è sopra il fondo dell'ultimo terreno (" + decimalText(last, 3) + " m)";
        return nullptr;
    }
    auto analysed = std::make_shared<AnalysedCase>();
    analysed->caseFile = std::move(caseFile);
    analysed->records = caseRecords(analysed->caseFile);
    if (analysed->records.problem.layerCount > static_cast<float>(MAX_LAYERS)) {
        missing = "il fondo scavo abbassato divide un terreno: gli strati superano i " + std::to_string(MAX_LAYERS) +
                  " del metodo";
        return nullptr;
    }
    if (frontWaterKh > 0) shakeFrontWater(analysed->caseFile, frontWaterKh, analysed->records.problem);
    analysed->results = analyse(analysed->records.problem, analysed->records.profile);
    return analysed;
}

// The larger of the largest positive and the largest negative moment in
// size, and where; absent when the pile has neither.
static const DiagramPeak* largestMoment(const PileResult& pile) {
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
    const PileResult& pile = pileAt(*c.results, in.pile);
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
    if (chosen)
        c.requiredLength_m = designLength_m(theoretical, *chosen, in.lengthStep_m);
    else if (!c.zeroPressureDepth_m && in.embedmentRule == EmbedmentRule::blum)
        c.lengthMissing = "la pressione netta non passa da positiva a negativa sotto il fondo scavo: manca z₀";
    else if (in.embedmentRule == EmbedmentRule::blum)
        c.lengthMissing = "z₀ non è sopra il piede teorico";
    else
        c.lengthMissing = "il piede teorico non è sotto il fondo scavo";

    const double factor = c.effectFactor;
    if (std::isfinite(pile.solution.anchorForce)) c.anchorForce_kN = factor * pile.solution.anchorForce;
    if (const DiagramPeak* moment = largestMoment(pile)) {
        c.designMoment_kNm = factor * std::fabs(double(moment->value));
        c.momentDepth_m = moment->depth;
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
    if (in.overdigRule == OverdigRule::given) {
        overdig = in.overdig_m;
    } else if (excavationDepth_m) {
        overdig = codeOverdig_m(*excavationDepth_m, wall.problem.anchorDepth);
    } else {
        out.overdigMissing = "manca il fondo scavo H per l'approfondimento Δa";
    }
    if (out.overdigMissing.empty()) out.overdig_m = overdig;
    if (excavationDepth_m && in.overdigRule == OverdigRule::code && !caseFile && !in.excavationDepth_m)
        out.overdigMissing =
            "il fondo scavo H è dedotto dagli strati: l'approfondimento Δa della norma richiede H "
            "da un file di caso (o overdig = un numero)";
    if (out.overdigMissing.empty() && overdig > 0 && !caseFile)
        out.overdigMissing = "l'approfondimento Δa = " + decimalText(overdig, 3) +
                             " m abbassa il fondo degli strati di un file di caso: con Ka e Kp del dialogo non si "
                             "applica";
    const bool lowered = out.overdigMissing.empty() && overdig > 0;
    const double dig = lowered ? overdig : 0.0;
    const double floor = excavationDepth_m.value_or(0.0) + dig;

    const double permanent = caseFile ? caseFile->surchargePermanent : 0.0;
    const double variable = caseFile ? caseFile->surchargeVariable : 0.0;

    auto combination = [&](std::string name, int number, double effectFactor, double strengthFactor, double cuFactor,
                           double surcharge) {
        CombinationValues& c = out.analysed.emplace_back();
        c.name = std::move(name);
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
        if (!analysed) return;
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
    const double surcharge1 = ntc ? permanent + variable * in.gammaQ / in.gammaG1 : permanent + variable;
    CombinationValues* first = combination(ntc ? "combinazione 1 (A1+M1+R1)" : "valori caratteristici", ntc ? 1 : 0,
                                           effect1, 1.0, 1.0, surcharge1);
    const bool asEntered = !lowered && surcharge1 == permanent + variable;
    if (!caseFile || asEntered) {
        asGiven(*first);
        first->caseFile = caseFile;
    } else {
        analyseCase(*first, loweredFloor(*caseFile, dig));
    }

    if (ntc) {
        CombinationValues* second = combination("combinazione 2 (A2+M2+R1)", 2, 1.0, in.gammaPhi, in.gammaCu,
                                                permanent + in.gammaQA2 * variable);
        if (!caseFile)
            second->missing = ENTERED_COEFFICIENTS;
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
        CombinationValues* slv =
            combination("SLV", SEISMIC_COMBINATION, 1.0, 1.0, 1.0, permanent + seismic.psi2.value_or(0.0) * variable);
        const double height = excavationDepth_m.value_or(0.0);
        if (!caseFile)
            slv->missing = "l'analisi sismica richiede un file di caso: φ′ dei terreni e le falde";
        else if (variable > 0 && !seismic.psi2)
            slv->missing =
                "manca psi2 (ψ₂ del sovraccarico variabile q_Q = " + decimalText(variable, 2) + " kPa, tab. 2.5.I)";
        else if (seismic.displacement_m && *seismic.displacement_m > 0.005 * height)
            slv->missing = "u_s = " + decimalText(*seismic.displacement_m, 3) +
                           " m supera 0,005·H = " + decimalText(0.005 * height, 3) + " m (§7.11.6.3.1)";
        else {
            // The water in front is shaken as the front's soil is, without α.
            std::optional<CaseFile> shaken = seismicCase(loweredFloor(*caseFile, dig), sides, out.seismicSoils);
            slv->missing = out.seismicSoils.missing;
            analyseCase(*slv, std::move(shaken), sides.khPassive);
        }
    }
    for (CombinationValues& c : out.analysed)
        if (c.results) pileValues(c, in);
    return out;
}

}  // namespace palancola
