// The keys of a case by the names a study gives them, and their values set
// from the text of a cell. They are the keys of a case file that its table
// marks as swept (case_file_keys.h): a key of the top level by its name, a
// trial length as trial_lengths.N and a soil's value as soil.N.phi (N from
// 1, the first trial, the top soil).
//
// A soil's strength is given one way: setting phi drops its ka and kp,
// setting ka or kp drops its phi; setting cu drops its c, phi, ka and kp,
// setting any of those drops its cu. An empty cell leaves a key that may
// be absent out (no water on that side, no surcharge, say). Water in front
// held at the floor stays there when the floor moves, until a cell gives
// water_depth_front.
#pragma once
#include <string>
#include <string_view>

#include "case/case_file.h"
#include "case/case_file_keys.h"

namespace palancola {

// The key of that name in the case; why there is none when it returns false.
bool findCaseKey(const CaseFile& caseFile, std::string_view name, CaseKey& key, std::string& why);

// Sets the key from the text of a cell: a number, or nothing. Returns why
// it cannot be set, empty when it was.
std::string setCaseKey(CaseFile& caseFile, const CaseKey& key, std::string_view text, std::string* said = nullptr);

}  // namespace palancola
