// The charts of a study's page, each a figure with an SVG of its own: an
// output against the first key varied, one curve for each value of the
// second; or the distribution of an output over the cases, as a histogram
// and the empirical distribution function with its 5 %, 50 % and 95 %
// marked. Each caption counts the values drawn and those left out, by why.
//
// Each chart's group (g.panel) says how its drawing reads back: data-x and
// data-y give two positions and the values there ("left right low high",
// "bottom top low high"), so that a tool can read the curves' values from
// the page itself.
#pragma once
#include <string>
#include <vector>

#include "report/study_rows.h"

namespace palancola {

// The output against the first key; with one curve (a sweep of one key),
// the stretches of the key where a check of the case is NON OK shaded; a
// utilisation with its limit 1 and the NON OK side of it shaded. kind says
// what the values are: characteristic or design, and on which basis.
std::string curvesFigure(const StudyRows& rows, const StudyOutput& output, const std::vector<StudyCurve>& curves,
                         const std::string& kind);

// The values drawn of an output, in ascending order, and how many of the
// good cases have its check NON OK.
struct Distribution {
    std::vector<float> ascending;
    long notOk = 0;
    long good = 0;  // rows without an error
};
Distribution distributionOf(const StudyRows& rows, const StudyOutput& output);

std::string distributionFigure(const StudyRows& rows, const StudyOutput& output, const Distribution& distribution,
                               const std::string& kind);

// A value of an output as the page writes it: decimals by its unit.
std::string outputText(const StudyOutput& output, double value);
// A key's value as short as it reads back, as the study's cells give it.
std::string keyValueText(double value);

}  // namespace palancola
