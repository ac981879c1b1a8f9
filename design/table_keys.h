// The keys of the [design] and the [seismic] table, each once: its name,
// how it is read and into which input, its range and how a message words
// its bound, its unit and what it means. The readers (design_file.h,
// seismic_file.h) accept these keys and no other, and walk the rows in
// order: a key with a rule of its own (a word, a bound against another
// key) is read by code beside the walk, which the row names by its rule.
#pragma once
#include <optional>

#include "design/design_inputs.h"
#include "design/toml_table.h"

namespace palancola {

// How a key's value is read.
enum class TableRead {
    factor,    // a partial factor, from 1 to 3
    fraction,  // above 0 and at most 1, as a factor that reduces
    number,    // from 0 to the bound, the bound allowed
    positive,  // above 0 to the bound
    whole,     // a whole number from least to most
    range,     // from least to most, the bounds of a code's table
    word,      // one of some words, by the key's own rule
};

// The code that reads a key, or checks it against others, beside the walk
// of the rows.
enum class TableRule {
    none,
    approach,            // the safety format, and the factors it allows
    pile,                // the pile designed, by its name
    embedmentRule,       // "blum" or "floor"
    overdig,             // "ntc", or a depth
    anchorLife,          // "temporary" or "permanent"
    floorGiven,          // not in a case file, whose floor is its own
    belowVertical,       // an inclination below 90 degrees
    anchorResistance,    // given, or from the investigation: not both
    leastYield,          // a steel's yield strength from 100 MPa
    sectionClass,        // class 4 is not checked
    peakGiven,           // a_max in place of a_g, S_S and S_T
    groundAcceleration,  // a_g, needed without a_max
    siteFactor,          // S_S and S_T, beside a_g
    displacement,        // u_s against the wall's height, and beta below 1
};

// Where a key's value goes in its record (DesignInputs, SeismicInputs):
// the member of the type its reading gives.
template <typename Record>
struct TableField {
    constexpr TableField() = default;
    constexpr TableField(double Record::*into) : value(into) {}
    constexpr TableField(std::optional<double> Record::*into) : given(into) {}
    constexpr TableField(std::optional<int> Record::*into) : whole(into) {}
    double Record::*value = nullptr;                 // a value with its default
    std::optional<double> Record::*given = nullptr;  // a value absent until given
    std::optional<int> Record::*whole = nullptr;
};

template <typename Record>
struct TableKey {
    const char* name;
    TableRead read;
    TableField<Record> field;
    double least = 0;  // of a whole number, a code's range
    double most = 0;   // of a number, a whole number, a code's range
    // The bound as a message words it ("5 m", "100000 kN"); of a code's
    // range, the table it comes from.
    const char* bound = "";
    const char* unit = "";  // empty for a factor, a ratio or a word
    const char* meaning = "";
    TableRule rule = TableRule::none;
    bool ntcOnly = false;  // a factor of the NTC 2018 basis, given only under it
};

using DesignKey = TableKey<DesignInputs>;
using SeismicKey = TableKey<SeismicInputs>;

// In the order they are read: the safety format first, which sets the
// defaults of some factors and allows others.
constexpr DesignKey DESIGN_KEYS[] = {
    {"approach", TableRead::word, {}, 0, 0, "", "", "\"none\" or \"NTC2018\"", TableRule::approach},
    {"gamma_G1", TableRead::factor, &DesignInputs::gammaG1, 0, 0, "", "",
     "on the effects of the permanent actions (A1)", TableRule::none, true},
    {"gamma_Q", TableRead::factor, &DesignInputs::gammaQ, 0, 0, "", "", "on the variable surcharge (A1)",
     TableRule::none, true},
    {"gamma_Q_A2", TableRead::factor, &DesignInputs::gammaQA2, 0, 0, "", "", "on the variable surcharge (A2)",
     TableRule::none, true},
    {"gamma_phi", TableRead::factor, &DesignInputs::gammaPhi, 0, 0, "", "", "divides tan φ′ (M2)", TableRule::none,
     true},
    {"gamma_c", TableRead::factor, &DesignInputs::gammaC, 0, 0, "", "", "divides c′ (M2)", TableRule::none, true},
    {"gamma_cu", TableRead::factor, &DesignInputs::gammaCu, 0, 0, "", "", "divides cu (M2)", TableRule::none, true},
    {"gamma_dst", TableRead::factor, &DesignInputs::gammaDst, 0, 0, "", "",
     "on the destabilising action of heave (HYD)", TableRule::none, true},
    {"gamma_stb", TableRead::fraction, &DesignInputs::gammaStb, 0, 0, "", "",
     "on the stabilising action of heave (HYD)", TableRule::none, true},
    {"pile", TableRead::word, {}, 0, 0, "", "", "the pile designed", TableRule::pile},
    {"embedment_rule",
     TableRead::word,
     {},
     0,
     0,
     "",
     "",
     "the additional embedment: \"blum\" or \"floor\"",
     TableRule::embedmentRule},
    {"overdig", TableRead::number, &DesignInputs::overdig_m, 0, 5, "5 m", "m", "Δa, or \"ntc\" for the code's rule",
     TableRule::overdig},
    {"anchor_life", TableRead::word, {}, 0, 0, "", "", "\"temporary\" or \"permanent\"", TableRule::anchorLife},
    {"excavation_depth", TableRead::number, &DesignInputs::excavationDepth_m, 0, 100, "100 m", "m",
     "H, the excavation floor", TableRule::floorGiven},
    {"embedment_fraction", TableRead::number, &DesignInputs::embedmentFraction, 0, 1, "1", "",
     "f of the additional embedment"},
    {"length_step", TableRead::positive, &DesignInputs::lengthStep_m, 0, 5, "5 m", "m",
     "the design length is rounded up to it"},
    {"pile_length", TableRead::positive, &DesignInputs::pileLength_m, 0, 100, "100 m", "m", "the length to be built"},
    {"anchor_spacing", TableRead::positive, &DesignInputs::anchorSpacing_m, 0, 20, "20 m", "m",
     "between the anchors of the row"},
    {"anchor_inclination", TableRead::number, &DesignInputs::anchorInclination_deg, 0, 90, "90", "degrees",
     "below the horizontal", TableRule::belowVertical},
    {"anchor_resistance", TableRead::positive, &DesignInputs::anchorResistance_kN, 0, 1e5, "100000 kN", "kN",
     "design resistance R_ad of one anchor"},
    {"anchor_pullout_mean", TableRead::positive, &DesignInputs::anchorPulloutMean_kN, 0, 1e5, "100000 kN", "kN",
     "mean pull-out resistance of the investigation"},
    {"anchor_pullout_min", TableRead::positive, &DesignInputs::anchorPulloutMin_kN, 0, 1e5, "100000 kN", "kN",
     "least pull-out resistance of the investigation"},
    {"investigation_profiles", TableRead::whole, &DesignInputs::investigationProfiles, 1, 1000, "", "",
     "n, the profiles investigated"},
    {"anchor_steel_resistance", TableRead::positive, &DesignInputs::anchorSteelResistance_kN, 0, 1e5, "100000 kN", "kN",
     "design resistance of one anchor's tendon"},
    {"anchor_free_length", TableRead::positive, &DesignInputs::anchorFreeLength_m, 0, 100, "100 m", "m",
     "the free length of the anchors built", TableRule::anchorResistance},
    {"fy", TableRead::positive, &DesignInputs::yieldStrength_MPa, 0, 1000, "1000 MPa", "MPa",
     "yield strength of the steel", TableRule::leastYield},
    {"gamma_M0", TableRead::factor, &DesignInputs::gammaM0, 0, 0, "", "", "on the section's resistance"},
    {"beta_B", TableRead::fraction, &DesignInputs::betaB, 0, 0, "", "", "reduction of the modulus"},
    {"section_class", TableRead::whole, &DesignInputs::sectionClass, 1, 4, "", "", "1, 2 (W plastic) or 3 (W elastic)",
     TableRule::sectionClass},
    {"W", TableRead::positive, &DesignInputs::sectionModulus_cm3, 0, 1e5, "100000 cm3/m", "cm3/m", "section modulus"},
    {"A_v", TableRead::positive, &DesignInputs::shearArea_cm2, 0, 1e4, "10000 cm2/m", "cm2/m", "shear area"},
    {"EI", TableRead::positive, &DesignInputs::stiffness_kNm2, 0, 1e7, "10000000 kNm2/m", "kNm2/m",
     "flexural stiffness"},
};

// In the order they are read: the site's peak acceleration, given or from
// its three factors, first.
constexpr SeismicKey SEISMIC_KEYS[] = {
    {"a_max", TableRead::positive, &SeismicInputs::peakAcceleration_g, 0, 1, "1 (g)", "g",
     "the site's peak acceleration", TableRule::peakGiven},
    {"a_g", TableRead::positive, &SeismicInputs::groundAcceleration_g, 0, 1, "1 (g)", "g",
     "the reference peak acceleration on rock", TableRule::groundAcceleration},
    {"S_S", TableRead::range, &SeismicInputs::stratigraphicFactor, 0.9, 1.8, "3.2.IV", "",
     "the subsoil's amplification", TableRule::siteFactor},
    {"S_T", TableRead::range, &SeismicInputs::topographicFactor, 1.0, 1.4, "3.2.V", "",
     "the topography's amplification", TableRule::siteFactor},
    {"alpha", TableRead::fraction, &SeismicInputs::alpha, 0, 0, "", "", "the soils' deformability"},
    {"beta", TableRead::fraction, &SeismicInputs::beta, 0, 0, "", "", "the displacement the wall may take"},
    {"u_s", TableRead::number, &SeismicInputs::displacement_m, 0, 1, "1 m", "m", "that displacement",
     TableRule::displacement},
    {"psi2", TableRead::number, &SeismicInputs::psi2, 0, 1, "1", "", "ψ2 of the variable surcharge"},
};

// A key read as its row says, into the record; false for a factor and a
// word, which the reader of the table reads itself.
template <typename Record>
bool readTableKey(const TomlTable& table, const TableKey<Record>& key, Record& into) {
    const TableField<Record>& field = key.field;
    switch (key.read) {
    case TableRead::fraction: table.fraction(key.name, into.*field.value); return true;
    case TableRead::number:
    case TableRead::positive:
        if (field.value)
            table.number(key.name, into.*field.value, key.read == TableRead::number, key.most, key.bound);
        else
            table.optionalNumber(key.name, into.*field.given, key.read == TableRead::number, key.most, key.bound);
        return true;
    case TableRead::whole:
        into.*field.whole = table.wholeNumber(key.name, static_cast<int>(key.least), static_cast<int>(key.most));
        return true;
    case TableRead::range: table.range(key.name, into.*field.value, key.least, key.most, key.bound); return true;
    case TableRead::factor:
    case TableRead::word: return false;
    }
    return false;
}

}  // namespace palancola
