#include "report/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "analysis/results.h"
#include "report/html.h"

namespace palancola {

void appendSvg(std::string& svg, const char* format, ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    svg.append(text, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof text) - 1)));
}

void appendLine(std::string& svg, const std::string& attributes, double x1, double y1, double x2, double y2) {
    svg += "<line ";
    svg += attributes;
    appendSvg(svg, " x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>\n", x1, y1, x2, y2);
}

void appendText(std::string& svg, double x, double y, const char* anchor, const char* attributes,
                const std::string& text) {
    appendSvg(svg, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"%s\"%s>", x, y, anchor, attributes);
    appendEscaped(svg, text);
    svg += "</text>\n";
}

void appendTitle(std::string& svg, const Column& column, std::initializer_list<const char*> lines) {
    double y = 24;
    const char* style = " class=\"title\"";
    for (const char* line : lines) {
        appendText(svg, column.middle(), y, "middle", style, line);
        style = " class=\"subtitle\"";
        y += 19;
    }
}

void appendPanelStart(std::string& svg, const char* id, const Column& column, const DepthScale& depth) {
    appendSvg(svg, "<g class=\"panel\" id=\"%s\">\n", id);
    appendSvg(svg, "<rect class=\"plot-area\" x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#fff\"/>\n",
              column.left, PLOT_TOP, column.width, PLOT_BOTTOM - PLOT_TOP);
    for (int i = 1; i + 1 < depth.axis.tickCount(); ++i) {
        const double y = depth.y(depth.axis.tick(i));
        appendLine(svg, "class=\"grid\"", column.left, y, column.right(), y);
    }
}

void appendFrame(std::string& svg, const Column& column) {
    appendSvg(svg, "<rect class=\"frame\" x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\"/>\n</g>\n", column.left,
              PLOT_TOP, column.width, PLOT_BOTTOM - PLOT_TOP);
}

void appendDepthAxis(std::string& svg, const Column& column, const DepthScale& depth) {
    for (int i = 0; i < depth.axis.tickCount(); ++i) {
        const double value = depth.axis.tick(i);
        const double y = depth.y(value);
        appendLine(svg, "class=\"frame\"", column.left - 5, y, column.left, y);
        appendText(svg, column.left - 8, y + 4, "end", " class=\"tick\"", tickLabel(value, depth.axis.step));
    }
    appendSvg(svg, "<text class=\"axis-title\" transform=\"translate(18 %.1f) rotate(-90)\" text-anchor=\"middle\">",
              (PLOT_TOP + PLOT_BOTTOM) / 2);
    appendEscaped(svg, "Profondità dalla testa della paratia (m)");
    svg += "</text>\n";
}

// The width of a digit of the tick labels, in the figure's units, with a
// little to spare.
constexpr double DIGIT_WIDTH = 7.7;

// Every how many ticks a label stands: labels apart by their width, and
// by half a label more where one of them keeps inside the column.
static int labelEvery(const Chart& chart) {
    const Axis& axis = chart.axis;
    std::size_t longest = 0;
    for (int i = 0; i < axis.tickCount(); ++i) longest = std::max(longest, tickLabel(axis.tick(i), axis.step).size());
    const double needed = 1.5 * DIGIT_WIDTH * static_cast<double>(longest) + 6;
    const double spacing = chart.column.width / (axis.tickCount() - 1);
    int every = 1;
    while (every < axis.tickCount() && every * spacing < needed) ++every;
    return every;
}

void appendValueAxis(std::string& svg, const Chart& chart) {
    const Axis& axis = chart.axis;
    const int ticks = axis.tickCount();
    const int every = labelEvery(chart);
    const long zeroIndex = std::lround(-axis.low / axis.step);
    for (int i = 0; i < ticks; ++i) {
        const double value = axis.tick(i);
        const double x = chart.x(value);
        appendLine(svg, i == zeroIndex ? "class=\"zero\"" : "class=\"grid\"", x, PLOT_TOP, x, PLOT_BOTTOM);
        if ((i - zeroIndex) % every != 0) continue;
        const bool first = i == 0, last = i + 1 == ticks;
        const char* anchor = first  ? (chart.reversed ? "end" : "start")
                             : last ? (chart.reversed ? "start" : "end")
                                    : "middle";
        appendText(svg, x, PLOT_TOP - 8, anchor, " class=\"tick\"", tickLabel(value, axis.step));
    }
}

void appendNoValues(std::string& svg, const Column& column, const char* why) {
    appendText(svg, column.middle(), (PLOT_TOP + PLOT_BOTTOM) / 2, "middle", " class=\"missing\"", why);
}

void appendCurve(std::string& svg, const Chart& chart, const DepthScale& depth, float sliceHeight, const Curve& curve,
                 const char* colour, const char* dash, const char* width) {
    std::string points;
    const auto flush = [&] {
        if (points.empty()) return;
        appendSvg(svg, "<polyline fill=\"none\" stroke=\"%s\" stroke-width=\"%s\" stroke-dasharray=\"%s\" points=\"",
                  colour, width, dash);
        svg += points;
        svg += "\"/>\n";
        points.clear();
    };
    for (int node = 0; node <= curve.last; ++node) {
        const float value = curve.values[node];
        const float nodeDepthValue = nodeDepth(sliceHeight, node);
        if (!std::isfinite(value) || !std::isfinite(nodeDepthValue)) {
            flush();
            continue;
        }
        appendSvg(points, "%.1f,%.1f ", chart.x(value), depth.y(nodeDepthValue));
    }
    flush();
}

void appendDepthLine(std::string& svg, const char* lineClass, const Column& column, const DepthScale& depth, float at) {
    if (!(at >= 0 && at <= depth.axis.high)) return;
    const double y = depth.y(at);
    appendLine(svg, std::string("class=\"") + lineClass + "\"", column.left, y, column.right(), y);
}

static void widenToCurve(double& min, double& max, const Curve& curve) {
    for (int node = 0; node <= curve.last; ++node) {
        const float value = curve.values[node];
        if (!std::isfinite(value)) continue;
        min = std::min(min, static_cast<double>(value));
        max = std::max(max, static_cast<double>(value));
    }
}

Chart chartOver(const Column& column, const Curve* curves, int count, bool reversed) {
    double min = 0, max = 0;
    for (int i = 0; i < count; ++i) widenToCurve(min, max, curves[i]);
    return Chart{column, roundAxis(min, max, 4), reversed};
}

// Whether the segment from (x0, y0) to (x1, y1) meets the box: the segment
// clipped to the box's four edges in turn (Liang and Barsky) keeps a piece.
static bool segmentMeets(double x0, double y0, double x1, double y1, const Box& box) {
    double enter = 0, leave = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - box.left, box.right - x0, y0 - box.top, box.bottom - y0};
    for (int edge = 0; edge < 4; ++edge) {
        if (p[edge] == 0) {
            if (q[edge] < 0) return false;  // parallel to the edge and outside it
            continue;
        }
        const double t = q[edge] / p[edge];
        if (p[edge] < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        if (enter > leave) return false;
    }
    return true;
}

bool curveCrosses(const Chart& chart, const DepthScale& depth, float sliceHeight, const Curve& curve, const Box& box) {
    bool havePrevious = false;
    double px = 0, py = 0;
    for (int node = 0; node <= curve.last; ++node) {
        const float value = curve.values[node];
        const float nodeDepthValue = nodeDepth(sliceHeight, node);
        if (!std::isfinite(value) || !std::isfinite(nodeDepthValue)) {
            havePrevious = false;
            continue;
        }
        const double x = chart.x(value), y = depth.y(nodeDepthValue);
        if (havePrevious ? segmentMeets(px, py, x, y, box) : segmentMeets(x, y, x, y, box)) return true;
        havePrevious = true;
        px = x;
        py = y;
    }
    return false;
}

bool hasFiniteValue(const Curve& curve) {
    for (int node = 0; node <= curve.last; ++node)
        if (std::isfinite(curve.values[node])) return true;
    return false;
}

}  // namespace palancola
