// The drawings of the report: one SVG figure of five panels side by side on
// one depth axis, downward from the top of the wall:
//
//   soil and wall | net pressure | shear | moment | elastic line
//
// Every panel maps the depth the same way (report/svg_chart.h); whatever is
// finite is drawn.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "design/checks.h"
#include "report/html.h"
#include "report/parts.h"
#include "report/svg_chart.h"
#include "text/result_format.h"

namespace palancola {

static constexpr double LEGEND_TOP = 1222;
static constexpr double LABEL_STEP = 14;  // between the places tried for a value label, one line of its text

static constexpr Column SOIL{64, 150};
static constexpr Column NET_PRESSURE{234, 165};
static constexpr Column SHEAR{419, 165};
static constexpr Column MOMENT{604, 165};
static constexpr Column ELASTIC_LINE{789, 165};

namespace {

// How each pile is drawn: a colour and a dash pattern, so that the four
// stay apart in grey print too.
struct PileStyle {
    const char* colour;
    const char* dash;
    const char* mark;  // at its toe in the soil column
};

}  // namespace
static constexpr PileStyle PILE_STYLES[PILE_COUNT] = {
    {"#1f4e9c", "none", "Ott."},
    {"#d9730d", "10 4", "Ia"},
    {"#2e8b3a", "4 2.5", "IIa"},
    {"#8e3aa6", "12 4 3 4", "IIIa"},
};
static constexpr const char* NET_PRESSURE_COLOUR = "#b3261e";
static constexpr const char* LAYER_COLOURS[2] = {"#ead6aa", "#d5b67e"};

namespace {

// How a design's ultimate combination is drawn beside the piles: apart
// from the four piles' colours and from the net pressure's red.
struct CombinationStyle {
    const char* colour;
    const char* dash;
};

// The designed pile in one ultimate analysis of a design: its shear and
// moment times the combination's factor on the effects, down to its toe,
// and the net pressure of the analysis where it is not the one drawn for
// the wall as entered.
struct CombinationCurves {
    std::string label;
    CombinationStyle style;
    float sliceHeight;
    int toe;
    std::vector<float> shear, moment;
    const float* netPressure;
    NodeRows rows;  // of the analysis's own slice height
};

// A curve and the slice height of the analysis it comes from.
struct DrawnCurve {
    Curve curve;
    float sliceHeight;
};

}  // namespace

static constexpr CombinationStyle COMBINATION_STYLES[2] = {{"#00796b", "9 3 2 3"}, {"#c2185b", "3 2"}};
static constexpr double LEGEND_ROW = 26;  // the legend's row of the combinations, below the others

// A value to draw as a single; one beyond the singles is drawn as none.
static float drawnValue(double value) {
    return std::fabs(value) <= std::numeric_limits<float>::max() ? static_cast<float>(value) : NAN;
}

// The combinations of a design that add a curve: each one analysed, but
// the wall as entered with the effects times 1, which the piles' curves
// already are.
static std::vector<CombinationCurves> combinationCurves(const DesignOutcome& design, const AnalysisResults& results,
                                                        const DepthScale& depth) {
    std::vector<CombinationCurves> drawn;
    for (const CombinationValues& c : design.combinations) {
        if (!c.results || c.missing.any()) continue;
        const bool ownAnalysis = c.results != &results;
        if (!ownAnalysis && c.effectFactor == 1) continue;
        const PileResult& pile = pileAt(*c.results, design.inputs.pile);
        // Without a basis, the one analysis differs from the wall as entered
        // only by its floor.
        CombinationCurves curves{c.number == 0   ? "fondo H + Δa"
                                 : c.number == 1 ? "comb. 1 (×γG1)"
                                                 : "comb. 2",
                                 COMBINATION_STYLES[c.number == 2 ? 1 : 0],
                                 c.results->sliceHeight,
                                 pile.toeIndex,
                                 {},
                                 {},
                                 ownAnalysis ? c.results->unloaded.netPressure : nullptr,
                                 nodeRows(depth, c.results->sliceHeight, NODE_COUNT - 1)};
        for (int node = 0; node <= pile.toeIndex; ++node) {
            curves.shear.push_back(drawnValue(c.effectFactor * double(pile.shear[node])));
            curves.moment.push_back(drawnValue(c.effectFactor * double(pile.moment[node])));
        }
        drawn.push_back(std::move(curves));
    }
    return drawn;
}

namespace {

// A chart of curves that share one value axis.
struct PanelLayout {
    const char* id;
    Column column;
    std::initializer_list<const char*> title;
};

}  // namespace

// The layers down to the bottom of the profile, or of the drawing: each
// side's soil, the water below each table, the layer's edge and number.
static void appendLayers(std::string& svg, const ProblemData& problem, const SoilProfile& profile, double bottom,
                         const DepthScale& depth) {
    const Column& column = SOIL;
    const double wall = column.middle();
    const int layers = enteredLayerCount(problem);
    for (int i = 1; i <= layers; ++i) {
        const SoilLayer& layer = profile.layers[i];
        // A negative thickness puts the bottom of a layer above its top.
        const float top = profile.bottomDepth[i - 1], base = profile.bottomDepth[i];
        const double upper = std::clamp<double>(std::min(top, base), 0.0, bottom);
        const double lower = std::clamp<double>(std::max(top, base), 0.0, bottom);
        if (!(lower > upper)) continue;  // no thickness inside the profile, or not a number
        const double y0 = depth.y(upper), y1 = depth.y(lower);
        struct Side {
            double left;
            float dry, saturated, water;
        };
        const Side sides[2] = {{column.left, layer.dryWeightLeft, layer.saturatedWeightLeft, layer.waterDepthLeft},
                               {wall, layer.dryWeightRight, layer.saturatedWeightRight, layer.waterDepthRight}};
        for (const Side& side : sides) {
            if (holdsSoil(side.dry, side.saturated))
                appendSvg(svg, "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"%s\"/>\n", side.left,
                          y0, column.width / 2, y1 - y0, LAYER_COLOURS[(i - 1) % 2]);
            if (!(side.water < lower)) continue;
            const double table = std::max<double>(side.water, upper);
            appendSvg(svg, "<rect class=\"water\" x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\"/>\n", side.left,
                      depth.y(table), column.width / 2, y1 - depth.y(table));
            if (side.water < upper) continue;
            // The water table inside this layer: a line and the usual
            // downward triangle.
            const double y = depth.y(side.water), x = side.left + column.width / 4;
            appendLine(svg, "class=\"water-table\"", side.left, y, side.left + column.width / 2, y);
            appendSvg(svg, "<path class=\"water-mark\" d=\"M%.1f %.1fL%.1f %.1fL%.1f %.1fZ\"/>\n", x - 6, y - 10, x + 6,
                      y - 10, x, y);
        }
        appendLine(svg, "class=\"layer-edge\"", column.left, y1, column.right(), y1);
        // The number near the top of its band, clear of a water table in
        // the middle; a band too thin for it has its number in the table.
        if (y1 - y0 >= 14)
            appendText(svg, wall + column.width / 4, std::min(y0 + 17, (y0 + y1) / 2 + 5), "middle", " class=\"layer\"",
                       std::to_string(i));
    }
}

// The wall, down to the optimized toe when there is one, else to the
// bottom of the profile, dashed; a mark across it at each toe, and the
// toe's name to the left, pushed down where it would cover the one above.
static void appendWallAndToes(std::string& svg, const AnalysisResults& results, double bottom,
                              const DepthScale& depth) {
    const double wall = SOIL.middle();
    const PileResult& optimized = results.optimized;
    const bool solved = optimized.toeIndex >= 0;  // and then its length is finite
    const double wallBottom = solved ? std::clamp<double>(optimized.solution.pileLength, 0.0, depth.axis.high) : bottom;
    appendLine(svg, solved ? "class=\"wall\"" : "class=\"wall unsolved\"", wall, depth.y(0), wall, depth.y(wallBottom));

    int order[PILE_COUNT] = {0, 1, 2, 3};
    const auto toeDepth = [&](int pile) {
        const PileResult& result = pileAt(results, pile);
        return result.toeIndex < 0 ? INFINITY : result.solution.pileLength;  // finite for a toe on a node
    };
    std::stable_sort(order, order + PILE_COUNT, [&](int a, int b) { return toeDepth(a) < toeDepth(b); });
    double lastLabel = -1e9;
    for (int pile : order) {
        const PileResult& result = pileAt(results, pile);
        const float length = result.solution.pileLength;
        if (result.toeIndex < 0 || !(length >= 0 && length <= depth.axis.high)) continue;
        const PileStyle& style = PILE_STYLES[pile];
        const double y = depth.y(length);
        appendLine(svg, std::string("stroke=\"") + style.colour + "\" stroke-width=\"3\"", wall - 10, y, wall + 10, y);
        const double label = std::max(y + 4, lastLabel + 13);
        appendSvg(svg, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\" class=\"toe\" fill=\"%s\">", wall - 13, label,
                  style.colour);
        appendEscaped(svg, style.mark);
        svg += "</text>\n";
        lastLabel = label;
    }
}

// The anchor: a tie from the wall into the retained side.
static void appendAnchor(std::string& svg, float anchor, const DepthScale& depth) {
    const Column& column = SOIL;
    const double wall = column.middle();
    if (anchor >= 0 && anchor <= depth.axis.high) {
        const double y = depth.y(anchor);
        appendLine(svg, "class=\"tie\"", wall, y, column.right() - 12, y + 18);
        appendSvg(svg, "<circle class=\"tie-head\" cx=\"%.1f\" cy=\"%.1f\" r=\"4\"/>\n", wall, y);
        appendText(svg, column.right() - 4, y - 5, "end", " class=\"tick\"", "ancoraggio");
    }
}

// The soil column: each layer a band with its number, the left half the
// passive side and the right half the retained side, the water below its
// table on each side, the wall down to the optimized toe, the anchor, and
// the toe of each pile.
static void appendSoilColumn(std::string& svg, const ProblemData& problem, const SoilProfile& profile,
                             const AnalysisResults& results, const DepthScale& depth) {
    const Column& column = SOIL;
    appendTitle(svg, column, {"Terreno e paratia", "strati, falde, piedi"});
    appendText(svg, column.left + 2, PLOT_TOP - 8, "start", " class=\"tick\"", "sx passivo");
    appendText(svg, column.right() - 2, PLOT_TOP - 8, "end", " class=\"tick\"", "dx attivo");
    appendPanelStart(svg, "panel-soil", column, depth);
    // The soil goes on to the bottom of the profile, or of the drawing.
    const double bottom = std::min<double>(results.profileDepth, depth.axis.high);
    appendLayers(svg, problem, profile, bottom, depth);
    appendWallAndToes(svg, results, bottom, depth);
    appendAnchor(svg, problem.anchorDepth, depth);
    appendFrame(svg, column);
}

// The floor of a design's ultimate analyses, where the over-dig lowers it
// below H.
static std::optional<double> overdugFloor(const DesignOutcome& design) {
    const std::optional<double>& floor = design.values.excavationDepth_m;
    if (!floor || design.combinations.empty() || !(design.combinations.front().floor_m > *floor)) return std::nullopt;
    return design.combinations.front().floor_m;
}

// The design on the wall: the floor and the over-dug floor across the
// column, the zero-pressure point on the wall, and the wall carried on
// from the drawn wall's toe, or the theoretical toe above it, to the design
// toe, with a mark at each toe; each named on the retained side. The
// values are those of the combination that governs the length.
static void appendDesignMarks(std::string& svg, const DesignOutcome& design, const AnalysisResults& results,
                              const DepthScale& depth) {
    const Column& column = SOIL;
    const double wall = column.middle();
    const DesignValues& v = design.values;
    const auto inDrawing = [&](const std::optional<double>& at) { return at && *at >= 0 && *at <= depth.axis.high; };
    if (inDrawing(v.excavationDepth_m)) {
        const double y = depth.y(*v.excavationDepth_m);
        appendLine(svg, "class=\"floor\"", column.left, y, wall, y);
        appendText(svg, column.left + 2, y - 4, "start", " class=\"tick\"", "fondo scavo");
    }
    if (const std::optional<double> floor = overdugFloor(design); inDrawing(floor)) {
        const double y = depth.y(*floor);
        appendLine(svg, "class=\"overdug-floor\"", column.left, y, wall, y);
        appendText(svg, column.left + 2, y + 13, "start", " class=\"tick\"", "H + Δa");
    }
    if (inDrawing(v.theoreticalLength_m) && inDrawing(v.designLength_m)) {
        const PileResult& optimized = results.optimized;
        double from = *v.theoreticalLength_m;
        if (optimized.toeIndex >= 0) from = std::min<double>(from, optimized.solution.pileLength);
        const double top = depth.y(from), theoretical = depth.y(*v.theoreticalLength_m),
                     bottom = depth.y(*v.designLength_m);
        appendLine(svg, "class=\"design-toe\"", wall, top, wall, bottom);
        appendLine(svg, "stroke=\"#1f4e9c\" stroke-width=\"2\"", wall - 8, theoretical, wall + 8, theoretical);
        appendLine(svg, "stroke=\"#1f4e9c\" stroke-width=\"3\"", wall - 10, bottom, wall + 10, bottom);
    }
    // The names to the right of the wall, each clear of the one above.
    double lastLabel = -1e9;
    const std::pair<const std::optional<double>*, const char*> marks[] = {
        {&v.zeroPressureDepth_m, "z₀"}, {&v.theoreticalLength_m, "L₀"}, {&v.designLength_m, "L prog."}};
    for (const auto& [at, name] : marks) {
        if (!inDrawing(*at)) continue;
        const double y = depth.y(**at);
        if (at == &v.zeroPressureDepth_m)
            appendSvg(svg, "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"4\" fill=\"#b3261e\"/>\n", wall, y);
        const double label = std::max(y + 4, lastLabel + 13);
        appendText(svg, wall + 13, label, "start", " class=\"design-mark\"", name);
        lastLabel = label;
    }
}

// The value of an extreme beside its mark, where no curve of the chart
// passes: level with the mark, right beside it on the side with more room,
// else beside it on the other, else further along the row; else the same a
// line higher or lower, and so on. Away from the mark it is tied to it by
// a thin line. Where there is no such place at all, beside the mark on a
// halo of the paper's colour.
static void appendValueLabel(std::string& svg, const Chart& chart, const DepthScale& depth,
                             const std::vector<DrawnCurve>& curves, double x, double y, const std::string& text,
                             const char* colour) {
    const Column& column = chart.column;
    const double width = 8.4 * static_cast<double>(text.size()) + 2;  // bold 12px digits, with some to spare
    const bool rightFirst = x < column.middle();
    // The left edges of the places along a row, nearest the mark first.
    std::vector<double> lefts = {rightFirst ? x + 8 : x - 8 - width, rightFirst ? x - 8 - width : x + 8};
    std::vector<double> along;
    for (double left = column.left + 2; left + width <= column.right() - 2; left += 10) along.push_back(left);
    std::stable_sort(along.begin(), along.end(),
                     [&](double a, double b) { return std::fabs(a + width / 2 - x) < std::fabs(b + width / 2 - x); });
    lefts.insert(lefts.end(), along.begin(), along.end());
    const int steps = static_cast<int>((PLOT_BOTTOM - PLOT_TOP) / LABEL_STEP);
    for (int step = 0; step <= 2 * steps; ++step) {
        const double baseline = y + 4 + LABEL_STEP * ((step + 1) / 2) * (step % 2 == 0 ? 1 : -1);
        for (std::size_t place = 0; place < lefts.size(); ++place) {
            const Box box{lefts[place], baseline - 12, lefts[place] + width, baseline + 4};
            if (box.left < column.left || box.right > column.right() || box.top < PLOT_TOP || box.bottom > PLOT_BOTTOM)
                continue;
            bool crossed = false;
            for (std::size_t i = 0; i < curves.size() && !crossed; ++i)
                crossed = curveCrosses(chart, depth, curves[i].sliceHeight, curves[i].curve, box);
            if (crossed) continue;
            if (step > 0 || place > 1) {
                const double end = x < box.left ? box.left : x > box.right ? box.right : (box.left + box.right) / 2;
                appendLine(svg, "class=\"leader\"", x, y, end, baseline - 4);
            }
            appendSvg(svg, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"start\" class=\"extreme-value\" fill=\"%s\">",
                      box.left + 1, baseline, colour);
            appendEscaped(svg, text);
            svg += "</text>\n";
            return;
        }
    }
    appendSvg(svg, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"%s\" class=\"extreme-value halo\" fill=\"%s\">",
              rightFirst ? x + 8 : x - 8, y + 4, rightFirst ? "start" : "end", colour);
    appendEscaped(svg, text);
    svg += "</text>\n";
}

// A chart of the four piles, each down to its toe, and of the design's
// combinations; the moment drawn on the side of the fibre in tension, with
// the piles' extremes marked.
static void appendPileChart(std::string& svg, const PanelLayout& panel, const AnalysisResults& results,
                            const DepthScale& depth, const NodeRows& rows, float anchorDepth,
                            const float* (*diagram)(const PileResult&),
                            const std::vector<CombinationCurves>& combinations,
                            std::vector<float> CombinationCurves::*combinationDiagram, bool isMoment) {
    Curve curves[PILE_COUNT];
    std::vector<Curve> all;
    std::vector<DrawnCurve> drawn;
    bool anyValue = false;
    for (int pile = 0; pile < PILE_COUNT; ++pile) {
        const PileResult& result = pileAt(results, pile);
        curves[pile] = {diagram(result), result.toeIndex};
        anyValue = anyValue || hasFiniteValue(curves[pile]);
        all.push_back(curves[pile]);
        drawn.push_back({curves[pile], results.sliceHeight});
    }
    for (const CombinationCurves& c : combinations) {
        const Curve curve{(c.*combinationDiagram).data(), c.toe};
        all.push_back(curve);
        drawn.push_back({curve, c.sliceHeight});
    }
    // A positive moment stretches the fibre on the excavation side, which
    // is the left.
    const Chart chart = chartOver(panel.column, all.data(), static_cast<int>(all.size()), isMoment);
    appendTitle(svg, panel.column, panel.title);
    appendPanelStart(svg, panel.id, panel.column, depth);
    if (!anyValue) {
        appendNoValues(svg, panel.column, "nessun valore finito");
        appendFrame(svg, panel.column);
        return;
    }
    appendValueAxis(svg, chart);
    appendDepthLine(svg, "anchor", panel.column, depth, anchorDepth);
    // The trials first, then the combinations, so that the optimized pile
    // lies on top.
    for (int pile = PILE_COUNT - 1; pile >= 0; --pile) {
        if (pile == 0)
            for (const CombinationCurves& c : combinations)
                appendCurve(svg, chart, c.rows, Curve{(c.*combinationDiagram).data(), c.toe}, c.style.colour,
                            c.style.dash, "2.2");
        const PileStyle& style = PILE_STYLES[pile];
        appendCurve(svg, chart, rows, curves[pile], style.colour, style.dash, pile == 0 ? "2.8" : "2.4");
    }
    if (isMoment) {
        for (int pile = PILE_COUNT - 1; pile >= 0; --pile) {
            const PileExtremes& extremes = pileAt(results, pile).extremes;
            const PileStyle& style = PILE_STYLES[pile];
            for (const DiagramPeak* peak : {&extremes.positiveMoment, &extremes.negativeMoment}) {
                if (!peak->found || !std::isfinite(peak->value) || !std::isfinite(peak->depth)) continue;
                const double x = chart.x(peak->value), y = depth.y(peak->depth);
                if (peak == &extremes.positiveMoment)
                    appendSvg(svg, "<circle class=\"extreme\" cx=\"%.1f\" cy=\"%.1f\" r=\"5\" fill=\"%s\"/>\n", x, y,
                              style.colour);
                else
                    appendSvg(svg, "<path class=\"extreme\" d=\"M%.1f %.1fl6 6l-6 6l-6 -6Z\" fill=\"%s\"/>\n", x, y - 6,
                              style.colour);
                // The optimized pile's values beside its marks.
                if (pile != 0) continue;
                appendValueLabel(svg, chart, depth, drawn, x, y, trimmedResultValue(peak->value), style.colour);
            }
        }
    }
    appendFrame(svg, panel.column);
}

static const float* pileShear(const PileResult& pile) { return pile.shear; }
static const float* pileMoment(const PileResult& pile) { return pile.moment; }

// The last node whose depth the drawing reaches.
static int lastNodeDrawn(float sliceHeight, const DepthScale& depth) {
    int last = NODE_COUNT - 1;
    while (last > 0 && !(nodeDepth(sliceHeight, last) <= depth.axis.high)) --last;
    return last;
}

static void appendNetPressure(std::string& svg, const AnalysisResults& results, const DepthScale& depth,
                              const NodeRows& rows, float anchorDepth, const DesignOutcome* design,
                              const std::vector<CombinationCurves>& combinations) {
    const Column& column = NET_PRESSURE;
    const Curve curve{results.unloaded.netPressure, lastNodeDrawn(results.sliceHeight, depth)};
    // The combinations' own analyses, down to the same depth.
    std::vector<Curve> all = {curve};
    for (const CombinationCurves& c : combinations)
        if (c.netPressure) all.push_back({c.netPressure, lastNodeDrawn(c.sliceHeight, depth)});
    const Chart chart = chartOver(column, all.data(), static_cast<int>(all.size()));
    appendTitle(svg, column, {"Pressione netta", "destra meno sinistra", "(kN/m²)"});
    appendPanelStart(svg, "panel-net-pressure", column, depth);
    if (hasFiniteValue(curve)) {
        appendValueAxis(svg, chart);
        appendDepthLine(svg, "anchor", column, depth, anchorDepth);
        if (design) {
            // A depth of the design, a double, where the drawing holds it.
            for (const auto& [lineClass, at] : {std::pair{"floor", design->values.excavationDepth_m},
                                                std::pair{"overdug-floor", overdugFloor(*design)},
                                                std::pair{"zero-point", design->values.zeroPressureDepth_m}})
                if (at && *at >= 0 && *at <= depth.axis.high)
                    appendDepthLine(svg, lineClass, column, depth, static_cast<float>(*at));
        }
        // The wall as entered on top: where a combination's analysis is the
        // same, above the floor, its curve lies under the red one.
        std::size_t next = 1;
        for (const CombinationCurves& c : combinations)
            if (c.netPressure) appendCurve(svg, chart, c.rows, all[next++], c.style.colour, c.style.dash, "2.0");
        appendCurve(svg, chart, rows, curve, NET_PRESSURE_COLOUR, "none", "2.2");
    } else {
        appendNoValues(svg, column, "nessun valore finito");
    }
    appendFrame(svg, column);
}

// The elastic line of the optimized pile in millimetres, for the stiffness
// of a design: toward the excavation on the left.
static void appendDeflection(std::string& svg, const AnalysisResults& results, const DepthScale& depth,
                             const NodeRows& rows, float anchorDepth, double stiffness) {
    const Column& column = ELASTIC_LINE;
    const ElasticLine line = optimizedElasticLine(results);
    appendTitle(svg, column, {"Linea elastica", "palo ottimizzato", "(mm), con l'EI dato"});
    appendPanelStart(svg, "panel-elastic-line", column, depth);
    float leftward[NODE_COUNT];
    for (int node = 0; node <= line.toeIndex; ++node) {
        // A deflection beyond the singles is drawn as none.
        const double mm = -deflection_mm(line.deflectionSum[node], results.sliceHeight, stiffness);
        leftward[node] = std::fabs(mm) <= std::numeric_limits<float>::max() ? static_cast<float>(mm) : NAN;
    }
    const Curve curve{leftward, line.toeIndex};
    if (!hasFiniteValue(curve)) {
        appendNoValues(svg, column, line.toeIndex < 0 ? "nessuna soluzione" : "nessun valore finito");
        appendFrame(svg, column);
        return;
    }
    Chart chart = chartOver(column, &curve, 1);
    appendValueAxis(svg, chart);
    appendText(svg, column.left + 2, PLOT_TOP + 14, "start", " class=\"tick\"", "← scavo");
    appendText(svg, column.right() - 2, PLOT_TOP + 14, "end", " class=\"tick\"", "terreno →");
    appendDepthLine(svg, "anchor", column, depth, anchorDepth);
    appendCurve(svg, chart, rows, curve, PILE_STYLES[0].colour, "none", "2.6");
    appendFrame(svg, column);
}

// The elastic line of the optimized pile, scaled to its largest finite
// deflection and drawn the way the wall bends: toward the excavation on
// the left.
static void appendElasticLine(std::string& svg, const AnalysisResults& results, const DepthScale& depth,
                              const NodeRows& rows, float anchorDepth) {
    const Column& column = ELASTIC_LINE;
    const ElasticLine line = optimizedElasticLine(results);
    appendTitle(svg, column, {"Linea elastica", "palo ottimizzato", "scala arbitraria"});
    appendPanelStart(svg, "panel-elastic-line", column, depth);
    double largest = 0;
    for (int node = 0; node <= line.toeIndex; ++node)
        if (std::isfinite(line.deflectionSum[node]))
            largest = std::max(largest, std::fabs(static_cast<double>(line.deflectionSum[node])));
    if (line.toeIndex < 0) {
        appendNoValues(svg, column, "nessuna soluzione");
    } else {
        // The deflection toward the excavation is the search's positive
        // one; on the page it goes to the left.
        float shape[NODE_COUNT];
        for (int node = 0; node <= line.toeIndex; ++node)
            shape[node] = largest > 0 ? static_cast<float>(-line.deflectionSum[node] / largest) : 0.0f;
        const Chart chart{column, Axis{-1.0, 1.0, 0.5}};
        for (int i = 0; i < chart.axis.tickCount(); ++i) {
            const double x = chart.x(chart.axis.tick(i));
            appendLine(svg, i == 2 ? "class=\"zero\"" : "class=\"grid\"", x, PLOT_TOP, x, PLOT_BOTTOM);
        }
        appendText(svg, column.left + 2, PLOT_TOP - 8, "start", " class=\"tick\"", "← scavo");
        appendText(svg, column.right() - 2, PLOT_TOP - 8, "end", " class=\"tick\"", "terreno →");
        appendDepthLine(svg, "anchor", column, depth, anchorDepth);
        appendCurve(svg, chart, rows, Curve{shape, line.toeIndex}, PILE_STYLES[0].colour, "none", "2.6");
    }
    appendFrame(svg, column);
}

// The four piles in two rows of two, then the other signs.
static void appendLegend(std::string& svg, const AnalysisResults& results) {
    for (int pile = 0; pile < PILE_COUNT; ++pile) {
        const PileStyle& style = PILE_STYLES[pile];
        const double x = pile % 2 == 0 ? SOIL.left : 520, y = LEGEND_TOP + 24 * (pile / 2);
        const std::string stroke =
            std::string("stroke=\"") + style.colour + "\" stroke-width=\"2.6\" stroke-dasharray=\"" + style.dash + "\"";
        appendLine(svg, stroke, x, y, x + 34, y);
        std::string name = PILES[pile].name;
        if (pileAt(results, pile).toeIndex < 0) name += ": nessuna soluzione nel profilo";
        appendText(svg, x + 42, y + 5, "start", " class=\"legend\"", name);
    }
    const double y = LEGEND_TOP + 52;
    double x = SOIL.left;
    appendLine(svg, std::string("stroke=\"") + NET_PRESSURE_COLOUR + "\" stroke-width=\"2.2\"", x, y, x + 34, y);
    appendText(svg, x + 42, y + 5, "start", " class=\"legend\"", "pressione netta");
    x += 175;
    appendSvg(svg, "<circle class=\"extreme\" cx=\"%.1f\" cy=\"%.1f\" r=\"5\" fill=\"#555\"/>\n", x + 6, y);
    appendSvg(svg, "<path class=\"extreme\" d=\"M%.1f %.1fl6 6l-6 6l-6 -6Z\" fill=\"#555\"/>\n", x + 24, y - 6);
    appendText(svg, x + 38, y + 5, "start", " class=\"legend\"", "momento proprio massimo, positivo e negativo");
    x += 395;
    appendLine(svg, "class=\"anchor\"", x, y, x + 34, y);
    appendText(svg, x + 42, y + 5, "start", " class=\"legend\"", "ancoraggio");
    x += 140;
    appendSvg(svg, "<path class=\"water-mark\" d=\"M%.1f %.1fL%.1f %.1fL%.1f %.1fZ\"/>\n", x, y - 6, x + 12, y - 6,
              x + 6, y + 4);
    appendText(svg, x + 20, y + 5, "start", " class=\"legend\"", "falda");
}

// The design's combinations, in a row of the legend below the others.
static void appendCombinationLegend(std::string& svg, const std::vector<CombinationCurves>& combinations,
                                    const char* pileName) {
    const double y = LEGEND_TOP + 52 + LEGEND_ROW;
    double x = SOIL.left;
    for (const CombinationCurves& c : combinations) {
        appendLine(svg,
                   std::string("stroke=\"") + c.style.colour + "\" stroke-width=\"2.4\" stroke-dasharray=\"" +
                       c.style.dash + "\"",
                   x, y, x + 34, y);
        appendText(svg, x + 42, y + 5, "start", " class=\"legend\"", c.label);
        x += 175;
    }
    appendText(svg, x, y + 5, "start", " class=\"legend\"",
               std::string("progetto, ") + pileName + ": taglio e momento per il coefficiente sugli effetti");
}

std::string drawingSection(const ProblemData& problem, const SoilProfile& profile, const AnalysisResults& results,
                           const DesignOutcome* design) {
    std::string html = "<h2>3. Diagrammi</h2>\n";
    const float profileDepth = results.profileDepth;
    if (!(profileDepth > 0 && std::isfinite(profileDepth) && std::isfinite(results.sliceHeight))) {
        html += "<p class=\"no-drawing\">";
        appendEscaped(html, "La profondità del profilo è " + trimmedResultValue(profileDepth) +
                                " m: non c'è un profilo da dividere in fette, e quindi nessun diagramma da "
                                "disegnare.");
        html += "</p>\n";
        return html;
    }

    // The depth axis ends a little below the deepest toe; without any, at
    // the bottom of the profile and its last node.
    double deepest = 0;
    for (int pile = 0; pile < PILE_COUNT; ++pile) {
        const PileResult& result = pileAt(results, pile);
        if (result.toeIndex >= 0 && std::isfinite(result.solution.pileLength))
            deepest = std::max<double>(deepest, result.solution.pileLength);
    }
    // A design's toes too, in every combination.
    if (design) {
        for (const CombinationValues& c : design->combinations)
            for (const std::optional<double>& toe : {c.theoreticalLength_m, c.requiredLength_m})
                if (toe && std::isfinite(*toe)) deepest = std::max(deepest, *toe);
        if (design->values.designLength_m && std::isfinite(*design->values.designLength_m))
            deepest = std::max(deepest, *design->values.designLength_m);
    }
    if (deepest > 0)
        deepest *= 1.05;
    else
        deepest = std::max<double>(profileDepth, nodeDepth(results.sliceHeight, NODE_COUNT - 1));
    DepthScale depth;
    depth.axis = roundAxis(0, deepest, 12);

    const std::vector<CombinationCurves> combinations =
        design ? combinationCurves(*design, results, depth) : std::vector<CombinationCurves>();
    // The figure written straight into the section: a drawing is most of
    // the page, and a copy of it costs as much as writing its curves.
    html.reserve(html.size() + (1 << 18));
    html += "<figure>\n";
    std::string& svg = html;
    appendSvg(svg, "<svg class=\"drawings\" viewBox=\"0 0 %.0f %.0f\" role=\"img\" aria-label=\"", FIGURE_WIDTH,
              FIGURE_HEIGHT + (combinations.empty() ? 0 : LEGEND_ROW));
    appendEscaped(svg, "Terreno, pressione netta, taglio, momento e linea elastica sulla profondità");
    svg += "\">\n";
    const float anchor = problem.anchorDepth;
    appendSoilColumn(svg, problem, profile, results, depth);
    if (design) appendDesignMarks(svg, *design, results, depth);
    appendDepthAxis(svg, SOIL, depth);
    // Where the wall's nodes lie, for every curve of the wall as entered.
    const NodeRows rows = nodeRows(depth, results.sliceHeight, NODE_COUNT - 1);
    appendNetPressure(svg, results, depth, rows, anchor, design, combinations);
    appendPileChart(svg, {"panel-shear", SHEAR, {"Taglio", "dei quattro pali", "(kN/m)"}}, results, depth, rows, anchor,
                    pileShear, combinations, &CombinationCurves::shear, false);
    appendPileChart(svg, {"panel-moment", MOMENT, {"Momento flettente", "sul lato teso", "(kNm/m)"}}, results, depth,
                    rows, anchor, pileMoment, combinations, &CombinationCurves::moment, true);
    if (design && design->inputs.stiffness_kNm2)
        appendDeflection(svg, results, depth, rows, anchor, *design->inputs.stiffness_kNm2);
    else
        appendElasticLine(svg, results, depth, rows, anchor);
    appendLegend(svg, results);
    if (!combinations.empty()) appendCombinationLegend(svg, combinations, designedPileName(design->inputs.pile));
    svg += "</svg>\n";

    html += "<figcaption>";
    appendEscaped(
        html,
        "Profondità verso il basso dalla testa della paratia, la stessa per tutti i pannelli; valori "
        "caratteristici per metro di paratia. Pressione netta positiva: spinge la paratia da destra (terreno "
        "sostenuto) verso "
        "sinistra "
        "(scavo). Taglio e momento dopo la forza di ancoraggio di ciascun palo, dalla testa al suo piede. "
        "Il momento è disegnato dal lato della fibra tesa: il momento positivo tende il lato dello scavo e "
        "va a sinistra, quello negativo tende il lato del terreno e va a destra. La linea elastica è la "
        "doppia integrazione del momento dal piede verso l'alto, con il piede incastrato, che la ricerca "
        "della lunghezza usa per il palo ottimizzato; la rigidezza flessionale non è nota, quindi la scala "
        "è arbitraria e conta solo la forma. I valori non finiti (NAN, INF) sono lasciati fuori dai disegni.");
    if (design) {
        const std::string pile = designedPileName(design->inputs.pile);
        std::string text = " Progetto (sezione 4): fondo scavo H tratteggiato nel terreno e nella pressione netta";
        if (overdugFloor(*design)) text += ", a puntini il fondo H + Δa delle analisi SLU";
        text += "; z₀ il punto di pressione nulla, L₀ il piede teorico e L prog. il piede di progetto del " + pile +
                ", della combinazione che governa la lunghezza.";
        if (!combinations.empty())
            text += " Le combinazioni: il " + pile +
                    " nelle analisi SLU, taglio e momento per il coefficiente sugli effetti (valori di progetto), la "
                    "pressione netta come analizzata.";
        text +=
            " Con EI la linea elastica è in millimetri, rispetto a un ancoraggio indeformabile e al piede "
            "incastrato.";
        appendEscaped(html, text);
    }
    html += "</figcaption>\n</figure>\n";
    return html;
}

}  // namespace palancola
