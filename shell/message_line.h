#pragma once
// The message line and the list wrapping: a text goes into a list box broken at blanks to the
// list's width, every line after the first beginning with the continuation marker " --".
#include <functional>
#include <string>
#include <vector>

#include "platform/vb/types.h"
#include "startup/messages.h"

namespace vb {
class Form;
class ListBox;
}  // namespace vb

namespace keldar {

// The marker that begins every continuation line.
inline constexpr const char* kContinuationMarker = " --";

// Adds text to list, wrapped to the list's width as measured in measuringWindow's device context:
// at the end (or, with atTop, at the top, the lines in reading order), then selects the first
// entry (selectFirst) or the last one, and redraws the list.
void kelAddStringToList(vb::Form& measuringWindow, vb::ListBox& list, const std::string& text, bool atTop,
                        bool selectFirst);

// The pieces a text is broken into for a list: fits(piece) tells whether a piece is narrow enough.
// A break never falls inside the continuation marker and every line takes at least one character
// of the text, so wrapping always ends, however narrow the list.
std::vector<std::string> kelWrapText(const std::string& text, const std::function<bool(const std::string&)>& fits);

// The message window's part of kelAddMessage: the text wrapped into its list, the last line
// selected, the oldest line dropped above 250, the message sound unless "NoDing" is set.
void kelPostMessage(vb::Form& messageWindow, vb::ListBox& messageList, const std::string& text);

// Most lines the message list keeps (one line is dropped per message above it).
inline constexpr vb::Integer kMaxMessageLines = 250;

}  // namespace keldar
