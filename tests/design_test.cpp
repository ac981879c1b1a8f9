// The design checks on the worked example, by hand from its diagrams CSV;
// the deflection against a double integration of the CSV's moment of our
// own; and what each missing input leaves unchecked.
#include "design/design.h"
#include "analysis/analysis.h"
#include "analysis/side_pressures.h"
#include "csv/diagrams.h"
#include "design/case_design.h"
#include "design/checks.h"
#include "design/design_file.h"
#include "tests/designed_case.h"
#include "tests/worked_example.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace palancola;

namespace {

// The diagrams CSV of an analysis, as numbers: column by name, row by node.
class Diagrams {
public:
    // Takes the first line as the column names and each later line as one row, so row k is node k
    // counted from 0. The cells stay text until at() converts them.
    explicit Diagrams(const std::string& csv) {
        std::istringstream in(csv);
        std::string line;
        std::getline(in, line);
        names_ = cells(line);
        while (std::getline(in, line)) rows_.push_back(cells(line));
    }
    // Finds the column by a linear search of the names, then converts that one cell. A node past
    // the last row, or a negative one, which the cast turns into a huge index, makes rows_.at
    // throw. The cell index itself is not checked, so each row must have as many cells as the
    // header.
    double at(const std::string& column, int node) const {
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == column) return std::strtod(rows_.at(static_cast<std::size_t>(node))[i].c_str(), nullptr);
        // ADD_FAILURE marks the test as failed without leaving the function, so a value must still
        // be returned. NAN then fails the comparisons it enters, where a 0 could pass for a real
        // reading.
        ADD_FAILURE() << "no column " << column;
        return NAN;
    }

private:
    // Splits at every comma, with no notion of quotes. Empty cells are kept, so "a,,b" gives three
    // cells and the columns stay lined up with the header.
    static std::vector<std::string> cells(const std::string& line) {
        std::vector<std::string> out;
        std::size_t start = 0;
        for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
            out.push_back(line.substr(start, comma - start));
        // The text after the last comma, or the whole line when it has none. A line of n commas
        // therefore gives n + 1 cells.
        out.push_back(line.substr(start));
        return out;
    }
    std::vector<std::string> names_;
    std::vector<std::vector<std::string>> rows_;
};

// The worked example with its analysis run once, so that one test can design it repeatedly with
// different inputs. The wall is initialised before the constructor's body runs, which the analysis
// relies on.
struct Example {
    Wall wall = workedExampleWall();
    std::unique_ptr<AnalysisResults> results;
    Example() { results = std::make_unique<AnalysisResults>(analyse(wall.data, wall.profile)); }
    DesignOutcome design(const DesignInputs& inputs) const {
        return designWall(inputs, {wall.data, wall.profile, *results});
    }
    // Works out the side pressures afresh at each call. They need to live only until the CSV text
    // is made, since Diagrams keeps its own strings.
    Diagrams diagrams() const {
        const auto sides = std::make_unique<SidePressures>(sidePressures(wall.data, wall.profile));
        return Diagrams(diagramsCsv(*results, sides.get()));
    }
};

// Inputs for a wall whose anchor, bending, shear and deflection can be worked out. The anchor's
// steel resistance and the length to be built are left unset: the cases on missing inputs rely on
// the first, and tests that need either set it themselves. Adding a value here can turn a "not
// checked" case into a checked one.
DesignInputs fullSection() {
    DesignInputs in;
    in.anchorSpacing_m = 2.4;
    in.anchorInclination_deg = 15;
    in.anchorResistance_kN = 400;
    in.yieldStrength_MPa = 355;
    in.sectionModulus_cm3 = 1300;
    in.shearArea_cm2 = 70;
    in.sectionClass = 2;
    in.stiffness_kNm2 = 56000;
    return in;
}

// Each expected figure is either read from the CSV or worked by hand from figures read there, so
// the design code is compared with arithmetic that does not go through it.
TEST(DesignChecks, WorkedExampleByHandFromTheDiagrams) {
    const Example example;
    const Diagrams csv = example.diagrams();
    // The net pressure turns between nodes 366 and 367, below the floor at
    // 5 m (the top of layer 2, the first with soil on the left).
    EXPECT_DOUBLE_EQ(csv.at("net_pressure_kPa", 366), 0.24289894);
    // Nodes lie 0.015 m apart from the top: 366 × 0.015 = 5.49 m, 247 gives 3.705 m and 506 gives
    // 7.59 m. Another spacing would invalidate every node number used in these tests.
    EXPECT_DOUBLE_EQ(csv.at("net_pressure_kPa", 367), -0.56710434);
    EXPECT_DOUBLE_EQ(csv.at("depth_m", 366), 5.49);
    // Linear interpolation between the two nodes: 0.24290 / 0.81000 = 0.29987 of the 0.015 m step,
    // so 0.004498 m below node 366.
    const double z0 = 5.49 + 0.015 * 0.24289894 / (0.24289894 + 0.56710434);  // 5.494498
    // The length from the point of zero pressure to the toe, 2.0955 m, of which the default
    // embedment rule takes 0.2.
    const double x = 7.59 - z0;
    // The block: the optimized toe at 7.59 m, its anchor force, the largest
    // moment of the pile and the shear at its toe, as the CSV has them.
    EXPECT_NEAR(csv.at("optimized_moment_kNm", 247), 39.902, 5e-4);  // 3.705 m
    // The tolerance of 5e-4 is half a unit of the third decimal, as far as the hand figures are
    // written.
    EXPECT_NEAR(csv.at("optimized_shear_kN", 506), 78.633, 5e-4);

    DesignInputs in = fullSection();
    // Serves only as the limit for the utilisation: the design length below still comes from the
    // toe and the embedment, not from these 10 m.
    in.pileLength_m = 10.0;
    const DesignOutcome blum = example.design(in);
    const DesignValues& v = blum.values;
    EXPECT_DOUBLE_EQ(*v.excavationDepth_m, 5.0);
    EXPECT_NEAR(*v.zeroPressureDepth_m, z0, 1e-6);
    EXPECT_NEAR(*v.blumEmbedment_m, 0.2 * x, 1e-6);      // 0.419 m
    EXPECT_NEAR(*v.floorEmbedment_m, 0.2 * 2.59, 1e-6);  // 0.518 m
    EXPECT_DOUBLE_EQ(*v.designLength_m, 8.05);           // 7.59 + 0.419 = 8.009, up to 8.05
    EXPECT_NEAR(*v.lengthUtilisation, 8.05 / 10, 1e-9);  // against the 10 m to be built
    // One anchor of a row at 2.4 m, 15° down: 40.931 × 2.4 = 98.234 kN
    // horizontal, 98.234 / cos 15° = 101.699 kN along it, 26.322 kN down.
    EXPECT_NEAR(*v.anchorHorizontal_kN, 98.2344, 1e-3);
    EXPECT_NEAR(*v.anchorAxial_kN, 101.699, 1e-3);
    EXPECT_NEAR(*v.anchorVertical_kN, 26.3215, 1e-3);
    // 101.699 / 400 = 0.254: the force along the inclined anchor is compared with the resistance,
    // not its horizontal part.
    EXPECT_NEAR(*v.anchorUtilisation, 101.699 / 400, 1e-5);
    // W_req = 39.902 kNm/m / 355 MPa = 112.40 cm³/m; M_Rd = 1300 × 355 = 461.5 kNm/m.
    EXPECT_NEAR(*v.designMoment_kNm, 39.902, 5e-4);
    EXPECT_NEAR(*v.requiredModulus_cm3, 112.400, 2e-3);
    EXPECT_DOUBLE_EQ(*v.momentResistance_kNm, 461.5);
    // V_Ed is the toe's 78.633 kN/m; V_Rd = 70 cm² × 355 MPa / √3 = 1434.7 kN/m.
    EXPECT_NEAR(*v.designShear_kN, 78.633, 5e-4);
    EXPECT_NEAR(*v.shearResistance_kN, 1434.72, 1e-2);
    const CheckRow& shear = rowTitled(blum, "Taglio");
    // The text gives the shear above (sopra) and below (sotto). The two differ by 40.798 kN/m,
    // close to the anchor force of 40.931, and both are smaller than the toe's 78.633, which is
    // why the toe governs.
    EXPECT_NE(shear.values.find("-6.550 kN/m sopra, 34.248 kN/m sotto"), std::string::npos) << shear.values;
    EXPECT_EQ(shear.status, CheckStatus::ok);
    EXPECT_TRUE(shear.note.empty());
    // Without the length to be built, the length is a value without a limit.
    in.pileLength_m.reset();
    EXPECT_EQ(rowTitled(example.design(in), "Lunghezza di progetto").status, CheckStatus::computed);

    // The floor rule takes 0.2 of the 2.59 m between the floor and the toe. The two rules end on
    // different steps, 8.05 and 8.15 m, so the result shows which one was applied.
    in.embedmentRule = EmbedmentRule::floor;
    EXPECT_DOUBLE_EQ(*example.design(in).values.designLength_m, 8.15);  // 7.59 + 0.518 = 8.108
}

// Brackets each demand closely: 101 and 102 kN around 101.699 kN, 112 and 113 cm³/m around 112.40.
// A small error in a force, a factor or the direction of a comparison would turn one of the
// outcomes.
TEST(DesignChecks, OutcomesAtTheirLimits) {
    const Example example;
    DesignInputs in = fullSection();
    in.anchorResistance_kN = 101.0;  // T = 101.699 kN
    in.sectionModulus_cm3 = 112.0;   // W_req = 112.40 cm³/m
    // fullSection() leaves this unset, and without it the steel check would be reported as not
    // checked instead of failed.
    in.anchorSteelResistance_kN = 101.0;
    const DesignOutcome design = example.design(in);
    EXPECT_EQ(rowTitled(design, "Ancoraggio, resistenza").status, CheckStatus::notOk);
    EXPECT_EQ(rowTitled(design, "Ancoraggio, acciaio").status, CheckStatus::notOk);
    EXPECT_EQ(rowTitled(design, "Flessione, resistenza").status, CheckStatus::notOk);
    // The same inputs object is raised just above the demands, and it is used again for the short
    // trial below, with these sufficient resistances.
    in.anchorResistance_kN = 102.0;
    in.anchorSteelResistance_kN = 102.0;
    in.sectionModulus_cm3 = 113.0;
    const DesignOutcome enough = example.design(in);
    EXPECT_EQ(rowTitled(enough, "Ancoraggio, resistenza").status, CheckStatus::ok);
    EXPECT_EQ(rowTitled(enough, "Ancoraggio, acciaio").status, CheckStatus::ok);
    EXPECT_EQ(rowTitled(enough, "Flessione, resistenza").status, CheckStatus::ok);
    // The axial load on the wall: 101.699 kN × sin 15° / 2.4 m.
    EXPECT_NE(rowTitled(enough, "Carico assiale").values.find("N_Ed = 10.97 kN/m"), std::string::npos);
    // A trial whose toe lies above the anchor has a toe force below zero: it
    // is no pile in equilibrium, and none of its ultimate checks is made.
    Wall shortTrial = workedExampleWall(1.0f);
    const auto results = std::make_unique<AnalysisResults>(analyse(shortTrial.data, shortTrial.profile));
    // Selects the first trial pile in place of the optimized one; the notes call it "Ia ipotesi".
    in.pile = 1;
    const DesignOutcome shortDesign = designWall(in, {shortTrial.data, shortTrial.profile, *results});
    // The resistances are all given here, so a missing input cannot explain the unmade checks. The
    // anchor's free length does lack φ′, yet it must give the equilibrium reason too: that reason
    // comes ahead of a missing input.
    for (const char* title :
         {"Punto di pressione nulla", "Lunghezza di progetto", "Ancoraggio, resistenza", "Ancoraggio, acciaio",
          "Ancoraggio, lunghezza libera", "Flessione, modulo", "Flessione, resistenza", "Taglio"}) {
        const CheckRow& row = rowTitled(shortDesign, title);
        EXPECT_EQ(row.status, CheckStatus::notChecked) << title;
        EXPECT_EQ(row.note, "il palo Ia ipotesi ha forza al piede negativa: a questa lunghezza non è in equilibrio")
            << title;
    }
}

// -(1/EI) times the double integral of the CSV's moment from the toe, by
// the trapezoid rule in double: positive toward the excavation.
TEST(DesignChecks, DeflectionIsTheDoubleIntegralOfTheMomentOverEI) {
    const Example example;
    const Diagrams csv = example.diagrams();
    const double stiffness = 56000;
    const int toe = 506;
    // Both arrays are zero at the toe, which is the boundary condition of a foot held against
    // movement and rotation. Index k is the CSV's node.
    std::vector<double> slope(toe + 1, 0.0), integral(toe + 1, 0.0);
    // Runs upward from the toe, because each node adds its interval to the sums of the node below
    // it.
    for (int k = toe - 1; k >= 0; --k) {
        const double h = csv.at("depth_m", k + 1) - csv.at("depth_m", k);
        // First integral. The depth step is taken as positive although the loop climbs, so the
        // sums grow with the distance from the toe.
        slope[k] = slope[k + 1] + h * (csv.at("optimized_moment_kNm", k) + csv.at("optimized_moment_kNm", k + 1)) / 2;
        // Second integral, which needs the slope[k] just computed, so the two lines cannot be
        // swapped. The two halvings together make the h² / 4 that deflection_mm is tested with
        // further down.
        integral[k] = integral[k + 1] + h * (slope[k] + slope[k + 1]) / 2;
    }
    int largest = 0;
    // Compares magnitudes, since the head and the span move in opposite directions. The strict
    // comparison keeps the shallowest node if two are equal.
    for (int k = 0; k <= toe; ++k)
        if (std::fabs(integral[k]) > std::fabs(integral[largest])) largest = k;
    // kNm³/m divided by kNm²/m gives metres, and the factor 1000 gives millimetres. The minus sign
    // makes movement toward the excavation positive.
    const double maxDeflection = -integral[largest] / stiffness * 1000, topDeflection = -integral[0] / stiffness * 1000;

    // Only EI is set: the deflection must come out without any anchor or section data.
    DesignInputs in;
    in.stiffness_kNm2 = stiffness;
    const DesignValues v = example.design(in).values;
    // The tolerance is relative, one part in a thousand, because the reference integrates the
    // rounded figures of the CSV.
    EXPECT_NEAR(*v.maxDeflection_mm, maxDeflection, 1e-3 * std::fabs(maxDeflection));
    EXPECT_NEAR(*v.topDeflection_mm, topDeflection, 1e-3 * std::fabs(topDeflection));
    // Allows one node of 0.015 m either way: near its maximum the curve is flat, and rounding can
    // move the largest value to a neighbouring node.
    EXPECT_NEAR(*v.maxDeflectionDepth_m, csv.at("depth_m", largest), 0.0151);
    EXPECT_GT(*v.maxDeflection_mm, 0);  // the span bulges toward the excavation
    EXPECT_LT(*v.topDeflection_mm, 0);  // the head above the anchor leans back
}

// The dialogue's Ka and Kp are numbers: combination 2 cannot be analysed,
// and no ultimate check is made, though combination 1's values are shown.
TEST(DesignChecks, NtcWithoutCombination2ChecksNothing) {
    const Example example;
    DesignInputs in = fullSection();
    in.approach = DesignApproach::ntc2018;
    // With OverdigRule::code a floor deduced from the layers is a reason of its own for leaving
    // checks unmade, as the cases on missing inputs show. This setting leaves combination 2 as the
    // one reason to be found.
    in.overdigRule = OverdigRule::given;
    const DesignOutcome dialogue = example.design(in);
    // Combination 1 multiplies the effects of the plain analysis by the default gamma_G1 of 1.3:
    // 132.21 kN for the anchor here, 51.87 kNm/m for the moment below.
    EXPECT_NEAR(*dialogue.values.anchorAxialComb1_kN, 1.3 * 101.699, 2e-3);
    EXPECT_NEAR(*dialogue.values.momentComb1_kNm, 1.3 * 39.902, 1e-3);
    // The values that need combination 2 stay empty, so that combination 1 alone cannot be taken
    // for the governing result.
    EXPECT_FALSE(dialogue.values.anchorAxialComb2_kN);
    EXPECT_FALSE(dialogue.values.designLength_m);
    const std::string entered =
        "Ka e Kp sono dati come numeri: la combinazione 2 divide tan φ′ e c′ per i loro coefficienti e richiede i "
        "terreni dati per φ′ (file di caso)";
    // The rows carry the combination's name in front of the reason, while the combination itself
    // holds the bare reason, compared further down.
    const std::string why = "combinazione 2 (A2+M2+R1): non analizzata: " + entered;
    for (const CheckRow& row : checkRows(dialogue)) {
        // Comparing rfind(text, 0) with 0 tests whether the title begins with the text. The rows
        // for the floor, the over-dig, the deflection and the heave are left out, as they are not
        // expected to give combination 2 as their reason; any other row, including one added
        // later, must.
        if (row.title == "Fondo scavo H" || row.title.rfind("Approfondimento", 0) == 0 ||
            row.title.rfind("Deformata", 0) == 0 || row.title.rfind("Sollevamento", 0) == 0)
            continue;
        EXPECT_EQ(row.status, CheckStatus::notChecked) << row.title;
        EXPECT_EQ(row.note, why) << row.title;
    }
    // 1.3 × 40.931 = 53.210 kN/m: the row is not checked, yet its text still shows combination 1's
    // force per metre of wall.
    EXPECT_NE(rowTitled(dialogue, "Ancoraggio, resistenza").values.find("comb. 1: A = 53.210 kN/m"), std::string::npos);
    // An ASSERT, since the next line indexes the second combination and must not run without it.
    ASSERT_EQ(dialogue.combinations.size(), 2u);
    EXPECT_EQ(reasonText(dialogue.combinations[1].missing), entered);
    EXPECT_EQ(dialogue.values.anchor.status, CheckStatus::notChecked);
}

// A check that lacks an input says what it lacks.
TEST(DesignChecks, EveryMissingInputSaysWhat) {
    // The passive side of layer 2 by its cohesion alone, without a weight.
    const auto noLeftWeight = [](DesignInputs&, Wall& wall) {
        SoilLayer& layer = wall.profile.layers[2];
        // With both weights at zero the layer no longer counts as soil on the left, so no floor
        // can be deduced from the layers.
        layer.dryWeightLeft = layer.saturatedWeightLeft = 0;
        layer.cohesion = 40;
    };
    // One row of the table. The change is a plain function pointer, so the lambdas must capture
    // nothing. The row may be just the beginning of a title, as "Infissione aggiuntiva Δt, sull"
    // is, and the note must match in full.
    struct Case {
        const char* what;
        void (*change)(DesignInputs&, Wall&);
        const char* row;
        const char* note;
    };
    // A change with an empty body stands for something that fullSection() or the example wall
    // already lacks. The same change often appears with several rows, because each row must give
    // its own reason. Pile 1 takes its length from trialLengths[0], and 20 m runs past the
    // profile.
    const Case cases[] = {
        {"no anchor resistance", [](DesignInputs& in, Wall&) { in.anchorResistance_kN.reset(); },
         "Ancoraggio, resistenza",
         "manca la resistenza del tirante: anchor_resistance (di progetto), o anchor_pullout_mean, "
         "anchor_pullout_min e investigation_profiles"},
        {"no steel resistance", [](DesignInputs&, Wall&) {}, "Ancoraggio, acciaio",
         "manca anchor_steel_resistance (kN)"},
        {"no phi for the free length", [](DesignInputs&, Wall&) {}, "Ancoraggio, lunghezza libera",
         "richiede φ′ dei terreni (file di caso)"},
        {"no section class", [](DesignInputs& in, Wall&) { in.sectionClass.reset(); }, "Flessione, resistenza",
         "manca section_class (1, 2 o 3): W plastico o elastico"},
        {"no A_v for the interaction", [](DesignInputs& in, Wall&) { in.shearArea_cm2.reset(); },
         "Flessione, resistenza", "manca A_v (cm²/m) per l'interazione flessione–taglio"},
        {"heave without a case", [](DesignInputs&, Wall&) {}, "Sollevamento",
         "richiede i livelli di falda di un file di caso"},
        {"over-dig on the dialogue's layers", [](DesignInputs& in, Wall&) { in.overdig_m = 0.3; }, "Taglio",
         "l'approfondimento Δa = 0.300 m abbassa il fondo degli strati di un file di caso: con Ka e Kp del dialogo "
         "non si applica"},
        {"over-dig by the code on a floor from the layers",
         [](DesignInputs& in, Wall&) { in.overdigRule = OverdigRule::code; }, "Lunghezza",
         "il fondo scavo H è dedotto dagli strati: l'approfondimento Δa della norma richiede H da un file di caso (o "
         "overdig = un numero)"},
        {"no fy", [](DesignInputs& in, Wall&) { in.yieldStrength_MPa.reset(); }, "Flessione, modulo", "manca fy (MPa)"},
        {"no fy, resistance", [](DesignInputs& in, Wall&) { in.yieldStrength_MPa.reset(); }, "Flessione, resistenza",
         "manca fy (MPa)"},
        {"no W", [](DesignInputs& in, Wall&) { in.sectionModulus_cm3.reset(); }, "Flessione, resistenza",
         "manca W (cm³/m)"},
        {"no A_v", [](DesignInputs& in, Wall&) { in.shearArea_cm2.reset(); }, "Taglio", "manca A_v (cm²/m)"},
        {"no fy, shear", [](DesignInputs& in, Wall&) { in.yieldStrength_MPa.reset(); }, "Taglio", "manca fy (MPa)"},
        {"no A_v nor fy",
         [](DesignInputs& in, Wall&) {
             // With both missing, one note must name both, instead of stopping at the first.
             in.shearArea_cm2.reset();
             in.yieldStrength_MPa.reset();
         },
         "Taglio", "mancano A_v (cm²/m) e fy (MPa)"},
        {"no EI", [](DesignInputs& in, Wall&) { in.stiffness_kNm2.reset(); }, "Deformata", "manca EI (kNm²/m)"},
        {"a trial pile's line", [](DesignInputs& in, Wall&) { in.pile = 1; }, "Deformata",
         "la linea elastica a piede incastrato passa per l'ancoraggio solo per il palo ottimizzato"},
        {"no soil on the left", noLeftWeight, "Fondo scavo",
         "nessuno strato ha terreno sul lato sinistro: indicare excavation_depth"},
        {"no floor, no z0", noLeftWeight, "Punto di pressione nulla", "manca il fondo scavo H"},
        {"no floor, no length", noLeftWeight, "Lunghezza", "manca il fondo scavo H"},
        {"floor below the toe", [](DesignInputs& in, Wall&) { in.excavationDepth_m = 8.0; },
         "Infissione aggiuntiva Δt, sull", "il piede teorico non è sotto il fondo scavo"},
        {"floor below the toe, length",
         [](DesignInputs& in, Wall&) {
             // A floor at 8 m lies below the theoretical toe at 7.59 m. Under the floor rule the
             // length fails for that reason; the next case keeps the default rule with the same
             // floor and fails on z₀ instead.
             in.excavationDepth_m = 8.0;
             in.embedmentRule = EmbedmentRule::floor;
         },
         "Lunghezza", "il piede teorico non è sotto il fondo scavo"},
        {"z0 below the toe", [](DesignInputs& in, Wall&) { in.excavationDepth_m = 8.0; }, "Lunghezza",
         "z₀ non è sopra il piede teorico"},
        {"a trial past the profile", [](DesignInputs& in, Wall& wall) { in.pile = 1, wall.data.trialLengths[0] = 20; },
         "Ancoraggio", "il palo Ia ipotesi non ha soluzione dentro il profilo"},
        {"a trial past the profile, length",
         [](DesignInputs& in, Wall& wall) { in.pile = 1, wall.data.trialLengths[0] = 20; }, "Lunghezza",
         "il palo Ia ipotesi non ha soluzione dentro il profilo"},
        {"a trial past the profile, moment",
         [](DesignInputs& in, Wall& wall) { in.pile = 1, wall.data.trialLengths[0] = 20; }, "Flessione, modulo",
         "il palo Ia ipotesi non ha soluzione dentro il profilo"},
        {"a trial past the profile, shear",
         [](DesignInputs& in, Wall& wall) { in.pile = 1, wall.data.trialLengths[0] = 20; }, "Taglio",
         "il palo Ia ipotesi non ha soluzione dentro il profilo"},
        {"an anchor below the profile", [](DesignInputs&, Wall& wall) { wall.data.anchorDepth = 20; }, "Deformata",
         "il palo non ha soluzione dentro il profilo"},
    };
    // Inputs and wall are built anew for each case, so no change carries over to the next. The
    // change comes before the analysis, because some cases alter the wall itself. EXPECT rather
    // than ASSERT lets the remaining cases run after a failure.
    for (const Case& c : cases) {
        DesignInputs in = fullSection();
        Wall wall = workedExampleWall();
        c.change(in, wall);
        const auto results = std::make_unique<AnalysisResults>(analyse(wall.data, wall.profile));
        const DesignOutcome design = designWall(in, {wall.data, wall.profile, *results});
        const CheckRow& row = rowTitled(design, c.row);
        EXPECT_EQ(row.status, CheckStatus::notChecked) << c.what;
        EXPECT_EQ(row.note, c.note) << c.what;
        // A check that is not made must not leave a utilisation behind, which could be read as a
        // result.
        EXPECT_FALSE(row.utilisation) << c.what;
    }
}

// The clause functions called directly with round numbers, without an analysis, so a failure here
// points to a formula and not to its inputs.
TEST(DesignClauses, HandWorkedCases) {
    // Rounded up to the step, a sum on a step staying on it.
    EXPECT_DOUBLE_EQ(designLength_m(7.59, 0.41, 0.05), 8.0);
    // The sum is 8.001 m: a single millimetre past the step already takes the next one. Whatever
    // rounding tolerance keeps 8.00 on its step must stay below that.
    EXPECT_DOUBLE_EQ(designLength_m(7.59, 0.411, 0.05), 8.05);
    EXPECT_DOUBLE_EQ(designLength_m(10.0, 0.0, 0.25), 10.0);
    EXPECT_DOUBLE_EQ(designLength_m(10.01, 0.0, 0.25), 10.25);
    // A horizontal anchor: all of it axial, nothing vertical.
    const AnchorLoads flat = anchorLoads(50, 2, 0);
    // 50 kN/m over a spacing of 2 m makes 100 kN for each anchor, and at 0° the division by the
    // cosine changes nothing.
    EXPECT_DOUBLE_EQ(flat.axial_kN, 100);
    EXPECT_DOUBLE_EQ(flat.vertical_kN, 0);
    const AnchorLoads steep = anchorLoads(50, 2, 60);  // cos 60° = 1/2
    // 100 / cos 60° = 200. A tolerance is needed because the angle in radians, and so its cosine,
    // is not exact in binary.
    EXPECT_NEAR(steep.axial_kN, 200, 1e-9);
    EXPECT_NEAR(steep.vertical_kN, 200 * std::sqrt(3.0) / 2, 1e-9);
    // 100 kNm/m at 355 MPa: 281.7 cm³/m; a U-pile's beta_B 0.8 asks for more.
    EXPECT_NEAR(requiredModulus_cm3_per_m(100, 355, 1.0, 1.0), 281.690, 1e-3);
    // 281.690 / 0.8 = 352.113: the reduction factor divides the required modulus.
    EXPECT_NEAR(requiredModulus_cm3_per_m(100, 355, 1.0, 0.8), 352.113, 1e-3);
    // The inverse of the first case: the modulus required for 100 kNm/m must give back a
    // resistance of 100.
    EXPECT_NEAR(momentResistance_kNm_per_m(281.690, 355, 1.0, 1.0), 100.0, 1e-3);
    // 100 cm²/m at 355 MPa: 3550 kN / √3 = 2049.6 kN/m.
    EXPECT_NEAR(shearResistance_kN_per_m(100, 355, 1.0), 2049.593, 1e-3);
    // h² / 4 × sum / EI: a sum of 4 000 000 with h = 0.01 m and EI 1000 kNm²/m is 100 mm.
    EXPECT_NEAR(deflection_mm(4000000.0f, 0.01f, 1000), 100.0, 1e-4);
}

// tan 30° / 1.25 = 0.46188, atan 24.791°; c′ 10 / 1.25 = 8; δ of 20° to
// atan(tan 20° / 1.25) = 16.234°.
TEST(DesignCombination2, TanPhiAndCohesionDividedOnTheCase) {
    CaseFile caseFile;
    caseFile.deltaActive = 20.0;
    caseFile.soils.resize(2);
    caseFile.soils[0].phi = 30.0;
    caseFile.soils[0].c = 10.0f;
    caseFile.soils[1].phi = 36.0;
    Why missing;
    // Returns a reduced copy, or nothing with the reason written to missing. The expected values
    // below follow from the two factors of 1.25; the 1.4 enters none of them.
    const std::optional<CaseFile> factored = factoredStrength(caseFile, 1.25, 1.25, 1.4, missing);
    ASSERT_TRUE(factored);
    EXPECT_NEAR(*factored->soils[0].phi, 24.7913, 1e-4);
    EXPECT_FLOAT_EQ(factored->soils[0].c, 8.0f);
    EXPECT_NEAR(*factored->soils[1].phi, 30.1666, 1e-4);  // atan(0.72654 / 1.25)
    EXPECT_NEAR(*factored->deltaActive, 16.2343, 1e-4);
    // A wall friction angle that was not given stays not given, instead of becoming zero.
    EXPECT_FALSE(factored->deltaPassive);
    EXPECT_FALSE(missing.any());

    // One soil without φ′ is enough to refuse the whole case, although the first could still be
    // reduced. The reason counts soils from 1, so soils[1] is "terreno 2", and it includes the
    // soil's name.
    caseFile.soils[1].phi.reset();
    caseFile.soils[1].name = "argilla";
    caseFile.soils[1].ka = 0.4f;
    caseFile.soils[1].kp = 2.5f;
    EXPECT_FALSE(factoredStrength(caseFile, 1.25, 1.25, 1.4, missing));
    EXPECT_EQ(reasonText(missing),
              "il terreno 2 (argilla) ha Ka e Kp dati come numeri: la combinazione 2 riduce tan φ′ e richiede φ′");
}

TEST(DesignChecks, FloorFromTheLayers) {
    SoilProfile profile;
    ProblemData data;
    data.layerCount = 3;
    // Water standing in the excavation (saturated weight 10, no dry weight)
    // is no soil; the floor is the top of layer 3.
    setLayer(profile, 1, {2, 0, 0.3f, 0, 0, 0, 100, 18, 20, 100});
    setLayer(profile, 2, {1.5f, 0, 0.3f, 0, 0, 10, 0, 18, 20, 100});
    setLayer(profile, 3, {10, 0, 0.3f, 3.3f, 18, 20, 0, 18, 20, 100});
    // The thicknesses of the two layers above: 2 + 1.5 = 3.5 m.
    EXPECT_DOUBLE_EQ(*excavationDepthFromLayers_m(data, profile), 3.5);
    // Layer 3 is still stored in the profile but no longer counted. With no soil on the left among
    // the first two, the answer is empty and not the depth of the last layer's bottom.
    data.layerCount = 2;
    EXPECT_FALSE(excavationDepthFromLayers_m(data, profile));
}

// Every key of the table into its own field; a case file's table beside
// the case's keys, without a floor of its own.
TEST(DesignFile, EveryKeyIntoItsField) {
    const std::string path = ::testing::TempDir() + "design_keys.toml";
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before it is read. The numeric keys all have different values, so a value stored
    // in the wrong field shows up. Some are written as integers, which must be accepted for fields
    // that hold a double.
    std::ofstream(path) << "[design]\napproach = \"NTC2018\"\ngamma_G1 = 1.35\ngamma_phi = 1.2\ngamma_c = 1.4\n"
                           "pile = \"trial2\"\nexcavation_depth = 4.5\nembedment_rule = \"floor\"\n"
                           "embedment_fraction = 0.3\nlength_step = 0.1\nanchor_spacing = 2\nanchor_inclination = 20\n"
                           "anchor_resistance = 350\nfy = 430\ngamma_M0 = 1.05\nbeta_B = 0.8\nW = 1200\n"
                           "A_v = 60\nEI = 48000\n";
    const std::optional<DesignInputs> in = readDesignFile(path);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->approach, DesignApproach::ntc2018);
    EXPECT_EQ(in->gammaG1, 1.35);
    EXPECT_EQ(in->gammaPhi, 1.2);
    EXPECT_EQ(in->gammaC, 1.4);
    // The text "trial2" becomes the pile number 2.
    EXPECT_EQ(in->pile, 2);
    EXPECT_EQ(in->excavationDepth_m, 4.5);
    EXPECT_EQ(in->embedmentRule, EmbedmentRule::floor);
    EXPECT_EQ(in->embedmentFraction, 0.3);
    EXPECT_EQ(in->lengthStep_m, 0.1);
    EXPECT_EQ(in->anchorSpacing_m, 2.0);
    EXPECT_EQ(in->anchorInclination_deg, 20.0);
    EXPECT_EQ(in->anchorResistance_kN, 350.0);
    EXPECT_EQ(in->yieldStrength_MPa, 430.0);
    EXPECT_EQ(in->gammaM0, 1.05);
    EXPECT_EQ(in->betaB, 0.8);
    EXPECT_EQ(in->sectionModulus_cm3, 1200.0);
    EXPECT_EQ(in->shearArea_cm2, 60.0);
    EXPECT_EQ(in->stiffness_kNm2, 48000.0);

    std::optional<DesignInputs> inCase;
    // The key outside the [design] table must neither cause a failure nor be taken for a design
    // input.
    ASSERT_TRUE(readCaseDesign("anchor_depth = 1.5\n[design]\nfy = 275\n", "case.toml", inCase));
    ASSERT_TRUE(inCase);
    EXPECT_EQ(inCase->yieldStrength_MPa, 275.0);
    EXPECT_EQ(inCase->approach, DesignApproach::none);
    EXPECT_EQ(inCase->gammaG1, 1.3);  // the defaults
    // Without a [design] table the call still succeeds, and it empties the optional that the
    // previous call had filled, so old inputs do not linger.
    ASSERT_TRUE(readCaseDesign("anchor_depth = 1.5\n", "case.toml", inCase));
    EXPECT_FALSE(inCase);
}

}  // namespace
