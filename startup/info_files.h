#pragma once
// The indexed text files (KDATA16, 18, 19, 20, 31, 32, 33, 38, 39): the number of texts N, a Long
// byte position per text, and at each position an Integer length and the text's bytes.
#include <string>
#include <vector>

#include "platform/vb/types.h"

namespace keldar {

// Text `number` (from 0) of the file, or the empty text when it has none. A missing file or a
// number outside 0 to N - 1 gives the empty text silently; a damaged file (a position or length
// outside it) is reported and gives the empty text.
std::string kelReadInfoFile(const std::string& fileName, vb::Integer number);

// The bytes of an indexed text file holding these texts in order. More texts than the index can
// address (8191), or a text longer than 32767 bytes, raises "Overflow".
std::string packInfoFile(const std::vector<std::string>& texts);

}  // namespace keldar
