// The cases that the combinations of a design analyse, made from a case
// file's wall: the floor lowered by the over-dig, the surcharge as the
// combination factors it, and under M2 the soil's strength divided by its
// factors. Each goes through the same records and analysis as the case.
#pragma once
#include <optional>
#include "case/case_file.h"
#include "design/check_result.h"
#include "design/design_inputs.h"

namespace palancola {

// The over-dig of the ultimate analyses: as given, or by the code's rule
// from the floor H and the anchor.
double overdigOf(const DesignInputs& in, double excavationDepth_m, double anchorDepth_m);

// The case with the floor lowered by overdig_m. The front water follows
// the floor where it stood at it; any other water level stays.
CaseFile loweredFloor(const CaseFile& caseFile, double overdig_m);

// The case with every soil's tan phi' divided by gammaPhi, c' by gammaC
// and cu by gammaCu (wall friction with phi'); none when a soil has Ka
// and Kp given as numbers, and then why in missing.
std::optional<CaseFile> factoredStrength(const CaseFile& caseFile, double gammaPhi, double gammaC, double gammaCu,
                                         Why& missing);

}  // namespace palancola
