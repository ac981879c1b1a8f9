// Every mantissa from 0 to 2^24 at every number of decimals from 0 to 10
// through plainDecimalSingle, against strtof. Opt-in: it runs for minutes.
// Prints the counts; exits nonzero on any mismatch.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "text/plain_decimal.h"

using namespace palancola;

int main() {
    constexpr std::uint32_t LAST = std::uint32_t{1} << 24;
    std::atomic<std::uint64_t> checked{0}, mismatches{0};
    const auto work = [&](int decimals) {
        char text[32];
        std::uint64_t localMismatches = 0;
        for (std::uint32_t m = 0; m <= LAST; ++m) {
            // The digits, then the point moved in from the right.
            int length = std::snprintf(text, sizeof text, "%0*u", decimals + 1, m);
            if (decimals > 0) {
                std::memmove(text + length - decimals + 1, text + length - decimals,
                             static_cast<std::size_t>(decimals) + 1);
                text[length - decimals] = '.';
                ++length;
            }
            const std::optional<float> fast = plainDecimalSingle(std::string_view(text, length));
            const float reference = std::strtof(text, nullptr);
            if (!fast || std::memcmp(&*fast, &reference, sizeof reference) != 0) {
                if (localMismatches++ < 10) std::printf("mismatch: %s\n", text);
            }
        }
        checked += LAST + 1;
        mismatches += localMismatches;
    };
    std::vector<std::thread> threads;
    for (int decimals = 0; decimals <= 10; ++decimals) threads.emplace_back(work, decimals);
    for (std::thread& thread : threads) thread.join();
    std::printf("%llu decimals checked, %llu mismatches\n", static_cast<unsigned long long>(checked.load()),
                static_cast<unsigned long long>(mismatches.load()));
    return mismatches == 0 ? 0 : 1;
}
