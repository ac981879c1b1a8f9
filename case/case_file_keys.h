// The keys of a case file, each once: its name, how it is read and where
// its value goes, its unit, what it means and the range of its values. The
// reader (case_reader.h) accepts these keys and no other and reads them in
// the order of the rows; a study sets by the same names the keys marked as
// swept (case_keys.h). The values' rules, each with its own reason, are
// checkCase's (case_rules.h), which holds each value to its range here.
#pragma once
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "case/case_file.h"

namespace palancola {

// A key that a study sets in a case (case_keys.h): the value, its trial or
// soil, and its name as the study gives it.
struct CaseKey {
    enum Field {
        anchorDepth,
        excavationDepth,
        waterDepthBehind,
        waterDepthFront,
        deltaActive,
        deltaPassive,
        surchargeVariable,
        surchargePermanent,
        trialLength,
        soilBottom,
        soilGamma,
        soilGammaSat,
        soilC,
        soilPhi,
        soilKa,
        soilKp,
        soilCu
    };
    Field field = anchorDepth;
    std::size_t index = 0;  // the trial or the soil, from 0
    std::string name;       // as the study gives it
};

// How a key's value is read.
enum class KeyRead {
    text,            // a text in quotes, which may be left out
    requiredText,    // a text in quotes, which the file must give
    number,          // a number the records take, which the file must give
    numberOrZero,    // the same, 0 when not given
    optionalNumber,  // the same, absent when not given
    angle,           // degrees, which only a formula takes; absent when not given
    // Keys with a reading of their own, next to the reader's table walk:
    waterOrFloor,  // a depth, or "floor": the water in front held at the floor
    lengths,       // a list of numbers, [11.5, 12.0]
    theory,        // "rankine" or "coulomb"
    cohesion,      // a number, required unless the soil is undrained (cu)
    soils,         // the tables [[soil]], one a soil from the top down
    elsewhere,     // a table that another part of the program reads and checks
};

// Where a key's value goes in its record (CaseFile, CaseSoil): the member
// of the type its reading gives; none for a key read by code of its own
// that sets more than one member.
template <typename Record>
struct KeyField {
    constexpr KeyField() = default;
    constexpr KeyField(std::string Record::*into) : text(into) {}
    constexpr KeyField(float Record::*into) : single(into) {}
    constexpr KeyField(std::optional<float> Record::*into) : optionalSingle(into) {}
    constexpr KeyField(std::optional<double> Record::*into) : angle(into) {}
    std::string Record::*text = nullptr;
    float Record::*single = nullptr;
    std::optional<float> Record::*optionalSingle = nullptr;
    std::optional<double> Record::*angle = nullptr;
};

// The values a key may take, both ends included; checkCase holds a value
// to them, each key with a reason of its own (case_rules.h).
struct KeyRange {
    bool bounded = false;
    double least = 0, most = 0;
};
constexpr KeyRange NOT_NEGATIVE = {true, 0, HUGE_VAL};
constexpr KeyRange range(double least, double most) { return {true, least, most}; }

template <typename Record>
struct CaseFileKey {
    std::string_view name;
    KeyRead read;
    KeyField<Record> field;
    std::string_view unit;  // empty for a ratio, a word, a text or a table
    std::string_view meaning;
    // The key a study sets by this name (a trial length as
    // "trial_lengths.N", a soil's value as "soil.N.phi"); none when a
    // study cannot set it.
    std::optional<CaseKey::Field> swept = std::nullopt;
    KeyRange range = {};
};

// The file's top level, in the order they are read: the floor before the
// water in front that may be held at it, the soils last.
constexpr CaseFileKey<CaseFile> CASE_FILE_KEYS[] = {
    {"title", KeyRead::text, &CaseFile::title, "", "a text for the report"},
    {"anchor_depth", KeyRead::number, &CaseFile::anchorDepth, "m", "the row of anchors, below the top of the wall",
     CaseKey::anchorDepth, NOT_NEGATIVE},
    {"excavation_depth", KeyRead::number, &CaseFile::excavationDepth, "m", "the floor in front of the wall",
     CaseKey::excavationDepth, NOT_NEGATIVE},
    {"water_depth_behind", KeyRead::optionalNumber, &CaseFile::waterDepthBehind, "m",
     "the water table behind the wall; without it, none", CaseKey::waterDepthBehind, NOT_NEGATIVE},
    {"water_depth_front", KeyRead::waterOrFloor, &CaseFile::waterDepthFront, "m",
     "the water table in front of the wall, or \"floor\"; without it, none", CaseKey::waterDepthFront, NOT_NEGATIVE},
    {"surcharge", KeyRead::numberOrZero, &CaseFile::surchargeVariable, "kN/m2",
     "a uniform variable surcharge behind the wall, q_Q", CaseKey::surchargeVariable, NOT_NEGATIVE},
    {"surcharge_permanent", KeyRead::numberOrZero, &CaseFile::surchargePermanent, "kN/m2",
     "a uniform permanent surcharge behind the wall, q_G", CaseKey::surchargePermanent, NOT_NEGATIVE},
    {"trial_lengths", KeyRead::lengths, {}, "m", "0 to 3 trial piles beside the optimized one", CaseKey::trialLength},
    {"earth_pressure", KeyRead::theory, {}, "", "\"rankine\" (without it) or \"coulomb\""},
    {"delta_active", KeyRead::angle, &CaseFile::deltaActive, "degrees", "wall friction on the retained side (Coulomb)",
     CaseKey::deltaActive, range(0, 45)},
    {"delta_passive", KeyRead::angle, &CaseFile::deltaPassive, "degrees", "wall friction in front (Coulomb)",
     CaseKey::deltaPassive, range(0, 45)},
    {"design", KeyRead::elsewhere, {}, "", "the design checks' table"},
    {"seismic", KeyRead::elsewhere, {}, "", "the earthquake of the seismic check"},
    {"soil", KeyRead::soils, {}, "", "one table a soil, from the top down"},
};

// A [[soil]] table's keys, in the order they are read: c after cu, which
// takes its place.
constexpr CaseFileKey<CaseSoil> SOIL_KEYS[] = {
    {"name", KeyRead::requiredText, &CaseSoil::name, "", "the soil's name, in the report and the messages"},
    {"bottom", KeyRead::number, &CaseSoil::bottom, "m", "the depth of the soil's bottom", CaseKey::soilBottom},
    {"gamma", KeyRead::number, &CaseSoil::gamma, "kN/m3", "dry unit weight", CaseKey::soilGamma, NOT_NEGATIVE},
    {"gamma_sat", KeyRead::number, &CaseSoil::gammaSat, "kN/m3", "saturated unit weight", CaseKey::soilGammaSat,
     NOT_NEGATIVE},
    {"cu", KeyRead::optionalNumber, &CaseSoil::cu, "kN/m2", "undrained shear strength, in place of c and phi",
     CaseKey::soilCu, NOT_NEGATIVE},
    {"c", KeyRead::cohesion, &CaseSoil::c, "kN/m2", "cohesion c′", CaseKey::soilC, NOT_NEGATIVE},
    {"phi", KeyRead::angle, &CaseSoil::phi, "degrees", "φ′, from which Ka and Kp follow", CaseKey::soilPhi,
     range(0, 50)},
    {"ka", KeyRead::optionalNumber, &CaseSoil::ka, "", "Ka given, beside kp, in place of phi", CaseKey::soilKa,
     NOT_NEGATIVE},
    {"kp", KeyRead::optionalNumber, &CaseSoil::kp, "", "Kp given, beside ka, in place of phi", CaseKey::soilKp,
     NOT_NEGATIVE},
};

}  // namespace palancola
