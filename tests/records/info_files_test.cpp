// The indexed text files.
#include <gtest/gtest.h>

#include "platform/vb/vb.h"
#include "startup/info_files.h"
#include "tests/support/rules/folder_test.h"

namespace keldar {
namespace {

class InfoFiles : public test::FolderTest {
protected:
    // No log file reads as an empty log, so a test can check that nothing was reported without
    // first asking whether the file exists.
    std::string log() { return exists("KERROR.TXT") ? readFile("KERROR.TXT") : ""; }
};

TEST_F(InfoFiles, TextsAreFoundThroughTheIndex) {
    std::string bytes = packInfoFile({"The first.", "", "Third \"text\"\r\nwith a break."});
    // Text 0's position is the Long at byte 3, text 2's the Long at byte 11.
    EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 15);
    // Text 0 takes 2 length bytes and 10 characters from byte 15, and the empty text 1 takes only
    // its 2 length bytes, so text 2 starts at byte 29.
    EXPECT_EQ(static_cast<unsigned char>(bytes[10]), 15 + 2 + 10 + 2);
    writeFile("DATA/KDATA19.KEL", bytes);
    EXPECT_EQ(kelReadInfoFile("KDATA19.KEL", 0), "The first.");
    EXPECT_EQ(kelReadInfoFile("KDATA19.KEL", 1), "");
    EXPECT_EQ(kelReadInfoFile("KDATA19.KEL", 2), "Third \"text\"\r\nwith a break.");
    EXPECT_EQ(kelReadInfoFile("KDATA19.KEL", 3), "");
    EXPECT_EQ(kelReadInfoFile("KDATA19.KEL", -1), "");
    EXPECT_EQ(kelReadInfoFile("KDATA31.KEL", 0), "");  // missing
    // Opening a missing file in VB's Binary mode would create it, so this checks that asking for a
    // text leaves no empty file behind.
    EXPECT_FALSE(exists("DATA/KDATA31.KEL"));
    EXPECT_EQ(log(), "");
}

// Texts may lie anywhere after the index, in any order.
TEST_F(InfoFiles, TextsInAnyOrderAfterTheIndex) {
    // The count and two positions fill bytes 1 to 10. Five filler bytes at 15 to 19 leave a gap
    // that belongs to no text, so a reader that went through the texts in sequence would go wrong.
    vb::Packer p;
    p.put(vb::Integer(2));
    p.put(vb::Long(20));       // text 0 at byte 20
    p.put(vb::Long(11));       // text 1 at byte 11
    p.put(std::string("bb"));  // bytes 11-14
    p.putBytes("\0\0\0\0\0", 5);
    p.put(std::string("a"));  // bytes 20-22
    std::string bytes(p.out.begin(), p.out.end());
    writeFile("DATA/KDATA39.KEL", bytes);
    EXPECT_EQ(kelReadInfoFile("KDATA39.KEL", 1), "bb");
    EXPECT_EQ(kelReadInfoFile("KDATA39.KEL", 0), "a");
}

TEST_F(InfoFiles, DamagedFilesAreReportedAndGiveTheEmptyText) {
    // Builds a file with one index entry, whatever count it claims. The count and the entry take 6
    // bytes, so the rest begins at byte 7, the position used by the cases that reach a text.
    auto withIndex = [](vb::Integer n, vb::Long position, const std::string& rest) {
        vb::Packer p;
        p.put(n);
        p.put(position);
        std::string b(p.out.begin(), p.out.end());
        return b + rest;
    };
    std::string negLength = withIndex(1, 7, std::string("\xFF\xFF", 2));
    struct Case {
        const char* what;
        std::string bytes;
        vb::Integer number;
        const char* error;
    };
    // With a count of 30, text 5 passes the range check, but its entry would begin at byte 23 of a
    // 9-byte file. For text 8192, 4 * 8192 = 32768 is one more than an Integer can hold.
    const Case cases[] = {
        {"a position beyond the end", withIndex(1, 5000, ""), 0, "Input past end of file"},
        {"a position of 0", withIndex(1, 0, ""), 0, "Bad record number"},
        {"a negative position", withIndex(1, -9, ""), 0, "Bad record number"},
        {"a negative length", negLength, 0, "Invalid procedure call or argument"},
        {"a length beyond the end", withIndex(1, 7, std::string("\x10\x00xyz", 5)), 0, "Input past end of file"},
        {"a count larger than the index", withIndex(30, 7, std::string("\x01\x00z", 3)), 5, "Input past end of file"},
        {"text 8192", withIndex(32767, 7, ""), 8192, "Overflow"},
        {"an empty file", "", 0, "Input past end of file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is removed before each case, so an entry from the case before cannot satisfy the
        // search below.
        if (exists("KERROR.TXT")) vb::Kill(path("KERROR.TXT"));
        writeFile("DATA/KDATA16.KEL", c.bytes);
        EXPECT_EQ(kelReadInfoFile("KDATA16.KEL", c.number), "");
        EXPECT_NE(log().find(std::string("Error '") + c.error + "' occurred in MAINSHD:kelReadInfoFile."),
                  std::string::npos)
            << log();
    }
    // Every failed read above must have closed its file, or number 1 would still be in use.
    EXPECT_FALSE(vb::IsOpen(1));
}

TEST_F(InfoFiles, TheIndexAddressesAtMost8191Texts) {
    // The index for 8191 texts ends at byte 2 + 4 * 8191 = 32766, just within the Integer range;
    // one more text would take it to 32770. The last valid number is 8190.
    std::vector<std::string> texts(8191, "x");
    std::string bytes = packInfoFile(texts);
    writeFile("DATA/KDATA33.KEL", bytes);
    EXPECT_EQ(kelReadInfoFile("KDATA33.KEL", 8190), "x");
    texts.push_back("y");
    EXPECT_THROW(packInfoFile(texts), vb::Error);
    // The length before a text is an Integer, so 32767 characters are the most it can state.
    EXPECT_THROW(packInfoFile({std::string(32768, 'z')}), vb::Error);
}

}  // namespace
}  // namespace keldar
