// Fields and their values: the first field of an edited line, or the next
// field of the input stream, and its single-precision value.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace palancola {

constexpr int FIELD_MAX_LENGTH = 67;

struct Field {
    std::string text;       // at most FIELD_MAX_LENGTH stored characters
    bool realMark = false;  // a point or an exponent letter was stored
    bool cut = false;       // the field went on past FIELD_MAX_LENGTH characters
};

// Where the next field comes from: the line the last edit returned, or the
// input stream itself, with room to push back the one character looked at
// after a field. The end of the line, or of the stream, is the end of data.
class ReadPosition {
public:
    explicit ReadPosition(std::string line);  // an edited console line
    explicit ReadPosition(int fd);            // a file or a pipe
    int next();                               // the next character 0..255, or -1 at the end of data
    void pushBack(int c);                     // the one character looked at after a field

    // A stream: whether its end has been met; the errno of the read that
    // failed, which ended it too, or 0; the line of the next character,
    // counted from 1 by the line feeds taken.
    bool streamEnded() const { return streamEnded_; }
    int readError() const { return readError_; }
    long lineNumber() const { return lineFeeds_ + 1; }
    // A stream: how many lines have ended, at a line feed or, for a last
    // line without one, at the end of the stream; and the text of the last
    // line ended, without its line feed, or nothing when it was longer than
    // LINE_KEPT characters.
    long linesEnded() const { return linesEnded_; }
    std::string_view endedLine() const;
    // A regular file is given back what was read of it and not taken: its
    // offset goes back to the first byte not taken, the pushed-back
    // character included, so that the next reader of the file starts there.
    // 0, or the errno of the failure; nothing to do for any other stream.
    int giveBackUnread();

private:
    static constexpr int NOTHING_PUSHED = -2;
    static constexpr std::size_t STREAM_BUFFER_SIZE = 4096;
    static constexpr std::size_t LINE_KEPT = 80;

    int nextFromStream();
    void recordInLine(int c);

    int pushed_ = NOTHING_PUSHED;
    long lineFeeds_ = 0;
    // An edited line: its text and the index of its next unread character.
    std::string line_;
    std::size_t lineIndex_ = 0;
    // A stream (fd_ of 0 or more): what the last read(2) brought, and
    // whether the stream has ended; once ended it is never read again.
    int fd_ = -1;
    bool streamEnded_ = false;
    int readError_ = 0;
    // The line being read, as far as LINE_KEPT characters, and its length;
    // the last line ended.
    std::string lineText_;
    std::size_t lineLength_ = 0;
    std::string endedLine_;
    std::size_t endedLineLength_ = 0;
    long linesEnded_ = 0;
    std::size_t bufferLength_ = 0;
    std::size_t bufferIndex_ = 0;
    unsigned char buffer_[STREAM_BUFFER_SIZE];
};

Field readField(ReadPosition& position);

// The value of a field, and whether the field held a number at all: digits,
// or for a real the words for infinity and not-a-number. A field without
// one has the value 0. A number that stops before the end of the field
// ("1.5m", "12abc") leaves the rest of the field unread.
struct FieldValue {
    float value = 0;
    bool isNumber = false;
    bool wholeField = false;  // the number is the field's whole text
};
FieldValue convertField(const Field& field);
float fieldToReal(const Field& field);

}  // namespace palancola
