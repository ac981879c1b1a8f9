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
#include "design/check_result.h"
#include "design/design_inputs.h"
#include "design/seismic_case.h"

namespace palancola {

// The number of the seismic combination (SLV) among the combinations,
// after the two of the static ones.
constexpr int SEISMIC_COMBINATION = 3;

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
    int number = 0;  // 1 or 2, SEISMIC_COMBINATION at SLV; 0 without a basis
    double effectFactor = 1;
    double strengthFactor = 1;  // on tan phi' and c'
    double cuFactor = 1;        // on cu
    double floor_m = 0;         // the floor analysed, H + Δa
    double surcharge_kPa = 0;   // the surcharge analysed
    Why missing;                // why it was not analysed; none when it was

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
    Why lengthMissing;                       // why there is none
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
    Why overdigMissing;                       // why the floor could not be lowered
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
// equilibrium. None for a pile that is.
Why whyNoDesign(const PileResult& pile, int index);

}  // namespace palancola
