#include "batch/case_rows.h"

#include "analysis/piles.h"
#include "analysis/result_warnings.h"
#include "text/csv_number.h"

namespace palancola {

static const char* const PILE_COLUMNS[] = {
    // The result block.
    "length_m", "anchor_force_kN", "max_moment_kNm", "max_moment_depth_m", "toe_shear_kN", "toe_moment_kNm",
    // The pile's own extremes.
    "moment_pos_kNm", "moment_pos_depth_m", "moment_neg_kNm", "moment_neg_depth_m", "shear_abs_kN",
    "shear_abs_depth_m"};
constexpr int CELLS_PER_PILE = sizeof PILE_COLUMNS / sizeof PILE_COLUMNS[0];

std::string caseRowsHeader() {
    std::string header = "line";
    for (const PileNames& pile : PILES) {
        for (const char* column : PILE_COLUMNS) {
            header += ',';
            header += pile.key;
            header += '_';
            header += column;
        }
    }
    header += ",error,warnings\n";
    return header;
}

static void appendValue(std::string& rows, float value) {
    rows += ',';
    appendCsvNumber(rows, value);
}

static void appendPeak(std::string& rows, const DiagramPeak& peak) {
    if (!peak.found) {
        rows += ",,";
        return;
    }
    appendValue(rows, peak.value);
    appendValue(rows, peak.depth);
}

static void appendPile(std::string& rows, const PileResult& pile) {
    const PileSolution& s = pile.solution;
    appendValue(rows, s.pileLength);
    appendValue(rows, s.anchorForce);
    appendValue(rows, s.maxMoment);
    appendValue(rows, s.maxMomentDepth);
    appendValue(rows, s.toeShear);
    appendValue(rows, s.toeMoment);
    appendPeak(rows, pile.extremes.positiveMoment);
    appendPeak(rows, pile.extremes.negativeMoment);
    appendPeak(rows, pile.extremes.shear);
}

static const char* warningSubject(const ResultWarning& warning) {
    if (warning.pile >= 0) return PILES[warning.pile].key;
    return warning.side == Side::left ? "left" : "right";
}

bool appendCaseRow(std::string& rows, long line, const ProblemData& problem, const SoilProfile& profile,
                   const AnalysisResults& results, int trials, const std::vector<UnusualValue>& unusualValues) {
    rows += std::to_string(line);
    // A trial the input does not give has empty cells.
    for (int pile = 0; pile < PILE_COUNT; ++pile) {
        if (pile <= trials)
            appendPile(rows, pileAt(results, pile));
        else
            rows.append(CELLS_PER_PILE, ',');
    }
    rows += ",,";
    bool first = true;
    const auto code = [&rows, &first](const std::string& subject, const char* what) {
        if (!first) rows += ';';
        first = false;
        rows += subject;
        rows += ':';
        rows += what;
    };
    for (const UnusualValue& value : unusualValues) code(unusualValueKey(value), "outside_usual_range");
    for (const ResultWarning& warning : resultWarnings(problem, profile, results, trials))
        code(warningSubject(warning), warningCode(warning.kind));
    rows += '\n';
    return !first;
}

void appendFaultRow(std::string& rows, long line, std::string_view reason) {
    rows += std::to_string(line);
    rows.append(PILE_COUNT * CELLS_PER_PILE, ',');
    rows += ',';
    rows += reason;
    rows += ",\n";
}

}  // namespace palancola
