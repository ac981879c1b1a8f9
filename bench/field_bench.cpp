// Reading one typed answer: the first field of a line and its value.
#include <benchmark/benchmark.h>

#include <string>

#include "text/field_reader.h"

using namespace palancola;

namespace {

// ReadPosition is built anew in each iteration, so that every reading begins at the start of the
// line and does the same work.
void BM_FirstFieldValue(benchmark::State& state, const std::string& line) {
    for (auto _ : state) {
        ReadPosition position(line);
        benchmark::DoNotOptimize(fieldToReal(readField(position)));
    }
}
BENCHMARK_CAPTURE(BM_FirstFieldValue, real, std::string("1.5"));
BENCHMARK_CAPTURE(BM_FirstFieldValue, realTwoDecimals, std::string("0.33"));
BENCHMARK_CAPTURE(BM_FirstFieldValue, hexadecimal, std::string("&HFF"));
BENCHMARK_CAPTURE(BM_FirstFieldValue, integer, std::string("100"));
BENCHMARK_CAPTURE(BM_FirstFieldValue, exponent, std::string("1.5D2"));
// Seventy nines, about 1e70: beyond the largest single (about 3.4e38), though within a double's
// range.
BENCHMARK_CAPTURE(BM_FirstFieldValue, longField, std::string(70, '9'));

}  // namespace
