/*
 * Works out what an answer held besides the number taken from it, and puts that into words.
 * typedLineExtra judges a whole typed line and leaves its first field to fieldExtra, which judges
 * a single field; readsAsDecimalComma tests a line of the input stream. The warning builders pack
 * a finding as plain data, with the typed text already trimmed and shortened. warningText turns
 * that data into a message later: the extra selects the sentence and also what the value means,
 * and the layer and line numbers are put in front.
 */
#include "text/answer_extra.h"

#include "io/messages.h"
#include "text/csv_number.h"

namespace palancola {

static bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The result is a view into text, so the string behind it must outlive it. A text of blanks alone
// returns early, because substr would throw on a start of npos.
static std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// An optional sign, then at least one digit: the whole text.
static bool isSignedDigits(std::string_view text) {
    // A sign alone leaves nothing behind it and is refused by the next test.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text)
        if (!isDigit(c)) return false;
    return true;
}

// The empty field is tested first: it holds no number either, but counts as an empty answer and
// not as a wrong one.
AnswerExtra fieldExtra(const Field& field, const FieldValue& value) {
    if (field.text.empty()) return AnswerExtra::none;
    if (!value.isNumber) return AnswerExtra::noNumber;
    if (value.wholeField) return AnswerExtra::none;
    // Blanks after the number, inside quotes, are nothing more.
    Field number = field;
    // The blanks are cut from a copy, which is converted again: "1.5 " becomes "1.5", while "1.5
    // m" keeps its m.
    number.text.erase(number.text.find_last_not_of(" \t") + 1);
    return convertField(number).wholeField ? AnswerExtra::none : AnswerExtra::textAfterNumber;
}

AnswerExtra typedLineExtra(std::string_view line) {
    if (trimmed(line).empty()) return AnswerExtra::none;
    ReadPosition position{std::string(line)};
    const Field first = readField(position);
    if (first.text.empty()) return AnswerExtra::noNumber;  // a line that begins with a comma
    // Trouble in the first field outranks whatever follows it: "1.5m 8" gives textAfterNumber, not
    // secondField.
    const AnswerExtra extra = fieldExtra(first, convertField(first));
    if (extra != AnswerExtra::none) return extra;
    // This comes before the rest is looked at, since after a cut the rest starts with the field's
    // own tail and not with a second field.
    if (first.cut) return AnswerExtra::longField;
    // What is left after the field and its separator.
    std::string rest;
    for (int c = position.next(); c != -1; c = position.next()) rest.push_back(static_cast<char>(c));
    const std::string_view left = trimmed(rest);
    if (left.empty()) return AnswerExtra::none;
    // The field ended at a comma with a digit right after it.
    const std::size_t end = line.find(first.text) + first.text.size();
    // In "12,5 kN" the first field ends at 2, where a comma stands with the digit 5 after it:
    // decimalComma. "7 8" has a blank there, and the first field of "1.5,3" already has a point,
    // so both give secondField.
    const bool commaThenDigit = end + 1 < line.size() && line[end] == ',' && isDigit(line[end + 1]);
    return commaThenDigit && isSignedDigits(first.text) ? AnswerExtra::decimalComma : AnswerExtra::secondField;
}

bool readsAsDecimalComma(std::string_view line) {
    const std::string_view text = trimmed(line);
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    const std::string_view after = text.substr(comma + 1);
    // The part after the comma may not begin with a sign, so "1,-5" stays two answers; "1,2,3"
    // fails too, because its second comma is no digit.
    return isSignedDigits(text.substr(0, comma)) && !after.empty() && isSignedDigits(after) && isDigit(after[0]);
}

std::string_view questionName(std::string_view prompt) {
    // A prompt of dots and blanks alone gives an empty name.
    const std::size_t end = prompt.find_last_not_of(". ");
    return prompt.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// The question without its unit either: "Spessore".
static std::string_view questionWithoutUnit(std::string_view prompt) {
    std::string_view name = questionName(prompt);
    if (!name.empty() && name.back() == ')') {
        // The last " (" is taken, so only the final bracket goes and earlier ones stay in the
        // name.
        const std::size_t open = name.rfind(" (");
        if (open != std::string_view::npos) name = name.substr(0, open);
    }
    return name;
}

// The reason that closes a message. The empty string stands for the extras that need none here:
// answerText words cutField and answersMissing itself, before it would ask.
static std::string why(AnswerExtra extra) {
    switch (extra) {
    case AnswerExtra::noNumber: return tr("it holds no number");
    case AnswerExtra::textAfterNumber: return tr("the text after the number was not read");
    case AnswerExtra::secondField: return tr("only the first field of a line is read");
    case AnswerExtra::decimalComma:
    case AnswerExtra::twoAnswers: return tr("the decimal separator is the point");
    case AnswerExtra::longField:
        return placed(tr("a field longer than %s characters was cut; the rest was not read"),
                      {std::to_string(FIELD_MAX_LENGTH)});
    case AnswerExtra::none:
    case AnswerExtra::cutField:
    case AnswerExtra::answersMissing: break;
    }
    return "";
}

// What was typed, as a message can show it: control characters as \xHH,
// and a long text cut after TYPED_SHOWN bytes (at a character's first byte)
// with "..." after it.
constexpr std::size_t TYPED_SHOWN = 40;
static std::string shownTyped(std::string_view typed) {
    // The end counts bytes of the typed text, not of the result, where a control character takes
    // four. With a two-byte character at bytes 39 and 40, the end moves back to 39 and the
    // character is left out whole.
    std::size_t end = typed.size();
    if (end > TYPED_SHOWN) {
        end = TYPED_SHOWN;
        while (end > 0 && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80) --end;
    }
    static const char HEX[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < end; ++i) {
        // Where char is signed, a byte from 0x80 up would be negative and pass for a control
        // character.
        const unsigned char c = static_cast<unsigned char>(typed[i]);
        if (c < 0x20 || c == 0x7F) {
            text += "\\x";
            text += HEX[c >> 4];
            text += HEX[c & 15];
        } else {
            text += static_cast<char>(c);
        }
    }
    if (end < typed.size()) text += "...";
    return text;
}

AnswerWarning answerWarning(long line, std::string_view prompt, std::string_view typed, float value, AnswerExtra extra,
                            int layer) {
    // Trimming comes before shortening, so leading blanks use up none of the bytes shown.
    return {line, std::string(questionWithoutUnit(prompt)), shownTyped(trimmed(typed)), value, extra, layer};
}

AnswerWarning twoAnswersWarning(long line, std::string_view lineText) {
    return {line, "", shownTyped(trimmed(lineText)), 0, AnswerExtra::twoAnswers};
}

AnswerWarning cutFieldWarning(long line) { return {line, "", "", 0, AnswerExtra::cutField}; }

AnswerWarning answersMissingWarning(long count) {
    return {0, "", "", static_cast<float>(count), AnswerExtra::answersMissing};
}

// What was wrong with the answer, without the line it was on.
static std::string answerText(const AnswerWarning& warning) {
    if (warning.extra == AnswerExtra::cutField)
        return placed(tr("a field longer than %s characters was cut; the rest of it was read as the next answer"),
                      {std::to_string(FIELD_MAX_LENGTH)});
    if (warning.extra == AnswerExtra::answersMissing) {
        const long count = static_cast<long>(warning.value);
        return placed(trn("the input ended %s answer early; it was taken as 0",
                          "the input ended %s answers early; they were taken as 0", static_cast<unsigned long>(count)),
                      {std::to_string(count)});
    }
    if (warning.extra == AnswerExtra::twoAnswers) {
        // "1,5" is split here into 1 and 5, from the text kept in the warning.
        const std::size_t comma = warning.typed.find(',');
        return placed(
            tr("\"%s\" was taken as two answers, %s and %s; %s"),
            {warning.typed, warning.typed.substr(0, comma), warning.typed.substr(comma + 1), why(warning.extra)});
    }
    std::string value;
    appendCsvNumber(value, warning.value);
    const std::string text =
        placed(tr("\"%s\": \"%s\" was read as %s; %s"), {warning.question, warning.typed, value, why(warning.extra)});
    // The same question is asked of every layer: its number tells them apart.
    return warning.layer > 0 ? placed(tr("layer %s: %s"), {std::to_string(warning.layer), text}) : text;
}

std::string warningText(const AnswerWarning& warning) {
    const std::string text = answerText(warning);
    return warning.line > 0 ? placed(tr("line %s: %s"), {std::to_string(warning.line), text}) : text;
}

}  // namespace palancola
