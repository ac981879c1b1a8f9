// Arbitrary bytes as a case file. A file the reader takes must give
// records that the dialogue's answers for them fill again bit for bit
// (unless it has a surcharge, which the dialogue does not ask for), a
// profile whose layers go down, and coefficients the records can hold; a
// file it refuses must say why, each fault with its place.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "batch/case_entry.h"
#include "case/case_file.h"
#include "case/case_reader.h"
#include "case/case_records.h"
#include "dialogue/answers.h"

using namespace palancola;

static void check(bool condition) {
    if (!condition) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const CaseFileReading reading = parseCaseFile(text, "f.toml");
    if (!reading.faults.empty()) {
        for (const std::string& fault : reading.faults) check(fault.rfind("f.toml:", 0) == 0);
        return 0;
    }
    const CaseRecords records = caseRecords(reading.caseFile);
    check(records.problem.layerCount >= 1 && records.problem.layerCount <= MAX_LAYERS);
    for (long i = 1; i <= static_cast<long>(records.problem.layerCount); ++i)
        check(records.profile.bottomDepth[i] >= records.profile.bottomDepth[i - 1]);

    if (records.problem.surchargeRight != 0.0f) return 0;  // no answers for it
    std::string answers = dialogueAnswers(records.problem, records.profile);
    answers.resize(answers.size() - 4);  // the pauses
    for (char& c : answers)
        if (c == '\n') c = ' ';
    ProblemData problem;
    SoilProfile profile;
    check(enterCase(answers, problem, profile).empty());
    check(std::memcmp(&problem, &records.problem, sizeof problem) == 0);
    check(std::memcmp(&profile, &records.profile, sizeof profile) == 0);
    return 0;
}
