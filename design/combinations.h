// The analyses of a design's ultimate combinations and the designed pile's
// values in each: the floor lowered by the over-dig, the surcharge as each
// combination factors it, the soil's strength as each combination takes
// it, and the effects times each combination's factor; with an earthquake,
// the seismic combination (SLV) after them.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/results.h"
#include "case/case_file.h"
#include "case/case_records.h"
#include "design/design_inputs.h"
#include "design/seismic_case.h"

namespace palancola {

// Why combination 2 is not analysed when Ka and Kp were given as numbers:
// it needs the soil's phi' to divide tan phi' by its factor.
extern const char ENTERED_COEFFICIENTS[];

// The number of the seismic combination (SLV) among the combinations,
// after the two of the static ones.
constexpr int SEISMIC_COMBINATION = 3;

// A combination as the rows name it: "comb. 1", "comb. 2", "SLV"; empty
// for the one combination without a basis.
std::string combinationLabel(int number);

// The name of the pile designed, as the report names it.
const char* designedPileName(int pile);

// The wall to design: its records and their analysis as given
// (characteristic: floor H, the whole surcharge), and for a case file the
// case, from which each combination is analysed again.
struct DesignedWall {
    const ProblemData& problem;
    const SoilProfile& profile;
    const AnalysisResults& results;
    const CaseFile* caseFile = nullptr;  // none for the dialogue's records
};

// One analysis of the wall for the ultimate checks, and the designed
// pile's values in it, its effects factored.
struct CombinationValues {
    std::string name;
    int number = 0;  // 1 or 2, SEISMIC_COMBINATION at SLV; 0 without a basis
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

struct Combinations {
    std::vector<CombinationValues> analysed;  // one without a basis, two under NTC 2018, then SLV
    std::optional<double> overdig_m;          // Δa, when it can be had
    std::string overdigMissing;               // why the floor could not be lowered
    // With an earthquake: each side's kh, and each soil's coefficients of
    // the seismic analysis (none where it was not made).
    std::optional<SeismicSides> seismicSides;
    SeismicSoils seismicSoils;
};

// H is the floor the checks take, given or from the layers; none when
// neither gives one.
Combinations analyseCombinations(const DesignInputs& inputs, const DesignedWall& wall,
                                 const std::optional<double>& excavationDepth_m);

// Why a pile's values are no design to check: no solution inside the
// profile, or a toe force below zero, at whose length the pile is not in
// equilibrium. Empty for a pile that is.
std::string whyNoDesign(const PileResult& pile, int index);

}  // namespace palancola
