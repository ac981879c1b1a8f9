/*
 * One table, COLUMNS, drives the header, the cells of a case and the empty cells of a faulty line,
 * so the three agree in number and order. Each entry points to a member of DesignValues, and
 * appendDesignCells reads that member from the case at hand. Every cell starts with its comma and
 * no line feed is written, because the caller appends this text to a row whose line feed it has
 * taken off and adds a new one afterwards.
 */
#include "batch/design_columns.h"

#include <iterator>

#include "text/csv_number.h"

namespace palancola {

namespace {

// A column holds a value, a check's status, or the combination that
// governs it.
struct Column {
    const char* name;
    // A null value pointer marks a column that reads outcome instead, so each entry must set
    // exactly one of the two.
    std::optional<double> DesignValues::*value = nullptr;
    CheckOutcome DesignValues::*outcome = nullptr;
    // Looked at only when value is null: true prints the combination, false the status.
    bool governing = false;
};

// The outcome pointer keeps its null default, which appendDesignCells never reaches for such a
// column.
constexpr Column value(const char* name, std::optional<double> DesignValues::*member) { return {name, member}; }
constexpr Column status(const char* name, CheckOutcome DesignValues::*member) { return {name, nullptr, member, false}; }
constexpr Column governing(const char* name, CheckOutcome DesignValues::*member) {
    return {name, nullptr, member, true};
}

}  // namespace

// The order here is the order in the CSV. A governing column and its status column share one
// member: design_length_governing and design_length_status both read DesignValues::length. A new
// entry extends the header, the cells and the empty cells together.
static const Column COLUMNS[] = {
    value("design_excavation_depth_m", &DesignValues::excavationDepth_m),
    value("design_zero_pressure_depth_m", &DesignValues::zeroPressureDepth_m),
    value("design_theoretical_length_m", &DesignValues::theoreticalLength_m),
    value("design_embedment_blum_m", &DesignValues::blumEmbedment_m),
    value("design_embedment_floor_m", &DesignValues::floorEmbedment_m),
    value("design_length_m", &DesignValues::designLength_m),
    value("design_length_utilisation", &DesignValues::lengthUtilisation),
    value("design_anchor_horizontal_kN", &DesignValues::anchorHorizontal_kN),
    value("design_anchor_axial_kN", &DesignValues::anchorAxial_kN),
    value("design_anchor_vertical_kN", &DesignValues::anchorVertical_kN),
    value("design_anchor_axial_design_kN", &DesignValues::anchorAxialDesign_kN),
    value("design_anchor_utilisation", &DesignValues::anchorUtilisation),
    value("design_moment_kNm", &DesignValues::designMoment_kNm),
    value("design_modulus_required_cm3", &DesignValues::requiredModulus_cm3),
    value("design_moment_resistance_kNm", &DesignValues::momentResistance_kNm),
    value("design_moment_utilisation", &DesignValues::momentUtilisation),
    value("design_shear_kN", &DesignValues::designShear_kN),
    value("design_shear_resistance_kN", &DesignValues::shearResistance_kN),
    value("design_shear_utilisation", &DesignValues::shearUtilisation),
    value("design_deflection_max_mm", &DesignValues::maxDeflection_mm),
    value("design_deflection_max_depth_m", &DesignValues::maxDeflectionDepth_m),
    value("design_deflection_top_mm", &DesignValues::topDeflection_mm),
    governing("design_length_governing", &DesignValues::length),
    status("design_length_status", &DesignValues::length),
    governing("design_anchor_governing", &DesignValues::anchor),
    status("design_anchor_status", &DesignValues::anchor),
    governing("design_moment_governing", &DesignValues::moment),
    status("design_moment_status", &DesignValues::moment),
    governing("design_shear_governing", &DesignValues::shear),
    status("design_shear_status", &DesignValues::shear),
    value("design_heave_utilisation", &DesignValues::heaveUtilisation),
    status("design_heave_status", &DesignValues::heave),
    value("design_overdig_m", &DesignValues::overdig_m),
    value("design_theoretical_length_comb1_m", &DesignValues::theoreticalLengthComb1_m),
    value("design_theoretical_length_comb2_m", &DesignValues::theoreticalLengthComb2_m),
    value("design_anchor_axial_comb1_kN", &DesignValues::anchorAxialComb1_kN),
    value("design_anchor_axial_comb2_kN", &DesignValues::anchorAxialComb2_kN),
    value("design_moment_comb1_kNm", &DesignValues::momentComb1_kNm),
    value("design_moment_comb2_kNm", &DesignValues::momentComb2_kNm),
    value("design_slv_kh_active", &DesignValues::slvKhActive),
    value("design_slv_kh_passive", &DesignValues::slvKhPassive),
    value("design_slv_theoretical_length_m", &DesignValues::slvTheoreticalLength_m),
    value("design_slv_anchor_axial_kN", &DesignValues::slvAnchorAxial_kN),
    value("design_slv_moment_kNm", &DesignValues::slvMoment_kNm),
    value("design_slv_shear_kN", &DesignValues::slvShear_kN),
    value("design_slv_free_length_m", &DesignValues::slvFreeLength_m),
    status("design_slv_status", &DesignValues::slv),
};

std::string designColumnsHeader() {
    std::string header;
    for (const Column& column : COLUMNS) {
        // The comma comes first because these names continue the header of caseRowsHeader.
        header += ',';
        header += column.name;
    }
    return header;
}

void appendDesignCells(std::string& row, const DesignValues& values) {
    for (const Column& column : COLUMNS) {
        row += ',';
        // Asks whether the column has a value member, not whether this case has a value. The comma
        // is already written, so an absent value leaves an empty cell and the later columns stay
        // in place.
        if (column.value) {
            if (const std::optional<double>& value = values.*column.value) appendCsvDouble(row, *value);
        } else if (column.governing) {
            const int governing = (values.*column.outcome).governing;
            // Tested before the digits, so that the seismic combination is printed by name
            // whatever its number.
            if (governing == SEISMIC_COMBINATION)
                row += "SLV";
            else if (governing > 0)
                row += static_cast<char>('0' + governing);
        } else if (const std::optional<CheckStatus>& status = (values.*column.outcome).status) {
            // Reached only when the check has a status; without one the cell stays empty.
            row += statusName(*status);
        }
    }
}

// Adds one comma for each table entry, so three entries would give ",,,", and a faulty line keeps
// as many cells as a good one.
void appendEmptyDesignCells(std::string& row) { row.append(std::size(COLUMNS), ','); }

}  // namespace palancola
