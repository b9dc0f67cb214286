// The news file and its index.
#include <gtest/gtest.h>

#include "characters/game_state.h"
#include "guilds/news.h"
#include "tests/chronicles/chronicle_fixture.h"

using namespace keldar;

namespace {

// Follows entries from the text handed in to the bytes in the news file and back to the dated line
// a reader sees. Adding expands placeholders in the caller's string, appends the entry and notes
// its position in the index file; reading takes an entry number from 1 up to the stored count.
// Ages come from the stored day and the current clock, which the tests move forward.
class News : public test::ChronicleTest {};

TEST_F(News, TheFirstEntryStartsAtByteThree) {
    std::string text = "The gates open.";
    kelAddNewsEntry(text);
    std::string news = readFile("DATA/KDATA24.KEL");
    vb::Long day = vb::DayNumber(vb::Today());
    // A 2-byte count, then per entry a 4-byte day, a 2-byte length and the text; 0F is the 15
    // characters of the sentence.
    std::string expected("\x01\x00", 2);
    expected.append(reinterpret_cast<const char*>(&day), 4);
    expected += std::string("\x0F\x00", 2) + "The gates open.";
    EXPECT_EQ(news, expected);
    // The index holds a count of 1 and the 4-byte position 3, counted from one: the byte just
    // after the news file's count.
    EXPECT_EQ(readFile("DATA/KDATA25.KEL"), std::string("\x01\x00\x03\x00\x00\x00", 6));
    EXPECT_EQ(kelGetNumNewsEntries(), 1);
    EXPECT_EQ(kelReadNewsEntry(1), "(Today) The gates open.");
}

TEST_F(News, PlaceholdersBecomeThePartyAndTheActingCharacter) {
    std::string alone = "++ returned. ++!";
    kelAddNewsEntry(alone);
    EXPECT_EQ(alone, "\"Ann\" returned. \"Ann\"!");
    addMember("Bob");
    std::string two = "++ fought";
    kelAddNewsEntry(two);
    EXPECT_EQ(two, "the party of \"Ann\", and \"Bob\" fought");
    addMember("Cid");
    // ++ names the whole party, while ** names the member this index points to, here Cid.
    giActiveChar = 2;
    std::string three = "++ met **";
    kelAddNewsEntry(three);
    EXPECT_EQ(three, "the party of \"Ann\", \"Bob\", and \"Cid\" met \"Cid\"");
    giActiveChar = 0;
    EXPECT_EQ(kelGetNumNewsEntries(), 3);
    EXPECT_EQ(kelReadNewsEntry(2), "(Today) the party of \"Ann\", and \"Bob\" fought");
}

TEST_F(News, AgesCountCalendarDays) {
    std::string a = "old";
    kelAddNewsEntry(a);
    vb::clock::advanceMs(24LL * 3600 * 1000);
    EXPECT_EQ(kelReadNewsEntry(1), "(1 day ago) old");
    vb::clock::advanceMs(2LL * 24 * 3600 * 1000);
    EXPECT_EQ(kelReadNewsEntry(1), "(3 days ago) old");
}

TEST_F(News, AnEntryOutsideTheCountReadsEmptyAndIsReported) {
    std::string a = "one";
    kelAddNewsEntry(a);
    EXPECT_EQ(kelReadNewsEntry(2), "");
    EXPECT_EQ(kelReadNewsEntry(0), "");
    EXPECT_NE(readFile("KERROR.TXT").find("occurred in HALL:kelReadNewsEntry!"), std::string::npos);
    // A length that runs past the end of the file is refused, not read as garbage.
    std::string news = readFile("DATA/KDATA24.KEL");
    // Byte 7 is the high half of the length, after the count (0-1) and day (2-5). The length 3
    // becomes 0x7F03 = 32515 in an 11-byte file.
    news[7] = '\x7F';
    writeFile("DATA/KDATA24.KEL", news);
    EXPECT_EQ(kelReadNewsEntry(1), "");
}

TEST_F(News, AFullNewsFileTakesNothing) {
    std::string a = "first";
    kelAddNewsEntry(a);
    std::string news = readFile("DATA/KDATA24.KEL");
    // Only the count in the news file is raised, low byte first; the index still says 1, so the
    // refusal has to come from this count.
    news[0] = static_cast<char>(kMaxNewsEntries & 0xFF);
    news[1] = static_cast<char>(kMaxNewsEntries >> 8);
    writeFile("DATA/KDATA24.KEL", news);
    std::string b = "too many";
    kelAddNewsEntry(b);
    EXPECT_EQ(readFile("DATA/KDATA24.KEL"), news);
    EXPECT_NE(readFile("KERROR.TXT").find("news file is full"), std::string::npos);
}

}  // namespace
