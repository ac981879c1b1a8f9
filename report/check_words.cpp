// The rows of a design's checks in words: for each check its title and
// formula, and the values, the limit and the note its data give.
#include "report/check_words.h"

#include <cmath>

#include "design/combinations.h"
#include "text/decimal_text.h"

namespace palancola {

namespace {

// A design whose rows are put in words, and what they share.
struct Words {
    // A reference, not a copy: the outcome must outlive the Words made from it. rowsOf keeps one
    // only for the length of its call.
    const DesignOutcome& design;

    const DesignInputs& in() const { return design.inputs; }
    const DesignValues& v() const { return design.values; }
    bool ntc() const { return in().approach == DesignApproach::ntc2018; }
    // Both are needed: seismic inputs under another approach leave the formulas without their SLV
    // terms.
    bool seismic() const { return ntc() && in().seismic; }
    const std::vector<CombinationValues>& combinations() const { return design.combinations; }
    // Searches by number, not by position, and gives null when no combination has that number. The
    // pointer leads into the design's own list.
    const CombinationValues* combination(int number) const {
        for (const CombinationValues& c : combinations())
            if (c.number == number) return &c;
        return nullptr;
    }
};

}  // namespace

static std::string dt(double value, int decimals) { return decimalText(value, decimals); }

// "comb. 1: ", "comb. 2: ", "SLV: "; the one combination without a basis
// has no name.
static std::string shortName(const CombinationValues& c) {
    // Number 0 marks the combination without a basis. Its empty name makes the text start straight
    // at the symbol, as "T = 430.59 kN".
    return c.number == 0 ? std::string() : combinationLabel(c.number) + ": ";
}

// One value in each combination, as "comb. 1: T = 430.59 kN; comb. 2: ...".
static std::string eachCombination(const Words& w, const char* symbol, std::optional<double> CombinationValues::*value,
                                   int decimals, const char* unit) {
    // The pointer to member picks which value to print, so one loop serves forces, moments, depths
    // and lengths. With no combinations the text stays empty.
    std::string text;
    for (const CombinationValues& c : w.combinations()) {
        if (!text.empty()) text += "; ";
        text += shortName(c) + symbol + " = ";
        const std::optional<double>& v = c.*value;
        // A combination without the value keeps its place in the list: "non analizzata" if it
        // records something missing, a dash if it records nothing missing but still has no such
        // value.
        text += v ? dt(*v, decimals) + " " + unit : std::string(c.missing.any() ? "non analizzata" : "—");
    }
    return text;
}

// The design effect as the combinations give it: "max(γG1·M₁, M₂)", with
// an earthquake "max(γG1·M₁, M₂, M_SLV)"; "M" without a basis.
static std::string envelopeOf(const Words& w, const std::string& symbol) {
    // Only the first term carries γG1. It matches the surcharge row: combination 1 is analysed
    // with q_Q·γQ/γG1 and its effects are multiplied by γG1 afterwards, while the other
    // combinations enter as analysed.
    if (!w.ntc()) return symbol;
    return "max(γG1·" + symbol + "₁, " + symbol + "₂" + (w.seismic() ? ", " + symbol + "_SLV" : std::string()) + ")";
}

// The text starts with its own "; ", so callers append it directly to a value. Without a basis
// there is nothing to choose between, and it is empty.
static std::string governingText(const Words& w, int number) {
    if (!w.ntc()) return "";
    return "; governa la combinazione " + (number == SEISMIC_COMBINATION ? "SLV" : std::to_string(number));
}

// How the anchor's design resistance was had.
static std::string anchorResistanceText(const Words& w) {
    // Two wordings: a design resistance given as input is quoted alone, a computed one with its
    // whole derivation. The second reads the pull-out loads, the number of profiles and design_kN
    // without a test, so callers ask for this text only when held() is true. Example: with means
    // of 900 kN over ξ 1.80 and a least of 800 kN over 1.75, R_ak = min(500.00, 457.14) = 457.14
    // kN, and γR = 1.10 gives R_ad = 415.58 kN.
    const AnchorResistance& r = w.design.anchorResistance;
    const DesignInputs& in = w.in();
    if (r.given) return "R_ad = " + dt(*in.anchorResistance_kN, 2) + " kN (dato, valore di progetto)";
    return "R_ak = min(" + dt(*in.anchorPulloutMean_kN, 1) + "/" + dt(r.xi.onMean, 2) + ", " +
           dt(*in.anchorPulloutMin_kN, 1) + "/" + dt(r.xi.onLeast, 2) + ") = " + dt(r.characteristic_kN, 2) +
           " kN (n = " + std::to_string(*in.investigationProfiles) +
           ", ξa3, ξa4 tab. 6.6.III); R_ad = R_ak/γR = " + dt(*r.design_kN, 2) + " kN (γR = " + dt(r.gammaR, 2) +
           ", tab. 6.6.I, calcolato)";
}

// True when the check was compared with a limit, whichever way it came out. The limit texts depend
// on it, because they read optional inputs that a check without a comparison may lack.
static bool held(CheckStatus status) { return status == CheckStatus::ok || status == CheckStatus::notOk; }

// With no depth the title and the formula still stand and only the values stay empty; the other
// rows follow the same pattern.
static void excavationWords(const Words& w, CheckRow& row) {
    row.title = "Fondo scavo H";
    row.formula = "profondità del fondo scavo: data, o la testa del primo strato con terreno a sinistra";
    if (const std::optional<double>& depth = w.v().excavationDepth_m)
        row.values =
            "H = " + dt(*depth, 3) + " m (" + (w.design.excavationDerived ? "dedotto dagli strati" : "dato") + ")";
}

static void overdigWords(const Words& w, CheckRow& row) {
    row.title = "Approfondimento del fondo scavo Δa (SLU)";
    // The code's rule has a cap. With H = 4 m and a = 1 m, Δa = 0.10·3 = 0.30 m; with H = 8 m the
    // tenth would be 0.70 m, and 0.50 m is taken.
    row.formula = w.in().overdigRule == OverdigRule::code
                      ? "Δa = min(0,10·(H − a), 0,50 m), a la profondità dell'ancoraggio (NTC 2018 "
                        "§6.5.2.2); le analisi SLU prendono il fondo a H + Δa, la deformata H"
                      : "Δa dato (overdig); le analisi SLU prendono il fondo a H + Δa, la deformata H";
    if (w.seismic()) row.formula += "; l'analisi SLV come le analisi SLU";
    const std::optional<double>& overdig = w.v().overdig_m;
    if (!overdig) return;
    row.values = "Δa = " + dt(*overdig, 3) + " m";
    // The first combination's floor stands for the SLU analyses. The list may be empty, so it is
    // tested before the first element is read.
    if (!w.combinations().empty())
        row.values += ", fondo delle analisi SLU " + dt(w.combinations()[0].floor_m, 3) + " m";
    if (*overdig == 0) row.values += " (nessun approfondimento)";
}

static void surchargeWords(const Words& w, const CheckResult& r, CheckRow& row) {
    const DesignInputs& in = w.in();
    row.title = "Sovraccarico";
    // Dividing by γG1 in combination 1 makes up for the later multiplication of the effects. With
    // q_Q = 10 kPa, γQ = 1.50 and γG1 = 1.30 the analysis takes 11.54 kPa, and 11.54·1.30 gives
    // back 15.00 = 1.50·10.
    row.formula = w.ntc()
                      ? "uniforme sul lato trattenuto dalla testa; combinazione 1 analizza q_G + q_Q·γQ/γG1 con gli "
                        "effetti per γG1 (γQ = " +
                            dt(in.gammaQ, 2) + "), combinazione 2 q_G + γQ,A2·q_Q (γQ,A2 = " + dt(in.gammaQA2, 2) +
                            "); la deformata q_G + q_Q (tab. 6.2.I)" +
                            (w.seismic() ? std::string("; SLV q_G + ψ₂·q_Q (§2.5.3)") : std::string())
                      : "uniforme sul lato trattenuto dalla testa, q_G + q_Q in ogni analisi";
    // Both figures are read without a test, so a surcharge check must carry them whatever its
    // status, zero included.
    row.values = "q_G = " + dt(*r.figures.permanentSurcharge_kPa, 2) +
                 " kPa, q_Q = " + dt(*r.figures.variableSurcharge_kPa, 2) + " kPa (caratteristici)";
    // Adds the load each analysis really took. The combination without a basis has no label and is
    // called "analizzato".
    for (const CombinationValues& c : w.combinations())
        row.values += "; " + (c.number == 0 ? std::string("analizzato") : combinationLabel(c.number)) +
                      ": q = " + dt(c.surcharge_kPa, 2) + " kPa";
}

// Serves four checks. The first three write their row and return inside the switch; the design
// length leaves by the default and is worded below it.
static void embedmentWords(const Words& w, const CheckResult& r, CheckRow& row) {
    const DesignInputs& in = w.in();
    const std::string fraction = dt(in.embedmentFraction, 2);
    // Values are shown only if the check was made; otherwise the first three rows keep just title
    // and formula.
    const bool made = r.status != CheckStatus::notChecked;
    const std::string lengths = eachCombination(w, "L₀", &CombinationValues::theoreticalLength_m, 3, "m");
    switch (r.check) {
    case Check::zeroPressurePoint:
        row.title = "Punto di pressione nulla z₀";
        row.formula =
            "prima profondità sotto il fondo delle analisi SLU in cui la pressione netta passa da positiva a "
            "negativa, interpolata tra i nodi; il fondo stesso dove sotto di esso la pressione netta è già negativa";
        if (made) row.values = eachCombination(w, "z₀", &CombinationValues::zeroPressureDepth_m, 3, "m");
        return;
    // Here the fraction acts on the length below the zero pressure point: L₀ = 9 m, z₀ = 6 m and f
    // = 0.20 give x = 3 m and Δt = 0.60 m.
    case Check::blumEmbedment:
        row.title = "Infissione aggiuntiva Δt, regola di Blum";
        row.formula = "Δt = f·x, x = L₀ − z₀ dal punto di pressione nulla al piede teorico, f = " + fraction;
        if (made) row.values = lengths + "; " + eachCombination(w, "Δt", &CombinationValues::blumEmbedment_m, 3, "m");
        return;
    // The fraction acts on the whole embedment below the floor, so Δt is larger when z₀ lies
    // deeper than H: L₀ = 9 m, H = 5 m and f = 0.20 give 0.80 m.
    case Check::floorEmbedment:
        row.title = "Infissione aggiuntiva Δt, sull'infissione sotto il fondo scavo";
        row.formula = "Δt = f·(L₀ − H), f = " + fraction;
        if (made) row.values = lengths + "; " + eachCombination(w, "Δt", &CombinationValues::floorEmbedment_m, 3, "m");
        return;
    default: break;
    }
    // Each combination's L is rounded up before the largest is taken: L₀ = 9.00 m with Δt = 0.60 m
    // and a step of 0.50 m gives 10.00 m.
    row.title = "Lunghezza di progetto";
    row.formula = "L = L₀ + Δt (" +
                  std::string(in.embedmentRule == EmbedmentRule::blum ? "regola di Blum" : "sotto il fondo scavo") +
                  ") arrotondata per eccesso al passo di " + dt(in.lengthStep_m, 2) +
                  " m, ciascuna combinazione con il proprio z₀, la maggiore; il piede di progetto deve restare dentro "
                  "il profilo descritto";
    const std::optional<double>& length = w.v().designLength_m;
    // Without a design length the row can still show the theoretical lengths, provided the first
    // combination has one.
    if (!length) {
        if (!w.combinations().empty() && w.combinations()[0].theoreticalLength_m) row.values = lengths;
        return;
    }
    row.values = lengths + "; " + eachCombination(w, "L", &CombinationValues::requiredLength_m, 2, "m") +
                 "; L = " + dt(*length, 2) + " m" + governingText(w, r.governing);
    // The comparison is with the length to be built, so it appears only when that input was given
    // and checked.
    if (held(r.status)) row.limit = "L ≤ " + dt(*in.pileLength_m, 2) + " m (pile_length, da realizzare)";
}

static void anchorWords(const Words& w, const CheckResult& r, CheckRow& row) {
    const DesignInputs& in = w.in();
    const DesignValues& v = w.v();
    row.title = "Ancoraggio, resistenza del tirante (NTC 2018 §6.6)";
    // Turns the force per metre of wall into the force in one tie. With A = 100 kN/m, s = 2.5 m
    // and α = 20° the horizontal part is 250 kN, T = 250 / cos 20° = 266.04 kN and the vertical
    // part is 90.99 kN.
    row.formula = "per singolo tirante: orizzontale A·s, assiale T = A·s / cos α, verticale T·sin α; T_d = " +
                  envelopeOf(w, "T") + " ≤ R_ad, s = " + dt(in.anchorSpacing_m, 2) +
                  " m, α = " + dt(in.anchorInclination_deg, 1) + "°";
    // Written before the test below, so that the forces, or the reason why one is absent, show
    // even without a design tension.
    row.values = eachCombination(w, "A", &CombinationValues::anchorForce_kN, 3, "kN/m");
    // This one test stands for all the tie's values: the axial, horizontal and vertical forces
    // must be set whenever the design tension is.
    if (!v.anchorAxialDesign_kN) return;
    row.values += " (" + std::string(w.ntc() ? "per il coefficiente della combinazione" : "caratteristici") +
                  "); T = " + dt(*v.anchorAxial_kN, 2) + " kN, orizzontale " + dt(*v.anchorHorizontal_kN, 2) +
                  " kN, verticale " + dt(*v.anchorVertical_kN, 2) + " kN; T_d = " + dt(*v.anchorAxialDesign_kN, 2) +
                  " kN" + governingText(w, r.governing);
    if (held(r.status)) row.limit = anchorResistanceText(w);
}

static void anchorSteelWords(const Words& w, const CheckResult& r, CheckRow& row) {
    row.title = "Ancoraggio, acciaio del tirante";
    row.formula = "T_d ≤ R_d dell'armatura del tirante (anchor_steel_resistance, di progetto)";
    // Read without a test: this check may be listed only when the design tension exists.
    row.values = "T_d = " + dt(*w.v().anchorAxialDesign_kN, 2) + " kN";
    // A utilisation means that a steel resistance was given and compared, so the input can be
    // read.
    if (r.utilisation) row.limit = "R_d = " + dt(*w.in().anchorSteelResistance_kN, 2) + " kN (dato)";
}

static void wallAxialWords(const CheckResult& r, CheckRow& row) {
    row.title = "Carico assiale sulla paratia";
    // Dividing by the spacing spreads one tie's vertical pull over the wall: T_d = 266.04 kN at
    // 20° with s = 2.5 m gives 90.99 / 2.5 = 36.40 kN/m.
    row.formula = "N_Ed = T_d·sin α / s, per metro di paratia, dalla componente verticale dei tiranti";
    row.values = "N_Ed = " + dt(*r.figures.wallAxialLoad_kN, 2) + " kN/m (calcolato)";
}

static void freeLengthWords(const Words& w, const CheckResult& r, CheckRow& row) {
    const DesignInputs& in = w.in();
    const CheckFigures& f = r.figures;
    row.title = "Ancoraggio, lunghezza libera";
    // The length is where the tie, sloping down, meets the plane rising from the toe. With L₀ = 10
    // m, a = 2 m, φ′ = 30° and α = 20° it is 8 / (0.940·1.732 + 0.342) = 4.06 m; a level tie would
    // need 4.62 m.
    row.formula =
        "dal paramento al piano attivo che sale dal piede teorico a 45° + φ′/2, lungo il tirante: "
        "L_l = (L₀ − a) / (cos α·tan(45° + φ′/2) + sin α), φ′ il minore dei terreni tra l'ancoraggio e il piede";
    if (w.seismic())
        row.formula +=
            "; L₀ delle combinazioni statiche; allo SLV L_e = L_l·(1 + 1,5·a_max/g) (NTC 2018 §7.11.6.4, "
            "7.11.12)";
    // The seismic part of the formula is already added here, so it shows even when no length was
    // found.
    if (!f.freeLength_m) return;
    row.values = "L₀ = " + dt(*f.toeLength_m, 3) + " m" +
                 (r.governing ? " (" + combinationLabel(r.governing) + ")" : std::string()) +
                 ", φ′ = " + dt(*f.phi_deg, 1) + "° (caratteristico), L_l = " + dt(*f.freeLength_m, 2) + " m";
    // The acceleration comes from the seismic inputs, so this figure may be set only when they
    // exist. With a_max = 0.2 g the factor is 1 + 1.5·0.2 = 1.30, and 4.06 m becomes 5.28 m.
    if (f.seismicFreeLength_m)
        row.values += "; SLV: L_e = " + dt(*f.seismicFreeLength_m, 2) +
                      " m (a_max = " + dt(in.seismic->peakAcceleration_g, 3) + " g)";
    // The limit names the length that is compared: the seismic one where there is one, else the
    // static one.
    if (in.anchorFreeLength_m)
        row.limit = std::string(f.seismicFreeLength_m ? "L_e" : "L_l") + " ≤ " + dt(*in.anchorFreeLength_m, 2) +
                    " m (anchor_free_length)";
}

// "M₁ = ...; M_Ed = 123.456 kNm/m a 5.200 m; governa la combinazione 1".
static std::string momentText(const Words& w, const CheckResult& r) {
    // The depth belongs to the governing combination. If none has that number, or it has no depth,
    // 0 is printed. The design moment itself is read without a test and must exist before this is
    // called.
    const CombinationValues* g = w.combination(r.governing);
    return eachCombination(w, "M", &CombinationValues::designMoment_kNm, 3, "kNm/m") +
           "; M_Ed = " + dt(*w.v().designMoment_kNm, 3) + " kNm/m a " +
           dt(g ? g->momentDepth_m.value_or(0.0) : 0.0, 3) + " m" + governingText(w, r.governing);
}

static void requiredModulusWords(const Words& w, const CheckResult& r, CheckRow& row) {
    const DesignInputs& in = w.in();
    row.title = "Flessione, modulo di resistenza richiesto";
    row.formula = "M_Ed = " + envelopeOf(w, "M") +
                  ", M di ogni combinazione il maggiore di M⁺ e |M⁻| del palo; W_req = M_Ed·γM0 / (βB·fy), γM0 = " +
                  dt(in.gammaM0, 2) + ", βB = " + dt(in.betaB, 2) + " (EN 1993-5 §5.2.2)";
    // Without a design moment momentText cannot be used, so the row lists the combinations alone
    // and shows which were not analysed.
    if (!w.v().designMoment_kNm) {
        row.values = eachCombination(w, "M", &CombinationValues::designMoment_kNm, 3, "kNm/m");
        return;
    }
    row.values = momentText(w, r);
    // Only this status brings the yield strength and the modulus. For M_Ed = 200 kNm/m, γM0 =
    // 1.05, βB = 1 and fy = 275 MPa, W_req = 200·1.05 / 275 gives 763.6 cm³/m.
    if (r.status == CheckStatus::computed)
        row.values +=
            "; fy = " + dt(*in.yieldStrength_MPa, 0) + " MPa, W_req = " + dt(*w.v().requiredModulus_cm3, 1) + " cm³/m";
}

static void momentResistanceWords(const Words& w, const CheckResult& r, CheckRow& row) {
    const DesignInputs& in = w.in();
    const CheckFigures& f = r.figures;
    row.title = "Flessione, resistenza della sezione";
    // The reduction starts from nothing at half the plastic shear resistance, so there is no jump:
    // at V_Ed = 0.75·V_pl,Rd, ρ = (1.5 − 1)² = 0.25 and three quarters of the resistance remain.
    row.formula =
        "M_Rd = βB·W·fy / γM0 ≥ M_Ed, W plastico per le classi 1 e 2, elastico per la classe 3 (EN 1993-5 §5.2.2); "
        "dove V_Ed alla sezione di M_Ed supera 0,5·V_pl,Rd, M_Rd·(1 − ρ), ρ = (2·V_Ed/V_pl,Rd − 1)², a favore di "
        "sicurezza rispetto a EN 1993-5 §5.2.2";
    // The row grows in two stages. The full resistance needs only the section's data; the reduced
    // one needs the shear at the moment's section too, and is tested apart below.
    if (!f.fullMomentResistance_kNm) return;
    row.values =
        "W = " + dt(*in.sectionModulus_cm3, 1) + " cm³/m (" +
        (*in.sectionClass == 3 ? "elastico, classe 3" : "plastico, classe " + std::to_string(*in.sectionClass)) +
        "), M_c,Rd = " + dt(*f.fullMomentResistance_kNm, 2) + " kNm/m";
    if (!f.momentResistance_kNm) return;
    row.values += "; V_Ed alla sezione = " + dt(*f.shearAtMoment_kN, 3) +
                  " kN/m, V_pl,Rd = " + dt(*f.plasticShearResistance_kN, 2) + " kN/m";
    // A ρ of 0 is put in words rather than as a number, so the reader sees that the shear was
    // looked at and made no difference.
    row.values += *f.shearReduction > 0
                      ? ", ρ = " + dt(*f.shearReduction, 3) + ", M_Rd = " + dt(*f.momentResistance_kNm, 2) + " kNm/m"
                      : " (≤ 0,5·V_pl,Rd: nessuna riduzione), M_Rd = " + dt(*f.momentResistance_kNm, 2) + " kNm/m";
    row.values += "; M_Ed = " + dt(*w.v().designMoment_kNm, 3) + " kNm/m";
    // Set last, so the comparison appears only when both of its sides are among the values.
    row.limit = "M_Ed ≤ M_Rd";
}

static void shearWords(const Words& w, const CheckResult& r, CheckRow& row) {
    const CheckFigures& f = r.figures;
    row.title = "Taglio";
    row.formula = "V_Ed = " + envelopeOf(w, "V") +
                  ", V di ogni combinazione il massimo |V| dalla testa al piede teorico (a favore di "
                  "sicurezza: verso il piede il taglio sale alla forza sostitutiva); V_Rd = A_v·fy / "
                  "(√3·γM0) (EN 1993-5 §5.2.2)";
    // The toe's shear is included on purpose, as the formula says: near the toe it rises to the
    // substitute force, so V_Ed may be larger than the shear nearer the floor.
    row.values = eachCombination(w, "V", &CombinationValues::designShear_kN, 3, "kN/m");
    if (!w.v().designShear_kN) return;
    // The two shears at the anchor are as analysed, without γG1, and the text in brackets says so.
    // They are not meant to add up to V_Ed when combination 1 governs.
    row.values += "; V_Ed = " + dt(*w.v().designShear_kN, 3) + " kN/m" + governingText(w, r.governing) +
                  "; all'ancoraggio " + dt(*f.shearAboveAnchor_kN, 3) + " kN/m sopra, " +
                  dt(*f.shearBelowAnchor_kN, 3) + " kN/m sotto (" +
                  (r.governing == 0 ? "caratteristici" : combinationLabel(r.governing) + ", senza coefficiente") + ")";
    // The design shear is shown even when no resistance could be had; the limit then stays empty.
    if (!f.shearResistance_kN) return;
    row.values += "; V_Rd = " + dt(*f.shearResistance_kN, 2) + " kN/m";
    row.limit = "V_Ed ≤ V_Rd";
}

static void heaveWords(const Words& w, const CheckResult& r, CheckRow& row) {
    const CheckFigures& f = r.figures;
    row.title = "Sollevamento del fondo per filtrazione (HYD)";
    // Example with γw = 10 kN/m³: Δh = 4 m over a path of 16 m, 6 m of it in front, leaves u =
    // 10·4·6/16 = 15 kPa at the toe. For D = 6 m, γ′ = 10 kN/m³ and factors 1.30 and 0.90 the row
    // compares 19.50 with 54.00 kPa.
    row.formula =
        "verifica semplificata (NTC 2018 §6.2.4.2): Δh dissipato linearmente lungo il percorso dietro e davanti alla "
        "paratia; u = γw·Δh·(percorso davanti)/(percorso intero) al piede; prisma di Terzaghi D = L − H (H "
        "abbassato): γG,dst·u ≤ γG,stb·γ′·D, γG,dst = " +
        dt(w.in().gammaDst, 2) + ", γG,stb = " + dt(w.in().gammaStb, 2) + " (tab. 6.2.IV)";
    // Without a higher water level behind the wall there is no upward flow to check. The row then
    // gives this reason in place of numbers.
    if (r.notPertinent) row.values = "non pertinente: la falda a monte non è sopra quella a valle, sopra il piede";
    // The acting pressure stands for the whole set of figures: the heads, paths, depths and
    // weights below are read without a test and must be set with it.
    if (!f.acting_kPa) return;
    row.values = "Δh = " + dt(*f.headDifference_m, 3) + " m, percorso " + dt(*f.wholePath_m, 3) + " m di cui davanti " +
                 dt(*f.frontPath_m, 3) + " m; u = " + dt(*f.toePorePressure_kPa, 2) +
                 " kPa; L = " + dt(*f.heaveLength_m, 2) + " m, D = " + dt(*f.prismDepth_m, 3) +
                 " m, γ′ = " + dt(*f.buoyantWeight_kNm3, 2) + " kN/m³; " + dt(*f.acting_kPa, 2) + " ≤ " +
                 dt(*f.resisting_kPa, 2) + " kPa";
    row.limit = "γG,dst·u ≤ γG,stb·γ′·D";
}

// Fixes the sign: positive moves towards the excavation, and 0 counts as positive. Callers print
// the absolute value, so this word is all that is left of the sign: −12.3 mm reads "12.3 mm verso
// il terreno".
static const char* direction(double deflection) { return deflection >= 0 ? "verso lo scavo" : "verso il terreno"; }

static void deflectionWords(const Words& w, const CheckResult& r, CheckRow& row) {
    const DesignValues& v = w.v();
    row.title = "Deformata (SLE)";
    row.formula =
        "linea elastica della verifica a piede incastrato, w = (h²/4)·ΣΣ / EI, rispetto a un "
        "ancoraggio indeformabile e al piede incastrato; fondo H, terreno e sovraccarichi caratteristici";
    // The status is the guard here: a computed deflection must come with the stiffness, the
    // largest value, its depth and the value at the head.
    if (r.status != CheckStatus::computed) return;
    row.values = "EI = " + dt(*w.in().stiffness_kNm2, 0) + " kNm²/m; massima " + dt(std::fabs(*v.maxDeflection_mm), 1) +
                 " mm " + direction(*v.maxDeflection_mm) + " a " + dt(*v.maxDeflectionDepth_m, 3) + " m; in testa " +
                 dt(std::fabs(*v.topDeflection_mm), 1) + " mm " + direction(*v.topDeflection_mm) +
                 " (valori caratteristici, terreno come inserito)";
}

// "kh = 0.240 (θ = 13.50°)".
static std::string sideText(double kh) { return "kh = " + dt(kh, 3) + " (θ = " + dt(seismicAngle_deg(kh), 2) + "°)"; }

static void seismicActionWords(const Words& w, CheckRow& row) {
    // Both the inputs' and the outcome's seismic parts are read without a test, so this check
    // belongs only to a design that has an earthquake.
    const SeismicInputs& s = *w.in().seismic;
    const SeismicSides& sides = w.design.seismic->sides;
    row.title = "Azione sismica (SLV)";
    // The lower bound acts on the product of the coefficients: α = 0.50 and β = 0.30 give 0.15, so
    // 0.2 is taken, and a_max = 0.24 g leads to kh = 0.048 behind the wall.
    row.formula =
        "a_max = S_S·S_T·a_g (NTC 2018 §7.11.6.3.1, 7.11.10); kh = α·β·a_max/g dietro la paratia, "
        "β·a_max/g davanti (α = 1 per la resistenza passiva), 0,2·a_max/g dove il prodotto dei "
        "coefficienti è ≤ 0,2; kv = 0; θ = atan(kh), sotto falda atan(γsat/(γsat − γw)·kh) (terreno "
        "impermeabile); ogni coefficiente parziale 1 (§7.11.1)";
    // A ground acceleration means a_max was derived, and its factors are shown: 0.200·1.20·1.00 =
    // 0.240 g. Otherwise a_max was itself the input and is marked as given.
    row.values = s.groundAcceleration_g
                     ? "a_g = " + dt(*s.groundAcceleration_g, 3) + " g, S_S = " + dt(s.stratigraphicFactor, 2) +
                           ", S_T = " + dt(s.topographicFactor, 2) + ": a_max = " + dt(s.peakAcceleration_g, 3) + " g"
                     : "a_max = " + dt(s.peakAcceleration_g, 3) + " g (dato)";
    row.values += "; α = " + dt(s.alpha, 2) + ", β = " + dt(s.beta, 2);
    if (s.displacement_m) row.values += " (u_s = " + dt(*s.displacement_m, 3) + " m)";
    // The active side is the one behind the wall, the passive side the one in front; the order
    // must match the words.
    row.values += "; dietro " + sideText(sides.khActive) + ", davanti " + sideText(sides.khPassive);
}

static void seismicFrontWaterWords(const CheckResult& r, CheckRow& row) {
    const double kh = *r.figures.frontWaterKh, h = *r.figures.frontWaterHeight_m;
    const double water = WATER_UNIT_WEIGHT;
    row.title = "Acqua davanti alla paratia sotto sisma (SLV)";
    row.formula =
        "sovrappressione idrodinamica di Westergaard p = 7/8·kh·γw·√(h·z), z sotto il pelo libero, h "
        "l'altezza dell'acqua sul fondo scavo; tolta alla pressione dell'acqua davanti alla paratia (una "
        "suzione verso lo scavo), kh del lato davanti";
    // Both numbers are worked out here from kh and h. At the floor z = h, so √(h·z) is h; the
    // integral of √(h·z) over the height is 2/3·h², which turns 7/8 into 7/12. With kh = 0.1, h =
    // 4 m and γw = 10 kN/m³ they are 3.50 kPa and 9.33 kN/m. The quotient must stay in floating
    // point, as 7 / 12 in integers is 0.
    row.values = "h = " + dt(h, 3) + " m, kh = " + dt(kh, 3) +
                 "; al fondo p = 7/8·kh·γw·h = " + dt(0.875 * kh * water * h, 2) +
                 " kPa, risultante 7/12·kh·γw·h² = " + dt(7.0 / 12.0 * kh * water * h * h, 2) + " kN/m";
}

// Written in steps: theoretical length, zero pressure depth if found, required length. It stops
// where the analysis did, so a partial result still shows.
static void seismicLengthWords(const Words& w, const CheckResult& r, const CombinationValues& slv, CheckRow& row) {
    row.title = "Lunghezza di progetto allo SLV";
    row.formula =
        "L = L₀ + Δt dell'analisi SLV, con la stessa regola dell'infissione aggiuntiva, arrotondata per eccesso al "
        "passo di " +
        dt(w.in().lengthStep_m, 2) + " m";
    if (!r.figures.toeLength_m) return;
    row.values = "L₀ = " + dt(*r.figures.toeLength_m, 3) + " m";
    if (slv.zeroPressureDepth_m) row.values += ", z₀ = " + dt(*slv.zeroPressureDepth_m, 3) + " m";
    if (!slv.requiredLength_m) return;
    row.values += ", L = " + dt(*slv.requiredLength_m, 2) + " m";
    // Present only when a length to be built was given and compared.
    if (r.utilisation) row.limit = "L ≤ " + dt(*w.in().pileLength_m, 2) + " m (pile_length, da realizzare)";
}

static void seismicAnchorWords(const Words& w, const CheckResult& r, const CombinationValues& slv, CheckRow& row) {
    const DesignInputs& in = w.in();
    row.title = "Ancoraggio allo SLV (NTC 2018 §6.6)";
    row.formula = "per singolo tirante T_SLV = A_SLV·s / cos α ≤ R_ad, s = " + dt(in.anchorSpacing_m, 2) +
                  " m, α = " + dt(in.anchorInclination_deg, 1) + "°";
    // The tie's force comes from the check and the force per metre from the SLV combination; the
    // second is read without a test and must be set whenever the first is.
    if (!r.figures.anchorAxial_kN) return;
    row.values = "A = " + dt(*slv.anchorForce_kN, 3) + " kN/m, T_SLV = " + dt(*r.figures.anchorAxial_kN, 2) + " kN";
    // The same design resistance as in the static row; only the acting force changes.
    if (held(r.status)) row.limit = anchorResistanceText(w);
}

static void seismicBendingWords(const Words& w, const CheckResult& r, const CombinationValues& slv, CheckRow& row) {
    row.title = "Flessione allo SLV";
    row.formula = "M_SLV ≤ M_Rd = βB·W·fy / γM0, γM0 = " + dt(w.in().gammaM0, 2) +
                  ", per (1 − ρ) dove V alla sezione supera 0,5·V_pl,Rd (EN 1993-5 §5.2.2)";
    // Here 0 means that the check has no SLV moment to show, and the row keeps only its formula.
    // Any other value requires the moment to be set.
    if (r.governing == 0) return;
    row.values =
        "M_SLV = " + dt(*slv.designMoment_kNm, 3) + " kNm/m a " + dt(slv.momentDepth_m.value_or(0.0), 3) + " m";
    const CheckFigures& f = r.figures;
    if (!f.momentResistance_kNm) return;
    // Unlike the static row, ρ is printed even when it is 0.
    row.values += ", V alla sezione " + dt(*f.shearAtMoment_kN, 3) + " kN/m, ρ = " + dt(*f.shearReduction, 3) +
                  ", M_Rd = " + dt(*f.momentResistance_kNm, 2) + " kNm/m";
    row.limit = "M_SLV ≤ M_Rd";
}

static void seismicShearWords(const CheckResult& r, const CombinationValues& slv, CheckRow& row) {
    row.title = "Taglio allo SLV";
    row.formula =
        "V_SLV, il massimo |V| dalla testa al piede teorico, ≤ V_Rd = A_v·fy / "
        "(√3·γM0) (EN 1993-5 §5.2.2)";
    // As for bending, 0 means there is no SLV shear to show.
    if (r.governing == 0) return;
    row.values = "V_SLV = " + dt(*slv.designShear_kN, 3) + " kN/m";
    if (!r.figures.shearResistance_kN) return;
    row.values += ", V_Rd = " + dt(*r.figures.shearResistance_kN, 2) + " kN/m";
    row.limit = "V_SLV ≤ V_Rd";
}

static void seismicFreeLengthWords(const Words& w, const CheckResult& r, CheckRow& row) {
    const DesignInputs& in = w.in();
    row.title = "Ancoraggio, lunghezza libera allo SLV";
    row.formula = "L_e = L_s·(1 + 1,5·a_max/g) (NTC 2018 §7.11.6.4, 7.11.12), L_s la lunghezza libera statica";
    // This one test covers both lengths: the seismic one must be set with the static one. With L_s
    // = 5.00 m and a_max = 0.2 g, L_e = 5.00·1.30 = 6.50 m.
    if (!r.figures.freeLength_m) return;
    row.values = "L_s = " + dt(*r.figures.freeLength_m, 2) + " m, a_max = " + dt(in.seismic->peakAcceleration_g, 3) +
                 " g: L_e = " + dt(*r.figures.seismicFreeLength_m, 2) + " m";
    if (r.utilisation) row.limit = "L_e ≤ " + dt(*in.anchorFreeLength_m, 2) + " m (anchor_free_length)";
}

// Status, utilisation and note are copied for every check; the function chosen below adds title,
// formula, values and limit. Whatever it leaves out stays an empty text.
static CheckRow rowOf(const Words& w, const CheckResult& r) {
    CheckRow row;
    row.status = r.status;
    row.utilisation = r.utilisation;
    row.note = reasonText(r.why);
    // The SLV combination is taken by position: it must be the last in the list. An empty list
    // gives null, so the seismic length, anchor, bending and shear checks, which dereference it,
    // require at least one combination.
    const CombinationValues* slv = w.combinations().empty() ? nullptr : &w.combinations().back();
    // There is no default, so a compiler that warns about unhandled enumerators can point out a
    // new check here. Without its case the row would have no title.
    switch (r.check) {
    case Check::excavationDepth: excavationWords(w, row); break;
    case Check::overdig: overdigWords(w, row); break;
    case Check::surcharge: surchargeWords(w, r, row); break;
    case Check::zeroPressurePoint:
    case Check::blumEmbedment:
    case Check::floorEmbedment:
    case Check::designLength: embedmentWords(w, r, row); break;
    case Check::anchorResistance: anchorWords(w, r, row); break;
    case Check::anchorSteel: anchorSteelWords(w, r, row); break;
    case Check::wallAxialLoad: wallAxialWords(r, row); break;
    case Check::anchorFreeLength: freeLengthWords(w, r, row); break;
    case Check::requiredModulus: requiredModulusWords(w, r, row); break;
    case Check::momentResistance: momentResistanceWords(w, r, row); break;
    case Check::shear: shearWords(w, r, row); break;
    case Check::heave: heaveWords(w, r, row); break;
    case Check::deflection: deflectionWords(w, r, row); break;
    case Check::seismicAction: seismicActionWords(w, row); break;
    case Check::seismicFrontWater: seismicFrontWaterWords(r, row); break;
    case Check::seismicLength: seismicLengthWords(w, r, *slv, row); break;
    case Check::seismicAnchor: seismicAnchorWords(w, r, *slv, row); break;
    case Check::seismicBending: seismicBendingWords(w, r, *slv, row); break;
    case Check::seismicShear: seismicShearWords(r, *slv, row); break;
    case Check::seismicFreeLength: seismicFreeLengthWords(w, r, row); break;
    }
    return row;
}

// One row for each check, in the same order, so a caller can match rows and checks by index.
static std::vector<CheckRow> rowsOf(const DesignOutcome& design, const std::vector<CheckResult>& checks) {
    const Words w{design};
    std::vector<CheckRow> rows;
    rows.reserve(checks.size());
    for (const CheckResult& r : checks) rows.push_back(rowOf(w, r));
    return rows;
}

std::vector<CheckRow> checkRows(const DesignOutcome& design) { return rowsOf(design, design.checks); }

// Without an earthquake the list is empty rather than an error. The seismic checks are worded with
// the same design, so they see the static combinations too.
std::vector<CheckRow> seismicCheckRows(const DesignOutcome& design) {
    return design.seismic ? rowsOf(design, design.seismic->checks) : std::vector<CheckRow>();
}

}  // namespace palancola
