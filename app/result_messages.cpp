/*
 * Puts the warnings about entered values and about results into sentences in the user's language
 * and hands them to warn. sayUnusualValues takes a list already made, while sayResultWarnings asks
 * resultWarnings for its own; the choice of what deserves a warning is made there, not here. The
 * text functions pick a translatable pattern by kind, place or quantity, format the numbers, and
 * let placed fill the %s places in the order of the list. They keep no state between calls.
 */
#include "app/result_messages.h"

#include <cmath>

#include "io/messages.h"
#include "io/streams.h"
#include "text/csv_number.h"
#include "text/result_format.h"

namespace palancola {

static const char* pileTitle(int pile) { return tr(PILES[pile].message); }

// "3 m in layer 1", "0 m in layers 3, 4, 5".
static std::string tableText(const WaterTable& table) {
    std::string layers;
    for (std::size_t i = 0; i < table.layers.size(); ++i)
        layers += (i > 0 ? ", " : "") + std::to_string(table.layers[i]);
    // The count of layers picks singular or plural, while the pattern's second place takes the
    // joined list: layers 3, 4 and 5 give the plural with "3, 4, 5".
    return placed(trn("%s m in layer %s", "%s m in layers %s", table.layers.size()), {csvNumber(table.depth), layers});
}

static std::string waterTableText(const ResultWarning& warning) {
    std::string others;
    // The sentence itself supplies "at" before the first of the other tables, so only the later
    // ones bring their own " and at": two tables read "0 m in layer 2 and at 1 m in layer 3".
    for (std::size_t i = 0; i < warning.others.size(); ++i)
        others += (i > 0 ? placed(tr(" and at %s"), {tableText(warning.others[i])}) : tableText(warning.others[i]));
    return placed(warning.side == Side::left
                      ? tr("the water table on the left side is at %s but at %s; the method takes "
                           "each layer's own table, so check that one table was not meant")
                      : tr("the water table on the right side is at %s but at %s; the method takes "
                           "each layer's own table, so check that one table was not meant"),
                  {tableText(warning.first), others});
}

std::string resultWarningText(const ResultWarning& warning, const ProblemData& problem,
                              const AnalysisResults& results) {
    // This kind concerns a side of the wall, not a pile, so it leaves before warning.pile is used
    // as an index.
    if (warning.kind == ResultWarningKind::waterTableDiffers) return waterTableText(warning);
    // Pile 0 has no trial length and gets its title alone. Trial piles count from 1 and their
    // lengths from 0, so pile 1 shows trialLengths[0]; without the test, pile 0 would read before
    // the first length.
    std::string pile =
        warning.pile > 0
            ? placed(tr("%s (%s m)"), {pileTitle(warning.pile), csvNumber(problem.trialLengths[warning.pile - 1])})
            : pileTitle(warning.pile);
    // The pile number indexes PILES, the trial lengths and the results alike, so a warning must
    // carry a number valid in all three.
    const PileSolution& solution = pileAt(results, warning.pile).solution;
    switch (warning.kind) {
    case ResultWarningKind::noEmbedment:
        return placed(
            tr("%s: no embedment found inside the profile (the search ran out of nodes): its values are no design"),
            {pile});
    case ResultWarningKind::negativeToeForce:
        return placed(
            tr("%s: the toe force is negative (%s kN/m): shorter than the free-earth length, the wall is not in "
               "equilibrium at this length"),
            {pile, trimmedResultValue(solution.toeShear)});
    case ResultWarningKind::trialBeyondProfile:
        return placed(tr("%s: longer than the profile (%s m): its values are no design"),
                      {pile, csvNumber(results.profileDepth)});
    case ResultWarningKind::notFinite: return placed(tr("%s: a value of its results is not finite"), {pile});
    case ResultWarningKind::fieldOverflow:
        return placed(
            tr("%s: a length or a force of its results is too wide for its field (shown behind a '%%'): no wall "
               "of this kind has one, so check the data"),
            {pile});
    // Already answered above; it is listed so that the switch names this kind too and needs no
    // default, which lets a compiler report a kind added later without a text.
    case ResultWarningKind::waterTableDiffers: break;
    }
    return pile;
}

// What the value is: "anchor depth", "layer 2: dry unit weight on the
// left", "soil 2 (sabbia): gamma".
static std::string valueName(const UnusualValue& value) {
    switch (value.place) {
    case ValuePlace::anchorDepth: return tr("anchor depth");
    case ValuePlace::excavationDepth: return tr("excavation depth");
    case ValuePlace::trialLength:
        return value.index == 1   ? tr("first trial length")
               : value.index == 2 ? tr("second trial length")
                                  : tr("third trial length");
    case ValuePlace::profileDepth: return tr("profile depth");
    case ValuePlace::soil: {
        // The quantity's name is what follows the last point of the key: a key ending in ".gamma"
        // gives "gamma". Without a point, rfind gives npos, and adding 1 wraps to 0, so the whole
        // key is shown.
        const std::string key = unusualValueKey(value);
        return placed(tr("soil %s (%s): %s"),
                      {std::to_string(value.index), messageText(value.name), key.substr(key.rfind('.') + 1)});
    }
    case ValuePlace::layer: break;
    }
    // Only a layer's value gets this far, since the other places have returned. The side matters
    // for the two unit weights; cohesion is named without one.
    const bool left = value.side == Side::left;
    const char* what = "";
    switch (value.quantity) {
    case UsualQuantity::dryUnitWeight:
        what = left ? tr("dry unit weight on the left") : tr("dry unit weight on the right");
        break;
    case UsualQuantity::saturatedUnitWeight:
        what = left ? tr("saturated unit weight on the left") : tr("saturated unit weight on the right");
        break;
    case UsualQuantity::cohesion: what = tr("cohesion"); break;
    case UsualQuantity::frictionAngle:
    case UsualQuantity::depth: break;
    }
    return placed(tr("layer %s: %s"), {std::to_string(value.index), what});
}

// The units begin with a space because they are joined straight to the number. Only the word for
// degrees is translated; the symbols are the same in any language.
static const char* unitOf(UsualQuantity quantity) {
    switch (quantity) {
    case UsualQuantity::dryUnitWeight:
    case UsualQuantity::saturatedUnitWeight: return " kN/m3";
    case UsualQuantity::frictionAngle: return tr(" degrees");
    case UsualQuantity::cohesion: return " kN/m2";
    case UsualQuantity::depth: return " m";
    }
    return "";
}

// An angle of a case file is a double as the file gives it; every other
// value a single.
static std::string valueText(UsualQuantity quantity, double value) {
    // A single widened to double carries extra digits: 0.1 becomes 0.10000000149011612. Narrowing
    // it back restores the single before it is written. An angle skips this, as narrowing would
    // lose digits that the case file gave.
    if (quantity != UsualQuantity::frictionAngle) return csvNumber(static_cast<float>(value));
    std::string text;
    appendCsvDouble(text, value);
    return text;
}

static std::string unusualValueText(const UnusualValue& value) {
    const UsualRange range = usualRange(value.quantity);
    const char* unit = unitOf(value.quantity);
    const std::string written = valueText(value.quantity, value.value) + unit;
    const std::string high = csvNumber(range.high) + unit;
    // A soil's values are characteristic, as entered; a depth is a length.
    const bool characteristic = value.quantity != UsualQuantity::depth;
    // An infinite lower bound means that the quantity has only an upper limit, so the sentence
    // names that alone and takes three texts instead of four. In the two-sided sentence below, the
    // low bound goes without a unit because the high one carries it for both.
    if (std::isinf(range.low))
        return placed(characteristic
                          ? tr("%s = %s (characteristic) exceeds %s, the most for such walls: check its unit")
                          : tr("%s = %s exceeds %s, the most for such walls: check its unit"),
                      {valueName(value), written, high});
    return placed(characteristic
                      ? tr("%s = %s (characteristic) lies outside %s to %s, the range of such walls: check its unit")
                      : tr("%s = %s lies outside %s to %s, the range of such walls: check its unit"),
                  {valueName(value), written, csvNumber(range.low), high});
}

void sayUnusualValues(const std::vector<UnusualValue>& values) {
    for (const UnusualValue& value : values) warn(unusualValueText(value));
}

void sayResultWarnings(const ProblemData& problem, const SoilProfile& profile, const AnalysisResults& results,
                       int trials) {
    for (const ResultWarning& warning : resultWarnings(problem, profile, results, trials))
        warn(resultWarningText(warning, problem, results));
}

}  // namespace palancola
