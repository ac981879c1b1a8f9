// The design of the wall from the results of the analysis: the design
// length, the anchor, the section and the deflection, checked on the basis
// the inputs state. Plain data in, plain rows and values out, for the
// report, the study rows and the drawings.
//
//   analysis of the soil as entered ──> combination 1: effects × gamma_G1 ──> anchor, bending, shear
//   analysis of the factored soil   ──> combination 2: effects × 1        ──> z0, embedment, length
//   (without a basis both are the one analysis, every factor 1)
//   analysis of the soil as entered ──> elastic line × 1/EI              ──> deflection
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "analysis/results.h"
#include "design/design_inputs.h"

namespace palancola {

// The analysis of combination 2, when there is one: the soil's strength
// divided by its factors. Otherwise why there is none.
struct FactoredSoilAnalysis {
    const AnalysisResults* results = nullptr;
    std::string missing;
};

// Why combination 2 is not analysed when Ka and Kp were given as numbers:
// it needs the soil's phi' to divide tan phi' by its factor.
extern const char ENTERED_COEFFICIENTS[];

enum class CheckStatus { computed, ok, notOk, notChecked };

// One row of the checks: what is checked, by which formula, the values, the
// limit, the utilisation and the outcome; for a check that could not be
// made, what is missing.
struct CheckRow {
    std::string title;
    std::string formula;
    std::string values;
    std::string limit;  // empty where the row gives a value without a limit
    std::optional<double> utilisation;
    CheckStatus status = CheckStatus::notChecked;
    std::string note;  // what is missing, or what the engineer must look at
};

// The values of the checks, each absent where it was not checked.
struct DesignValues {
    std::optional<double> excavationDepth_m;
    std::optional<double> zeroPressureDepth_m;
    std::optional<double> theoreticalLength_m;
    std::optional<double> blumEmbedment_m;
    std::optional<double> floorEmbedment_m;
    std::optional<double> designLength_m;
    std::optional<double> lengthUtilisation;  // design length over the depth of the profile
    std::optional<double> anchorHorizontal_kN;
    std::optional<double> anchorAxial_kN;
    std::optional<double> anchorVertical_kN;
    std::optional<double> anchorAxialDesign_kN;
    std::optional<double> anchorUtilisation;
    std::optional<double> designMoment_kNm;
    std::optional<double> requiredModulus_cm3;
    std::optional<double> momentResistance_kNm;
    std::optional<double> momentUtilisation;
    std::optional<double> designShear_kN;
    std::optional<double> shearResistance_kN;
    std::optional<double> shearUtilisation;
    std::optional<double> maxDeflection_mm;
    std::optional<double> maxDeflectionDepth_m;
    std::optional<double> topDeflection_mm;
};

// One combination's values for the designed pile, its effects factored.
struct CombinationValues {
    std::string name;
    double effectFactor = 1;
    double strengthFactor = 1;  // on tan phi' and c'
    std::string missing;        // why it was not analysed; empty when it was
    std::optional<double> theoreticalLength_m;
    std::optional<double> zeroPressureDepth_m;
    std::optional<double> anchorForce_kN;  // per metre of wall
    std::optional<double> designMoment_kNm;
    std::optional<double> designShear_kN;
};

// The pressures of each side at a depth a checker starts from.
struct PressureRow {
    std::string where;
    int node = 0;
    double depth_m = 0;
    float earthLeft = 0, poreLeft = 0, earthRight = 0, poreRight = 0, net = 0;
};

struct DesignOutcome {
    DesignInputs inputs;
    bool excavationDerived = false;               // H from the layers, not given
    std::vector<CombinationValues> combinations;  // one without a basis, two under NTC 2018
    std::vector<CheckRow> rows;
    DesignValues values;
};

// The design: its basis, the values of the combinations, the checks.
DesignOutcome designWall(const DesignInputs& inputs, const ProblemData& problem, const SoilProfile& profile,
                         const AnalysisResults& asEntered, const FactoredSoilAnalysis& factored);

// The pressures of each side at the nodes a checker reads first, for the
// soil as entered: both sides of each layer boundary, the nodes nearest the
// water tables, the floor and the zero-pressure point.
std::vector<PressureRow> pressureRows(const DesignValues& values, const ProblemData& problem,
                                      const SoilProfile& profile, const AnalysisResults& asEntered);

// "OK", "NON OK", "non verificato", "calcolato".
const char* statusText(CheckStatus status);

// The name of the pile designed, as the report names it.
const char* designedPileName(int pile);

}  // namespace palancola
