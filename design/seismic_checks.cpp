#include "design/seismic_checks.h"

#include <cmath>

#include "analysis/piles.h"
#include "design/checks.h"
#include "text/decimal_text.h"

namespace palancola {

static CheckRow row(std::string title, std::string formula) {
    CheckRow r;
    r.title = std::move(title);
    r.formula = std::move(formula);
    return r;
}

static void unchecked(CheckRow& r, std::string why) {
    r.status = CheckStatus::notChecked;
    r.note = std::move(why);
}

static void againstLimit(CheckRow& r, std::string limit, double utilisation) {
    r.limit = std::move(limit);
    r.utilisation = utilisation;
    r.status = utilisation <= 1.0 ? CheckStatus::ok : CheckStatus::notOk;
}

// "kh = 0.240 (θ = 13.50°)".
static std::string sideText(double kh) {
    return "kh = " + decimalText(kh, 3) + " (θ = " + decimalText(seismicAngle_deg(kh), 2) + "°)";
}

static CheckRow actionRow(const SeismicChecks& c) {
    const SeismicInputs& s = *c.inputs.seismic;
    CheckRow r = row("Azione sismica (SLV)",
                     "a_max = S_S·S_T·a_g (NTC 2018 §7.11.6.3.1, 7.11.10); kh = α·β·a_max/g dietro la paratia, "
                     "β·a_max/g davanti (α = 1 per la resistenza passiva), 0,2·a_max/g dove il prodotto dei "
                     "coefficienti è ≤ 0,2; kv = 0; θ = atan(kh), sotto falda atan(γsat/(γsat − γw)·kh) (terreno "
                     "impermeabile); ogni coefficiente parziale 1 (§7.11.1)");
    r.values = s.groundAcceleration_g ? "a_g = " + decimalText(*s.groundAcceleration_g, 3) +
                                            " g, S_S = " + decimalText(s.stratigraphicFactor, 2) +
                                            ", S_T = " + decimalText(s.topographicFactor, 2) +
                                            ": a_max = " + decimalText(s.peakAcceleration_g, 3) + " g"
                                      : "a_max = " + decimalText(s.peakAcceleration_g, 3) + " g (dato)";
    r.values += "; α = " + decimalText(s.alpha, 2) + ", β = " + decimalText(s.beta, 2);
    if (s.displacement_m) r.values += " (u_s = " + decimalText(*s.displacement_m, 3) + " m)";
    r.values += "; dietro " + sideText(c.sides.khActive) + ", davanti " + sideText(c.sides.khPassive);
    r.status = CheckStatus::computed;
    return r;
}

// Westergaard's pressure of the water in front, as the records of the
// seismic analysis hold it; none where no water stands above the floor.
static std::optional<CheckRow> frontWaterRow(const SeismicChecks& c) {
    if (!c.slv.problem || c.slv.problem->frontWaterKh == 0.0f) return std::nullopt;
    const ProblemData& p = *c.slv.problem;
    const double kh = p.frontWaterKh, h = double(p.frontWaterFloor) - double(p.frontWaterSurface);
    const double water = WATER_UNIT_WEIGHT;
    CheckRow r = row("Acqua davanti alla paratia sotto sisma (SLV)",
                     "sovrappressione idrodinamica di Westergaard p = 7/8·kh·γw·√(h·z), z sotto il pelo libero, h "
                     "l'altezza dell'acqua sul fondo scavo; tolta alla pressione dell'acqua davanti alla paratia (una "
                     "suzione verso lo scavo), kh del lato davanti");
    r.values = "h = " + decimalText(h, 3) + " m, kh = " + decimalText(kh, 3) +
               "; al fondo p = 7/8·kh·γw·h = " + decimalText(0.875 * kh * water * h, 2) +
               " kPa, risultante 7/12·kh·γw·h² = " + decimalText(7.0 / 12.0 * kh * water * h * h, 2) + " kN/m";
    r.status = CheckStatus::computed;
    return r;
}

static CheckRow lengthRow(const SeismicChecks& c, const std::string& missing) {
    const DesignInputs& in = c.inputs;
    const CombinationValues& slv = c.slv;
    CheckRow r = row("Lunghezza di progetto allo SLV",
                     "L = L₀ + Δt dell'analisi SLV, con la stessa regola dell'infissione aggiuntiva, arrotondata per "
                     "eccesso al passo di " +
                         decimalText(in.lengthStep_m, 2) + " m");
    if (!missing.empty()) {
        unchecked(r, missing);
        return r;
    }
    r.values = "L₀ = " + decimalText(*slv.theoreticalLength_m, 3) + " m";
    if (slv.zeroPressureDepth_m) r.values += ", z₀ = " + decimalText(*slv.zeroPressureDepth_m, 3) + " m";
    if (!slv.requiredLength_m) {
        unchecked(r, slv.lengthMissing);
        return r;
    }
    const double length = *slv.requiredLength_m;
    r.values += ", L = " + decimalText(length, 2) + " m";
    if (length > c.profileDepth_m) {
        unchecked(r, "il piede di progetto (" + decimalText(length, 2) + " m) è sotto il profilo descritto (" +
                         decimalText(c.profileDepth_m, 3) + " m)");
    } else if (in.pileLength_m) {
        againstLimit(r, "L ≤ " + decimalText(*in.pileLength_m, 2) + " m (pile_length, da realizzare)",
                     length / *in.pileLength_m);
    } else {
        r.status = CheckStatus::computed;
    }
    return r;
}

static CheckRow anchorRow(const SeismicChecks& c, const std::string& missing) {
    const DesignInputs& in = c.inputs;
    CheckRow r = row("Ancoraggio allo SLV (NTC 2018 §6.6)",
                     "per singolo tirante T_SLV = A_SLV·s / cos α ≤ R_ad, s = " + decimalText(in.anchorSpacing_m, 2) +
                         " m, α = " + decimalText(in.anchorInclination_deg, 1) + "°");
    if (!missing.empty()) {
        unchecked(r, missing);
        return r;
    }
    if (!c.slv.anchorForce_kN) {
        unchecked(r, "la forza di ancoraggio non è finita");
        return r;
    }
    const AnchorLoads loads = anchorLoads(*c.slv.anchorForce_kN, in.anchorSpacing_m, in.anchorInclination_deg);
    r.values =
        "A = " + decimalText(*c.slv.anchorForce_kN, 3) + " kN/m, T_SLV = " + decimalText(loads.axial_kN, 2) + " kN";
    if (!c.anchorResistance.design_kN) {
        unchecked(r, c.anchorResistance.missing);
    } else if (loads.axial_kN < 0) {
        r.limit = c.anchorResistance.how;
        r.status = CheckStatus::notOk;
        r.note = "la forza di ancoraggio è negativa: il tirante risulta compresso";
    } else {
        againstLimit(r, c.anchorResistance.how, loads.axial_kN / *c.anchorResistance.design_kN);
    }
    return r;
}

static CheckRow bendingRow(const SeismicChecks& c, const std::string& missing) {
    const DesignInputs& in = c.inputs;
    CheckRow r =
        row("Flessione allo SLV", "M_SLV ≤ M_Rd = βB·W·fy / γM0, γM0 = " + decimalText(in.gammaM0, 2) +
                                      ", per (1 − ρ) dove V alla sezione supera 0,5·V_pl,Rd (EN 1993-5 §5.2.2)");
    if (!missing.empty()) {
        unchecked(r, missing);
        return r;
    }
    if (!c.slv.designMoment_kNm) {
        unchecked(r, "il palo non ha momenti");
        return r;
    }
    const double moment = *c.slv.designMoment_kNm;
    r.values =
        "M_SLV = " + decimalText(moment, 3) + " kNm/m a " + decimalText(c.slv.momentDepth_m.value_or(0.0), 3) + " m";
    if (!in.yieldStrength_MPa || !in.sectionModulus_cm3 || !in.sectionClass || !in.shearArea_cm2) {
        unchecked(r, !in.yieldStrength_MPa    ? "manca fy (MPa)"
                     : !in.sectionModulus_cm3 ? "manca W (cm³/m)"
                     : !in.sectionClass       ? "manca section_class (1, 2 o 3): W plastico o elastico"
                                              : "manca A_v (cm²/m) per l'interazione flessione–taglio");
        return r;
    }
    const double fy = *in.yieldStrength_MPa;
    const double full = momentResistance_kNm_per_m(*in.sectionModulus_cm3, fy, in.gammaM0, in.betaB);
    const double rho = shearReduction(c.slv.shearAtMoment_kN.value_or(0.0),
                                      shearResistance_kN_per_m(*in.shearArea_cm2, fy, in.gammaM0));
    const double resistance = (1.0 - rho) * full;
    r.values += ", V alla sezione " + decimalText(c.slv.shearAtMoment_kN.value_or(0.0), 3) +
                " kN/m, ρ = " + decimalText(rho, 3) + ", M_Rd = " + decimalText(resistance, 2) + " kNm/m";
    againstLimit(r, "M_SLV ≤ M_Rd", moment / resistance);
    return r;
}

static CheckRow shearRow(const SeismicChecks& c, const std::string& missing) {
    const DesignInputs& in = c.inputs;
    CheckRow r = row("Taglio allo SLV",
                     "V_SLV, il massimo |V| dalla testa al piede teorico, ≤ V_Rd = A_v·fy / "
                     "(√3·γM0) (EN 1993-5 §5.2.2)");
    if (!missing.empty()) {
        unchecked(r, missing);
        return r;
    }
    if (!c.slv.designShear_kN) {
        unchecked(r, "il palo non ha tagli");
        return r;
    }
    r.values = "V_SLV = " + decimalText(*c.slv.designShear_kN, 3) + " kN/m";
    if (!in.shearArea_cm2 || !in.yieldStrength_MPa) {
        unchecked(r, !in.shearArea_cm2 ? "manca A_v (cm²/m)" : "manca fy (MPa)");
        return r;
    }
    const double resistance = shearResistance_kN_per_m(*in.shearArea_cm2, *in.yieldStrength_MPa, in.gammaM0);
    r.values += ", V_Rd = " + decimalText(resistance, 2) + " kN/m";
    againstLimit(r, "V_SLV ≤ V_Rd", *c.slv.designShear_kN / resistance);
    return r;
}

static CheckRow freeLengthRow(const SeismicChecks& c, SeismicValues& values) {
    const DesignInputs& in = c.inputs;
    const double peak = in.seismic->peakAcceleration_g;
    CheckRow r = row("Ancoraggio, lunghezza libera allo SLV",
                     "L_e = L_s·(1 + 1,5·a_max/g) (NTC 2018 §7.11.6.4, 7.11.12), L_s la lunghezza libera statica");
    if (!c.staticFreeLength_m) {
        unchecked(r, c.freeLengthMissing);
        return r;
    }
    values.freeLength_m = seismicFreeLength_m(*c.staticFreeLength_m, peak);
    r.values = "L_s = " + decimalText(*c.staticFreeLength_m, 2) + " m, a_max = " + decimalText(peak, 3) +
               " g: L_e = " + decimalText(*values.freeLength_m, 2) + " m";
    if (!c.missing.empty()) {
        unchecked(r, c.missing);
    } else if (in.anchorFreeLength_m) {
        againstLimit(r, "L_e ≤ " + decimalText(*in.anchorFreeLength_m, 2) + " m (anchor_free_length)",
                     *values.freeLength_m / *in.anchorFreeLength_m);
    } else {
        r.status = CheckStatus::computed;
    }
    return r;
}

static CheckStatus together(const std::vector<CheckRow>& rows, std::size_t first) {
    bool failed = false, unmade = false, held = false;
    for (std::size_t i = first; i < rows.size(); ++i) {
        failed = failed || rows[i].status == CheckStatus::notOk;
        unmade = unmade || rows[i].status == CheckStatus::notChecked;
        held = held || rows[i].status == CheckStatus::ok;
    }
    if (failed) return CheckStatus::notOk;
    if (unmade) return CheckStatus::notChecked;
    return held ? CheckStatus::ok : CheckStatus::computed;
}

SeismicValues seismicChecks(const SeismicChecks& c) {
    SeismicValues values;
    if (c.slv.anchorForce_kN)
        values.anchorAxial_kN =
            anchorLoads(*c.slv.anchorForce_kN, c.inputs.anchorSpacing_m, c.inputs.anchorInclination_deg).axial_kN;
    std::vector<CheckRow>& rows = values.rows;
    rows.push_back(actionRow(c));
    if (std::optional<CheckRow> water = frontWaterRow(c)) rows.push_back(*water);
    // The action and the water are values; the checks follow.
    const std::size_t checks = rows.size();
    rows.push_back(lengthRow(c, c.missing));
    rows.push_back(anchorRow(c, c.missing));
    rows.push_back(bendingRow(c, c.missing));
    rows.push_back(shearRow(c, c.missing));
    rows.push_back(freeLengthRow(c, values));
    values.status = together(rows, checks);
    return values;
}

}  // namespace palancola
