#include "design/case_design.h"

#include <cmath>
#include <memory>

#include "analysis/analysis.h"
#include "case/case_records.h"

namespace palancola {

// The design value of an angle whose tangent is divided by a factor.
static double factoredAngle(double degrees, double factor) {
    constexpr double PI = 3.14159265358979323846;
    return std::atan(std::tan(degrees * PI / 180.0) / factor) * 180.0 / PI;
}

std::optional<CaseFile> factoredStrength(const CaseFile& caseFile, double gammaPhi, double gammaC,
                                         std::string& missing) {
    CaseFile factored = caseFile;
    for (std::size_t i = 0; i < factored.soils.size(); ++i) {
        CaseSoil& soil = factored.soils[i];
        if (!soil.phi) {
            missing = "il terreno " + std::to_string(i + 1) + " (" + soil.name +
                      ") ha Ka e Kp dati come numeri: la combinazione 2 riduce tan φ′ e richiede φ′";
            return std::nullopt;
        }
        soil.phi = factoredAngle(*soil.phi, gammaPhi);
        soil.c = static_cast<float>(soil.c / gammaC);
    }
    // The wall friction is a fraction of the soil's strength: reduced with it.
    if (factored.deltaActive) factored.deltaActive = factoredAngle(*factored.deltaActive, gammaPhi);
    if (factored.deltaPassive) factored.deltaPassive = factoredAngle(*factored.deltaPassive, gammaPhi);
    return factored;
}

DesignOutcome designCase(const CaseFile& caseFile, DesignInputs inputs, const ProblemData& problem,
                         const SoilProfile& profile, const AnalysisResults& results) {
    inputs.excavationDepth_m = caseFile.excavationDepth;
    FactoredSoilAnalysis combination2;
    std::unique_ptr<AnalysisResults> factoredResults;
    if (inputs.approach == DesignApproach::ntc2018) {
        if (const std::optional<CaseFile> factored =
                factoredStrength(caseFile, inputs.gammaPhi, inputs.gammaC, combination2.missing)) {
            const CaseRecords records = caseRecords(*factored);
            factoredResults = std::make_unique<AnalysisResults>(analyse(records.problem, records.profile));
            combination2.results = factoredResults.get();
        }
    }
    return designWall(inputs, problem, profile, results, combination2);
}

}  // namespace palancola
