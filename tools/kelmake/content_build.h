#pragma once
// The game's fixed files made from checked content: each file's name and bytes.
#include <map>
#include <string>

#include "tools/kelmake/content_model.h"

namespace keldar::kelmake {

// A 16-bit number that changes whenever the order of the identity codes changes (a store file
// remembers the number of the table it was written against and re-maps its stock when it differs).
vb::Integer tableStamp(const std::vector<vb::Integer>& codes);

// Every output file by name (KDATA1.KEL ... KDATA39.KEL). Raises vb::Error when a file cannot be
// packed (a count or text beyond what the formats hold).
std::map<std::string, std::string> buildFiles(const Content& c);

}  // namespace keldar::kelmake
