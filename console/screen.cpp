#include "console/screen.h"

#include <cerrno>
#include <string>
#include <unistd.h>

#include "console/free_format.h"

// Plain output: the bytes go to standard output unchanged.
static void writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

void clearScreen() {}

void printText(std::string_view text, bool lineEnd) {
    writeAll(text);
    if (lineEnd) writeAll("\r\n");
}

void printLineEnd() { writeAll("\r\n"); }

void printFreeReal(float value, bool lineEnd) { printText(formatFreeReal(value), lineEnd); }
