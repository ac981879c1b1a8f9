#include "batch/case_entry.h"

#include "console/console.h"
#include "dialogue/data_entry.h"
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
        if (ranOut_ || !fieldFault_.empty()) return 0;
        if (atEnd()) {
            ranOut_ = true;
            ranOutAfter_ = answers_ - 1;
            return 0;
        }
        const Field field = readField(position_);
        if (field.cut) {
            setFault(question, "longer than " + std::to_string(FIELD_MAX_LENGTH) + " characters");
            return 0;
        }
        const FieldValue value = convertField(field);
        if (!value.isNumber) {
            setFault(question, "no number");
            return 0;
        }
        return value.value;
    }
    void pause(std::string_view) override {}
    void print(std::string_view, bool) override {}
    void clear() override {}

    // After the data entry: the reason the line is not one whole case, or
    // empty.
    std::string fault() {
        if (ranOut_) return tooFewValues();
        if (!fieldFault_.empty()) return fieldFault_;
        if (atEnd()) return "";
        int fields = answers_;
        while (!atEnd()) {
            readField(position_);
            ++fields;
        }
        return "extra values: " + std::to_string(fields) + " of" + forLayers();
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

    void setFault(std::string_view question, const std::string& what) {
        fieldFault_ = "field " + std::to_string(answers_) + " (" + std::string(questionName(question)) + "): " + what;
    }

    // The general answers come first: a line that ends among them has no
    // layer count yet.
    std::string tooFewValues() const {
        if (ranOutAfter_ < GENERAL_ANSWERS)
            return "too few values: " + std::to_string(ranOutAfter_) + " before the layer count";
        return "too few values: " + std::to_string(ranOutAfter_) + " of" + forLayers();
    }

    // " 25 (2 layers)": the answers the data entry asked for. The count of
    // layers is for the message only; the data entry alone decides how many
    // answers a case takes.
    std::string forLayers() const {
        const int layers = (answers_ - GENERAL_ANSWERS) / LAYER_ANSWERS;
        return " " + std::to_string(answers_) + " (" + std::to_string(layers) + (layers == 1 ? " layer)" : " layers)");
    }

    static constexpr int GENERAL_ANSWERS = 5;
    static constexpr int LAYER_ANSWERS = 10;

    ReadPosition position_;
    int answers_ = 0;
    // The first fault: the line ran out after so many values, or a field
    // was not a number.
    bool ranOut_ = false;
    int ranOutAfter_ = 0;
    std::string fieldFault_;
};

}  // namespace

std::string enterCase(std::string_view line, ProblemData& problem, SoilProfile& profile) {
    CaseLineConsole console(line);
    enterData(console, problem, profile);
    return console.fault();
}

}  // namespace palancola
