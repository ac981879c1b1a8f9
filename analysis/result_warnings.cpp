#include "analysis/result_warnings.h"

#include <algorithm>
#include <cmath>

namespace palancola {

static bool allFinite(const PileSolution& s) {
    for (float value : {s.pileLength, s.anchorForce, s.maxMoment, s.maxMomentDepth, s.toeShear, s.toeMoment})
        if (!std::isfinite(value)) return false;
    return true;
}

// The field has four positions before the point, one of them the minus
// sign's when the value is negative. The singles nearest the two edges:
// 9999.999 (9999.9990234375) shows as it is, and the next single up is
// 10000; -999.9995 as a single is -999.99951171875, which rounds to
// -1000.000, and the next one toward zero, -999.99945068359375, shows as
// -999.999.
bool overflowsResultField(float value) {
    return std::isfinite(value) && (value >= 10000.0f || value <= -999.99951171875f);
}

// A length or a force of the block (the moments aside: a wall may carry a
// large one) too wide for the field.
static bool lengthOrForceOverflows(const PileSolution& s) {
    for (float value : {s.pileLength, s.maxMomentDepth, s.anchorForce, s.toeShear})
        if (overflowsResultField(value)) return true;
    return false;
}

static ResultWarning warningOf(ResultWarningKind kind, int pile) {
    ResultWarning warning;
    warning.kind = kind;
    warning.pile = pile;
    return warning;
}

static void addPileWarnings(std::vector<ResultWarning>& warnings, const ProblemData& problem, int pile,
                            const PileResult& result, float profileDepth) {
    const PileSolution& s = result.solution;
    bool explained = false;
    if (pile == 0 && result.toeIndex < 0) {
        warnings.push_back(warningOf(ResultWarningKind::noEmbedment, pile));
        explained = true;
    }
    // The trial's length as typed: the length its block shows is NaN when
    // the profile has no depth.
    if (pile > 0 && problem.trialLengths[pile - 1] > profileDepth) {
        warnings.push_back(warningOf(ResultWarningKind::trialBeyondProfile, pile));
        explained = true;
    }
    if (s.toeShear < 0) warnings.push_back(warningOf(ResultWarningKind::negativeToeForce, pile));
    if (!explained && !allFinite(s)) warnings.push_back(warningOf(ResultWarningKind::notFinite, pile));
    if (lengthOrForceOverflows(s)) warnings.push_back(warningOf(ResultWarningKind::fieldOverflow, pile));
}

static bool sameDepth(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

static void addWaterTableWarning(std::vector<ResultWarning>& warnings, const SoilProfile& profile, int layers,
                                 Side side) {
    const auto waterDepth = [&](int layer) {
        const SoilLayer& l = profile.layers[layer];
        return side == Side::left ? l.waterDepthLeft : l.waterDepthRight;
    };
    ResultWarning warning = warningOf(ResultWarningKind::waterTableDiffers, -1);
    warning.side = side;
    warning.first = {waterDepth(1), {1}};
    for (int layer = 2; layer <= layers; ++layer) {
        const float depth = waterDepth(layer);
        if (sameDepth(depth, warning.first.depth)) {
            warning.first.layers.push_back(layer);
            continue;
        }
        auto table = std::find_if(warning.others.begin(), warning.others.end(),
                                  [depth](const WaterTable& other) { return sameDepth(other.depth, depth); });
        if (table == warning.others.end()) table = warning.others.insert(warning.others.end(), {depth, {}});
        table->layers.push_back(layer);
    }
    if (!warning.others.empty()) warnings.push_back(warning);
}

std::vector<ResultWarning> resultWarnings(const ProblemData& problem, const SoilProfile& profile,
                                          const AnalysisResults& results, int trials) {
    std::vector<ResultWarning> warnings;
    for (int pile = 0; pile < PILE_COUNT && pile <= trials; ++pile)
        addPileWarnings(warnings, problem, pile, pileAt(results, pile), results.profileDepth);
    const int layers = enteredLayerCount(problem);
    addWaterTableWarning(warnings, profile, layers, Side::left);
    addWaterTableWarning(warnings, profile, layers, Side::right);
    return warnings;
}

const char* warningCode(ResultWarningKind kind) {
    switch (kind) {
    case ResultWarningKind::noEmbedment: return "no_embedment";
    case ResultWarningKind::negativeToeForce: return "negative_toe_force";
    case ResultWarningKind::trialBeyondProfile: return "beyond_profile";
    case ResultWarningKind::notFinite: return "not_finite";
    case ResultWarningKind::fieldOverflow: return "field_overflow";
    case ResultWarningKind::waterTableDiffers: return "water_table_differs";
    }
    return "";
}

}  // namespace palancola
