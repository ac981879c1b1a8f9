// A small SVG chart for the report's drawings: columns side by side on one
// depth scale, downward from the top of the plots; in each column a value
// axis with round steps on top, the depth grid, and curves over the nodes.
// A value that is not finite is left out and the curve is broken there.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "report/axis.h"

namespace palancola {

// The figure in the units of its viewBox; on an A4 page one unit is about
// 0.18 mm.
constexpr double FIGURE_WIDTH = 1000;
constexpr double FIGURE_HEIGHT = 1300;
constexpr double PLOT_TOP = 100;
constexpr double PLOT_BOTTOM = 1195;

// A column of the figure: a panel's plot area, left edge and width.
struct Column {
    double left, width;
    double right() const { return left + width; }
    double middle() const { return left + width / 2; }
};

// Depth downward from the top of the plots.
struct DepthScale {
    Axis axis;
    double y(double depth) const { return PLOT_TOP + depth / axis.high * (PLOT_BOTTOM - PLOT_TOP); }
};

// A chart's value axis across its column, growing to the right, or to the
// left when reversed.
struct Chart {
    Column column;
    Axis axis;
    bool reversed = false;
    double x(double value) const {
        const double across = (value - axis.low) / (axis.high - axis.low) * column.width;
        return reversed ? column.right() - across : column.left + across;
    }
};

// A rectangle of the figure.
struct Box {
    double left, top, right, bottom;
};

// The values of a curve at nodes 0 to last; a curve with last below 0 has
// none.
struct Curve {
    const float* values;
    int last;
};

// One element or a piece of one, formatted as by printf; every format here
// makes far fewer characters than 512.
#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
void appendSvg(std::string& svg, const char* format, ...);
// A line element: <line ATTRIBUTES x1=... y1=... x2=... y2=.../>.
void appendLine(std::string& svg, const std::string& attributes, double x1, double y1, double x2, double y2);
// A text element anchored at (x, y); attributes are written as given, each
// with a blank before it.
void appendText(std::string& svg, double x, double y, const char* anchor, const char* attributes,
                const std::string& text);

// The title of a column, in up to three lines above its tick labels.
void appendTitle(std::string& svg, const Column& column, std::initializer_list<const char*> lines);
// A panel: a group that the browser test finds by its id, the white ground
// of its plot area, and the depth grid; appendFrame closes it.
void appendPanelStart(std::string& svg, const char* id, const Column& column, const DepthScale& depth);
void appendFrame(std::string& svg, const Column& column);
// The depth ticks and labels to the left of a column, and the axis title.
void appendDepthAxis(std::string& svg, const Column& column, const DepthScale& depth);
// The value grid, the zero line and the tick labels of a chart: zero and
// every so many ticks from it; the first and the last label keep inside
// the column.
void appendValueAxis(std::string& svg, const Chart& chart);
// A word in the middle of a panel that has nothing to draw.
void appendNoValues(std::string& svg, const Column& column, const char* why);
// Where the nodes 0 to last of one slice height lie down the figure, as the
// polylines write it: made once for all the curves of an analysis, since
// writing the numbers is most of a drawing's work.
struct NodeRows {
    std::string texts;                // each node's y to a tenth, one after another
    std::vector<std::uint32_t> ends;  // node k's text ends at ends[k + 1]; empty for a depth not finite
};
NodeRows nodeRows(const DepthScale& depth, float sliceHeight, int last);
// A curve as polylines, broken at every value that is not finite; node k
// at its row, for nodes up to the curve's last and the rows' last.
void appendCurve(std::string& svg, const Chart& chart, const NodeRows& rows, const Curve& curve, const char* colour,
                 const char* dash, const char* width);
// A horizontal line at a depth across a column, when the depth lies in
// the drawing.
void appendDepthLine(std::string& svg, const char* lineClass, const Column& column, const DepthScale& depth, float at);

// Whether the curve, as appendCurve draws it, passes through the box.
bool curveCrosses(const Chart& chart, const DepthScale& depth, float sliceHeight, const Curve& curve, const Box& box);

// A chart whose value axis holds every finite value of the curves, and zero.
Chart chartOver(const Column& column, const Curve* curves, int count, bool reversed = false);
bool hasFiniteValue(const Curve& curve);

}  // namespace palancola
