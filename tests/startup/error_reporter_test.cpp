// The error reporter's log line and where a shown error goes; the shared helpers.
#include <gtest/gtest.h>

#include <regex>

#include "characters/game_state.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"
#include "startup/vocabulary.h"
#include "tests/support/rules/folder_test.h"

using namespace keldar;

namespace {

// Adds nothing to FolderTest and only gives these tests a suite name of their own.
class Reporter : public test::FolderTest {};

// Each report appends one line ending in CR LF. Quotes inside the text are written as they are,
// neither doubled nor escaped, so the text of a line runs to its last quote.
TEST_F(Reporter, NoSwitchesLogsOneQuotedLineAndShowsNothing) {
    // The whole part of the serial is the day and the fraction the time, so the two are added.
    // With the clock fixed, 19:41:08 must print as 7:41:08 PM.
    vb::clock::setManual(vb::DateTime{vb::DateSerial(2026, 12, 21).serial + vb::TimeSerial(19, 41, 8).serial});
    kelReportError("Error 'File not found' occurred in MAINSHD:kelReadInfoFile");
    kelReportError("a \"quoted\" text");
    EXPECT_EQ(readFile("KERROR.TXT"),
              "12/21/2026 7:41:08 PM - \"Error 'File not found' occurred in MAINSHD:kelReadInfoFile\"\r\n"
              "12/21/2026 7:41:08 PM - \"a \"quoted\" text\"\r\n");
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(Reporter, DebugShowsABoxOutsideAGame) {
    gbDebug = true;
    // With the log switched off as well, the box is the only place the text can go, and no log
    // file may appear.
    gbDebugFile = false;
    kelReportError("boom");
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].prompt, "boom");
    EXPECT_EQ(dialogs->shown[0].title, "Error!");
    EXPECT_EQ(dialogs->shown[0].icon(), vb::vbExclamation);
    EXPECT_FALSE(exists("KERROR.TXT"));
    // In a game the text goes to the message line, not a box.
    gbInGame = true;
    kelReportError("in game");
    // The count is still 1 from the first report, so the second opened no box.
    EXPECT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(notices->messages, std::vector<std::string>{"in game"});
}

// The callback runs while the outer box is up, which is how a report comes to be made inside
// another one. The inner text must reach the log without opening a second box.
TEST_F(Reporter, AReportMadeWhileShowingOneIsOnlyLogged) {
    gbDebug = true;
    int nested = 0;
    dialogs->onShow = [&](const vb::ShownBox&) {
        // The counter limits the callback to one nested report. If a second box did open, the test
        // would fail on the count instead of recursing without end.
        if (nested++ == 0) kelReportError("inner");
    };
    kelReportError("outer");
    EXPECT_EQ(dialogs->shown.size(), 1u);
    std::string log = readFile("KERROR.TXT");
    EXPECT_NE(log.find("\"inner\""), std::string::npos);
    EXPECT_NE(log.find("\"outer\""), std::string::npos);
}

TEST_F(Reporter, AnUnwritableLogRaisesNothing) {
    // The folder does not exist, so the log cannot be created; the reporter has to swallow its own
    // failure.
    gsBasePath = folder() + "\\no such folder\\";
    EXPECT_NO_THROW(kelReportError("lost"));
}

// kelGuard runs the callable and turns a thrown error into a report built from the error's text,
// the place name and the suffix. It returns false after an error and true otherwise.
TEST_F(Reporter, GuardBuildsTheConventionalMessage) {
    bool ok = kelGuard("MAINSHD:kelReadInfoFile", "!", [] { vb::raise(vb::errSubscript); });
    EXPECT_FALSE(ok);
    // The error number is still readable after the guard returns; 9 is "Subscript out of range".
    EXPECT_EQ(vb::Err().Number, 9);
    EXPECT_NE(readFile("KERROR.TXT").find("\"Error 'Subscript out of range' occurred in MAINSHD:kelReadInfoFile!\""),
              std::string::npos);
    // A std exception is reported as the runtime error it stands for.
    kelGuard("X:y", "", [] { throw std::bad_alloc(); });
    // With an empty suffix the closing quote follows the place name directly.
    EXPECT_NE(readFile("KERROR.TXT").find("Error 'Out of memory' occurred in X:y\""), std::string::npos);
    EXPECT_TRUE(kelGuard("X:z", "", [] {}));
}

TEST_F(Reporter, BitHelpers) {
    EXPECT_TRUE(TestBit(0, vb::Currency(1)));
    EXPECT_FALSE(TestBit(1, vb::Currency(1)));
    EXPECT_TRUE(TestBit(30, vb::Currency(1 << 30)));
    // The last argument is a truth value: -1 sets the bit and 0 clears it. Bit 3 is worth 8, so
    // clearing it in 12 leaves 4, and clearing it where it is not set changes nothing.
    EXPECT_EQ(SetBit(3, vb::Currency(0), -1), 8);
    EXPECT_EQ(SetBit(3, vb::Currency(8), 0), 0);
    EXPECT_EQ(SetBit(3, vb::Currency(0), 0), 0);
    EXPECT_EQ(SetBit(3, vb::Currency(12), 0), 4);
    struct Case {
        int bit;
        // Bit 30 is the highest that works, as 2^31 no longer fits a signed 32-bit number. Bits 31
        // and 35 therefore overflow, while 36 and -1 are refused as bad subscripts.
        int number;
    } errors[] = {{31, vb::errOverflow}, {35, vb::errOverflow}, {36, vb::errSubscript}, {-1, vb::errSubscript}};
    for (auto c : errors) {
        SCOPED_TRACE(c.bit);
        try {
            TestBit(static_cast<vb::Integer>(c.bit), vb::Currency(1));
            // Reached only if TestBit returns normally; without it a missing error would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) { EXPECT_EQ(e.Number, c.number); }
    }
}

TEST_F(Reporter, MoneyAndPathHelpers) {
    EXPECT_EQ(FormatMoney(vb::Currency(1200000), 0), "1,200,000");
    EXPECT_EQ(FormatMoney(vb::Currency(0), 0), "0");
    EXPECT_EQ(FormatMoney(vb::Currency::fromDouble(0.4), 0), "0");
    // A second argument of -1 gives an empty text even for an amount that is not zero.
    EXPECT_EQ(FormatMoney(vb::Currency(5), -1), "");
    EXPECT_EQ(FormatMoney(vb::Currency(-1500), 0), "-1,500");
    EXPECT_EQ(AddBackslash("C:\\GAMES"), "C:\\GAMES\\");
    EXPECT_EQ(AddBackslash("C:\\"), "C:\\");
    // An empty path becomes a lone backslash, while a path that already ends in one is left alone.
    EXPECT_EQ(AddBackslash(""), "\\");

    writeFile("DATA/KDATA4.KEL", "x");
    // The name carries a NUL and trailing blanks, like text from a fixed-length buffer. FileExists
    // cuts them off in the caller's own string, which the check on p confirms.
    std::string p = gsBasePath + "DATA\\KDATA4.KEL" + std::string(1, '\0') + "   ";
    EXPECT_TRUE(FileExists(p));
    EXPECT_EQ(p, gsBasePath + "DATA\\KDATA4.KEL");
    EXPECT_FALSE(FileExists(gsBasePath + "DATA\\NOPE.KEL"));
    EXPECT_FALSE(FileExists(gsBasePath + "DATA"));  // a folder is not a file
}

TEST_F(Reporter, AFileLockedByAnotherOpenerExists) {
    writeFile("DATA/KDATA13.KEL", "lib");
    int f = vb::FreeFile();
    // The lock denies reading and writing to any other opener, so a test for existence that
    // treated a refused open as "not there" would fail here.
    vb::Open(path("DATA/KDATA13.KEL"), vb::Mode::Binary, f, 0, vb::Access::ReadWrite, vb::Lock::LockReadWrite);
    EXPECT_TRUE(FileExists(gsBasePath + "DATA\\KDATA13.KEL"));
    vb::Close(f);
}

}  // namespace
