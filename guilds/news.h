#pragma once
// The town's news: entries in KDATA24 (count, then day / length / text each) and the index of their
// byte positions in KDATA25.
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// One entry as KDATA24.KEL holds it: the day number, the text's length and the text.
struct NewsEntry {
    vb::Long Day = 0;
    std::string Text;
};

template <class A>
void fields(A& a, NewsEntry& e) {
    a("Day", e.Day);
    a("Text", e.Text);
}

// The most entries the index can address (its positions are 16-bit: 4 x 8192 - 1 is too far).
constexpr vb::Integer kMaxNewsEntries = 8191;

// Appends an entry dated today; "++" in the text becomes the party's names and "**" the acting
// character's name (in the caller's text too). A full news file takes nothing and says so in the
// error log.
void kelAddNewsEntry(std::string& text);
// Entry n (counted from 1) with its age in front: "(Today) ", "(1 day ago) ", "(3 days ago) ".
std::string kelReadNewsEntry(vb::Integer n);
vb::Integer kelGetNumNewsEntries();

}  // namespace keldar
