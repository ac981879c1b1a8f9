/*
 * Tests the values of a case and gathers a fault for each broken rule, with the key it concerns
 * and its message in English and in the user's language. The work goes in two stages: the levels
 * and the soils are first judged by themselves, and only when they raise no fault are they judged
 * against each other. The second stage leans on what the first has established, so the two cannot
 * change places.
 */
#include "case/case_rules.h"

#include <charconv>
#include <cmath>
#include <string>

#include "analysis/problem.h"
#include "case/case_records.h"
#include "io/messages.h"
#include "io/streams.h"
#include "text/csv_number.h"
#include "text/written_decimal.h"

namespace palancola {

static std::string text(float value) { return csvNumber(value); }

static std::string text(double value) {
    char digits[32];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, end.ptr);
}

namespace {

class Rules {
public:
    explicit Rules(const CaseFile& caseFile) : c_(caseFile) {}

    std::vector<CaseFault> check() {
        checkLevels();
        checkSoils();
        // checkAgainstSoils takes the last soil and dereferences both wall friction angles under
        // Coulomb without testing them. An empty soil list or a missing angle has left a fault by
        // now, and so never gets there.
        if (!faults_.empty()) return faults_;
        checkAgainstSoils();
        return faults_;
    }

private:
    // A fault in English, as a study's row carries it, and in the user's
    // language, as standard error says it.
    void fault(std::string key, const char* pattern, std::initializer_list<std::string_view> values = {}) {
        // The pattern is also the key of its translation: tr is given the English text, and the
        // same values then fill both versions. A translated pattern must therefore take them in
        // the same order.
        faults_.push_back({std::move(key), placed(pattern, values), placed(tr(pattern), values)});
    }

    // A value below 0, and why it cannot be.
    void notNegative(const std::string& key, float value, const char* why) {
        if (value < 0.0f)
            faults_.push_back(
                {key, key + " = " + text(value) + ": " + why, placed(tr("%s = %s: %s"), {key, text(value), tr(why)})});
    }

    void checkLevels() {
        notNegative("anchor_depth", c_.anchorDepth, "the anchor cannot lie above the top of the wall");
        notNegative("excavation_depth", c_.excavationDepth, "the floor cannot lie above the top of the wall");
        if (c_.waterDepthBehind)
            notNegative("water_depth_behind", *c_.waterDepthBehind, "the water cannot stand above the top of the wall");
        // Water held at the floor takes its depth from excavation_depth, which has its own test
        // above, so a depth in front is then not looked at.
        if (c_.waterDepthFront && !c_.waterFrontAtFloor)
            notNegative("water_depth_front", *c_.waterDepthFront, "the water cannot stand above the top of the wall");
        notNegative("surcharge", c_.surchargeVariable, "a surcharge presses on the ground: it cannot be negative");
        notNegative("surcharge_permanent", c_.surchargePermanent,
                    "a surcharge presses on the ground: it cannot be negative");
        // An anchor exactly at the floor passes.
        if (c_.anchorDepth > c_.excavationDepth)
            fault("anchor_depth", "anchor_depth = %s lies below the excavation floor (%s m)",
                  {text(c_.anchorDepth), text(c_.excavationDepth)});

        const bool coulomb = c_.earthPressure == EarthPressureTheory::coulomb;
        // Each angle is judged by itself: Coulomb with neither angle given yields two faults, both
        // under earth_pressure. The limits 0 and 45 are themselves allowed.
        for (const auto& [key, delta] :
             {std::pair{"delta_active", c_.deltaActive}, {"delta_passive", c_.deltaPassive}}) {
            if (delta && !coulomb) fault(key, "%s is for earth_pressure = coulomb", {key});
            if (!delta && coulomb) fault("earth_pressure", "earth_pressure = coulomb needs %s", {key});
            if (delta && (*delta < 0.0 || *delta > 45.0))
                fault(key, "%s = %s: outside 0 to 45 degrees", {key, text(*delta)});
        }
    }

    void checkSoils() {
        if (c_.soils.empty()) fault("soil", "no soil: at least one [[soil]] table");
        float top = 0;
        for (std::size_t i = 0; i < c_.soils.size(); ++i) {
            const CaseSoil& s = c_.soils[i];
            const std::string soil = "soil." + std::to_string(i + 1);
            const std::string name = soil + " (" + messageText(s.name) + ")";
            // Written as a negation so that a bottom that is not a number fails too. A bottom
            // equal to the one above is refused, since its layer would have no thickness.
            if (!(s.bottom > top) && i == 0)
                fault(soil + ".bottom", "%s: bottom = %s must lie below the top of the wall", {name, text(s.bottom)});
            else if (!(s.bottom > top))
                fault(soil + ".bottom", "%s: bottom = %s must lie below the bottom above (%s m)",
                      {name, text(s.bottom), text(top)});
            // Moves on even after a fault, so each soil is compared with its direct neighbour: of
            // bottoms 5, 3 and 4 only the second is reported.
            top = s.bottom;
            notNegative(soil + ".gamma", s.gamma, "a unit weight cannot be negative");
            notNegative(soil + ".gamma_sat", s.gammaSat, "a unit weight cannot be negative");
            notNegative(soil + ".c", s.c, "a cohesion cannot be negative");
            if (s.gammaSat < s.gamma)
                fault(soil + ".gamma_sat", "%s: gamma_sat = %s is below the dry unit weight gamma = %s",
                      {name, text(s.gammaSat), text(s.gamma)});
            // One chain, so a soil gets at most one fault for its choice of strength keys. What
            // passes is cu alone, phi alone, or ka and kp together; ka alone falls through to the
            // last branch. The range tests after the chain run whatever it found.
            if (s.cu && (s.phi || s.ka || s.kp))
                fault(soil + ".cu", "%s: cu (undrained) stands without phi, ka and kp", {name});
            else if (s.cu)
                notNegative(soil + ".cu", *s.cu, "an undrained strength cannot be negative");
            else if (s.phi && (s.ka || s.kp))
                fault(soil + ".phi", "%s: either phi or ka and kp, not both", {name});
            else if (!s.phi && !s.ka && !s.kp)
                fault(soil, "%s: missing key phi, or ka and kp", {name});
            else if (!s.phi && !s.ka)
                fault(soil + ".kp", "%s: kp needs ka beside it", {name});
            else if (!s.phi && !s.kp)
                fault(soil + ".ka", "%s: ka needs kp beside it", {name});
            if (s.phi && (*s.phi < 0.0 || *s.phi > 50.0))
                fault(soil + ".phi", "%s: phi = %s is outside 0 to 50 degrees", {name, text(*s.phi)});
            if (s.ka) notNegative(soil + ".ka", *s.ka, "a coefficient cannot be negative");
            if (s.kp) notNegative(soil + ".kp", *s.kp, "a coefficient cannot be negative");
        }
    }

    // With sound soils: the levels against the profile, the layers the
    // profile makes, and the coefficients of Coulomb.
    void checkAgainstSoils() {
        const float last = c_.soils.back().bottom;
        // The first stage has put the anchor no deeper than the floor, so an anchor at or below
        // the last bottom means the floor is there too; the else reports only the anchor.
        if (c_.anchorDepth >= last)
            fault("anchor_depth", "anchor_depth = %s is not above %s m, the bottom of the last soil",
                  {text(c_.anchorDepth), text(last)});
        else if (c_.excavationDepth >= last)
            fault("excavation_depth", "excavation_depth = %s is not above %s m, the bottom of the last soil",
                  {text(c_.excavationDepth), text(last)});
        for (std::size_t i = 0; i < c_.trialLengths.size(); ++i) {
            const float length = c_.trialLengths[i];
            const std::string key = "trial_lengths." + std::to_string(i + 1);
            // With the floor at 4 and the last bottom at 10, a length of 4 is refused, while 4.5
            // and 10 pass.
            if (!(length > c_.excavationDepth && length <= last))
                fault(key,
                      "trial length %s must end below the excavation floor (%s m) and not below %s m, the bottom of "
                      "the last soil",
                      {text(length), text(c_.excavationDepth), text(last)});
        }

        std::size_t layers = c_.soils.size();
        float top = 0;
        for (const CaseSoil& soil : c_.soils) {
            // The same condition by which caseRecords cuts a soil, and the two must stay alike for
            // this count to match the layers made. Bottoms 3 and 8 with the floor at 5 make three
            // layers; with the floor at 3, on a boundary, two.
            if (top < c_.excavationDepth && c_.excavationDepth < soil.bottom) ++layers;
            top = soil.bottom;
        }
        if (layers > MAX_LAYERS)
            fault("soil", "%s soils and the excavation floor make %s layers: the method takes %s at most",
                  {std::to_string(c_.soils.size()), std::to_string(layers), std::to_string(MAX_LAYERS)});

        if (c_.earthPressure != EarthPressureTheory::coulomb) return;
        for (std::size_t i = 0; i < c_.soils.size(); ++i) {
            const CaseSoil& s = c_.soils[i];
            // A soil with cu or with given ka and kp does not use the wall friction angles, so
            // they are not held against it.
            if (!s.phi) continue;
            const std::string name = "soil." + std::to_string(i + 1) + " (" + messageText(s.name) + ")";
            for (const auto& [key, delta] :
                 {std::pair{"delta_active", c_.deltaActive}, {"delta_passive", c_.deltaPassive}}) {
                if (*delta > *s.phi)
                    fault(key, "%s = %s exceeds phi = %s of %s", {key, text(*delta), text(*s.phi), name});
            }
            // 1 − (the root of Kp)² = cos(φ′ + δp)·cos φ′ / cos δp: the
            // root stays below 1 only while φ′ + δp < 90°. Decided on the
            // angles as written, so that 45° and 45°, whose root is 1 and
            // comes out a hair below it in double, have no Kp either.
            if (writtenSumReaches(*s.phi, *c_.deltaPassive, 90.0) || std::isnan(soilCoefficients(c_, s).kp))
                fault("delta_passive", "Coulomb gives no Kp for phi = %s of %s with delta_passive = %s",
                      {text(*s.phi), name, text(*c_.deltaPassive)});
        }
    }

    // A reference, not a copy: the case must outlive this object.
    const CaseFile& c_;
    // Never cleared, so check is meant to run once for each object, as checkCase does with a
    // temporary.
    std::vector<CaseFault> faults_;
};

}  // namespace

std::vector<CaseFault> checkCase(const CaseFile& caseFile) { return Rules(caseFile).check(); }

}  // namespace palancola
