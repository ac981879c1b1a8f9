#include "app/result_messages.h"

#include "io/streams.h"
#include "text/csv_number.h"
#include "text/result_format.h"

namespace palancola {

static const char* const PILE_TITLES[PILE_COUNT] = {"optimized pile", "first trial", "second trial", "third trial"};

// "3 m in layer 1", "0 m in layers 3, 4, 5".
static std::string tableText(const WaterTable& table) {
    std::string text = csvNumber(table.depth) + (table.layers.size() == 1 ? " m in layer " : " m in layers ");
    for (std::size_t i = 0; i < table.layers.size(); ++i) text += (i > 0 ? ", " : "") + std::to_string(table.layers[i]);
    return text;
}

static std::string waterTableText(const ResultWarning& warning) {
    std::string text = std::string("the water table on the ") + (warning.side == Side::left ? "left" : "right") +
                       " side is at " + tableText(warning.first) + " but at ";
    for (std::size_t i = 0; i < warning.others.size(); ++i)
        text += (i > 0 ? " and at " : "") + tableText(warning.others[i]);
    return text + "; the method takes each layer's own table, so check that one table was not meant";
}

std::string resultWarningText(const ResultWarning& warning, const ProblemData& problem,
                              const AnalysisResults& results) {
    if (warning.kind == ResultWarningKind::waterTableDiffers) return waterTableText(warning);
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
        warn(resultWarningText(warning, problem, results));
}

}  // namespace palancola
