// The design of a case file's wall under NTC 2018: both combinations
// analysed again from the case, the envelope of their effects, the
// over-dig, the anchor's resistance from the investigation, heave, the
// section's class and interaction, each against numbers worked by hand or
// against an analysis of the same wall given by its coefficients.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "analysis/analysis.h"
#include "case/case_file.h"
#include "case/case_reader.h"
#include "case/case_records.h"
#include "case/earth_pressure.h"
#include "design/checks.h"
#include "design/design.h"
#include "design/design_file.h"
#include "tests/designed_case.h"

using namespace palancola;

namespace {

// A wall of φ′ 30° sand: a 6 m excavation, anchors at 1.5 m every 2.4 m,
// 15° down; the section too weak for combination 2's effects.
const char SAND_WALL[] = R"(anchor_depth = 1.5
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
anchor_inclination = 15
anchor_resistance = 195
fy = 355
section_class = 2
W = 330
A_v = 60
)";

std::unique_ptr<AnalysisResults> analysedWith(const CaseFile& base, float floor, float ka, float kp) {
    CaseFile c = base;
    c.excavationDepth = floor;
    c.soils[0].phi.reset();
    c.soils[0].ka = ka;
    c.soils[0].kp = kp;
    const CaseRecords records = caseRecords(c);
    return std::make_unique<AnalysisResults>(analyse(records.problem, records.profile));
}

double largestMoment(const PileResult& pile) {
    return std::max(double(pile.extremes.positiveMoment.value), std::fabs(double(pile.extremes.negativeMoment.value)));
}

}  // namespace

// Combination 2 is the same wall with φ′d = atan(tan 30° / 1.25) = 24.791°,
// Ka = tan²(45° − φ′d/2) = 0.40978, Kp = 1/Ka, and the floor lowered by
// Δa = min(0.1 · (6 − 1.5), 0.5) = 0.45 m. Its effects govern the anchor
// and the bending, which fail, while combination 1's alone would pass.
TEST(DesignEnvelope, Combination2GovernsAndFails) {
    const auto d = designedCase(SAND_WALL);
    const DesignValues& v = d->design.values;
    ASSERT_EQ(d->design.combinations.size(), 2u);
    EXPECT_DOUBLE_EQ(*v.overdig_m, 0.45);

    const double phiDesign = std::atan(std::tan(30.0 * M_PI / 180) / 1.25) * 180 / M_PI;
    EXPECT_NEAR(phiDesign, 24.7913, 1e-4);
    const auto first =
        analysedWith(d->caseFile, 6.45f, static_cast<float>(rankineActive(30)), static_cast<float>(rankinePassive(30)));
    const auto second = analysedWith(d->caseFile, 6.45f, static_cast<float>(rankineActive(phiDesign)),
                                     static_cast<float>(rankinePassive(phiDesign)));
    // The combinations' analyses are those of the wall given its coefficients, to the bit.
    EXPECT_EQ(d->design.combinations[0].results->optimized.solution.pileLength, first->optimized.solution.pileLength);
    EXPECT_EQ(d->design.combinations[1].results->optimized.solution.anchorForce,
              second->optimized.solution.anchorForce);

    const double cos15 = std::cos(15 * M_PI / 180);
    const double axial1 = 1.3 * first->optimized.solution.anchorForce * 2.4 / cos15;
    const double axial2 = second->optimized.solution.anchorForce * 2.4 / cos15;
    EXPECT_NEAR(*v.anchorAxialComb1_kN, axial1, 1e-6);
    EXPECT_NEAR(*v.anchorAxialComb2_kN, axial2, 1e-6);
    ASSERT_GT(axial2, axial1);
    EXPECT_NEAR(*v.anchorAxialDesign_kN, axial2, 1e-6);
    EXPECT_EQ(v.anchor.governing, 2);
    EXPECT_EQ(v.anchor.status, CheckStatus::notOk);
    EXPECT_NEAR(*v.anchorUtilisation, axial2 / 195, 1e-9);

    const double moment2 = largestMoment(second->optimized);
    EXPECT_NEAR(*v.momentComb1_kNm, 1.3 * largestMoment(first->optimized), 1e-6);
    EXPECT_NEAR(*v.designMoment_kNm, moment2, 1e-6);
    EXPECT_EQ(v.moment.governing, 2);
    // γM0 is 1.05 under NTC 2018: M_Rd = 330 × 355 / 1.05 = 111.571 kNm/m.
    EXPECT_NEAR(*v.momentResistance_kNm, 111.5714, 1e-4);
    EXPECT_EQ(v.moment.status, CheckStatus::notOk);
    const CheckRow& bending = rowTitled(d->design, "Flessione, resistenza");
    EXPECT_EQ(bending.status, CheckStatus::notOk);
    EXPECT_NE(rowTitled(d->design, "Ancoraggio, resistenza").values.find("governa la combinazione 2"),
              std::string::npos);

    // The design length: each combination's L0 + 0.2 (L0 − z0), the larger.
    EXPECT_EQ(*v.theoreticalLengthComb2_m, double(second->optimized.solution.pileLength));
    EXPECT_EQ(v.length.governing, 2);
    EXPECT_DOUBLE_EQ(*v.designLength_m, 12.3);
    EXPECT_EQ(v.length.status, CheckStatus::computed);  // no pile_length: a value without a limit
}

// Without the over-dig the design length is 11.40 m; with 0.45 m, 12.30 m.
// The code's over-dig is at most 0.5 m; the water at the floor follows it.
TEST(DesignEnvelope, OverdigLowersTheUltimateFloorOnly) {
    const auto none =
        designedCase(with(SAND_WALL, "approach = \"NTC2018\"\n", "approach = \"NTC2018\"\noverdig = 0\n"));
    EXPECT_DOUBLE_EQ(*none->design.values.designLength_m, 11.4);
    EXPECT_DOUBLE_EQ(*none->design.values.overdig_m, 0.0);
    EXPECT_EQ(none->design.combinations[0].results, none->results.get());  // combination 1 is the wall as given
    // Combination 1 alone would pass the anchor (0.97); combination 2 fails it (1.03).
    const DesignValues& v = none->design.values;
    EXPECT_LT(*v.anchorAxialComb1_kN / 195, 1.0);
    EXPECT_NEAR(*v.anchorUtilisation, 1.028, 5e-4);
    EXPECT_EQ(v.anchor.status, CheckStatus::notOk);

    EXPECT_DOUBLE_EQ(codeOverdig_m(6.0, 1.5), 0.45);
    EXPECT_DOUBLE_EQ(codeOverdig_m(8.0, 1.5), 0.5);
    const std::string deep =
        with(with(SAND_WALL, "excavation_depth = 6.0", "excavation_depth = 8.0\nwater_depth_front = 8.0"),
             "bottom = 20.0", "bottom = 24.0");
    const auto d = designedCase(deep);
    EXPECT_DOUBLE_EQ(*d->design.values.overdig_m, 0.5);
    for (const CombinationValues& c : d->design.combinations) {
        EXPECT_DOUBLE_EQ(c.floor_m, 8.5);
        EXPECT_EQ(c.caseFile->excavationDepth, 8.5f);
        EXPECT_EQ(*c.caseFile->waterDepthFront, 8.5f);
    }
    // The deflection is of the wall as given, the floor at H.
    EXPECT_EQ(d->records.problem.anchorDepth, 1.5f);
    EXPECT_EQ(d->caseFile.excavationDepth, 8.0f);
}

// A clay below the floor whose 2c′√Kp exceeds the active pressure there:
// the net pressure turns at the floor, and z0 is the floor.
TEST(DesignEnvelope, ZeroPressureAtTheFloorWhereTheClayResistsAtOnce) {
    const std::string text = R"(anchor_depth = 1.5
excavation_depth = 8.0
water_depth_behind = 5.0
water_depth_front = 5.0

[[soil]]
name = "sabbia"
bottom = 8.0
gamma = 18.0
gamma_sat = 20.0
c = 0.0
phi = 30.0

[[soil]]
name = "argilla"
bottom = 25.0
gamma = 19.0
gamma_sat = 20.0
c = 20.0
phi = 25.0

[design]
overdig = 0
)";
    const auto d = designedCase(text);
    const DesignValues& v = d->design.values;
    ASSERT_TRUE(v.zeroPressureDepth_m);
    EXPECT_DOUBLE_EQ(*v.zeroPressureDepth_m, 8.0);
    const double theoretical = d->results->optimized.solution.pileLength;
    EXPECT_NEAR(*v.blumEmbedment_m, 0.2 * (theoretical - 8.0), 1e-9);
    EXPECT_DOUBLE_EQ(*v.designLength_m, std::ceil((theoretical + 0.2 * (theoretical - 8.0)) / 0.05 - 1e-9) * 0.05);
}

TEST(DesignClauses, AnchorsSectionAndHeaveByHand) {
    // ξa3, ξa4 by the profiles investigated; γR by the anchor's life.
    EXPECT_DOUBLE_EQ(pulloutCorrelationFactors(1).onMean, 1.80);
    EXPECT_DOUBLE_EQ(pulloutCorrelationFactors(2).onLeast, 1.70);
    EXPECT_DOUBLE_EQ(pulloutCorrelationFactors(7).onMean, 1.60);
    EXPECT_DOUBLE_EQ(pulloutCorrelationFactors(7).onLeast, 1.55);
    // n = 2: min(600 / 1.75, 540 / 1.70) = min(342.86, 317.65) = 317.65 kN.
    EXPECT_NEAR(characteristicPullout_kN(600, 540, pulloutCorrelationFactors(2)), 317.647, 1e-3);
    EXPECT_DOUBLE_EQ(anchorResistanceFactor(false), 1.1);
    EXPECT_DOUBLE_EQ(anchorResistanceFactor(true), 1.2);
    // ρ = (2 · 0.75 − 1)² = 0.25 at three quarters of V_pl,Rd; none at half.
    EXPECT_DOUBLE_EQ(shearReduction(75, 100), 0.25);
    EXPECT_DOUBLE_EQ(shearReduction(50, 100), 0.0);
    // The free length: a horizontal tendon from 1.5 m to a plane rising from
    // a toe at 10 m at 60° (φ′ 30°): 8.5 / tan 60° = 4.907 m.
    EXPECT_NEAR(requiredFreeLength_m(10, 1.5, 0, 30), 8.5 / std::sqrt(3.0), 1e-9);
    // Δh = 3 m over a path of 10 m, 4 m of it in front: u = 10 · 3 · 0.4 = 12 kPa.
    EXPECT_DOUBLE_EQ(toeExcessPorePressure_kPa(3, 4, 10), 12.0);
}

// The pull-out resistance of the investigation, then γR: a permanent anchor,
// two profiles, 600 and 540 kN: R_ad = 317.647 / 1.2 = 264.71 kN.
TEST(DesignEnvelope, AnchorResistanceFromTheInvestigation) {
    const std::string text = with(SAND_WALL, "anchor_resistance = 195\n",
                                  "anchor_pullout_mean = 600\nanchor_pullout_min = 540\ninvestigation_profiles = 2\n"
                                  "anchor_life = \"permanent\"\nanchor_free_length = 9\n");
    const auto d = designedCase(text);
    const DesignValues& v = d->design.values;
    EXPECT_NEAR(*v.anchorUtilisation, *v.anchorAxialDesign_kN / (317.647059 / 1.2), 1e-6);
    EXPECT_NE(rowTitled(d->design, "Ancoraggio, resistenza").limit.find("R_ad = R_ak/γR = 264.71 kN"),
              std::string::npos);
    // The free length from the governing theoretical toe, φ′ 30° characteristic.
    const double toe = *v.theoreticalLength_m;
    const CheckRow& free = rowTitled(d->design, "Ancoraggio, lunghezza libera");
    const double required = requiredFreeLength_m(toe, 1.5, 15, 30);
    EXPECT_NEAR(*free.utilisation, required / 9, 1e-9);
    EXPECT_EQ(free.status, required <= 9 ? CheckStatus::ok : CheckStatus::notOk);

    const auto noLife = designedCase(with(text, "anchor_life = \"permanent\"\n", ""));
    EXPECT_EQ(rowTitled(noLife->design, "Ancoraggio, resistenza").note,
              "manca anchor_life (\"temporary\" o \"permanent\") per γR (tab. 6.6.I)");
}

// Water 1 m down behind the wall, at the floor in front: the head lost
// along the back (L − 1) and the front (L − 6.45) of the wall.
TEST(DesignEnvelope, HeaveByHand) {
    std::string text = with(SAND_WALL, "excavation_depth = 6.0\n",
                            "excavation_depth = 6.0\nwater_depth_behind = 1.0\nwater_depth_front = 6.0\n");
    text = with(text, "A_v = 60\n", "A_v = 60\npile_length = 14\n");
    const auto d = designedCase(text);
    const DesignValues& v = d->design.values;
    const double floor = 6.45, front = 6.45, L = 14, behind = 1;
    const double u = 10 * (front - behind) * (L - front) / ((L - behind) + (L - front));
    const double resisting = 0.9 * (20 - 10) * (L - floor);
    ASSERT_TRUE(v.heaveUtilisation);
    EXPECT_NEAR(*v.heaveUtilisation, 1.3 * u / resisting, 1e-6);  // the floor 6.45 as a single
    EXPECT_EQ(v.heave.status, CheckStatus::ok);
}

// The section's class goes with W; class 4 is another code's.
TEST(DesignFile, NewKeysAndTheirErrors) {
    std::optional<DesignInputs> in;
    ASSERT_TRUE(readCaseDesign("[design]\napproach = \"NTC2018\"\n", "c.toml", in));
    EXPECT_DOUBLE_EQ(in->gammaM0, 1.05);
    EXPECT_EQ(in->overdigRule, OverdigRule::code);
    EXPECT_DOUBLE_EQ(in->gammaDst, 1.3);
    EXPECT_DOUBLE_EQ(in->gammaStb, 0.9);
    ASSERT_TRUE(readCaseDesign("[design]\n", "c.toml", in));
    EXPECT_DOUBLE_EQ(in->gammaM0, 1.0);
    EXPECT_EQ(in->overdigRule, OverdigRule::given);
    EXPECT_DOUBLE_EQ(in->overdig_m, 0.0);
    ASSERT_TRUE(
        readCaseDesign("[design]\noverdig = \"ntc\"\nsection_class = 3\nanchor_life = \"temporary\"\n", "c.toml", in));
    EXPECT_EQ(in->overdigRule, OverdigRule::code);
    EXPECT_EQ(in->sectionClass, 3);
    EXPECT_EQ(in->anchorLife, AnchorLife::temporary);

    for (const char* bad : {"[design]\nsection_class = 4\n", "[design]\nfy = 1e308\n", "[design]\nW = 1e308\n",
                            "[design]\noverdig = \"eurocode\"\n", "[design]\ngamma_Q = 1.5\n",
                            "[design]\nanchor_resistance = 300\nanchor_pullout_mean = 600\n"
                            "anchor_pullout_min = 500\ninvestigation_profiles = 3\n",
                            "[design]\nanchor_pullout_mean = 600\n", "[design]\ninvestigation_profiles = 1.5\n"})
        EXPECT_FALSE(readCaseDesign(bad, "c.toml", in)) << bad;
}

// q_G = 5 kPa and q_Q = 10 kPa: combination 1 analyses 5 + 10 · 1.5 / 1.3
// and multiplies by 1.3, so q_Q carries 1.5; combination 2 analyses
// 5 + 1.3 · 10 = 18 kPa. Each is the wall with that permanent surcharge.
TEST(DesignEnvelope, SurchargeFactoredByEachCombination) {
    const auto d = designedCase(with(SAND_WALL, "excavation_depth = 6.0\n",
                                     "excavation_depth = 6.0\nsurcharge = 10\nsurcharge_permanent = 5\n"));
    ASSERT_EQ(d->design.combinations.size(), 2u);
    const CombinationValues& first = d->design.combinations[0];
    const CombinationValues& second = d->design.combinations[1];
    EXPECT_DOUBLE_EQ(first.surcharge_kPa, 5 + 10 * 1.5 / 1.3);
    EXPECT_DOUBLE_EQ(second.surcharge_kPa, 18.0);
    EXPECT_EQ(first.problem->surchargeRight, static_cast<float>(5 + 10 * 1.5 / 1.3));
    EXPECT_EQ(second.problem->surchargeRight, 18.0f);
    EXPECT_EQ(d->records.problem.surchargeRight, 15.0f);  // the deflection's: q_G + q_Q
    // 1.3 × (5 + 11.538) = 6.5 + 15: the variable part × 1.5.
    EXPECT_NEAR(first.effectFactor * first.surcharge_kPa, 1.3 * 5 + 1.5 * 10, 1e-12);
    EXPECT_NE(rowTitled(d->design, "Sovraccarico").values.find("comb. 2: q = 18.00 kPa"), std::string::npos);
}

// An undrained clay below the floor: combination 2 takes cu / 1.4.
TEST(DesignEnvelope, UndrainedStrengthDividedByItsFactor) {
    const std::string text = with(SAND_WALL, "phi = 30.0\n",
                                  "phi = 30.0\n\n[[soil]]\nname = \"argilla\"\nbottom = 24.0\ngamma = 19.0\n"
                                  "gamma_sat = 19.0\ncu = 70.0\n");
    const auto d = designedCase(with(text, "bottom = 20.0", "bottom = 8.0"));
    ASSERT_EQ(d->design.combinations.size(), 2u);
    const CombinationValues& second = d->design.combinations[1];
    ASSERT_TRUE(second.caseFile);
    EXPECT_EQ(*second.caseFile->soils[1].cu, static_cast<float>(70.0 / 1.4));  // 50 kPa
    // Layers: the sand above the lowered floor, the sand below it, the clay.
    EXPECT_EQ(second.profile->layers[3].cohesion, 50.0f);
    EXPECT_EQ(second.profile->layers[3].activeCoefficient, 1.0f);
    EXPECT_FALSE(second.missing.any());
}
