// The words of a design's checks: the data the design returns turned into
// the rows of the report, in Italian, each in one place: titles, formulas,
// the values shown, the limits, the outcomes and why a check was not made.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "design/check_result.h"
#include "design/design.h"

namespace palancola {

// One row of the checks in words: what is checked, by which formula, the
// values, the limit, the utilisation and the outcome; for a check that
// could not be made, what is missing.
struct CheckRow {
    std::string title;
    std::string formula;
    std::string values;
    std::string limit;  // empty where the row gives a value without a limit
    std::optional<double> utilisation;
    CheckStatus status = CheckStatus::notChecked;
    std::string note;  // what is missing, or what the engineer must look at
};

// A combination as its table heads it: "combinazione 1 (A1+M1+R1)",
// "combinazione 2 (A2+M2+R1)", "SLV"; "valori caratteristici" for the
// one combination without a basis.
std::string combinationName(int number);

// A combination as the rows name it: "comb. 1", "comb. 2", "SLV"; empty
// for the one combination without a basis.
std::string combinationLabel(int number);

// The name of the pile designed: "palo ottimizzato", "palo Ia ipotesi".
const char* designedPileName(int pile);

// Why, in a sentence, with the combination it comes from before it.
std::string reasonText(const Why& why);

// The rows of the design's checks, and of the seismic combination's own.
std::vector<CheckRow> checkRows(const DesignOutcome& design);
std::vector<CheckRow> seismicCheckRows(const DesignOutcome& design);

// Where the pressures of a row are read: "fondo dello strato 2", "falda a
// destra (3.000 m)", "punto di pressione nulla z₀".
std::string pressurePlaceText(const PressureRow& row);

}  // namespace palancola
