// The result mask on values of each layout, and on a spread of patterns.
#include <benchmark/benchmark.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "text/result_format.h"

using namespace palancola;

namespace {

// Formats one value an iteration, so the time reported is an average over the set. The values must
// not be empty, as the first is read before the index is checked; wrapping by comparison keeps a
// division out of the timed loop.
void formatEach(benchmark::State& state, const std::vector<float>& values) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatResultValue(values[i]));
        if (++i == values.size()) i = 0;
    }
}

void BM_PlainResults(benchmark::State& state) {
    formatEach(state, {40.931f, -123.456f, 1.5f, 0.0625f, 9999.999f, -0.0004f, 0.0f, 752.25f});
}
BENCHMARK(BM_PlainResults);

void BM_WidenedResults(benchmark::State& state) {
    formatEach(state, {10000.0f, 12345.6f, -999999.9f, 9999999.0f, -1000.5f, 271828.2f});
}
BENCHMARK(BM_WidenedResults);

void BM_ExponentResults(benchmark::State& state) {
    formatEach(state, {1e7f, -1234565.0f, 1e12f, FLT_MAX, 16777216.0f, -3e30f});
}
BENCHMARK(BM_ExponentResults);

// The smallest magnitudes, subnormals among them: all below a thousandth.
void BM_TinyResults(benchmark::State& state) {
    // The bit pattern 1 is the smallest positive subnormal, about 1.4e-45; memcpy carries the bits
    // over without a numeric conversion.
    float smallest;
    std::uint32_t one = 1;
    std::memcpy(&smallest, &one, sizeof smallest);
    formatEach(state, {smallest, 1e-40f, FLT_MIN, -1e-30f, 1e-10f});
}
BENCHMARK(BM_TinyResults);

void BM_InfinityAndNaN(benchmark::State& state) { formatEach(state, {INFINITY, -INFINITY, NAN, -NAN}); }
BENCHMARK(BM_InfinityAndNaN);

// Finite patterns drawn uniformly: every magnitude is as likely.
void BM_RandomFinitePatterns(benchmark::State& state) {
    // The fixed seed gives the same patterns in every run, so that timings can be compared.
    std::mt19937 random(7);
    std::vector<float> values;
    // Counts the values kept, not those drawn: about one pattern in 256 is an infinity or a NaN
    // and is passed over.
    while (values.size() < 4096) {
        std::uint32_t pattern = static_cast<std::uint32_t>(random());
        float value;
        std::memcpy(&value, &pattern, sizeof value);
        if (std::isfinite(value)) values.push_back(value);
    }
    formatEach(state, values);
}
BENCHMARK(BM_RandomFinitePatterns);

}  // namespace
