// The seismic check (SLV) of a case file's wall: Mononobe–Okabe's
// coefficients against values worked independently, kh by the code's rule,
// the seismic analysis against the static analysis of the same wall given
// those coefficients as Ka and Kp, Westergaard's water by hand on a node,
// the [seismic] table and every reason the check is not made.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "analysis/analysis.h"
#include "analysis/side_pressures.h"
#include "case/case_file.h"
#include "case/case_reader.h"
#include "case/case_records.h"
#include "case/earth_pressure.h"
#include "design/checks.h"
#include "design/design.h"
#include "design/design_file.h"
#include "design/seismic_case.h"
#include "tests/designed_case.h"

using namespace palancola;

namespace {

// φ′ 30° sand, dry, a 6 m excavation lowered by the code's 0.45 m;
// a_max = 0.25 g given, α 0.6 behind: kh 0.15 behind, 0.25 in front.
const char DRY_WALL[] = R"(anchor_depth = 1.5
excavation_depth = 6.0

[[soil]]
name = "sabbia"
bottom = 20.0
gamma = 18.0
gamma_sat = 20.0
c = 0.0
phi = 30.0

[design]
approach = "NTC2018"
anchor_spacing = 2.4
anchor_resistance = 600
anchor_free_length = 12
fy = 355
section_class = 2
W = 1600
A_v = 60

[seismic]
a_max = 0.25
alpha = 0.6
)";

const CombinationValues& slvOf(const DesignOutcome& design) {
    EXPECT_EQ(design.combinations.back().number, SEISMIC_COMBINATION);
    return design.combinations.back();
}

CheckRow seismicRow(const DesignOutcome& design, const std::string& start) {
    return rowTitled(seismicCheckRows(design), start);
}

float single(double value) { return static_cast<float>(value); }

bool sameBits(const float* a, const float* b, int n) { return std::memcmp(a, b, sizeof(float) * n) == 0; }

}  // namespace

// Worked apart from the program: φ′ 30°, kh 0.15, δ 0, θ = 8.5308°; below
// water in a soil of γsat 20 taken as impervious tan θ = 20/10 · 0.15 =
// 0.30, θ = 16.699°.
TEST(SeismicCoefficients, MononobeOkabeByHand) {
    const double dry = seismicAngle_deg(0.15);
    EXPECT_NEAR(dry, 8.530766, 1e-6);
    EXPECT_NEAR(mononobeOkabeActive(30, 0, dry), 0.4329383, 5e-8);
    EXPECT_NEAR(mononobeOkabePassive(30, dry), 2.7271899, 5e-8);
    const double wet = imperviousSeismicAngle_deg(0.15, 20);
    EXPECT_NEAR(wet, 16.699, 5e-4);
    EXPECT_NEAR(mononobeOkabeActive(30, 0, wet), 0.5693310, 5e-8);
    EXPECT_NEAR(mononobeOkabePassive(30, wet), 2.4175922, 5e-8);
    // Without the earthquake they are Coulomb's Ka with δ and Rankine's Kp.
    for (const double phi : {20.0, 30.0, 38.0}) {
        EXPECT_NEAR(mononobeOkabeActive(phi, 0, 0), rankineActive(phi), 1e-15) << phi;
        EXPECT_NEAR(mononobeOkabeActive(phi, phi / 2, 0), coulombActive(phi, phi / 2), 1e-15) << phi;
        EXPECT_NEAR(mononobeOkabePassive(phi, 0), rankinePassive(phi), 1e-13) << phi;
    }
    // A soil whose φ′ is below θ has no coefficient.
    EXPECT_TRUE(std::isnan(mononobeOkabeActive(15, 0, 16.7)));
    EXPECT_TRUE(std::isnan(mononobeOkabePassive(15, 16.7)));
}

// kh = α·β·a_max/g, 0.2·a_max/g where α·β ≤ 0.2; the passive side takes
// α = 1. L_e = L_s·(1 + 1.5·a_max/g).
TEST(SeismicCoefficients, KhByTheCodesRule) {
    struct Case {
        double peak, alpha, beta, active, passive;
    };
    for (const Case& c :
         {Case{0.25, 1.0, 1.0, 0.25, 0.25}, Case{0.25, 0.6, 1.0, 0.15, 0.25}, Case{0.30, 0.5, 0.6, 0.09, 0.18},
          Case{0.30, 0.5, 0.4, 0.06, 0.12}, Case{0.30, 0.4, 0.3, 0.06, 0.09}, Case{0.30, 1.0, 0.2, 0.06, 0.06}}) {
        SeismicInputs in;
        in.peakAcceleration_g = c.peak;
        in.alpha = c.alpha;
        in.beta = c.beta;
        const SeismicSides sides = seismicSides(in);
        EXPECT_NEAR(sides.khActive, c.active, 1e-15) << c.alpha << " " << c.beta;
        EXPECT_NEAR(sides.khPassive, c.passive, 1e-15) << c.alpha << " " << c.beta;
    }
    EXPECT_DOUBLE_EQ(seismicFreeLength_m(6.0, 0.24), 6.0 * 1.36);
}

// The seismic analysis is the static analysis of the same wall on the
// lowered floor whose soil is given K_AE and K_PE as Ka and Kp, to the bit;
// every factor 1, and where its effects are the largest the envelope
// names it.
TEST(SeismicEnvelope, SlvIsTheWallGivenTheCoefficients) {
    const auto d = designedCase(DRY_WALL);
    ASSERT_EQ(d->design.combinations.size(), 3u);
    const CombinationValues& slv = slvOf(d->design);
    ASSERT_FALSE(slv.missing.any()) << reasonText(slv.missing);
    EXPECT_EQ(slv.effectFactor, 1.0);
    EXPECT_EQ(slv.floor_m, 6.45);

    CaseFile byHand = d->caseFile;
    byHand.excavationDepth = 6.45f;
    byHand.soils[0].phi.reset();
    byHand.soils[0].ka = single(mononobeOkabeActive(30, 0, seismicAngle_deg(0.15)));
    byHand.soils[0].kp = single(mononobeOkabePassive(30, seismicAngle_deg(0.25)));
    const CaseRecords records = caseRecords(byHand);
    const auto expected = std::make_unique<AnalysisResults>(analyse(records.problem, records.profile));
    EXPECT_TRUE(sameBits(slv.results->unloaded.netPressure, expected->unloaded.netPressure, NODE_COUNT));
    EXPECT_EQ(slv.results->optimized.solution.pileLength, expected->optimized.solution.pileLength);
    EXPECT_EQ(slv.results->optimized.solution.anchorForce, expected->optimized.solution.anchorForce);

    const SeismicSoil& k = d->design.seismic->soils.soils[0];
    EXPECT_NEAR(*k.activeAbove, 0.4329383, 5e-8);
    EXPECT_FALSE(k.activeBelow);
    EXPECT_FALSE(k.passiveBelow);

    // The seismic values, and the envelope: here SLV governs the anchor.
    const DesignValues& v = d->design.values;
    EXPECT_DOUBLE_EQ(*v.slvKhActive, 0.15);
    EXPECT_DOUBLE_EQ(*v.slvKhPassive, 0.25);
    EXPECT_EQ(*v.slvTheoreticalLength_m, double(expected->optimized.solution.pileLength));
    EXPECT_NEAR(*v.slvAnchorAxial_kN, 2.4 * expected->optimized.solution.anchorForce, 1e-9);
    ASSERT_GT(*v.slvAnchorAxial_kN, *v.anchorAxialComb1_kN);
    ASSERT_GT(*v.slvAnchorAxial_kN, *v.anchorAxialComb2_kN);
    EXPECT_EQ(v.anchor.governing, SEISMIC_COMBINATION);
    EXPECT_DOUBLE_EQ(*v.anchorAxialDesign_kN, *v.slvAnchorAxial_kN);
    EXPECT_EQ(v.length.governing, SEISMIC_COMBINATION);
    EXPECT_EQ(*v.designLength_m, *slv.requiredLength_m);
    EXPECT_NE(rowTitled(d->design, "Lunghezza di progetto").values.find("governa la combinazione SLV"),
              std::string::npos);
    EXPECT_EQ(seismicRow(d->design, "Ancoraggio allo SLV").status, CheckStatus::ok);
    EXPECT_NEAR(*seismicRow(d->design, "Ancoraggio allo SLV").utilisation, *v.slvAnchorAxial_kN / 600, 1e-12);

    // Without the table: the two static combinations alone, as before.
    const auto plain = designedCase(with(DRY_WALL, "[seismic]\na_max = 0.25\nalpha = 0.6\n", ""));
    EXPECT_EQ(plain->design.combinations.size(), 2u);
    EXPECT_FALSE(plain->design.seismic);
    EXPECT_FALSE(plain->design.values.slv.status);
}

// A water table inside the soil on each side splits it for the seismic
// analysis: behind at 3 m, in front at 9 m below the floor. Each part is
// given its coefficients, impervious below water (γsat 20: tan θ = 2·kh).
TEST(SeismicEnvelope, WaterTablesSplitTheSoil) {
    const auto d = designedCase(with(DRY_WALL, "excavation_depth = 6.0\n",
                                     "excavation_depth = 6.0\nwater_depth_behind = 3.0\nwater_depth_front = 9.0\n"));
    const CombinationValues& slv = slvOf(d->design);
    ASSERT_FALSE(slv.missing.any()) << reasonText(slv.missing);
    const double dryActive = mononobeOkabeActive(30, 0, seismicAngle_deg(0.15));
    const double wetActive = mononobeOkabeActive(30, 0, imperviousSeismicAngle_deg(0.15, 20));
    const double dryPassive = mononobeOkabePassive(30, seismicAngle_deg(0.25));
    const double wetPassive = mononobeOkabePassive(30, imperviousSeismicAngle_deg(0.25, 20));
    ASSERT_EQ(slv.caseFile->soils.size(), 3u);
    const float bottoms[] = {3.0f, 9.0f, 20.0f};
    const float kas[] = {single(dryActive), single(wetActive), single(wetActive)};
    const float kps[] = {0.0f, single(dryPassive), single(wetPassive)};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(slv.caseFile->soils[i].bottom, bottoms[i]) << i;
        EXPECT_EQ(*slv.caseFile->soils[i].ka, kas[i]) << i;
        EXPECT_EQ(*slv.caseFile->soils[i].kp, kps[i]) << i;
    }
    const SeismicSoil& k = d->design.seismic->soils.soils[0];
    EXPECT_NEAR(*k.thetaActiveBelow_deg, std::atan(0.30) * 180 / M_PI, 1e-12);
    EXPECT_NEAR(*k.thetaPassiveBelow_deg, std::atan(0.50) * 180 / M_PI, 1e-12);

    // The same wall given three soils by hand, to the bit.
    CaseFile byHand = d->caseFile;
    byHand.excavationDepth = 6.45f;
    byHand.soils.assign(3, d->caseFile.soils[0]);
    for (std::size_t i = 0; i < 3; ++i) {
        byHand.soils[i].phi.reset();
        byHand.soils[i].bottom = bottoms[i];
        byHand.soils[i].ka = kas[i];
        byHand.soils[i].kp = kps[i];
    }
    const CaseRecords records = caseRecords(byHand);
    const auto expected = std::make_unique<AnalysisResults>(analyse(records.problem, records.profile));
    EXPECT_TRUE(sameBits(slv.results->unloaded.netPressure, expected->unloaded.netPressure, NODE_COUNT));
}

// Water 3 m down in front, the floor at 6.45 m: h = 3.45 m. Westergaard's
// suction at a node z below the surface is 7/8·kh·γw·√(h·z), kh 0.25 of
// the front; below the floor and above the water nothing changes.
TEST(SeismicEnvelope, WestergaardOnTheFrontByHand) {
    const auto d =
        designedCase(with(DRY_WALL, "excavation_depth = 6.0\n", "excavation_depth = 6.0\nwater_depth_front = 3.0\n"));
    const CombinationValues& slv = slvOf(d->design);
    ASSERT_FALSE(slv.missing.any()) << reasonText(slv.missing);
    EXPECT_EQ(slv.problem->frontWaterKh, 0.25f);
    EXPECT_EQ(slv.problem->frontWaterSurface, 3.0f);
    EXPECT_EQ(slv.problem->frontWaterFloor, 6.45f);
    ProblemData still = *slv.problem;
    still.frontWaterKh = 0.0f;
    const auto shaken = std::make_unique<SidePressures>(sidePressures(*slv.problem, *slv.profile));
    const auto calm = std::make_unique<SidePressures>(sidePressures(still, *slv.profile));
    const float h = slv.results->sliceHeight;
    const int node = 250;  // 5 m down
    const double depth = nodeDepth(h, node);
    ASSERT_GT(depth, 3.0);
    ASSERT_LT(depth, 6.45);
    const double byHand = 0.875 * 0.25 * 10 * std::sqrt(3.45 * (depth - 3.0));
    EXPECT_NEAR(calm->poreLeft[node] - shaken->poreLeft[node], byHand, 2e-5);
    for (const int other : {100, 140, 330, 900}) {
        EXPECT_EQ(shaken->poreLeft[other], calm->poreLeft[other]) << other;
        EXPECT_EQ(shaken->earthLeft[other], calm->earthLeft[other]) << other;
    }
    EXPECT_EQ(seismicRow(d->design, "Acqua davanti").status, CheckStatus::computed);
}

// A soil whose φ′ is below θ: an error at its phi naming the soil, φ′ and
// θ, and the seismic check not made, with the same reason.
TEST(SeismicEnvelope, SoilThatCannotStandUnderKh) {
    const std::string text = with(with(DRY_WALL, "phi = 30.0", "phi = 14.0"), "a_max = 0.25", "a_max = 0.50");
    const CaseFileReading reading = parseCaseFile(text, "wall.toml");
    ASSERT_TRUE(reading.faults.empty());
    std::optional<DesignInputs> inputs;
    ASSERT_TRUE(readCaseDesign(text, "wall.toml", inputs));
    // kh behind 0.6·0.5 = 0.30, θ = 16.70°.
    EXPECT_EQ(seismicFault(reading.caseFile, *inputs),
              "wall.toml:10:7: soil.1 (sabbia): phi = 14.0 is below theta = 16.70 degrees of the earthquake (kh = "
              "0.300, behind the wall): the soil cannot stand under kh");
    // A path and a soil's name from outside reach the terminal quoted.
    const std::string raw = with(text, "\"sabbia\"", "\"sab\\u001b[2Jbia\"");
    const CaseFileReading rawReading = parseCaseFile(raw, "wall\a.toml");
    ASSERT_TRUE(rawReading.faults.empty());
    const std::string said = seismicFault(rawReading.caseFile, *inputs);
    EXPECT_EQ(said.rfind("'wall'$'\\a''.toml':10:7: soil.1 ('sab'$'\\033''[2Jbia'): phi = 14.0", 0), 0u) << said;
    const auto d = designedCase(text);
    EXPECT_EQ(reasonText(slvOf(d->design).missing),
              "il terreno 1 (sabbia) non sta in equilibrio sotto kh = 0.300: φ′ = 14.0° è minore di θ = 16.70° "
              "(dietro la paratia)");
    EXPECT_EQ(d->design.values.slv.status, CheckStatus::notChecked);
    EXPECT_EQ(d->design.values.anchor.status, CheckStatus::notChecked);
    EXPECT_EQ(seismicFault(parseCaseFile(DRY_WALL, "wall.toml").caseFile, *inputs), "");
}

// Every reason the seismic check is not made, each said where it is not.
TEST(SeismicEnvelope, EveryReasonForNoSeismicCheck) {
    struct Case {
        std::string text;
        std::string missing;
    };
    const std::string given = with(DRY_WALL, "phi = 30.0", "ka = 0.33\nkp = 3.0");
    const std::string undrained = with(DRY_WALL, "c = 0.0\nphi = 30.0", "cu = 40.0");
    const std::string surcharge =
        with(DRY_WALL, "excavation_depth = 6.0\n", "excavation_depth = 6.0\nsurcharge = 10\n");
    const std::string floating =
        with(with(DRY_WALL, "gamma_sat = 20.0", "gamma_sat = 10.0\n"), "gamma = 18.0", "gamma = 10.0");
    std::string layered =
        "anchor_depth = 1.5\nexcavation_depth = 6.3\nwater_depth_behind = 2.5\nwater_depth_front = 9.5\n";
    for (int i = 1; i <= 18; ++i)
        layered += "[[soil]]\nname = \"s" + std::to_string(i) + "\"\nbottom = " + std::to_string(i + 2) +
                   ".0\ngamma = 18.0\ngamma_sat = 20.0\nc = 0.0\nphi = 32.0\n";
    layered += "[design]\napproach = \"NTC2018\"\n[seismic]\na_max = 0.2\n";
    for (const Case& c : {
             Case{given,
                  "il terreno 1 (sabbia) ha Ka e Kp dati come numeri: i coefficienti di Mononobe–Okabe "
                  "richiedono φ′"},
             Case{undrained,
                  "il terreno 1 (sabbia) è non drenato (cu): i coefficienti di Mononobe–Okabe richiedono φ′"},
             Case{surcharge, "manca psi2 (ψ₂ del sovraccarico variabile q_Q = 10.00 kPa, tab. 2.5.I)"},
             Case{with(floating, "excavation_depth = 6.0\n", "excavation_depth = 6.0\nwater_depth_behind = 2.0\n"),
                  "il terreno 1 (sabbia) ha γsat = 10.00 kN/m³, non sopra γw: sotto falda θ del terreno impermeabile "
                  "non è definito"},
             Case{layered,
                  "le falde dividono i terreni: gli strati dell'analisi sismica sono 21, oltre i 20 del metodo"},
         }) {
        const auto d = designedCase(c.text);
        const CombinationValues& slv = slvOf(d->design);
        EXPECT_EQ(reasonText(slv.missing), c.missing);
        EXPECT_FALSE(slv.results);
        EXPECT_EQ(d->design.values.slv.status, CheckStatus::notChecked);
        EXPECT_EQ(seismicRow(d->design, "Flessione allo SLV").note, "non analizzata: " + c.missing);
        EXPECT_EQ(d->design.values.moment.status, CheckStatus::notChecked) << c.missing;
    }
    // With psi2 the surcharge is q_G + ψ2·q_Q.
    const auto d = designedCase(with(surcharge, "alpha = 0.6\n", "alpha = 0.6\npsi2 = 0.3\n"));
    EXPECT_DOUBLE_EQ(slvOf(d->design).surcharge_kPa, 3.0);
    EXPECT_EQ(slvOf(d->design).problem->surchargeRight, 3.0f);

    // The dialogue's records: no φ′ and no water tables for the formulas.
    std::optional<DesignInputs> inputs;
    ASSERT_TRUE(readCaseDesign(DRY_WALL, "wall.toml", inputs));
    const auto wall = designedCase(DRY_WALL);
    const DesignOutcome dialogue = designWall(*inputs, {wall->records.problem, wall->records.profile, *wall->results});
    EXPECT_EQ(reasonText(dialogue.combinations.back().missing),
              "l'analisi sismica richiede un file di caso: φ′ dei terreni e le falde");

    // The checks that lack their own inputs: the anchor's resistance, the
    // section's, the free length built.
    const auto bare = designedCase(with(with(DRY_WALL, "anchor_resistance = 600\n", ""), "fy = 355\n", ""));
    EXPECT_EQ(seismicRow(bare->design, "Ancoraggio allo SLV").note,
              "manca la resistenza del tirante: anchor_resistance (di progetto), o anchor_pullout_mean, "
              "anchor_pullout_min e investigation_profiles");
    EXPECT_EQ(seismicRow(bare->design, "Flessione allo SLV").note, "manca fy (MPa)");
    EXPECT_EQ(seismicRow(bare->design, "Taglio allo SLV").note, "manca fy (MPa)");
    EXPECT_EQ(bare->design.values.slv.status, CheckStatus::notChecked);
    EXPECT_EQ(seismicRow(bare->design, "Ancoraggio, lunghezza libera allo SLV").status, CheckStatus::ok);
}

// L_e = L_s·(1 + 1.5·a_max/g) from the static free length, beside it in
// the static row, which checks the longer against the length built.
TEST(SeismicEnvelope, FreeLengthUnderTheEarthquake) {
    const auto d = designedCase(DRY_WALL);
    const DesignValues& v = d->design.values;
    const CheckRow& row = seismicRow(d->design, "Ancoraggio, lunghezza libera allo SLV");
    ASSERT_TRUE(v.slvFreeLength_m);
    // The static toe: that of the static combination whose length governs.
    const CombinationValues& first = d->design.combinations[0];
    const CombinationValues& second = d->design.combinations[1];
    const double toe = *(*first.requiredLength_m >= *second.requiredLength_m ? first : second).theoreticalLength_m;
    const double staticLength = requiredFreeLength_m(toe, 1.5, 0, 30);
    EXPECT_NEAR(*v.slvFreeLength_m, staticLength * (1 + 1.5 * 0.25), 1e-12);
    EXPECT_NEAR(*row.utilisation, *v.slvFreeLength_m / 12, 1e-12);
    for (const CheckRow& r : checkRows(d->design))
        if (r.title == "Ancoraggio, lunghezza libera") {
            EXPECT_EQ(r.limit, "L_e ≤ 12.00 m (anchor_free_length)");
            EXPECT_NEAR(*r.utilisation, *v.slvFreeLength_m / 12, 1e-12);
        }
}

// The table's keys, and each fault at its line and column.
TEST(SeismicFile, KeysAndTheirErrors) {
    const std::string head = "excavation_depth = 6.0\n[design]\napproach = \"NTC2018\"\n[seismic]\n";
    std::optional<DesignInputs> in;
    ASSERT_TRUE(
        readCaseDesign(head + "a_g = 0.25\nS_S = 1.2\nS_T = 1.2\nbeta = 0.5\nu_s = 0.03\npsi2 = 0.6\n", "c.toml", in));
    ASSERT_TRUE(in->seismic);
    EXPECT_DOUBLE_EQ(in->seismic->peakAcceleration_g, 1.2 * 1.2 * 0.25);
    EXPECT_DOUBLE_EQ(in->seismic->alpha, 1.0);
    EXPECT_DOUBLE_EQ(in->seismic->beta, 0.5);
    EXPECT_DOUBLE_EQ(*in->seismic->displacement_m, 0.03);
    EXPECT_DOUBLE_EQ(*in->seismic->psi2, 0.6);
    ASSERT_TRUE(readCaseDesign(head + "a_max = 0.3\n", "c.toml", in));
    EXPECT_DOUBLE_EQ(in->seismic->peakAcceleration_g, 0.3);
    EXPECT_FALSE(in->seismic->groundAcceleration_g);
    ASSERT_TRUE(readCaseDesign("[design]\napproach = \"NTC2018\"\n", "c.toml", in));
    EXPECT_FALSE(in->seismic);

    for (const auto& [text, error] : {
             std::pair{head + "a_max = 0.3\nS_S = 1.2\n",
                       "c.toml:5:9: seismic.a_max is the site's peak acceleration given: not beside a_g, S_S and S_T, "
                       "from which it is calculated"},
             {head + "alpha = 0.5\n", "c.toml:4:1: seismic: a_g (with S_S and S_T) or a_max is needed"},
             {head + "a_g = 0\n", "c.toml:5:7: seismic.a_g must be above 0"},
             {head + "a_g = 1.5\n", "c.toml:5:7: seismic.a_g must be at most 1 (g)"},
             {head + "a_g = 0.2\nS_S = 2.0\n", "c.toml:6:7: seismic.S_S must lie from 0.9 to 1.8 (table 3.2.IV)"},
             {head + "a_g = 0.2\nS_T = 0.9\n", "c.toml:6:7: seismic.S_T must lie from 1.0 to 1.4 (table 3.2.V)"},
             {head + "a_max = 0.2\nalpha = 0\n", "c.toml:6:9: seismic.alpha must lie above 0 and at most 1"},
             {head + "a_max = 0.2\nbeta = 1.2\n", "c.toml:6:8: seismic.beta must lie above 0 and at most 1"},
             {head + "a_max = 0.2\nbeta = 0.8\n",
              "c.toml:6:8: seismic.beta below 1 needs u_s, the displacement it is read for"},
             {head + "a_max = 0.2\nbeta = 0.8\nu_s = 0.04\n",
              "c.toml:7:7: seismic.u_s = 0.040 m is above 0.005·H = 0.030 m (H = 6.000 m, the excavation depth)"},
             {head + "a_max = 0.2\npsi2 = 1.5\n", "c.toml:6:8: seismic.psi2 must be at most 1"},
             {head + "a_max = 0.2\nkv = 0.1\n", "c.toml:6:1: unknown key 'kv' in [seismic]"},
             {head + "a_max = \"0.2\"\n", "c.toml:5:9: seismic.a_max must be a number"},
             {std::string("[design]\napproach = \"none\"\n[seismic]\na_max = 0.2\n"),
              "c.toml:3:1: [seismic] needs approach = \"NTC2018\" in [design]"},
             {std::string("[seismic]\na_max = 0.2\n"),
              "c.toml:1:1: [seismic] needs approach = \"NTC2018\" in [design]"},
         }) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(readCaseDesign(text, "c.toml", in)) << text;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "palancola: " + std::string(error) + "\n");
    }
}
