// The case file: its soils become the layers the dialogue would have been
// given, its faults are found with their place in the file, and the
// coefficients from φ′ are those an engineer finds in the tables.
#include "case/case_file.h"
#include "case/case_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "analysis/numbers.h"
#include "analysis/side_pressures.h"
#include "case/case_records.h"
#include "case/earth_pressure.h"
#include "tests/three_soils.h"

using namespace palancola;

namespace {

CaseFile parsed(const std::string& text) {
    const CaseFileReading reading = parseCaseFile(text, "wall.toml");
    EXPECT_TRUE(reading.faults.empty()) << (reading.faults.empty() ? "" : reading.faults[0]);
    return reading.caseFile;
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(CaseRecords, SoilsBecomeTheLayersOfTheDialogue) {
    const CaseRecords records = caseRecords(parsed(THREE_SOILS));
    EXPECT_EQ(records.problem.anchorDepth, 1.5f);
    EXPECT_EQ(records.problem.trialLengths[0], 13.0f);
    EXPECT_EQ(records.problem.trialLengths[1], 14.0f);
    EXPECT_EQ(records.problem.trialLengths[2], 0.0f);  // not asked: as an answer of 0
    EXPECT_EQ(records.problem.layerCount, 4.0f);       // the floor splits the sand

    // Rankine for φ′ = 30°: Ka = 1/3 and Kp = 3, as singles.
    const float sandKa = 1.0f / 3.0f, sandKp = 3.0f;
    struct Expected {
        float thickness, bottom, cohesion, ka, kp, dryLeft, satLeft, dryRight, satRight;
    };
    const Expected layers[] = {
        // Above the floor: no soil in front, only the water's weight.
        {2, 2, 0, 0.36f, 0, 0, 10, 17, 19},
        {5, 7, 0, sandKa, 0, 0, 10, 18, 20},
        // Below the floor: the soil on both sides.
        {3, 10, 0, sandKa, sandKp, 18, 20, 18, 20},
        {14, 24, 5, 0.4217f, 2.3712f, 19, 20.5f, 19, 20.5f},
    };
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE("layer " + std::to_string(i));
        const SoilLayer& l = records.profile.layers[i];
        const Expected& e = layers[i - 1];
        EXPECT_EQ(l.thickness, e.thickness);
        EXPECT_EQ(records.profile.bottomDepth[i], e.bottom);
        EXPECT_EQ(l.cohesion, e.cohesion);
        EXPECT_TRUE(sameBits(l.activeCoefficient, e.ka)) << l.activeCoefficient;
        EXPECT_TRUE(sameBits(l.passiveCoefficient, e.kp)) << l.passiveCoefficient;
        EXPECT_EQ(l.dryWeightLeft, e.dryLeft);
        EXPECT_EQ(l.saturatedWeightLeft, e.satLeft);
        EXPECT_EQ(l.dryWeightRight, e.dryRight);
        EXPECT_EQ(l.saturatedWeightRight, e.satRight);
        // Both water tables on every layer.
        EXPECT_EQ(l.waterDepthLeft, 3.0f);
        EXPECT_EQ(l.waterDepthRight, 2.5f);
    }
    ASSERT_EQ(records.coefficients.size(), 3u);
    EXPECT_EQ(records.coefficients[0].source, CoefficientSource::given);
    EXPECT_EQ(records.coefficients[1].source, CoefficientSource::rankine);
}

TEST(CaseRecords, FloorOnASoilBottomAndNoWater) {
    std::string text = THREE_SOILS;
    text.replace(text.find("excavation_depth = 7.0"), 22, "excavation_depth = 2");
    text.replace(text.find("water_depth_behind = 2.5\nwater_depth_front = 3.0\n"), 49, "");
    const CaseRecords records = caseRecords(parsed(text));
    EXPECT_EQ(records.problem.layerCount, 3.0f);  // no split
    EXPECT_EQ(records.profile.layers[1].passiveCoefficient, 0.0f);
    EXPECT_EQ(records.profile.layers[2].passiveCoefficient, 3.0f);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(records.profile.layers[i].waterDepthLeft, NO_WATER_DEPTH);
        EXPECT_EQ(records.profile.layers[i].waterDepthRight, NO_WATER_DEPTH);
    }
}

TEST(CaseRecords, SurchargesGoInAsTheirCharacteristicSum) {
    std::string text = THREE_SOILS;
    text.replace(text.find("trial_lengths"), 0, "surcharge = 10.1\nsurcharge_permanent = 5.3\n");
    const CaseFile caseFile = parsed(text);
    EXPECT_EQ(caseFile.surchargeVariable, 10.1f);
    EXPECT_EQ(caseFile.surchargePermanent, 5.3f);
    // One rounding of the sum of the two singles.
    EXPECT_TRUE(sameBits(caseRecords(caseFile).problem.surchargeRight, toSingle(Extended(5.3f) + 10.1f)));
    // A copy with other values, as a combination of the design makes it.
    CaseFile factored = caseFile;
    factored.surchargeVariable = 0;
    EXPECT_EQ(caseRecords(factored).problem.surchargeRight, 5.3f);
    EXPECT_EQ(caseRecords(parsed(THREE_SOILS)).problem.surchargeRight, 0.0f);
}

TEST(CaseRecords, AnUndrainedSoilIsATotalStressLayer) {
    // The clay undrained: Ka = Kp = 1 and its cu for the cohesion.
    std::string text = THREE_SOILS;
    text.replace(text.find("c = 5.0\nka = 0.4217\nkp = 2.3712"), 31, "cu = 40");
    const CaseFile caseFile = parsed(text);
    EXPECT_EQ(*caseFile.soils[2].cu, 40.0f);
    const CaseRecords records = caseRecords(caseFile);
    EXPECT_EQ(records.coefficients[2].source, CoefficientSource::undrained);
    const SoilLayer& clay = records.profile.layers[4];
    EXPECT_EQ(clay.cohesion, 40.0f);
    EXPECT_EQ(clay.activeCoefficient, 1.0f);
    EXPECT_EQ(clay.passiveCoefficient, 1.0f);

    // The same records, bit for bit, as the clay given as Ka = Kp = 1 and
    // c = cu.
    text.replace(text.find("cu = 40"), 7, "c = 40\nka = 1\nkp = 1");
    const CaseRecords given = caseRecords(parsed(text));
    EXPECT_EQ(std::memcmp(&given.profile, &records.profile, sizeof given.profile), 0);

    // In the clay near 20 m, both sides in water (behind from 2.5 m, in
    // front from 3 m): the total vertical stress, less 2cu behind, plus 2cu
    // in front, to the weight of a slice (24 mm) where a slice straddles a
    // boundary.
    const auto sides = std::make_unique<SidePressures>(sidePressures(records.problem, records.profile));
    const int node = 833;
    const double z = 0.024 * node;
    const double behind = 17 * 2 + 18 * 0.5 + 20 * 7.5 + 20.5 * (z - 10);
    const double front = 10 * 4 + 20 * 3 + 20.5 * (z - 10);  // water from 3 m, soil from the floor at 7 m
    EXPECT_NEAR(sides->poreRight[node] + sides->earthRight[node], behind - 2 * 40, 0.5);
    EXPECT_NEAR(sides->poreLeft[node] + sides->earthLeft[node], front + 2 * 40, 0.5);
}

TEST(CaseRecords, WaterHeldAtTheFloorFollowsIt) {
    std::string text = THREE_SOILS;
    text.replace(text.find("water_depth_front = 3.0"), 23, "water_depth_front = \"floor\"");
    CaseFile caseFile = parsed(text);
    EXPECT_TRUE(caseFile.waterFrontAtFloor);
    EXPECT_EQ(*caseFile.waterDepthFront, 7.0f);
    // A copy with a deeper floor, as the over-dig of the design makes it:
    // the water goes down with it.
    caseFile.excavationDepth = 7.5f;
    EXPECT_EQ(*frontWaterDepth(caseFile), 7.5f);
    const CaseRecords records = caseRecords(caseFile);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(records.profile.layers[i].waterDepthLeft, 7.5f) << "layer " << i;
    EXPECT_EQ(*frontWaterDepth(parsed(THREE_SOILS)), 3.0f);
}

TEST(CaseRecords, NumbersAreReadFromTheirTextAsTheDialogueReadsThem) {
    // The decimal lies a hair above the midpoint 0.1000000126659870147705078125
    // of two singles. Its nearest double is that midpoint, which rounds on
    // to the even single below; read once, as the dialogue reads it, the
    // decimal rounds to the single above.
    std::string text = THREE_SOILS;
    text.replace(text.find("ka = 0.36"), 9, "ka = 0.10000001266598701477050781250001");
    const CaseFile caseFile = parsed(text);
    EXPECT_TRUE(sameBits(*caseFile.soils[0].ka, std::strtof("0.10000001266598701477050781250001", nullptr)));
    EXPECT_FALSE(sameBits(*caseFile.soils[0].ka, static_cast<float>(0.10000001266598701477050781250001)));
    text = THREE_SOILS;
    text.replace(text.find("bottom = 10.0"), 13, "bottom = 1_0.0_0");
    EXPECT_EQ(parsed(text).soils[1].bottom, 10.0f);
    // After characters of two bytes on the same line: the columns of the
    // parser count characters.
    const CaseFile inline_ = parsed(
        "anchor_depth = 1\nexcavation_depth = 2\nsoil = [{ name = \"èèèè\", bottom = 5.5, gamma = 1.25, "
        "gamma_sat = 2.5, c = 0.5, ka = 0.10000001266598701477050781250001, kp = 3 }]\n");
    EXPECT_EQ(inline_.soils[0].bottom, 5.5f);
    EXPECT_EQ(inline_.soils[0].c, 0.5f);
    EXPECT_TRUE(sameBits(*inline_.soils[0].ka, std::strtof("0.10000001266598701477050781250001", nullptr)));
    // After a byte order mark, which the parser does not count as a column.
    EXPECT_EQ(parsed("\xEF\xBB\xBF" + THREE_SOILS.substr(THREE_SOILS.find("anchor_depth"))).anchorDepth, 1.5f);
}

// A layer ends on the single of its bottom wherever some thickness makes
// the analysis's running sum land there; a thickness that lands already is
// kept. The floor at 1.2 m and soils to 6.362 and 9.126 m: the second layer
// has no thickness that lands (its sums fall on ties that round away), the
// third lands with 2.7640007, the nearest to 2.764 of those that do.
TEST(CaseRecords, EachLayerEndsOnTheSingleOfItsBottomWhereAThicknessLandsThere) {
    CaseFile caseFile;
    caseFile.excavationDepth = 1.2f;
    caseFile.soils = {{"a", 6.362f, 18, 20, 0, 30.0, {}, {}, {}}, {"b", 9.126f, 18, 20, 0, 30.0, {}, {}, {}}};
    const CaseRecords records = caseRecords(caseFile);
    EXPECT_EQ(records.profile.layers[2].thickness, toSingle(Extended(6.362f) - 1.2f));
    EXPECT_EQ(records.profile.layers[3].thickness, 2.7640007f);
    EXPECT_EQ(records.profile.bottomDepth[3], 9.126f);

    // Random walls of up to four soils, depths of three decimals: each
    // layer against every single within 64 ulps of its depths' difference.
    std::mt19937 draws(25);
    for (int wall = 0; wall < 2000; ++wall) {
        CaseFile c;
        float depth = 0;
        for (int i = 0, soils = 1 + static_cast<int>(draws() % 4); i < soils; ++i) {
            depth = std::strtof(std::to_string(depth + 0.5 + (draws() % 10000) / 1000.0).c_str(), nullptr);
            c.soils.push_back({"s", depth, 18, 20, 0, 30.0, {}, {}, {}});
        }
        c.excavationDepth = c.soils.size() > 1 ? c.soils[0].bottom : 0.0f;
        const CaseRecords r = caseRecords(c);
        float top = 0;
        for (int layer = 1; layer <= static_cast<int>(r.problem.layerCount); ++layer) {
            const float bottom = c.soils[static_cast<std::size_t>(layer - 1)].bottom;
            const float above = r.profile.bottomDepth[layer - 1], today = toSingle(Extended(bottom) - top);
            const auto lands = [&](float t) { return toSingle(Extended(above) + t) == bottom; };
            bool any = false;
            float t = today;
            for (int i = 0; i < 64; ++i) t = std::nextafter(t, 0.0f);
            for (int i = 0; i < 128; ++i, t = std::nextafter(t, INFINITY)) any = any || lands(t);
            SCOPED_TRACE("wall " + std::to_string(wall) + ", layer " + std::to_string(layer));
            EXPECT_EQ(r.profile.bottomDepth[layer] == bottom, any);
            if (lands(today)) {
                EXPECT_EQ(r.profile.layers[layer].thickness, today);
            }
            top = bottom;
        }
    }
}

TEST(EarthPressure, CoefficientsAsInTheTables) {
    // Rankine: φ′ = 30° gives 1/3 and 3.
    EXPECT_NEAR(rankineActive(30), 1.0 / 3.0, 1e-15);
    EXPECT_NEAR(rankinePassive(30), 3.0, 1e-14);
    // Coulomb, vertical wall, level ground: φ′ = 30°, δ = 20°, Ka = 0.2973
    // (horizontal 0.2794); δ = 10°, Kp = 4.143 (horizontal 4.080).
    EXPECT_NEAR(coulombActive(30, 20), 0.29731, 5e-5);
    EXPECT_NEAR(horizontalComponent(coulombActive(30, 20), 20), 0.27938, 5e-5);
    EXPECT_NEAR(coulombPassive(30, 10), 4.1433, 5e-4);
    EXPECT_NEAR(horizontalComponent(coulombPassive(30, 10), 10), 4.0804, 5e-4);
    // Without wall friction Coulomb is Rankine.
    EXPECT_NEAR(coulombActive(32, 0), rankineActive(32), 1e-15);
    EXPECT_NEAR(coulombPassive(32, 0), rankinePassive(32), 1e-13);
    // Where the root reaches 1 there is no passive coefficient.
    EXPECT_TRUE(std::isnan(coulombPassive(50, 50)));
}

TEST(CaseRecords, CoulombStoresTheHorizontalComponentsAndWarnsOfHighPassiveFriction) {
    std::string text = THREE_SOILS;
    text.replace(text.find("trial_lengths"), 0,
                 "earth_pressure = \"coulomb\"\ndelta_active = 20\ndelta_passive = 15\n");
    const CaseRecords records = caseRecords(parsed(text));
    const SoilCoefficients& sand = records.coefficients[1];
    EXPECT_EQ(sand.source, CoefficientSource::coulomb);
    EXPECT_EQ(sand.ka, static_cast<float>(coulombActive(30, 20) * std::cos(20 * M_PI / 180)));
    EXPECT_EQ(records.profile.layers[3].passiveCoefficient, sand.kp);
    EXPECT_TRUE(sand.passiveFrictionHigh);  // 15° > 30°/3
    text.replace(text.find("delta_passive = 15"), 18, "delta_passive = 10");
    EXPECT_FALSE(caseRecords(parsed(text)).coefficients[1].passiveFrictionHigh);
}

// Each row changes THREE_SOILS and names the fault, with its place.
struct FaultCase {
    const char* change;  // the text to replace
    const char* by;
    const char* fault;
};

const FaultCase FAULTS[] = {
    // TOML itself.
    {"gamma = 17.0", "gamma = ", "wall.toml:11:9: Error while parsing key-value pair: expected value, saw '\\n'"},
    // A key outside ASCII must be quoted (and toml++ 3.3 must not meet it
    // undefined), a character beyond ASCII in a string is text.
    {"phi = 30", "φ = 30",
     "wall.toml:23:1: Error while parsing root table: expected keys, tables, whitespace or comments, saw 'φ'"},
    {"phi = 30", "\"φ\" = 30", "wall.toml:23:1: unknown key 'φ'"},
    {"name = \"argilla\"\nbottom = 24.0\ngamma = 19.0\ngamma_sat = 20.5",
     "name = \"argilla \u00e8\"\nbottom = 24.0\ngamma = 19.0\ngamma_sat = 18",
     "wall.toml:29:13: soil.3 (argilla è): gamma_sat = 18 is below the dry unit weight gamma = 19"},
    // Keys: unknown, missing, of the wrong type.
    {"phi = 30", "phii = 30", "wall.toml:23:1: unknown key 'phii'"},
    {"anchor_depth = 1.5\n", "", "wall.toml:1:1: missing key anchor_depth"},
    {"bottom = 2.0\n", "", "wall.toml:8:1: missing key bottom in soil.1"},
    {"name = \"sabbia\"", "name = 3", "wall.toml:18:8: soil.2.name must be a text in quotes"},
    {"gamma = 18.0", "gamma = \"18\"", "wall.toml:20:9: soil.2.gamma must be a number"},
    {"c = 5.0", "c = inf", "wall.toml:30:5: soil.3.c must be a finite number"},
    // A decimal comma, said at the number; a control character of a name
    // or a key written as the shell writes it.
    {"phi = 30", "phi = 30,5", "wall.toml:23:7: 30,5: the decimal separator is the point (30.5)"},
    {"kp = 2.3712", "kp = -2,3712", "wall.toml:32:6: -2,3712: the decimal separator is the point (-2.3712)"},
    {"phi = 30", "\"\\u001b[1m\" = 30", "wall.toml:23:1: unknown key $'\\033''[1m'"},
    {"name = \"sabbia\"\nbottom = 10.0", "name = \"sab\\nbia\"\nbottom = 1.0",
     "wall.toml:19:10: soil.2 ('sab'$'\\n''bia'): bottom = 1 must lie below the bottom above (2 m)"},
    {"trial_lengths = [13.0, 14]", "trial_lengths = [13.0, 14, 15, 16]",
     "wall.toml:6:17: trial_lengths holds 3 values at most"},
    {"trial_lengths = [13.0, 14]", "trial_lengths = 13",
     "wall.toml:6:17: trial_lengths must be a list of numbers, [11.5, 12.0]"},
    // Values.
    {"bottom = 24.0", "bottom = 10.0",
     "wall.toml:27:10: soil.3 (argilla): bottom = 10 must lie below the bottom above (10 m)"},
    {"phi = 30", "phi = 55", "wall.toml:23:7: soil.2 (sabbia): phi = 55 is outside 0 to 50 degrees"},
    {"gamma = 19.0", "gamma = -19.0", "wall.toml:28:9: soil.3.gamma = -19: a unit weight cannot be negative"},
    {"gamma_sat = 20.5", "gamma_sat = 18",
     "wall.toml:29:13: soil.3 (argilla): gamma_sat = 18 is below the dry unit weight gamma = 19"},
    {"phi = 30", "phi = 30\nka = 0.3", "wall.toml:23:7: soil.2 (sabbia): either phi or ka and kp, not both"},
    {"kp = 2.3712\n", "", "wall.toml:31:6: soil.3 (argilla): ka needs kp beside it"},
    {"excavation_depth = 7.0", "excavation_depth = 24",
     "wall.toml:3:20: excavation_depth = 24 is not above 24 m, the bottom of the last soil"},
    {"anchor_depth = 1.5", "anchor_depth = 8",
     "wall.toml:2:16: anchor_depth = 8 lies below the excavation floor (7 m)"},
    {"water_depth_front = 3.0", "water_depth_front = -1",
     "wall.toml:5:21: water_depth_front = -1: the water cannot stand above the top of the wall"},
    {"trial_lengths = [13.0, 14]", "trial_lengths = [13.0, 30]",
     "wall.toml:6:24: trial length 30 must end below the excavation floor (7 m) and not below 24 m, the bottom of the "
     "last soil"},
    {"title", "delta_active = 10\ntitle", "wall.toml:1:16: delta_active is for earth_pressure = coulomb"},
    {"title", "earth_pressure = \"coulomb\"\ndelta_active = 10\ntitle",
     "wall.toml:1:18: earth_pressure = coulomb needs delta_passive"},
    {"title", "earth_pressure = \"coulomb\"\ndelta_active = 10\ndelta_passive = 35\ntitle",
     "wall.toml:3:17: delta_passive = 35 exceeds phi = 30 of soil.2 (sabbia)"},
    {"title", "earth_pressure = \"mononobe\"\ntitle",
     "wall.toml:1:18: earth_pressure must be \"rankine\" or \"coulomb\""},
    // Water held at the floor, surcharges, undrained soils.
    {"water_depth_front = 3.0", "water_depth_front = \"sea\"",
     "wall.toml:5:21: water_depth_front must be a depth in m or \"floor\""},
    {"water_depth_front = 3.0", "surcharge = -5",
     "wall.toml:5:13: surcharge = -5: a surcharge presses on the ground: it cannot be negative"},
    {"water_depth_front = 3.0", "surcharge_permanent = -1.5",
     "wall.toml:5:23: surcharge_permanent = -1.5: a surcharge presses on the ground: it cannot be negative"},
    {"water_depth_front = 3.0", "surcharge = \"10\"", "wall.toml:5:13: surcharge must be a number"},
    {"phi = 30", "cu = 40", "wall.toml:23:6: soil.2 (sabbia): cu (undrained) stands without c"},
    {"sabbia\"\nbottom = 10.0\ngamma = 18.0\ngamma_sat = 20.0\nc = 0.0\nphi = 30",
     "sab\\u0007bia\"\nbottom = 10.0\ngamma = 18.0\ngamma_sat = 20.0\nc = 0.0\ncu = 40",
     "wall.toml:23:6: soil.2 ('sab'$'\\a''bia'): cu (undrained) stands without c"},
    {"c = 0.0\nphi = 30", "cu = 40\nphi = 30",
     "wall.toml:22:6: soil.2 (sabbia): cu (undrained) stands without phi, ka and kp"},
    {"c = 5.0\nka", "cu = 40\nka", "wall.toml:30:6: soil.3 (argilla): cu (undrained) stands without phi, ka and kp"},
    {"c = 0.0\nphi = 30", "cu = -40", "wall.toml:22:6: soil.2.cu = -40: an undrained strength cannot be negative"},
    {"c = 0.0\nphi = 30", "", "wall.toml:17:1: missing key c in soil.2"},
};

TEST(CaseFile, FaultsWithTheirPlace) {
    for (const FaultCase& row : FAULTS) {
        SCOPED_TRACE(row.by);
        std::string text = THREE_SOILS;
        const std::size_t at = text.find(row.change);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::strlen(row.change), row.by);
        const CaseFileReading reading = parseCaseFile(text, "wall.toml");
        ASSERT_FALSE(reading.faults.empty());
        EXPECT_EQ(reading.faults[0], row.fault);
    }
}

TEST(CaseFile, EveryFaultIsSaidInTheOrderOfTheFile) {
    std::string text = THREE_SOILS;
    text.replace(text.find("phi = 30"), 8, "phii = 30");
    text.replace(text.find("gamma = 19.0"), 12, "gamma = \"19\"");
    text.replace(text.find("title"), 5, "titel");
    const CaseFileReading reading = parseCaseFile(text, "wall.toml");
    ASSERT_EQ(reading.faults.size(), 3u);
    EXPECT_EQ(reading.faults[0], "wall.toml:1:1: unknown key 'titel'");
    EXPECT_EQ(reading.faults[1], "wall.toml:23:1: unknown key 'phii'");
    EXPECT_EQ(reading.faults[2], "wall.toml:28:9: soil.3.gamma must be a number");
    // The rules of the values wait for a file whose keys are sound: that
    // soil 2 has no phi is said once the keys are mended.
    text.replace(text.find("titel"), 5, "title");
    text.replace(text.find("gamma = \"19\""), 12, "gamma = 19");
    text.replace(text.find("phii = 30"), 9, "");
    EXPECT_EQ(parseCaseFile(text, "wall.toml").faults,
              std::vector<std::string>{"wall.toml:17:1: soil.2 (sabbia): missing key phi, or ka and kp"});
}

TEST(CaseFile, TablesReadElsewhereAreAcceptedAsTheyAre) {
    const CaseFileReading reading =
        parseCaseFile(THREE_SOILS + "\n[design]\nanything = \"goes\"\n[design.nested]\nx = 1\n", "wall.toml");
    EXPECT_TRUE(reading.faults.empty());
    EXPECT_EQ(positionOf(reading.caseFile, "design").line, 34);
    // Such a table must be a table.
    EXPECT_EQ(parseCaseFile("design = 3\n" + THREE_SOILS, "wall.toml").faults[0],
              "wall.toml:1:10: design must be a table, [design]");
}

// Two trial lengths that read as one number written with a decimal comma:
// a warning of the file, with the place of the first.
TEST(CaseFile, TwoTrialLengthsThatReadAsADecimalComma) {
    const struct {
        const char* lengths;
        const char* warning;
    } cases[] = {
        {"[12,8]",
         "wall.toml:6:18: trial_lengths: 12,8 was read as two trial lengths, 12 m and 8 m; the decimal separator is "
         "the point (12.8)"},
        {"[9, 12,8]",
         "wall.toml:6:21: trial_lengths: 12,8 was read as two trial lengths, 12 m and 8 m; the decimal separator is "
         "the point (12.8)"},
        {"[12, 8]", nullptr},
        {"[12,18]", nullptr},
        {"[12.0,8]", nullptr},
        {"[12,8.0]", nullptr},
    };
    for (const auto& c : cases) {
        std::string text = THREE_SOILS;
        text.replace(text.find("[13.0, 14]"), 10, c.lengths);
        const CaseFileReading reading = parseCaseFile(text, "wall.toml");
        EXPECT_EQ(reading.warnings.size(), c.warning ? 1u : 0u) << c.lengths;
        if (c.warning && !reading.warnings.empty()) {
            EXPECT_EQ(reading.warnings[0], c.warning);
        }
    }
}

TEST(CaseFile, AFileThatCannotBeRead) {
    const CaseFileReading reading = readCaseFile("/nonexistent/wall.toml");
    ASSERT_EQ(reading.faults.size(), 1u);
    EXPECT_EQ(reading.faults[0], "cannot read '/nonexistent/wall.toml': No such file or directory");
}

}  // namespace
