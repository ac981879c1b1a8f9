// The values of a case file outside the ranges in which such walls are
// built (analysis/unusual_values.h), in the file's own terms: its levels,
// its trial lengths and each soil's values, so that a soil split by the
// excavation floor is named once.
#pragma once
#include <vector>

#include "analysis/unusual_values.h"
#include "case/case_file.h"

namespace palancola {

// The anchor depth, the excavation depth, the trial lengths, then soil by
// soil its unit weights, cohesion and φ′; last the bottom of the last soil,
// the depth of the profile.
std::vector<UnusualValue> unusualCaseValues(const CaseFile& caseFile);

}  // namespace palancola
