#include "batch/case_entry.h"

#include "console/console.h"
#include "dialogue/data_entry.h"
#include "io/messages.h"
#include "text/answer_extra.h"
#include "text/field_reader.h"

namespace palancola {

namespace {

// A console whose answers are the fields of one line, and which shows
// nothing. It keeps the first fault of the line; once there is one, every
// later answer is 0, so that the dialogue runs to its end on any line and
// counts the answers it asks for.
class CaseLineConsole final : public Console {
public:
    explicit CaseLineConsole(std::string_view line) : position_(std::string(line)) {}

    float ask(std::string_view question, int) override {
        ++answers_;
        if (ranOut_ || !fieldFault_.english.empty()) return 0;
        if (atEnd()) {
            ranOut_ = true;
            ranOutAfter_ = answers_ - 1;
            return 0;
        }
        const Field field = readField(position_);
        if (field.cut) {
            setFault(question, "field %s (%s): longer than %s characters", std::to_string(FIELD_MAX_LENGTH));
            return 0;
        }
        const FieldValue value = convertField(field);
        if (!value.isNumber) {
            setFault(question, "field %s (%s): no number");
            return 0;
        }
        return value.value;
    }
    void pause(std::string_view) override {}
    void print(std::string_view, bool) override {}
    void clear() override {}

    // After the data entry: the reason the line is not one whole case, or
    // empty; in English, and in the user's language.
    struct Fault {
        std::string english, said;
    };
    Fault fault() {
        if (ranOut_) return tooFewValues();
        if (!fieldFault_.english.empty()) return fieldFault_;
        if (atEnd()) return {};
        int fields = answers_;
        while (!atEnd()) {
            readField(position_);
            ++fields;
        }
        return {"extra values: " + std::to_string(fields) + " of" + forLayers(),
                placed(tr("extra values: %s of %s"), {std::to_string(fields), forLayersSaid()})};
    }

private:
    // Whether the line holds no further field: nothing but blanks is left.
    // The field reader takes the separator after a field with it, so a
    // comma after the last value ends the line as a blank would.
    bool atEnd() {
        int c = position_.next();
        while (c == ' ' || c == '\t') c = position_.next();
        if (c == -1) return true;
        position_.pushBack(c);
        return false;
    }

    void setFault(std::string_view question, const char* pattern, const std::string& limit = "") {
        const std::string field = std::to_string(answers_), name(questionName(question));
        fieldFault_ = {placed(pattern, {field, name, limit}), placed(tr(pattern), {field, name, limit})};
    }

    // The general answers come first: a line that ends among them has no
    // layer count yet.
    Fault tooFewValues() const {
        const std::string values = std::to_string(ranOutAfter_);
        if (ranOutAfter_ < GENERAL_ANSWERS)
            return {placed("too few values: %s before the layer count", {values}),
                    placed(tr("too few values: %s before the layer count"), {values})};
        return {"too few values: " + values + " of" + forLayers(),
                placed(tr("too few values: %s of %s"), {values, forLayersSaid()})};
    }

    // " 25 (2 layers)": the answers the data entry asked for. The count of
    // layers is for the message only; the data entry alone decides how many
    // answers a case takes.
    std::string forLayers() const {
        const int layers = (answers_ - GENERAL_ANSWERS) / LAYER_ANSWERS;
        return " " + std::to_string(answers_) + " (" + std::to_string(layers) + (layers == 1 ? " layer)" : " layers)");
    }

    // "25 (2 strati)": the same in the user's language.
    std::string forLayersSaid() const {
        const int layers = (answers_ - GENERAL_ANSWERS) / LAYER_ANSWERS;
        return placed(trn("%s (%s layer)", "%s (%s layers)", static_cast<unsigned long>(layers)),
                      {std::to_string(answers_), std::to_string(layers)});
    }

    static constexpr int GENERAL_ANSWERS = 5;
    static constexpr int LAYER_ANSWERS = 10;

    ReadPosition position_;
    int answers_ = 0;
    // The first fault: the line ran out after so many values, or a field
    // was not a number.
    bool ranOut_ = false;
    int ranOutAfter_ = 0;
    Fault fieldFault_;
};

}  // namespace

std::string enterCase(std::string_view line, ProblemData& problem, SoilProfile& profile, std::string* said) {
    CaseLineConsole console(line);
    enterData(console, problem, profile);
    CaseLineConsole::Fault fault = console.fault();
    if (said) *said = std::move(fault.said);
    return std::move(fault.english);
}

}  // namespace palancola
