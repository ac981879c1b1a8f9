#include "design/design_file.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "analysis/piles.h"
#include "case/case_document.h"
#include "design/seismic_file.h"
#include "design/toml_table.h"
#include "io/file_text.h"
#include "io/messages.h"
#include "io/streams.h"

namespace palancola {

namespace {

class DesignTable {
public:
    // In a case file the floor is the case's own excavation_depth.
    DesignTable(const toml::table& table, const std::string& path, bool inCase)
        : table_(table, path, "design"), inCase_(inCase) {}

    DesignInputs read() {
        DesignInputs in;
        table_.onlyKeys({"approach",
                         "gamma_G1",
                         "gamma_Q",
                         "gamma_Q_A2",
                         "gamma_phi",
                         "gamma_c",
                         "gamma_cu",
                         "pile",
                         "excavation_depth",
                         "overdig",
                         "embedment_rule",
                         "embedment_fraction",
                         "length_step",
                         "pile_length",
                         "anchor_spacing",
                         "anchor_inclination",
                         "anchor_life",
                         "anchor_resistance",
                         "anchor_pullout_mean",
                         "anchor_pullout_min",
                         "investigation_profiles",
                         "anchor_steel_resistance",
                         "anchor_free_length",
                         "fy",
                         "gamma_M0",
                         "beta_B",
                         "section_class",
                         "W",
                         "A_v",
                         "EI",
                         "gamma_dst",
                         "gamma_stb"});
        if (const toml::node* node = table_.get("approach")) {
            const std::string approach = table_.text(*node, "approach");
            if (approach == "NTC2018")
                in.approach = DesignApproach::ntc2018;
            else if (approach != "none")
                table_.fail(node->source(), tr("design.approach must be \"none\" or \"NTC2018\""));
        }
        const bool ntc = in.approach == DesignApproach::ntc2018;
        for (const char* factor : NTC_FACTORS)
            if (const toml::node* node = table_.get(factor); node && !ntc)
                table_.fail(node->source(), placed(tr("design.%s applies only with approach = \"NTC2018\""), {factor}));
        // The factors the basis sets where the table gives none.
        if (ntc) {
            in.gammaM0 = 1.05;  // NTC 2018 §4.2.4.1.1
            in.gammaDst = 1.3;  // table 6.2.IV, HYD
            in.gammaStb = 0.9;
            in.overdigRule = OverdigRule::code;
        }
        factor("gamma_G1", in.gammaG1);
        factor("gamma_Q", in.gammaQ);
        factor("gamma_Q_A2", in.gammaQA2);
        factor("gamma_phi", in.gammaPhi);
        factor("gamma_c", in.gammaC);
        factor("gamma_cu", in.gammaCu);
        factor("gamma_dst", in.gammaDst);
        table_.fraction("gamma_stb", in.gammaStb);
        if (const toml::node* node = table_.get("pile")) {
            const std::string pile = table_.text(*node, "pile");
            in.pile = -1;
            for (int i = 0; i < PILE_COUNT; ++i)
                if (pile == PILES[i].key) in.pile = i;
            if (in.pile < 0)
                table_.fail(node->source(),
                            tr("design.pile must be \"optimized\", \"trial1\", \"trial2\" or \"trial3\""));
        }
        if (const toml::node* node = table_.get("embedment_rule")) {
            const std::string rule = table_.text(*node, "embedment_rule");
            if (rule == "floor")
                in.embedmentRule = EmbedmentRule::floor;
            else if (rule != "blum")
                table_.fail(node->source(), tr("design.embedment_rule must be \"blum\" or \"floor\""));
        }
        if (const toml::node* node = table_.get("overdig")) {
            if (node->is_string()) {
                if (table_.text(*node, "overdig") != "ntc")
                    table_.fail(node->source(), tr("design.overdig must be \"ntc\" or a depth in metres"));
                in.overdigRule = OverdigRule::code;
            } else {
                in.overdigRule = OverdigRule::given;
                table_.number("overdig", in.overdig_m, true, 5, "5 m");
            }
        }
        if (const toml::node* node = table_.get("anchor_life")) {
            const std::string life = table_.text(*node, "anchor_life");
            if (life == "temporary")
                in.anchorLife = AnchorLife::temporary;
            else if (life == "permanent")
                in.anchorLife = AnchorLife::permanent;
            else
                table_.fail(node->source(), tr("design.anchor_life must be \"temporary\" or \"permanent\""));
        }
        if (const toml::node* node = table_.get("excavation_depth"); node && inCase_)
            table_.fail(node->source(), tr("design.excavation_depth: the floor is the case's excavation_depth"));
        table_.optionalNumber("excavation_depth", in.excavationDepth_m, 100, "100 m");
        table_.number("embedment_fraction", in.embedmentFraction, true, 1, "1");
        table_.positive("length_step", in.lengthStep_m, 5, "5 m");
        table_.optionalPositive("pile_length", in.pileLength_m, 100, "100 m");
        table_.positive("anchor_spacing", in.anchorSpacing_m, 20, "20 m");
        if (const toml::node* node = table_.get("anchor_inclination")) {
            table_.number("anchor_inclination", in.anchorInclination_deg, true, 90, "90");
            if (!(in.anchorInclination_deg < 90))
                table_.fail(node->source(), tr("design.anchor_inclination must be below 90"));
        }
        table_.optionalPositive("anchor_resistance", in.anchorResistance_kN, 1e5, "100000 kN");
        table_.optionalPositive("anchor_pullout_mean", in.anchorPulloutMean_kN, 1e5, "100000 kN");
        table_.optionalPositive("anchor_pullout_min", in.anchorPulloutMin_kN, 1e5, "100000 kN");
        in.investigationProfiles = table_.wholeNumber("investigation_profiles", 1, 1000);
        table_.optionalPositive("anchor_steel_resistance", in.anchorSteelResistance_kN, 1e5, "100000 kN");
        table_.optionalPositive("anchor_free_length", in.anchorFreeLength_m, 100, "100 m");
        const bool pullout = in.anchorPulloutMean_kN || in.anchorPulloutMin_kN || in.investigationProfiles;
        if (in.anchorResistance_kN && pullout)
            table_.fail(table_.get("anchor_resistance")->source(),
                        tr("design.anchor_resistance is the design resistance given: not beside anchor_pullout_mean, "
                           "anchor_pullout_min and investigation_profiles, from which it is calculated"));
        if (pullout && !(in.anchorPulloutMean_kN && in.anchorPulloutMin_kN && in.investigationProfiles))
            table_.fail(table_.table().source(),
                        tr("design: anchor_pullout_mean, anchor_pullout_min and investigation_profiles go together"));
        if (in.anchorPulloutMean_kN && in.anchorPulloutMin_kN && *in.anchorPulloutMin_kN > *in.anchorPulloutMean_kN)
            table_.fail(table_.get("anchor_pullout_min")->source(),
                        tr("design.anchor_pullout_min is above anchor_pullout_mean"));
        if (const toml::node* node = table_.get("fy")) {
            table_.optionalPositive("fy", in.yieldStrength_MPa, 1000, "1000 MPa");
            if (*in.yieldStrength_MPa < 100) table_.fail(node->source(), tr("design.fy must be at least 100 MPa"));
        }
        factor("gamma_M0", in.gammaM0);
        table_.fraction("beta_B", in.betaB);
        if (const toml::node* node = table_.get("section_class")) {
            in.sectionClass = table_.wholeNumber("section_class", 1, 4);
            if (*in.sectionClass == 4)
                table_.fail(node->source(),
                            tr("design.section_class = 4: a class 4 section is checked by EN 1993-1-3, which this "
                               "program does not do"));
        }
        table_.optionalPositive("W", in.sectionModulus_cm3, 1e5, "100000 cm3/m");
        table_.optionalPositive("A_v", in.shearArea_cm2, 1e4, "10000 cm2/m");
        table_.optionalPositive("EI", in.stiffness_kNm2, 1e7, "10000000 kNm2/m");
        return in;
    }

private:
    static constexpr const char* NTC_FACTORS[] = {"gamma_G1", "gamma_Q",  "gamma_Q_A2", "gamma_phi",
                                                  "gamma_c",  "gamma_cu", "gamma_dst",  "gamma_stb"};

    // A partial factor: from 1 to 3.
    void factor(const char* key, double& into) const {
        const toml::node* node = table_.get(key);
        if (!node) return;
        into = table_.value(*node, key);
        if (!(into >= 1)) table_.fail(node->source(), placed(tr("design.%s must be at least 1"), {key}));
        if (into > 3) table_.fail(node->source(), placed(tr("design.%s must be at most 3"), {key}));
    }

    TomlTable table_;
    bool inCase_;
};

}  // namespace

// The [design] table of a TOML tree; with alone, the tree may hold nothing
// else. Absent when the tree has no [design] table.
static std::optional<DesignInputs> designOfTable(const toml::table& document, const std::string& path, bool alone) {
    if (alone)
        for (auto&& [key, node] : document)
            if (key.str() != "design")
                throw TableError{
                    tablePosition(path, key.source()) +
                    placed(tr("a design file holds the [design] table alone, not '%s'"), {messageText(key.str())})};
    const toml::node* design = document.get("design");
    const toml::node* seismic = alone ? nullptr : document.get("seismic");
    if (seismic && !seismic->is_table())
        throw TableError{tablePosition(path, seismic->source()) + tr("seismic must be a table, [seismic]")};
    std::optional<DesignInputs> inputs;
    if (design != nullptr) {
        if (!design->is_table()) throw TableError{tablePosition(path, design->source()) + tr("design must be a table")};
        inputs = DesignTable(*design->as_table(), path, !alone).read();
    }
    // The seismic check is a combination of the code's basis.
    if (seismic) {
        if (!inputs || inputs->approach != DesignApproach::ntc2018)
            throw TableError{tablePosition(path, seismic->source()) +
                             tr("[seismic] needs approach = \"NTC2018\" in [design]")};
        inputs->seismic = readSeismicTable(*seismic->as_table(), path, document["excavation_depth"].value<double>());
    }
    return inputs;
}

// The same of a TOML text.
static std::optional<DesignInputs> designOfText(std::string_view text, const std::string& path, bool alone) {
    const toml::parse_result document = toml::parse(text, path);
    if (!document)
        throw TableError{tablePosition(path, document.error().source()) + messageText(document.error().description())};
    return designOfTable(document.table(), path, alone);
}

// No table of design inputs takes a mebibyte.
constexpr std::size_t MAX_DESIGN_FILE_BYTES = std::size_t(1) << 20;

std::optional<DesignInputs> readDesignFile(const std::string& path) {
    const FileText file = readFileText(path, MAX_DESIGN_FILE_BYTES);
    if (file.error != 0) {
        say(placed(tr("cannot read %s: %s"), {quotedName(path), std::strerror(file.error)}));
        return std::nullopt;
    }
    if (file.tooLong) {
        say(placed(tr("cannot read %s: longer than %s bytes, not a design file"),
                   {quotedName(path), std::to_string(MAX_DESIGN_FILE_BYTES)}));
        return std::nullopt;
    }
    try {
        std::optional<DesignInputs> design = designOfText(file.text, path, true);
        if (!design) say(placed(tr("%s: no [design] table"), {messageText(path)}));
        return design;
    } catch (const TableError& error) {
        say(error.text);
    }
    return std::nullopt;
}

bool readCaseDesign(std::string_view text, const std::string& path, std::optional<DesignInputs>& design) {
    try {
        design = designOfText(text, path, false);
        return true;
    } catch (const TableError& error) {
        say(error.text);
    }
    return false;
}

bool readCaseDesign(const CaseDocument& document, const std::string& path, std::optional<DesignInputs>& design) {
    try {
        design = designOfTable(document.table, path, false);
        return true;
    } catch (const TableError& error) {
        say(error.text);
    }
    return false;
}

}  // namespace palancola
