#include "design/design.h"

#include <algorithm>
#include <cmath>

#include "analysis/piles.h"
#include "analysis/side_pressures.h"
#include "design/checks.h"
#include "text/decimal_text.h"

namespace palancola {

const char ENTERED_COEFFICIENTS[] =
    "Ka e Kp sono dati come numeri: la combinazione 2 divide tan φ′ e c′ per i loro coefficienti e richiede i terreni "
    "dati per φ′ (file di caso)";

const char* statusText(CheckStatus status) {
    switch (status) {
    case CheckStatus::computed: return "calcolato";
    case CheckStatus::ok: return "OK";
    case CheckStatus::notOk: return "NON OK";
    case CheckStatus::notChecked: return "non verificato";
    }
    return "";
}

const char* designedPileName(int pile) { return pile >= 0 && pile < PILE_COUNT ? PILES[pile].lengthLabel : ""; }

static bool solved(const PileResult& pile) { return pile.toeIndex >= 0 && std::isfinite(pile.solution.pileLength); }

// Why a pile's values are no design to check: no solution inside the
// profile, or a toe force below zero, at whose length the pile is not in
// equilibrium. Empty for a pile that is.
static std::string whyNoDesign(const PileResult& pile, int index) {
    const std::string name = designedPileName(index);
    if (!solved(pile)) return "il " + name + " non ha soluzione dentro il profilo";
    if (pile.solution.toeShear < 0)
        return "il " + name + " ha forza al piede negativa: a questa lunghezza non è in equilibrio";
    return "";
}

// The larger of the largest positive and the largest negative moment in
// size; absent when the pile has neither.
static std::optional<double> largestMoment(const PileResult& pile) {
    const PileExtremes& e = pile.extremes;
    std::optional<double> largest;
    if (e.positiveMoment.found) largest = e.positiveMoment.value;
    if (e.negativeMoment.found) largest = std::max(largest.value_or(0.0), std::fabs(double(e.negativeMoment.value)));
    return largest;
}

static CheckRow notChecked(std::string title, std::string formula, std::string missing) {
    CheckRow row;
    row.title = std::move(title);
    row.formula = std::move(formula);
    row.status = CheckStatus::notChecked;
    row.note = std::move(missing);
    return row;
}

static CheckRow computed(std::string title, std::string formula, std::string values) {
    CheckRow row;
    row.title = std::move(title);
    row.formula = std::move(formula);
    row.values = std::move(values);
    row.status = CheckStatus::computed;
    return row;
}

CheckStatus limitStatus(double utilisation) { return utilisation <= 1.0 ? CheckStatus::ok : CheckStatus::notOk; }

namespace {

// The analyses the checks take, and what they are called.
struct Basis {
    const AnalysisResults* structural;  // anchor, bending, shear: effects × structuralFactor
    double structuralFactor;
    const AnalysisResults* embedment;  // null when combination 2 could not be analysed
    std::string embedmentMissing;
    std::string structuralName;  // "combinazione 1 (A1+M1+R1), valori di progetto", ...
    std::string embedmentName;
};

}  // namespace

static Basis basisOf(const DesignInputs& inputs, const AnalysisResults& asEntered,
                     const FactoredSoilAnalysis& factored) {
    if (inputs.approach == DesignApproach::none)
        return {&asEntered, 1.0, &asEntered, "", "valori caratteristici", "valori caratteristici"};
    return {&asEntered,
            inputs.gammaG1,
            factored.results,
            factored.missing,
            "combinazione 1 (A1+M1+R1), valori di progetto",
            "combinazione 2 (A2+M2+R1), valori di progetto"};
}

static void addExcavation(DesignOutcome& out, const ProblemData& problem, const SoilProfile& profile) {
    const char* title = "Fondo scavo H";
    const char* formula = "profondità del fondo scavo: data, o la testa del primo strato con terreno a sinistra";
    std::optional<double> depth = out.inputs.excavationDepth_m;
    if (!depth) {
        depth = excavationDepthFromLayers_m(problem, profile);
        out.excavationDerived = true;
    }
    if (!depth) {
        out.rows.push_back(
            notChecked(title, formula, "nessuno strato ha terreno sul lato sinistro: indicare excavation_depth"));
        return;
    }
    out.values.excavationDepth_m = depth;
    out.rows.push_back(computed(
        title, formula,
        "H = " + decimalText(*depth, 3) + " m (" + (out.excavationDerived ? "dedotto dagli strati" : "dato") + ")"));
}

static void addEmbedment(DesignOutcome& out, const Basis& basis, const AnalysisResults& asEntered) {
    const DesignInputs& in = out.inputs;
    DesignValues& v = out.values;
    const char* zeroTitle = "Punto di pressione nulla z₀";
    const char* zeroFormula =
        "prima profondità sotto H in cui la pressione netta passa da positiva a negativa, interpolata tra i nodi";
    const std::string fraction = decimalText(in.embedmentFraction, 2);
    const std::string blumTitle = "Infissione aggiuntiva Δt, regola di Blum";
    const std::string blumFormula =
        "Δt = f·x, x = L₀ − z₀ dal punto di pressione nulla al piede teorico, f = " + fraction;
    const std::string floorTitle = "Infissione aggiuntiva Δt, sull'infissione sotto il fondo scavo";
    const std::string floorFormula = "Δt = f·(L₀ − H), f = " + fraction;
    const char* lengthTitle = "Lunghezza di progetto";
    const std::string lengthFormula =
        "L = L₀ + Δt (" +
        std::string(in.embedmentRule == EmbedmentRule::blum ? "regola di Blum" : "sotto il fondo scavo") +
        ") arrotondata per eccesso al passo di " + decimalText(in.lengthStep_m, 2) +
        " m; il piede di progetto deve restare dentro il profilo descritto";

    std::string missing;
    const PileResult* pile = nullptr;
    if (basis.embedment == nullptr) {
        missing = basis.embedmentMissing;
    } else {
        pile = &pileAt(*basis.embedment, in.pile);
        missing = whyNoDesign(*pile, in.pile);
    }
    if (!missing.empty()) {
        for (const auto& [title, formula] : {std::pair<std::string, std::string>{zeroTitle, zeroFormula},
                                             {blumTitle, blumFormula},
                                             {floorTitle, floorFormula},
                                             {lengthTitle, lengthFormula}})
            out.rows.push_back(notChecked(title, formula, missing));
        return;
    }
    const double theoretical = pile->solution.pileLength;
    v.theoreticalLength_m = theoretical;
    const std::string theoreticalText = "L₀ = " + decimalText(theoretical, 3) + " m";

    // z0 and the two rules.
    if (!v.excavationDepth_m) {
        out.rows.push_back(notChecked(zeroTitle, zeroFormula, "manca il fondo scavo H"));
    } else if (const std::optional<double> z0 = zeroPressureDepth_m(*basis.embedment, *v.excavationDepth_m)) {
        v.zeroPressureDepth_m = z0;
        out.rows.push_back(
            computed(zeroTitle, zeroFormula, "z₀ = " + decimalText(*z0, 3) + " m (" + basis.embedmentName + ")"));
    } else {
        out.rows.push_back(
            notChecked(zeroTitle, zeroFormula, "la pressione netta non passa da positiva a negativa sotto H"));
    }

    if (!v.zeroPressureDepth_m) {
        out.rows.push_back(notChecked(blumTitle, blumFormula, "manca z₀"));
    } else if (*v.zeroPressureDepth_m >= theoretical) {
        out.rows.push_back(notChecked(blumTitle, blumFormula, "z₀ non è sopra il piede teorico"));
    } else {
        v.blumEmbedment_m = blumAdditionalEmbedment_m(in.embedmentFraction, theoretical, *v.zeroPressureDepth_m);
        out.rows.push_back(computed(blumTitle, blumFormula,
                                    theoreticalText + ", x = " + decimalText(theoretical - *v.zeroPressureDepth_m, 3) +
                                        " m, Δt = " + decimalText(*v.blumEmbedment_m, 3) + " m"));
    }

    if (!v.excavationDepth_m) {
        out.rows.push_back(notChecked(floorTitle, floorFormula, "manca il fondo scavo H"));
    } else if (*v.excavationDepth_m >= theoretical) {
        out.rows.push_back(notChecked(floorTitle, floorFormula, "il piede teorico non è sotto il fondo scavo"));
    } else {
        v.floorEmbedment_m = floorAdditionalEmbedment_m(in.embedmentFraction, theoretical, *v.excavationDepth_m);
        out.rows.push_back(computed(floorTitle, floorFormula,
                                    theoreticalText +
                                        ", L₀ − H = " + decimalText(theoretical - *v.excavationDepth_m, 3) +
                                        " m, Δt = " + decimalText(*v.floorEmbedment_m, 3) + " m"));
    }

    const std::optional<double> chosen =
        in.embedmentRule == EmbedmentRule::blum ? v.blumEmbedment_m : v.floorEmbedment_m;
    if (!chosen) {
        out.rows.push_back(notChecked(lengthTitle, lengthFormula, "manca Δt della regola scelta (embedment_rule)"));
        return;
    }
    v.designLength_m = designLength_m(theoretical, *chosen, in.lengthStep_m);
    const double profile = asEntered.profileDepth;
    CheckRow row;
    row.title = lengthTitle;
    row.formula = lengthFormula;
    row.values = theoreticalText + ", Δt = " + decimalText(*chosen, 3) +
                 " m, L = " + decimalText(*v.designLength_m, 2) + " m (" + basis.embedmentName + ")";
    row.limit = "L ≤ " + decimalText(profile, 3) + " m (profondità del profilo)";
    // A pile with a solution lies in a profile of some depth.
    v.lengthUtilisation = *v.designLength_m / profile;
    row.utilisation = v.lengthUtilisation;
    row.status = limitStatus(*row.utilisation);
    out.rows.push_back(row);
}

// The structural checks take combination 1; where combination 2 gives the
// larger effect, the row says so, for the engineer to weigh.
static void noteLargerEffect(const DesignOutcome& out, CheckRow& row, std::optional<double> CombinationValues::*effect,
                             const char* unit) {
    if (out.combinations.size() < 2) return;
    const std::optional<double>& first = out.combinations[0].*effect;
    const std::optional<double>& second = out.combinations[1].*effect;
    if (!first || !second || !(std::fabs(*second) > std::fabs(*first))) return;
    if (!row.note.empty()) row.note += "; ";
    row.note += "la combinazione 2 dà un effetto maggiore (" + decimalText(*second, 3) + " contro " +
                decimalText(*first, 3) + " " + unit + ")";
}

static void addAnchor(DesignOutcome& out, const Basis& basis) {
    const DesignInputs& in = out.inputs;
    DesignValues& v = out.values;
    const char* title = "Ancoraggio, per singolo tirante";
    const std::string formula =
        "orizzontale A·s, assiale T = A·s / cos α, verticale T·sin α (carico assiale sulla "
        "paratia); T_d = " +
        std::string(in.approach == DesignApproach::none ? "T" : "γG1·T") +
        " ≤ R_d, s = " + decimalText(in.anchorSpacing_m, 2) + " m, α = " + decimalText(in.anchorInclination_deg, 1) +
        "°";
    const PileResult& pile = pileAt(*basis.structural, in.pile);
    if (const std::string why = whyNoDesign(pile, in.pile); !why.empty()) {
        out.rows.push_back(notChecked(title, formula, why));
        return;
    }
    if (!std::isfinite(pile.solution.anchorForce)) {
        out.rows.push_back(notChecked(title, formula, "la forza di ancoraggio non è finita"));
        return;
    }
    const AnchorLoads loads = anchorLoads(pile.solution.anchorForce, in.anchorSpacing_m, in.anchorInclination_deg);
    v.anchorHorizontal_kN = loads.horizontal_kN;
    v.anchorAxial_kN = loads.axial_kN;
    v.anchorVertical_kN = loads.vertical_kN;
    v.anchorAxialDesign_kN = basis.structuralFactor * loads.axial_kN;
    CheckRow row;
    row.title = title;
    row.formula = formula;
    row.values = "A = " + decimalText(pile.solution.anchorForce, 3) + " kN/m; orizzontale " +
                 decimalText(loads.horizontal_kN, 2) + " kN, T = " + decimalText(loads.axial_kN, 2) +
                 " kN, verticale " + decimalText(loads.vertical_kN, 2) +
                 " kN (caratteristici); T_d = " + decimalText(*v.anchorAxialDesign_kN, 2) + " kN (" +
                 basis.structuralName + ")";
    if (!in.anchorResistance_kN) {
        row.status = CheckStatus::notChecked;
        row.note = "manca anchor_resistance (resistenza di progetto di un tirante, kN)";
    } else if (*v.anchorAxialDesign_kN < 0) {
        row.limit = "R_d = " + decimalText(*in.anchorResistance_kN, 2) + " kN";
        row.status = CheckStatus::notOk;
        row.note = "la forza di ancoraggio è negativa: il tirante risulta compresso";
    } else {
        row.limit = "R_d = " + decimalText(*in.anchorResistance_kN, 2) + " kN";
        v.anchorUtilisation = *v.anchorAxialDesign_kN / *in.anchorResistance_kN;
        row.utilisation = v.anchorUtilisation;
        row.status = limitStatus(*row.utilisation);
    }
    noteLargerEffect(out, row, &CombinationValues::anchorForce_kN, "kN/m");
    out.rows.push_back(row);
}

static void addBending(DesignOutcome& out, const Basis& basis) {
    const DesignInputs& in = out.inputs;
    DesignValues& v = out.values;
    const char* requiredTitle = "Flessione, modulo di resistenza richiesto";
    const std::string requiredFormula =
        "M_Ed = " + std::string(in.approach == DesignApproach::none ? "" : "γG1·") +
        "max(M⁺, |M⁻|) del palo; W_req = M_Ed·γM0 / (βB·fy), γM0 = " + decimalText(in.gammaM0, 2) +
        ", βB = " + decimalText(in.betaB, 2) + " (EN 1993-5 §5.2.2)";
    const char* resistanceTitle = "Flessione, resistenza della sezione";
    const char* resistanceFormula = "M_Rd = βB·W·fy / γM0 ≥ M_Ed (EN 1993-5 §5.2.2)";
    const PileResult& pile = pileAt(*basis.structural, in.pile);
    std::string why = whyNoDesign(pile, in.pile);
    const std::optional<double> largest = why.empty() ? largestMoment(pile) : std::nullopt;
    if (why.empty() && !largest) why = "il palo non ha momenti";
    if (!why.empty()) {
        out.rows.push_back(notChecked(requiredTitle, requiredFormula, why));
        out.rows.push_back(notChecked(resistanceTitle, resistanceFormula, why));
        return;
    }
    const double moment = basis.structuralFactor * *largest;
    v.designMoment_kNm = moment;
    const PileExtremes& e = pile.extremes;
    const std::string momentText =
        "M⁺ = " + (e.positiveMoment.found ? decimalText(e.positiveMoment.value, 3) : std::string("—")) +
        ", M⁻ = " + (e.negativeMoment.found ? decimalText(e.negativeMoment.value, 3) : std::string("—")) +
        " kNm/m (caratteristici); M_Ed = " + decimalText(moment, 3) + " kNm/m (" + basis.structuralName + ")";

    if (!in.yieldStrength_MPa) {
        CheckRow row = notChecked(requiredTitle, requiredFormula, "manca fy (MPa)");
        row.values = momentText;
        out.rows.push_back(row);
        out.rows.push_back(notChecked(resistanceTitle, resistanceFormula, "manca fy (MPa)"));
        return;
    }
    const double fy = *in.yieldStrength_MPa;
    v.requiredModulus_cm3 = requiredModulus_cm3_per_m(moment, fy, in.gammaM0, in.betaB);
    CheckRow required;
    required.title = requiredTitle;
    required.formula = requiredFormula;
    required.values = momentText + "; fy = " + decimalText(fy, 0) +
                      " MPa, W_req = " + decimalText(*v.requiredModulus_cm3, 1) + " cm³/m";
    required.status = CheckStatus::computed;
    out.rows.push_back(required);

    if (!in.sectionModulus_cm3) {
        out.rows.push_back(notChecked(resistanceTitle, resistanceFormula, "manca W (cm³/m)"));
        return;
    }
    v.momentResistance_kNm = momentResistance_kNm_per_m(*in.sectionModulus_cm3, fy, in.gammaM0, in.betaB);
    CheckRow resistance;
    resistance.title = resistanceTitle;
    resistance.formula = resistanceFormula;
    resistance.values = "W = " + decimalText(*in.sectionModulus_cm3, 1) +
                        " cm³/m, M_Rd = " + decimalText(*v.momentResistance_kNm, 2) +
                        " kNm/m; M_Ed = " + decimalText(moment, 3) + " kNm/m";
    resistance.limit = "M_Ed ≤ M_Rd";
    v.momentUtilisation = moment / *v.momentResistance_kNm;
    resistance.utilisation = v.momentUtilisation;
    resistance.status = limitStatus(*resistance.utilisation);
    noteLargerEffect(out, resistance, &CombinationValues::designMoment_kNm, "kNm/m");
    out.rows.push_back(resistance);
}

static void addShear(DesignOutcome& out, const Basis& basis, float anchorNode) {
    const DesignInputs& in = out.inputs;
    DesignValues& v = out.values;
    const char* title = "Taglio";
    const std::string formula = "V_Ed = " + std::string(in.approach == DesignApproach::none ? "" : "γG1·") +
                                "max |V| dalla testa al piede teorico (a favore di sicurezza: verso il piede il taglio "
                                "sale alla forza sostitutiva); V_Rd = A_v·fy / (√3·γM0) (EN 1993-5 §5.2.2)";
    const PileResult& pile = pileAt(*basis.structural, in.pile);
    std::string why = whyNoDesign(pile, in.pile);
    if (why.empty() && !pile.extremes.shear.found) why = "il palo non ha tagli";
    if (!why.empty()) {
        out.rows.push_back(notChecked(title, formula, why));
        return;
    }
    const double factor = basis.structuralFactor;
    const double shear = factor * std::fabs(double(pile.extremes.shear.value));
    v.designShear_kN = shear;
    // The anchor force enters the shear at the anchor node, the last node
    // above the anchor: the node before it is the shear above the anchor.
    const int below = static_cast<int>(anchorNode);
    const double above = below > 0 ? pile.shear[below - 1] : 0.0;
    CheckRow row;
    row.title = title;
    row.formula = formula;
    row.values = "|V|max = " + decimalText(std::fabs(double(pile.extremes.shear.value)), 3) + " kN/m a " +
                 decimalText(pile.extremes.shear.depth, 3) + " m; all'ancoraggio " + decimalText(above, 3) +
                 " kN/m sopra, " + decimalText(pile.shear[below], 3) +
                 " kN/m sotto (caratteristici); V_Ed = " + decimalText(shear, 3) + " kN/m (" + basis.structuralName +
                 ")";
    if (!in.shearArea_cm2 || !in.yieldStrength_MPa) {
        row.status = CheckStatus::notChecked;
        row.note = !in.shearArea_cm2 && !in.yieldStrength_MPa ? "mancano A_v (cm²/m) e fy (MPa)"
                   : !in.shearArea_cm2                        ? "manca A_v (cm²/m)"
                                                              : "manca fy (MPa)";
        noteLargerEffect(out, row, &CombinationValues::designShear_kN, "kN/m");
        out.rows.push_back(row);
        return;
    }
    v.shearResistance_kN = shearResistance_kN_per_m(*in.shearArea_cm2, *in.yieldStrength_MPa, in.gammaM0);
    row.values += "; V_Rd = " + decimalText(*v.shearResistance_kN, 2) + " kN/m";
    row.limit = "V_Ed ≤ V_Rd";
    v.shearUtilisation = shear / *v.shearResistance_kN;
    row.utilisation = v.shearUtilisation;
    row.status = limitStatus(*row.utilisation);
    if (shear > 0.5 * *v.shearResistance_kN)
        row.note =
            "V_Ed supera 0,5·V_Rd: flessione e taglio interagiscono, ridurre la resistenza a flessione "
            "(EN 1993-5 §5.2.2)";
    noteLargerEffect(out, row, &CombinationValues::designShear_kN, "kN/m");
    out.rows.push_back(row);
}

static const char* direction(double deflection) { return deflection >= 0 ? "verso lo scavo" : "verso il terreno"; }

static void addDeflection(DesignOutcome& out, const AnalysisResults& asEntered) {
    const DesignInputs& in = out.inputs;
    DesignValues& v = out.values;
    const char* title = "Deformata (SLE)";
    const char* formula =
        "linea elastica della verifica a piede incastrato, w = (h²/4)·ΣΣ / EI, rispetto a un "
        "ancoraggio indeformabile e al piede incastrato";
    const ElasticLine& line = asEntered.optimizedLine;
    if (in.pile != 0) {
        out.rows.push_back(notChecked(title, formula,
                                      "la linea elastica a piede incastrato passa per l'ancoraggio solo per il palo "
                                      "ottimizzato"));
        return;
    }
    if (line.toeIndex < 0) {
        out.rows.push_back(notChecked(title, formula, "il palo non ha soluzione dentro il profilo"));
        return;
    }
    if (!in.stiffness_kNm2) {
        out.rows.push_back(notChecked(title, formula, "manca EI (kNm²/m)"));
        return;
    }
    int largest = 0;
    for (int k = 0; k <= line.toeIndex; ++k)
        if (std::fabs(double(line.deflectionSum[k])) > std::fabs(double(line.deflectionSum[largest]))) largest = k;
    v.maxDeflection_mm = deflection_mm(line.deflectionSum[largest], asEntered.sliceHeight, *in.stiffness_kNm2);
    v.maxDeflectionDepth_m = nodeDepth(asEntered.sliceHeight, largest);
    v.topDeflection_mm = deflection_mm(line.deflectionSum[0], asEntered.sliceHeight, *in.stiffness_kNm2);
    CheckRow row;
    row.title = title;
    row.formula = formula;
    row.values = "EI = " + decimalText(*in.stiffness_kNm2, 0) + " kNm²/m; massima " +
                 decimalText(std::fabs(*v.maxDeflection_mm), 1) + " mm " + direction(*v.maxDeflection_mm) + " a " +
                 decimalText(*v.maxDeflectionDepth_m, 3) + " m; in testa " +
                 decimalText(std::fabs(*v.topDeflection_mm), 1) + " mm " + direction(*v.topDeflection_mm) +
                 " (valori caratteristici, terreno come inserito)";
    row.status = CheckStatus::computed;
    out.rows.push_back(row);
}

CombinationValues combinationValues(std::string name, double effectFactor, double strengthFactor,
                                    const AnalysisResults* results, const std::string& missing, int pileIndex,
                                    const std::optional<double>& excavationDepth) {
    CombinationValues c;
    c.name = std::move(name);
    c.effectFactor = effectFactor;
    c.strengthFactor = strengthFactor;
    if (results == nullptr) {
        c.missing = missing;
        return c;
    }
    const PileResult& pile = pileAt(*results, pileIndex);
    if (!solved(pile)) {
        c.missing = "nessuna soluzione dentro il profilo";
        return c;
    }
    c.theoreticalLength_m = pile.solution.pileLength;
    if (excavationDepth) c.zeroPressureDepth_m = zeroPressureDepth_m(*results, *excavationDepth);
    c.anchorForce_kN = effectFactor * pile.solution.anchorForce;
    if (const std::optional<double> moment = largestMoment(pile)) c.designMoment_kNm = effectFactor * *moment;
    if (pile.extremes.shear.found) c.designShear_kN = effectFactor * std::fabs(double(pile.extremes.shear.value));
    return c;
}

DesignOutcome designWall(const DesignInputs& inputs, const ProblemData& problem, const SoilProfile& profile,
                         const AnalysisResults& asEntered, const FactoredSoilAnalysis& factored) {
    DesignOutcome out;
    out.inputs = inputs;
    const Basis basis = basisOf(inputs, asEntered, factored);
    addExcavation(out, problem, profile);
    if (inputs.approach == DesignApproach::none) {
        out.combinations.push_back(combinationValues("valori caratteristici", 1, 1, &asEntered, "", inputs.pile,
                                                     out.values.excavationDepth_m));
    } else {
        out.combinations.push_back(combinationValues("combinazione 1 (A1+M1+R1)", inputs.gammaG1, 1, &asEntered, "",
                                                     inputs.pile, out.values.excavationDepth_m));
        out.combinations.push_back(combinationValues("combinazione 2 (A2+M2+R1)", 1, inputs.gammaPhi, factored.results,
                                                     factored.missing, inputs.pile, out.values.excavationDepth_m));
    }
    addEmbedment(out, basis, asEntered);
    addAnchor(out, basis);
    addBending(out, basis);
    addShear(out, basis, asEntered.anchorNode);
    addDeflection(out, asEntered);
    return out;
}

// The nodes a checker reads first: both sides of each layer boundary, the
// nodes nearest the water tables, the floor and the zero-pressure point.
std::vector<PressureRow> pressureRows(const DesignValues& values, const ProblemData& problem,
                                      const SoilProfile& profile, const AnalysisResults& asEntered) {
    std::vector<PressureRow> rows;
    const SidePressures sides = sidePressures(problem, profile);
    const float h = asEntered.sliceHeight;
    auto add = [&](std::string where, int node) {
        if (node < 0 || node >= NODE_COUNT) return;
        PressureRow row;
        row.where = std::move(where);
        row.node = node;
        row.depth_m = nodeDepth(h, node);
        row.earthLeft = sides.earthLeft[node];
        row.poreLeft = sides.poreLeft[node];
        row.earthRight = sides.earthRight[node];
        row.poreRight = sides.poreRight[node];
        row.net = asEntered.unloaded.netPressure[node];
        rows.push_back(row);
    };
    auto nearest = [&](double depth) {
        if (!(h > 0)) return -1;
        const double node = std::round(depth / h);
        return node >= 0 && node < NODE_COUNT ? static_cast<int>(node) : -1;
    };
    // The last node may take the empty entry past the last layer; that is
    // no boundary of the soil.
    const long lastLayer = realIndex(problem.layerCount);
    for (int k = 1; k + 1 < NODE_COUNT; ++k) {
        if (sides.layer[k + 1] == sides.layer[k] || sides.layer[k + 1] > lastLayer) continue;
        add("fondo dello strato " + std::to_string(sides.layer[k]), k);
        add("testa dello strato " + std::to_string(sides.layer[k + 1]), k + 1);
    }
    std::vector<std::pair<double, std::string>> tables;
    for (int i = 1; i <= MAX_LAYERS && static_cast<float>(i) <= problem.layerCount; ++i) {
        const SoilLayer& layer = profile.layers[i];
        tables.emplace_back(layer.waterDepthLeft, "falda a sinistra");
        tables.emplace_back(layer.waterDepthRight, "falda a destra");
    }
    std::sort(tables.begin(), tables.end());
    tables.erase(std::unique(tables.begin(), tables.end()), tables.end());
    for (const auto& [depth, name] : tables)
        if (depth >= 0 && depth <= asEntered.profileDepth)
            add(name + " (" + decimalText(depth, 3) + " m)", nearest(depth));
    if (values.excavationDepth_m) add("fondo scavo H", nearest(*values.excavationDepth_m));
    if (values.zeroPressureDepth_m) add("punto di pressione nulla z₀", nearest(*values.zeroPressureDepth_m));
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PressureRow& a, const PressureRow& b) { return a.node < b.node; });
    return rows;
}

}  // namespace palancola
