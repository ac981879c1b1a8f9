// Numbers in the CSV files: the shortest decimal text that reads back to the
// very same single, so a spreadsheet or a script gets the program's bits.
#pragma once
#include <string>

namespace palancola {

// "nan" for every NaN, whatever its sign; "inf" and "-inf"; otherwise the
// shortest round-trip form (std::to_chars), "-0" for negative zero.
std::string csvNumber(float value);
// The same, appended to a line being built.
void appendCsvNumber(std::string& line, float value);
// The same, written at out, which has room for CSV_NUMBER_ROOM characters;
// returns the end of the text.
constexpr int CSV_NUMBER_ROOM = 32;
char* writeCsvNumber(char* out, float value);
// A double, for the values computed after the analysis: the shortest form
// that reads back to the same double.
void appendCsvDouble(std::string& line, double value);

}  // namespace palancola
