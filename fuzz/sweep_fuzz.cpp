// A study of a case file's keys on arbitrary bytes: before the first form
// feed the base case (its [design] table included), after it the study,
// its first line the keys replaced and each further line their values.
// Both are files the study opens by name, as --case FILE --batch SWEEP
// does, on one thread. When the base case and its keys are taken, the
// rows are a header that begins with the keys line, then one row for each
// line that holds a case, every row with the header's cells, the design's
// included; otherwise nothing is written, the status is 1 and the reason
// is said.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "batch/line_reader.h"
#include "batch/sweep.h"
#include "fuzz/memory_files.h"

using namespace palancola;

static void check(bool condition) {
    if (!condition) std::abort();
}

// The keys' line ends at a line feed, a CR LF or a lone CR; npos when it
// does not end.
static std::size_t keysEnd(const std::string& study) { return study.find_first_of("\r\n"); }
static std::size_t afterKeys(const std::string& study) {
    const std::size_t end = keysEnd(study);
    if (end == std::string::npos) return end;
    return study.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
}

// The lines of the study after its first that hold a case.
static long caseLines(const std::string& study) {
    const std::size_t after = afterKeys(study);
    if (after == std::string::npos) return 0;
    const MemoryFile rest(study.substr(after));
    const auto reader = std::make_unique<LineReader>(rest.fd());
    InputLine line;
    long count = 0;
    while (reader->next(line)) count += line.holdsCase;
    return count;
}

static std::size_t commas(const std::string& text, std::size_t start, std::size_t end) {
    std::size_t count = 0;
    for (std::size_t i = start; i < end; ++i) count += text[i] == ',';
    return count;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    keepSanitizerReports();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t feed = bytes.find('\f');
    const std::string base = bytes.substr(0, feed);
    const std::string study = feed == std::string::npos ? std::string() : bytes.substr(feed + 1);

    const MemoryFile caseFile(base);
    const MemoryFile studyFile(study);
    StudySettings settings;
    settings.file = studyFile.path();
    settings.jobs = 1;
    KeptStream output(STDOUT_FILENO);
    KeptStream errors(STDERR_FILENO);
    const int status = runSweep(readCaseFile(caseFile.path()), settings);
    const std::string said = errors.text();
    const std::string rows = output.text();

    check(status == 0 || status == 1);
    if (rows.empty()) {
        check(status == 1 && !said.empty());
        return 0;
    }
    // The keys as the rows repeat them: a byte order mark before them is
    // no part of them.
    std::string keys = study.substr(0, keysEnd(study)).substr(0, MAX_LINE_LENGTH);
    if (keys.rfind("\xEF\xBB\xBF", 0) == 0) keys.erase(0, 3);
    check(rows.compare(0, keys.size() + 1, keys + ",") == 0);
    check(rows.back() == '\n');
    const std::size_t headerEnd = rows.find('\n');
    const std::size_t cells = commas(rows, 0, headerEnd);
    long count = 0;
    for (std::size_t start = headerEnd + 1; start < rows.size(); ++count) {
        const std::size_t end = rows.find('\n', start);
        check(commas(rows, start, end) == cells);
        start = end + 1;
    }
    check(count == caseLines(study));
    return 0;
}
