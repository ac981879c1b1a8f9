// A case file to begin from, written by --new-case: every key of a case
// file with its unit and a word on it, those that may be left out behind a
// "#", and a [design] table with its keys, NTC 2018's among them, behind a
// "#" too. As written it is a wall of dry sand, which --case runs; with
// every "#" of a key taken away it is a whole design that runs as well.
#include "app/new_case.h"

#include "app/output_file.h"
#include "io/messages.h"

namespace palancola {

static const char NEW_CASE[] = R"(# A case file to begin from: a 6 m excavation in dry sand, the anchor row
# 1.5 m below the top of the wall. Depths are in m below the top of the
# wall; the values are characteristic, as entered. A key after a "#" is
# left out: take the "#" away to give it.
#
#     palancola --case wall.toml --report wall.html

title = "Scavo di 6 m in sabbia asciutta"  # optional: a text for the report
anchor_depth = 1.5          # m: the row of anchors
excavation_depth = 6.0      # m: the floor in front of the wall
trial_lengths = [10.0, 10.4, 10.8]  # m: 0 to 3 trial piles beside the optimized one
# water_depth_behind = 3.0  # m: the water table behind the wall; without it, none
# water_depth_front = 6.0   # m, or "floor" (held at the floor); without it, none
# surcharge = 10.0          # kN/m2: a uniform variable surcharge behind the wall, q_Q
# surcharge_permanent = 5.0 # kN/m2: a uniform permanent surcharge behind the wall, q_G
# earth_pressure = "coulomb"  # "rankine" without it; "coulomb" takes both deltas:
# delta_active = 20.0       # degrees: wall friction on the retained side
# delta_passive = 10.0      # degrees: wall friction in front (above φ′/3 it warns)

[[soil]]                    # one table a soil, from the top down
name = "sabbia"             # its name, in the report and the messages
bottom = 20.0               # m: the depth of the soil's bottom
gamma = 18.0                # kN/m3: dry unit weight
gamma_sat = 20.0            # kN/m3: saturated unit weight
c = 0.0                     # kN/m2: cohesion c′
phi = 30.0                  # degrees: φ′; Ka and Kp follow from it
# In place of phi, Ka and Kp as numbers: ka = 0.333 and kp = 3.0; or, for an
# undrained soil, in place of c and phi: cu = 40.0 (kN/m2), analysed in total
# stresses.

# The design checks, which the report, the diagrams and a study's rows
# show: take the "#" away from [design] and from the keys to give. A check
# whose inputs are not all given says "non verificato".
# [design]
# approach = "NTC2018"      # or "none": every factor 1, every value characteristic
# gamma_G1 = 1.3            # NTC 2018 table 6.2.I (A1): on the effects of the permanent actions
# gamma_Q = 1.5             # table 6.2.I (A1): on the variable surcharge
# gamma_Q_A2 = 1.3          # table 6.2.I (A2): on the variable surcharge
# gamma_phi = 1.25          # table 6.2.II (M2): divides tan φ′
# gamma_c = 1.25            # table 6.2.II (M2): divides c′
# gamma_cu = 1.4            # table 6.2.II (M2): divides cu
# gamma_dst = 1.3           # table 6.2.IV (HYD): on the destabilising action of heave
# gamma_stb = 0.9           # table 6.2.IV (HYD): on the stabilising action of heave
# pile = "optimized"        # the pile designed: or "trial1", "trial2", "trial3"
# overdig = "ntc"           # m, or "ntc": min(0.10 x (floor - anchor), 0.50 m)
# embedment_rule = "blum"   # or "floor": the additional embedment below the toe
# embedment_fraction = 0.20 # f of the additional embedment
# length_step = 0.05        # m: the design length is rounded up to it
# pile_length = 12.0        # m: the length to be built, checked
# anchor_spacing = 2.4      # m: between the anchors of the row
# anchor_inclination = 15   # degrees below the horizontal
# anchor_resistance = 400   # kN: design resistance R_ad of one anchor; or, from the
#                           # investigation, anchor_pullout_mean and anchor_pullout_min
#                           # (kN), investigation_profiles and anchor_life
# anchor_steel_resistance = 600  # kN: design resistance of one anchor's tendon
# anchor_free_length = 9.0  # m: the free length of the anchors built
# fy = 355                  # MPa: yield strength of the steel
# gamma_M0 = 1.05           # NTC 2018 §4.2.4.1.1: on the section's resistance
# beta_B = 1.0              # below 1 for U-piles whose interlocks may slip
# section_class = 2         # 1, 2 (W plastic) or 3 (W elastic)
# W = 1300                  # cm3/m: section modulus
# A_v = 70                  # cm2/m: shear area
# EI = 56000                # kNm2/m: flexural stiffness
)";

// The result is the exit status, which main returns as it is: 0 when writeNewFile reports success,
// 1 when it does not; 2 stays for usage errors. By the time main calls this, readOptions has
// refused an empty file name and checkRules has made sure that --new-case is the sole option and
// has no operand beside it, so no other output or input of the same run has to be compared with
// the path. Only the words "case file" pass through tr(); the template itself is written in the
// same wording whatever the message language, so its keys and comments do not vary with it.
int writeNewCase(const std::string& path) { return writeNewFile(tr("case file"), path, NEW_CASE) ? 0 : 1; }

}  // namespace palancola
