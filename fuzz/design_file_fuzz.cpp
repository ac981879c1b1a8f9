// Arbitrary bytes as a design file (--design) and as a case file with its
// own [design] table, whose design is run as a case run runs it: the
// case's analysis, its design with combination 2 from the factored soil,
// the report with the checks. A file that is refused is said on standard
// error as faults at their places in the file; one that is taken says
// nothing; the report of the design is a whole page without a number in
// its drawings that is not finite.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "analysis/analysis.h"
#include "case/case_file.h"
#include "case/case_reader.h"
#include "case/case_records.h"
#include "design/case_design.h"
#include "design/design_file.h"
#include "fuzz/memory_files.h"
#include "report/report.h"

using namespace palancola;

static void check(bool condition) {
    if (!condition) std::abort();
}

// Said as faults of the file: each message begins with the program's name
// and the file's, and ends a line.
static void checkFaults(const std::string& said, const std::string& path) {
    check(!said.empty() && said.back() == '\n');
    check(said.rfind("palancola: " + path + ":", 0) == 0);
}

static void checkPage(const std::string& html) {
    check(html.size() > 7 && html.compare(html.size() - 8, 8, "</html>\n") == 0);
    const std::size_t svg = html.find("<svg");
    if (svg != std::string::npos) {
        const std::string drawings = html.substr(svg, html.find("</svg>", svg) - svg);
        check(drawings.find("nan") == std::string::npos && drawings.find("inf") == std::string::npos);
    }
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    keepSanitizerReports();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The design file, read by its name.
    {
        const MemoryFile file(text);
        KeptStream errors(STDERR_FILENO);
        const bool taken = readDesignFile(file.path()).has_value();
        const std::string said = errors.text();
        if (taken)
            check(said.empty());
        else
            checkFaults(said, file.path());
    }

    // The case file's [design] table, and the design of the case.
    const CaseFileReading reading = parseCaseFile(text, "f.toml");
    if (!reading.faults.empty()) return 0;
    const CaseFile& caseFile = reading.caseFile;
    std::optional<DesignInputs> inputs;
    {
        KeptStream errors(STDERR_FILENO);
        const bool read = readCaseDesign(caseFile.text, caseFile.path, inputs);
        const std::string said = errors.text();
        if (read)
            check(said.empty());
        else
            checkFaults(said, caseFile.path);
        if (!read || !inputs) return 0;
    }
    const CaseRecords records = caseRecords(caseFile);
    const auto results = std::make_unique<AnalysisResults>(analyse(records.problem, records.profile));
    const DesignOutcome design = designCase(caseFile, *inputs, records.problem, records.profile, *results);

    ReportHeader header;
    header.source = InputSource::caseFile;
    header.caseFile = &caseFile;
    header.caseRecords = &records;
    checkPage(renderReport(header, records.problem, records.profile, *results, &design));
    return 0;
}
