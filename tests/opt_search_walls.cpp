// Opt-in: the embedment search on many drawn walls, each held against the
// fixed-earth test as its formulas read and against the bound of the
// screening (tests/search_check.h), with what the searches cost.
//
//     cmake --build build --target opt_search_walls && ./build/tests/opt_search_walls [walls] [seed]
//
// Draws as many plausible walls as adversarial ones (default 20000 each);
// prints one line per mismatch and a summary, and exits 1 on any mismatch.
#include <cstdio>
#include <cstdlib>

#include "tests/search_check.h"

using namespace palancola;

namespace {

struct Summary {
    int walls = 0, mismatches = 0, unscreened = 0, maxIntegrated = 0, maxIntegratedUnscreened = 0;
    long trials = 0, boundedTrials = 0, integrated = 0;
    Extended boundUse = 0;

    void add(const SearchCheck& check, int wall, const char* kind) {
        ++walls;
        if (!check.mismatch.empty()) {
            ++mismatches;
            std::printf("%s wall %d: %s\n", kind, wall, check.mismatch.c_str());
        }
        trials += check.trials;
        boundedTrials += check.boundedTrials;
        integrated += check.cost.integratedTrials;
        if (check.cost.screened) {
            if (check.cost.integratedTrials > maxIntegrated) maxIntegrated = check.cost.integratedTrials;
        } else {
            ++unscreened;
            if (check.cost.integratedTrials > maxIntegratedUnscreened)
                maxIntegratedUnscreened = check.cost.integratedTrials;
        }
        if (check.boundUse > boundUse) boundUse = check.boundUse;
    }
    void print(const char* kind) const {
        std::printf(
            "%s: %d walls, %d mismatches; %ld trials, %ld with a finite bound, %ld integrated; "
            "at most %d integrated in a screened search; %d unscreened, at most %d integrated there; "
            "largest |flag - value| / bound %.3Lg\n",
            kind, walls, mismatches, trials, boundedTrials, integrated, maxIntegrated, unscreened,
            maxIntegratedUnscreened, boundUse);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 20000;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    WallDraws plausibleDraws(seed), adversarialDraws(seed + 1);
    Summary plausible, adversarial;
    for (int i = 0; i < count; ++i) plausible.add(checkSearch(plausibleWall(plausibleDraws)), i, "plausible");
    for (int i = 0; i < count; ++i) adversarial.add(checkSearch(adversarialWall(adversarialDraws)), i, "adversarial");
    plausible.print("plausible");
    adversarial.print("adversarial");
    return plausible.mismatches + adversarial.mismatches == 0 ? 0 : 1;
}
