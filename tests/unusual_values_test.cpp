// Values of the records outside the ranges in which such walls are built,
// on the worked example with one value changed: which are warned of, and
// where the dialogue's excavation (a side without soil) is not.
#include "analysis/unusual_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/worked_example.h"

using namespace palancola;

namespace {

std::string keys(const Wall& wall, int trials = TRIAL_COUNT) {
    std::string text;
    for (const UnusualValue& value : unusualValues(wall.data, wall.profile, trials))
        text += (text.empty() ? "" : " ") + unusualValueKey(value);
    return text;
}

TEST(UnusualValues, OutsideTheRangesOfSuchWalls) {
    const struct {
        const char* change;
        void (*apply)(Wall&);
        const char* keys;
    } cases[] = {
        {"none", [](Wall&) {}, ""},
        // The ends of each range are inside it.
        {"ends",
         [](Wall& w) {
             w.data.anchorDepth = 60;
             SoilLayer& l = w.profile.layers[2];
             l.dryWeightRight = 10;
             l.saturatedWeightRight = 25;
             l.dryWeightLeft = 25;
             l.saturatedWeightLeft = 15;
             l.cohesion = 200;
         },
         ""},
        {"anchor", [](Wall& w) { w.data.anchorDepth = 60.001f; }, "anchor_depth"},
        {"trial", [](Wall& w) { w.data.trialLengths[2] = 720; }, "trial_lengths.3"},
        {"profile",
         [](Wall& w) {
             setLayer(w.profile, 2.0f, {100, 0, 0.3f, 3.3f, 18, 20, 100, 18, 20, 100});
         },
         "profile_depth"},
        {"cohesion", [](Wall& w) { w.profile.layers[1].cohesion = 250; }, "layer.1.c"},
        {"weights in N/m3",
         [](Wall& w) {
             SoilLayer& l = w.profile.layers[2];
             l.dryWeightLeft = l.dryWeightRight = 18000;
             l.saturatedWeightLeft = l.saturatedWeightRight = 20000;
         },
         "layer.2.gamma_left layer.2.gamma_sat_left layer.2.gamma_right layer.2.gamma_sat_right"},
        {"dry below 10", [](Wall& w) { w.profile.layers[2].dryWeightRight = 9.99f; }, "layer.2.gamma_right"},
        {"saturated below 15", [](Wall& w) { w.profile.layers[2].saturatedWeightLeft = 14; }, "layer.2.gamma_sat_left"},
        // The excavation as the dialogue enters it, dry or under standing
        // water, holds no soil; a saturated soil under it entered without
        // its dry weight does.
        {"water standing", [](Wall& w) { w.profile.layers[1].saturatedWeightLeft = 10; }, ""},
        {"saturated only", [](Wall& w) { w.profile.layers[1].saturatedWeightLeft = 20; }, "layer.1.gamma_left"},
        // A NaN or an infinity is no unit slipped: the results say so.
        {"not finite",
         [](Wall& w) {
             w.data.anchorDepth = INFINITY;
             w.profile.layers[2].cohesion = NAN;
         },
         ""},
        // A layer not entered is not looked at.
        {"not entered", [](Wall& w) { w.profile.layers[3].cohesion = 500; }, ""},
    };
    for (const auto& c : cases) {
        Wall wall = workedExampleWall();
        c.apply(wall);
        EXPECT_EQ(keys(wall), c.keys) << c.change;
    }
    Wall trials = workedExampleWall(84, 78, 72);
    EXPECT_EQ(keys(trials, 1), "trial_lengths.1");
}

}  // namespace
