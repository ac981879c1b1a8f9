#include "report/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "analysis/results.h"
#include "report/html.h"
#include "text/tenths.h"

namespace palancola {

// The conversions the report's formats use: "%.1f", the figure's
// coordinates, written by appendTenths; other floating ones, "%s" and
// "%d" or "%ld" each by snprintf alone. The text between them is copied.
void appendSvg(std::string& svg, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const char* text = format;
    while (*text != '\0') {
        const char* percent = std::strchr(text, '%');
        if (percent == nullptr) {
            svg += text;
            break;
        }
        svg.append(text, static_cast<std::size_t>(percent - text));
        // The conversion: flags, width and precision, a length, a letter.
        const char* letter = percent + 1;
        while (*letter != '\0' && std::strchr("-+ #0123456789.", *letter) != nullptr) ++letter;
        const bool isLong = *letter == 'l';
        if (isLong) ++letter;
        if (*letter == '\0') break;
        const std::string conversion(percent, static_cast<std::size_t>(letter + 1 - percent));
        char number[512];
        int length = 0;
        switch (*letter) {
        case '%': svg += '%'; break;
        case 's':
            if (conversion == "%s") {
                svg += va_arg(arguments, const char*);
                break;
            }
            length = std::snprintf(number, sizeof number, conversion.c_str(), va_arg(arguments, const char*));
            break;
        case 'd':
            if (isLong) {
                const long value = va_arg(arguments, long);
                length = std::snprintf(number, sizeof number, conversion.c_str(), value);
            } else {
                const int value = va_arg(arguments, int);
                length = std::snprintf(number, sizeof number, conversion.c_str(), value);
            }
            break;
        default: {  // f, e, g
            const double value = va_arg(arguments, double);
            if (conversion == "%.1f")
                appendTenths(svg, value);
            else
                length = std::snprintf(number, sizeof number, conversion.c_str(), value);
        }
        }
        svg.append(number, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof number) - 1)));
        text = letter + 1;
    }
    va_end(arguments);
}

// A coordinate as an attribute, ` name="value"` with the value as "%.1f"
// writes it: the figure has thousands of them.
static void appendCoordinate(std::string& svg, const char* name, double value) {
    svg += ' ';
    svg += name;
    svg += "=\"";
    appendTenths(svg, value);
    svg += '"';
}

void appendLine(std::string& svg, const std::string& attributes, double x1, double y1, double x2, double y2) {
    svg += "<line ";
    svg += attributes;
    appendCoordinate(svg, "x1", x1);
    appendCoordinate(svg, "y1", y1);
    appendCoordinate(svg, "x2", x2);
    appendCoordinate(svg, "y2", y2);
    svg += "/>\n";
}

void appendText(std::string& svg, double x, double y, const char* anchor, const char* attributes,
                const std::string& text) {
    svg += "<text";
    appendCoordinate(svg, "x", x);
    appendCoordinate(svg, "y", y);
    svg += " text-anchor=\"";
    svg += anchor;
    svg += '"';
    svg += attributes;
    svg += '>';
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

void appendValueAxis(std::string& svg, const Chart& chart) {
    const Axis& axis = chart.axis;
    const int ticks = axis.tickCount();
    // Labels apart by their width, and by half a label more where one of
    // them keeps inside the column.
    const int every = labelEvery(axis, chart.column.width, 1.5 * DIGIT_WIDTH, 6);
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

NodeRows nodeRows(const DepthScale& depth, float sliceHeight, int last) {
    NodeRows rows;
    rows.ends.push_back(0);
    for (int node = 0; node <= last; ++node) {
        const float at = nodeDepth(sliceHeight, node);
        if (std::isfinite(at)) appendTenths(rows.texts, depth.y(at));
        rows.ends.push_back(static_cast<std::uint32_t>(rows.texts.size()));
    }
    return rows;
}

void appendCurve(std::string& svg, const Chart& chart, const NodeRows& rows, const Curve& curve, const char* colour,
                 const char* dash, const char* width) {
    // Each unbroken run of points one polyline, its points "x,y " gathered
    // in a buffer that goes to the figure when full or at a break.
    char points[8192];
    char* at = points;
    const auto flush = [&] {
        svg.append(points, static_cast<std::size_t>(at - points));
        at = points;
    };
    const int last = std::min(curve.last, static_cast<int>(rows.ends.size()) - 2);
    bool open = false;
    for (int node = 0; node <= last; ++node) {
        const float value = curve.values[node];
        const std::uint32_t begin = rows.ends[node], end = rows.ends[node + 1];
        if (!std::isfinite(value) || begin == end) {
            if (open) {
                flush();
                svg += "\"/>\n";
            }
            open = false;
            continue;
        }
        if (!open)
            appendSvg(svg,
                      "<polyline fill=\"none\" stroke=\"%s\" stroke-width=\"%s\" stroke-dasharray=\"%s\" points=\"",
                      colour, width, dash);
        open = true;
        if (points + sizeof points - at < TENTHS_ROOM + 2 + static_cast<std::ptrdiff_t>(end - begin)) flush();
        at = writeTenths(at, chart.x(value));
        *at++ = ',';
        for (std::uint32_t i = begin; i < end; ++i) *at++ = rows.texts[i];
        *at++ = ' ';
    }
    if (open) {
        flush();
        svg += "\"/>\n";
    }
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

// The nodes of a curve whose segments can meet the rows from top to
// bottom: node depths grow with the node for a slice height above 0, and
// so does their place down the figure. A segment with both ends more than
// a unit of the figure above the rows, or below them, misses them: the
// clipping's parameter at that edge then lies clearly beyond the segment,
// however the subtractions round. So the scan begins at the last node above
// that band and ends at the first below it.
namespace {
struct NodeSpan {
    int first, last;
};
}  // namespace

static NodeSpan nodesNear(const DepthScale& depth, float sliceHeight, int last, double top, double bottom) {
    if (!(sliceHeight > 0) || !std::isfinite(sliceHeight)) return {0, last};
    // Whether node k lies at or below y; a depth beyond the singles lies
    // below everything.
    const auto atOrBelow = [&](int k, double y) {
        const float at = nodeDepth(sliceHeight, k);
        return !std::isfinite(at) || depth.y(at) >= y;
    };
    // The first node at or below y, or last + 1: from the node the scale
    // puts there, a step or two to the exact one.
    const auto firstFrom = [&](double y) {
        const double guess = (y - PLOT_TOP) / (PLOT_BOTTOM - PLOT_TOP) * depth.axis.high / sliceHeight;
        int k = guess > 0 ? static_cast<int>(std::min<double>(guess, last + 1)) : 0;  // NaN too: 0
        while (k > 0 && atOrBelow(k - 1, y)) --k;
        while (k <= last && !atOrBelow(k, y)) ++k;
        return k;
    };
    return {std::max(firstFrom(top - 1) - 1, 0), std::min(firstFrom(std::nextafter(bottom + 1, INFINITY)), last)};
}

bool curveCrosses(const Chart& chart, const DepthScale& depth, float sliceHeight, const Curve& curve, const Box& box) {
    const NodeSpan span = nodesNear(depth, sliceHeight, curve.last, box.top, box.bottom);
    bool havePrevious = false;
    double px = 0, py = 0;
    for (int node = span.first; node <= span.last; ++node) {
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
