// The CSV of a study: its header as scripts and spreadsheets name the
// columns, and each row's cells holding the values of the results they
// name, in the shortest form that reads back to the same bits.
#include "batch/case_rows.h"
#include "analysis/analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/worked_example.h"
#include "text/csv_number.h"

using namespace palancola;

namespace {

std::vector<std::string> cells(const std::string& row) {
    EXPECT_EQ(row.back(), '\n');
    std::vector<std::string> result;
    std::stringstream stream(row.substr(0, row.size() - 1));
    std::string cell;
    while (std::getline(stream, cell, ',')) result.push_back(cell);
    if (row.size() >= 2 && row[row.size() - 2] == ',') result.push_back("");
    return result;
}

TEST(CaseRows, Header) {
    std::string expected = "line";
    for (const char* pile : {"optimized", "trial1", "trial2", "trial3"}) {
        const std::string p = std::string(",") + pile;
        expected += p + "_length_m" + p + "_anchor_force_kN" + p + "_max_moment_kNm" + p + "_max_moment_depth_m" + p +
                    "_toe_shear_kN" + p + "_toe_moment_kNm";
        expected += p + "_moment_pos_kNm" + p + "_moment_pos_depth_m" + p + "_moment_neg_kNm" + p +
                    "_moment_neg_depth_m" + p + "_shear_abs_kN" + p + "_shear_abs_depth_m";
    }
    EXPECT_EQ(caseRowsHeader(), expected + ",error,warnings\n");
    EXPECT_EQ(cells(caseRowsHeader()).size(), 51u);
}

// The worked example with a third trial longer than the profile: no
// solution there, so its anchor and toe values are "nan", its length and
// the running peak are what its block shows, its extremes are empty, and
// the warnings say that it is longer than the profile.
TEST(CaseRows, EachCellTheValueItNames) {
    const Wall wall = workedExampleWall(8.4f, 7.2f, 20.0f);
    const AnalysisResults results = analyse(wall.data, wall.profile);

    std::string row;
    EXPECT_TRUE(appendCaseRow(row, 17, wall.data, wall.profile, results, TRIAL_COUNT, {}));
    const std::vector<std::string> got = cells(row);
    ASSERT_EQ(got.size(), 51u);
    EXPECT_EQ(got[0], "17");
    EXPECT_EQ(got[49], "");
    EXPECT_EQ(got[50], "trial3:beyond_profile");
    const PileResult* piles[] = {&results.optimized, &results.trials[0], &results.trials[1], &results.trials[2]};
    for (int p = 0; p < 4; ++p) {
        const PileSolution& s = piles[p]->solution;
        const PileExtremes& e = piles[p]->extremes;
        const float legacy[] = {s.pileLength, s.anchorForce, s.maxMoment, s.maxMomentDepth, s.toeShear, s.toeMoment};
        for (int v = 0; v < 6; ++v)
            EXPECT_EQ(got[1 + 12 * p + v], csvNumber(legacy[v])) << "pile " << p << " value " << v;
        const DiagramPeak* peaks[] = {&e.positiveMoment, &e.negativeMoment, &e.shear};
        for (int k = 0; k < 3; ++k) {
            const std::string value = peaks[k]->found ? csvNumber(peaks[k]->value) : "";
            const std::string depth = peaks[k]->found ? csvNumber(peaks[k]->depth) : "";
            EXPECT_EQ(got[7 + 12 * p + 2 * k], value) << "pile " << p << " extreme " << k;
            EXPECT_EQ(got[8 + 12 * p + 2 * k], depth) << "pile " << p << " extreme " << k;
        }
    }
    // The values themselves, as the worked example's blocks show them.
    EXPECT_EQ(got[1], "7.5899997");
    EXPECT_EQ(got[2], "40.930687");
    EXPECT_EQ(got[3], "39.90166");
    EXPECT_EQ(got[27], "49.022842");  // the 7.2 m trial's own peak, past the optimized pile's
    EXPECT_EQ(got[37], "20");
    EXPECT_EQ(got[38], "nan");
    EXPECT_EQ(got[39], "49.022842");  // the running peak goes on
    for (int c = 43; c < 49; ++c) EXPECT_EQ(got[c], "") << "cell " << c;
    EXPECT_NE(got[7], "");  // the optimized pile has moments of both signs
    EXPECT_NE(got[9], "");
}

TEST(CaseRows, FaultRow) {
    std::string row;
    appendFaultRow(row, 3, "too few values: 3 before the layer count");
    const std::vector<std::string> got = cells(row);
    ASSERT_EQ(got.size(), 51u);
    EXPECT_EQ(got[0], "3");
    for (int c = 1; c < 49; ++c) EXPECT_EQ(got[c], "") << "cell " << c;
    EXPECT_EQ(got[49], "too few values: 3 before the layer count");
    EXPECT_EQ(got[50], "");
}

}  // namespace
