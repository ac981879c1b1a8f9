#include "case/layer_thickness.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "analysis/numbers.h"
#include "text/csv_number.h"

namespace palancola {

// A positive single's bits, which go up as the single does.
static std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

static float singleOf(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A depth as written: the shortest decimal that reads back to its single.
static Extended written(float depth) { return std::strtold(csvNumber(depth).c_str(), nullptr); }

float layerThickness(float above, float top, float bottom) {
    const auto lands = [above, bottom](float thickness) { return toSingle(Extended(above) + thickness) == bottom; };
    const float difference = toSingle(Extended(bottom) - top);
    if (lands(difference)) return difference;

    // bottom − above, exact in the extended format, rounded once: if any
    // single lands, it or a neighbour does, since the sums of the singles
    // next to it step over the bottom's single.
    const float exact = toSingle(Extended(bottom) - above);
    float landing = NAN;
    for (const float thickness : {exact, std::nextafter(exact, 0.0f), std::nextafter(exact, INFINITY)}) {
        if (lands(thickness)) {
            landing = thickness;
            break;
        }
    }
    if (std::isnan(landing) || !(landing > 0.0f)) return difference;

    // The singles that land are consecutive. The nearest to the decimal
    // difference is that one, when it lands; otherwise the end of their
    // run next to it, found by halving between the two.
    const float nearest = toSingle(written(bottom) - written(top));
    if (lands(nearest)) return nearest;
    if (!(nearest > 0.0f)) return landing;
    std::uint32_t in = bitsOf(landing), out = bitsOf(nearest);
    while (in + 1 != out && out + 1 != in) {
        const std::uint32_t middle = in < out ? in + (out - in) / 2 : in - (in - out) / 2;
        (lands(singleOf(middle)) ? in : out) = middle;
    }
    return singleOf(in);
}

}  // namespace palancola
