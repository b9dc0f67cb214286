#include "guilds/story_tags.h"

#include "platform/vb/strings.h"

namespace keldar {

namespace {

vb::Integer numberTag(char open, char close, std::string& text) {
    std::size_t o = text.find(open);
    if (o == std::string::npos) return -1;
    vb::Integer result = 0;
    try {
        result = vb::CInt(vb::Val(text.substr(o + 1)));
    } catch (...) {
        // An unreadable number counts as 0; the tag is still removed.
    }
    // The tag alone is removed: the closing mark is the first after the opening one, and a tag left
    // open runs to the end. Cutting at the first closing mark anywhere, or everything after the tag
    // whenever the text ends with a closing mark, would copy text into itself or drop the words
    // (and a second tag of the same kind) that follow the tag.
    std::size_t z = text.find(close, o + 1);
    if (z == std::string::npos || z == text.size() - 1) text.erase(o);
    else text = text.substr(0, o) + text.substr(z + 1);
    return result;
}

vb::Integer flagTag(const char* tag, std::string& text) {
    if (vb::UCase(text).find(tag) == std::string::npos) return 0;
    // Only the tag as written in capitals is removed; a lower-case one counts but stays.
    std::size_t p = text.find(tag);
    if (p != std::string::npos) text.erase(p, 3);
    return -1;
}

}  // namespace

vb::Integer kelGetStoryTag(vb::Integer tag, std::string& text) {
    switch (tag) {
    case 0: return numberTag('[', ']', text);
    case 1: return numberTag('<', '>', text);
    case 5: return numberTag('{', '}', text);
    case 2: return flagTag("*A*", text);
    case 3: return flagTag("*W*", text);
    case 4: return flagTag("*X*", text);
    case 6: return flagTag("*L*", text);
    case 7: return flagTag("*V*", text);
    case 8: return flagTag("*N*", text);
    default: return 0;
    }
}

}  // namespace keldar
