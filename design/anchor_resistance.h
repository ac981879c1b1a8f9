// The design resistance of one anchor: given, or from the pull-out
// resistances of the investigation (NTC 2018 §6.6.2), with how it was had
// in words for the rows; or why there is none.
#pragma once
#include <optional>
#include <string>

#include "design/design_inputs.h"

namespace palancola {

struct AnchorResistance {
    std::optional<double> design_kN;
    std::string how;
    std::string missing;
};

AnchorResistance anchorResistance(const DesignInputs& in);

}  // namespace palancola
