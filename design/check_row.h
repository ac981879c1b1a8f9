// One row of a design's checks, and an ultimate check's outcome in a study
// row.
#pragma once
#include <optional>
#include <string>

namespace palancola {

enum class CheckStatus { computed, ok, notOk, notChecked };

// One row of the checks: what is checked, by which formula, the values, the
// limit, the utilisation and the outcome; for a check that could not be
// made, what is missing.
struct CheckRow {
    std::string title;
    std::string formula;
    std::string values;
    std::string limit;  // empty where the row gives a value without a limit
    std::optional<double> utilisation;
    CheckStatus status = CheckStatus::notChecked;
    std::string note;  // what is missing, or what the engineer must look at
};

// An ultimate check's outcome in a study row: its status, and the
// combination whose effect governs (1 or 2, SEISMIC_COMBINATION; 0 without
// a basis).
struct CheckOutcome {
    std::optional<CheckStatus> status;
    int governing = 0;
};

}  // namespace palancola
