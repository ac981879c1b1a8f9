// A study's rows as its page reads them: rows made by the study's own
// writer (batch/), read back whole or a byte at a time; what each output
// leaves out and why; which studies are curves and which distributions.
#include "report/study_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "batch/case_rows.h"
#include "batch/design_columns.h"
#include "tests/worked_example.h"

using namespace palancola;

namespace {

// The header of a study of keys, with or without the design's columns, as
// the study writes it.
std::string header(const std::string& keys, bool design) {
    std::string text = keys + caseRowsHeader();
    if (!design) return text;
    text.pop_back();
    return text + designColumnsHeader() + "\n";
}

// A good case's row: the keys' cells, the wall's results, the design's
// values when there are any.
std::string goodRow(const std::string& keys, const Wall& wall, const DesignValues* design = nullptr) {
    std::string row = keys;
    appendCaseRow(row, 1, wall.data, wall.profile, analyse(wall.data, wall.profile), TRIAL_COUNT, {});
    if (design == nullptr) return row;
    row.pop_back();
    appendDesignCells(row, *design);
    return row + "\n";
}

std::string faultRow(const std::string& keys, bool design) {
    std::string row = keys;
    appendFaultRow(row, 2, "field 8 (Spinta attiva): no number");
    if (!design) return row;
    row.pop_back();
    appendEmptyDesignCells(row);
    return row + "\n";
}

StudyRows read(const std::string& text) {
    StudyRows rows;
    rows.read(text);
    return rows;
}

const StudyOutput& output(const StudyRows& rows, const std::string& column) {
    for (const StudyOutput& o : rows.outputs())
        if (column == o.column.name) return o;
    ADD_FAILURE() << "no output " << column;
    return rows.outputs().front();
}

// Without a design: the optimized pile's values, characteristic; a pile
// with no toe in the profile is no design, a bad line has no values.
TEST(StudyRows, PileValuesAndWhatIsLeftOut) {
    Wall noToe = workedExampleWall();
    noToe.data.layerCount = 1;  // a profile of 5 m: no toe inside it
    const std::string text = header("excavation_depth,", false) + goodRow("5,", workedExampleWall()) +
                             goodRow("6,", noToe) + faultRow("7,", false);
    const StudyRows rows = read(text);
    ASSERT_TRUE(rows.started());
    EXPECT_FALSE(rows.design());
    ASSERT_EQ(rows.keys().size(), 1u);
    EXPECT_EQ(rows.keys()[0].name, "excavation_depth");
    EXPECT_EQ(rows.keys()[0].low, 5);
    EXPECT_EQ(rows.keys()[0].high, 7);
    EXPECT_EQ(rows.cases(), 3u);
    EXPECT_EQ(rows.errorRows(), 1);
    EXPECT_EQ(rows.warnedRows(), 1);

    const Wall wall = workedExampleWall();
    const AnalysisResults results = analyse(wall.data, wall.profile);
    const StudyOutput& length = output(rows, "optimized_length_m");
    EXPECT_EQ(length.values[0], results.optimized.solution.pileLength);
    EXPECT_EQ(output(rows, "optimized_anchor_force_kN").values[0], results.optimized.solution.anchorForce);
    EXPECT_EQ(output(rows, "optimized_max_moment_kNm").values[0], results.optimized.solution.maxMoment);
    for (const StudyOutput& o : rows.outputs()) {
        EXPECT_EQ(o.leftOut[0], LeftOut::no) << o.column.name;
        EXPECT_EQ(o.leftOut[1], LeftOut::noDesign) << o.column.name;
        EXPECT_TRUE(std::isnan(o.values[1])) << o.column.name;
        EXPECT_EQ(o.leftOut[2], LeftOut::errorRow) << o.column.name;
    }

    // The same read a byte at a time, as blocks may end anywhere.
    StudyRows bytes;
    for (const char c : text) bytes.read(std::string(1, c));
    ASSERT_EQ(bytes.cases(), 3u);
    for (std::size_t i = 0; i < rows.outputs().size(); ++i)
        for (std::size_t row = 0; row < 3; ++row) {
            EXPECT_EQ(bytes.outputs()[i].leftOut[row], rows.outputs()[i].leftOut[row]);
            if (rows.outputs()[i].leftOut[row] == LeftOut::no) {
                EXPECT_EQ(bytes.outputs()[i].values[row], rows.outputs()[i].values[row]);
            }
        }
}

// With a design: its values and utilisations, an empty cell not checked,
// each NON OK status a bit of the row.
TEST(StudyRows, DesignValuesAndStatuses) {
    DesignValues checked;
    checked.designLength_m = 11.25;
    checked.anchorAxialDesign_kN = 412.5;
    checked.designMoment_kNm = 180.25;
    checked.anchorUtilisation = 1.03;
    checked.anchor = {CheckStatus::notOk, 2};
    checked.momentUtilisation = 0.75;
    checked.moment = {CheckStatus::ok, 1};
    checked.shear = {CheckStatus::notChecked, 1};
    DesignValues unchecked;
    const Wall wall = workedExampleWall();
    const StudyRows rows = read(header("soil.2.phi,", true) + goodRow("30,", wall, &checked) +
                                goodRow("32,", wall, &unchecked) + faultRow(",", true));
    ASSERT_TRUE(rows.design());
    EXPECT_TRUE(rows.designBasisSeen());
    EXPECT_EQ(rows.outputs().size(), 8u);
    EXPECT_EQ(output(rows, "design_length_m").values[0], 11.25f);
    EXPECT_EQ(output(rows, "design_anchor_axial_design_kN").values[0], 412.5f);
    EXPECT_EQ(output(rows, "design_moment_kNm").values[0], 180.25f);
    EXPECT_EQ(output(rows, "design_anchor_utilisation").values[0], 1.03f);
    EXPECT_EQ(output(rows, "design_shear_utilisation").leftOut[0], LeftOut::notChecked);
    EXPECT_EQ(rows.notOk(0), anchorCheck);
    EXPECT_EQ(rows.notOk(1), 0);
    EXPECT_EQ(rows.uncheckedRows(), 1);  // the shear of the first
    for (const StudyOutput& o : rows.outputs()) {
        EXPECT_EQ(o.leftOut[1], LeftOut::notChecked) << o.column.name;
        EXPECT_EQ(o.leftOut[2], LeftOut::errorRow) << o.column.name;
    }
    // A bad line of a sweep may have lost its cells: no number for the key.
    EXPECT_EQ(rows.keys()[0].numbers, 2);
}

// Values of the keys, in the order of the lines, and the curves they make:
// a sweep steps one way along each curve; values at random, more keys,
// too many curves or a key's value twice on one curve are distributions.
TEST(StudyRows, CurvesOrDistributions) {
    const Wall wall = workedExampleWall();
    const std::string row = goodRow("", wall);
    const auto study = [&row](const std::string& keys, const std::vector<std::string>& lines) {
        std::string text = header(keys, false);
        for (const std::string& line : lines) text += line + "," + row;
        return read(text);
    };
    const auto shape = [](const StudyRows& rows) {
        std::string text;
        for (const StudyCurve& curve : studyCurves(rows)) {
            if (!text.empty()) text += " | ";
            if (!std::isnan(curve.parameter)) text += std::to_string(static_cast<int>(curve.parameter)) + ":";
            for (const std::size_t r : curve.rows) text += " " + std::to_string(r);
        }
        return text;
    };
    struct Case {
        const char* name;
        const char* keys;
        std::vector<std::string> lines;
        const char* curves;
    } cases[] = {
        {"one key up", "a,", {"5", "5.5", "6"}, " 0 1 2"},
        {"one key down", "a,", {"6", "5.5", "5"}, " 0 1 2"},
        {"an empty cell left out", "a,", {"5", "", "6"}, " 0 2"},
        {"at random", "a,", {"5.5", "5", "6"}, ""},
        {"a value twice", "a,", {"5", "5", "6"}, ""},
        {"a single case", "a,", {"5"}, ""},
        {"two keys, the first inside",
         "a,b,",
         {"5,28", "6,28", "5,30", "6,30", "5,32", "6,32"},
         "28: 0 1 | 30: 2 3 | 32: 4 5"},
        {"two keys, the second inside", "a,b,", {"5,32", "5,30", "6,32", "6,30"}, "30: 1 3 | 32: 0 2"},
        {"nine curves",
         "a,b,",
         {"5,1", "6,1", "5,2", "6,2", "5,3", "6,3", "5,4", "6,4", "5,5", "6,5", "5,6", "6,6", "5,7", "6,7", "5,8",
          "6,8", "5,9", "6,9"},
         ""},
        {"three keys", "a,b,c,", {"5,1,1", "6,1,1"}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(shape(study(c.keys, c.lines)), c.curves) << c.name;
    EXPECT_EQ(shape(read(caseRowsHeader() + row + row)), "") << "the dialogue's answers";
}

TEST(StudyRows, NearestRank) {
    const std::vector<float> values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(nearestRank(values, 0.05), 1);
    EXPECT_EQ(nearestRank(values, 0.50), 5);
    EXPECT_EQ(nearestRank(values, 0.95), 10);
    EXPECT_EQ(nearestRank({7}, 0.05), 7);
}

}  // namespace
