// Every one of the 2^32 single-precision patterns through the result
// formatter, against the doubling route of tests/doubling_reference.h.
// Opt-in: it runs for minutes.
// Prints the counts; exits nonzero on any mismatch.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/doubling_reference.h"
#include "text/result_format.h"

using namespace palancola;

// Workers draw blocks of 2^20 patterns from a shared atomic cursor and compare the formatter's
// text for the float with the reference's text for its raw bits. Each worker counts on its own and
// adds to the shared totals once, when the cursor has run out. NaN patterns are compared like the
// others. The totals are read after the joins, when they are complete.
int main() {
    constexpr std::uint64_t PATTERN_COUNT = std::uint64_t{1} << 32;
    constexpr std::uint64_t CHUNK = std::uint64_t{1} << 20;
    std::atomic<std::uint64_t> nextChunk{0};
    std::atomic<std::uint64_t> checked{0};
    std::atomic<std::uint64_t> mismatches{0};
    std::mutex reportLock;

    auto work = [&] {
        std::uint64_t localChecked = 0;
        std::uint64_t localMismatches = 0;
        for (;;) {
            std::uint64_t start = nextChunk.fetch_add(CHUNK);
            // 2^32 is 4096 whole blocks, so a start below it has a full block ahead. The cursor
            // has 64 bits, so the last fetches run past 2^32 without wrapping to 0.
            if (start >= PATTERN_COUNT) break;
            for (std::uint64_t i = start; i < start + CHUNK; ++i) {
                std::uint32_t pattern = static_cast<std::uint32_t>(i);
                float value;
                std::memcpy(&value, &pattern, sizeof value);
                std::string got = formatResultValue(value);
                std::string expected = doubling_reference::resultText(pattern);
                ++localChecked;
                if (got != expected) {
                    // The count is the worker's own, so the limit of ten lines holds per thread: 8
                    // threads can print up to 80.
                    if (++localMismatches <= 10) {
                        std::lock_guard<std::mutex> guard(reportLock);
                        std::printf("mismatch %08X: got |%s| expected |%s|\n", pattern, got.c_str(), expected.c_str());
                    }
                }
            }
        }
        checked += localChecked;
        mismatches += localMismatches;
    };

    auto begin = std::chrono::steady_clock::now();
    unsigned threadCount = std::thread::hardware_concurrency();
    if (threadCount == 0) threadCount = 4;
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < threadCount; ++t) threads.emplace_back(work);
    for (auto& thread : threads) thread.join();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    std::printf("patterns checked: %llu\nmismatches: %llu\nthreads: %u\nwall time: %.1f s\n",
                static_cast<unsigned long long>(checked.load()), static_cast<unsigned long long>(mismatches.load()),
                threadCount, seconds);
    // Full coverage is part of passing: a short count fails the run even without a mismatch.
    return (checked == PATTERN_COUNT && mismatches == 0) ? 0 : 1;
}
