#include "analysis/piles.h"

namespace palancola {

const PileNames PILES[PILE_COUNT] = {
    {"optimized", "Palo ottimizzato", "PALO OTTIMIZZATO", "palo ottimizzato"},
    {"trial1", "Ia ipotesi", "PALO Ia IPOTESI", "palo Ia ipotesi"},
    {"trial2", "IIa ipotesi", "PALO IIa IPOTESI", "palo IIa ipotesi"},
    {"trial3", "IIIa ipotesi", "PALO IIIa IPOTESI", "palo IIIa ipotesi"},
};

}  // namespace palancola
