// The TOML tree of a case file, as the case reader parsed it: the tables
// that other readers take from the same file (the design's, the
// earthquake's) are read from it, so that the file is parsed once.
#pragma once
#include "case/toml.h"

namespace palancola {

struct CaseDocument {
    toml::table table;
};

}  // namespace palancola
