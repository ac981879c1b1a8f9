#include "design/design_file.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "analysis/piles.h"
#include "case/toml.h"
#include "io/file_text.h"
#include "io/streams.h"

namespace palancola {

namespace {

// Why a value of the table cannot be taken: where, and what.
struct TableError {
    std::string text;
};

}  // namespace

static std::string position(const std::string& path, const toml::source_region& where) {
    return path + ":" + std::to_string(where.begin.line) + ":" + std::to_string(where.begin.column) + ": ";
}

namespace {

class DesignTable {
public:
    // In a case file the floor is the case's own excavation_depth.
    DesignTable(const toml::table& table, std::string path, bool inCase)
        : table_(table), path_(std::move(path)), inCase_(inCase) {}

    DesignInputs read() {
        DesignInputs in;
        for (auto&& [key, node] : table_) {
            const std::string name(key.str());
            if (!known(name)) fail(key.source(), "unknown key '" + name + "' in [design]");
        }
        if (const toml::node* node = table_.get("approach")) {
            const std::string approach = text(*node, "approach");
            if (approach == "NTC2018")
                in.approach = DesignApproach::ntc2018;
            else if (approach != "none")
                fail(node->source(), "design.approach must be \"none\" or \"NTC2018\"");
        }
        for (const char* factor : {"gamma_G1", "gamma_phi", "gamma_c"})
            if (const toml::node* node = table_.get(factor); node && in.approach == DesignApproach::none)
                fail(node->source(), std::string("design.") + factor + " applies only with approach = \"NTC2018\"");
        factor("gamma_G1", in.gammaG1);
        factor("gamma_phi", in.gammaPhi);
        factor("gamma_c", in.gammaC);
        if (const toml::node* node = table_.get("pile")) {
            const std::string pile = text(*node, "pile");
            in.pile = -1;
            for (int i = 0; i < PILE_COUNT; ++i)
                if (pile == PILES[i].key) in.pile = i;
            if (in.pile < 0)
                fail(node->source(), "design.pile must be \"optimized\", \"trial1\", \"trial2\" or \"trial3\"");
        }
        if (const toml::node* node = table_.get("embedment_rule")) {
            const std::string rule = text(*node, "embedment_rule");
            if (rule == "floor")
                in.embedmentRule = EmbedmentRule::floor;
            else if (rule != "blum")
                fail(node->source(), "design.embedment_rule must be \"blum\" or \"floor\"");
        }
        if (const toml::node* node = table_.get("excavation_depth"); node && inCase_)
            fail(node->source(), "design.excavation_depth: the floor is the case's excavation_depth");
        optionalNumber("excavation_depth", in.excavationDepth_m, true);
        number("embedment_fraction", in.embedmentFraction, 1, true, "1");
        positive("length_step", in.lengthStep_m);
        positive("anchor_spacing", in.anchorSpacing_m);
        number("anchor_inclination", in.anchorInclination_deg, 90, false, "90");
        optionalPositive("anchor_resistance", in.anchorResistance_kN);
        optionalPositive("fy", in.yieldStrength_MPa);
        factor("gamma_M0", in.gammaM0);
        if (const toml::node* node = table_.get("beta_B")) {
            in.betaB = value(*node, "beta_B");
            if (!(in.betaB > 0 && in.betaB <= 1)) fail(node->source(), "design.beta_B must lie above 0 and at most 1");
        }
        optionalPositive("W", in.sectionModulus_cm3);
        optionalPositive("A_v", in.shearArea_cm2);
        optionalPositive("EI", in.stiffness_kNm2);
        return in;
    }

private:
    static bool known(const std::string& name) {
        static const char* const KEYS[] = {"approach",
                                           "gamma_G1",
                                           "gamma_phi",
                                           "gamma_c",
                                           "pile",
                                           "excavation_depth",
                                           "embedment_rule",
                                           "embedment_fraction",
                                           "length_step",
                                           "anchor_spacing",
                                           "anchor_inclination",
                                           "anchor_resistance",
                                           "fy",
                                           "gamma_M0",
                                           "beta_B",
                                           "W",
                                           "A_v",
                                           "EI"};
        for (const char* key : KEYS)
            if (name == key) return true;
        return false;
    }

    [[noreturn]] void fail(const toml::source_region& where, const std::string& message) const {
        throw TableError{position(path_, where) + message};
    }

    std::string text(const toml::node& node, const char* key) const {
        if (!node.is_string()) fail(node.source(), std::string("design.") + key + " must be a string");
        return std::string(*node.value<std::string_view>());
    }

    double value(const toml::node& node, const char* key) const {
        if (!node.is_number()) fail(node.source(), std::string("design.") + key + " must be a number");
        const double number = *node.value<double>();
        if (!std::isfinite(number)) fail(node.source(), std::string("design.") + key + " must be finite");
        return number;
    }

    // A number above 0, or from 0 where zero is allowed.
    void number(const char* key, double& into, bool zeroAllowed) const {
        const toml::node* node = table_.get(key);
        if (!node) return;
        const double number = value(*node, key);
        if (zeroAllowed ? !(number >= 0) : !(number > 0))
            fail(node->source(),
                 std::string("design.") + key + (zeroAllowed ? " must be at least 0" : " must be above 0"));
        into = number;
    }
    // And below a bound, or at most it.
    void number(const char* key, double& into, double bound, bool boundAllowed, const char* boundText) const {
        number(key, into, true);
        if (boundAllowed ? into > bound : !(into < bound))
            fail(table_.get(key)->source(),
                 std::string("design.") + key + (boundAllowed ? " must be at most " : " must be below ") + boundText);
    }
    void positive(const char* key, double& into) const { number(key, into, false); }
    void factor(const char* key, double& into) const {
        const toml::node* node = table_.get(key);
        if (!node) return;
        into = value(*node, key);
        if (!(into >= 1)) fail(node->source(), std::string("design.") + key + " must be at least 1");
    }
    void optionalNumber(const char* key, std::optional<double>& into, bool zeroAllowed) const {
        if (!table_.get(key)) return;
        double number = 0;
        this->number(key, number, zeroAllowed);
        into = number;
    }
    void optionalPositive(const char* key, std::optional<double>& into) const { optionalNumber(key, into, false); }

    const toml::table& table_;
    std::string path_;
    bool inCase_;
};

}  // namespace

// The [design] table of a TOML text; with alone, the text may hold nothing
// else. Absent when the text has no [design] table.
static std::optional<DesignInputs> designOfText(std::string_view text, const std::string& path, bool alone) {
    const toml::parse_result document = toml::parse(text, path);
    if (!document)
        throw TableError{position(path, document.error().source()) + std::string(document.error().description())};
    if (alone)
        for (auto&& [key, node] : document.table())
            if (key.str() != "design")
                throw TableError{position(path, key.source()) + "a design file holds the [design] table alone, not '" +
                                 std::string(key.str()) + "'"};
    const toml::node* design = document.table().get("design");
    if (design == nullptr) return std::nullopt;
    if (!design->is_table()) throw TableError{position(path, design->source()) + "design must be a table"};
    return DesignTable(*design->as_table(), path, !alone).read();
}

// No table of design inputs takes a mebibyte.
constexpr std::size_t MAX_DESIGN_FILE_BYTES = std::size_t(1) << 20;

std::optional<DesignInputs> readDesignFile(const std::string& path) {
    const FileText file = readFileText(path, MAX_DESIGN_FILE_BYTES);
    if (file.error != 0) {
        say("cannot read " + quotedName(path) + ": " + std::strerror(file.error));
        return std::nullopt;
    }
    if (file.tooLong) {
        say("cannot read " + quotedName(path) + ": longer than " + std::to_string(MAX_DESIGN_FILE_BYTES) +
            " bytes, not a design file");
        return std::nullopt;
    }
    try {
        std::optional<DesignInputs> design = designOfText(file.text, path, true);
        if (!design) say(path + ": no [design] table");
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

}  // namespace palancola
