// The keys a study varies: found by their names in the case, and set from
// the text of a cell.
#include "case/case_keys.h"

#include <gtest/gtest.h>

using namespace palancola;

namespace {

// The two soils state their strength in different ways, soil 1 by phi and soil 2 by ka with kp, so
// a test can see one way displace another. The two soils and two trial lengths also set the bounds
// that numbered keys are checked against.
CaseFile twoSoils() {
    CaseFile c;
    c.anchorDepth = 1.5f;
    c.excavationDepth = 6;
    c.waterDepthFront = 3;
    c.trialLengths = {10, 11};
    c.soils.resize(2);
    c.soils[0].phi = 30;
    c.soils[1].ka = 0.4f;
    c.soils[1].kp = 2.5f;
    return c;
}

// Numbers in keys count from 1. One past the end is answered with the case's own count, while 0, a
// misspelt field or a missing field is an unknown key. A key is found even where the case holds no
// value for it: soil.2.phi is found though soil 2 gives only ka and kp.
TEST(CaseKeys, NamesTheCaseHasOrNot) {
    const CaseFile c = twoSoils();
    const struct {
        const char* name;
        const char* why;  // empty: found
    } names[] = {
        {"excavation_depth", ""},
        {"soil.2.phi", ""},
        {"trial_lengths.2", ""},
        {"delta_passive", ""},
        {"surcharge", ""},
        {"surcharge_permanent", ""},
        {"soil.2.cu", ""},
        {"soil.3.cu", "soil.3.cu: the case has 2 soils"},
        {"soil.3.phi", "soil.3.phi: the case has 2 soils"},
        {"trial_lengths.3", "trial_lengths.3: the case has 2 trial lengths"},
        {"soil.0.c", "unknown key 'soil.0.c'"},
        {"soil.1.phii", "unknown key 'soil.1.phii'"},
        {"soil.1", "unknown key 'soil.1'"},
        {"title", "unknown key 'title'"},
        {"", "unknown key ''"},
    };
    for (const auto& row : names) {
        CaseKey key;
        std::string why;
        // An empty why in the table stands for both outcomes: the lookup succeeds and leaves no
        // message.
        EXPECT_EQ(findCaseKey(c, row.name, key, why), *row.why == '\0') << row.name;
        EXPECT_EQ(why, row.why);
    }
}

// Looks the key up, then sets it; an empty fault means the cell must be accepted. A failed
// ASSERT_TRUE leaves only this helper, so the calling test goes on with the case unchanged.
void set(CaseFile& c, const char* name, const char* text, const std::string& fault = "") {
    CaseKey key;
    std::string why;
    ASSERT_TRUE(findCaseKey(c, name, key, why)) << why;
    EXPECT_EQ(setCaseKey(c, key, text), fault) << name << " = " << text;
}

TEST(CaseKeys, ValuesFromTheirCells) {
    CaseFile c = twoSoils();
    set(c, "excavation_depth", " 7.25 ");
    EXPECT_EQ(c.excavationDepth, 7.25f);
    set(c, "trial_lengths.2", "12");
    EXPECT_EQ(c.trialLengths[1], 12.0f);
    // One way of giving a soil's strength.
    set(c, "soil.2.phi", "28.5");
    EXPECT_EQ(*c.soils[1].phi, 28.5);
    // These test whether a value is present, not its size, so a ka of 0 would still count as
    // given.
    EXPECT_FALSE(c.soils[1].ka || c.soils[1].kp);
    set(c, "soil.1.ka", "0.3");
    EXPECT_FALSE(c.soils[0].phi);
    EXPECT_EQ(*c.soils[0].ka, 0.3f);
    // An empty cell: no water in front; a required key must have a value.
    set(c, "water_depth_front", "");
    EXPECT_FALSE(c.waterDepthFront);
    set(c, "anchor_depth", " ", "anchor_depth: no value");
    set(c, "soil.1.c", "12abc", "soil.1.c is not a finite number");
    set(c, "soil.1.gamma", "inf", "soil.1.gamma is not a finite number");
    // Surcharges: an empty cell is none.
    set(c, "surcharge", "12.5");
    set(c, "surcharge_permanent", "4");
    // Read only after both keys are set, so a key writing to the other's field would show.
    EXPECT_EQ(c.surchargeVariable, 12.5f);
    EXPECT_EQ(c.surchargePermanent, 4.0f);
    set(c, "surcharge", "");
    EXPECT_EQ(c.surchargeVariable, 0.0f);
}

TEST(CaseKeys, UndrainedStrengthAndTheOtherWays) {
    CaseFile c = twoSoils();
    // Starts from a nonzero c so that its clearing by cu can be seen.
    c.soils[0].c = 5;
    set(c, "soil.1.cu", "40");
    EXPECT_EQ(*c.soils[0].cu, 40.0f);
    EXPECT_FALSE(c.soils[0].phi || c.soils[0].ka || c.soils[0].kp);
    // Unlike the optional strengths, c is a plain number, so it is cleared to 0.
    EXPECT_EQ(c.soils[0].c, 0.0f);
    set(c, "soil.1.phi", "30");
    EXPECT_FALSE(c.soils[0].cu);
    set(c, "soil.2.cu", "25");
    set(c, "soil.2.ka", "0.4");
    EXPECT_FALSE(c.soils[1].cu);
    set(c, "soil.2.cu", "25");
    set(c, "soil.2.c", "3");
    EXPECT_FALSE(c.soils[1].cu);
    EXPECT_EQ(c.soils[1].c, 3.0f);
}

TEST(CaseKeys, WaterHeldAtTheFloorMovesWithIt) {
    CaseFile c = twoSoils();
    c.waterFrontAtFloor = true;
    // Equal to the excavation depth of 6, as the flag implies; setting the depth to 7.5 must then
    // carry the water to 7.5.
    c.waterDepthFront = 6;
    set(c, "excavation_depth", "7.5");
    EXPECT_EQ(*c.waterDepthFront, 7.5f);
    EXPECT_TRUE(c.waterFrontAtFloor);
    // A level of its own ends the hold.
    set(c, "water_depth_front", "4");
    EXPECT_FALSE(c.waterFrontAtFloor);
    set(c, "excavation_depth", "8");
    EXPECT_EQ(*c.waterDepthFront, 4.0f);
}

}  // namespace
