// One case of a study: the answers of the dialogue on one line, in the
// order of its questions, without the pause answers. They are read into the
// records field by field, as the dialogue's data entry reads the fields of
// a file on standard input to the same bits; the line must hold exactly
// the answers the data entry would ask for.
#pragma once
#include <string>
#include <string_view>

#include "analysis/problem.h"

namespace palancola {

// Fills the records from the line, and returns why the line does not hold
// a whole case: too few values for its layer count, values left over, a
// field with no number in it, a field longer than the field reader takes.
// Empty for a good case. Every reason is the program's own text, without a
// comma, a quote or a line end, in English; with said, the same in the
// user's language, as standard error says it.
std::string enterCase(std::string_view line, ProblemData& problem, SoilProfile& profile, std::string* said = nullptr);

}  // namespace palancola
