// The plain-text form of the indexed text files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/vb/vb.h"
#include "tests/content/content_support.h"
#include "tools/kelmake/content_model.h"

namespace fs = std::filesystem;

namespace keldar::test {
namespace {

// Puts a text into a folder of its own for as long as the object lives. The process id keeps test
// programs running side by side apart, but two Sources in one process would share the folder, so
// only one may exist at a time.
struct Source {
    std::string folder = (fs::temp_directory_path() / ("kelmake-text-" + std::to_string(::getpid()))).string();
    Source(const std::string& text) {
        fs::create_directories(folder);
        vb::writeFileAtomically(folder + "/t.txt", text);
    }
    ~Source() { fs::remove_all(folder); }
    kelmake::TextFile read(kelmake::Problems& p) const {
        return kelmake::readTextSource(folder, "t.txt", "KDATA16.KEL", true, p);
    }
};

TEST(TextSource, EntriesLinesParagraphsAndGaps) {
    // Entry 2 comes before entry 0 and entry 1 is absent: the list is sized by the highest number,
    // and the gap stays as an empty text that has() denies.
    Source s(
        "# heading\n@2\n  First line\nsecond  line with  blanks kept   \n\n\nNew paragraph [3] *W* ++\n\n@0\nZero\n# a comment inside\nstill zero\n\n");
    kelmake::Problems p;
    kelmake::TextFile t = s.read(p);
    ASSERT_TRUE(p.empty());
    ASSERT_EQ(t.texts.size(), 3u);
    EXPECT_EQ(t.texts[0], "Zero still zero");
    EXPECT_EQ(t.texts[1], "");
    EXPECT_FALSE(t.has(1));
    // A single line break becomes one space and blanks at the ends of a line go, while those
    // inside stay. The two empty lines make one paragraph break, not two.
    EXPECT_EQ(t.texts[2], "First line second  line with  blanks kept\r\rNew paragraph [3] *W* ++");
    EXPECT_EQ(t.lines[2], 2);
    // Lines count from 1 and point at the '@' line; headings, comments and empty lines are counted
    // too.
    EXPECT_EQ(t.lines[0], 9);
}

TEST(TextSource, CodePageCharactersAreConverted) {
    // The literal is broken before "Caf" because a hexadecimal escape takes in every hex digit
    // that follows, and C is one.
    Source s(
        "@0\n\xE2\x80\x9C"
        "Caf\xC3\xA9\xE2\x80\x9D \xE2\x80\x94 done\n");  // quotes, e acute, em dash
    kelmake::Problems p;
    kelmake::TextFile t = s.read(p);
    ASSERT_TRUE(p.empty());
    EXPECT_EQ(t.texts[0],
              "\x93"
              "Caf\xE9\x94 \x97 done");
}

TEST(TextSource, RefusesWhatItCannotStore) {
    const std::pair<const char*, const char*> cases[] = {
        {"stray\n@0\nx\n", "t.txt:1: text stands before the first entry"},
        {"@0\na\n@0\nb\n", "t.txt:3: entry 0 is given twice (first on line 1)"},
        {"@x1\nz\n", "t.txt:1: '@x1' is not an entry number"},
        {"@9000\nz\n", "t.txt:1: entry 9000 is beyond"},
        {"@0\n\xE6\xBC\xA2\n", "t.txt:2: holds a character the game's code page cannot store"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(expected);
        Source s(text);
        kelmake::Problems p;
        s.read(p);
        ASSERT_FALSE(p.empty());
        // rfind from position 0 tests how the message begins, so a case may give only its opening
        // words, as "entry 9000 is beyond" does.
        EXPECT_EQ(kelmake::describe(p.list()[0]).rfind(expected, 0), 0u) << kelmake::describe(p.list()[0]);
    }
}

}  // namespace
}  // namespace keldar::test
