// A case file's run after its records, on arbitrary bytes as the file: the
// analysis, the result blocks, the warnings of the results and the report
// with the case's own section and its download of the file. The blocks
// have their lines and their values their widths; every warning is one
// line of the program's words; the page is whole, names each soil as
// written (escaped), and holds no control character of the file nor a
// number in its drawings that is not finite.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "analysis/analysis.h"
#include "analysis/result_warnings.h"
#include "app/result_messages.h"
#include "case/case_file.h"
#include "case/case_reader.h"
#include "case/case_records.h"
#include "dialogue/result_screens.h"
#include "report/html.h"
#include "report/report.h"

using namespace palancola;

static void check(bool condition) {
    if (!condition) std::abort();
}

static bool isControl(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7F;
}

// Nine lines a block, each ending in CR LF; six values, each after its
// label (which ends in ": " or in dots and a blank), of 8 to 14 characters.
static void checkBlocks(const std::string& text, int trials) {
    int lines = 0, values = 0;
    for (std::size_t start = 0; start < text.size(); ++lines) {
        const std::size_t end = text.find("\r\n", start);
        check(end != std::string::npos);
        const std::string line = text.substr(start, end - start);
        start = end + 2;
        std::size_t label = line.find(": ");
        if (label == std::string::npos) label = line.find(". ");
        if (label == std::string::npos) continue;
        const std::size_t length = line.size() - (label + 2);
        check(length >= 8 && length <= 14);
        ++values;
    }
    check(lines == 9 * (1 + trials) && values == 6 * (1 + trials));
}

static void checkPage(const std::string& html, const CaseFile& caseFile) {
    check(html.size() > 7 && html.compare(html.size() - 8, 8, "</html>\n") == 0);
    for (const char c : html) check(!isControl(c));
    for (const CaseSoil& soil : caseFile.soils) check(html.find(escapeHtml(soil.name)) != std::string::npos);
    const std::size_t svg = html.find("<svg");
    if (svg != std::string::npos) {
        const std::string drawings = html.substr(svg, html.find("</svg>", svg) - svg);
        check(drawings.find("nan") == std::string::npos && drawings.find("inf") == std::string::npos);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const CaseFileReading reading = parseCaseFile(text, "f.toml");
    if (!reading.faults.empty()) return 0;
    const CaseFile& caseFile = reading.caseFile;
    const CaseRecords records = caseRecords(caseFile);
    const auto results = std::make_unique<AnalysisResults>(analyse(records.problem, records.profile));
    const int trials = static_cast<int>(caseFile.trialLengths.size());
    checkBlocks(resultBlocksText(*results, trials), trials);

    for (const ResultWarning& warning : resultWarnings(records.problem, records.profile, *results, trials)) {
        const std::string said = resultWarningText(warning, records.problem, *results);
        check(!said.empty());
        for (const char c : said) check(!isControl(c) && c != '\n');
    }

    ReportHeader header;
    header.source = InputSource::caseFile;
    header.inputFile = caseFile.path;
    header.inputName = "f.toml";
    header.inputBytes = caseFile.text;
    header.rerunCommand = "palancola --case f.toml";
    header.caseFile = &caseFile;
    header.caseRecords = &records;
    checkPage(renderReport(header, records.problem, records.profile, *results), caseFile);
    return 0;
}
