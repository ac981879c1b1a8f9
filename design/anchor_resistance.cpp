/*
 * Passes a given resistance through as it stands, or else derives one from the pull-outs; when an
 * input is lacking, design_kN stays empty and missing holds the reason.
 */
#include "design/anchor_resistance.h"

namespace palancola {

AnchorResistance anchorResistance(const DesignInputs& in) {
    AnchorResistance r;
    if (in.anchorResistance_kN) {
        r.design_kN = in.anchorResistance_kN;
        r.given = true;
        return r;
    }
    if (!in.anchorPulloutMean_kN || !in.anchorPulloutMin_kN || !in.investigationProfiles) {
        r.missing = why(Reason::noAnchorResistance);
        return r;
    }
    const bool ntc = in.approach == DesignApproach::ntc2018;
    if (ntc && in.anchorLife == AnchorLife::unspecified) {
        r.missing = why(Reason::noAnchorLife);
        return r;
    }
    // Outside ntc2018 the correlation factors and gammaR are all 1, so the design value equals the
    // characteristic one.
    r.xi = ntc ? pulloutCorrelationFactors(*in.investigationProfiles) : CorrelationFactors{1, 1};
    r.gammaR = ntc ? anchorResistanceFactor(in.anchorLife == AnchorLife::permanent) : 1.0;
    r.characteristic_kN = characteristicPullout_kN(*in.anchorPulloutMean_kN, *in.anchorPulloutMin_kN, r.xi);
    r.design_kN = r.characteristic_kN / r.gammaR;
    return r;
}

}  // namespace palancola
