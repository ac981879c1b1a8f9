/*
 * Turns the names a study gives into places in a case, and writes the text of cells into those
 * places. findCaseKey comes first: it looks the name up in the key tables and yields a field and
 * an index from 0, checked against the trial lengths and soils of the case at hand. setCaseKey
 * then takes that key for a case with as many of both. It reports its faults before it writes, so
 * a refused cell leaves the case as it was; the ranges of the values are not checked here.
 */
#include "case/case_keys.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "case/case_file_keys.h"
#include "io/messages.h"
#include "io/streams.h"
#include "text/plain_decimal.h"

namespace palancola {

// The row of the key a study sets by that name; none for a key it cannot set.
template <typename Record, std::size_t size>
static const CaseFileKey<Record>* sweptKey(const CaseFileKey<Record> (&keys)[size], std::string_view name) {
    // A key without a swept field, such as title, is passed over and so looks the same as an
    // unknown name.
    for (const CaseFileKey<Record>& key : keys)
        if (key.swept && key.name == name) return &key;
    return nullptr;
}

// The name of the top level's key read so: of the trial lengths, of the soils.
static std::string_view nameOf(KeyRead read) {
    for (const CaseFileKey<CaseFile>& key : CASE_FILE_KEYS)
        if (key.read == read) return key.name;
    return {};
}

// "2." at the start of rest: the number and the rest after its dot.
static bool takeNumber(std::string_view& rest, std::size_t& number) {
    // From "2.phi" this takes 2 and leaves ".phi": the dot stays for the caller to check. Six
    // digits at most keep the number from overflowing; a seventh stays in rest, where the callers
    // refuse it. Numbers count from 1, so 0 is refused, and rest is unchanged on failure.
    std::size_t digits = 0;
    number = 0;
    while (digits < rest.size() && digits < 6 && rest[digits] >= '0' && rest[digits] <= '9')
        number = number * 10 + static_cast<std::size_t>(rest[digits++] - '0');
    if (digits == 0 || number == 0) return false;
    rest.remove_prefix(digits);
    return true;
}

// The whole text as a number, blanks around it aside.
template <typename Real>
static bool readNumber(std::string_view text, Real& value) {
    const std::size_t start = text.find_first_not_of(" \t");
    const std::size_t end = text.find_last_not_of(" \t");
    if (start == std::string_view::npos) return false;
    const std::string_view written = text.substr(start, end - start + 1);
    if constexpr (sizeof(Real) == sizeof(float)) {
        // Most cells are plain decimals: read exactly without strtof.
        if (const std::optional<float> plain = plainDecimalSingle(written)) {
            value = *plain;
            return true;
        }
    }
    // strtof and strtod need a terminated string, which a view into a longer line is not.
    const std::string number(written);
    char* stop = nullptr;
    if constexpr (sizeof(Real) == sizeof(float))
        value = std::strtof(number.c_str(), &stop);
    else
        value = std::strtod(number.c_str(), &stop);
    // The whole text must have been used, so "12x" fails. The finite test refuses "inf" and "nan",
    // which strtof accepts, and overflows such as 1e39 read as a single.
    return *stop == '\0' && std::isfinite(value);
}

bool findCaseKey(const CaseFile& caseFile, std::string_view name, CaseKey& key, std::string& why) {
    key.name = std::string(name);
    // A bare "trial_lengths" is swept in the table but names no single value, so it falls through
    // to the unknown key at the end.
    if (const CaseFileKey<CaseFile>* level = sweptKey(CASE_FILE_KEYS, name); level && level->read != KeyRead::lengths) {
        key.field = *level->swept;
        return true;
    }
    // "trial_lengths.2", "soil.2.phi": the table's name, a dot, a number
    // from 1.
    const auto takeName = [](std::string_view& rest, std::string_view table) {
        // The name must be longer than the table's, which also keeps the look at the dot within
        // the text.
        if (rest.size() <= table.size() || rest.substr(0, table.size()) != table || rest[table.size()] != '.')
            return false;
        rest.remove_prefix(table.size() + 1);
        return true;
    };
    std::string_view rest = name;
    std::size_t number = 0;
    if (takeName(rest, nameOf(KeyRead::lengths))) {
        if (!takeNumber(rest, number) || !rest.empty()) {
            why = placed(tr("unknown key %s"), {quotedName(key.name)});
            return false;
        }
        // A study replaces a trial length that the base case has and cannot add one: with two
        // lengths given, trial_lengths.3 is refused.
        if (number > caseFile.trialLengths.size()) {
            why = placed(tr("%s: the case has %s trial lengths"),
                         {key.name, std::to_string(caseFile.trialLengths.size())});
            return false;
        }
        key.field = CaseKey::trialLength;
        key.index = number - 1;
        return true;
    }
    if (takeName(rest, nameOf(KeyRead::soils)) && takeNumber(rest, number) && !rest.empty() && rest[0] == '.') {
        rest.remove_prefix(1);
        if (const CaseFileKey<CaseSoil>* value = sweptKey(SOIL_KEYS, rest)) {
            // Checked once the value's name is known, so a misspelt name is reported as an unknown
            // key even when the soil's number is too high as well.
            if (number > caseFile.soils.size()) {
                why = placed(tr("%s: the case has %s soils"), {key.name, std::to_string(caseFile.soils.size())});
                return false;
            }
            key.field = *value->swept;
            key.index = number - 1;
            return true;
        }
    }
    why = placed(tr("unknown key %s"), {quotedName(key.name)});
    return false;
}

std::string setCaseKey(CaseFile& caseFile, const CaseKey& key, std::string_view text, std::string* said) {
    // The fault in English, for a study's row, and in the user's language.
    const auto keyFault = [&key, said](const char* pattern) {
        if (said) *said = placed(tr(pattern), {key.name});
        return placed(pattern, {key.name});
    };
    const bool empty = text.find_first_not_of(" \t") == std::string_view::npos;
    // Angles are read as doubles, the type their fields hold; the other values are read as
    // singles.
    const bool angle =
        key.field == CaseKey::deltaActive || key.field == CaseKey::deltaPassive || key.field == CaseKey::soilPhi;
    float single = 0;
    double real = 0;
    // An empty cell skips the reading and leaves single at 0, which the surcharges below rely on.
    if (!empty && !(angle ? readNumber(text, real) : readNumber(text, single)))
        return keyFault("%s is not a finite number");

    // A key that may be absent, or must have its value.
    const auto optionalSingle = [&](std::optional<float>& value) {
        value = empty ? std::nullopt : std::optional(single);
    };
    const auto optionalReal = [&](std::optional<double>& value) { value = empty ? std::nullopt : std::optional(real); };
    // The keys listed may be left empty; the others, such as the depths of anchor and floor, the
    // trial lengths and a soil's c, need a value.
    if (empty && !(key.field == CaseKey::waterDepthBehind || key.field == CaseKey::waterDepthFront ||
                   key.field == CaseKey::deltaActive || key.field == CaseKey::deltaPassive ||
                   key.field == CaseKey::surchargeVariable || key.field == CaseKey::surchargePermanent ||
                   key.field == CaseKey::soilPhi || key.field == CaseKey::soilKa || key.field == CaseKey::soilKp ||
                   key.field == CaseKey::soilCu))
        return keyFault("%s: no value");

    CaseSoil* soil = key.index < caseFile.soils.size() ? &caseFile.soils[key.index] : nullptr;
    // Relies on the order of CaseKey::Field: the soil's fields come last, from soilBottom on. A
    // new field of the top level must go before it.
    if (soil == nullptr && key.field >= CaseKey::soilBottom) return keyFault("%s: no such soil");
    switch (key.field) {
    case CaseKey::anchorDepth: caseFile.anchorDepth = single; break;
    case CaseKey::excavationDepth:
        caseFile.excavationDepth = single;
        // Water held at the floor moves along: with the floor set from 7 to 8, the front water
        // goes to 8 too.
        if (caseFile.waterFrontAtFloor) caseFile.waterDepthFront = single;
        break;
    case CaseKey::waterDepthBehind: optionalSingle(caseFile.waterDepthBehind); break;
    case CaseKey::waterDepthFront:
        optionalSingle(caseFile.waterDepthFront);
        // Any cell for the front water ends the hold, an empty one too, so a floor set afterwards
        // no longer moves it.
        caseFile.waterFrontAtFloor = false;
        break;
    case CaseKey::deltaActive: optionalReal(caseFile.deltaActive); break;
    case CaseKey::deltaPassive: optionalReal(caseFile.deltaPassive); break;
    // An empty cell: no surcharge, 0.
    case CaseKey::surchargeVariable: caseFile.surchargeVariable = single; break;
    case CaseKey::surchargePermanent: caseFile.surchargePermanent = single; break;
    case CaseKey::trialLength: caseFile.trialLengths.at(key.index) = single; break;
    case CaseKey::soilBottom: soil->bottom = single; break;
    case CaseKey::soilGamma: soil->gamma = single; break;
    case CaseKey::soilGammaSat: soil->gammaSat = single; break;
    case CaseKey::soilC:
        soil->c = single;
        soil->cu = std::nullopt;
        break;
    case CaseKey::soilPhi:
        optionalReal(soil->phi);
        // Only a cell with a value drops the other ways of giving the strength. A study can thus
        // have columns for both phi and ka, and leave blank the one a case does not use; of two
        // filled cells, the one set last stands.
        if (!empty) soil->ka = soil->kp = soil->cu = std::nullopt;
        break;
    case CaseKey::soilKa:
    case CaseKey::soilKp:
        // Ka and Kp go together, so setting one keeps the other.
        optionalSingle(key.field == CaseKey::soilKa ? soil->ka : soil->kp);
        if (!empty) {
            soil->phi = std::nullopt;
            soil->cu = std::nullopt;
        }
        break;
    case CaseKey::soilCu:
        optionalSingle(soil->cu);
        if (!empty) {
            // The cohesion has no absent state, so an undrained soil carries 0.
            soil->c = 0;
            soil->phi = std::nullopt;
            soil->ka = soil->kp = std::nullopt;
        }
        break;
    }
    return "";
}

}  // namespace palancola
