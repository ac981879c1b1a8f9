// Every one of the 2^32 single-precision patterns through the CSV number,
// against std::to_chars. Opt-in: it runs for a minute or so on all
// processors. Prints the count of mismatches; exits nonzero on any.
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "text/csv_number.h"

using namespace palancola;

// Worker threads run one lambda and share an atomic cursor, from which each takes the next 2^20
// patterns until it reaches 2^32. The bits of a pattern become a float, and the two texts written
// for it are compared. NaN patterns are passed over, so the result speaks only for the others. The
// threads are joined before the total is read.
int main() {
    constexpr std::uint64_t PATTERN_COUNT = std::uint64_t{1} << 32;
    constexpr std::uint64_t CHUNK = std::uint64_t{1} << 20;
    std::atomic<std::uint64_t> nextChunk{0};
    std::atomic<std::uint64_t> mismatches{0};
    std::mutex reportLock;

    auto work = [&] {
        std::string got;
        for (;;) {
            const std::uint64_t start = nextChunk.fetch_add(CHUNK);
            if (start >= PATTERN_COUNT) break;
            for (std::uint64_t i = start; i < start + CHUNK; ++i) {
                const std::uint32_t pattern = static_cast<std::uint32_t>(i);
                float value;
                std::memcpy(&value, &pattern, sizeof value);
                if (std::isnan(value)) continue;
                got.clear();
                appendCsvNumber(got, value);
                char text[32];
                // With no format or precision given, to_chars writes the shortest text that reads
                // back as the same float. It adds no terminator, so the returned pointer marks the
                // end.
                const std::string expected(text, std::to_chars(text, text + sizeof text, value).ptr);
                // Only a differing pattern reaches the increment, and each increment yields its
                // own number, so all threads together print at most ten lines.
                if (got != expected && ++mismatches <= 10) {
                    std::lock_guard<std::mutex> guard(reportLock);
                    std::printf("mismatch %08X: got |%s| expected |%s|\n", pattern, got.c_str(), expected.c_str());
                }
            }
        }
    };
    const unsigned threads = std::thread::hardware_concurrency() ? std::thread::hardware_concurrency() : 4;
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    for (std::thread& thread : pool) thread.join();
    std::printf("%llu mismatches in 2^32 patterns\n", static_cast<unsigned long long>(mismatches.load()));
    return mismatches == 0 ? 0 : 1;
}
