#include "batch/case_rows.h"

#include "analysis/piles.h"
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
    header += ",error\n";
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

void appendCaseRow(std::string& rows, long line, const AnalysisResults& results) {
    rows += std::to_string(line);
    for (int pile = 0; pile < PILE_COUNT; ++pile) appendPile(rows, pileAt(results, pile));
    rows += ",\n";
}

void appendFaultRow(std::string& rows, long line, std::string_view reason) {
    rows += std::to_string(line);
    rows.append(PILE_COUNT * CELLS_PER_PILE, ',');
    rows += ',';
    rows += reason;
    rows += '\n';
}

}  // namespace palancola
