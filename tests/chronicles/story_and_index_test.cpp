// Story tags and the once-only index files.
#include <gtest/gtest.h>

#include "guilds/once_only_indexes.h"
#include "guilds/story_tags.h"
#include "tests/chronicles/chronicle_fixture.h"

using namespace keldar;

namespace {

// Checks two ways the game keeps track of story events: tags cut out of a text, and files listing
// numbers that have already been used. A tag lookup edits the string it is given and returns an
// answer; numbered tags give their number, or -1 when absent, whereas letter tags give -1 when
// found and 0 when absent. The index files are plain runs of 2-byte numbers that grow at the end.
TEST(StoryTags, FindAndRemoveTheFirstTag) {
    struct Case {
        int tag;
        const char* in;
        int result;
        const char* out;
    } cases[] = {
        {0, "The door opens. [3]", 3, "The door opens. "},
        {0, "Before [7] after", 7, "Before  after"},
        {0, "No tag here", -1, "No tag here"},
        {0, "Odd [x] tag", 0, "Odd  tag"},
        {0, "Two [1] and [2]", 1, "Two  and [2]"},
        {0, "Open [12 never closed", 12, "Open "},
        {0, "A ] before [4] it", 4, "A ] before  it"},
        {1, "Untold <5>", 5, "Untold "},
        {5, "{ 12 }tells", 12, "tells"},
        {2, "Attack! *A*", -1, "Attack! "},
        {3, "Attack! *A*", 0, "Attack! *A*"},
        {3, "News *W* once", -1, "News  once"},
        {4, "lower *x* case", -1, "lower *x* case"},
        {6, "*L*Leave", -1, "Leave"},
        {7, "mark *V*", -1, "mark "},
        {8, "*N*", -1, ""},
        {9, "[3] *A*", 0, "[3] *A*"},
    };
    // Some answers are easy to misread: [x] is cut although its value is 0, an unclosed tag takes
    // the rest of the text with it, and lower-case *x* answers -1 but stays in place.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tag) + ": " + c.in);
        std::string text = c.in;
        EXPECT_EQ(kelGetStoryTag(static_cast<vb::Integer>(c.tag), text), c.result);
        EXPECT_EQ(text, c.out);
    }
}

class OnceOnly : public test::ChronicleTest {};

TEST_F(OnceOnly, ListsTestAndUnlist) {
    // Asking is enough to create the file, empty, so a first check needs no setup.
    EXPECT_FALSE(kelCheckStoryIndex(5));
    EXPECT_TRUE(exists("DATA/KDATA23.KEL"));
    EXPECT_EQ(readFile("DATA/KDATA23.KEL"), "");
    kelWriteStoryIndex(5);
    EXPECT_EQ(readFile("DATA/KDATA23.KEL"), std::string("\x05\x00", 2));
    EXPECT_TRUE(kelCheckStoryIndex(5));
    EXPECT_FALSE(kelCheckStoryIndex(6));

    // Zero is a real entry in this list and must be found once written.
    kelWriteBountyIndex(0);
    EXPECT_TRUE(kelCheckBountyIndex(0));
    EXPECT_FALSE(kelCheckBountyIndex(1));

    kelWriteItemIndex(300, true);
    kelWriteItemIndex(300, true);
    kelWriteItemIndex(300, false);  // only the first listing is zeroed
    EXPECT_TRUE(kelCheckItemIndex(300));
    // 300 is 0x012C, stored 2C 01. Listing it twice made two entries, and the second still answers
    // after the first is zeroed.
    EXPECT_EQ(readFile("DATA/KDATA27.KEL"), std::string("\x00\x00\x2C\x01", 4));
    kelWriteItemIndex(301, false);  // not listed: nothing changes
    kelWriteItemIndex(300, false);
    kelWriteItemIndex(302, true);  // freed slots are not reused
    EXPECT_EQ(readFile("DATA/KDATA27.KEL"), std::string("\x00\x00\x00\x00\x2E\x01", 6));
    EXPECT_FALSE(kelCheckItemIndex(300));
}

TEST_F(OnceOnly, AnOddLengthFileReadsOnlyWholeEntries) {
    // Three bytes hold one whole entry, 9; the lone 07 must not be read as half of another.
    writeFile("DATA/KDATA26.KEL", std::string("\x09\x00\x07", 3));
    EXPECT_TRUE(kelCheckBountyIndex(9));
    EXPECT_FALSE(kelCheckBountyIndex(7));
}

}  // namespace
