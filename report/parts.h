// The parts of the report page, each a piece of HTML built from the
// records; report.cpp puts them together.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "analysis/piles.h"
#include "analysis/result_warnings.h"
#include "analysis/results.h"
#include "case/case_records.h"
#include "design/design.h"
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

// The data as entered; the basis of the calculation; the results: the
// warnings and the tables; the drawings.
std::string inputSection(const ProblemData& problem, const SoilProfile& profile, const AnalysisResults& results);
std::string resultSection(const ProblemData& problem, const SoilProfile& profile, const AnalysisResults& results,
                          const std::vector<AnswerWarning>& answerWarnings);
std::string warningBox(const ProblemData& problem, const SoilProfile& profile, const AnalysisResults& results,
                       const std::vector<AnswerWarning>& answers);
std::string basisBlock(const AnalysisResults& results);
// The style of the page: its sheets, tables and drawings.
extern const char REPORT_STYLE[];
// The style element of the printed pages' margins and of the parts above.
struct ReportHeader;
std::string pageStyle(const ReportHeader& header);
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
// The design: its basis, the combinations side by side, one row per check,
// the pressures of each side at the depths a checker starts from.
std::string checksSection(const DesignOutcome& design, const ProblemData& problem, const SoilProfile& profile,
                          const AnalysisResults& results);

// The input the run was computed from, as a link that downloads it from
// the page itself under its name, and the command that runs it again;
// empty when there are no bytes.
std::string inputDownload(const std::string& name, std::string_view bytes, const std::string& command);
// A case file's soils as entered, its levels, and how each Ka and Kp was
// obtained.
std::string caseSection(const CaseFile& caseFile, const CaseRecords& records);

}  // namespace palancola
