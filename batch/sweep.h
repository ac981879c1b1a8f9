// A study of a case file's keys: a CSV whose first line names the keys
// varied (excavation_depth, soil.2.phi, ...) and each further line their
// values for one case, which is the base case with those keys replaced.
// The rows are those of a study, after the varied cells as given.
//
//   base case file ──read and checked once──> CaseFile
//   each line ──its cells into a copy of it──> checked ──> records ──> row
#pragma once
#include "batch/study.h"
#include "case/case_reader.h"

namespace palancola {

// The base case as read (its faults and warnings are said here) and the
// study (settings.file, empty or "-" for standard input). The exit status
// of a study; 1 too when the base case has faults or the first line names a
// key that the case does not have, in which case nothing is computed.
int runSweep(const CaseFileReading& reading, const StudySettings& settings);

}  // namespace palancola
