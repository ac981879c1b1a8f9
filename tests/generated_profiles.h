// Walls drawn from a fixed seed, for the embedment search: plausible ones
// (an excavation over layered soil, with or without water, an anchor in the
// upper part) and adversarial ones (thin and many layers, huge and tiny
// values, anchors at the top, on a node and below the profile, negative
// coefficients, infinities and NaNs). The same seed gives the same walls on
// every machine: the draws use no library distribution.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/numbers.h"

namespace palancola {

struct GeneratedWall {
    ProblemData data;
    SoilProfile profile;
};

class WallDraws {
public:
    explicit WallDraws(uint64_t seed) : state_(seed) {}

    uint64_t next() {  // splitmix64
        uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
    bool chance(double p) { return uniform01() < p; }
    double uniform01() { return static_cast<double>(next() >> 11) * 0x1p-53; }
    float uniform(double low, double high) { return static_cast<float>(low + (high - low) * uniform01()); }

private:
    uint64_t state_;
};

// A wall as drawn: the anchor and the layers, before they are entered.
struct WallDraft {
    float anchorDepth = 0;
    std::vector<SoilLayer> layers;
};

// The records as the dialogue fills them: each layer entered with its
// counter, the count as typed.
inline GeneratedWall enterWall(const WallDraft& draft, WallDraws& draws) {
    GeneratedWall wall;
    wall.data.anchorDepth = draft.anchorDepth;
    float counter = 0.0f;
    for (const SoilLayer& layer : draft.layers) {
        counter = toSingle(Extended(1.0f) + counter);
        setLayer(wall.profile, counter, layer);
    }
    wall.data.layerCount = counter;
    const float depth = profileDepth(wall.data, wall.profile);
    for (float& length : wall.data.trialLengths) length = draws.uniform(0, 1.2 * depth);
    return wall;
}

// An excavation of 2 to 8 m (no soil on the left, Kp 0 or a harmless Kp
// without cohesion), then one to four layers of sand or clay on both sides;
// a water table behind the wall and in front of it, or none; an anchor in
// the upper half of the excavation, at the top now and then.
inline WallDraft plausibleDraft(WallDraws& draws) {
    WallDraft draft;
    const float excavation = draws.uniform(2, 8);
    const bool water = draws.chance(0.5);
    const float waterRight = water ? draws.uniform(0, excavation) : 100.0f;
    const bool waterInFront = water && draws.chance(0.5);
    const float waterLeft = waterInFront ? draws.uniform(excavation / 2, excavation) : (water ? excavation : 100.0f);
    const float dryRight = draws.uniform(16, 20);
    draft.layers.push_back({excavation, 0, draws.uniform(0.25, 0.45), draws.chance(0.5) ? 0.0f : 3.0f, 0,
                            waterInFront ? 10.0f : 0.0f, waterLeft, dryRight, dryRight + draws.uniform(1, 3),
                            waterRight});
    const int below = 1 + draws.below(4);
    for (int i = 0; i < below; ++i) {
        const bool clay = draws.chance(0.3);
        const float dry = draws.uniform(16, 20);
        const float saturated = dry + draws.uniform(1, 3);
        const float ka = clay ? draws.uniform(0.35, 0.6) : draws.uniform(0.2, 0.4);
        const float kp = clay ? draws.uniform(1.6, 2.8) : draws.uniform(2.5, 6);
        draft.layers.push_back({draws.uniform(1, 12), clay ? draws.uniform(2, 25) : 0.0f, ka, kp, dry, saturated,
                                waterLeft, dry, saturated, waterRight});
    }
    draft.anchorDepth = draws.chance(0.1) ? 0.0f : draws.uniform(0, excavation / 2);
    return draft;
}

inline GeneratedWall plausibleWall(WallDraws& draws) {
    const WallDraft draft = plausibleDraft(draws);
    return enterWall(draft, draws);
}

// A value the formulas must take as it comes.
inline float strangeValue(WallDraws& draws) {
    const float inf = std::numeric_limits<float>::infinity();
    const float values[] = {0.0f,  -0.0f,  1e-3f, 1e-30f, 1e-40f,        1e-45f, -1e-40f, 1e30f, -1e30f,
                            3e38f, -3e38f, inf,   -inf,   std::nanf(""), -1.0f,  -20.0f,  0.5f,  1e6f};
    return values[draws.below(sizeof values / sizeof values[0])];
}

inline float& layerField(SoilLayer& layer, int field) {
    float* fields[] = {&layer.thickness,          &layer.cohesion,       &layer.activeCoefficient,
                       &layer.passiveCoefficient, &layer.dryWeightLeft,  &layer.saturatedWeightLeft,
                       &layer.waterDepthLeft,     &layer.dryWeightRight, &layer.saturatedWeightRight,
                       &layer.waterDepthRight};
    return *fields[field];
}

// Any soil at all: each value drawn from a wide range.
inline SoilLayer randomLayer(WallDraws& draws, float thickness) {
    return {thickness,
            draws.uniform(0, 40),
            draws.uniform(0, 1),
            draws.uniform(0, 8),
            draws.uniform(0, 22),
            draws.uniform(0, 22),
            draws.uniform(-2, 30),
            draws.uniform(0, 22),
            draws.uniform(0, 22),
            draws.uniform(-2, 30)};
}

// A plausible wall, thin layers between thick ones, or the table full of
// random layers; then one to three values changed for strange ones, and as
// often as not an anchor at the top, above it, on a node (where the lever
// arm of the next node can vanish), at or below the bottom, or strange; now
// and then a layer count between layers or past the table.
inline GeneratedWall adversarialWall(WallDraws& draws) {
    WallDraft draft;
    switch (draws.below(3)) {
    case 0: draft = plausibleDraft(draws); break;
    case 1:
        for (int i = 0; i < 6; ++i) {
            const float thin[] = {0.0f, 1e-3f, 1e-6f, 0.01f};
            draft.layers.push_back(
                randomLayer(draws, draws.chance(0.5) ? thin[draws.below(4)] : draws.uniform(0.5, 6)));
        }
        draft.anchorDepth = draws.uniform(0, 3);
        break;
    default:
        for (int i = 0; i < MAX_LAYERS; ++i) draft.layers.push_back(randomLayer(draws, draws.uniform(0, 2)));
        draft.anchorDepth = draws.uniform(0, 10);
        break;
    }
    const int changes = 1 + draws.below(3);
    for (int i = 0; i < changes; ++i) {
        SoilLayer& layer = draft.layers[static_cast<size_t>(draws.below(static_cast<int>(draft.layers.size())))];
        if (draws.chance(0.8)) layerField(layer, draws.below(10)) = strangeValue(draws);
    }
    GeneratedWall wall = enterWall(draft, draws);
    if (draws.chance(0.1)) wall.data.layerCount = draws.uniform(-1, 25);

    const float depth = profileDepth(wall.data, wall.profile);
    const float sliceHeight = toSingle(Extended(depth) / SLICE_COUNT);
    switch (draws.below(8)) {
    case 0: wall.data.anchorDepth = 0.0f; break;
    case 1: wall.data.anchorDepth = -draws.uniform(0, 3); break;
    case 2: wall.data.anchorDepth = toSingle(Extended(sliceHeight) * draws.below(1001)); break;
    case 3: wall.data.anchorDepth = draws.chance(0.5) ? depth : toSingle(Extended(depth) + 1.0f); break;
    case 4: wall.data.anchorDepth = strangeValue(draws); break;
    default: break;
    }
    return wall;
}

inline std::vector<GeneratedWall> plausibleWalls(int count, uint64_t seed) {
    WallDraws draws(seed);
    std::vector<GeneratedWall> walls;
    for (int i = 0; i < count; ++i) walls.push_back(plausibleWall(draws));
    return walls;
}

inline std::vector<GeneratedWall> adversarialWalls(int count, uint64_t seed) {
    WallDraws draws(seed);
    std::vector<GeneratedWall> walls;
    for (int i = 0; i < count; ++i) walls.push_back(adversarialWall(draws));
    return walls;
}

}  // namespace palancola
