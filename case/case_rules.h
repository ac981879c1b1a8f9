// The rules that the values of a case must keep, as the dialogue never
// asked: depths that follow one another, angles and unit weights that a
// soil can have, an anchor and a floor inside the profile.
#pragma once
#include <vector>

#include "case/case_file.h"

namespace palancola {

// Every rule the case breaks, each with the key it is about; none for a
// sound case, from which caseRecords may make the records.
std::vector<CaseFault> checkCase(const CaseFile& caseFile);

}  // namespace palancola
