// The four piles of an analysis, in the order of their result blocks: the
// optimized pile, then the three trials. Every output that goes through
// them takes their order and their names from here.
#pragma once

#include "analysis/results.h"

namespace palancola {

constexpr int PILE_COUNT = TRIAL_COUNT + 1;

struct PileNames {
    const char* key;          // in CSV column names: "optimized", "trial1"
    const char* name;         // in the report's tables: "Palo ottimizzato", "Ia ipotesi"
    const char* blockTitle;   // in the result block's header: "PALO OTTIMIZZATO", "PALO Ia IPOTESI"
    const char* lengthLabel;  // before the length in the result block: "palo ottimizzato", "palo Ia ipotesi"
    const char* message;      // on standard error, in English through the catalog: "optimized pile", "first trial"
};

extern const PileNames PILES[PILE_COUNT];

// Pile 0 is the optimized one, 1 to 3 the trials.
inline const PileResult& pileAt(const AnalysisResults& results, int pile) {
    return pile == 0 ? results.optimized : results.trials[pile - 1];
}

}  // namespace palancola
