// One case on one line: the records it fills are, bit for bit, those the
// dialogue fills from the same text on standard input; and a line that does
// not hold exactly one case says why.
#include "batch/case_entry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "console/console.h"
#include "dialogue/data_entry.h"
#include "text/field_reader.h"

using namespace palancola;

namespace {

const std::string WORKED_EXAMPLE = "1.5 8.4 7.8 7.2 2 5 0 0.33 3.0 0 0 100 18 20 100 10 0 0.3 3.3 18 20 100 18 20 100";

// The dialogue's answers from a stream, as the program takes them from a
// file on standard input.
class StreamConsole final : public Console {
public:
    explicit StreamConsole(int fd) : input_(fd) {}
    float ask(std::string_view, int) override { return fieldToReal(readField(input_)); }
    void pause(std::string_view) override {}
    void print(std::string_view, bool) override {}
    void clear() override {}

private:
    ReadPosition input_;
};

struct Records {
    ProblemData problem;
    SoilProfile profile;
    bool operator==(const Records& other) const {
        return std::memcmp(&problem, &other.problem, sizeof problem) == 0 &&
               std::memcmp(&profile, &other.profile, sizeof profile) == 0;
    }
};

Records fromStream(const std::string& text) {
    std::FILE* file = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
    std::rewind(file);
    StreamConsole console(fileno(file));
    Records records;
    enterData(console, records.problem, records.profile);
    std::fclose(file);
    return records;
}

// n layers of the same ten values.
std::string layers(int n, const std::string& layer = "5 0 0.3 3 18 20 100 18 20 100") {
    std::string text;
    for (int i = 0; i < n; ++i) text += " " + layer;
    return text;
}

TEST(CaseEntry, TheDialoguesRecordsBitForBit) {
    const std::string lines[] = {
        WORKED_EXAMPLE,
        // The field reader's syntax: commas, tabs, quotes, D exponents,
        // radixes, a CR LF line end, a comma after the last value.
        "1.5, 8.4 ,7.8\t7.2 \"2\" 5 0 .33 3E0 0 0 1D2 &H12 &h14 1e2 1.0D1,0,0.3,3.3,&O22,&B10100,\"100\",18\t20,100\r",
        WORKED_EXAMPLE + ",",
        WORKED_EXAMPLE + " , \t",
        // Layer counts with a fraction, above the tables, not a number.
        "1.5 8.4 7.8 7.2 2.5" + layers(2),
        "1.5 8.4 7.8 7.2 3.5" + layers(3),
        "1.5 8.4 7.8 7.2 25" + layers(20),
        "1.5 8.4 7.8 7.2 1e39" + layers(20),
        "1.5 8.4 7.8 7.2 nan.",
        "1.5 8.4 7.8 7.2 -2",
        "1.5 8.4 7.8 7.2 0.5",
        // NaNs, infinities, signed zeros, thin layers, integers past 32 bits.
        "nan. 1e39 -1e39 -0 1" + layers(1, "0.001 -0 nan. 3 1e-50 20 -nan. 18 20 12345678901234567890"),
        "&HFFFFFFFFFFFFFFFF 8 9 10 2" + layers(2, "0 0 0.3 3 18 20 100 18 20 100"),
        // Plain fields beside the field reader's own: a line end after
        // blanks and within the line, signs, integers of nine digits and
        // more, a number that stops inside its field, long plain fields.
        "1.5 8.4 \r7.8 7.2\r 1 \r" + layers(1, "+0 -0 -.5 7. 123456789 1234567890 1-2 \"3\" 20 3 \r"),
        "0.0000000001 16777216 16777217.5 -999999999 1" +
            layers(1, std::string(66, '1') + " " + "0." + std::string(65, '1') + " 0 0 0 0 0 0 0 0"),
    };
    for (const std::string& line : lines) {
        Records batch;
        EXPECT_EQ(enterCase(line, batch.problem, batch.profile), "") << line;
        EXPECT_TRUE(batch == fromStream(line + "\n")) << line;
    }
}

TEST(CaseEntry, WhyALineHoldsNoWholeCase) {
    const std::string nines(70, '9');
    const struct {
        std::string line;
        const char* reason;
    } cases[] = {
        {"", "too few values: 0 before the layer count"},
        {"1 2 3", "too few values: 3 before the layer count"},
        {"1.5 8.4 7.8 7.2 1" + layers(1).substr(0, 20), "too few values: 12 of 15 (1 layer)"},
        {WORKED_EXAMPLE.substr(0, WORKED_EXAMPLE.rfind(' ')), "too few values: 24 of 25 (2 layers)"},
        {"1.5 8.4 7.8 7.2 2.5" + layers(3), "extra values: 35 of 25 (2 layers)"},
        {WORKED_EXAMPLE + " 7 8", "extra values: 27 of 25 (2 layers)"},
        {WORKED_EXAMPLE + ",,", "extra values: 26 of 25 (2 layers)"},
        {WORKED_EXAMPLE + ", ,", "extra values: 26 of 25 (2 layers)"},
        {"1.5 8.4 7.8 7.2 0 0", "extra values: 6 of 5 (0 layers)"},
        {"1.5 8.4 7.8 7.2 2 5 0 abc", "field 8 (Spinta attiva): no number"},
        // "nan" without a point is read as an integer, and holds none.
        {"nan 8.4 7.8 7.2 0", "field 1 (Profondita' ancoraggio (m)): no number"},
        {"1.5,,7.8 7.2 0", "field 2 (Lunghezza palo Ia ipotesi): no number"},
        {"1.5 8.4 +-1 7.2 0", "field 3 (Lunghezza palo IIa ipotesi): no number"},
        {"1.5 8.4 7.8 - 0", "field 4 (Lunghezza palo IIIa ipotesi): no number"},
        {"1.5 8.4 7.8 7.2 2 5 0 0.33 3.0 0 0 \"\"", "field 12 (Profondita' della falda a sinistra (m)): no number"},
        {std::string("1.5 8.4 7.8 7.2 2 ") + '\0', "field 6 (Spessore (m)): no number"},
        {"1.5 8.4 7.8 7.2 2 5 0 0.33 3.0 \xff\xfe", "field 10 (Peso secco a sinistra (kN/m3)): no number"},
        {nines + " 8.4 7.8 7.2 0", "field 1 (Profondita' ancoraggio (m)): longer than 67 characters"},
    };
    for (const auto& c : cases) {
        ProblemData problem;
        SoilProfile profile;
        EXPECT_EQ(enterCase(c.line, problem, profile), c.reason) << c.line;
    }
}

}  // namespace
