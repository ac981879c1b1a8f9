// The [design] table of a TOML file: its keys, their types and ranges. A
// key it does not know, a value of the wrong type or out of range, is an
// error at its line and column.
//
//   [design]
//   approach = "NTC2018"        # or "none" (every factor 1, characteristic values)
//   gamma_G1 = 1.3              # NTC 2018 only; so are gamma_phi and gamma_c (1.25)
//   pile = "optimized"          # or "trial1", "trial2", "trial3"
//   excavation_depth = 5.0      # H (m); from the layers when absent
//   embedment_rule = "blum"     # or "floor"
//   embedment_fraction = 0.20
//   length_step = 0.05          # m
//   anchor_spacing = 2.4        # m
//   anchor_inclination = 15     # degrees below the horizontal
//   anchor_resistance = 400     # kN, one anchor
//   fy = 355                    # MPa
//   gamma_M0 = 1.0
//   beta_B = 1.0
//   W = 1300                    # cm3/m
//   A_v = 70                    # cm2/m
//   EI = 56000                  # kNm2/m
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "design/design_inputs.h"

namespace palancola {

struct CaseDocument;  // case/case_document.h

// The design inputs of a file that holds a [design] table and nothing else.
// Whatever is wrong with it has been said on standard error ("palancola:
// FILE:LINE:COLUMN: ...") when it returns none.
std::optional<DesignInputs> readDesignFile(const std::string& path);

// The [design] table of a case file's text, beside the case's own keys,
// with the earthquake of its [seismic] table (seismic_file.h): none when
// the file has no [design] table. False when a table has a fault, which
// has then been said on standard error.
bool readCaseDesign(std::string_view text, const std::string& path, std::optional<DesignInputs>& design);
// The same from the tree the case reader parsed.
bool readCaseDesign(const CaseDocument& document, const std::string& path, std::optional<DesignInputs>& design);

}  // namespace palancola
