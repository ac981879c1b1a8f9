// The thickness of a layer between two depths of a case file. The analysis
// does not take the depths: it sums the thicknesses, in single precision,
// into the bottom of each layer (setLayer, analysis/problem.h), and a sum
// of singles can miss the single of the depth by an ulp. So the bottom of
// the profile, the slice height and every result would differ from those
// of the same wall entered with its layers' depths (1.2, 6.362, 9.126 m:
// 9.12599945 where the depth is 9.1260004).
#pragma once

namespace palancola {

// The thickness from top to bottom (singles, as the file gives them) below
// layers whose thicknesses sum to above: bottom − top rounded once, when the
// sum with it lands on bottom; otherwise, of the singles whose sum lands,
// the nearest to the difference of the two depths as written; where none
// lands, bottom − top all the same.
float layerThickness(float above, float top, float bottom);

}  // namespace palancola
