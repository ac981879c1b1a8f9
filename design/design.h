// The design of the wall from the results of the analysis: the design
// length, the anchor, the section, heave and the deflection, checked on the
// basis the inputs state. Plain data in, plain checks and values out, for
// the report, the study rows and the drawings: the report gives the checks
// their words.
//
//   soil as entered, floor H + Δa, q_G + q_Q·γQ/γG1 ──> combination 1: effects × γG1 ─┐
//   soil ÷ M2,       floor H + Δa, q_G + γQ,A2·q_Q  ──> combination 2: effects × 1  ───┤
//                                   every ultimate check: the larger of the two  <──┘
//   (without a basis one analysis, floor H + Δa, q_G + q_Q, every factor 1)
//   with an earthquake, Mononobe–Okabe, floor H + Δa, q_G + ψ₂·q_Q ──> SLV: effects × 1,
//                                   in the envelope beside the two, and its own checks
//   soil as entered, floor H, q_G + q_Q ──> elastic line × 1/EI ──> deflection (SLE)
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "analysis/results.h"
#include "case/case_file.h"
#include "design/anchor_resistance.h"
#include "design/check_result.h"
#include "design/combinations.h"
#include "design/design_inputs.h"

namespace palancola {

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
    // The seismic combination's own values (SLV), each absent where it was
    // not analysed; the anchor's per anchor along the tendon, the free
    // length L_e under the earthquake.
    std::optional<double> slvKhActive;
    std::optional<double> slvKhPassive;
    std::optional<double> slvTheoreticalLength_m;
    std::optional<double> slvAnchorAxial_kN;
    std::optional<double> slvMoment_kNm;
    std::optional<double> slvShear_kN;
    std::optional<double> slvFreeLength_m;
    CheckOutcome slv;  // the checks of the seismic combination together
};

// Where a checker reads the pressures first; at the same depth, the right
// side's water table before the left's.
enum class PressurePlace { layerBottom, layerTop, waterRight, waterLeft, floor, zeroPoint };

// The pressures of each side at a depth a checker starts from: at the
// bottom or the top of a layer, at a water table (its depth), at the floor
// or at z0.
struct PressureRow {
    PressurePlace place = PressurePlace::floor;
    int layer = 0;
    double tableDepth_m = 0;
    int node = 0;
    double depth_m = 0;
    float earthLeft = 0, poreLeft = 0, earthRight = 0, poreRight = 0, net = 0;
};

// The seismic check (SLV): each side's kh, each soil's coefficients, and
// the checks of the seismic combination alone, whose outcome together is
// DesignValues::slv.
struct SeismicOutcome {
    SeismicSides sides;
    SeismicSoils soils;
    std::vector<CheckResult> checks;
};

struct DesignOutcome {
    DesignInputs inputs;
    bool excavationDerived = false;               // H from the layers, not given
    std::vector<CombinationValues> combinations;  // one without a basis, two under NTC 2018, then SLV
    std::vector<CheckResult> checks;
    DesignValues values;
    AnchorResistance anchorResistance;      // one anchor's, by the inputs
    std::optional<SeismicOutcome> seismic;  // with an earthquake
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

}  // namespace palancola
