// The guild log: appending, the age of an entry, and cleaning to the newest 50.
#include <gtest/gtest.h>

#include "guilds/guild_log.h"
#include "tests/chronicles/chronicle_fixture.h"

using namespace keldar;

namespace {

// Follows the guild log through appending, reading, ageing and cleaning, comparing the raw file
// with the entries that kelReadGuildLog returns. The file is a two-byte count followed by entries
// of varying length, oldest first. Cleaning rewrites it with the newest 50, and on request saves a
// copy and exports the dropped entries as text.
class GuildLog : public test::ChronicleTest {};

TEST_F(GuildLog, AppendingCreatesTheLogAndCountsEntries) {
    kelcharWriteGuildLogEntry(1, "\"Ann\" joined the Warriors.");
    kelcharWriteGuildLogEntry(2, "Mages meet.");
    std::string file = readFile("DATA/KDATA9.KEL");
    EXPECT_EQ(file.substr(0, 2), std::string("\x02\x00", 2));
    // Two bytes of count, then 8 bytes ahead of each text: 2 + 34 + 19 = 55.
    EXPECT_EQ(file.size(), 2u + (8 + 26) + (8 + 11));
    auto entries = kelReadGuildLog();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Guild, 1);
    EXPECT_EQ(entries[0].Day, vb::DayNumber(vb::Today()));
    EXPECT_EQ(entries[1].Text, "Mages meet.");
}

TEST_F(GuildLog, LinesTellTheAge) {
    vb::Long today = vb::DayNumber(vb::Today());
    struct Case {
        vb::Long day;
        const char* line;
    } cases[] = {
        {today, "TODAY: x"}, {today - 1, "1 DAY AGO: x"}, {today - 2, "2 DAYS AGO: x"}, {today + 3, "3 DAYS AGO: x"}};
    // The age is the distance in days whichever way it runs, so a day three ahead also reads as 3
    // DAYS AGO; only a distance of 1 takes the singular.
    for (const Case& c : cases) EXPECT_EQ(kelGuildLogLine(GuildLogEntry{0, c.day, "x"}), c.line);
}

TEST_F(GuildLog, AFullCountRefusesTheEntry) {
    // The bytes give 32767, the largest Integer. Counting one more overflows, and that must happen
    // before anything is written, as the file stays unchanged.
    writeFile("DATA/KDATA9.KEL", std::string("\xFF\x7F", 2));
    kelcharWriteGuildLogEntry(0, "one too many");
    EXPECT_EQ(readFile("DATA/KDATA9.KEL"), std::string("\xFF\x7F", 2));
    EXPECT_NE(readFile("KERROR.TXT").find("Error 'Overflow' in HALL:kelcharWriteGuildLogEntry"), std::string::npos);
}

TEST_F(GuildLog, CleaningKeepsTheNewestFiftyAndExportsTheRest) {
    for (int i = 1; i <= 700; ++i)
        kelcharWriteGuildLogEntry(static_cast<vb::Integer>(i % 3), "entry " + std::to_string(i));
    std::string before = readFile("DATA/KDATA9.KEL");
    // The name arrives padded with spaces, as from a fixed-length field, and is trimmed in the
    // export.
    kelCleanGuildLog(true, "Ann                           ");
    EXPECT_EQ(readFile("DATA/KDATA9B.KEL"), before);
    auto kept = kelReadGuildLog();
    ASSERT_EQ(kept.size(), 50u);
    // 700 - 50 = 650 entries are dropped, so the log now begins with entry 651.
    EXPECT_EQ(kept.front().Text, "entry 651");
    EXPECT_EQ(kept.back().Text, "entry 700");
    EXPECT_EQ(readFile("DATA/KDATA9.KEL").substr(0, 2), std::string("\x32\x00", 2));
    std::string txt = readFile("DATA/GUILDLOG.TXT");
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // opening of the text.
    EXPECT_EQ(
        txt.rfind(
            " \r\nBEGIN GUILD LOG CLEAN (12/21/2026)\r\nDone By: \"Ann\"\r\n \r\nGUILD: Warriors\r\n DATE: 12/21/2026\r\n  LOG: entry 1\r\n",
            0),
        0u);
    EXPECT_NE(txt.find("  LOG: entry 650\r\n"), std::string::npos);
    EXPECT_EQ(txt.find("entry 651"), std::string::npos);
    size_t headings = 0;
    for (size_t p = txt.find("BEGIN GUILD LOG"); p != std::string::npos; p = txt.find("BEGIN GUILD LOG", p + 1))
        ++headings;
    // However many entries are exported, one cleaning writes one heading.
    EXPECT_EQ(headings, 1u);
}

TEST_F(GuildLog, CleaningAShortLogWritesTheCountItKept) {
    for (int i = 1; i <= 10; ++i) kelcharWriteGuildLogEntry(0, "e" + std::to_string(i));
    kelCleanGuildLog(false, "Ann");
    // The stored count is the 10 entries really kept, not the limit of 50.
    EXPECT_EQ(readFile("DATA/KDATA9.KEL").substr(0, 2), std::string("\x0A\x00", 2));
    EXPECT_EQ(kelReadGuildLog().size(), 10u);
    EXPECT_FALSE(exists("DATA/GUILDLOG.TXT"));
}

TEST_F(GuildLog, ACutShortLogReadsTheWholeEntries) {
    kelcharWriteGuildLogEntry(0, "whole");
    kelcharWriteGuildLogEntry(0, "cut");
    std::string file = readFile("DATA/KDATA9.KEL");
    // Two of the three letters of the last text are gone while the count still says 2; the broken
    // entry is dropped and the one before it is kept.
    writeFile("DATA/KDATA9.KEL", file.substr(0, file.size() - 2));
    auto entries = kelReadGuildLog();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Text, "whole");
}

}  // namespace
