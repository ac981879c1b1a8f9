#include "app/result_messages.h"

#include "io/streams.h"
#include "text/csv_number.h"
#include "text/result_format.h"

namespace palancola {

static const char* const PILE_TITLES[PILE_COUNT] = {"optimized pile", "first trial", "second trial", "third trial"};

static std::string waterTableText(const ResultWarning& warning, const SoilProfile& profile) {
    const bool left = warning.side == Side::left;
    const auto depth = [&](int layer) {
        const SoilLayer& l = profile.layers[layer];
        return csvNumber(left ? l.waterDepthLeft : l.waterDepthRight);
    };
    std::string text = std::string("the water table on the ") + (left ? "left" : "right") + " side is at " +
                       depth(1) + " m in layer 1 but at ";
    for (std::size_t i = 0; i < warning.layers.size(); ++i) {
        if (i > 0) text += ", ";
        text += depth(warning.layers[i]) + " m in layer " + std::to_string(warning.layers[i]);
    }
    return text + "; the method takes each layer's own table, so check that one table was not meant";
}

std::string resultWarningText(const ResultWarning& warning, const ProblemData& problem, const SoilProfile& profile,
                              const AnalysisResults& results) {
    if (warning.kind == ResultWarningKind::waterTableDiffers) return waterTableText(warning, profile);
    std::string text = PILE_TITLES[warning.pile];
    if (warning.pile > 0) text += " (" + csvNumber(problem.trialLengths[warning.pile - 1]) + " m)";
    text += ": ";
    const PileSolution& solution = pileAt(results, warning.pile).solution;
    switch (warning.kind) {
    case ResultWarningKind::noEmbedment:
        return text + "no embedment found inside the profile (the search ran out of nodes): its values are no design";
    case ResultWarningKind::negativeToeForce:
        return text + "the toe force is negative (" + trimmedResultValue(solution.toeShear) +
               " kN/m): shorter than the free-earth length, the wall is not in equilibrium at this length";
    case ResultWarningKind::trialBeyondProfile:
        return text + "longer than the profile (" + csvNumber(results.profileDepth) + " m): its values are no design";
    case ResultWarningKind::notFinite: return text + "a value of its results is not finite";
    case ResultWarningKind::waterTableDiffers: break;
    }
    return text;
}

void sayResultWarnings(const ProblemData& problem, const SoilProfile& profile, const AnalysisResults& results) {
    for (const ResultWarning& warning : resultWarnings(problem, profile, results))
        warn(resultWarningText(warning, problem, profile, results));
}

}  // namespace palancola
