// A case file: one wall described in the engineer's own terms, in TOML.
// The soils are given from the top down, each with the depth of its
// bottom; the excavation floor and the two water tables are levels; Ka and
// Kp come from φ′ (Rankine or Coulomb) or are given directly.
//
//     title = "Banchina nord"
//     anchor_depth = 1.5          # m below the top of the wall
//     excavation_depth = 7.0      # the floor in front of the wall
//     water_depth_behind = 2.0    # each water table optional
//     water_depth_front = 3.0     # or "floor": held at the floor
//     surcharge = 10.0            # kN/m2 behind the wall, variable; optional
//     surcharge_permanent = 5.0   # kN/m2 behind the wall, permanent; optional
//     trial_lengths = [11.5, 12.0]
//
//     [[soil]]
//     name = "riporto"
//     bottom = 2.0                # depth of the soil's bottom (m)
//     gamma = 18.0                # dry unit weight (kN/m3)
//     gamma_sat = 20.0            # saturated unit weight (kN/m3)
//     c = 0.0                     # cohesion c' (kN/m2)
//     phi = 30.0                  # φ′ (degrees); or ka = ..., kp = ...
//                                 # or, undrained, cu = ... alone
//
// readCaseFile (case_reader.h) gives the values as entered, in a plain record; the values
// that the records of the analysis take unchanged are singles, read from
// their text as the dialogue reads an answer. caseRecords (case_records.h)
// turns the record into the layers the dialogue would have been given.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace palancola {

// Where a value was given: a line and a column from 1 (0 when unknown).
struct SourcePosition {
    int line = 0;
    int column = 0;
};

struct CaseSoil {
    std::string name;
    float bottom = 0;             // m, depth of the soil's bottom below the top of the wall
    float gamma = 0;              // kN/m3, dry unit weight
    float gammaSat = 0;           // kN/m3, saturated unit weight
    float c = 0;                  // kN/m2, cohesion c′
    std::optional<double> phi;    // degrees, φ′: Ka and Kp are worked out from it
    std::optional<float> ka, kp;  // or given directly
    // Or an undrained soil, analysed in total stresses: its undrained shear
    // strength alone, without c, phi, ka and kp.
    std::optional<float> cu;  // kN/m2
};

enum class EarthPressureTheory { rankine, coulomb };

struct CaseFile {
    std::string path;  // as given on the command line
    std::string text;  // the file's bytes, as read
    std::string title;
    float anchorDepth = 0;                  // m
    float excavationDepth = 0;              // m, the floor in front of the wall
    std::optional<float> waterDepthBehind;  // m; none: no water on the retained side
    std::optional<float> waterDepthFront;   // m; none: no water in front of the wall
    // water_depth_front = "floor": the water in front stands at the floor,
    // wherever the floor is; waterDepthFront holds the floor as read, and
    // the records take the floor of the record itself (frontWaterDepth).
    bool waterFrontAtFloor = false;
    // Uniform surcharges on the retained ground from the top of the wall,
    // characteristic values, each 0 when not given; the records take their
    // sum.
    float surchargePermanent = 0;     // kN/m2, q_G
    float surchargeVariable = 0;      // kN/m2, q_Q
    std::vector<float> trialLengths;  // 0 to 3, m
    EarthPressureTheory earthPressure = EarthPressureTheory::rankine;
    std::optional<double> deltaActive;   // degrees, wall friction on the retained side (Coulomb)
    std::optional<double> deltaPassive;  // degrees, wall friction on the passive side (Coulomb)
    std::vector<CaseSoil> soils;         // from the top down
    // The first of two trial lengths that read as one number written with
    // a decimal comma, [12,8], counted from 1; 0 when there are none.
    int trialLengthsWithComma = 0;
    // Where each key was given, by its name as a study names it:
    // "excavation_depth", "trial_lengths", "soil.2.phi", "soil.2" (the
    // soil's table); "design" and "seismic" for the tables that the design
    // checks read. In the order read, which positionOf (case_reader.h)
    // searches: a file has some tens of keys, and only a fault asks.
    std::vector<std::pair<std::string, SourcePosition>> positions;
};

// A fault of the case: the key it is about (its name as in positions) and
// what is wrong, in a line without commas or quotes: in English, as a
// study's row carries it, and in the user's language, as standard error
// says it.
struct CaseFault {
    std::string key;
    std::string message;
    std::string said;
};

}  // namespace palancola
