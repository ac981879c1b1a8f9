#include "batch/design_columns.h"

#include <iterator>

#include "text/csv_number.h"

namespace palancola {

namespace {

struct Column {
    const char* name;
    std::optional<double> DesignValues::*value;
};

}  // namespace

static const Column COLUMNS[] = {
    {"design_excavation_depth_m", &DesignValues::excavationDepth_m},
    {"design_zero_pressure_depth_m", &DesignValues::zeroPressureDepth_m},
    {"design_theoretical_length_m", &DesignValues::theoreticalLength_m},
    {"design_embedment_blum_m", &DesignValues::blumEmbedment_m},
    {"design_embedment_floor_m", &DesignValues::floorEmbedment_m},
    {"design_length_m", &DesignValues::designLength_m},
    {"design_length_utilisation", &DesignValues::lengthUtilisation},
    {"design_anchor_horizontal_kN", &DesignValues::anchorHorizontal_kN},
    {"design_anchor_axial_kN", &DesignValues::anchorAxial_kN},
    {"design_anchor_vertical_kN", &DesignValues::anchorVertical_kN},
    {"design_anchor_axial_design_kN", &DesignValues::anchorAxialDesign_kN},
    {"design_anchor_utilisation", &DesignValues::anchorUtilisation},
    {"design_moment_kNm", &DesignValues::designMoment_kNm},
    {"design_modulus_required_cm3", &DesignValues::requiredModulus_cm3},
    {"design_moment_resistance_kNm", &DesignValues::momentResistance_kNm},
    {"design_moment_utilisation", &DesignValues::momentUtilisation},
    {"design_shear_kN", &DesignValues::designShear_kN},
    {"design_shear_resistance_kN", &DesignValues::shearResistance_kN},
    {"design_shear_utilisation", &DesignValues::shearUtilisation},
    {"design_deflection_max_mm", &DesignValues::maxDeflection_mm},
    {"design_deflection_max_depth_m", &DesignValues::maxDeflectionDepth_m},
    {"design_deflection_top_mm", &DesignValues::topDeflection_mm},
};

std::string designColumnsHeader() {
    std::string header;
    for (const Column& column : COLUMNS) {
        header += ',';
        header += column.name;
    }
    return header;
}

void appendDesignCells(std::string& row, const DesignValues& values) {
    for (const Column& column : COLUMNS) {
        row += ',';
        if (const std::optional<double>& value = values.*column.value) appendCsvDouble(row, *value);
    }
}

void appendEmptyDesignCells(std::string& row) { row.append(std::size(COLUMNS), ','); }

}  // namespace palancola
