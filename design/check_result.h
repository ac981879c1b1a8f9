// One check of a design as data: which check, its outcome, the numbers it
// shows and, where it could not be made or must be weighed, why. The
// report gives these their words; the study rows read the values alone.
#pragma once
#include <array>
#include <optional>
#include <string>

namespace palancola {

enum class CheckStatus { computed, ok, notOk, notChecked };

// An outcome by its name, as a study's rows write it, its page reads it
// back and the report shows it.
constexpr const char* statusName(CheckStatus status) {
    switch (status) {
    case CheckStatus::computed: return "calcolato";
    case CheckStatus::ok: return "OK";
    case CheckStatus::notOk: return "NON OK";
    case CheckStatus::notChecked: return "non verificato";
    }
    return "";
}

// The checks of a design, in the order of its rows; the seismic
// combination's own after them.
enum class Check {
    excavationDepth,
    overdig,
    surcharge,
    zeroPressurePoint,
    blumEmbedment,
    floorEmbedment,
    designLength,
    anchorResistance,
    anchorSteel,
    wallAxialLoad,
    anchorFreeLength,
    requiredModulus,
    momentResistance,
    shear,
    heave,
    deflection,
    seismicAction,
    seismicFrontWater,
    seismicLength,
    seismicAnchor,
    seismicBending,
    seismicShear,
    seismicFreeLength,
};

// Why a check, a combination or a length could not be had, or what the
// engineer must weigh. The values a reason names are in Why::values, in
// the order said beside it.
enum class Reason {
    none,
    // The floor and the ultimate analyses.
    noLeftSoil,                  // no layer holds soil on the left: the floor cannot be found
    noExcavationDepth,           // the ultimate checks need H
    noOverdigDepth,              // the over-dig needs H
    overdigFromLayers,           // the code's over-dig needs H from a case file
    overdigWithoutCase,          // Δa; the dialogue's Ka and Kp cannot be lowered
    enteredCoefficients,         // combination 2 needs the soils' φ′, not Ka and Kp
    floorBelowSoils,             // the lowered floor, the last soil's bottom
    floorSplitsSoil,             // the lowered floor makes more layers than the method takes
    soilWithoutPhi,              // combination 2: the soil has Ka and Kp given
    seismicNeedsCase,            // the seismic analysis needs a case file
    noPsi2,                      // q_Q
    displacementTooLarge,        // u_s, 0.005·H
    seismicGammaSat,             // γsat of the soil, not above γw
    seismicSoilCannotStand,      // kh, φ′, θ; passive, belowWater
    seismicNoPassive,            // φ′, θ: K_PE has no value
    seismicUndrained,            // the soil is undrained: Mononobe–Okabe needs φ′
    seismicEnteredCoefficients,  // the soil has Ka and Kp given: Mononobe–Okabe needs φ′
    seismicTooManyLayers,        // the layers of the seismic case
    noSolution,                  // the designed pile has no solution inside the profile
    negativeToeForce,            // the designed pile is not in equilibrium at its length
    // The length.
    netPressureNoTurn,       // the net pressure does not turn below the floor
    lengthNoZeroPoint,       // the same, as the length of a combination says it
    zeroPointBelowToe,       // z0 is not above the theoretical toe
    noZeroAboveToe,          // the Blum embedment has no z0 above the toe
    toeNotBelowFloor,        // the theoretical toe is not below the floor
    toeBelowProfile,         // L, the profile's depth; the profile must reach below it
    seismicToeBelowProfile,  // L, the profile's depth
    lengthOnlyRequired,      // a length without pile_length: the length required
    // The anchor.
    anchorNotFinite,
    noAnchorResistance,
    noAnchorLife,
    anchorCompressed,
    noSteelResistance,
    noTheoreticalToe,
    freeLengthNeedsCase,
    activePlaneWithoutPhi,  // the soil has Ka and Kp given: the active plane needs φ′
    // The section.
    noMoments,
    noYieldStrength,
    noSectionModulus,
    noSectionClass,
    noShearAreaForInteraction,
    noShears,
    noShearAreaNorYield,
    noShearArea,
    // Heave and the deflection.
    heaveNeedsWaterLevels,
    noPileLength,
    toeNotBelowFloorInSoils,
    deflectionOnlyOptimized,
    pileWithoutSolution,
    noStiffness,
};

// How a reason names the combination it comes from, before it.
enum class CombinationNaming { none, name, label };

struct Why {
    Reason reason = Reason::none;
    // The combination not analysed, whose own reason this is.
    bool notAnalysed = false;
    CombinationNaming naming = CombinationNaming::none;
    int combination = 0;
    int pile = 0;  // the designed pile, for noSolution and negativeToeForce
    int soil = 0;  // from 1, the top soil; 0 where the reason names none by number
    std::string soilName;
    std::array<double, 3> values{};
    bool passive = false;     // in front of the wall; else behind it
    bool belowWater = false;  // below that side's water table

    bool any() const { return reason != Reason::none; }
};

inline Why why(Reason reason) {
    Why w;
    w.reason = reason;
    return w;
}

// The numbers a check shows beyond the design's values and its
// combinations', each absent where the row does not show it.
struct CheckFigures {
    std::optional<double> permanentSurcharge_kPa, variableSurcharge_kPa;  // characteristic
    std::optional<double> wallAxialLoad_kN;                               // N_Ed, per metre
    std::optional<double> toeLength_m;                                    // L0 of the free length's toe
    std::optional<double> phi_deg;                                        // the least φ′ on the active plane
    std::optional<double> freeLength_m;                                   // L_l, or L_s at SLV
    std::optional<double> seismicFreeLength_m;                            // L_e
    std::optional<double> fullMomentResistance_kNm;                       // M_c,Rd
    std::optional<double> shearAtMoment_kN;                               // V at M's section
    std::optional<double> plasticShearResistance_kN;                      // V_pl,Rd
    std::optional<double> shearReduction;                                 // ρ
    std::optional<double> momentResistance_kNm;                           // M_Rd
    std::optional<double> shearResistance_kN;                             // V_Rd
    std::optional<double> shearAboveAnchor_kN, shearBelowAnchor_kN;
    std::optional<double> anchorAxial_kN;  // T at SLV
    // Heave: the head lost, the path and its front part, the pore pressure
    // at the toe, the pile's length, the prism's depth, γ′, the two sides.
    std::optional<double> headDifference_m, wholePath_m, frontPath_m, toePorePressure_kPa;
    std::optional<double> heaveLength_m, prismDepth_m, buoyantWeight_kNm3, acting_kPa, resisting_kPa;
    // The water in front under the earthquake: its height on the floor, kh.
    std::optional<double> frontWaterHeight_m, frontWaterKh;
};

// One check: what, its outcome, the combination whose effect governs (1,
// 2, the seismic one; 0 for none), the utilisation against its limit, the
// numbers, and why it was not made or what to weigh.
struct CheckResult {
    Check check = Check::excavationDepth;
    CheckStatus status = CheckStatus::notChecked;
    int governing = 0;
    std::optional<double> utilisation;
    CheckFigures figures;
    Why why;
    bool notPertinent = false;  // heave without flow under the wall
};

// The check held to its limit: OK at a utilisation of 1 or less.
inline void againstLimit(CheckResult& r, double utilisation) {
    r.utilisation = utilisation;
    r.status = utilisation <= 1.0 ? CheckStatus::ok : CheckStatus::notOk;
}

// An ultimate check's outcome in a study row: its status, and the
// combination whose effect governs (1 or 2, SEISMIC_COMBINATION; 0 without
// a basis).
struct CheckOutcome {
    std::optional<CheckStatus> status;
    int governing = 0;
};

}  // namespace palancola
