/*
 * Walks the key rows in order, reading each value into one record and adding the checks that tie
 * keys to one another. The walk relies on that order: a_max comes before a_g, and beta before u_s.
 * The first fault throws, so a record is returned only when every row has passed.
 */
#include "design/seismic_file.h"

#include "design/checks.h"
#include "design/table_keys.h"
#include "io/messages.h"
#include "text/decimal_text.h"

namespace palancola {

SeismicInputs readSeismicTable(const toml::table& table, const std::string& path,
                               std::optional<double> excavationDepth_m) {
    const TomlTable t(table, path, "seismic");
    t.onlyKeys(SEISMIC_KEYS);
    SeismicInputs in;
    const toml::node* peak = nullptr;
    for (const SeismicKey& key : SEISMIC_KEYS) {
        const toml::node* node = t.get(key.name);
        switch (key.rule) {
        case TableRule::peakGiven:
            // The site's peak acceleration given, in place of a_g and the
            // factors it is calculated from.
            peak = node;
            if (peak) {
                for (const SeismicKey& factor : SEISMIC_KEYS)
                    if ((factor.rule == TableRule::groundAcceleration || factor.rule == TableRule::siteFactor) &&
                        t.get(factor.name))
                        t.fail(peak->source(),
                               tr("seismic.a_max is the site's peak acceleration given: not beside a_g, S_S and "
                                  "S_T, from which it is calculated"));
                readTableKey(t, key, in);
            }
            break;
        case TableRule::groundAcceleration:
            if (!peak && !node) t.fail(table.source(), tr("seismic: a_g (with S_S and S_T) or a_max is needed"));
            readTableKey(t, key, in);
            break;
        case TableRule::displacement:
            readTableKey(t, key, in);
            // With H = 6 m the bound is 0.005·6 = 0.03 m, so 0.03 passes and 0.04 is refused.
            // Without H only the row's own range applies.
            if (node && excavationDepth_m) {
                const double bound = DISPLACEMENT_PER_HEIGHT * *excavationDepth_m;
                if (*in.displacement_m > bound)
                    t.fail(node->source(),
                           placed(tr("seismic.u_s = %s m is above 0.005·H = %s m (H = %s m, the excavation depth)"),
                                  {decimalText(*in.displacement_m, 3), decimalText(bound, 3),
                                   decimalText(*excavationDepth_m, 3)}));
            }
            // Stands outside the test of node because it must also run when u_s is absent; beta's
            // row has been read by now.
            if (in.beta < 1 && !in.displacement_m)
                t.fail(t.get("beta")->source(), tr("seismic.beta below 1 needs u_s, the displacement it is read for"));
            break;
        default: readTableKey(t, key, in); break;
        }
    }
    // a_g is present here, since its row throws when both it and a_max are absent. For a_g = 0.25,
    // S_S = 1.2 and S_T = 1.0 this gives 0.30 g.
    if (!peak) in.peakAcceleration_g = in.stratigraphicFactor * in.topographicFactor * *in.groundAcceleration_g;
    return in;
}

}  // namespace palancola
