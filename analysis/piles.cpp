#include "analysis/piles.h"

namespace palancola {

// Marks a name that standard error says through the message catalog,
// which finds it by this mark; the catalog translates it where it is said.
static constexpr const char* englishName(const char* name) { return name; }

const PileNames PILES[PILE_COUNT] = {
    {"optimized", "Palo ottimizzato", "PALO OTTIMIZZATO", "palo ottimizzato", englishName("optimized pile")},
    {"trial1", "Ia ipotesi", "PALO Ia IPOTESI", "palo Ia ipotesi", englishName("first trial")},
    {"trial2", "IIa ipotesi", "PALO IIa IPOTESI", "palo IIa ipotesi", englishName("second trial")},
    {"trial3", "IIIa ipotesi", "PALO IIIa IPOTESI", "palo IIIa ipotesi", englishName("third trial")},
};

}  // namespace palancola
