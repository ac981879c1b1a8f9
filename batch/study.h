// A study: many cases, one a line, analysed on several threads, and their
// CSV rows written in the order of the input.
//
//   input ──> lines, a block at a time ──> each case on a thread of the
//   crew: its records, the analysis, its row ──> the block's rows, in order
//
// While the crew analyses one block, the next is read; while it analyses
// that one, the first is written. So two blocks are held, whatever the
// length of the study.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/problem.h"
#include "design/design.h"

namespace palancola {

struct StudySettings {
    std::string file;                    // the cases; empty or "-" for standard input
    int jobs = 0;                        // threads that analyse; 0 for the processors available
    long firstLine = 1;                  // the number of the first line of the input
    std::optional<DesignInputs> design;  // the checks each row of the dialogue's answers ends with, when asked for
    // Told what went out on standard output, once it has: the header line,
    // then the rows of each block, in order; for a page that draws them.
    std::function<void(std::string_view rows)> rowsWritten;
};

// Writes the CSV to standard output and a line on standard error for every
// line that holds no whole case. Returns the exit status: 0 when every case
// was good, 1 when a line was not or the input could not be read or the
// output written.
int runStudy(const StudySettings& settings);

// How the lines of a study become cases, when they are not the dialogue's
// answers: the columns that the rows begin with, and the entry of a line.
struct CaseLines {
    std::string headerStart;  // the names of the leading columns, each followed by a comma
    int leadingColumns = 0;
    // Fills the records from the line and writes the leading cells of its
    // row, each followed by a comma; returns why the line holds no case,
    // empty for a good one. Called on several threads at once.
    std::function<std::string(std::string_view line, std::string& rowStart, ProblemData&, SoilProfile&)> enter;
    // The design of a good case from its line, its records and its results,
    // in the columns after the row; none when the study checks no design.
    // Called on several threads at once.
    std::function<DesignValues(std::string_view line, const ProblemData&, const SoilProfile&, const AnalysisResults&)>
        design;
};

// The study of the lines read from fd, which name names in messages.
int runStudyOn(int fd, const std::string& name, const StudySettings& settings, const CaseLines& lines);

// The processors this process may run on.
int availableProcessors();

}  // namespace palancola
