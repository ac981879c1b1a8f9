#include "design/seismic_file.h"

#include <tuple>

#include "io/messages.h"
#include "text/decimal_text.h"

namespace palancola {

// The bound of u_s against the height of the wall (§7.11.6.3.1).
constexpr double DISPLACEMENT_PER_HEIGHT = 0.005;

SeismicInputs readSeismicTable(const toml::table& table, const std::string& path,
                               std::optional<double> excavationDepth_m) {
    const TomlTable t(table, path, "seismic");
    t.onlyKeys({"a_g", "S_S", "S_T", "a_max", "alpha", "beta", "u_s", "psi2"});
    SeismicInputs in;
    const toml::node* peak = t.get("a_max");
    if (peak) {
        for (const char* key : {"a_g", "S_S", "S_T"})
            if (t.get(key))
                t.fail(
                    peak->source(),
                    tr("seismic.a_max is the site's peak acceleration given: not beside a_g, S_S and S_T, from which "
                       "it is calculated"));
        t.positive("a_max", in.peakAcceleration_g, 1, "1 (g)");
    } else if (!t.get("a_g")) {
        t.fail(table.source(), tr("seismic: a_g (with S_S and S_T) or a_max is needed"));
    } else {
        t.optionalPositive("a_g", in.groundAcceleration_g, 1, "1 (g)");
        // The bounds of the factors over the subsoil categories and the
        // topographies of the tables.
        for (const auto& [key, into, least, most, source] :
             {std::tuple{"S_S", &in.stratigraphicFactor, 0.9, 1.8, "3.2.IV"},
              {"S_T", &in.topographicFactor, 1.0, 1.4, "3.2.V"}}) {
            const toml::node* node = t.get(key);
            if (!node) continue;
            *into = t.value(*node, key);
            if (!(*into >= least && *into <= most))
                t.fail(node->source(), placed(tr("%s must lie from %s to %s (table %s)"),
                                              {t.named(key), decimalText(least, 1), decimalText(most, 1), source}));
        }
        in.peakAcceleration_g = in.stratigraphicFactor * in.topographicFactor * *in.groundAcceleration_g;
    }
    t.fraction("alpha", in.alpha);
    t.fraction("beta", in.beta);
    t.optionalNumber("u_s", in.displacement_m, 1, "1 m");
    if (const toml::node* node = t.get("u_s"); node && excavationDepth_m) {
        const double bound = DISPLACEMENT_PER_HEIGHT * *excavationDepth_m;
        if (*in.displacement_m > bound)
            t.fail(node->source(),
                   placed(tr("seismic.u_s = %s m is above 0.005·H = %s m (H = %s m, the excavation depth)"),
                          {decimalText(*in.displacement_m, 3), decimalText(bound, 3),
                           decimalText(*excavationDepth_m, 3)}));
    }
    if (in.beta < 1 && !in.displacement_m)
        t.fail(t.get("beta")->source(), tr("seismic.beta below 1 needs u_s, the displacement it is read for"));
    if (t.get("psi2")) {
        double psi2 = 0;
        t.number("psi2", psi2, true, 1, "1");
        in.psi2 = psi2;
    }
    return in;
}

}  // namespace palancola
