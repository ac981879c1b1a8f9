// A case file of three soils, which the tests of the case file and of its
// keys change a key at a time.
#pragma once
#include <string>

namespace palancola {

// Fill over sand over clay, a 7 m excavation that splits the sand, water
// 2.5 m down behind the wall and 3 m down in front of it.
inline const std::string THREE_SOILS = R"(title = "Banchina"
anchor_depth = 1.5
excavation_depth = 7.0
water_depth_behind = 2.5
water_depth_front = 3.0
trial_lengths = [13.0, 14]

[[soil]]
name = "riporto"
bottom = 2.0
gamma = 17.0
gamma_sat = 19.0
c = 0.0
ka = 0.36
kp = 2.77

[[soil]]
name = "sabbia"
bottom = 10.0
gamma = 18.0
gamma_sat = 20.0
c = 0.0
phi = 30

[[soil]]
name = "argilla"
bottom = 24.0
gamma = 19.0
gamma_sat = 20.5
c = 5.0
ka = 0.4217
kp = 2.3712
)";

}  // namespace palancola
