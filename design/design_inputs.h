// What the checks of a design need beyond the analysis: the safety format,
// the over-dig, the rule of the additional embedment, the surcharge's
// factors, the anchors, the steel section and its stiffness, the factors
// on heave. Each value has its default here or from the basis (design
// file reading); a value without a default (the section's, the anchor's
// resistance) is absent until it is given, and a check that needs it says
// so instead of assuming one.
#pragma once
#include <optional>

namespace palancola {

// The safety format. With none every factor is 1 and every value shown is
// characteristic. With NTC 2018 (Design Approach 1 for sheet piles) the
// wall is analysed twice: combination 1 (A1+M1+R1) with the soil as
// entered and the action effects times gamma_G1, combination 2 (A2+M2+R1)
// with tan phi' and c' divided by gamma_phi and gamma_c (cu by gamma_cu)
// and the effects times 1; every ultimate check takes the larger effect.
enum class DesignApproach { none, ntc2018 };

// The additional embedment below the theoretical toe: a fraction of the
// length from the zero-pressure point to the toe (Blum), or of the
// embedment below the excavation floor.
enum class EmbedmentRule { blum, floor };

// The over-dig of the ultimate analyses: by the code's rule, or a depth given.
enum class OverdigRule { code, given };

// The anchor's design life, which sets its partial factor on resistance.
enum class AnchorLife { unspecified, temporary, permanent };

// The earthquake of the life-safety limit state (SLV), NTC 2018 §7.11, from
// the [seismic] table of a case file: the site's peak acceleration a_max =
// S_S·S_T·a_g (§7.11.6.3.1, formula 7.11.10; S_S of the subsoil category,
// table 3.2.IV, S_T of the topography, table 3.2.V), or a_max as given; α
// for the deformability of the soils (Fig. 7.11.2) and β for the
// displacement u_s the wall may take (Fig. 7.11.3), both as the engineer
// reads them from the figures; ψ2 of the variable surcharge in the seismic
// combination (§2.5.3, table 2.5.I), which has no default.
struct SeismicInputs {
    std::optional<double> groundAcceleration_g;  // a_g, in g; none where a_max is given
    double stratigraphicFactor = 1.0;            // S_S
    double topographicFactor = 1.0;              // S_T
    double peakAcceleration_g = 0.0;             // a_max, in g
    double alpha = 1.0;
    double beta = 1.0;
    std::optional<double> displacement_m;  // u_s
    std::optional<double> psi2;
};

struct DesignInputs {
    DesignApproach approach = DesignApproach::none;
    // NTC 2018 partial factors: on the permanent actions (table 6.2.I, A1),
    // on the variable ones in A1 and A2, and on the soil's strength in
    // combination 2 (table 6.2.II, M2).
    double gammaG1 = 1.3;
    double gammaQ = 1.5;
    double gammaQA2 = 1.3;
    double gammaPhi = 1.25;
    double gammaC = 1.25;
    double gammaCu = 1.4;

    int pile = 0;                             // the pile designed: 0 the optimized one, 1 to 3 the trials
    std::optional<double> excavationDepth_m;  // H; derived from the layers when absent

    // The floor of the ultimate analyses lies Delta a below H: by the code's
    // rule (the default under NTC 2018) or as given (0 by default without a
    // basis).
    OverdigRule overdigRule = OverdigRule::given;
    double overdig_m = 0.0;

    EmbedmentRule embedmentRule = EmbedmentRule::blum;
    double embedmentFraction = 0.20;
    double lengthStep_m = 0.05;          // the design length is rounded up to it
    std::optional<double> pileLength_m;  // the length to be built

    double anchorSpacing_m = 1.0;
    double anchorInclination_deg = 0.0;  // below the horizontal
    AnchorLife anchorLife = AnchorLife::unspecified;
    std::optional<double> anchorResistance_kN;       // design resistance R_ad of one anchor, as given
    std::optional<double> anchorPulloutMean_kN;      // mean and least pull-out resistance measured
    std::optional<double> anchorPulloutMin_kN;       // in the investigation
    std::optional<int> investigationProfiles;        // n, the profiles investigated
    std::optional<double> anchorSteelResistance_kN;  // design resistance of the tendon
    std::optional<double> anchorFreeLength_m;        // the free length of the anchors built

    // The steel section per metre of wall (EN 1993-5).
    std::optional<double> yieldStrength_MPa;   // fy
    double gammaM0 = 1.0;                      // 1.05 under NTC 2018 unless given
    double betaB = 1.0;                        // below 1 for U-piles whose interlocks may slip
    std::optional<int> sectionClass;           // 1 or 2: W is plastic; 3: elastic
    std::optional<double> sectionModulus_cm3;  // W
    std::optional<double> shearArea_cm2;       // A_v
    std::optional<double> stiffness_kNm2;      // EI

    // Heave (HYD): on the destabilising and the stabilising action.
    double gammaDst = 1.0;  // 1.3 under NTC 2018 unless given
    double gammaStb = 1.0;  // 0.9 under NTC 2018 unless given

    // The seismic check (SLV), under NTC 2018 only; none without it.
    std::optional<SeismicInputs> seismic;
};

}  // namespace palancola
