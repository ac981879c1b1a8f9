#include "batch/line_reader.h"

#include <algorithm>
#include <cerrno>

#include "io/streams.h"

namespace palancola {

LineReader::LineReader(int fd) : fd_(fd) {}

bool LineReader::fill() {
    if (ended_) return false;
    const ssize_t n = readSome(fd_, buffer_, sizeof buffer_);
    if (n <= 0) {
        if (n < 0) readError_ = errno;
        ended_ = true;
        return false;
    }
    length_ = static_cast<std::size_t>(n);
    index_ = 0;
    return true;
}

// The first byte of the run that is not a blank (space or tab), or -1
// when there is none.
static int firstNonBlank(const unsigned char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes[i] != ' ' && bytes[i] != '\t') return bytes[i];
    }
    return -1;
}

// The first line end (a line feed or a carriage return) among count bytes,
// or nullptr.
static const unsigned char* findLineEnd(const unsigned char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes[i] == '\n' || bytes[i] == '\r') return bytes + i;
    }
    return nullptr;
}

bool LineReader::next(InputLine& line) {
    line.text.clear();
    line.tooLong = false;
    line.bytes = 0;
    int firstMark = -1;
    for (;;) {
        if (index_ == length_ && !fill()) {
            // The end of the input: a last line without a line end is
            // still a line. A read error ends the study instead.
            if (readError_ != 0 || line.bytes == 0) return false;
            break;
        }
        const unsigned char* start = buffer_ + index_;
        const std::size_t available = length_ - index_;
        const unsigned char* lineEnd = findLineEnd(start, available);
        const std::size_t count = lineEnd ? static_cast<std::size_t>(lineEnd - start) : available;

        const std::size_t room = MAX_LINE_LENGTH - line.text.size();
        if (count > room) line.tooLong = true;
        line.text.append(reinterpret_cast<const char*>(start), std::min(count, room));
        if (firstMark < 0) firstMark = firstNonBlank(start, count);

        index_ += count;
        line.bytes += count;
        if (lineEnd) {
            ++index_;
            ++line.bytes;
            // CR LF is one line end, whose LF may come with the next read.
            if (*lineEnd == '\r' && (index_ < length_ || fill()) && buffer_[index_] == '\n') {
                ++index_;
                ++line.bytes;
            }
            break;
        }
    }
    line.holdsCase = firstMark >= 0 && firstMark != '#';
    return true;
}

}  // namespace palancola
