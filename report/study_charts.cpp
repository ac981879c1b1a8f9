/*
 * Draws the results of a parameter study as SVG charts inside HTML figures, either as curves over
 * the first key or as the distribution of one output. Both figures first settle the ranges and the
 * Plot with its axes, since the drawing helpers turn values into positions through it. They then
 * append to one string in painting order: opening tags, shading, grid, data, frame. The leftOut
 * entry of a row decides whether its value is drawn, and the same entries are tallied for the
 * caption. A distribution figure also takes the sorted values and NON OK totals gathered
 * beforehand from the same rows and output.
 */
#include "report/study_charts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "report/axis.h"
#include "report/html.h"
#include "report/svg_chart.h"
#include "text/decimal_text.h"

namespace palancola {

// A chart in the units of its viewBox: printed two side by side on A4, one
// unit is about 0.18 mm, as in the report's drawings.
constexpr double CHART_WIDTH = 500;
// The plots end at 270, which leaves 42 units below them for the tick labels (16 down) and the
// axis title (36 down).
constexpr double CHART_HEIGHT = 312;
constexpr double LEGEND_HEIGHT = 30;  // below a chart of two keys

// The curves' colours, one for each value of the second key.
static const char* const CURVE_COLOURS[] = {"#1f4e9c", "#1d6b2a", "#c26a00", "#6a3d9a",
                                            "#00838f", "#8a6d3b", "#d81b60", "#444444"};
// Curves and legend index the table by the curve's position with no bounds check, so callers must
// pass no more than MAX_STUDY_CURVES curves.
static_assert(std::size(CURVE_COLOURS) >= MAX_STUDY_CURVES, "a colour for every curve");

// Points marked on a curve of no more than this many.
constexpr std::size_t MARKED_POINTS = 40;

namespace {

// A plot area and its two axes.
struct Plot {
    // SVG's y grows downwards, so bottom is the larger number: a box from top 50 to bottom 270 is
    // 220 high.
    Box box;
    Axis x, y;
    // Linear and not clamped: a value off the axis lands outside the box, and low must differ from
    // high. With a box from 70 to 486 and an axis from 0 to 10, the value 5 gives 70 + 0.5 · 416 =
    // 278.
    double px(double value) const { return box.left + (value - x.low) / (x.high - x.low) * (box.right - box.left); }
    // Measured up from the bottom, so that larger values stand higher. On an axis from 0 to 1.2 in
    // a box from 50 to 270, the value 1 gives 270 - 220 / 1.2 = 86.7.
    double py(double value) const { return box.bottom - (value - y.low) / (y.high - y.low) * (box.bottom - box.top); }
};

// What a chart leaves out, and why; the rows it draws.
struct Counts {
    // A case goes into one count at most, so the exclusions named in the caption never overlap.
    long drawn = 0, errors = 0, noDesign = 0, notChecked = 0, noKey = 0;
};

}  // namespace

// Metres and values without a unit get 3 as the digits argument, other units 2; the || binds
// before the ?:, so both tests choose the 3.
std::string outputText(const StudyOutput& output, double value) {
    const std::string unit = output.column.unit;
    return decimalText(value, unit == "m" || unit.empty() ? 3 : 2);
}

// Without a precision, to_chars writes the shortest text that reads back as the same double,
// whatever the locale: 0.1 gives "0.1". Such a text takes at most 24 characters, so the buffer
// always suffices and the error code needs no test.
std::string keyValueText(double value) {
    char text[32];
    // The text has no terminating zero; its end is known only from the returned pointer.
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

static std::string titleOf(const StudyOutput& output) {
    const std::string unit = output.column.unit;
    return unit.empty() ? output.column.title : std::string(output.column.title) + " (" + unit + ")";
}

// The title of an output's axis: its unit.
static std::string axisTitle(const StudyOutput& output) {
    // The choice goes by the unit's text and not by the column's utilisation flag.
    return output.column.unit[0] == '\0' ? "utilizzo" : output.column.unit;
}

// Leaves the svg element and the panel's group open: appendFrame closes the group and the caller
// writes the closing svg tag. The axes must be final by now, because their ranges are written into
// the tags.
static void appendChartStart(std::string& svg, const std::string& id, const StudyOutput& output, const Plot& plot,
                             const std::string& kind, bool legend = false) {
    // The viewBox is 312 high, or 342 with a legend, which widens the drawing downwards and leaves
    // the plot where it is.
    appendSvg(svg, "<svg class=\"study\" viewBox=\"0 0 %.0f %.0f\" role=\"img\" aria-label=\"", CHART_WIDTH,
              CHART_HEIGHT + (legend ? LEGEND_HEIGHT : 0));
    appendEscaped(svg, titleOf(output));
    svg += "\">\n";
    appendText(svg, CHART_WIDTH / 2, 18, "middle", " class=\"title\"", titleOf(output));
    appendText(svg, CHART_WIDTH / 2, 35, "middle", " class=\"subtitle\"", kind);
    svg += "<g class=\"panel\" id=\"";
    appendEscaped(svg, id);
    // Each attribute pairs two positions with the axis values found there, enough for a reader of
    // the page to invert px and py. The y pair starts from the bottom, where the low value lies.
    // 17 significant digits bring back the exact double.
    appendSvg(svg, "\" data-x=\"%.2f %.2f %.17g %.17g\" data-y=\"%.2f %.2f %.17g %.17g\">\n", plot.box.left,
              plot.box.right, plot.x.low, plot.x.high, plot.box.bottom, plot.box.top, plot.y.low, plot.y.high);
    // SVG paints in document order, so this background must precede the shading, the grid and the
    // data.
    appendSvg(svg, "<rect class=\"plot-area\" x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" fill=\"#fff\"/>\n",
              plot.box.left, plot.box.top, plot.box.right - plot.box.left, plot.box.bottom - plot.box.top);
}

// The frame over the plot, which closes the panel's group.
static void appendFrame(std::string& svg, const Plot& plot) {
    appendSvg(svg, "<rect class=\"frame\" x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"/>\n</g>\n",
              plot.box.left, plot.box.top, plot.box.right - plot.box.left, plot.box.bottom - plot.box.top);
}

// The grid, the tick labels and the titles of both axes.
static void appendAxes(std::string& svg, const Plot& plot, const std::string& xTitle, const std::string& yTitle) {
    const Box& b = plot.box;
    // Labels of digits 7.7 wide, kept 10 apart.
    const int xEvery = labelEvery(plot.x, b.right - b.left, 7.7, 10);
    for (int i = 0; i < plot.x.tickCount(); ++i) {
        const double x = plot.px(plot.x.tick(i));
        appendLine(svg, "class=\"grid\"", x, b.top, x, b.bottom);
        // Each tick has its grid line, but only every xEvery-th a label, starting from the first:
        // with 2, ticks 0, 2, 4 are labelled.
        if (i % xEvery == 0)
            appendText(svg, x, b.bottom + 16, "middle", " class=\"tick\"", tickLabel(plot.x.tick(i), plot.x.step));
    }
    for (int i = 0; i < plot.y.tickCount(); ++i) {
        const double value = plot.y.tick(i), y = plot.py(value);
        // A computed tick may miss zero by a rounding error, so the test allows half a step: with
        // step 0.2 a tick at 1e-17 counts as zero and one at 0.2 does not.
        appendLine(svg, std::fabs(value) < plot.y.step / 2 ? "class=\"zero\"" : "class=\"grid\"", b.left, y, b.right,
                   y);
        // The 4 units down bring the text's baseline below the grid line, so that the digits sit
        // centred on it.
        appendText(svg, b.left - 6, y + 4, "end", " class=\"tick\"", tickLabel(value, plot.y.step));
    }
    appendText(svg, (b.left + b.right) / 2, b.bottom + 36, "middle", " class=\"axis-title\"", xTitle);
    // The translation moves the origin to the middle of the plot's height and the rotation then
    // turns the text about that point, so it reads upwards.
    appendSvg(svg, "<text class=\"axis-title\" transform=\"translate(16 %.1f) rotate(-90)\" text-anchor=\"middle\">",
              (b.top + b.bottom) / 2);
    appendEscaped(svg, yTitle);
    svg += "</text>\n";
}

// Takes the four edges, not a size. Edges in the wrong order give a size of 0, since SVG does not
// allow a negative width or height.
static void appendRect(std::string& svg, const char* rectClass, double left, double top, double right, double bottom) {
    appendSvg(svg, "<rect class=\"%s\" x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"/>\n", rectClass, left, top,
              std::max(0.0, right - left), std::max(0.0, bottom - top));
}

static void appendNothingDrawn(std::string& svg, const Plot& plot, const char* why) {
    appendText(svg, (plot.box.left + plot.box.right) / 2, (plot.box.top + plot.box.bottom) / 2, "middle",
               " class=\"missing\"", why);
}

// The figure around a chart: the counts in its attributes, for a tool that
// reads the page, and in the caption's words.
static std::string figure(const std::string& svg, const Counts& counts, std::size_t cases, const std::string& caption) {
    std::string html;
    appendSvg(html,
              "<figure class=\"study-chart\" data-drawn=\"%ld\" data-errors=\"%ld\" data-no-design=\"%ld\" "
              "data-not-checked=\"%ld\" data-no-key=\"%ld\">\n",
              counts.drawn, counts.errors, counts.noDesign, counts.notChecked, counts.noKey);
    // The drawing goes in as it is, so its texts must have been escaped while it was built; the
    // caption is escaped here and is passed as plain text.
    html += svg;
    html += "<figcaption>";
    appendEscaped(html, caption);
    std::string left;
    // Adds one reason to the list, skipping zero counts and choosing the singular for 1. With
    // errors 1 and noKey 3 the list becomes "1 riga con errore; 3 casi senza un numero per la
    // chiave".
    const auto part = [&left](long count, const char* one, const char* many) {
        if (count == 0) return;
        if (!left.empty()) left += "; ";
        left += std::to_string(count) + " " + (count == 1 ? one : many);
    };
    part(counts.errors, "riga con errore", "righe con errore");
    part(counts.noDesign,
         "valore che non è un progetto (non finito, o palo senza soluzione nel profilo o con forza al piede negativa)",
         "valori che non sono un progetto (non finiti, o palo senza soluzione nel profilo o con forza al piede "
         "negativa)");
    part(counts.notChecked, "valore non verificato (cella vuota: verifica non fatta, o palo che non è un progetto)",
         "valori non verificati (celle vuote: verifica non fatta, o palo che non è un progetto)");
    part(counts.noKey, "caso senza un numero per la chiave", "casi senza un numero per la chiave");
    // The sentence follows any caption after a space. For 97 drawn of 100 it starts "Nel grafico
    // 97 dei 100 casi", then ends with a full stop or goes on with the excluded ones.
    appendEscaped(html, (caption.empty() ? "" : " ") + std::string("Nel grafico ") + std::to_string(counts.drawn) +
                            " dei " + std::to_string(cases) + " casi" +
                            (left.empty() ? "." : "; esclusi: " + left + "."));
    html += "</figcaption>\n</figure>\n";
    return html;
}

// A null onCurve means that the chart needs no key, and noKey then stays 0. Otherwise a row with a
// drawable value that lies on no curve goes to noKey; a row left out for another reason is counted
// under that reason, on a curve or not.
static Counts countsOf(const StudyRows& rows, const StudyOutput& output, const std::vector<bool>* onCurve) {
    Counts counts;
    for (std::size_t row = 0; row < rows.cases(); ++row) {
        switch (output.leftOut[row]) {
        case LeftOut::no: ++(onCurve == nullptr || (*onCurve)[row] ? counts.drawn : counts.noKey); break;
        case LeftOut::errorRow: ++counts.errors; break;
        case LeftOut::noDesign: ++counts.noDesign; break;
        case LeftOut::notChecked: ++counts.notChecked; break;
        }
    }
    return counts;
}

// The stretches of the key where the case is NON OK: around each case
// half-way to the cases beside it, those of one stretch joined.
static void appendNotOkStretches(std::string& svg, const StudyRows& rows, const StudyCurve& curve, const Plot& plot) {
    // Half-way points are taken between consecutive rows of the curve, so these must be in order
    // of the key, rising or falling.
    const std::vector<double>& key = rows.keys()[0].values;
    std::vector<double> x;
    std::vector<bool> notOk;
    for (const std::size_t row : curve.rows) {
        // A row with an error has no verdict. Dropping it makes the good cases on its two sides
        // neighbours, and a stretch can run across it.
        if (rows.error(row)) continue;
        x.push_back(key[row]);
        // Any failed check counts here, not just those of the output drawn, so the shading is the
        // same in the chart of each output.
        notOk.push_back(rows.notOk(row) != 0);
    }
    const std::size_t n = x.size();
    for (std::size_t i = 0; i < n;) {
        if (!notOk[i]) {
            ++i;
            continue;
        }
        std::size_t last = i;
        while (last + 1 < n && notOk[last + 1]) ++last;
        // With keys 1, 2, 3, 4 and NON OK at 2 and 3, i is 1 and last is 2, and the stretch runs
        // from 1.5 to 3.5. At either end of the curve there is no neighbour, and the stretch stops
        // at the case itself.
        const double a = plot.px(i > 0 ? (x[i - 1] + x[i]) / 2 : x[i]);
        const double b = plot.px(last + 1 < n ? (x[last] + x[last + 1]) / 2 : x[last]);
        // Keys in falling order give a > b, which appendRect would turn into a rectangle of no
        // width.
        appendRect(svg, "not-ok", std::min(a, b), plot.box.top, std::max(a, b), plot.box.bottom);
        i = last + 1;
    }
}

// The limit 1 of a utilisation across the plot, and beyond it the NON OK
// side shaded: above it, or to its right where the utilisation runs along
// x.
static void appendLimit(std::string& svg, const Plot& plot, bool alongX) {
    const Box& b = plot.box;
    const char* line = "<line class=\"limit\" x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"/>\n";
    if (alongX) {
        // With the limit off the axis there is nothing to draw. The branch for y has no such test:
        // curvesFigure asks for an axis from 0 to at least 1.2 there.
        if (!(plot.x.low <= 1 && 1 <= plot.x.high)) return;
        const double x = plot.px(1);
        appendRect(svg, "not-ok", x, b.top, b.right, b.bottom);
        appendSvg(svg, line, x, b.top, x, b.bottom);
        appendText(svg, x - 4, b.top + 12, "end", " class=\"limit-label\"", "limite 1");
        return;
    }
    const double y = plot.py(1);
    appendRect(svg, "not-ok", b.left, b.top, b.right, y);
    appendSvg(svg, line, b.left, y, b.right, y);
    appendText(svg, b.right - 4, y - 4, "end", " class=\"limit-label\"", "limite 1: sopra NON OK");
}

// The curves, each broken where a value is left out.
static void appendCurves(std::string& svg, const StudyRows& rows, const StudyOutput& output,
                         const std::vector<StudyCurve>& curves, const Plot& plot) {
    const std::vector<double>& x = rows.keys()[0].values;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const StudyCurve& curve = curves[c];
        // The legend picks its colours by the same index, so both must be given the same curves in
        // the same order.
        const char* colour = CURVE_COLOURS[c];
        const std::string parameter = std::isnan(curve.parameter) ? "" : keyValueText(curve.parameter);
        std::string points, marks;
        // Ends the polyline under way and starts afresh. With no points gathered it writes
        // nothing, so left-out rows at the start, at the end or in a series leave no empty
        // elements.
        const auto flush = [&] {
            if (points.empty()) return;
            svg += "<polyline class=\"curve\" data-curve=\"";
            appendEscaped(svg, parameter);
            appendSvg(svg, "\" fill=\"none\" stroke=\"%s\" stroke-width=\"2\" points=\"", colour);
            // Each point is written with a space after it; the last one is dropped.
            points.pop_back();
            svg += points;
            svg += "\"/>\n";
            points.clear();
        };
        for (const std::size_t row : curve.rows) {
            // Rows drawn, drawn, left out, drawn, drawn give two polylines, with no line bridging
            // the gap.
            if (output.leftOut[row] != LeftOut::no) {
                flush();
                continue;
            }
            const double px = plot.px(x[row]), py = plot.py(output.values[row]);
            appendSvg(points, "%.2f,%.2f ", px, py);
            if (curve.rows.size() <= MARKED_POINTS)
                appendSvg(marks, "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"2.6\" fill=\"%s\"/>\n", px, py, colour);
        }
        flush();
        // The circles come after all the pieces of their curve, so that they lie on top of the
        // line.
        svg += marks;
    }
}

// One line of colours and values under the chart, for two keys.
static void appendLegend(std::string& svg, const StudyRows& rows, const std::vector<StudyCurve>& curves) {
    // Widths are estimated at 8 units a character, as the text is not measured. The value "0.5"
    // moves x by 20 + 24 + 12 = 56: the colour line with its gap, the text, and the space before
    // the next entry. The entries do not wrap. A second key must exist, which the caller ensures
    // by asking for more than one curve.
    double x = 14;
    const double y = CHART_HEIGHT + LEGEND_HEIGHT - 10;
    const std::string name = rows.keys()[1].name + ":";
    appendText(svg, x, y, "start", " class=\"legend\"", name);
    x += 8.0 * static_cast<double>(name.size()) + 8;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const std::string value = keyValueText(curves[c].parameter);
        appendLine(svg, std::string("stroke=\"") + CURVE_COLOURS[c] + "\" stroke-width=\"3\"", x, y - 4, x + 16, y - 4);
        appendText(svg, x + 20, y, "start", " class=\"legend\"", value);
        x += 20 + 8.0 * static_cast<double>(value.size()) + 12;
    }
}

std::string curvesFigure(const StudyRows& rows, const StudyOutput& output, const std::vector<StudyCurve>& curves,
                         const std::string& kind) {
    const std::vector<double>& x = rows.keys()[0].values;
    std::vector<bool> onCurve(rows.cases(), false);
    // Starting from the opposite infinities leaves low above high when no row is met, which is how
    // the empty x range is recognised below.
    double xLow = INFINITY, xHigh = -INFINITY, yLow = INFINITY, yHigh = -INFINITY;
    for (const StudyCurve& curve : curves) {
        for (const std::size_t row : curve.rows) {
            onCurve[row] = true;
            // The key's range is that of the cases, a bad line's aside.
            if (rows.error(row)) continue;
            // Taken before the test of leftOut, so a case whose value is missing still widens the
            // x axis, and charts of different outputs over the same curves share one x range.
            xLow = std::min(xLow, x[row]);
            xHigh = std::max(xHigh, x[row]);
            if (output.leftOut[row] != LeftOut::no) continue;
            yLow = std::min(yLow, double(output.values[row]));
            yHigh = std::max(yHigh, double(output.values[row]));
        }
    }
    // Needs onCurve complete, so it comes after the loop; the choice of the y axis then depends on
    // the drawn count.
    const Counts counts = countsOf(rows, output, &onCurve);
    Plot plot{{70, 50, CHART_WIDTH - 14, 270}, xLow <= xHigh ? spanAxis(xLow, xHigh, 5) : Axis{}, {}};
    // A utilisation starts at 0 and reaches at least 1.2, so that its limit shows even when the
    // values are small: a highest value of 0.6 asks for 1.2, one of 2.3 for 2.3. Other outputs
    // span just their own drawn values.
    if (output.column.utilisation)
        plot.y = roundAxis(0, counts.drawn > 0 ? std::max(yHigh, 1.2) : 1.2, 4);
    else
        plot.y = counts.drawn > 0 ? spanAxis(yLow, yHigh, 4) : Axis{};

    std::string svg;
    appendChartStart(svg, std::string("chart-") + output.column.name, output, plot, kind, curves.size() > 1);
    // Only with a single curve, since a stretch of the key could be NON OK on one curve and not on
    // another. It comes before the axes so that the grid stays visible over the shading.
    if (curves.size() == 1 && rows.design()) appendNotOkStretches(svg, rows, curves[0], plot);
    appendAxes(svg, plot, rows.keys()[0].name, axisTitle(output));
    if (output.column.utilisation) appendLimit(svg, plot, false);
    if (counts.drawn == 0)
        appendNothingDrawn(svg, plot, rows.design() ? "non verificato in alcun caso" : "nessun valore da disegnare");
    else
        appendCurves(svg, rows, output, curves, plot);
    appendFrame(svg, plot);
    // Placed after the frame has closed the panel's group, so the legend is not part of the panel.
    if (curves.size() > 1) appendLegend(svg, rows, curves);
    svg += "</svg>\n";
    return figure(svg, counts, rows.cases(), "");
}

// Rows with errors are out of everything, but good also counts rows whose value is left out, so it
// can exceed the number of values. The values must hold no NaN, which would break the order that
// std::sort relies on.
Distribution distributionOf(const StudyRows& rows, const StudyOutput& output) {
    Distribution d;
    for (std::size_t row = 0; row < rows.cases(); ++row) {
        if (rows.error(row)) continue;
        ++d.good;
        // The mask keeps only the checks that belong to this output; a case failing some other
        // check is not counted.
        if ((rows.notOk(row) & output.column.check) != 0) ++d.notOk;
        if (output.leftOut[row] == LeftOut::no) d.ascending.push_back(output.values[row]);
    }
    // The order is relied on later: the extremes are read from the two ends, and the percentiles
    // and the cumulative curve go by rank.
    std::sort(d.ascending.begin(), d.ascending.end());
    return d;
}

// Points of the empirical distribution function drawn at most.
constexpr std::size_t CDF_POINTS = 500;

// The bars of the histogram, on the bins' own axis.
static void appendHistogram(std::string& svg, const Plot& plot, const Axis& bins, const std::vector<long>& counts) {
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] == 0) continue;
        // Bin i lies between ticks i and i + 1 of the bins' axis, but is placed through the plot's
        // axis, which may be wider and have other ticks.
        const double left = plot.px(bins.tick(static_cast<int>(i))),
                     right = plot.px(bins.tick(static_cast<int>(i) + 1));
        appendRect(svg, "bar", left, plot.py(static_cast<double>(counts[i])), right, plot.box.bottom);
    }
}

// The distribution function through the k-th values, k/n high: at most
// CDF_POINTS of them, the first and the last among them.
static void appendCumulative(std::string& svg, const Plot& plot, const std::vector<float>& ascending) {
    // Must not be 0, as it is divided by; the caller draws this only when there are values.
    const std::size_t n = ascending.size();
    const std::size_t points = std::min(n, CDF_POINTS);
    const Box& b = plot.box;
    svg += "<polyline class=\"cumulative\" fill=\"none\" stroke=\"#b35c00\" stroke-width=\"2\" points=\"";
    for (std::size_t j = 1; j <= points; ++j) {
        // Up to 500 values k equals j and each is drawn. With 1200 values, j = 3 gives (3600 +
        // 499) / 500 = 8, the ceiling of 7.2, and j = 500 gives 1200, so the curve always ends at
        // 100 %.
        const std::size_t k = (j * n + points - 1) / points;  // ceil(j·n / points)
        const double share = static_cast<double>(k) / static_cast<double>(n);
        appendSvg(svg, "%s%.2f,%.2f", j == 1 ? "" : " ", plot.px(ascending[k - 1]),
                  b.bottom - share * (b.bottom - b.top));
    }
    svg += "\"/>\n";
    // Its own axis at the right, 0 to 100 %.
    for (int quarter = 0; quarter <= 4; ++quarter) {
        // The 4.0 keeps the division from being an integer one, which would give 0 for the first
        // four. Quarter 1 lies at 270 - 55 = 215 and is labelled 25 %.
        const double y = b.bottom - quarter / 4.0 * (b.bottom - b.top);
        appendLine(svg, "class=\"frame\"", b.right, y, b.right + 5, y);
        appendText(svg, b.right + 8, y + 4, "start", " class=\"tick\"", std::to_string(quarter * 25) + " %");
    }
    appendSvg(svg, "<text class=\"axis-title\" transform=\"translate(%.1f %.1f) rotate(90)\" text-anchor=\"middle\">",
              CHART_WIDTH - 12, (b.top + b.bottom) / 2);
    appendEscaped(svg, "frazione cumulata");
    svg += "</text>\n";
}

// The caption of distributionFigure names the same three fractions on its own, so a change here
// must be made there too.
static const double PERCENTILES[] = {0.05, 0.50, 0.95};

static void appendPercentiles(std::string& svg, const Plot& plot, const std::vector<float>& ascending) {
    // Each label stands 14 lower than the one before, so that lines close together, or on the same
    // value, keep readable labels.
    double top = plot.box.top + 13;
    for (const double p : PERCENTILES) {
        const double x = plot.px(nearestRank(ascending, p));
        appendSvg(svg, "<line class=\"percentile\" data-p=\"%g\" x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"/>\n",
                  p, x, plot.box.top, x, plot.box.bottom);
        // The label goes on the side towards the middle of the plot, so that one near an edge does
        // not run out of it.
        const bool right = x > (plot.box.left + plot.box.right) / 2;
        appendText(svg, right ? x - 3 : x + 3, top, right ? "end" : "start", " class=\"percentile-label\"",
                   std::to_string(static_cast<int>(std::lround(p * 100))) + " %");
        top += 14;
    }
}

// The distribution must come from the same rows and output: the drawing uses its values, while the
// counts in the caption are taken again from the rows.
std::string distributionFigure(const StudyRows& rows, const StudyOutput& output, const Distribution& distribution,
                               const std::string& kind) {
    const std::vector<float>& values = distribution.ascending;
    const Counts counts = countsOf(rows, output, nullptr);
    // The right margin is 56, against 14 for the curves, to make room for the percentage axis and
    // its title.
    Plot plot{{70, 50, CHART_WIDTH - 56, 270}, {}, {}};
    std::string svg, caption;
    // This branch still draws the axes and a message; the other one reads the first and last value
    // and needs at least one.
    if (values.empty()) {
        plot.x = output.column.utilisation ? roundAxis(0, 1.2, 4) : Axis{};
        plot.y = roundAxis(0, 1, 4);
        appendChartStart(svg, std::string("chart-") + output.column.name, output, plot, kind);
        appendAxes(svg, plot, axisTitle(output), "casi");
        appendNothingDrawn(svg, plot, rows.design() ? "non verificato in alcun caso" : "nessun valore da disegnare");
    } else {
        const double low = values.front(), high = values.back();
        // About the square root of the number of values, held between 5 and 40: 100 values ask for
        // 10 bins, 4 for 5 and 10000 for 40. It is only a target, as the bins finally follow the
        // ticks of the axis.
        const int target = std::clamp(static_cast<int>(std::lround(std::sqrt(double(values.size())))), 5, 40);
        const Axis bins = spanAxis(low, high, target);
        // The ticks are the edges of the bins, so there is one bin fewer than ticks.
        std::vector<long> binCounts(static_cast<std::size_t>(bins.tickCount() - 1), 0);
        for (const float value : values) {
            // With low 0 and step 0.5 the value 1.2 gives floor(2.4) = 2. A value on the upper
            // edge of the axis would get an index one past the end; the clamp puts it in the last
            // bin.
            const double at = std::floor((value - bins.low) / bins.step);
            binCounts[static_cast<std::size_t>(std::clamp(at, 0.0, double(binCounts.size() - 1)))]++;
        }
        // The whole of the bins on the axis, and a utilisation's limit.
        plot.x = spanAxis(output.column.utilisation ? std::min(bins.low, 1.0) : bins.low,
                          output.column.utilisation ? std::max(bins.high, 1.0) : bins.high, 5);
        // Only the bars use this axis; the cumulative curve takes its height directly as a share
        // of the box.
        plot.y = roundAxis(0, double(*std::max_element(binCounts.begin(), binCounts.end())), 4);
        appendChartStart(svg, std::string("chart-") + output.column.name, output, plot, kind);
        appendAxes(svg, plot, axisTitle(output), "casi");
        // Drawn before the bars, so that the NON OK shading lies beneath them.
        if (output.column.utilisation) appendLimit(svg, plot, true);
        appendHistogram(svg, plot, bins, binCounts);
        appendCumulative(svg, plot, values);
        appendPercentiles(svg, plot, values);
        const std::string unit = output.column.unit[0] == '\0' ? "" : std::string(" ") + output.column.unit;
        caption = "5 %: " + outputText(output, nearestRank(values, 0.05)) + unit +
                  " · 50 %: " + outputText(output, nearestRank(values, 0.50)) + unit +
                  " · 95 %: " + outputText(output, nearestRank(values, 0.95)) + unit + " (rango più vicino).";
    }
    appendFrame(svg, plot);
    svg += "</svg>\n";
    // A check mask of 0 means that the output has no check of its own, and the sentence is left
    // out.
    if (output.column.check != 0 && rows.design()) {
        // The share is of the cases without error, not of those drawn: 3 of 120 give 2.5. With no
        // such case it is set to 0 instead of dividing by zero.
        const double share = distribution.good > 0 ? 100.0 * double(distribution.notOk) / double(distribution.good) : 0;
        caption += (caption.empty() ? "" : " ") + std::string("NON OK: ") + std::to_string(distribution.notOk) +
                   " dei " + std::to_string(distribution.good) + " casi senza errore (" + decimalText(share, 1) +
                   " %).";
    }
    return figure(svg, counts, rows.cases(), caption);
}

}  // namespace palancola
