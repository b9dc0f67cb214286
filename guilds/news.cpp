#include "guilds/news.h"

#include "characters/game_state.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"

namespace keldar {

namespace {

std::string quoted(const Character& c) { return "\"" + vb::RTrim(c.Name.str()) + "\""; }

std::string partyText() {
    long last = gudtCharacters.UBound();
    if (last == 0) return quoted(gudtCharacters(0));
    std::string t = "the party of ";
    for (long i = 0; i < last; ++i) t += quoted(gudtCharacters(i)) + ", ";
    return t + "and " + quoted(gudtCharacters(last));
}

}  // namespace

namespace {

// The first entry makes both files whole, the index first: a failure leaves no news file, which
// the next start makes again, rather than an empty one that nothing would ever fill.
void startNewsFiles(const std::string& newsPath, const std::string& indexPath, const NewsEntry& first) {
    vb::Packer index;
    index.put(vb::Integer(1));
    index.put(vb::Long(3));
    vb::Packer news;
    news.put(vb::Integer(1));
    news("", first);
    vb::writeFileAtomically(indexPath, std::string(index.out.begin(), index.out.end()));
    vb::writeFileAtomically(newsPath, std::string(news.out.begin(), news.out.end()));
}

std::string withNames(std::string text) {
    if (text.find("++") != std::string::npos) text = vb::Replace(text, "++", partyText());
    if (text.find("**") != std::string::npos) text = vb::Replace(text, "**", quoted(gudtCharacters(giActiveChar)));
    return text;
}

}  // namespace

void kelAddNewsEntry(std::string& text) {
    std::string newsPath = kelDataPath("KDATA24.KEL");
    std::string indexPath = kelDataPath("KDATA25.KEL");
    if (!FileExists(newsPath) || vb::FileLen(newsPath) < 2) {
        text = withNames(text);
        startNewsFiles(newsPath, indexPath, NewsEntry{vb::DayNumber(vb::Today()), text});
        return;
    }
    int f = vb::FreeFile();
    vb::Open(newsPath, vb::Mode::Binary, f);
    vb::Integer count = 0;
    if (vb::LOF(f) > 0) vb::Get(f, 1, count);
    if (count >= kMaxNewsEntries) {
        vb::Close(f);
        kelReportError("The news file is full (" + std::to_string(kMaxNewsEntries) +
                       " entries); an entry was not added.");
        return;
    }
    if (count < 0) count = 0;
    vb::Long position = static_cast<vb::Long>(vb::LOF(f) + 1);
    if (position < 3) position = 3;  // an empty file still keeps its count in bytes 1-2

    text = withNames(text);

    // The entry and its index go first and the two counts last, so a failure part-way leaves the
    // counts agreeing with the entries they count.
    vb::Integer next = static_cast<vb::Integer>(count + 1);
    try {
        vb::Put(f, position, NewsEntry{vb::DayNumber(vb::Today()), text});
        int g = vb::FreeFile();
        vb::Open(indexPath, vb::Mode::Binary, g);
        try {
            vb::Put(g, 4L * next - 1, position);
            vb::Put(g, 1, next);
        } catch (...) {
            vb::Close(g);
            throw;
        }
        vb::Close(g);
        vb::Put(f, 1, next);
    } catch (...) {
        vb::Close(f);
        throw;
    }
    vb::Close(f);
}

std::string kelReadNewsEntry(vb::Integer n) {
    std::string result;
    int f = 0;
    kelGuard("HALL:kelReadNewsEntry", "!", [&] {
        f = vb::FreeFile();
        vb::Open(kelDataPath("KDATA25.KEL"), vb::Mode::Binary, f);
        vb::Integer count = 0;
        vb::Long position = 0;
        vb::Get(f, 1, count);
        if (n >= 1 && n <= count && count > 0) vb::Get(f, 4L * n - 1, position);
        vb::Close(f);
        f = vb::FreeFile();
        vb::Open(kelDataPath("KDATA24.KEL"), vb::Mode::Binary, f);
        NewsEntry e;
        vb::Get(f, position, e);
        // An entry that runs past the end of the file is refused, not read as zeros.
        if (vb::Eof(f)) vb::raise(vb::errInputPastEnd);
        vb::Long today = vb::DayNumber(vb::Today());
        if (today == e.Day) result = "(Today) " + e.Text;
        else if (today == e.Day + 1) result = "(1 day ago) " + e.Text;
        else result = "(" + vb::CStr(static_cast<long long>(today) - e.Day) + " days ago) " + e.Text;
    });
    if (f) vb::Close(f);
    return result;
}

vb::Integer kelGetNumNewsEntries() {
    vb::Integer count = 0;
    int f = 0;
    kelGuard("HALL:kelGetNumNewsEntries", "!", [&] {
        f = vb::FreeFile();
        vb::Open(kelDataPath("KDATA24.KEL"), vb::Mode::Binary, f);
        vb::Get(f, 1, count);
    });
    if (f) vb::Close(f);
    return count;
}

}  // namespace keldar
