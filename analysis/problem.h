// The records of one problem: the wall and anchor data and the layered soil
// profile, as the user typed them. Every quantity is a single-precision real.
#pragma once

namespace palancola {

constexpr int MAX_LAYERS = 20;
// The trial piles that the dialogue asks for; a case file may give fewer.
constexpr int TRIAL_COUNT = 3;
constexpr float SLICE_COUNT = 1000.0f;
constexpr float WATER_UNIT_WEIGHT = 10.0f;

struct ProblemData {
    float anchorDepth = 0;                 // depth of the anchor row (m)
    float trialLengths[TRIAL_COUNT] = {};  // first, second, third hypothesis (m)
    float layerCount = 0;                  // as typed; never turned into an integer
    // A uniform surcharge on the ground of the retained (right) side at the
    // top of the wall: that side's vertical stress there. The dialogue asks
    // for none; a case file gives it.
    float surchargeRight = 0;  // kN/m2
    // Under an earthquake, water standing in front of the wall above the
    // floor pulls on it (Westergaard): its pressure on the front is less by
    // 7/8·kh·γw·√(h·z), z below the water's surface and h its depth down to
    // the floor, at the nodes from the surface to the floor. kh 0, as the
    // dialogue and every static analysis give it, leaves the water's
    // pressure as it is.
    float frontWaterKh = 0;
    float frontWaterSurface = 0;  // m below the top of the wall
    float frontWaterFloor = 0;    // m below the top of the wall
};

struct SoilLayer {
    float thickness = 0;             // m
    float cohesion = 0;              // kN/m2, both sides
    float activeCoefficient = 0;     // Ka, right (retained) side
    float passiveCoefficient = 0;    // Kp, left (passive) side
    float dryWeightLeft = 0;         // kN/m3
    float saturatedWeightLeft = 0;   // kN/m3
    float waterDepthLeft = 0;        // m from the top of the wall
    float dryWeightRight = 0;        // kN/m3
    float saturatedWeightRight = 0;  // kN/m3
    float waterDepthRight = 0;       // m from the top of the wall
};

// A side of a layer holds soil unless it has no dry weight and no more
// saturated weight than water's: an excavation, perhaps with water in it.
inline bool holdsSoil(float dryWeight, float saturatedWeight) {
    return dryWeight > 0 || saturatedWeight > WATER_UNIT_WEIGHT;
}

struct SoilProfile {
    SoilLayer layers[MAX_LAYERS + 1] = {};   // layer i at index i; index 0 unused
    float bottomDepth[MAX_LAYERS + 1] = {};  // bottom of layer i; bottomDepth[0] = 0
};

// The index a whole-valued real stands for: rounded to the nearest integer,
// ties to even (2.5 gives 2, 3.5 gives 4). A NaN gives -1 and a real beyond
// the range of int32 is held at its edge, so that every result lies outside
// the tables unless the real really names an entry.
long realIndex(float real);

// Stores a layer typed in at the layer counter and sets the bottom depth of
// that layer from the one above. A counter naming no layer of the profile
// (outside 1..MAX_LAYERS) stores nothing.
void setLayer(SoilProfile& profile, float counter, const SoilLayer& layer);

// The layer and the bottom depth at an index. Past the last layer entered the
// tables hold zeros; an index outside the tables reads the same zeros.
const SoilLayer& layerAt(const SoilProfile& profile, long index);
float bottomDepthAt(const SoilProfile& profile, long index);

// The layers the data entry asks for: one for each whole counter from 1 up
// to the layer count as typed, at most MAX_LAYERS (2.5 gives 2, 25 gives
// 20, 0, a negative count or a NaN none).
int enteredLayerCount(const ProblemData& problem);

// Depth of the bottom of the last layer: the bottom depth at the layer
// count. A count past MAX_LAYERS takes the last layer the profile holds; a
// negative count or a NaN gives 0.
float profileDepth(const ProblemData& problem, const SoilProfile& profile);

}  // namespace palancola
