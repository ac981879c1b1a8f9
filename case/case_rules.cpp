#include "case/case_rules.h"

#include <charconv>
#include <cmath>
#include <string>

#include "analysis/problem.h"
#include "case/case_records.h"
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
        if (!faults_.empty()) return faults_;
        checkAgainstSoils();
        return faults_;
    }

private:
    void fault(std::string key, std::string message) { faults_.push_back({std::move(key), std::move(message)}); }

    // A value below 0, and why it cannot be.
    void notNegative(const std::string& key, float value, const char* why) {
        if (value < 0.0f) fault(key, key + " = " + text(value) + ": " + why);
    }

    void checkLevels() {
        notNegative("anchor_depth", c_.anchorDepth, "the anchor cannot lie above the top of the wall");
        notNegative("excavation_depth", c_.excavationDepth, "the floor cannot lie above the top of the wall");
        if (c_.waterDepthBehind)
            notNegative("water_depth_behind", *c_.waterDepthBehind, "the water cannot stand above the top of the wall");
        if (c_.waterDepthFront && !c_.waterFrontAtFloor)
            notNegative("water_depth_front", *c_.waterDepthFront, "the water cannot stand above the top of the wall");
        notNegative("surcharge", c_.surchargeVariable, "a surcharge presses on the ground: it cannot be negative");
        notNegative("surcharge_permanent", c_.surchargePermanent,
                    "a surcharge presses on the ground: it cannot be negative");
        if (c_.anchorDepth > c_.excavationDepth)
            fault("anchor_depth", "anchor_depth = " + text(c_.anchorDepth) + " lies below the excavation floor (" +
                                      text(c_.excavationDepth) + " m)");

        const bool coulomb = c_.earthPressure == EarthPressureTheory::coulomb;
        for (const auto& [key, delta] :
             {std::pair{"delta_active", c_.deltaActive}, {"delta_passive", c_.deltaPassive}}) {
            if (delta && !coulomb) fault(key, std::string(key) + " is for earth_pressure = coulomb");
            if (!delta && coulomb) fault("earth_pressure", std::string("earth_pressure = coulomb needs ") + key);
            if (delta && (*delta < 0.0 || *delta > 45.0))
                fault(key, std::string(key) + " = " + text(*delta) + ": outside 0 to 45 degrees");
        }
    }

    void checkSoils() {
        if (c_.soils.empty()) fault("soil", "no soil: at least one [[soil]] table");
        float top = 0;
        for (std::size_t i = 0; i < c_.soils.size(); ++i) {
            const CaseSoil& s = c_.soils[i];
            const std::string soil = "soil." + std::to_string(i + 1);
            const std::string name = soil + " (" + messageText(s.name) + ")";
            if (!(s.bottom > top))
                fault(soil + ".bottom",
                      name + ": bottom = " + text(s.bottom) + " must lie below " +
                          (i == 0 ? std::string("the top of the wall") : "the bottom above (" + text(top) + " m)"));
            top = s.bottom;
            notNegative(soil + ".gamma", s.gamma, "a unit weight cannot be negative");
            notNegative(soil + ".gamma_sat", s.gammaSat, "a unit weight cannot be negative");
            notNegative(soil + ".c", s.c, "a cohesion cannot be negative");
            if (s.gammaSat < s.gamma)
                fault(soil + ".gamma_sat", name + ": gamma_sat = " + text(s.gammaSat) +
                                               " is below the dry unit weight gamma = " + text(s.gamma));
            if (s.cu && (s.phi || s.ka || s.kp))
                fault(soil + ".cu", name + ": cu (undrained) stands without phi, ka and kp");
            else if (s.cu)
                notNegative(soil + ".cu", *s.cu, "an undrained strength cannot be negative");
            else if (s.phi && (s.ka || s.kp))
                fault(soil + ".phi", name + ": either phi or ka and kp, not both");
            else if (!s.phi && !s.ka && !s.kp)
                fault(soil, name + ": missing key phi, or ka and kp");
            else if (!s.phi && !s.ka)
                fault(soil + ".kp", name + ": kp needs ka beside it");
            else if (!s.phi && !s.kp)
                fault(soil + ".ka", name + ": ka needs kp beside it");
            if (s.phi && (*s.phi < 0.0 || *s.phi > 50.0))
                fault(soil + ".phi", name + ": phi = " + text(*s.phi) + " is outside 0 to 50 degrees");
            if (s.ka) notNegative(soil + ".ka", *s.ka, "a coefficient cannot be negative");
            if (s.kp) notNegative(soil + ".kp", *s.kp, "a coefficient cannot be negative");
        }
    }

    // With sound soils: the levels against the profile, the layers the
    // profile makes, and the coefficients of Coulomb.
    void checkAgainstSoils() {
        const float last = c_.soils.back().bottom;
        const std::string profile = " m, the bottom of the last soil";
        if (c_.anchorDepth >= last)
            fault("anchor_depth", "anchor_depth = " + text(c_.anchorDepth) + " is not above " + text(last) + profile);
        else if (c_.excavationDepth >= last)
            fault("excavation_depth",
                  "excavation_depth = " + text(c_.excavationDepth) + " is not above " + text(last) + profile);
        for (std::size_t i = 0; i < c_.trialLengths.size(); ++i) {
            const float length = c_.trialLengths[i];
            const std::string key = "trial_lengths." + std::to_string(i + 1);
            if (!(length > c_.excavationDepth && length <= last))
                fault(key, "trial length " + text(length) + " must end below the excavation floor (" +
                               text(c_.excavationDepth) + " m) and not below " + text(last) + profile);
        }

        std::size_t layers = c_.soils.size();
        float top = 0;
        for (const CaseSoil& soil : c_.soils) {
            if (top < c_.excavationDepth && c_.excavationDepth < soil.bottom) ++layers;
            top = soil.bottom;
        }
        if (layers > MAX_LAYERS)
            fault("soil", std::to_string(c_.soils.size()) + " soils and the excavation floor make " +
                              std::to_string(layers) + " layers: the method takes " + std::to_string(MAX_LAYERS) +
                              " at most");

        if (c_.earthPressure != EarthPressureTheory::coulomb) return;
        for (std::size_t i = 0; i < c_.soils.size(); ++i) {
            const CaseSoil& s = c_.soils[i];
            if (!s.phi) continue;
            const std::string name = "soil." + std::to_string(i + 1) + " (" + messageText(s.name) + ")";
            for (const auto& [key, delta] :
                 {std::pair{"delta_active", c_.deltaActive}, {"delta_passive", c_.deltaPassive}}) {
                if (*delta > *s.phi)
                    fault(key,
                          std::string(key) + " = " + text(*delta) + " exceeds phi = " + text(*s.phi) + " of " + name);
            }
            // 1 − (the root of Kp)² = cos(φ′ + δp)·cos φ′ / cos δp: the
            // root stays below 1 only while φ′ + δp < 90°. Decided on the
            // angles as written, so that 45° and 45°, whose root is 1 and
            // comes out a hair below it in double, have no Kp either.
            if (writtenSumReaches(*s.phi, *c_.deltaPassive, 90.0) || std::isnan(soilCoefficients(c_, s).kp))
                fault("delta_passive", "Coulomb gives no Kp for phi = " + text(*s.phi) + " of " + name +
                                           " with delta_passive = " + text(*c_.deltaPassive));
        }
    }

    const CaseFile& c_;
    std::vector<CaseFault> faults_;
};

}  // namespace

std::vector<CaseFault> checkCase(const CaseFile& caseFile) { return Rules(caseFile).check(); }

}  // namespace palancola
