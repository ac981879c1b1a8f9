/*
 * Checks entered values against fixed ranges and lists those that fall outside. unusualValues
 * passes the values one by one to a Finder, which keeps a record of each unusual one, so the list
 * follows the order of the calls. unusualValueKey later turns a record into a text key from its
 * place, index, quantity and side. The ranges and keys also cover the friction angle and the
 * soils, which unusualValues itself doesn't look at.
 */
#include "analysis/unusual_values.h"

#include <cmath>
#include <limits>

namespace palancola {

UsualRange usualRange(UsualQuantity quantity) {
    // No finite value is below minus infinity, so a range that starts here is tested at its upper
    // end only.
    constexpr float NONE = -std::numeric_limits<float>::infinity();
    switch (quantity) {
    case UsualQuantity::dryUnitWeight: return {10.0f, 25.0f};        // kN/m3
    case UsualQuantity::saturatedUnitWeight: return {15.0f, 25.0f};  // kN/m3
    case UsualQuantity::frictionAngle: return {15.0f, 45.0f};        // degrees
    case UsualQuantity::cohesion: return {NONE, 200.0f};             // kN/m2
    case UsualQuantity::depth: return {NONE, 60.0f};                 // m
    }
    // Reached only by a value that is none of the enumerators: the range is open at both ends, so
    // nothing is unusual in it.
    return {NONE, std::numeric_limits<float>::infinity()};
}

bool isUnusual(UsualQuantity quantity, double value) {
    const UsualRange range = usualRange(quantity);
    // Both ends are usual: a cohesion of 200 passes and 200.5 is reported.
    return std::isfinite(value) && (value < range.low || value > range.high);
}

namespace {

// The values found, in the order they are looked at.
struct Finder {
    std::vector<UnusualValue> found;

    void look(UsualQuantity quantity, ValuePlace place, int index, float value, Side side = Side::right) {
        if (!isUnusual(quantity, value)) return;
        UnusualValue unusual;
        unusual.quantity = quantity;
        unusual.place = place;
        unusual.index = index;
        unusual.side = side;
        unusual.value = value;
        found.push_back(unusual);
    }

    // A side's unit weights, unless it holds no soil: the excavation as
    // the dialogue enters it, with or without water standing in it.
    void lookAtSide(int layer, Side side, float dryWeight, float saturatedWeight) {
        // Both weights must match exactly. A dry weight of 0 with a saturated weight of 20 is
        // still looked at, and gives one warning, for the dry weight.
        if (dryWeight == 0.0f && (saturatedWeight == 0.0f || saturatedWeight == WATER_UNIT_WEIGHT)) return;
        look(UsualQuantity::dryUnitWeight, ValuePlace::layer, layer, dryWeight, side);
        look(UsualQuantity::saturatedUnitWeight, ValuePlace::layer, layer, saturatedWeight, side);
    }
};

}  // namespace

std::vector<UnusualValue> unusualValues(const ProblemData& problem, const SoilProfile& profile, int trials) {
    Finder finder;
    finder.look(UsualQuantity::depth, ValuePlace::anchorDepth, 0, problem.anchorDepth);
    // The second bound keeps the index inside trialLengths when trials is larger than the array;
    // trials are numbered from 1, the array from 0.
    for (int trial = 1; trial <= trials && trial <= TRIAL_COUNT; ++trial)
        finder.look(UsualQuantity::depth, ValuePlace::trialLength, trial, problem.trialLengths[trial - 1]);
    finder.look(UsualQuantity::depth, ValuePlace::profileDepth, 0, profileDepth(problem, profile));
    for (int i = 1; i <= enteredLayerCount(problem); ++i) {
        const SoilLayer& layer = profile.layers[i];
        finder.lookAtSide(i, Side::left, layer.dryWeightLeft, layer.saturatedWeightLeft);
        finder.lookAtSide(i, Side::right, layer.dryWeightRight, layer.saturatedWeightRight);
        finder.look(UsualQuantity::cohesion, ValuePlace::layer, i, layer.cohesion);
    }
    return finder.found;
}

static const char* soilKey(UsualQuantity quantity) {
    switch (quantity) {
    case UsualQuantity::dryUnitWeight: return "gamma";
    case UsualQuantity::saturatedUnitWeight: return "gamma_sat";
    case UsualQuantity::frictionAngle: return "phi";
    case UsualQuantity::cohesion: return "c";
    case UsualQuantity::depth: return "bottom";
    }
    return "";
}

std::string unusualValueKey(const UnusualValue& value) {
    switch (value.place) {
    case ValuePlace::anchorDepth: return "anchor_depth";
    case ValuePlace::excavationDepth: return "excavation_depth";
    case ValuePlace::trialLength: return "trial_lengths." + std::to_string(value.index);
    case ValuePlace::profileDepth: return "profile_depth";
    case ValuePlace::soil: return "soil." + std::to_string(value.index) + "." + soilKey(value.quantity);
    // Leaves the switch for the code below it, which builds the layer keys.
    case ValuePlace::layer: break;
    }
    std::string key = "layer." + std::to_string(value.index) + "." + soilKey(value.quantity);
    // Only unit weights differ by side. The side of a cohesion record is just the default, so
    // layer 2 gives "layer.2.c" with no suffix.
    if (value.quantity == UsualQuantity::dryUnitWeight || value.quantity == UsualQuantity::saturatedUnitWeight)
        key += value.side == Side::left ? "_left" : "_right";
    return key;
}

}  // namespace palancola
