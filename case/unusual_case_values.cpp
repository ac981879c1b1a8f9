/*
 * Passes the levels, trial lengths and soil values of a case one by one through isUnusual and
 * gathers those it flags, in the order they are looked at; the case is only read.
 */
#include "case/unusual_case_values.h"

namespace palancola {

// Appends one entry if isUnusual flags the value, otherwise leaves the list as it was; name stays
// empty for values that belong to no soil.
static void look(std::vector<UnusualValue>& found, UsualQuantity quantity, ValuePlace place, int index, double value,
                 const std::string& name = "") {
    if (!isUnusual(quantity, value)) return;
    UnusualValue unusual;
    unusual.quantity = quantity;
    unusual.place = place;
    unusual.index = index;
    unusual.name = name;
    unusual.value = value;
    found.push_back(unusual);
}

std::vector<UnusualValue> unusualCaseValues(const CaseFile& caseFile) {
    std::vector<UnusualValue> found;
    look(found, UsualQuantity::depth, ValuePlace::anchorDepth, 0, caseFile.anchorDepth);
    look(found, UsualQuantity::depth, ValuePlace::excavationDepth, 0, caseFile.excavationDepth);
    // Numbers start at 1, so trialLengths[0] is reported as 1; index 0 is left to the two levels
    // above.
    for (std::size_t i = 0; i < caseFile.trialLengths.size(); ++i)
        look(found, UsualQuantity::depth, ValuePlace::trialLength, static_cast<int>(i + 1), caseFile.trialLengths[i]);
    for (std::size_t i = 0; i < caseFile.soils.size(); ++i) {
        const CaseSoil& soil = caseFile.soils[i];
        const int number = static_cast<int>(i + 1);
        look(found, UsualQuantity::dryUnitWeight, ValuePlace::soil, number, soil.gamma, soil.name);
        look(found, UsualQuantity::saturatedUnitWeight, ValuePlace::soil, number, soil.gammaSat, soil.name);
        look(found, UsualQuantity::cohesion, ValuePlace::soil, number, soil.c, soil.name);
        // A soil may have no phi: the test must precede the dereference, and such a soil gets no
        // entry for it.
        if (soil.phi) look(found, UsualQuantity::frictionAngle, ValuePlace::soil, number, *soil.phi, soil.name);
    }
    // The bottoms go down from soil to soil: the last is the deepest.
    if (!caseFile.soils.empty()) {
        // back() needs a soil to exist. With three soils the index below is 3, the number the loop
        // gave the same soil.
        const CaseSoil& last = caseFile.soils.back();
        look(found, UsualQuantity::depth, ValuePlace::soil, static_cast<int>(caseFile.soils.size()), last.bottom,
             last.name);
    }
    return found;
}

}  // namespace palancola
