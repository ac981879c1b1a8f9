#include "design/anchor_resistance.h"

#include "design/checks.h"
#include "text/decimal_text.h"

namespace palancola {

AnchorResistance anchorResistance(const DesignInputs& in) {
    AnchorResistance r;
    if (in.anchorResistance_kN) {
        r.design_kN = in.anchorResistance_kN;
        r.how = "R_ad = " + decimalText(*in.anchorResistance_kN, 2) + " kN (dato, valore di progetto)";
        return r;
    }
    if (!in.anchorPulloutMean_kN || !in.anchorPulloutMin_kN || !in.investigationProfiles) {
        r.missing =
            "manca la resistenza del tirante: anchor_resistance (di progetto), o anchor_pullout_mean, "
            "anchor_pullout_min e investigation_profiles";
        return r;
    }
    const bool ntc = in.approach == DesignApproach::ntc2018;
    if (ntc && in.anchorLife == AnchorLife::unspecified) {
        r.missing = "manca anchor_life (\"temporary\" o \"permanent\") per γR (tab. 6.6.I)";
        return r;
    }
    const CorrelationFactors xi = ntc ? pulloutCorrelationFactors(*in.investigationProfiles) : CorrelationFactors{1, 1};
    const double gammaR = ntc ? anchorResistanceFactor(in.anchorLife == AnchorLife::permanent) : 1.0;
    const double characteristic = characteristicPullout_kN(*in.anchorPulloutMean_kN, *in.anchorPulloutMin_kN, xi);
    r.design_kN = characteristic / gammaR;
    r.how = "R_ak = min(" + decimalText(*in.anchorPulloutMean_kN, 1) + "/" + decimalText(xi.onMean, 2) + ", " +
            decimalText(*in.anchorPulloutMin_kN, 1) + "/" + decimalText(xi.onLeast, 2) +
            ") = " + decimalText(characteristic, 2) + " kN (n = " + std::to_string(*in.investigationProfiles) +
            ", ξa3, ξa4 tab. 6.6.III); R_ad = R_ak/γR = " + decimalText(*r.design_kN, 2) +
            " kN (γR = " + decimalText(gammaR, 2) + ", tab. 6.6.I, calcolato)";
    return r;
}

}  // namespace palancola
