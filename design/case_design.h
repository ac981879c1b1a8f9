// The design checks of a case file's wall, by the [design] table of the
// same file. Under NTC 2018 combination 2 is the case again with tan phi'
// and c' divided by their factors, through the same records and analysis.
#pragma once
#include <optional>

#include "analysis/results.h"
#include "case/case_file.h"
#include "design/design.h"

namespace palancola {

// The design by the inputs of the case file's [design] table
// (readCaseDesign), on the floor of the case.
DesignOutcome designCase(const CaseFile& caseFile, DesignInputs inputs, const ProblemData& problem,
                         const SoilProfile& profile, const AnalysisResults& results);

// The case with every soil's tan phi' divided by gammaPhi and c' by gammaC
// (wall friction with phi'); none when a soil has Ka and Kp given as
// numbers, and then why in missing.
std::optional<CaseFile> factoredStrength(const CaseFile& caseFile, double gammaPhi, double gammaC,
                                         std::string& missing);

}  // namespace palancola
