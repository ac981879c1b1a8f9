/*
 * Builds the whole table in one string: the header line first, then a row per node whose cells are
 * appended in the order the header names them. The header takes the piles from PILES and the rows
 * take them by index through pileAt, so both must keep the same order. The side columns are added
 * to header and rows under the same condition.
 */
#include "csv/diagrams.h"

#include "analysis/piles.h"
#include "text/csv_number.h"

namespace palancola {

static std::string header() {
    std::string header = "node,depth_m,net_pressure_kPa,unloaded_shear_kN,unloaded_moment_kNm";
    for (const PileNames& pile : PILES) {
        header += ',';
        header += pile.key;
        header += "_shear_kN,";
        header += pile.key;
        header += "_moment_kNm";
    }
    return header + '\n';
}

static void appendPileCells(std::string& row, const PileResult& pile, int node) {
    // The two commas keep the later columns in place: with toeIndex 400, node 400 still has its
    // numbers and node 401 has two empty cells.
    if (node > pile.toeIndex) {
        row += ",,";
        return;
    }
    row += ',';
    appendCsvNumber(row, pile.shear[node]);
    row += ',';
    appendCsvNumber(row, pile.moment[node]);
}

static const char SIDE_HEADER[] =
    ",left_earth_pressure_kPa,left_pore_pressure_kPa,right_earth_pressure_kPa,"
    "right_pore_pressure_kPa";

static void appendSideCells(std::string& row, const SidePressures& sides, int node) {
    // This order must match SIDE_HEADER.
    for (const float value :
         {sides.earthLeft[node], sides.poreLeft[node], sides.earthRight[node], sides.poreRight[node]}) {
        row += ',';
        appendCsvNumber(row, value);
    }
}

std::string diagramsCsv(const AnalysisResults& results, const SidePressures* sides) {
    std::string csv = header();
    if (sides) {
        // Takes off the header's line feed so that the side columns join the same line.
        csv.pop_back();
        csv += SIDE_HEADER;
        csv += '\n';
    }
    const UnloadedDiagrams& unloaded = results.unloaded;
    for (int node = 0; node < NODE_COUNT; ++node) {
        csv += std::to_string(node);
        csv += ',';
        appendCsvNumber(csv, nodeDepth(results.sliceHeight, node));
        csv += ',';
        appendCsvNumber(csv, unloaded.netPressure[node]);
        csv += ',';
        appendCsvNumber(csv, unloaded.shear[node]);
        csv += ',';
        appendCsvNumber(csv, unloaded.moment[node]);
        for (int pile = 0; pile < PILE_COUNT; ++pile) appendPileCells(csv, pileAt(results, pile), node);
        if (sides) appendSideCells(csv, *sides, node);
        csv += '\n';
    }
    return csv;
}

}  // namespace palancola
