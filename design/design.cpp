#include "design/design.h"

#include <algorithm>
#include <cmath>

#include "analysis/analysis.h"
#include "analysis/piles.h"
#include "analysis/side_pressures.h"
#include "design/anchor_resistance.h"
#include "design/checks.h"
#include "design/combinations.h"
#include "design/seismic_checks.h"
#include "text/decimal_text.h"

namespace palancola {

const char* statusText(CheckStatus status) {
    switch (status) {
    case CheckStatus::computed: return "calcolato";
    case CheckStatus::ok: return "OK";
    case CheckStatus::notOk: return "NON OK";
    case CheckStatus::notChecked: return "non verificato";
    }
    return "";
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

static CheckStatus limitStatus(double utilisation) { return utilisation <= 1.0 ? CheckStatus::ok : CheckStatus::notOk; }

namespace {

// The design being made: its inputs, what it has found so far, and why the
// ultimate checks cannot be made, when they cannot.
struct Design {
    const DesignInputs& in;
    const DesignedWall& wall;
    DesignOutcome& out;
    std::string ultimateMissing;

    bool ntc() const { return in.approach == DesignApproach::ntc2018; }
    bool seismic() const { return ntc() && in.seismic; }
    const std::vector<CombinationValues>& combinations() const { return out.combinations; }
    // The free length of the static analyses, or why there is none.
    std::optional<double> staticFreeLength_m;
    std::string freeLengthMissing;
};

// The combination whose effect is the largest, and the effect; none where
// a combination lacks it.
struct Governing {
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
        if (!value) return std::nullopt;
        if (!largest || *value > largest->value) largest = Governing{&c, *value};
    }
    return largest;
}

// "comb. 1: ", "comb. 2: ", "SLV: "; the one combination without a basis
// has no name.
static std::string shortName(const CombinationValues& c) {
    return c.number == 0 ? std::string() : combinationLabel(c.number) + ": ";
}

// One value in each combination, as "comb. 1: T = 430.59 kN; comb. 2: ...".
static std::string eachCombination(const Design& d, const char* symbol, std::optional<double> CombinationValues::*value,
                                   int decimals, const char* unit) {
    std::string text;
    for (const CombinationValues& c : d.combinations()) {
        if (!text.empty()) text += "; ";
        text += shortName(c) + symbol + " = ";
        const std::optional<double>& v = c.*value;
        text += v ? decimalText(*v, decimals) + " " + unit : std::string(c.missing.empty() ? "—" : "non analizzata");
    }
    return text;
}

// The design effect as the combinations give it: "max(γG1·M₁, M₂)", with
// an earthquake "max(γG1·M₁, M₂, M_SLV)"; "M" without a basis.
static std::string envelopeOf(const Design& d, const std::string& symbol) {
    if (!d.ntc()) return symbol;
    return "max(γG1·" + symbol + "₁, " + symbol + "₂" + (d.seismic() ? ", " + symbol + "_SLV" : std::string()) + ")";
}

static std::string governingText(const Design& d, const Governing& g) {
    if (!d.ntc()) return "";
    const int number = g.combination->number;
    return "; governa la combinazione " + (number == SEISMIC_COMBINATION ? "SLV" : std::to_string(number));
}

static CheckOutcome outcomeOf(const CheckRow& row, const std::optional<Governing>& g) {
    return {row.status, g ? g->combination->number : 0};
}

// Why the ultimate checks of the designed pile cannot be made: a
// combination not analysed, the floor not lowered by the over-dig, a pile
// that is no design in some combination.
static std::string ultimateMissing(const Combinations& combinations, int pile) {
    if (!combinations.overdigMissing.empty()) return combinations.overdigMissing;
    for (const CombinationValues& c : combinations.analysed) {
        const std::string name = c.number == 0 ? std::string() : c.name + ": ";
        if (!c.missing.empty()) return name + "non analizzata: " + c.missing;
        if (const std::string why = whyNoDesign(pileAt(*c.results, pile), pile); !why.empty()) return name + why;
    }
    return "";
}

static void addExcavation(Design& d) {
    const char* title = "Fondo scavo H";
    const char* formula = "profondità del fondo scavo: data, o la testa del primo strato con terreno a sinistra";
    std::optional<double> depth =
        d.wall.caseFile ? std::optional<double>(d.wall.caseFile->excavationDepth) : d.in.excavationDepth_m;
    if (!depth) {
        depth = excavationDepthFromLayers_m(d.wall.problem, d.wall.profile);
        d.out.excavationDerived = true;
    }
    if (!depth) {
        d.out.rows.push_back(
            notChecked(title, formula, "nessuno strato ha terreno sul lato sinistro: indicare excavation_depth"));
        return;
    }
    d.out.values.excavationDepth_m = depth;
    d.out.rows.push_back(computed(
        title, formula,
        "H = " + decimalText(*depth, 3) + " m (" + (d.out.excavationDerived ? "dedotto dagli strati" : "dato") + ")"));
}

static void addOverdig(Design& d, const Combinations& combinations) {
    const char* title = "Approfondimento del fondo scavo Δa (SLU)";
    std::string formula = d.in.overdigRule == OverdigRule::code
                              ? "Δa = min(0,10·(H − a), 0,50 m), a la profondità dell'ancoraggio (NTC 2018 "
                                "§6.5.2.2); le analisi SLU prendono il fondo a H + Δa, la deformata H"
                              : "Δa dato (overdig); le analisi SLU prendono il fondo a H + Δa, la deformata H";
    if (d.seismic()) formula += "; l'analisi SLV come le analisi SLU";
    if (!combinations.overdigMissing.empty()) {
        d.out.rows.push_back(notChecked(title, formula, combinations.overdigMissing));
        return;
    }
    d.out.values.overdig_m = combinations.overdig_m;
    std::string values = "Δa = " + decimalText(*combinations.overdig_m, 3) + " m";
    if (!d.combinations().empty())
        values += ", fondo delle analisi SLU " + decimalText(d.combinations()[0].floor_m, 3) + " m";
    if (*combinations.overdig_m == 0) values += " (nessun approfondimento)";
    d.out.rows.push_back(computed(title, formula, values));
}

static void addSurcharge(Design& d) {
    const CaseFile* c = d.wall.caseFile;
    if (!c || (c->surchargePermanent == 0 && c->surchargeVariable == 0)) return;
    const std::string formula =
        d.ntc() ? "uniforme sul lato trattenuto dalla testa; combinazione 1 analizza q_G + q_Q·γQ/γG1 con gli effetti "
                  "per γG1 (γQ = " +
                      decimalText(d.in.gammaQ, 2) +
                      "), combinazione 2 q_G + γQ,A2·q_Q (γQ,A2 = " + decimalText(d.in.gammaQA2, 2) +
                      "); la deformata q_G + q_Q (tab. 6.2.I)" +
                      (d.seismic() ? std::string("; SLV q_G + ψ₂·q_Q (§2.5.3)") : std::string())
                : "uniforme sul lato trattenuto dalla testa, q_G + q_Q in ogni analisi";
    std::string values = "q_G = " + decimalText(c->surchargePermanent, 2) +
                         " kPa, q_Q = " + decimalText(c->surchargeVariable, 2) + " kPa (caratteristici)";
    for (const CombinationValues& comb : d.combinations())
        values += "; " + (comb.number == 0 ? std::string("analizzato") : combinationLabel(comb.number)) +
                  ": q = " + decimalText(comb.surcharge_kPa, 2) + " kPa";
    d.out.rows.push_back(computed("Sovraccarico", formula, values));
}

static void addEmbedment(Design& d) {
    const DesignInputs& in = d.in;
    DesignValues& v = d.out.values;
    const char* zeroTitle = "Punto di pressione nulla z₀";
    const char* zeroFormula =
        "prima profondità sotto il fondo delle analisi SLU in cui la pressione netta passa da positiva a negativa, "
        "interpolata tra i nodi; il fondo stesso dove sotto di esso la pressione netta è già negativa";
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
        " m, ciascuna combinazione con "
        "il proprio z₀, la maggiore; il piede di progetto deve restare dentro il profilo descritto";

    if (!d.ultimateMissing.empty()) {
        for (const auto& [title, formula] : {std::pair<std::string, std::string>{zeroTitle, zeroFormula},
                                             {blumTitle, blumFormula},
                                             {floorTitle, floorFormula},
                                             {lengthTitle, lengthFormula}}) {
            CheckRow row = notChecked(title, formula, d.ultimateMissing);
            if (title == lengthTitle && !d.combinations().empty() && d.combinations()[0].theoreticalLength_m)
                row.values = eachCombination(d, "L₀", &CombinationValues::theoreticalLength_m, 3, "m");
            d.out.rows.push_back(row);
        }
        for (const CombinationValues& c : d.combinations()) {
            if (c.number == 1) v.theoreticalLengthComb1_m = c.theoreticalLength_m;
            if (c.number == 2) v.theoreticalLengthComb2_m = c.theoreticalLength_m;
        }
        v.length.status = CheckStatus::notChecked;
        return;
    }
    for (const CombinationValues& c : d.combinations()) {
        if (c.number == 1) v.theoreticalLengthComb1_m = c.theoreticalLength_m;
        if (c.number == 2) v.theoreticalLengthComb2_m = c.theoreticalLength_m;
    }
    const std::optional<Governing> length = governing(d, &CombinationValues::requiredLength_m);
    // The combination whose length governs gives z0, L0 and the Δt shown
    // in the study's columns; without a length, the first combination.
    const CombinationValues& shown = length ? *length->combination : d.combinations().front();
    v.theoreticalLength_m = shown.theoreticalLength_m;
    v.zeroPressureDepth_m = shown.zeroPressureDepth_m;
    v.blumEmbedment_m = shown.blumEmbedment_m;
    v.floorEmbedment_m = shown.floorEmbedment_m;

    const std::string lengths = eachCombination(d, "L₀", &CombinationValues::theoreticalLength_m, 3, "m");
    if (governing(d, &CombinationValues::zeroPressureDepth_m))
        d.out.rows.push_back(computed(zeroTitle, zeroFormula,
                                      eachCombination(d, "z₀", &CombinationValues::zeroPressureDepth_m, 3, "m")));
    else
        d.out.rows.push_back(
            notChecked(zeroTitle, zeroFormula, "la pressione netta non passa da positiva a negativa sotto il fondo"));
    for (const auto& [title, formula, member] :
         {std::tuple{blumTitle, blumFormula, &CombinationValues::blumEmbedment_m},
          {floorTitle, floorFormula, &CombinationValues::floorEmbedment_m}}) {
        if (governing(d, member))
            d.out.rows.push_back(computed(title, formula, lengths + "; " + eachCombination(d, "Δt", member, 3, "m")));
        else
            d.out.rows.push_back(notChecked(title, formula,
                                            member == &CombinationValues::blumEmbedment_m
                                                ? "manca z₀ sopra il piede teorico"
                                                : "il piede teorico non è sotto il fondo scavo"));
    }

    CheckRow row;
    row.title = lengthTitle;
    row.formula = lengthFormula;
    if (!length) {
        std::string why;
        for (const CombinationValues& c : d.combinations())
            if (!c.requiredLength_m && why.empty()) why = shortName(c) + c.lengthMissing;
        row = notChecked(lengthTitle, lengthFormula, why);
        row.values = lengths;
        d.out.rows.push_back(row);
        v.length.status = CheckStatus::notChecked;
        return;
    }
    v.designLength_m = length->value;
    row.values = lengths + "; " + eachCombination(d, "L", &CombinationValues::requiredLength_m, 2, "m") +
                 "; L = " + decimalText(length->value, 2) + " m" + governingText(d, *length);
    const double profile = d.wall.results.profileDepth;
    if (length->value > profile) {
        row.status = CheckStatus::notChecked;
        row.note = "il piede di progetto (" + decimalText(length->value, 2) + " m) è sotto il profilo descritto (" +
                   decimalText(profile, 3) + " m): il profilo deve arrivare sotto di esso";
    } else if (in.pileLength_m) {
        row.limit = "L ≤ " + decimalText(*in.pileLength_m, 2) + " m (pile_length, da realizzare)";
        v.lengthUtilisation = length->value / *in.pileLength_m;
        row.utilisation = v.lengthUtilisation;
        row.status = limitStatus(*row.utilisation);
    } else {
        row.status = CheckStatus::computed;
        row.note = "la lunghezza richiesta; con pile_length la verifica della lunghezza da realizzare";
    }
    v.length = outcomeOf(row, length);
    d.out.rows.push_back(row);
}

static void addAnchor(Design& d) {
    const DesignInputs& in = d.in;
    DesignValues& v = d.out.values;
    const char* title = "Ancoraggio, resistenza del tirante (NTC 2018 §6.6)";
    const std::string formula =
        "per singolo tirante: orizzontale A·s, assiale T = A·s / cos α, verticale T·sin α; "
        "T_d = " +
        envelopeOf(d, "T") + " ≤ R_ad, s = " + decimalText(in.anchorSpacing_m, 2) +
        " m, α = " + decimalText(in.anchorInclination_deg, 1) + "°";
    const std::optional<Governing> force = governing(d, &CombinationValues::anchorForce_kN);
    for (const CombinationValues& c : d.combinations()) {
        if (!c.anchorForce_kN) continue;
        const double axial = anchorLoads(*c.anchorForce_kN, in.anchorSpacing_m, in.anchorInclination_deg).axial_kN;
        if (c.number == 1) v.anchorAxialComb1_kN = axial;
        if (c.number == 2) v.anchorAxialComb2_kN = axial;
    }
    CheckRow row;
    row.title = title;
    row.formula = formula;
    if (!force) {
        row = notChecked(title, formula,
                         d.ultimateMissing.empty() ? "la forza di ancoraggio non è finita" : d.ultimateMissing);
        row.values = eachCombination(d, "A", &CombinationValues::anchorForce_kN, 3, "kN/m");
        v.anchor.status = CheckStatus::notChecked;
        d.out.rows.push_back(row);
        return;
    }
    // The governing combination's loads before its factor, then T_d.
    const CombinationValues& g = *force->combination;
    const AnchorLoads loads = anchorLoads(force->value / g.effectFactor, in.anchorSpacing_m, in.anchorInclination_deg);
    v.anchorHorizontal_kN = loads.horizontal_kN;
    v.anchorAxial_kN = loads.axial_kN;
    v.anchorVertical_kN = loads.vertical_kN;
    v.anchorAxialDesign_kN = g.effectFactor * loads.axial_kN;
    row.values = eachCombination(d, "A", &CombinationValues::anchorForce_kN, 3, "kN/m") + " (" +
                 (d.ntc() ? "per il coefficiente della combinazione" : "caratteristici") +
                 "); T = " + decimalText(loads.axial_kN, 2) + " kN, orizzontale " +
                 decimalText(loads.horizontal_kN, 2) + " kN, verticale " + decimalText(loads.vertical_kN, 2) +
                 " kN; T_d = " + decimalText(*v.anchorAxialDesign_kN, 2) + " kN" + governingText(d, *force);
    const AnchorResistance resistance = anchorResistance(in);
    if (!d.ultimateMissing.empty()) {
        row.status = CheckStatus::notChecked;
        row.note = d.ultimateMissing;
    } else if (!resistance.design_kN) {
        row.status = CheckStatus::notChecked;
        row.note = resistance.missing;
    } else if (*v.anchorAxialDesign_kN < 0) {
        row.limit = resistance.how;
        row.status = CheckStatus::notOk;
        row.note = "la forza di ancoraggio è negativa: il tirante risulta compresso";
    } else {
        row.limit = resistance.how;
        v.anchorUtilisation = *v.anchorAxialDesign_kN / *resistance.design_kN;
        row.utilisation = v.anchorUtilisation;
        row.status = limitStatus(*row.utilisation);
    }
    v.anchor = outcomeOf(row, force);
    d.out.rows.push_back(row);

    // The tendon's steel, against the same T_d.
    const char* steelTitle = "Ancoraggio, acciaio del tirante";
    const char* steelFormula = "T_d ≤ R_d dell'armatura del tirante (anchor_steel_resistance, di progetto)";
    CheckRow steel = notChecked(steelTitle, steelFormula, "");
    steel.values = "T_d = " + decimalText(*v.anchorAxialDesign_kN, 2) + " kN";
    if (!d.ultimateMissing.empty()) {
        steel.note = d.ultimateMissing;
    } else if (!in.anchorSteelResistance_kN) {
        steel.note = "manca anchor_steel_resistance (kN)";
    } else if (*v.anchorAxialDesign_kN >= 0) {
        steel.limit = "R_d = " + decimalText(*in.anchorSteelResistance_kN, 2) + " kN (dato)";
        steel.utilisation = *v.anchorAxialDesign_kN / *in.anchorSteelResistance_kN;
        steel.status = limitStatus(*steel.utilisation);
    } else {
        steel.status = CheckStatus::notOk;
        steel.note = "la forza di ancoraggio è negativa: il tirante risulta compresso";
    }
    d.out.rows.push_back(steel);

    // The axial load on the wall, per metre, from the anchors' vertical part.
    d.out.rows.push_back(computed(
        "Carico assiale sulla paratia",
        "N_Ed = T_d·sin α / s, per metro di paratia, dalla componente verticale dei tiranti",
        "N_Ed = " +
            decimalText(*v.anchorAxialDesign_kN * std::sin(in.anchorInclination_deg * 3.14159265358979323846 / 180.0) /
                            in.anchorSpacing_m,
                        2) +
            " kN/m (calcolato)"));
}

// The least characteristic phi' of the soils between the anchor and the
// toe; none, and why, where a soil there has none.
static std::optional<double> leastPhi(const CaseFile& caseFile, double top_m, double bottom_m, std::string& missing) {
    std::optional<double> least;
    float soilTop = 0;
    for (const CaseSoil& soil : caseFile.soils) {
        const bool crossed = soil.bottom > top_m && soilTop < bottom_m;
        soilTop = soil.bottom;
        if (!crossed) continue;
        const std::optional<double> phi = soil.cu ? std::optional<double>(0.0) : soil.phi;
        if (!phi) {
            missing = "il terreno " + soil.name + " ha Ka e Kp dati come numeri: manca φ′ per il piano attivo";
            return std::nullopt;
        }
        least = std::min(least.value_or(*phi), *phi);
    }
    return least;
}

static void addFreeLength(Design& d) {
    const DesignInputs& in = d.in;
    const char* title = "Ancoraggio, lunghezza libera";
    std::string formula =
        "dal paramento al piano attivo che sale dal piede teorico a 45° + φ′/2, lungo il tirante: "
        "L_l = (L₀ − a) / (cos α·tan(45° + φ′/2) + sin α), φ′ il minore dei terreni tra l'ancoraggio e il piede";
    if (d.seismic())
        formula +=
            "; L₀ delle combinazioni statiche; allo SLV L_e = L_l·(1 + 1,5·a_max/g) (NTC 2018 §7.11.6.4, "
            "7.11.12)";
    auto unchecked = [&](const std::string& missing) {
        d.out.rows.push_back(notChecked(title, formula, missing));
        d.freeLengthMissing = missing;
    };
    // The free length is the static analyses'; the earthquake lengthens it.
    const std::optional<Governing> length = governing(d, &CombinationValues::requiredLength_m, false);
    const CombinationValues* toe = length ? length->combination : nullptr;
    if (!toe || !toe->theoreticalLength_m) {
        unchecked(d.ultimateMissing.empty() ? "manca il piede teorico" : d.ultimateMissing);
        return;
    }
    if (!d.wall.caseFile) {
        unchecked("richiede φ′ dei terreni (file di caso)");
        return;
    }
    std::string missing;
    const double anchor = d.wall.problem.anchorDepth;
    const std::optional<double> phi = leastPhi(*d.wall.caseFile, anchor, *toe->theoreticalLength_m, missing);
    if (!phi) {
        unchecked(missing);
        return;
    }
    const double required = requiredFreeLength_m(*toe->theoreticalLength_m, anchor, in.anchorInclination_deg, *phi);
    d.staticFreeLength_m = required;
    CheckRow row;
    row.title = title;
    row.formula = formula;
    row.values = "L₀ = " + decimalText(*toe->theoreticalLength_m, 3) + " m" +
                 (toe->number ? " (" + combinationLabel(toe->number) + ")" : std::string()) +
                 ", φ′ = " + decimalText(*phi, 1) + "° (caratteristico), L_l = " + decimalText(required, 2) + " m";
    // With an earthquake the longer L_e is the length to have.
    double longest = required;
    const char* symbol = "L_l";
    if (d.seismic()) {
        longest = seismicFreeLength_m(required, in.seismic->peakAcceleration_g);
        symbol = "L_e";
        row.values += "; SLV: L_e = " + decimalText(longest, 2) +
                      " m (a_max = " + decimalText(in.seismic->peakAcceleration_g, 3) + " g)";
    }
    if (in.anchorFreeLength_m) {
        row.limit = std::string(symbol) + " ≤ " + decimalText(*in.anchorFreeLength_m, 2) + " m (anchor_free_length)";
        row.utilisation = longest / *in.anchorFreeLength_m;
        row.status = limitStatus(*row.utilisation);
    } else {
        row.status = CheckStatus::computed;
    }
    if (!d.ultimateMissing.empty() && row.status != CheckStatus::computed) {
        row.status = CheckStatus::notChecked;
        row.note = d.ultimateMissing;
    }
    d.out.rows.push_back(row);
}

static void addBending(Design& d) {
    const DesignInputs& in = d.in;
    DesignValues& v = d.out.values;
    const char* requiredTitle = "Flessione, modulo di resistenza richiesto";
    const std::string requiredFormula =
        "M_Ed = " + envelopeOf(d, "M") +
        ", M di ogni combinazione il maggiore di M⁺ e |M⁻| del palo; W_req = M_Ed·γM0 / (βB·fy), γM0 = " +
        decimalText(in.gammaM0, 2) + ", βB = " + decimalText(in.betaB, 2) + " (EN 1993-5 §5.2.2)";
    const char* resistanceTitle = "Flessione, resistenza della sezione";
    const char* resistanceFormula =
        "M_Rd = βB·W·fy / γM0 ≥ M_Ed, W plastico per le classi 1 e 2, elastico per la classe 3 (EN 1993-5 §5.2.2); "
        "dove V_Ed alla sezione di M_Ed supera 0,5·V_pl,Rd, M_Rd·(1 − ρ), ρ = (2·V_Ed/V_pl,Rd − 1)², a favore di "
        "sicurezza rispetto a EN 1993-5 §5.2.2";
    for (const CombinationValues& c : d.combinations()) {
        if (c.number == 1) v.momentComb1_kNm = c.designMoment_kNm;
        if (c.number == 2) v.momentComb2_kNm = c.designMoment_kNm;
    }
    const std::optional<Governing> moment = governing(d, &CombinationValues::designMoment_kNm);
    if (!moment) {
        const std::string why = d.ultimateMissing.empty() ? "il palo non ha momenti" : d.ultimateMissing;
        CheckRow required = notChecked(requiredTitle, requiredFormula, why);
        required.values = eachCombination(d, "M", &CombinationValues::designMoment_kNm, 3, "kNm/m");
        d.out.rows.push_back(required);
        d.out.rows.push_back(notChecked(resistanceTitle, resistanceFormula, why));
        v.moment.status = CheckStatus::notChecked;
        return;
    }
    v.designMoment_kNm = moment->value;
    const CombinationValues& g = *moment->combination;
    const std::string momentText = eachCombination(d, "M", &CombinationValues::designMoment_kNm, 3, "kNm/m") +
                                   "; M_Ed = " + decimalText(moment->value, 3) + " kNm/m a " +
                                   decimalText(g.momentDepth_m.value_or(0.0), 3) + " m" + governingText(d, *moment);
    if (!in.yieldStrength_MPa) {
        CheckRow required = notChecked(requiredTitle, requiredFormula, "manca fy (MPa)");
        required.values = momentText;
        d.out.rows.push_back(required);
        d.out.rows.push_back(notChecked(resistanceTitle, resistanceFormula, "manca fy (MPa)"));
        v.moment = {CheckStatus::notChecked, g.number};
        return;
    }
    const double fy = *in.yieldStrength_MPa;
    v.requiredModulus_cm3 = requiredModulus_cm3_per_m(moment->value, fy, in.gammaM0, in.betaB);
    CheckRow required = computed(requiredTitle, requiredFormula,
                                 momentText + "; fy = " + decimalText(fy, 0) +
                                     " MPa, W_req = " + decimalText(*v.requiredModulus_cm3, 1) + " cm³/m");
    if (!d.ultimateMissing.empty())
        required = notChecked(requiredTitle, requiredFormula, d.ultimateMissing), required.values = momentText;
    d.out.rows.push_back(required);

    CheckRow resistance = notChecked(resistanceTitle, resistanceFormula, "");
    if (!in.sectionModulus_cm3 || !in.sectionClass) {
        resistance.note =
            !in.sectionModulus_cm3 ? "manca W (cm³/m)" : "manca section_class (1, 2 o 3): W plastico o elastico";
        d.out.rows.push_back(resistance);
        v.moment = {CheckStatus::notChecked, g.number};
        return;
    }
    const double full = momentResistance_kNm_per_m(*in.sectionModulus_cm3, fy, in.gammaM0, in.betaB);
    resistance.values =
        "W = " + decimalText(*in.sectionModulus_cm3, 1) + " cm³/m (" +
        (*in.sectionClass == 3 ? "elastico, classe 3" : "plastico, classe " + std::to_string(*in.sectionClass)) +
        "), M_c,Rd = " + decimalText(full, 2) + " kNm/m";
    if (!in.shearArea_cm2) {
        resistance.note = "manca A_v (cm²/m) per l'interazione flessione–taglio";
        d.out.rows.push_back(resistance);
        v.moment = {CheckStatus::notChecked, g.number};
        return;
    }
    const double shearResistance = shearResistance_kN_per_m(*in.shearArea_cm2, fy, in.gammaM0);
    const double shearThere = g.shearAtMoment_kN.value_or(0.0);
    const double rho = shearReduction(shearThere, shearResistance);
    v.momentResistance_kNm = (1.0 - rho) * full;
    resistance.values += "; V_Ed alla sezione = " + decimalText(shearThere, 3) +
                         " kN/m, V_pl,Rd = " + decimalText(shearResistance, 2) + " kN/m";
    resistance.values +=
        rho > 0 ? ", ρ = " + decimalText(rho, 3) + ", M_Rd = " + decimalText(*v.momentResistance_kNm, 2) + " kNm/m"
                : " (≤ 0,5·V_pl,Rd: nessuna riduzione), M_Rd = " + decimalText(*v.momentResistance_kNm, 2) + " kNm/m";
    resistance.values += "; M_Ed = " + decimalText(moment->value, 3) + " kNm/m";
    resistance.limit = "M_Ed ≤ M_Rd";
    v.momentUtilisation = moment->value / *v.momentResistance_kNm;
    resistance.utilisation = v.momentUtilisation;
    resistance.status = limitStatus(*resistance.utilisation);
    resistance.note.clear();
    if (!d.ultimateMissing.empty()) {
        resistance.status = CheckStatus::notChecked;
        resistance.note = d.ultimateMissing;
    }
    v.moment = outcomeOf(resistance, moment);
    d.out.rows.push_back(resistance);
}

static void addShear(Design& d) {
    const DesignInputs& in = d.in;
    DesignValues& v = d.out.values;
    const char* title = "Taglio";
    const std::string formula = "V_Ed = " + envelopeOf(d, "V") +
                                ", V di ogni combinazione il massimo |V| dalla testa al piede teorico (a favore di "
                                "sicurezza: verso il piede il taglio sale alla forza sostitutiva); V_Rd = A_v·fy / "
                                "(√3·γM0) (EN 1993-5 §5.2.2)";
    const std::optional<Governing> shear = governing(d, &CombinationValues::designShear_kN);
    if (!shear) {
        CheckRow row =
            notChecked(title, formula, d.ultimateMissing.empty() ? "il palo non ha tagli" : d.ultimateMissing);
        row.values = eachCombination(d, "V", &CombinationValues::designShear_kN, 3, "kN/m");
        d.out.rows.push_back(row);
        v.shear.status = CheckStatus::notChecked;
        return;
    }
    v.designShear_kN = shear->value;
    CheckRow row;
    row.title = title;
    row.formula = formula;
    // The anchor force enters the shear at the anchor node, the last node
    // above the anchor: the node before it is the shear above the anchor.
    const CombinationValues& g = *shear->combination;
    const PileResult& pile = pileAt(*g.results, in.pile);
    const int below = static_cast<int>(g.results->anchorNode);
    const double above = below > 0 ? pile.shear[below - 1] : 0.0;
    row.values = eachCombination(d, "V", &CombinationValues::designShear_kN, 3, "kN/m") +
                 "; V_Ed = " + decimalText(shear->value, 3) + " kN/m" + governingText(d, *shear) + "; all'ancoraggio " +
                 decimalText(above, 3) + " kN/m sopra, " + decimalText(pile.shear[below], 3) + " kN/m sotto (" +
                 (g.number == 0 ? "caratteristici" : combinationLabel(g.number) + ", senza coefficiente") + ")";
    if (!d.ultimateMissing.empty()) {
        row.status = CheckStatus::notChecked;
        row.note = d.ultimateMissing;
    } else if (!in.shearArea_cm2 || !in.yieldStrength_MPa) {
        row.status = CheckStatus::notChecked;
        row.note = !in.shearArea_cm2 && !in.yieldStrength_MPa ? "mancano A_v (cm²/m) e fy (MPa)"
                   : !in.shearArea_cm2                        ? "manca A_v (cm²/m)"
                                                              : "manca fy (MPa)";
    } else {
        v.shearResistance_kN = shearResistance_kN_per_m(*in.shearArea_cm2, *in.yieldStrength_MPa, in.gammaM0);
        row.values += "; V_Rd = " + decimalText(*v.shearResistance_kN, 2) + " kN/m";
        row.limit = "V_Ed ≤ V_Rd";
        v.shearUtilisation = shear->value / *v.shearResistance_kN;
        row.utilisation = v.shearUtilisation;
        row.status = limitStatus(*row.utilisation);
    }
    v.shear = outcomeOf(row, shear);
    d.out.rows.push_back(row);
}

// The mean buoyant unit weight of the soils in front of the wall between
// two depths; none where the soils do not reach the lower one.
static std::optional<double> meanBuoyantWeight(const CaseFile& caseFile, double top_m, double bottom_m) {
    double weight = 0, top = 0;
    for (const CaseSoil& soil : caseFile.soils) {
        const double from = std::max(top, top_m), to = std::min(double(soil.bottom), bottom_m);
        if (to > from) weight += (double(soil.gammaSat) - double(WATER_UNIT_WEIGHT)) * (to - from);
        top = soil.bottom;
    }
    if (top < bottom_m || !(bottom_m > top_m)) return std::nullopt;
    return weight / (bottom_m - top_m);
}

static void addHeave(Design& d) {
    const DesignInputs& in = d.in;
    DesignValues& v = d.out.values;
    const char* title = "Sollevamento del fondo per filtrazione (HYD)";
    const std::string formula =
        "verifica semplificata (NTC 2018 §6.2.4.2): Δh dissipato linearmente lungo il percorso dietro e davanti alla "
        "paratia; u = γw·Δh·(percorso davanti)/(percorso intero) al piede; prisma di Terzaghi D = L − H (H "
        "abbassato): γG,dst·u ≤ γG,stb·γ′·D, γG,dst = " +
        decimalText(in.gammaDst, 2) + ", γG,stb = " + decimalText(in.gammaStb, 2) + " (tab. 6.2.IV)";
    // The water levels of the ultimate analyses: a front level held at the
    // floor has gone down with it.
    const CaseFile* c = d.combinations().empty() ? nullptr : d.combinations().front().caseFile;
    if (!c) {
        d.out.rows.push_back(notChecked(title, formula, "richiede i livelli di falda di un file di caso"));
        v.heave.status = CheckStatus::notChecked;
        return;
    }
    const std::optional<double> length = in.pileLength_m ? in.pileLength_m : v.designLength_m;
    const bool flow = c->waterDepthBehind && c->waterDepthFront && *c->waterDepthBehind < *c->waterDepthFront;
    if (!flow || (length && !(*c->waterDepthFront < *length))) {
        d.out.rows.push_back(
            computed(title, formula, "non pertinente: la falda a monte non è sopra quella a valle, sopra il piede"));
        return;
    }
    if (!length) {
        d.out.rows.push_back(notChecked(title, formula, "manca la lunghezza del palo (pile_length o di progetto)"));
        v.heave.status = CheckStatus::notChecked;
        return;
    }
    if (!d.ultimateMissing.empty()) {
        d.out.rows.push_back(notChecked(title, formula, d.ultimateMissing));
        v.heave.status = CheckStatus::notChecked;
        return;
    }
    const double floor = d.combinations().front().floor_m;
    const double behind = *c->waterDepthBehind, front = *c->waterDepthFront;
    const double L = *length;
    const double exit = std::max(floor, front);
    const double frontPath = L - exit, wholePath = (L - behind) + frontPath;
    const double headDifference = front - behind;
    const double depth = L - floor;
    const std::optional<double> buoyant = meanBuoyantWeight(*c, floor, L);
    if (!buoyant || !(depth > 0) || !(wholePath > 0)) {
        d.out.rows.push_back(notChecked(title, formula, "il piede non è sotto il fondo dentro i terreni descritti"));
        v.heave.status = CheckStatus::notChecked;
        return;
    }
    const double u = toeExcessPorePressure_kPa(headDifference, frontPath, wholePath);
    const double acting = in.gammaDst * u, resisting = in.gammaStb * *buoyant * depth;
    CheckRow row;
    row.title = title;
    row.formula = formula;
    row.values = "Δh = " + decimalText(headDifference, 3) + " m, percorso " + decimalText(wholePath, 3) +
                 " m di cui davanti " + decimalText(frontPath, 3) + " m; u = " + decimalText(u, 2) +
                 " kPa; L = " + decimalText(L, 2) + " m, D = " + decimalText(depth, 3) +
                 " m, γ′ = " + decimalText(*buoyant, 2) + " kN/m³; " + decimalText(acting, 2) + " ≤ " +
                 decimalText(resisting, 2) + " kPa";
    row.limit = "γG,dst·u ≤ γG,stb·γ′·D";
    v.heaveUtilisation = acting / resisting;
    row.utilisation = v.heaveUtilisation;
    row.status = limitStatus(*row.utilisation);
    v.heave = {row.status, 0};
    d.out.rows.push_back(row);
}

static const char* direction(double deflection) { return deflection >= 0 ? "verso lo scavo" : "verso il terreno"; }

static void addDeflection(Design& d) {
    const DesignInputs& in = d.in;
    DesignValues& v = d.out.values;
    const AnalysisResults& asEntered = d.wall.results;
    const char* title = "Deformata (SLE)";
    const char* formula =
        "linea elastica della verifica a piede incastrato, w = (h²/4)·ΣΣ / EI, rispetto a un "
        "ancoraggio indeformabile e al piede incastrato; fondo H, terreno e sovraccarichi caratteristici";
    const ElasticLine line = optimizedElasticLine(asEntered);
    if (in.pile != 0) {
        d.out.rows.push_back(notChecked(title, formula,
                                        "la linea elastica a piede incastrato passa per l'ancoraggio solo per il palo "
                                        "ottimizzato"));
        return;
    }
    if (line.toeIndex < 0) {
        d.out.rows.push_back(notChecked(title, formula, "il palo non ha soluzione dentro il profilo"));
        return;
    }
    if (!in.stiffness_kNm2) {
        d.out.rows.push_back(notChecked(title, formula, "manca EI (kNm²/m)"));
        return;
    }
    int largest = 0;
    for (int k = 0; k <= line.toeIndex; ++k)
        if (std::fabs(double(line.deflectionSum[k])) > std::fabs(double(line.deflectionSum[largest]))) largest = k;
    v.maxDeflection_mm = deflection_mm(line.deflectionSum[largest], asEntered.sliceHeight, *in.stiffness_kNm2);
    v.maxDeflectionDepth_m = nodeDepth(asEntered.sliceHeight, largest);
    v.topDeflection_mm = deflection_mm(line.deflectionSum[0], asEntered.sliceHeight, *in.stiffness_kNm2);
    d.out.rows.push_back(computed(
        title, formula,
        "EI = " + decimalText(*in.stiffness_kNm2, 0) + " kNm²/m; massima " +
            decimalText(std::fabs(*v.maxDeflection_mm), 1) + " mm " + direction(*v.maxDeflection_mm) + " a " +
            decimalText(*v.maxDeflectionDepth_m, 3) + " m; in testa " + decimalText(std::fabs(*v.topDeflection_mm), 1) +
            " mm " + direction(*v.topDeflection_mm) + " (valori caratteristici, terreno come inserito)"));
}

// The seismic combination's own checks, which take the static free length
// and the anchor's resistance from the rest of the design.
static void addSeismic(Design& d, Combinations& combinations) {
    const CombinationValues& slv = d.combinations().back();
    std::string missing;
    if (!combinations.overdigMissing.empty())
        missing = combinations.overdigMissing;
    else if (!d.out.values.excavationDepth_m)
        missing = "manca il fondo scavo H";
    else if (!slv.missing.empty())
        missing = "non analizzata: " + slv.missing;
    else
        missing = whyNoDesign(pileAt(*slv.results, d.in.pile), d.in.pile);
    const SeismicChecks checks{d.in,
                               slv,
                               *combinations.seismicSides,
                               missing,
                               anchorResistance(d.in),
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
    d.out.seismic = SeismicOutcome{checks.sides, std::move(combinations.seismicSoils), std::move(values.rows)};
}

DesignOutcome designWall(const DesignInputs& inputs, const DesignedWall& wall) {
    DesignOutcome out;
    out.inputs = inputs;
    Design d{inputs, wall, out, "", std::nullopt, ""};
    addExcavation(d);
    Combinations combinations = analyseCombinations(inputs, wall, out.values.excavationDepth_m);
    d.ultimateMissing = ultimateMissing(combinations, inputs.pile);
    if (!out.values.excavationDepth_m) d.ultimateMissing = "manca il fondo scavo H";
    // A combination not analysed stays in the list, with why: it leaves
    // every ultimate check unchecked, which ultimateMissing says.
    out.combinations = std::move(combinations.analysed);
    addOverdig(d, combinations);
    addSurcharge(d);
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
    if (!combination.results) return rows;
    const ProblemData& problem = *combination.problem;
    const SoilProfile& profile = *combination.profile;
    const AnalysisResults& results = *combination.results;
    const SidePressures sides = sidePressures(problem, profile);
    const float h = results.sliceHeight;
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
        row.net = results.unloaded.netPressure[node];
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
        if (depth >= 0 && depth <= results.profileDepth)
            add(name + " (" + decimalText(depth, 3) + " m)", nearest(depth));
    add("fondo scavo", nearest(combination.floor_m));
    if (combination.zeroPressureDepth_m) add("punto di pressione nulla z₀", nearest(*combination.zeroPressureDepth_m));
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PressureRow& a, const PressureRow& b) { return a.node < b.node; });
    return rows;
}

}  // namespace palancola
