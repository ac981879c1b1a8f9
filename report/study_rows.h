// A study's rows as its page draws them, read from the CSV the study wrote:
// the header line, then the rows, a block at a time. Of a study of a million
// cases it keeps only what it draws: the varied keys' values (of one or two
// keys; of more, their ranges), a float a case for each output drawn, and a
// byte a case for its checks that are NON OK.
//
// The outputs are the design's where the rows have its columns: the design
// length, the anchor's design force, the design moment and each
// utilisation; else the optimized pile's length, anchor force and largest
// moment. A value is left out, and why is kept: a row with an error; a
// value that is no design (not finite, or of an optimized pile with a
// warning of its own: no toe inside the profile, a toe force below zero);
// an empty design cell, the check not made.
#pragma once
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace palancola {

// The checks whose status the rows give, a bit each.
enum StudyCheck : unsigned char { lengthCheck = 1, anchorCheck = 2, momentCheck = 4, shearCheck = 8, heaveCheck = 16 };

struct StudyKey {
    explicit StudyKey(std::string_view name) : name(name) {}
    std::string name;  // as the first line of the study gives it
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    long numbers = 0;            // cells that hold a number
    std::vector<double> values;  // each row's (NaN: no number), for the first two keys only
};

enum class LeftOut : unsigned char { no, errorRow, noDesign, notChecked };

// A column that the page draws.
struct DrawnColumn {
    const char* name;         // in the rows
    const char* title;        // on the page
    const char* unit;         // empty for a utilisation
    unsigned char check = 0;  // whose status goes with the value; 0 none
    bool utilisation = false;
};

struct StudyOutput {
    DrawnColumn column;
    std::vector<float> values;     // each row's; NaN where left out
    std::vector<LeftOut> leftOut;  // each row's: whether and why
};

class StudyRows {
public:
    // Whole lines of the CSV, the header line first.
    void read(std::string_view text);

    bool started() const { return started_; }
    bool design() const { return design_; }  // the rows have the design's columns
    const std::vector<StudyKey>& keys() const { return keys_; }
    const std::vector<StudyOutput>& outputs() const { return outputs_; }
    std::size_t cases() const { return notOk_.size(); }  // rows, good or not
    long errorRows() const { return errorRows_; }
    long warnedRows() const { return warnedRows_; }
    long uncheckedRows() const { return uncheckedRows_; }  // good cases with a check "non verificato"
    bool error(std::size_t row) const { return rowError_[row]; }
    // The checks of each row that are NON OK; 0 for a row with an error.
    unsigned char notOk(std::size_t row) const { return notOk_[row]; }
    // Whether a governing combination (1 or 2) was met: a basis of design.
    bool designBasisSeen() const { return governingSeen_; }

private:
    void readHeader(std::string_view line);
    void readRow(std::string_view line);

    bool started_ = false;
    bool design_ = false;
    std::vector<StudyKey> keys_;
    std::vector<StudyOutput> outputs_;
    // What each column of the rows is to the page, and which one of its
    // kind: an output, a key, a check's status (its bit), the error, the
    // warnings, a governing combination, or nothing.
    struct Role {
        enum Kind { none, output, key, status, error, warnings, governing } kind = none;
        std::size_t index = 0;
    };
    std::vector<Role> roles_;
    std::vector<unsigned char> notOk_;
    std::vector<bool> rowError_;
    long errorRows_ = 0;
    long warnedRows_ = 0;
    long uncheckedRows_ = 0;
    bool governingSeen_ = false;
    std::string partial_;                                          // a line not yet ended
    std::vector<std::pair<std::size_t, std::string_view>> cells_;  // the outputs' cells of the row being read
};

// One curve of a study drawn against its first key: the rows that hold a
// number for the key (and for the second key, the curve's own value), in
// the order of the study.
struct StudyCurve {
    double parameter = std::numeric_limits<double>::quiet_NaN();  // the second key's value; NaN for one key
    std::vector<std::size_t> rows;
};

// The curves of a study of one key, or of two with at most MAX_STUDY_CURVES
// values of the second, where along each curve the first key steps one way
// from line to line (a sweep, not values drawn at random) and each curve
// has from 2 to MAX_CURVE_POINTS points; none for any other study, which
// the page draws as distributions.
constexpr std::size_t MAX_STUDY_CURVES = 8;
constexpr std::size_t MAX_CURVE_POINTS = 1000;
std::vector<StudyCurve> studyCurves(const StudyRows& rows);

// The value at the nearest rank of a share p (0 to 1) of the values, in
// ascending order: the k-th, k = ceil(p·n), at least the first.
float nearestRank(const std::vector<float>& ascending, double p);

}  // namespace palancola
