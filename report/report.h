// The calculation report: one self-contained HTML page in Italian, with
// inline CSS and SVG, that prints on A4. It shows who and what the run was,
// the data as entered, the values of the four result blocks as the screens
// show them with each pile's own extremes beside them, and the drawings of
// the wall, the net pressure, the shear, the moment and the elastic line on
// one depth axis.
#pragma once
#include <string>
#include <vector>

#include "analysis/piles.h"
#include "analysis/results.h"
#include "analysis/unusual_values.h"
#include "case/case_records.h"
#include "design/design.h"
#include "text/answer_extra.h"

namespace palancola {

// Where the answers came from.
enum class InputSource { file, terminal, pipe, caseFile, other };

// The header of the report: plain texts, each written as it is (escaped);
// an empty signature field is a line to fill in by hand.
struct ReportHeader {
    std::string program;  // name and version
    std::string runTime;  // date and time of the calculation
    InputSource source = InputSource::other;
    std::string inputFile;  // the file's path, for InputSource::file and caseFile
    std::string project;
    std::string author;   // computed by
    std::string checker;  // checked by
    // The input that the page carries, to be downloaded from it and run
    // again: its file name and bytes (the case file, or the dialogue's
    // answers), and the command that runs it; none when the bytes are empty.
    std::string inputName;
    std::string inputBytes;
    std::string rerunCommand;
    // A case file's soils as entered, and how their Ka and Kp were
    // obtained; null for a dialogue run.
    const CaseFile* caseFile = nullptr;
    const CaseRecords* caseRecords = nullptr;
    // Answers that were not wholly the number taken from them.
    std::vector<AnswerWarning> answerWarnings;
    // Values entered outside the ranges in which such walls are built.
    std::vector<UnusualValue> unusualValues;
    // The trial piles the input gives: three from the dialogue, those of a
    // case file; the others are not warned of.
    int trials = TRIAL_COUNT;
};

// With a design, its checks follow the results and its marks go into the
// drawings.
std::string renderReport(const ReportHeader& header, const ProblemData& problem, const SoilProfile& profile,
                         const AnalysisResults& results, const DesignOutcome* design = nullptr);

}  // namespace palancola
