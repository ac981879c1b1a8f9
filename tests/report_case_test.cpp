// The report of a case file: its soils, levels and coefficients as the
// engineer gave them, the warning of a high passive wall friction, and the
// file itself on the page.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analysis/analysis.h"
#include "case/case_reader.h"
#include "case/case_records.h"
#include "report/report.h"

using namespace palancola;

namespace {

// Case texts go the whole way from parser to records, analysis and HTML page, and the tests search
// the page for exact fragments of its Italian text. One wall has Coulomb coefficients with wall
// friction; the other has surcharges, a clay given by cu and water at the excavation floor. The
// first also serves as the plain wall whose page must lack what the second one shows. The last
// test renders a default header, with no case attached.
const char COULOMB_WALL[] = R"(anchor_depth = 1.5
excavation_depth = 6
water_depth_behind = 2
earth_pressure = "coulomb"
delta_active = 20
delta_passive = 15

[[soil]]
name = "sabbia <fine>"
bottom = 20
gamma = 18
gamma_sat = 20
c = 0
phi = 30
)";

// Two values of this wall are there to set something off: the angle brackets in the soil's name
// need escaping in HTML, and delta_passive = 15 lies above a third of phi = 30, which calls for
// the warning.
TEST(ReportCase, SoilsLevelsCoefficientsAndTheFileItself) {
    const CaseFileReading reading = parseCaseFile(COULOMB_WALL, "muro.toml");
    // A fault ends the test here, since all that follows is built from this reading.
    ASSERT_TRUE(reading.faults.empty());
    const CaseRecords records = caseRecords(reading.caseFile);
    ReportHeader header;
    header.source = InputSource::caseFile;
    header.inputFile = "muro.toml";
    header.inputName = "muro.toml";
    header.inputBytes = reading.caseFile.text;
    header.rerunCommand = "palancola --case muro.toml";
    // The header keeps the addresses of reading and records, so both must live until renderReport
    // has returned.
    header.caseFile = &reading.caseFile;
    header.caseRecords = &records;
    const auto results = std::make_unique<AnalysisResults>(analyse(records.problem, records.profile));
    const std::string html = renderReport(header, records.problem, records.profile, *results);

    // Coulomb for φ′ = 30°: δa = 20° gives Ka = 0.2973, δp = 15° Kp = 4.9765;
    // the records hold their horizontal components.
    EXPECT_NE(html.find("δa = 20°, δp = 15°: Ka = 0.2973, Kp = 4.9765"), std::string::npos);
    // The horizontal component is the coefficient times the cosine of its friction angle: 0.2973 ×
    // cos 20° ≈ 0.2794 here, and 4.9765 × cos 15° ≈ 4.8069 below. The fragment stops before the
    // closing tag, so further digits may follow.
    EXPECT_NE(html.find("<td class=\"number\">0.27938"), std::string::npos);
    EXPECT_NE(html.find("<td class=\"number\">4.80693"), std::string::npos);
    // 15° > 30°/3: the warning, with the soil's name escaped.
    EXPECT_NE(html.find("terreno 1 (sabbia &lt;fine&gt;): δp = 15° supera φ′/3 = 10°"), std::string::npos);
    // The levels: the floor, water behind, none in front.
    EXPECT_NE(html.find("Fondo scavo (lato sinistro)</th><td class=\"value\">6 m"), std::string::npos);
    EXPECT_NE(html.find("Falda a monte (lato destro, terreno sostenuto)</th><td class=\"value\">2 m"),
              std::string::npos);
    EXPECT_NE(html.find("Falda a valle (lato sinistro, davanti alla paratia)</th><td class=\"value\">assente"),
              std::string::npos);
    // The file on the page, and the command that runs it again.
    EXPECT_NE(html.find("<a download=\"muro.toml\" href=\"data:text/plain;charset=utf-8;base64,YW5jaG9yX2RlcHRo"),
              std::string::npos);
    EXPECT_NE(html.find("<code>palancola --case muro.toml</code>"), std::string::npos);
}

// The front water level is given as a word instead of a depth, and the floor it refers to is at 6
// m, inside the sand that reaches down to 8 m. The clay has cu and neither c nor phi, which makes
// it the undrained soil of the test.
const char LOADED_WALL[] = R"(anchor_depth = 1.5
excavation_depth = 6
water_depth_behind = 2
water_depth_front = "floor"
surcharge = 10
surcharge_permanent = 5.5

[[soil]]
name = "sabbia"
bottom = 8
gamma = 18
gamma_sat = 20
c = 0
phi = 30

[[soil]]
name = "argilla"
bottom = 20
gamma = 19
gamma_sat = 20
cu = 40
)";

// Reading and records are locals that the header points to; the page is returned as a string of
// its own, so nothing refers to them afterwards. A fault is recorded with EXPECT_TRUE because the
// ASSERT macros return without a value, which a function returning a string can't do; the
// rendering therefore goes on after it.
std::string caseReport(const char* text) {
    const CaseFileReading reading = parseCaseFile(text, "muro.toml");
    EXPECT_TRUE(reading.faults.empty());
    const CaseRecords records = caseRecords(reading.caseFile);
    ReportHeader header;
    header.source = InputSource::caseFile;
    header.caseFile = &reading.caseFile;
    header.caseRecords = &records;
    const auto results = std::make_unique<AnalysisResults>(analyse(records.problem, records.profile));
    return renderReport(header, records.problem, records.profile, *results);
}

TEST(ReportCase, SurchargesUndrainedSoilAndWaterAtTheFloor) {
    const std::string html = caseReport(LOADED_WALL);
    // The page gives the word and the depth it stands for, here the excavation_depth of 6.
    EXPECT_NE(
        html.find("Falda a valle (lato sinistro, davanti alla paratia)</th><td class=\"value\">al fondo scavo, 6 m"),
        std::string::npos);
    EXPECT_NE(html.find("Sovraccarico permanente qG a monte (uniforme dalla testa della paratia, caratteristico)</th>"
                        "<td class=\"value\">5.5 kN/m²"),
              std::string::npos);
    EXPECT_NE(html.find("Sovraccarico variabile qQ a monte (uniforme dalla testa della paratia, caratteristico)</th>"
                        "<td class=\"value\">10 kN/m²"),
              std::string::npos);
    // The calculation takes the sum of the two loads: 5.5 + 10 = 15.5 kN/m².
    EXPECT_NE(html.find("Sovraccarico nel calcolo, qG + qQ (caratteristico)</th><td class=\"value\">15.5 kN/m²"),
              std::string::npos);
    // The clay: cu in place of c′ and φ′, Ka = Kp = 1.
    EXPECT_NE(html.find("<td class=\"number\">cu = 40</td><td class=\"number\">non drenato</td><td "
                        "class=\"number\">1</td><td class=\"number\">1</td><td class=\"name\">non drenato, in "
                        "tensioni totali: Ka = Kp = 1, coesione cu</td>"),
              std::string::npos);
    EXPECT_NE(html.find("Un terreno non drenato è calcolato in tensioni totali"), std::string::npos);
    // Without them, none of it.
    const std::string plain = caseReport(COULOMB_WALL);
    // The bare word is enough, as the three surcharge rows looked for above all begin with it.
    EXPECT_EQ(plain.find("Sovraccarico"), std::string::npos);
    EXPECT_EQ(plain.find("non drenato"), std::string::npos);
}

// Problem and profile keep their default values and still pass through the full analysis and
// rendering; only the header decides that no case is shown.
TEST(ReportCase, ADialogueRunShowsNoCase) {
    ProblemData problem;
    SoilProfile profile;
    const auto results = std::make_unique<AnalysisResults>(analyse(problem, profile));
    const std::string html = renderReport(ReportHeader{}, problem, profile, *results);
    EXPECT_EQ(html.find("Il caso"), std::string::npos);
    EXPECT_EQ(html.find("href="), std::string::npos);  // no answers, no link
}

}  // namespace
