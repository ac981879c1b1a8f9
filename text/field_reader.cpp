#include "text/field_reader.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "io/streams.h"
#include "text/plain_decimal.h"

namespace palancola {

ReadPosition::ReadPosition(std::string line) : line_(std::move(line)) {}

ReadPosition::ReadPosition(int fd) : fd_(fd) {}

int ReadPosition::next() {
    int c;
    if (pushed_ != NOTHING_PUSHED) {
        c = pushed_;
        pushed_ = NOTHING_PUSHED;
    } else if (fd_ >= 0) {
        c = nextFromStream();
    } else {
        c = lineIndex_ == line_.size() ? -1 : static_cast<unsigned char>(line_[lineIndex_++]);
    }
    if (c == '\n') ++lineFeeds_;
    if (fd_ >= 0) recordInLine(c);
    return c;
}

// Only the character that next() has just given is pushed back: its
// recording in the line is undone.
void ReadPosition::pushBack(int c) {
    pushed_ = c;
    if (c == '\n') --lineFeeds_;
    if (fd_ < 0 || c == -1) return;
    if (c == '\n') {
        --linesEnded_;
        lineText_ = endedLine_;
        lineLength_ = endedLineLength_;
        return;
    }
    if (lineLength_ <= LINE_KEPT) lineText_.pop_back();
    --lineLength_;
}

void ReadPosition::recordInLine(int c) {
    if (c == '\n' || (c == -1 && lineLength_ > 0)) {
        endedLine_.swap(lineText_);
        endedLineLength_ = lineLength_;
        lineText_.clear();
        lineLength_ = 0;
        ++linesEnded_;
    } else if (c != -1) {
        if (lineLength_ < LINE_KEPT) lineText_.push_back(static_cast<char>(c));
        ++lineLength_;
    }
}

std::string_view ReadPosition::endedLine() const {
    return endedLineLength_ <= LINE_KEPT ? std::string_view(endedLine_) : std::string_view();
}

int ReadPosition::nextFromStream() {
    if (bufferIndex_ == bufferLength_) {
        if (streamEnded_) return -1;
        const ssize_t n = readSome(fd_, buffer_, sizeof buffer_);
        if (n <= 0) {
            // The end of the stream, or a stream that cannot be read: the
            // end of data, now and for every later read.
            if (n < 0) readError_ = errno;
            streamEnded_ = true;
            return -1;
        }
        bufferLength_ = static_cast<std::size_t>(n);
        bufferIndex_ = 0;
    }
    return buffer_[bufferIndex_++];
}

int ReadPosition::giveBackUnread() {
    struct stat file;
    if (fd_ < 0 || fstat(fd_, &file) != 0 || !S_ISREG(file.st_mode)) return 0;
    // The pushed-back character is the last one taken from the buffer.
    const off_t unread = static_cast<off_t>(bufferLength_ - bufferIndex_) + (pushed_ >= 0 ? 1 : 0);
    if (unread == 0) return 0;
    if (lseek(fd_, -unread, SEEK_CUR) < 0) return errno;
    bufferIndex_ = bufferLength_;
    pushed_ = NOTHING_PUSHED;
    return 0;
}

static bool isBlank(int c) { return c == ' ' || c == '\t'; }

// Whether a character after a field's last stored one ends it rather than
// going on with it: the end of data, a line end, outside quotes a blank or
// a comma, inside them the closing quote.
static bool endsField(int c, bool quoted) {
    if (c == -1 || c == '\n' || c == '\r') return true;
    return quoted ? c == '"' : isBlank(c) || c == ',';
}

// After a carriage return: a line feed right after it belongs to the same
// line end; any other character is left for the next read.
static void consumeLineFeedAfterReturn(ReadPosition& position) {
    int c = position.next();
    if (c != '\n' && c != -1) position.pushBack(c);
}

Field readField(ReadPosition& position) {
    Field field;

    // 1. Skip blanks.
    int c = position.next();
    while (isBlank(c)) c = position.next();

    // 2. Collect the field.
    bool quoted = false;
    bool ampersandSeen = false;
    for (; c != -1; c = position.next()) {
        if (!quoted && isBlank(c)) break;
        if (!quoted && c == ',') return field;
        if (c == '\n') return field;
        if (c == '\r') {
            consumeLineFeedAfterReturn(position);
            return field;
        }
        if (c == '"') {
            if (quoted) {
                quoted = false;
                continue;
            }
            if (field.text.empty()) {
                quoted = true;
                continue;
            }
        }
        if (c == '&') {
            ampersandSeen = true;
        } else if (c == '.' || c == 'E' || c == 'e') {
            if (!ampersandSeen) field.realMark = true;
        } else if (c == 'D' || c == 'd') {
            if (!ampersandSeen) {
                c = (c == 'D') ? 'E' : 'e';
                field.realMark = true;
            }
        }
        field.text.push_back(static_cast<char>(c));
        if (field.text.size() == static_cast<std::size_t>(FIELD_MAX_LENGTH)) {
            c = position.next();
            field.cut = !endsField(c, quoted);
            break;
        }
    }
    if (c == -1) return field;

    // 3. The field ended at a blank or at full length: skip further blanks,
    // then take one separator, a comma or a line end.
    while (isBlank(c)) c = position.next();
    if (c == '\r') {
        consumeLineFeedAfterReturn(position);
    } else if (c != ',' && c != '\n' && c != -1) {
        position.pushBack(c);
    }
    return field;
}

namespace {

// Integer conversion in the width of Unsigned (32 or 64 bits). The digits
// wrap at the width; the caller reads the bit pattern as a signed integer.
template <typename Unsigned>
struct IntegerBits {
    Unsigned bits = 0;
    bool anyDigit = false;
    std::size_t end = 0;  // the index after the last character taken
};

}  // namespace

template <typename Unsigned>
static IntegerBits<Unsigned> integerBits(const std::string& text) {
    IntegerBits<Unsigned> result;
    std::size_t i = 0;
    std::size_t length = text.size();
    while (i < length && text[i] == ' ') ++i;

    // A radix prefix: &H hexadecimal, &O octal, &B binary, & alone octal.
    if (length - i >= 2 && text[i] == '&') {
        unsigned radix = 8;
        char letter = text[i + 1];
        ++i;
        if (letter == 'H' || letter == 'h') {
            radix = 16;
            ++i;
        } else if (letter == 'O' || letter == 'o') {
            ++i;
        } else if (letter == 'B' || letter == 'b') {
            radix = 2;
            ++i;
        }
        for (; i < length; ++i) {
            char c = text[i];
            unsigned digit;
            if (c >= '0' && c <= '9') {
                digit = static_cast<unsigned>(c - '0');
            } else if (c >= 'A' && c <= 'F') {
                digit = static_cast<unsigned>(c - 'A' + 10);
            } else if (c >= 'a' && c <= 'f') {
                digit = static_cast<unsigned>(c - 'a' + 10);
            } else {
                break;
            }
            if (digit >= radix) break;
            result.bits = static_cast<Unsigned>(result.bits * radix + digit);
            result.anyDigit = true;
        }
        result.end = i;
        return result;
    }

    // A decimal integer: white space, a sign, digits.
    while (i < length && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) {
        result.bits = static_cast<Unsigned>(result.bits * 10u + static_cast<unsigned>(text[i] - '0'));
        result.anyDigit = true;
    }
    if (negative) result.bits = static_cast<Unsigned>(0u - result.bits);
    result.end = i;
    return result;
}

// The longest beginning of the field that reads as a real (decimal, or the
// words for infinity and not-a-number, or a hexadecimal significand),
// rounded once to the nearest single. No locale is ever set, so the point
// is the decimal separator.
static FieldValue decimalReal(const std::string& text) {
    // Most answers are plain decimals: read exactly without strtof.
    if (const std::optional<float> plain = plainDecimalSingle(text)) return {*plain, true, true};
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    const bool anyNumber = end != text.c_str();
    return {value, anyNumber, anyNumber && end == text.c_str() + text.size()};
}

FieldValue convertField(const Field& field) {
    const std::string& text = field.text;
    if (field.realMark) return decimalReal(text);
    if (text.size() <= 9) {
        const IntegerBits<std::uint32_t> integer = integerBits<std::uint32_t>(text);
        return {static_cast<float>(static_cast<std::int32_t>(integer.bits)), integer.anyDigit,
                integer.anyDigit && integer.end == text.size()};
    }
    if (text.size() <= 18 || text[0] == '&') {
        const IntegerBits<std::uint64_t> integer = integerBits<std::uint64_t>(text);
        return {static_cast<float>(static_cast<std::int64_t>(integer.bits)), integer.anyDigit,
                integer.anyDigit && integer.end == text.size()};
    }
    return decimalReal(text);
}

float fieldToReal(const Field& field) { return convertField(field).value; }

}  // namespace palancola
