#pragma once
// Styled print lines: one line of text at a row and column of character cells on a picture box,
// plain, bold or italic; while the statistics report is written every line also goes to
// CHARSTAT.TXT.
#include <string>

#include "platform/vb/types.h"

namespace vb {
class PictureBox;
}

namespace keldar {

// Styles of kelPrintLine.
inline constexpr vb::Integer kPrintPlain = 0;
inline constexpr vb::Integer kPrintBold = 1;
inline constexpr vb::Integer kPrintItalic = 2;

// Prints text with its cell's corner at column x the widest character, (row - 1) x the font's
// height (row counted from 1, column from 0); row 0 or column -1 draws nothing. While
// gbWritingStats is -1 the line is appended to CHARSTAT.TXT, a tab in front unless it is bold.
// Errors go to the caller.
void kelPrintLine(vb::PictureBox& target, vb::Integer row, vb::Integer column, const std::string& text,
                  vb::Integer style);

}  // namespace keldar
