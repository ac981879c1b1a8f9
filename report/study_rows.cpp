/*
 * Turns the CSV of a study into columns of numbers and decides whether they can be drawn as
 * curves. read cuts the text into lines, joining those split between blocks; the first goes to
 * readHeader, which gives each column a role, and each later one to readRow, which treats its
 * cells by those roles. The vectors with an entry per case grow together, so one row index serves
 * them all. studyCurves then looks at the keys alone, not at outputs or errors, and nearestRank
 * picks percentiles from values its caller has sorted.
 */
#include "report/study_rows.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "design/check_result.h"

namespace palancola {

// The outputs of the design, where the rows have its columns: per anchor
// along the tendon, per metre of wall, and the utilisations, each with the
// check whose status goes with it.
static const DrawnColumn DESIGN_COLUMNS[] = {
    {"design_length_m", "Lunghezza di progetto L", "m", lengthCheck, false},
    {"design_anchor_axial_design_kN", "Forza di progetto di un tirante T_d", "kN", anchorCheck, false},
    {"design_moment_kNm", "Momento di progetto M_Ed", "kNm/m", momentCheck, false},
    {"design_length_utilisation", "Utilizzo della lunghezza, L / lunghezza da realizzare", "", lengthCheck, true},
    {"design_anchor_utilisation", "Utilizzo del tirante", "", anchorCheck, true},
    {"design_moment_utilisation", "Utilizzo a flessione", "", momentCheck, true},
    {"design_shear_utilisation", "Utilizzo a taglio", "", shearCheck, true},
    {"design_heave_utilisation", "Utilizzo al sollevamento del fondo (HYD)", "", heaveCheck, true},
};

// Without a design: the optimized pile's result block, per metre of wall.
static const DrawnColumn PILE_COLUMNS[] = {
    {"optimized_length_m", "Lunghezza del palo ottimizzato", "m", 0, false},
    {"optimized_anchor_force_kN", "Forza di ancoraggio", "kN/m", 0, false},
    {"optimized_max_moment_kNm", "Momento massimo", "kNm/m", 0, false},
};

// Ties each status column to its bit. readHeader stores the bit as the role's index, and readRow
// ORs it into the row's byte: length and shear both NON OK give 1 | 8 = 9.
static const std::pair<const char*, unsigned char> STATUS_COLUMNS[] = {
    {"design_length_status", lengthCheck}, {"design_anchor_status", anchorCheck}, {"design_moment_status", momentCheck},
    {"design_shear_status", shearCheck},   {"design_heave_status", heaveCheck},
};

// Read only to learn whether a combination 1 or 2 governed anywhere, which tells a design basis
// when the page's header gives none.
static const char* const GOVERNING_COLUMNS[] = {"design_length_governing", "design_anchor_governing",
                                                "design_moment_governing", "design_shear_governing"};

// The cells of a line, one after the other.
template <typename Take>
static void eachCell(std::string_view line, Take take) {
    // Empty cells are passed on too, so the column numbers stay in step with the header: "1,,3"
    // gives three cells, and a comma at the end gives one last empty cell. The loop ends at the
    // cell that no comma follows.
    for (std::size_t column = 0, start = 0;; ++column) {
        const std::size_t comma = line.find(',', start);
        take(column, line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return;
        start = comma + 1;
    }
}

// Also drops a carriage return at the end, so the last cell of a line ended by CR LF still
// compares equal to a plain name.
static std::string_view trimmed(std::string_view cell) {
    while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t')) cell.remove_prefix(1);
    while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t' || cell.back() == '\r')) cell.remove_suffix(1);
    return cell;
}

// The number of a cell; NaN for a cell that holds none (nan and inf are
// numbers).
static double numberOf(std::string_view cell) {
    cell = trimmed(cell);
    // from_chars accepts a minus but no leading plus, so the plus is taken off first.
    if (!cell.empty() && cell.front() == '+') cell.remove_prefix(1);
    double value = std::nan("");
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // The whole cell must be used up: "12abc" parses as 12 but stops early, and counts as no
    // number.
    if (error != std::errc() || end != cell.data() + cell.size() || cell.empty()) return std::nan("");
    return value;
}

void StudyRows::readHeader(std::string_view line) {
    started_ = true;
    // Views into the line, good only during this call; keys_ copies its names into strings.
    std::vector<std::string_view> names;
    eachCell(line, [&names](std::size_t, std::string_view cell) { names.push_back(trimmed(cell)); });
    // The first design column alone decides for the whole study. The outputs must be set before
    // the roles below, which store their positions.
    design_ = std::find(names.begin(), names.end(), DESIGN_COLUMNS[0].name) != names.end();
    if (design_)
        for (const DrawnColumn& column : DESIGN_COLUMNS) outputs_.push_back({column, {}, {}});
    else
        for (const DrawnColumn& column : PILE_COLUMNS) outputs_.push_back({column, {}, {}});
    roles_.assign(names.size(), Role{});
    // The varied keys lead the row, before its line number.
    const auto lineColumn = std::find(names.begin(), names.end(), "line");
    // Relies on a column named "line": without it the search stops at the end and every column
    // becomes a key. When it comes first, as in rows without varied keys, no key is added.
    for (auto name = names.begin(); name != lineColumn; ++name) {
        roles_[static_cast<std::size_t>(name - names.begin())] = {Role::key, keys_.size()};
        keys_.emplace_back(*name);
    }
    for (std::size_t column = 0; column < names.size(); ++column) {
        const std::string_view name = names[column];
        Role& role = roles_[column];
        // Matching by name leaves the CSV free to order its columns as it likes; a column that
        // matches nothing here keeps the role it had, and its cells are skipped unless it is a
        // key.
        for (std::size_t i = 0; i < outputs_.size(); ++i)
            if (name == outputs_[i].column.name) role = {Role::output, i};
        for (const auto& [status, check] : STATUS_COLUMNS)
            if (name == status) role = {Role::status, check};
        for (const char* governing : GOVERNING_COLUMNS)
            if (name == governing) role = {Role::governing, 0};
        if (name == "error") role = {Role::error, 0};
        if (name == "warnings") role = {Role::warnings, 0};
    }
}

// Whether the warnings of a row make the optimized pile no design.
static bool optimizedNoDesign(std::string_view warnings) {
    // Only an entry that starts with the word counts, at the beginning or straight after a
    // semicolon: "a;optimized:b" matches, "notoptimized:b" does not. Stepping by one after a
    // failed match goes on to later ones.
    for (std::size_t at = 0; (at = warnings.find("optimized:", at)) != std::string_view::npos; ++at)
        if (at == 0 || warnings[at - 1] == ';') return true;
    return false;
}

void StudyRows::readRow(std::string_view line) {
    // notOk_ gets its entry only further down, so its size is still the index of the row being
    // read.
    const std::size_t row = notOk_.size();
    std::string_view error, warnings;
    unsigned char notOk = 0;
    bool unchecked = false;
    // Every output gets its entry before any cell is read, marked as an error row. A bad row can
    // then return early, and a short line still leaves the vectors of equal length.
    for (StudyOutput& output : outputs_) {
        output.values.push_back(std::numeric_limits<float>::quiet_NaN());
        output.leftOut.push_back(LeftOut::errorRow);
    }
    // Values are kept for two keys at most, the number that curves can use; later keys keep only
    // their range and count, which bounds the memory of a long study.
    for (std::size_t k = 0; k < keys_.size() && k < 2; ++k) keys_[k].values.push_back(std::nan(""));
    // The cells of the outputs, until the error and the warnings tell
    // whether the row is good.
    cells_.clear();
    // Cells beyond the header's columns have no role and are passed over.
    eachCell(line, [&](std::size_t column, std::string_view cell) {
        if (column >= roles_.size()) return;
        const Role role = roles_[column];
        switch (role.kind) {
        case Role::none: break;
        // Held back because the error and warnings columns may come after the outputs. The views
        // point into the line, so they are used before this call ends and cleared at the next.
        case Role::output: cells_.emplace_back(role.index, cell); break;
        case Role::key: {
            StudyKey& key = keys_[role.index];
            const double value = numberOf(cell);
            // The row keeps its NaN, and the cell counts neither in the range nor among the
            // numbers.
            if (std::isnan(value)) break;
            ++key.numbers;
            key.low = std::min(key.low, value);
            key.high = std::max(key.high, value);
            if (role.index < 2) key.values[row] = value;
            break;
        }
        case Role::status:
            // The bit is gathered here, but stored only if the row turns out to have no error.
            if (trimmed(cell) == statusName(CheckStatus::notOk)) notOk |= static_cast<unsigned char>(role.index);
            if (trimmed(cell) == statusName(CheckStatus::notChecked)) unchecked = true;
            break;
        case Role::error: error = trimmed(cell); break;
        case Role::warnings: warnings = trimmed(cell); break;
        case Role::governing:
            if (trimmed(cell) == "1" || trimmed(cell) == "2") governingSeen_ = true;
            break;
        }
    });
    const bool bad = !error.empty();
    rowError_.push_back(bad);
    notOk_.push_back(bad ? 0 : notOk);
    // Key values of a bad row stay, so it still takes a place along its curve, with NaN as its
    // output.
    if (bad) {
        ++errorRows_;
        return;
    }
    // Reached by good rows only, so a row with both an error and warnings counts just as an error.
    if (!warnings.empty()) ++warnedRows_;
    if (unchecked) ++uncheckedRows_;
    const bool pileNoDesign = !design_ && optimizedNoDesign(warnings);
    // From here the default for a good row is a check not made; an empty or absent cell keeps it,
    // and the loop below replaces it for the others.
    for (StudyOutput& output : outputs_) output.leftOut[row] = LeftOut::notChecked;
    for (const auto& [index, cell] : cells_) {
        StudyOutput& output = outputs_[index];
        if (trimmed(cell).empty()) continue;
        const double value = numberOf(cell);
        // A warning of the optimized pile rules out all of the row's outputs, even finite ones. A
        // cell that is no number lands here too, as numberOf returns NaN for it.
        if (pileNoDesign || !std::isfinite(value)) {
            output.leftOut[row] = LeftOut::noDesign;
            continue;
        }
        // A value drawn: the float nearest, far finer than the drawing.
        output.values[row] = static_cast<float>(value);
        output.leftOut[row] = LeftOut::no;
    }
}

void StudyRows::read(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // The rest of the block waits in partial_ for the next call; a line is handled only once
        // its newline has come.
        if (end == std::string_view::npos) {
            partial_.append(text);
            return;
        }
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (!partial_.empty()) {
            partial_.append(line);
            // The line now views partial_, so partial_ may be cleared only after the line has been
            // read.
            line = partial_;
        }
        if (!started_)
            readHeader(line);
        else
            readRow(line);
        partial_.clear();
    }
}

// The rows of a curve: those whose keys hold numbers, grouped by the
// second key's value, in the order of the study.
static std::vector<StudyCurve> groupedRows(const StudyRows& rows) {
    // Needs one or two keys, which studyCurves makes sure of before calling.
    const std::vector<StudyKey>& keys = rows.keys();
    std::vector<StudyCurve> curves;
    for (std::size_t row = 0; row < rows.cases(); ++row) {
        if (std::isnan(keys[0].values[row])) continue;
        if (keys.size() == 1) {
            if (curves.empty()) curves.emplace_back();
            curves[0].rows.push_back(row);
            continue;
        }
        const double parameter = keys[1].values[row];
        if (std::isnan(parameter)) continue;
        // Exact comparison is enough, as equal text reads as the same double. Grouping by value
        // makes either nesting of the two keys work, and the search passes at most 8 curves.
        auto curve = std::find_if(curves.begin(), curves.end(),
                                  [parameter](const StudyCurve& c) { return c.parameter == parameter; });
        if (curve == curves.end()) {
            // A ninth value drops all the curves, not just the new one: the study is then drawn as
            // distributions.
            if (curves.size() == MAX_STUDY_CURVES) return {};
            curve = curves.insert(curves.end(), StudyCurve{parameter, {}});
        }
        curve->rows.push_back(row);
    }
    return curves;
}

std::vector<StudyCurve> studyCurves(const StudyRows& rows) {
    if (rows.keys().empty() || rows.keys().size() > 2) return {};
    std::vector<StudyCurve> curves = groupedRows(rows);
    const std::vector<double>& x = rows.keys()[0].values;
    for (const StudyCurve& curve : curves) {
        // Tested before the direction below, which reads the first two points. One curve that
        // fails discards them all, so the page never mixes curves and distributions.
        if (curve.rows.size() < 2 || curve.rows.size() > MAX_CURVE_POINTS) return {};
        // The first two points set the direction for the whole curve. Keys 1, 2, 3 or 3, 2, 1
        // pass; 1, 3, 2 fails, and so does 1, 2, 2, since each step must be strict.
        const bool up = x[curve.rows[1]] > x[curve.rows[0]];
        for (std::size_t i = 1; i < curve.rows.size(); ++i) {
            const double before = x[curve.rows[i - 1]], at = x[curve.rows[i]];
            if (up ? !(at > before) : !(at < before)) return {};
        }
    }
    // The curves in the order of their values.
    std::sort(curves.begin(), curves.end(),
              [](const StudyCurve& a, const StudyCurve& b) { return a.parameter < b.parameter; });
    return curves;
}

float nearestRank(const std::vector<float>& ascending, double p) {
    // With 10 values, 5 % gives ceil(0.5) = 1, the first; 50 % gives the fifth; 95 % gives
    // ceil(9.5) = 10, the last. The result is always one of the values, never a mean of two.
    const double rank = std::ceil(p * static_cast<double>(ascending.size()));
    const std::size_t k = rank < 1 ? 1 : static_cast<std::size_t>(rank);
    // Ranks count from 1 and the vector from 0, hence the minus one. The vector must not be empty:
    // with size 0 the index would wrap around.
    return ascending[std::min(k, ascending.size()) - 1];
}

}  // namespace palancola
