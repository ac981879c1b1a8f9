// From the soils of a case file to the layers of the method: the records
// that the dialogue would have been given for the same wall.
//
// - A layer boundary at each soil's bottom and at the excavation floor.
// - On the retained side (right) every layer is the soil it lies in.
// - In front of the wall (left), above the floor there is no soil: dry
//   unit weight and Kp 0, and the saturated unit weight that of water, so
//   that water standing in front of the wall weighs what its pressure is
//   and the effective stress there stays 0 down to the floor. Below the
//   floor, the soil.
// - Both water tables on every layer; a side without water gets a table
//   far below any profile. Water held at the floor follows the floor.
// - The surcharges, permanent and variable, as one: their characteristic
//   sum is the retained side's vertical stress at the top of the wall.
// - An undrained soil: its cu for the cohesion, Ka = Kp = 1.
#pragma once
#include <optional>
#include <vector>

#include "analysis/problem.h"
#include "case/case_file.h"

namespace palancola {

// The water-table depth of a side without water (m).
constexpr float NO_WATER_DEPTH = 1e6f;

// An undrained soil is analysed in total stresses: Ka = Kp = 1, so that
// the earth pressure on either side is the total vertical stress, less
// 2cu behind the wall and plus 2cu in front of it.
enum class CoefficientSource { given, rankine, coulomb, undrained };

// How a soil's Ka and Kp were obtained.
struct SoilCoefficients {
    CoefficientSource source = CoefficientSource::given;
    // As the records hold them: with wall friction, the horizontal
    // components.
    float ka = 0;
    float kp = 0;
    // Coulomb: the coefficients of the whole inclined thrust, of which ka
    // and kp are the horizontal components.
    double kaInclined = 0;
    double kpInclined = 0;
    // Coulomb with δ on the passive side above φ′/3, where its plane
    // failure surface overestimates the resistance.
    bool passiveFrictionHigh = false;
};

struct CaseRecords {
    ProblemData problem;
    SoilProfile profile;
    std::vector<SoilCoefficients> coefficients;  // one for each soil, from the top down
};

// The coefficients of one soil of the case.
SoilCoefficients soilCoefficients(const CaseFile& caseFile, const CaseSoil& soil);

// The depth of the water in front of the wall as the records take it: the
// floor of the case where the water is held there; none without water.
std::optional<float> frontWaterDepth(const CaseFile& caseFile);

// The records of a case that checkCase finds sound. A pure function: the
// same case gives the same records, bit for bit.
CaseRecords caseRecords(const CaseFile& caseFile);

}  // namespace palancola
