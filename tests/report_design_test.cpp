// The report of a design under NTC 2018, on small case files: combination
// 2's soils against hand numbers, each combination's pressures with z0
// where the net pressure reads 0, the depth axis down to the design toe
// with both combinations' curves, and the box of what is not checked.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "case/case_reader.h"
#include "case/case_records.h"
#include "design/design.h"
#include "design/design_file.h"
#include "report/report.h"
#include "tests/designed_case.h"
#include "text/decimal_text.h"

using namespace palancola;

namespace {

// Sand over clay, Rankine, a 6 m excavation anchored at 1.5 m: the
// over-dig is min(0.10·(6 − 1.5), 0.50) = 0.45 m.
const char SAND_OVER_CLAY[] = R"(anchor_depth = 1.5
excavation_depth = 6.0
water_depth_behind = 2.0
trial_lengths = [11.0]

[[soil]]
name = "sabbia"
bottom = 8.0
gamma = 18.0
gamma_sat = 20.0
c = 0.0
phi = 30.0

[[soil]]
name = "argilla"
bottom = 20.0
gamma = 19.0
gamma_sat = 20.0
c = 5.0
phi = 24.0

[design]
approach = "NTC2018"
)";

// The case, its analysis, its design and its report.
struct ReportedCase : DesignedCase {
    std::string html;
};

std::unique_ptr<ReportedCase> designed(const std::string& text) {
    auto d = std::make_unique<ReportedCase>();
    designCaseInto(*d, text);
    d->html = reportOf(*d);
    return d;
}

// The texts of the cells of each body row of the table with the id.
std::vector<std::vector<std::string>> tableRows(const std::string& html, const std::string& id) {
    std::vector<std::vector<std::string>> rows;
    const std::size_t start = html.find("id=\"" + id + "\"");
    if (start == std::string::npos) return rows;
    const std::size_t body = html.find("<tbody>", start), end = html.find("</tbody>", start);
    const std::string table = html.substr(body, end - body);
    static const std::regex ROW("<tr[^>]*>(.*?)</tr>"), CELL("<t[hd][^>]*>(.*?)</t[hd]>");
    for (std::sregex_iterator row(table.begin(), table.end(), ROW), last; row != last; ++row) {
        const std::string cells = (*row)[1];
        std::vector<std::string>& out = rows.emplace_back();
        for (std::sregex_iterator cell(cells.begin(), cells.end(), CELL); cell != last; ++cell)
            out.push_back((*cell)[1]);
    }
    return rows;
}

// Combination 2 divides tan φ′ and c′ by 1.25 and takes Ka and Kp again
// from φ′d by Rankine: φ′ 30° gives φ′d = atan(tan 30° / 1.25) = 24.79°,
// Ka = tan²(45° − φ′/2) = 0.3333 and 0.4091, Kp = 3.0000 and 2.4442; the
// clay's φ′ 24° gives 19.61°, its c′ 5 kPa 4.00. With Coulomb the wall
// friction is reduced as φ′ is: δa 20° → 16.23°, δp 10° → 8.03°.
TEST(ReportDesign, CombinationTwoSoilsBesideTheCharacteristicOnes) {
    const auto rankine = designed(SAND_OVER_CLAY);
    const auto soils = tableRows(rankine->html, "design-soils");
    ASSERT_EQ(soils.size(), 2u);
    // Terreno, Nome, then φ′ c′ cu Ka Kp characteristic, the same of design.
    EXPECT_EQ(soils[0], (std::vector<std::string>{"1", "sabbia", "30.00", "0.00", "—", "0.3333", "3.0000", "24.79",
                                                  "0.00", "—", "0.4091", "2.4442"}));
    EXPECT_EQ(soils[1][7], "19.61");
    EXPECT_EQ(soils[1][3], "5.00");
    EXPECT_EQ(soils[1][8], "4.00");
    const std::string heads = rankine->html.substr(rankine->html.find("id=\"design-soils\""), 600);
    EXPECT_NE(heads.find("Caratteristici: combinazione 1 (M1)"), std::string::npos) << heads;
    EXPECT_NE(heads.find("Di progetto: combinazione 2 (M2)"), std::string::npos) << heads;

    std::string text = SAND_OVER_CLAY;
    text.insert(0, "earth_pressure = \"coulomb\"\ndelta_active = 20\ndelta_passive = 10\n");
    const auto coulomb = designed(text);
    const auto frictional = tableRows(coulomb->html, "design-soils");
    ASSERT_EQ(frictional.size(), 2u);
    ASSERT_EQ(frictional[0].size(), 16u);  // δa and δp beside each set
    EXPECT_EQ(frictional[0][5], "20.00");
    EXPECT_EQ(frictional[0][6], "10.00");
    EXPECT_EQ(frictional[0][9], "24.79");
    EXPECT_EQ(frictional[0][12], "16.23");
    EXPECT_EQ(frictional[0][13], "8.03");

    // Ka and Kp as numbers: no combination 2, no such table.
    std::string given = SAND_OVER_CLAY;
    given.replace(given.find("phi = 30.0"), 10, "ka = 0.3\nkp = 3.3");
    EXPECT_EQ(designed(given)->html.find("id=\"design-soils\""), std::string::npos);
}

// Each combination's pressures from its own analysis, on its own floor,
// H + Δa = 6.450 m, with z0 where the checks take it: between the nodes,
// net 0, its nearest node on the side of the sign change that its depth
// says; or at the floor, where a stiff clay below it resists at once.
TEST(ReportDesign, EachCombinationsPressuresReadZeroAtItsZeroPoint) {
    std::string stiffClay = SAND_OVER_CLAY;
    stiffClay.replace(stiffClay.find("c = 5.0"), 7, "c = 30.0");
    stiffClay.replace(stiffClay.find("bottom = 8.0"), 12, "bottom = 6.0");
    struct Case {
        const char* name;
        std::string text;
        bool atFloor;
    } cases[] = {{"sand over clay", SAND_OVER_CLAY, false}, {"stiff clay below the floor", stiffClay, true}};
    for (const Case& c : cases) {
        const auto d = designed(c.text);
        ASSERT_EQ(d->design.combinations.size(), 2u) << c.name;
        for (const CombinationValues& combination : d->design.combinations) {
            const std::string id = "design-pressures-" + std::to_string(combination.number);
            const std::string heading =
                "<h3>Pressioni dei due lati, " + combinationName(combination.number) + "</h3>\n<p class=\"note\">";
            EXPECT_NE(d->html.find(heading + "Fondo dell&#39;analisi a 6.450 m"), std::string::npos) << c.name << id;
            ASSERT_TRUE(combination.zeroPressureDepth_m) << c.name << id;
            const double z0 = *combination.zeroPressureDepth_m;
            EXPECT_EQ(z0 == combination.floor_m, c.atFloor) << c.name << id << " z0 " << z0;
            const auto rows = tableRows(d->html, id);
            std::size_t at = 0;
            while (at < rows.size() && rows[at][0].rfind("z₀ ", 0) != 0) ++at;
            ASSERT_LT(at, rows.size()) << c.name << id;
            const std::vector<std::string>& zero = rows[at];
            EXPECT_EQ(zero[2], decimalText(z0, 3)) << c.name << id;
            EXPECT_EQ(zero.back(), c.atFloor ? "—" : "0.000") << c.name << id;
            // Every node's net pressure is the combination's own; the node
            // nearest z0 above it with the net pressure positive, below it
            // negative.
            for (const std::vector<std::string>& row : rows) {
                if (row[1] == "—") continue;
                const int node = std::stoi(row[1]);
                EXPECT_EQ(row.back(), decimalText(combination.results->unloaded.netPressure[node], 3))
                    << c.name << id << " node " << node;
                if (c.atFloor || row[0] != "punto di pressione nulla z₀") continue;
                const double depth = std::stod(row[2]), net = std::stod(row.back());
                EXPECT_TRUE(depth < z0 ? net > 0 : net <= 0) << c.name << id << " node at " << depth << ": " << net;
            }
        }
    }
}

// The depth axis reaches below the design toe, read back from the drawing:
// the last depth tick and the bottom of the wall carried on to the design
// toe; combination 2's curves and combination 1's times γG1 beside the
// piles', each named in the legend.
TEST(ReportDesign, DrawingsReachTheDesignToeWithBothCombinations) {
    const auto d = designed(SAND_OVER_CLAY);
    ASSERT_TRUE(d->design.values.designLength_m);
    const double designLength = *d->design.values.designLength_m;
    const std::string svg = d->html.substr(d->html.find("<svg"));
    static const std::regex TICK("<text x=\"56.0\" y=\"[0-9.]+\" text-anchor=\"end\" class=\"tick\">([0-9]+)</text>");
    double high = 0;
    for (std::sregex_iterator tick(svg.begin(), svg.end(), TICK), last; tick != last; ++tick)
        high = std::max(high, std::stod((*tick)[1]));
    EXPECT_GT(high, designLength);
    std::smatch toe;
    ASSERT_TRUE(std::regex_search(svg, toe, std::regex("<line class=\"design-toe\" [^>]* y2=\"([0-9.]+)\"/>")));
    // y = 100 + depth / high · 1095 in the figure's units.
    EXPECT_NEAR((std::stod(toe[1]) - 100) / 1095 * high, designLength, 0.01);
    for (const char* panel : {"panel-net-pressure", "panel-shear", "panel-moment"}) {
        const std::size_t start = svg.find(std::string("id=\"") + panel + "\"");
        const std::string group = svg.substr(start, svg.find("</g>", start) - start);
        for (const char* colour : {"#00796b", "#c2185b"})
            EXPECT_NE(group.find(std::string("polyline fill=\"none\" stroke=\"") + colour), std::string::npos)
                << panel << " " << colour;
    }
    EXPECT_NE(svg.find("class=\"legend\">comb. 1 (×γG1)</text>"), std::string::npos);
    EXPECT_NE(svg.find("class=\"legend\">comb. 2</text>"), std::string::npos);
}

// What the calculation does not check, in every report with a design; a
// report without one is the same as ever.
TEST(ReportDesign, LimitsBoxWithEveryDesign) {
    std::string none = SAND_OVER_CLAY;
    none.replace(none.find("\"NTC2018\""), 9, "\"none\"");
    for (const std::string& text : {std::string(SAND_OVER_CLAY), none}) {
        const std::string html = designed(text)->html;
        const std::size_t box = html.find("<aside class=\"limits\" id=\"design-limits\">\n<h3>Limiti del calcolo</h3>");
        ASSERT_NE(box, std::string::npos);
        const std::string limits = html.substr(box, html.find("</aside>", box) - box);
        for (const char* item :
             {"stabilità globale", "Kranz", "sismica (NTC 2018 §7.11)", "capacità portante verticale",
              "limite di esercizio (SLE) sulla deformata", "più file di ancoraggi", "fasi di costruzione", "inclinato",
              "carichi lineari e in striscia"})
            EXPECT_NE(limits.find(item), std::string::npos) << item;
    }
    const auto d = designed(SAND_OVER_CLAY);
    ReportHeader header;
    header.caseFile = &d->caseFile;
    header.caseRecords = &d->records;
    const std::string plain = renderReport(header, d->records.problem, d->records.profile, *d->results);
    EXPECT_EQ(plain.find("Limiti del calcolo"), std::string::npos);
}

}  // namespace
