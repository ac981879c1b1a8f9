#include "batch/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace palancola {

LineReader::LineReader(int fd) : fd_(fd) {}

bool LineReader::fill() {
    if (ended_) return false;
    ssize_t n;
    do {
        n = read(fd_, buffer_, sizeof buffer_);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) {
        if (n < 0) readError_ = errno;
        ended_ = true;
        return false;
    }
    length_ = static_cast<std::size_t>(n);
    index_ = 0;
    return true;
}

// The first byte of the run that is not a blank (space, tab, or the
// carriage return of a CR LF line end), or -1 when there is none.
static int firstNonBlank(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const char c = bytes[i];
        if (c != ' ' && c != '\t' && c != '\r') return static_cast<unsigned char>(c);
    }
    return -1;
}

bool LineReader::next(InputLine& line) {
    line.text.clear();
    line.tooLong = false;
    line.bytes = 0;
    int firstMark = -1;
    for (;;) {
        if (index_ == length_ && !fill()) {
            // The end of the input: a last line without a line feed is
            // still a line. A read error ends the study instead.
            if (readError_ != 0 || line.bytes == 0) return false;
            break;
        }
        const char* start = buffer_ + index_;
        const std::size_t available = length_ - index_;
        const char* lineFeed = static_cast<const char*>(std::memchr(start, '\n', available));
        const std::size_t count = lineFeed ? static_cast<std::size_t>(lineFeed - start) : available;

        const std::size_t room = MAX_LINE_LENGTH - line.text.size();
        if (count > room) line.tooLong = true;
        line.text.append(start, std::min(count, room));
        if (firstMark < 0) firstMark = firstNonBlank(start, count);

        index_ += count;
        line.bytes += count;
        if (lineFeed) {
            ++index_;
            ++line.bytes;
            break;
        }
    }
    line.holdsCase = firstMark >= 0 && firstMark != '#';
    return true;
}

}  // namespace palancola
