// The [seismic] table of a case file: the earthquake of the seismic check
// at the life-safety limit state (SLV), beside a [design] table under NTC
// 2018. Each value of its type and range, or a fault at its line and
// column.
//
//   [seismic]
//   a_g = 0.25      # g, the reference peak acceleration on rock
//   S_S = 1.2       # the subsoil's amplification (table 3.2.IV), 1 when absent
//   S_T = 1.0       # the topography's amplification (table 3.2.V), 1 when absent
//                   # or a_max = 0.30 (g) in place of the three
//   alpha = 0.8     # the soils' deformability (Fig. 7.11.2), 1 when absent
//   beta = 0.6      # the displacement allowed (Fig. 7.11.3), 1 when absent
//   u_s = 0.03      # m, that displacement: needed where beta < 1, at most 0.005·H
//   psi2 = 0.8      # of the variable surcharge (table 2.5.I)
#pragma once
#include <optional>
#include <string>

#include "design/design_inputs.h"
#include "design/toml_table.h"

namespace palancola {

// The table's inputs; H is the case's excavation depth, against which u_s
// is bounded (none where the case gives none, whose own reading says so).
SeismicInputs readSeismicTable(const toml::table& table, const std::string& path,
                               std::optional<double> excavationDepth_m);

}  // namespace palancola
