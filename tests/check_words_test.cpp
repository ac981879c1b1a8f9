// The words of the checks: what a design returns as data (the check, its
// status, why it was not made) and the sentence the report gives it, for
// the reasons a user meets most: an input missing, a combination not
// analysed, the design toe below the profile described.
#include <gtest/gtest.h>

#include <string>

#include "designed_case.h"
#include "report/check_words.h"

namespace palancola {

namespace {

// A dry sand wall, its soil to the given bottom, designed by the table.
std::string wall(const std::string& bottom, const std::string& soil, const std::string& design) {
    return "anchor_depth = 1.5\nexcavation_depth = 6.0\n[[soil]]\nname = \"sabbia\"\nbottom = " + bottom +
           "\ngamma = 18.0\ngamma_sat = 20.0\nc = 0.0\n" + soil + "\n[design]\n" + design + "\n";
}

const CheckResult& resultOf(const DesignOutcome& design, Check check) {
    for (const CheckResult& r : design.checks)
        if (r.check == check) return r;
    static const CheckResult none;
    ADD_FAILURE() << "no check " << static_cast<int>(check);
    return none;
}

}  // namespace

TEST(CheckWords, NotCheckedRowsSayWhy) {
    struct Case {
        const char* what;
        std::string text;
        Check check;
        const char* title;
        Reason reason;
        const char* note;
        const char* valuesEnd;  // how the row's values end; "" where it shows none
    };
    const std::string phi = "phi = 30.0";
    const std::string given = "ka = 0.333\nkp = 3.0";
    const Case cases[] = {
        {"fy missing", wall("20.0", phi, "approach = \"none\""), Check::requiredModulus, "Flessione, modulo",
         Reason::noYieldStrength, "manca fy (MPa)", " m"},
        {"A_v and fy missing", wall("20.0", phi, "approach = \"none\""), Check::shear, "Taglio",
         Reason::noShearAreaNorYield, "mancano A_v (cm²/m) e fy (MPa)", "kN/m sotto (caratteristici)"},
        {"no anchor resistance", wall("20.0", phi, "approach = \"none\""), Check::anchorResistance,
         "Ancoraggio, resistenza", Reason::noAnchorResistance,
         "manca la resistenza del tirante: anchor_resistance (di progetto), o anchor_pullout_mean, "
         "anchor_pullout_min e investigation_profiles",
         " kN"},
        {"combination 2 not analysed", wall("20.0", given, "approach = \"NTC2018\"\nfy = 355"), Check::requiredModulus,
         "Flessione, modulo", Reason::soilWithoutPhi,
         "combinazione 2 (A2+M2+R1): non analizzata: il terreno 1 (sabbia) ha Ka e Kp dati come numeri: la "
         "combinazione 2 riduce tan φ′ e richiede φ′",
         "comb. 2: M = non analizzata"},
        {"toe below the profile", wall("9.8", phi, "approach = \"none\""), Check::designLength, "Lunghezza di progetto",
         Reason::toeBelowProfile,
         "il piede di progetto (10.10 m) è sotto il profilo descritto (9.800 m): il profilo deve arrivare sotto di "
         "esso",
         "; L = 10.10 m"},
    };
    for (const Case& c : cases) {
        const auto d = designedCase(c.text);
        const CheckResult& r = resultOf(d->design, c.check);
        EXPECT_EQ(r.status, CheckStatus::notChecked) << c.what;
        EXPECT_EQ(r.why.reason, c.reason) << c.what;
        const CheckRow row = rowTitled(d->design, c.title);
        EXPECT_EQ(row.status, CheckStatus::notChecked) << c.what;
        EXPECT_EQ(row.note, c.note) << c.what;
        EXPECT_EQ(row.limit, "") << c.what;
        const std::string end = c.valuesEnd;
        EXPECT_TRUE(row.values.size() >= end.size() &&
                    row.values.compare(row.values.size() - end.size(), end.size(), end) == 0)
            << c.what << ": " << row.values;
    }
    // The data name the combination and the soil; the words put them in.
    const auto d = designedCase(wall("20.0", given, "approach = \"NTC2018\""));
    const Why& w = resultOf(d->design, Check::designLength).why;
    EXPECT_TRUE(w.notAnalysed);
    EXPECT_EQ(w.combination, 2);
    EXPECT_EQ(w.soil, 1);
    EXPECT_EQ(w.soilName, "sabbia");
    EXPECT_EQ(d->design.values.length.status, CheckStatus::notChecked);
}

// How a reason names where it comes from: the combination's name, its
// short label, none for the one combination without a basis; a pile by
// the report's name of it.
TEST(CheckWords, ReasonsNameTheirCombinationAndPile) {
    auto named = [](Reason reason, CombinationNaming naming, int combination, bool notAnalysed = false) {
        Why w = why(reason);
        w.naming = naming;
        w.combination = combination;
        w.notAnalysed = notAnalysed;
        return w;
    };
    Why toe = named(Reason::negativeToeForce, CombinationNaming::name, 1);
    toe.pile = 2;
    Why layers = named(Reason::seismicTooManyLayers, CombinationNaming::none, 3, true);
    layers.values = {21, 0, 0};
    const struct {
        Why why;
        const char* text;
    } cases[] = {
        {named(Reason::lengthNoZeroPoint, CombinationNaming::label, 2),
         "comb. 2: la pressione netta non passa da positiva a negativa sotto il fondo scavo: manca z₀"},
        {named(Reason::zeroPointBelowToe, CombinationNaming::label, 0), "z₀ non è sopra il piede teorico"},
        {named(Reason::noSolution, CombinationNaming::name, 0),
         "il palo ottimizzato non ha soluzione dentro il profilo"},
        {toe,
         "combinazione 1 (A1+M1+R1): il palo IIa ipotesi ha forza al piede negativa: a questa lunghezza non è in "
         "equilibrio"},
        {layers,
         "non analizzata: le falde dividono i terreni: gli strati dell'analisi sismica sono 21, oltre i 20 del "
         "metodo"},
        {named(Reason::seismicNeedsCase, CombinationNaming::name, SEISMIC_COMBINATION, true),
         "SLV: non analizzata: l'analisi sismica richiede un file di caso: φ′ dei terreni e le falde"},
        {Why{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(reasonText(c.why), c.text);
}

}  // namespace palancola
