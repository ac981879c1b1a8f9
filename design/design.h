// The design of the wall from the results of the analysis: the design
// length, the anchor, the section, heave and the deflection, checked on the
// basis the inputs state. Plain data in, plain rows and values out, for the
// report, the study rows and the drawings.
//
//   soil as entered, floor H + Δa, q_G + q_Q·γQ/γG1 ──> combination 1: effects × γG1 ─┐
//   soil ÷ M2,       floor H + Δa, q_G + γQ,A2·q_Q  ──> combination 2: effects × 1  ───┤
//                                   every ultimate check: the larger of the two  <──┘
//   (without a basis one analysis, floor H + Δa, q_G + q_Q, every factor 1)
//   soil as entered, floor H, q_G + q_Q ──> elastic line × 1/EI ──> deflection (SLE)
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/results.h"
#include "case/case_file.h"
#include "case/case_records.h"
#include "design/design_inputs.h"

namespace palancola {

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

// An ultimate check's outcome in a study row: its status, and the
// combination whose effect governs (1 or 2; 0 without a basis).
struct CheckOutcome {
    std::optional<CheckStatus> status;
    int governing = 0;
};

// The values of the checks, each absent where it was not checked. The
// design values are the governing combination's.
struct DesignValues {
    std::optional<double> excavationDepth_m;
    std::optional<double> overdig_m;
    std::optional<double> zeroPressureDepth_m;
    std::optional<double> theoreticalLength_m;
    std::optional<double> theoreticalLengthComb1_m;
    std::optional<double> theoreticalLengthComb2_m;
    std::optional<double> blumEmbedment_m;
    std::optional<double> floorEmbedment_m;
    std::optional<double> designLength_m;
    std::optional<double> lengthUtilisation;  // design length over the length to be built
    CheckOutcome length;
    std::optional<double> anchorHorizontal_kN;
    std::optional<double> anchorAxial_kN;
    std::optional<double> anchorVertical_kN;
    std::optional<double> anchorAxialDesign_kN;
    std::optional<double> anchorAxialComb1_kN;  // × gamma_G1
    std::optional<double> anchorAxialComb2_kN;
    std::optional<double> anchorUtilisation;
    CheckOutcome anchor;
    std::optional<double> designMoment_kNm;
    std::optional<double> momentComb1_kNm;  // × gamma_G1
    std::optional<double> momentComb2_kNm;
    std::optional<double> requiredModulus_cm3;
    std::optional<double> momentResistance_kNm;
    std::optional<double> momentUtilisation;
    CheckOutcome moment;
    std::optional<double> designShear_kN;
    std::optional<double> shearResistance_kN;
    std::optional<double> shearUtilisation;
    CheckOutcome shear;
    std::optional<double> heaveUtilisation;
    CheckOutcome heave;
    std::optional<double> maxDeflection_mm;
    std::optional<double> maxDeflectionDepth_m;
    std::optional<double> topDeflection_mm;
};

// One analysis of the wall for the ultimate checks, and the designed
// pile's values in it, its effects factored.
struct CombinationValues {
    std::string name;
    int number = 0;  // 1 or 2; 0 without a basis
    double effectFactor = 1;
    double strengthFactor = 1;  // on tan phi' and c'
    double cuFactor = 1;        // on cu
    double floor_m = 0;         // the floor analysed, H + Δa
    double surcharge_kPa = 0;   // the surcharge analysed
    std::string missing;        // why it was not analysed; empty when it was

    // The case analysed (none for the dialogue's records), its records and
    // the analysis: those given to the design where the combination
    // analyses the wall as it is, else what owned holds. The coefficients
    // of the soils only for a case analysed again.
    const CaseFile* caseFile = nullptr;
    const ProblemData* problem = nullptr;
    const SoilProfile* profile = nullptr;
    const std::vector<SoilCoefficients>* coefficients = nullptr;
    const AnalysisResults* results = nullptr;

    std::optional<double> theoreticalLength_m;
    std::optional<double> zeroPressureDepth_m;
    std::optional<double> blumEmbedment_m;
    std::optional<double> floorEmbedment_m;
    std::optional<double> requiredLength_m;  // L0 + Δt of the rule chosen, rounded up
    std::string lengthMissing;               // why there is none
    std::optional<double> anchorForce_kN;    // per metre of wall, × the effect factor
    std::optional<double> designMoment_kNm;  // × the effect factor
    std::optional<double> momentDepth_m;
    std::optional<double> shearAtMoment_kN;  // at the node of the moment, × the effect factor
    std::optional<double> designShear_kN;    // × the effect factor

    // What the combination's analyses own.
    std::shared_ptr<const void> owned;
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

// The wall to design: its records and their analysis as given
// (characteristic: floor H, the whole surcharge), and for a case file the
// case, from which each combination is analysed again.
struct DesignedWall {
    const ProblemData& problem;
    const SoilProfile& profile;
    const AnalysisResults& results;
    const CaseFile* caseFile = nullptr;  // none for the dialogue's records
};

// The design: its basis, the values of the combinations, the checks.
DesignOutcome designWall(const DesignInputs& inputs, const DesignedWall& wall);

// The design of a case file's wall by the inputs of its [design] table
// (readCaseDesign), on the floor of the case.
DesignOutcome designCase(const CaseFile& caseFile, const DesignInputs& inputs, const ProblemData& problem,
                         const SoilProfile& profile, const AnalysisResults& results);

// The pressures of each side at the nodes a checker reads first, in one
// combination's analysis: both sides of each layer boundary, the nodes
// nearest the water tables, the floor and the zero-pressure point.
std::vector<PressureRow> pressureRows(const CombinationValues& combination);

// "OK", "NON OK", "non verificato", "calcolato".
const char* statusText(CheckStatus status);

// The name of the pile designed, as the report names it.
const char* designedPileName(int pile);

}  // namespace palancola
