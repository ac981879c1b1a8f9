/*
 * Builds the text of a study's CSV in memory and leaves the writing to the caller. The header and
 * the rows agree only by order: the names in PILE_COLUMNS must follow the sequence in which
 * appendPile writes its values. A good row and a fault row carry the same number of cells, and
 * both end in a line feed, which analyseCase in study.cpp takes off and puts back when design
 * cells follow.
 */
#include "batch/case_rows.h"

#include "analysis/piles.h"
#include "analysis/result_warnings.h"
#include "text/csv_number.h"

namespace palancola {

// A name added here needs its value at the same place in appendPile, or later cells fall under the
// wrong heading.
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

// A pile's cells are written into a buffer of room enough for all of them,
// and added to the rows at once.
static char* writeValue(char* out, float value) {
    *out++ = ',';
    return writeCsvNumber(out, value);
}

// Writes two cells in either case, so that a missing peak does not shift the columns after it.
static char* writePeak(char* out, const DiagramPeak& peak) {
    if (!peak.found) {
        *out++ = ',';
        *out++ = ',';
        return out;
    }
    out = writeValue(out, peak.value);
    return writeValue(out, peak.depth);
}

static void appendPile(std::string& rows, const PileResult& pile) {
    // One comma and one number for each cell. No terminating zero is needed, since the append
    // below takes the range up to out.
    char cells[CELLS_PER_PILE * (1 + CSV_NUMBER_ROOM)];
    const PileSolution& s = pile.solution;
    char* out = writeValue(cells, s.pileLength);
    out = writeValue(out, s.anchorForce);
    out = writeValue(out, s.maxMoment);
    out = writeValue(out, s.maxMomentDepth);
    out = writeValue(out, s.toeShear);
    out = writeValue(out, s.toeMoment);
    out = writePeak(out, pile.extremes.positiveMoment);
    out = writePeak(out, pile.extremes.negativeMoment);
    out = writePeak(out, pile.extremes.shear);
    rows.append(cells, out);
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
        // Pile 0 is the optimized one, hence <=: with trials = 2, piles 0 to 2 are written and
        // pile 3 gets 12 bare commas.
        if (pile <= trials)
            appendPile(rows, pileAt(results, pile));
        else
            rows.append(CELLS_PER_PILE, ',');
    }
    // The first comma opens the error cell, left empty, and the second opens the warnings.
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
    // first is still true only when no code was added.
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
