// The page of a study: one self-contained HTML page in Italian, with the
// report's style and drawing code, inline SVG and no script, that prints on
// A4. A header with the base case, the keys varied and their ranges, the
// count of cases, of error rows and of cases with warnings; then the rows
// as the study wrote them, drawn: against the key of a sweep of one key,
// one curve for each value of the second key of a sweep of two; as
// distributions for more keys, values drawn at random, or the dialogue's
// answers.
#pragma once
#include <optional>
#include <string>

#include "case/case_file.h"
#include "design/design_inputs.h"
#include "report/study_rows.h"

namespace palancola {

struct StudyPageHeader {
    std::string program;    // name and version
    std::string runTime;    // date and time of the study
    std::string casesFile;  // the study's file as given; empty for standard input
    // The case whose keys the study varies; null for a study of the
    // dialogue's answers.
    const CaseFile* baseCase = nullptr;
    std::string designFile;  // the design file of a study of answers; empty when none
    // The basis of the checks, where the study checks a design.
    std::optional<DesignApproach> basis;
};

std::string renderStudyReport(const StudyPageHeader& header, const StudyRows& rows);

}  // namespace palancola
