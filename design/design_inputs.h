// What the checks of a design need beyond the analysis: the safety format,
// the rule of the additional embedment, the anchors, the steel section and
// its stiffness. Each value has its default here; a value without a default
// (the section's, the anchor's resistance) is absent until it is given, and
// a check that needs it says so instead of assuming one.
#pragma once
#include <optional>

namespace palancola {

// The safety format. With none every factor is 1 and every value shown is
// characteristic. With NTC 2018 (Design Approach 1 for sheet piles) the
// wall is analysed twice: combination 1 (A1+M1+R1) with the soil as
// entered and the action effects times gamma_G1, combination 2 (A2+M2+R1)
// with tan phi' and c' divided by gamma_phi and gamma_c and the effects
// times 1.
enum class DesignApproach { none, ntc2018 };

// The additional embedment below the theoretical toe: a fraction of the
// length from the zero-pressure point to the toe (Blum), or of the
// embedment below the excavation floor.
enum class EmbedmentRule { blum, floor };

struct DesignInputs {
    DesignApproach approach = DesignApproach::none;
    // NTC 2018 partial factors: on the permanent actions in combination 1
    // (table 6.2.I, A1) and on the soil's strength in combination 2 (table
    // 6.2.II, M2).
    double gammaG1 = 1.3;
    double gammaPhi = 1.25;
    double gammaC = 1.25;

    int pile = 0;                             // the pile designed: 0 the optimized one, 1 to 3 the trials
    std::optional<double> excavationDepth_m;  // H; derived from the layers when absent

    EmbedmentRule embedmentRule = EmbedmentRule::blum;
    double embedmentFraction = 0.20;
    double lengthStep_m = 0.05;  // the design length is rounded up to it

    double anchorSpacing_m = 1.0;
    double anchorInclination_deg = 0.0;         // below the horizontal
    std::optional<double> anchorResistance_kN;  // design resistance of one anchor

    // The steel section per metre of wall (EN 1993-5).
    std::optional<double> yieldStrength_MPa;  // fy
    double gammaM0 = 1.0;
    double betaB = 1.0;                        // below 1 for U-piles whose interlocks may slip
    std::optional<double> sectionModulus_cm3;  // W
    std::optional<double> shearArea_cm2;       // A_v
    std::optional<double> stiffness_kNm2;      // EI
};

}  // namespace palancola
