// palancola --new-case FILE: a case file to begin from.
#pragma once
#include <string>

namespace palancola {

// Writes the case file at path, which must not exist yet. The exit status:
// 0 when it was written, 1 when it was not, which has then been said in
// one line on standard error.
int writeNewCase(const std::string& path);

}  // namespace palancola
