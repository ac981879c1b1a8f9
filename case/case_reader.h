// Reading a case file: TOML into the plain record of case_file.h, its
// keys checked for their types, then the rules of its values (checkCase).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "case/case_file.h"

namespace palancola {

// The position of a key, falling back to that of its soil's table, then
// to the start of the file.
SourcePosition positionOf(const CaseFile& caseFile, const std::string& key);

// How a message names a place of a case file: "path:line:column: ", the
// path written as messageText (io/streams.h) writes a text from a file.
std::string placeText(const std::string& path, SourcePosition at);

// The file read and checked. Faults are "path:line:column: message", in
// the order of the file; when there is any, the record is not to be used.
// Warnings, in the same form, are of what the file holds that is legal but
// seldom meant (two trial lengths written as one with a decimal comma).
// The path in front of the place is written as messageText (io/streams.h)
// writes a text from a file.
struct CaseDocument;  // case_document.h
struct CaseFileReading {
    CaseFile caseFile;
    // The file's TOML tree, for the readers of its other tables; none when
    // it is not TOML.
    std::shared_ptr<const CaseDocument> document;
    std::vector<std::string> faults;
    std::vector<std::string> warnings;
};

// Reads the case file at path. A file that cannot be read is one fault
// ("cannot read 'x.toml': No such file or directory").
CaseFileReading readCaseFile(const std::string& path);
// The same from the file's text.
CaseFileReading parseCaseFile(std::string_view text, const std::string& path);

}  // namespace palancola
