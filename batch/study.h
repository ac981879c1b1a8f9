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
#include <optional>
#include <string>

#include "design/design_inputs.h"

namespace palancola {

struct StudySettings {
    std::string file;     // the cases; empty or "-" for standard input
    int jobs = 0;         // threads that analyse; 0 for the processors available
    long firstLine = 1;   // the number of the first line of the input
    std::optional<DesignInputs> design;  // the checks each row ends with, when asked for
};

// Writes the CSV to standard output and a line on standard error for every
// line that holds no whole case. Returns the exit status: 0 when every case
// was good, 1 when a line was not or the input could not be read or the
// output written.
int runStudy(const StudySettings& settings);

// The processors this process may run on.
int availableProcessors();

}  // namespace palancola
