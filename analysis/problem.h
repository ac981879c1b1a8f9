// The records of one problem: the wall and anchor data and the layered soil
// profile, as the user typed them. Every quantity is a single-precision real.
#pragma once

constexpr int MAX_LAYERS = 20;
constexpr float SLICE_COUNT = 1000.0f;
constexpr float WATER_UNIT_WEIGHT = 10.0f;

struct ProblemData {
    float anchorDepth = 0;        // depth of the anchor row (m)
    float trialLengths[3] = {};   // first, second, third hypothesis (m)
    float layerCount = 0;         // as typed; never turned into an integer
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

struct SoilProfile {
    SoilLayer layers[MAX_LAYERS + 1] = {};    // layer i at index i; index 0 unused
    float bottomDepth[MAX_LAYERS + 1] = {};   // bottom of layer i; bottomDepth[0] = 0
};
