// The lines of a study, read from a file or a pipe in large reads, waiting
// for input that is slow to come. A line ends in a line feed, a carriage
// return or both (CR LF); one that ends in a carriage return is told from
// CR LF by the next byte, which is waited for. A line is kept up to
// MAX_LINE_LENGTH bytes; the rest of a longer one is read
// through and dropped, so that no input, however long its lines, holds more
// than that in memory.
#pragma once
#include <cstddef>
#include <string>

namespace palancola {

constexpr std::size_t MAX_LINE_LENGTH = 65536;

struct InputLine {
    std::string text;        // the line without its line end, at most MAX_LINE_LENGTH bytes
    bool tooLong = false;    // the line went on past MAX_LINE_LENGTH bytes
    bool holdsCase = false;  // neither blank nor a comment (first non-blank '#')
    std::size_t bytes = 0;   // bytes of the input the line took, its line end included
};

class LineReader {
public:
    explicit LineReader(int fd);
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line; false at the end of the input, or when it cannot be
    // read (readError() then holds errno). A last line without a line end
    // is a line.
    bool next(InputLine& line);
    int readError() const { return readError_; }
    int fd() const { return fd_; }
    // The bytes read ahead and not yet taken by a line.
    std::size_t buffered() const { return length_ - index_; }

private:
    bool fill();

    static constexpr std::size_t BUFFER_SIZE = 1 << 16;
    int fd_;
    int readError_ = 0;
    bool ended_ = false;
    std::size_t length_ = 0;
    std::size_t index_ = 0;
    unsigned char buffer_[BUFFER_SIZE];
};

}  // namespace palancola
