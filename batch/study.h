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
#include <unistd.h>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/piles.h"
#include "analysis/problem.h"
#include "analysis/unusual_values.h"
#include "batch/line_reader.h"
#include "design/design.h"

namespace palancola {

// Where the rows of a study go: standard output, or a file that takes them
// under its name only once the study has ended whole.
struct RowsFile {
    int fd = STDOUT_FILENO;
    std::string cannotWrite =
        "cannot write to standard output";  // the message of a write that failed, before its reason
    // Once every row is written, with the signals that stop a study still
    // held back: the rows put in the file's place. False when they could
    // not be, which has then been said. None for standard output.
    std::function<bool()> keep;
    // When the program ends on a signal before that: the file left as it
    // was. Called from the thread that ends the program.
    std::function<void()> drop;
};

struct StudySettings {
    std::string file;                    // the cases; empty or "-" for standard input
    int jobs = 0;                        // threads that analyse; 0 for the processors available
    long firstLine = 1;                  // the number of the first line of the input
    std::optional<DesignInputs> design;  // the checks each row of the dialogue's answers ends with, when asked for
    // Told what went out as rows, once it has: the header line, then the
    // rows of each block, in order; for a page that draws them.
    std::function<void(std::string_view rows)> rowsWritten;
    RowsFile rows;
};

// Writes the CSV to the rows' file and a line on standard error for every
// line that holds no whole case. Returns the exit status: 0 when every case
// was good, 1 when a line was not or the input could not be read or the
// output written, or the memory for a case could not be had. A study that
// a signal or a want of memory cuts short says how far it came.
int runStudy(const StudySettings& settings);

// A case as its line gives it: the records, the trial piles it gives, and
// its values outside the ranges in which such walls are built.
struct StudyCase {
    ProblemData problem;
    SoilProfile profile;
    int trials = TRIAL_COUNT;
    std::vector<UnusualValue> unusualValues;
    // Why the line holds no case as standard error says it, in the user's
    // language; the row's error cell keeps the English the entry returns.
    std::string faultSaid;
};

// How the lines of a study become cases, when they are not the dialogue's
// answers: the columns that the rows begin with, and the entry of a line.
struct CaseLines {
    std::string headerStart;  // the names of the leading columns, each followed by a comma
    int leadingColumns = 0;
    // Fills the case from the line and writes the leading cells of its
    // row, each followed by a comma; returns why the line holds no case,
    // empty for a good one. Called on several threads at once.
    std::function<std::string(std::string_view line, std::string& rowStart, StudyCase&)> enter;
    // The design of a good case from its line, its records and its results,
    // in the columns after the row; none when the study checks no design.
    // Called on several threads at once.
    std::function<DesignValues(std::string_view line, const ProblemData&, const SoilProfile&, const AnalysisResults&)>
        design;
};

// The study of the lines that reader reads on, whose input name names in
// messages.
int runStudyOn(LineReader& reader, const std::string& name, const StudySettings& settings, const CaseLines& lines);

// The processors this process may run on.
int availableProcessors();

}  // namespace palancola
