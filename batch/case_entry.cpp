#include "batch/case_entry.h"

#include <cstdint>
#include <optional>

#include "dialogue/data_entry.h"
#include "io/messages.h"
#include "text/answer_extra.h"
#include "text/field_reader.h"
#include "text/plain_decimal.h"

namespace palancola {

namespace {

// The fields of one line, taken in the order of the dialogue's questions.
// It keeps the first fault of the line; once there is one, every later
// answer is 0, so that the entry runs to its end on any line and counts
// the answers it asks for.
//
// Most fields are plain numbers between blanks or commas; those are read
// here from the line itself, as the field reader would read them. At the
// first field that holds anything else (a quote, a letter, a line end, a
// field as long as the reader's limit) the field reader takes the rest of
// the line, from that field on.
class CaseLine {
public:
    explicit CaseLine(std::string_view line) : rest_(line) {}

    float next(std::string_view question) {
        ++answers_;
        if (ranOut_ || !fieldFault_.english.empty()) return 0;
        if (atEnd()) {
            ranOut_ = true;
            ranOutAfter_ = answers_ - 1;
            return 0;
        }
        if (!position_) {
            if (const std::optional<float> plain = plainField()) return *plain;
        }
        const Field field = readField(*position_);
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

    // After the entry: the reason the line is not one whole case, or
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
            if (position_ || !plainField()) readField(*position_);
            ++fields;
        }
        return {"extra values: " + std::to_string(fields) + " of" + forLayers(),
                placed(tr("extra values: %s of %s"), {std::to_string(fields), forLayersSaid()})};
    }

private:
    static bool isBlank(char c) { return c == ' ' || c == '\t'; }
    static bool isPlain(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-'; }

    // Whether the line holds no further field: nothing but blanks is left.
    // The field reader takes the separator after a field with it, so a
    // comma after the last value ends the line as a blank would.
    bool atEnd() {
        if (!position_) {
            std::size_t i = 0;
            while (i < rest_.size() && isBlank(rest_[i])) ++i;
            rest_.remove_prefix(i);
            return rest_.empty();
        }
        int c = position_->next();
        while (c == ' ' || c == '\t') c = position_->next();
        if (c == -1) return true;
        position_->pushBack(c);
        return false;
    }

    // The next field when it is plain: signs, digits and points, ended by
    // the line's end or by blanks and at most one comma; taken with its
    // separator, and its value as the field reader gives it. Otherwise
    // nothing is taken, and the field reader reads on from the field.
    std::optional<float> plainField() {
        std::size_t end = 0;
        bool point = false;
        while (end < rest_.size() && isPlain(rest_[end])) point |= rest_[end++] == '.';
        const std::string_view text = rest_.substr(0, end);
        // What ends the field: the line's end, a comma, or blanks before
        // the next field; a line end is the field reader's to take.
        std::size_t after = end;
        while (after < rest_.size() && isBlank(rest_[after])) ++after;
        bool ended = after == rest_.size() || rest_[after] == ',';
        if (ended) {
            after += after < rest_.size() ? 1 : 0;
        } else {
            ended = after > end && rest_[after] != '\r' && rest_[after] != '\n';
        }
        std::optional<float> value;
        if (ended && end > 0 && end < static_cast<std::size_t>(FIELD_MAX_LENGTH))
            value = point ? plainDecimalSingle(text) : wholeNumber(text);
        if (!value) {
            position_.emplace(std::string(rest_));
            return std::nullopt;
        }
        rest_.remove_prefix(after);
        return value;
    }

    // A field without a point of at most nine characters is an integer:
    // an optional sign and digits, in 32 bits, rounded to a single.
    static std::optional<float> wholeNumber(std::string_view text) {
        if (text.size() > 9) return std::nullopt;
        std::size_t i = text[0] == '+' || text[0] == '-' ? 1 : 0;
        if (i == text.size()) return std::nullopt;
        std::int32_t magnitude = 0;
        for (std::size_t k = i; k < text.size(); ++k) {
            if (text[k] < '0' || text[k] > '9') return std::nullopt;
            magnitude = magnitude * 10 + (text[k] - '0');
        }
        return static_cast<float>(text[0] == '-' ? -magnitude : magnitude);
    }

    void setFault(std::string_view question, const char* pattern, const std::string& limit = "") {
        const std::string field = std::to_string(answers_), name(questionName(question));
        fieldFault_ = {placed(pattern, {field, name, limit}), placed(tr(pattern), {field, name, limit})};
    }

    // The general answers come first: a line that ends among them has no
    // layer count yet.
    Fault tooFewValues() const {
        const std::string values = std::to_string(ranOutAfter_);
        if (ranOutAfter_ < WALL_QUESTIONS)
            return {placed("too few values: %s before the layer count", {values}),
                    placed(tr("too few values: %s before the layer count"), {values})};
        return {"too few values: " + values + " of" + forLayers(),
                placed(tr("too few values: %s of %s"), {values, forLayersSaid()})};
    }

    // " 25 (2 layers)": the answers the entry asked for. The count of
    // layers is for the message only; the entry alone decides how many
    // answers a case takes.
    std::string forLayers() const {
        const int layers = (answers_ - WALL_QUESTIONS) / LAYER_QUESTIONS;
        return " " + std::to_string(answers_) + " (" + std::to_string(layers) + (layers == 1 ? " layer)" : " layers)");
    }

    // "25 (2 strati)": the same in the user's language.
    std::string forLayersSaid() const {
        const int layers = (answers_ - WALL_QUESTIONS) / LAYER_QUESTIONS;
        return placed(trn("%s (%s layer)", "%s (%s layers)", static_cast<unsigned long>(layers)),
                      {std::to_string(answers_), std::to_string(layers)});
    }

    // The line not yet read, while its fields are plain; the field reader
    // over the rest of it once one is not.
    std::string_view rest_;
    std::optional<ReadPosition> position_;
    int answers_ = 0;
    // The first fault: the line ran out after so many values, or a field
    // was not a number.
    bool ranOut_ = false;
    int ranOutAfter_ = 0;
    Fault fieldFault_;
};

}  // namespace

// The records as the dialogue's data entry fills them from the same
// answers: the general answers, then the layers its layer count asks for.
std::string enterCase(std::string_view text, ProblemData& problem, SoilProfile& profile, std::string* said) {
    CaseLine line(text);
    enterAnswers(
        problem, profile, [&line](std::string_view question, int) { return line.next(question); }, [](float) {});
    CaseLine::Fault fault = line.fault();
    if (said) *said = std::move(fault.said);
    return std::move(fault.english);
}

}  // namespace palancola
