// The design resistance of one anchor: given, or from the pull-out
// resistances of the investigation (NTC 2018 §6.6.2), with the factors it
// was had by; or why there is none.
#pragma once
#include <optional>

#include "design/check_result.h"
#include "design/checks.h"
#include "design/design_inputs.h"

namespace palancola {

struct AnchorResistance {
    std::optional<double> design_kN;
    bool given = false;               // R_ad given as a design value
    CorrelationFactors xi{1.0, 1.0};  // ξa3, ξa4 on the measured pull-outs
    double gammaR = 1;
    double characteristic_kN = 0;  // R_ak
    Why missing;
};

AnchorResistance anchorResistance(const DesignInputs& in);

}  // namespace palancola
