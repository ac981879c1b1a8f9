// Any bytes as typed answers: as one line, as the lines they split into, and
// as a stream through a pipe. Every field is checked against a plain model
// of the field rules that reads the bytes by index, and every field must
// have a value.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "text/field_reader.h"

using namespace palancola;

namespace {

bool isBlank(int c) { return c == ' ' || c == '\t'; }

// The model: the next field of s from index i, and i moved past it.
Field modelField(const std::string& s, std::size_t& i) {
    auto at = [&s](std::size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : -1; };
    Field field;
    while (isBlank(at(i))) ++i;
    bool quoted = false;
    bool ampersandSeen = false;
    for (;;) {
        int c = at(i);
        if (c == -1) return field;
        if (!quoted && isBlank(c)) break;
        ++i;
        if ((!quoted && c == ',') || c == '\n') return field;
        if (c == '\r') {
            if (at(i) == '\n') ++i;
            return field;
        }
        if (c == '"' && (quoted || field.text.empty())) {
            quoted = !quoted;
            continue;
        }
        if (c == '&') ampersandSeen = true;
        if (!ampersandSeen && (c == '.' || c == 'E' || c == 'e' || c == 'D' || c == 'd')) {
            field.realMark = true;
            if (c == 'D') c = 'E';
            if (c == 'd') c = 'e';
        }
        field.text.push_back(static_cast<char>(c));
        if (field.text.size() == 67) break;
    }
    while (isBlank(at(i))) ++i;
    if (at(i) == ',' || at(i) == '\n') {
        ++i;
    } else if (at(i) == '\r') {
        ++i;
        if (at(i) == '\n') ++i;
    }
    return field;
}

void check(bool condition) {
    if (!condition) std::abort();
}

// The rules every field keeps, whatever the model says.
void checkField(const Field& field) {
    const std::string& text = field.text;
    check(text.size() <= static_cast<std::size_t>(FIELD_MAX_LENGTH));
    check(text.find('\n') == std::string::npos && text.find('\r') == std::string::npos);
    std::size_t ampersand = text.find('&');
    std::string beforeAmpersand = text.substr(0, ampersand);
    check(field.realMark == (beforeAmpersand.find_first_of(".Ee") != std::string::npos));
    check(beforeAmpersand.find_first_of("Dd") == std::string::npos);

    float value = fieldToReal(field);
    if (text.empty()) check(value == 0.0f);
    bool integerPath = !field.realMark && (text.size() <= 18 || text[0] == '&');
    if (integerPath) check(std::isfinite(value) && value == std::trunc(value));
    if (integerPath && !text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
        check(value == static_cast<float>(std::strtoll(text.c_str(), nullptr, 10)));
    }
}

bool sameField(const Field& a, const Field& b) { return a.text == b.text && a.realMark == b.realMark; }

bool atEnd(ReadPosition& position) {
    int c = position.next();
    if (c == -1) return true;
    position.pushBack(c);
    return false;
}

// A stream keeps the lines it has ended: as many as the line feeds taken
// (and the last line when the data ended after it), the last of them as it
// was unless it was longer than the stream keeps.
void checkEndedLines(const ReadPosition& position, const std::string& s, std::size_t index, bool ended) {
    const std::size_t lastEnd = index == 0 ? std::string::npos : s.rfind('\n', index - 1);
    long lines = 0;
    for (std::size_t k = 0; k < index; ++k) lines += s[k] == '\n';
    std::string last;
    if (ended && index > 0 && s[index - 1] != '\n') {
        ++lines;
        last = s.substr(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    } else if (lastEnd != std::string::npos) {
        const std::size_t before = lastEnd == 0 ? std::string::npos : s.rfind('\n', lastEnd - 1);
        const std::size_t start = before == std::string::npos ? 0 : before + 1;
        last = s.substr(start, lastEnd - start);
    }
    check(position.linesEnded() == lines);
    if (lines > 0) check(position.endedLine() == (last.size() <= 80 ? last : std::string()));
}

// All fields of s from the position, against the model, to the end of data.
void readAllFields(ReadPosition& position, const std::string& s, bool stream = false) {
    std::size_t index = 0;
    std::size_t count = 0;
    while (!atEnd(position)) {
        Field field = readField(position);
        check(sameField(field, modelField(s, index)));
        checkField(field);
        check(++count <= s.size());
        if (stream) checkEndedLines(position, s, index, position.streamEnded());
    }
    check(index == s.size());
    if (stream) checkEndedLines(position, s, index, true);
    // Past the end every read is an empty field.
    for (int i = 0; i < 3; ++i) {
        Field field = readField(position);
        check(field.text.empty() && !field.realMark && fieldToReal(field) == 0.0f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // One line.
    {
        ReadPosition line(bytes);
        readAllFields(line, bytes);
    }

    // The lines an editor would return, split at the line ends.
    std::size_t start = 0;
    while (start <= bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        std::string text = bytes.substr(start, end - start);
        ReadPosition line(text);
        readAllFields(line, text);
        start = end + 1;
    }

    // A stream through a pipe, the bytes written before it is read.
    if (size <= 65536) {
        int ends[2];
        check(pipe(ends) == 0);
        check(write(ends[1], data, size) == static_cast<ssize_t>(size));
        close(ends[1]);
        ReadPosition stream(ends[0]);
        readAllFields(stream, bytes, true);
        close(ends[0]);
    }
    return 0;
}
