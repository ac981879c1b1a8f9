#include "csv/diagrams.h"

#include "text/csv_number.h"

namespace palancola {

static const char HEADER[] =
    "node,depth_m,net_pressure_kPa,unloaded_shear_kN,unloaded_moment_kNm,"
    "optimized_shear_kN,optimized_moment_kNm,trial1_shear_kN,trial1_moment_kNm,"
    "trial2_shear_kN,trial2_moment_kNm,trial3_shear_kN,trial3_moment_kNm\n";

static void appendPileCells(std::string& row, const PileResult& pile, int node) {
    if (node > pile.toeIndex) {
        row += ",,";
        return;
    }
    row += ',';
    appendCsvNumber(row, pile.shear[node]);
    row += ',';
    appendCsvNumber(row, pile.moment[node]);
}

static const char SIDE_HEADER[] = ",left_earth_pressure_kPa,left_pore_pressure_kPa,right_earth_pressure_kPa,"
                                  "right_pore_pressure_kPa";

static void appendSideCells(std::string& row, const SidePressures& sides, int node) {
    for (const float value : {sides.earthLeft[node], sides.poreLeft[node], sides.earthRight[node], sides.poreRight[node]}) {
        row += ',';
        appendCsvNumber(row, value);
    }
}

std::string diagramsCsv(const AnalysisResults& results, const SidePressures* sides) {
    std::string csv = HEADER;
    if (sides) {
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
        appendPileCells(csv, results.optimized, node);
        for (const PileResult& trial : results.trials) appendPileCells(csv, trial, node);
        if (sides) appendSideCells(csv, *sides, node);
        csv += '\n';
    }
    return csv;
}

}  // namespace palancola
