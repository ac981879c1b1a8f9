// The parts of the report page, each a piece of HTML built from the
// records; report.cpp puts them together.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "analysis/piles.h"
#include "analysis/result_warnings.h"
#include "analysis/results.h"
#include "analysis/unusual_values.h"
#include "case/case_records.h"
#include "design/design.h"
#include "report/check_words.h"
#include "text/answer_extra.h"

namespace palancola {

// A value as the result screens show it, in the mask (trimmedResultValue,
// text/result_format.h, without the blanks that right-align it).
std::string maskText(float value);

// A cell of a table, <tag class="cellClass">text</tag>, the class left out
// when null, the text escaped.
void appendCell(std::string& html, const char* tag, const char* cellClass, const std::string& text);

// A value typed in, as short as it reads back to the same single (what was
// typed, unless it had more digits than a single holds); NAN and INF as the
// screens write them.
std::string enteredText(float value);

// The depth of the anchor's node, the last node above the anchor.
float anchorNodeDepth(const AnalysisResults& results);

// What the warnings of a run are about, beside its results: the answers
// that were not wholly their number, the values outside the usual ranges,
// the case file (none for the dialogue) and the trials the input gives.
struct RunWarnings {
    const std::vector<AnswerWarning>& answers;
    const std::vector<UnusualValue>& unusualValues;
    const CaseFile* caseFile;
    int trials;
};

// The data as entered; the basis of the calculation; the results: the
// warnings and the tables; the drawings.
std::string inputSection(const ProblemData& problem, const SoilProfile& profile, const AnalysisResults& results);
std::string resultSection(const ProblemData& problem, const SoilProfile& profile, const AnalysisResults& results,
                          const RunWarnings& warnings);
std::string warningBox(const ProblemData& problem, const SoilProfile& profile, const AnalysisResults& results,
                       const RunWarnings& run);
std::string basisBlock(const AnalysisResults& results);
// The style of the page: its sheets, tables and drawings.
extern const char REPORT_STYLE[];
// The style element of the printed pages' margins and of the parts above.
std::string pageStyle(const std::string& project, const std::string& runTime, const std::string& program);
// The printed pages' margins alone: the text at the left (the project and
// the date), the program in the middle, "pagina n di N" at the right.
std::string marginStyle(const std::string& left, const std::string& program);
// With a design, its marks: the excavation floor, the zero-pressure point,
// the theoretical and the design toe, and the elastic line in millimetres.
std::string drawingSection(const ProblemData& problem, const SoilProfile& profile, const AnalysisResults& results,
                           const DesignOutcome* design = nullptr);
// Beside the basis of the calculation: where the design's checks are, and
// on which basis.
std::string designBasisNote(const DesignOutcome& design);
// The design: its basis, the combinations side by side, the soils of
// each, one row per check, what is not checked, and the pressures of each
// side at the depths a checker starts from in each combination. A case
// file's records give the coefficients of the soils as entered.
std::string checksSection(const DesignOutcome& design, const CaseRecords* caseRecords);
// The soils' strength and coefficients in combination 1 and in
// combination 2, side by side; empty without a combination 2 of a case.
std::string designSoils(const DesignOutcome& design, const CaseRecords* caseRecords);
// What the calculation does not check.
std::string limitsBox(bool seismicChecked);

// The seismic check (SLV) of a design that has one: the action, each
// soil's coefficients, the seismic values and checks, and its curves
// beside those of the wall as entered (results); the soils' static Ka and
// Kp from the case's records.
std::string seismicSection(const DesignOutcome& design, const AnalysisResults& results, const CaseFile* caseFile,
                           const CaseRecords* records);

// The rows of checks, one a row: what, by which formula, the values, the
// limit, the utilisation and the outcome with what is missing.
void appendCheckTable(std::string& html, const char* id, const std::vector<CheckRow>& rows);

// A table of a file's keys: key, value, meaning, its head and its rows.
void appendKeyTableHead(std::string& html, const char* id);
void appendKeyRow(std::string& html, const char* key, const std::string& value, const char* meaning);

// The input the run was computed from, as a link that downloads it from
// the page itself under its name, and the command that runs it again;
// empty when there are no bytes.
std::string inputDownload(const std::string& name, std::string_view bytes, const std::string& command);
// A case file's soils as entered, its levels, and how each Ka and Kp was
// obtained.
std::string caseSection(const CaseFile& caseFile, const CaseRecords& records);

}  // namespace palancola
