/*
 * Turns a [design] table of TOML text into DesignInputs, either from a design file of its own or
 * from a case file. Both routes meet in designOfTable, which checks what may stand beside the
 * table, has DesignTable fill the inputs key by key in the order of DESIGN_KEYS, and for a case
 * adds the [seismic] table last, because that depends on the approach already read. Errors travel
 * inside as TableError; the public readers catch it, say its text and report failure by their
 * return value.
 */
#include "design/design_file.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "analysis/piles.h"
#include "case/case_document.h"
#include "design/seismic_file.h"
#include "design/table_keys.h"
#include "design/toml_table.h"
#include "io/file_text.h"
#include "io/messages.h"
#include "io/streams.h"

namespace palancola {

namespace {

// Reads one table into one DesignInputs, filled in place. A rule may look at fields set by keys
// before it, so the order of DESIGN_KEYS is part of the behaviour: moving a key there can change
// what a rule sees or overwrites.
class DesignTable {
public:
    // In a case file the floor is the case's own excavation_depth.
    DesignTable(const toml::table& table, const std::string& path, bool inCase)
        : table_(table, path, "design"), inCase_(inCase) {}

    DesignInputs read() {
        DesignInputs in;
        // Unknown keys are dealt with before the loop, which goes through DESIGN_KEYS and so would
        // never come across a misspelt key in the table.
        table_.onlyKeys(DESIGN_KEYS);
        for (const DesignKey& key : DESIGN_KEYS) {
            // A rule takes precedence over the kind of read: a key with both would go to rule()
            // and miss the 1 to 3 range that factor() enforces.
            if (key.rule != TableRule::none)
                rule(key, in);
            else if (key.read == TableRead::factor)
                factor(key.name, in.*key.field.value);
            else
                readTableKey(table_, key, in);
        }
        return in;
    }

private:
    // The keys with a rule of their own.
    void rule(const DesignKey& key, DesignInputs& in) const {
        const toml::node* node = table_.get(key.name);
        switch (key.rule) {
        case TableRule::approach: {
            if (node) {
                const std::string approach = table_.text(*node, key.name);
                if (approach == "NTC2018")
                    in.approach = DesignApproach::ntc2018;
                else if (approach != "none")
                    table_.fail(node->source(), tr("design.approach must be \"none\" or \"NTC2018\""));
            }
            const bool ntc = in.approach == DesignApproach::ntc2018;
            // Without the NTC 2018 basis a key marked ntcOnly is refused rather than ignored, so
            // nobody believes a factor was applied that the design does not use. With the basis
            // the lookup is skipped and nothing is refused.
            for (const DesignKey& factor : DESIGN_KEYS) {
                const toml::node* given = factor.ntcOnly && !ntc ? table_.get(factor.name) : nullptr;
                if (given)
                    table_.fail(given->source(),
                                placed(tr("design.%s applies only with approach = \"NTC2018\""), {factor.name}));
            }
            // The factors the basis sets where the table gives none.
            if (ntc) {
                // These are plain assignments, so the approach has to come in DESIGN_KEYS before
                // the keys of these fields. A gammaM0 of 1.1 in the table then replaces the 1.05
                // set here; in the reverse order the 1.05 would overwrite it.
                in.gammaM0 = 1.05;  // NTC 2018 §4.2.4.1.1
                in.gammaDst = 1.3;  // table 6.2.IV, HYD
                in.gammaStb = 0.9;
                in.overdigRule = OverdigRule::code;
            }
            break;
        }
        case TableRule::pile:
            if (node) {
                const std::string pile = table_.text(*node, key.name);
                // The -1 marks no match yet, so a name that equals no PILES key is still negative
                // after the loop and is refused. When the key is absent the field keeps its
                // initial value.
                in.pile = -1;
                for (int i = 0; i < PILE_COUNT; ++i)
                    if (pile == PILES[i].key) in.pile = i;
                if (in.pile < 0)
                    table_.fail(node->source(),
                                tr("design.pile must be \"optimized\", \"trial1\", \"trial2\" or \"trial3\""));
            }
            break;
        case TableRule::embedmentRule:
            if (node) {
                const std::string rule = table_.text(*node, key.name);
                // "blum" is accepted without an assignment: it leaves the rule that DesignInputs
                // starts with.
                if (rule == "floor")
                    in.embedmentRule = EmbedmentRule::floor;
                else if (rule != "blum")
                    table_.fail(node->source(), tr("design.embedment_rule must be \"blum\" or \"floor\""));
            }
            break;
        case TableRule::overdig:
            // The type of the value picks the meaning: a string can only be "ntc", anything else
            // is read as a depth. A depth given here also replaces the code rule that the NTC 2018
            // approach has set.
            if (node && node->is_string()) {
                if (table_.text(*node, key.name) != "ntc")
                    table_.fail(node->source(), tr("design.overdig must be \"ntc\" or a depth in metres"));
                in.overdigRule = OverdigRule::code;
            } else if (node) {
                in.overdigRule = OverdigRule::given;
                readTableKey(table_, key, in);
            }
            break;
        case TableRule::anchorLife:
            if (node) {
                const std::string life = table_.text(*node, key.name);
                if (life == "temporary")
                    in.anchorLife = AnchorLife::temporary;
                else if (life == "permanent")
                    in.anchorLife = AnchorLife::permanent;
                else
                    table_.fail(node->source(), tr("design.anchor_life must be \"temporary\" or \"permanent\""));
            }
            break;
        case TableRule::floorGiven:
            if (node && inCase_)
                table_.fail(node->source(), tr("design.excavation_depth: the floor is the case's excavation_depth"));
            readTableKey(table_, key, in);
            break;
        case TableRule::belowVertical:
            readTableKey(table_, key, in);
            // Written as a negated comparison so that nan, which TOML allows as a number, is
            // refused too; 90 itself is also refused.
            if (node && !(in.*key.field.value < 90))
                table_.fail(node->source(), tr("design.anchor_inclination must be below 90"));
            break;
        case TableRule::anchorResistance: {
            // After the last of the anchor's keys: the resistance given, or
            // calculated from the investigation.
            readTableKey(table_, key, in);
            // True as soon as one of the three is given. With only the mean pullout in the table,
            // the set is incomplete and the second test below refuses it.
            const bool pullout = in.anchorPulloutMean_kN || in.anchorPulloutMin_kN || in.investigationProfiles;
            if (in.anchorResistance_kN && pullout)
                table_.fail(table_.get("anchor_resistance")->source(),
                            tr("design.anchor_resistance is the design resistance given: not beside "
                               "anchor_pullout_mean, anchor_pullout_min and investigation_profiles, from which it is "
                               "calculated"));
            if (pullout && !(in.anchorPulloutMean_kN && in.anchorPulloutMin_kN && in.investigationProfiles))
                table_.fail(
                    table_.table().source(),
                    tr("design: anchor_pullout_mean, anchor_pullout_min and investigation_profiles go together"));
            // Both are tested for presence before they are dereferenced. Equal values pass: a
            // minimum of 400 with a mean of 400 is accepted, 401 is not.
            if (in.anchorPulloutMean_kN && in.anchorPulloutMin_kN && *in.anchorPulloutMin_kN > *in.anchorPulloutMean_kN)
                table_.fail(table_.get("anchor_pullout_min")->source(),
                            tr("design.anchor_pullout_min is above anchor_pullout_mean"));
            break;
        }
        case TableRule::leastYield:
            readTableKey(table_, key, in);
            // The node is tested first because the optional is empty when the key is absent.
            // Exactly 100 passes.
            if (node && *(in.*key.field.given) < 100)
                table_.fail(node->source(), tr("design.fy must be at least 100 MPa"));
            break;
        case TableRule::sectionClass:
            readTableKey(table_, key, in);
            if (node && *(in.*key.field.whole) == 4)
                table_.fail(node->source(),
                            tr("design.section_class = 4: a class 4 section is checked by EN 1993-1-3, which this "
                               "program does not do"));
            break;
        // A rule without a case of its own above is read as a plain key, with no further check
        // here.
        default: readTableKey(table_, key, in); break;
        }
    }

    // A partial factor: from 1 to 3.
    void factor(const char* key, double& into) const {
        const toml::node* node = table_.get(key);
        if (!node) return;
        into = table_.value(*node, key);
        // An absent key has already returned, leaving the default unchecked. The negated form also
        // refuses nan, which would slip through a test for less than 1. Both ends are allowed: 1
        // and 3 pass, 0.99 and 3.01 do not.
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
    // Checked before as_table() below, which gives a null pointer for a node of another type.
    if (seismic && !seismic->is_table())
        throw TableError{tablePosition(path, seismic->source()) + tr("seismic must be a table, [seismic]")};
    std::optional<DesignInputs> inputs;
    if (design != nullptr) {
        if (!design->is_table()) throw TableError{tablePosition(path, design->source()) + tr("design must be a table")};
        inputs = DesignTable(*design->as_table(), path, !alone).read();
    }
    // The seismic check is a combination of the code's basis.
    if (seismic) {
        // The first half also covers a case with [seismic] but no [design], and keeps the
        // dereference after it from touching an empty optional.
        if (!inputs || inputs->approach != DesignApproach::ntc2018)
            throw TableError{tablePosition(path, seismic->source()) +
                             tr("[seismic] needs approach = \"NTC2018\" in [design]")};
        // The case's floor depth is passed as an optional, empty when the key is missing, so its
        // absence raises no error at this point.
        inputs->seismic = readSeismicTable(*seismic->as_table(), path, document["excavation_depth"].value<double>());
    }
    return inputs;
}

// The same of a TOML text.
static std::optional<DesignInputs> designOfText(std::string_view text, const std::string& path, bool alone) {
    // The result holds either a table or an error; table() may be called only after the test below
    // has ruled out the error.
    const toml::parse_result document = toml::parse(text, path);
    if (!document)
        throw TableError{tablePosition(path, document.error().source()) + messageText(document.error().description())};
    return designOfTable(document.table(), path, alone);
}

// No table of design inputs takes a mebibyte.
constexpr std::size_t MAX_DESIGN_FILE_BYTES = std::size_t(1) << 20;

// Each empty result comes after a message has been said, including the one for a file without a
// [design] table, so a caller need not add its own.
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

// True means the text was read, not that a design was found: a case without [design] gives true
// and an empty design. On false the message has been said and design keeps its earlier value,
// since the assignment happens only after a complete read.
bool readCaseDesign(std::string_view text, const std::string& path, std::optional<DesignInputs>& design) {
    try {
        design = designOfText(text, path, false);
        return true;
    } catch (const TableError& error) {
        say(error.text);
    }
    return false;
}

// The same contract for a document already parsed, which spares a second parse of the text.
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
