// The whole text of a small file, such as a case file: read through the
// checked reads, and never more than a limit, so that /dev/zero or a huge
// file is told apart from a file to read.
#pragma once
#include <cstddef>
#include <string>

namespace palancola {

struct FileText {
    std::string text;
    int error = 0;         // the errno of a failure to open or read it, else 0
    bool tooLong = false;  // it holds more than the limit
};

FileText readFileText(const std::string& path, std::size_t maxBytes);

}  // namespace palancola
