// The words of the outcomes, of the combinations and of the reasons why a
// check, a combination or a length could not be had.
#include "analysis/piles.h"
#include "analysis/problem.h"
#include "design/combinations.h"
#include "report/check_words.h"
#include "text/decimal_text.h"

namespace palancola {

// Turns the codes of a design's records into Italian words: combination numbers, pile indices,
// reasons and the places of pressure rows. reasonText sets an optional combination and the mark of
// a missing analysis before the sentence of causeText, which fills in the numbers, the soil and
// the pile that the Why carries. No state is kept between calls. What each slot of the values
// holds depends on the reason, so the code that fills a Why and the case that reads it must agree
// on the order.
std::string combinationName(int number) {
    switch (number) {
    case 0: return "valori caratteristici";
    case 1: return "combinazione 1 (A1+M1+R1)";
    case 2: return "combinazione 2 (A2+M2+R1)";
    default: return "SLV";
    }
}

std::string combinationLabel(int number) {
    // Tested before the numbered form, so the seismic combination never reads as "comb." and a
    // number. Combination 0 gives an empty label, and 1 gives "comb. 1".
    if (number == SEISMIC_COMBINATION) return "SLV";
    return number == 0 ? std::string() : "comb. " + std::to_string(number);
}

// An index outside 0 to PILE_COUNT - 1 gives an empty string instead of reading outside PILES, so
// a sentence built around it can still be written, only without the name.
const char* designedPileName(int pile) { return pile >= 0 && pile < PILE_COUNT ? PILES[pile].lengthLabel : ""; }

// "il terreno 2 (limo)".
static std::string soilText(const Why& w) { return "il terreno " + std::to_string(w.soil) + " (" + w.soilName + ")"; }

// Gives a piece of a sentence without a final full stop, since callers place it inside their own
// text: reasonText puts words before it, and the note under the seismic soils adds the stop.
static std::string causeText(const Why& w) {
    const auto& v = w.values;
    // There is no default, so a compiler that checks enumerations can point out a reason added
    // without its words. Until it has them, such a reason falls through to the empty text at the
    // end.
    switch (w.reason) {
    case Reason::none: return "";
    case Reason::noLeftSoil: return "nessuno strato ha terreno sul lato sinistro: indicare excavation_depth";
    case Reason::noExcavationDepth: return "manca il fondo scavo H";
    case Reason::noOverdigDepth: return "manca il fondo scavo H per l'approfondimento Δa";
    case Reason::overdigFromLayers:
        return "il fondo scavo H è dedotto dagli strati: l'approfondimento Δa della norma richiede H da un file di "
               "caso (o overdig = un numero)";
    case Reason::overdigWithoutCase:
        return "l'approfondimento Δa = " + decimalText(v[0], 3) +
               " m abbassa il fondo degli strati di un file di caso: con Ka e Kp del dialogo non si applica";
    case Reason::enteredCoefficients:
        return "Ka e Kp sono dati come numeri: la combinazione 2 divide tan φ′ e c′ per i loro coefficienti e "
               "richiede i terreni dati per φ′ (file di caso)";
    case Reason::floorBelowSoils:
        // The first value is the lowered floor and the second the bottom of the last soil, both
        // depths in metres; swapped, the sentence would still read well and say the opposite.
        return "il fondo scavo abbassato (" + decimalText(v[0], 3) + " m) non è sopra il fondo dell'ultimo terreno (" +
               decimalText(v[1], 3) + " m)";
    case Reason::floorSplitsSoil:
        return "il fondo scavo abbassato divide un terreno: gli strati superano i " + std::to_string(MAX_LAYERS) +
               " del metodo";
    case Reason::soilWithoutPhi:
        return soilText(w) + " ha Ka e Kp dati come numeri: la combinazione 2 riduce tan φ′ e richiede φ′";
    case Reason::seismicNeedsCase: return "l'analisi sismica richiede un file di caso: φ′ dei terreni e le falde";
    case Reason::noPsi2:
        return "manca psi2 (ψ₂ del sovraccarico variabile q_Q = " + decimalText(v[0], 2) + " kPa, tab. 2.5.I)";
    case Reason::displacementTooLarge:
        return "u_s = " + decimalText(v[0], 3) + " m supera 0,005·H = " + decimalText(v[1], 3) + " m (§7.11.6.3.1)";
    case Reason::seismicGammaSat:
        return soilText(w) + " ha γsat = " + decimalText(v[0], 2) +
               " kN/m³, non sopra γw: sotto falda θ del terreno impermeabile non è definito";
    case Reason::seismicSoilCannotStand:
        // The values are kh, φ′ and θ, in this order. The two flags choose the ending: passive
        // tells the soil in front of the wall from the one behind it, and belowWater adds the
        // water table. The closing bracket is part of that last choice, so both of its branches
        // must carry it.
        return soilText(w) + " non sta in equilibrio sotto kh = " + decimalText(v[0], 3) +
               ": φ′ = " + decimalText(v[1], 1) + "° è minore di θ = " + decimalText(v[2], 2) + "° (" +
               (w.passive ? "davanti alla paratia" : "dietro la paratia") + (w.belowWater ? ", sotto falda)" : ")");
    case Reason::seismicNoPassive:
        return soilText(w) + ": K_PE non ha valore per φ′ = " + decimalText(v[0], 1) +
               "° e θ = " + decimalText(v[1], 2) + "°";
    case Reason::seismicUndrained:
        return soilText(w) + " è non drenato (cu): i coefficienti di Mononobe–Okabe richiedono φ′";
    case Reason::seismicEnteredCoefficients:
        return soilText(w) + " ha Ka e Kp dati come numeri: i coefficienti di Mononobe–Okabe richiedono φ′";
    case Reason::seismicTooManyLayers:
        // The layer count travels among values that can have a fraction. The cast makes to_string
        // write 12 and not 12.000000.
        return "le falde dividono i terreni: gli strati dell'analisi sismica sono " +
               std::to_string(static_cast<long>(v[0])) + ", oltre i " + std::to_string(MAX_LAYERS) + " del metodo";
    case Reason::noSolution:
        // The name is wrapped in a std::string because two character pointers cannot be joined
        // with a plus sign.
        return "il " + std::string(designedPileName(w.pile)) + " non ha soluzione dentro il profilo";
    case Reason::negativeToeForce:
        return "il " + std::string(designedPileName(w.pile)) +
               " ha forza al piede negativa: a questa lunghezza non è in equilibrio";
    case Reason::netPressureNoTurn: return "la pressione netta non passa da positiva a negativa sotto il fondo";
    case Reason::lengthNoZeroPoint:
        return "la pressione netta non passa da positiva a negativa sotto il fondo scavo: manca z₀";
    case Reason::zeroPointBelowToe: return "z₀ non è sopra il piede teorico";
    case Reason::noZeroAboveToe: return "manca z₀ sopra il piede teorico";
    case Reason::toeNotBelowFloor: return "il piede teorico non è sotto il fondo scavo";
    // Both reasons share the sentence and its two depths, the design toe and the bottom of the
    // profile. Only the static one goes on to say that the profile must reach below the toe.
    case Reason::toeBelowProfile:
    case Reason::seismicToeBelowProfile:
        return "il piede di progetto (" + decimalText(v[0], 2) + " m) è sotto il profilo descritto (" +
               decimalText(v[1], 3) + " m)" +
               (w.reason == Reason::toeBelowProfile ? ": il profilo deve arrivare sotto di esso" : "");
    case Reason::lengthOnlyRequired:
        return "la lunghezza richiesta; con pile_length la verifica della lunghezza da realizzare";
    case Reason::anchorNotFinite: return "la forza di ancoraggio non è finita";
    case Reason::noAnchorResistance:
        return "manca la resistenza del tirante: anchor_resistance (di progetto), o anchor_pullout_mean, "
               "anchor_pullout_min e investigation_profiles";
    case Reason::noAnchorLife: return "manca anchor_life (\"temporary\" o \"permanent\") per γR (tab. 6.6.I)";
    case Reason::anchorCompressed: return "la forza di ancoraggio è negativa: il tirante risulta compresso";
    case Reason::noSteelResistance: return "manca anchor_steel_resistance (kN)";
    case Reason::noTheoreticalToe: return "manca il piede teorico";
    case Reason::freeLengthNeedsCase: return "richiede φ′ dei terreni (file di caso)";
    case Reason::activePlaneWithoutPhi:
        return "il terreno " + w.soilName + " ha Ka e Kp dati come numeri: manca φ′ per il piano attivo";
    case Reason::noMoments: return "il palo non ha momenti";
    case Reason::noYieldStrength: return "manca fy (MPa)";
    case Reason::noSectionModulus: return "manca W (cm³/m)";
    case Reason::noSectionClass: return "manca section_class (1, 2 o 3): W plastico o elastico";
    case Reason::noShearAreaForInteraction: return "manca A_v (cm²/m) per l'interazione flessione–taglio";
    case Reason::noShears: return "il palo non ha tagli";
    case Reason::noShearAreaNorYield: return "mancano A_v (cm²/m) e fy (MPa)";
    case Reason::noShearArea: return "manca A_v (cm²/m)";
    case Reason::heaveNeedsWaterLevels: return "richiede i livelli di falda di un file di caso";
    case Reason::noPileLength: return "manca la lunghezza del palo (pile_length o di progetto)";
    case Reason::toeNotBelowFloorInSoils: return "il piede non è sotto il fondo dentro i terreni descritti";
    case Reason::deflectionOnlyOptimized:
        return "la linea elastica a piede incastrato passa per l'ancoraggio solo per il palo ottimizzato";
    case Reason::pileWithoutSolution: return "il palo non ha soluzione dentro il profilo";
    case Reason::noStiffness: return "manca EI (kNm²/m)";
    }
    return "";
}

// Joins prefix, mark and cause in this order. Combination 2 asked for by name, not analysed, with
// noOverdigDepth, gives "combinazione 2 (A2+M2+R1): non analizzata: manca il fondo scavo H per
// l'approfondimento Δa". Reason::none without prefix or mark gives an empty text.
std::string reasonText(const Why& w) {
    std::string text;
    // Combination 0 gets no prefix whatever the naming asks, so a reason tied to no combination
    // reads as its cause alone. At most one of these two tests can hold, as naming has one value.
    if (w.combination != 0 && w.naming == CombinationNaming::name) text = combinationName(w.combination) + ": ";
    if (w.combination != 0 && w.naming == CombinationNaming::label) text = combinationLabel(w.combination) + ": ";
    if (w.notAnalysed) text += "non analizzata: ";
    return text + causeText(w);
}

// The layer number is read only for the two layer edges and tableDepth_m only for the two water
// tables, so a row for the floor or the zero point needs neither here.
std::string pressurePlaceText(const PressureRow& row) {
    switch (row.place) {
    case PressurePlace::layerBottom: return "fondo dello strato " + std::to_string(row.layer);
    case PressurePlace::layerTop: return "testa dello strato " + std::to_string(row.layer);
    case PressurePlace::waterRight: return "falda a destra (" + decimalText(row.tableDepth_m, 3) + " m)";
    case PressurePlace::waterLeft: return "falda a sinistra (" + decimalText(row.tableDepth_m, 3) + " m)";
    case PressurePlace::floor: return "fondo scavo";
    case PressurePlace::zeroPoint: return "punto di pressione nulla z₀";
    }
    return "";
}

}  // namespace palancola
