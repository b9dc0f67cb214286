// The file statements: record and byte positions, reading past the end, growth, text files,
// exclusive opens, and "\" paths with letter case that differs.
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/vb/vb.h"
#include "tests/support/rules/folder_test.h"

using namespace vb;

namespace {

struct Rec {
    Integer a = 0;
    Long b = 0;
    std::string s;
    FixedString<4> f;
};

// Gives the record's layout one field at a time, and the order of the calls is the order in the
// file. The Integer takes 2 bytes and the Long 4, so at(6) names the offset where the text begins.
// Changing the order or a type here changes the bytes on disk.
template <class A>
void fields(A& a, Rec& r) {
    a("a", r.a);
    a("b", r.b);
    a.at(6);
    a("s", r.s);
    a("f", r.f);
}

class Files : public keldar::test::FolderTest {};

TEST_F(Files, RandomRecordsGrowAndReadPastTheEndAsZeros) {
    std::string p = folder() + "\\DATA\\rec.kel";
    int f = FreeFile();
    Open(p, Mode::Random, f, 16);
    Rec r{7, 100000, "hey", "ab"};
    Put(f, 3, r);
    // Three records of 16 bytes: the fields of record 3 need less than that, but the file still
    // grows to the record's full length.
    EXPECT_EQ(LOF(f), 48);  // records 1 and 2 are holes, record 3 is whole
    Rec back;
    Get(f, 3, back);
    EXPECT_EQ(back.a, 7);
    EXPECT_EQ(back.b, 100000);
    EXPECT_EQ(back.s, "hey");
    EXPECT_EQ(back.f.str(), "ab  ");
    EXPECT_FALSE(Eof(f));
    // The fields start with values other than zero, so that the blanks checked below can only come
    // from Get.
    Rec past{1, 1, "x", "y"};
    Get(f, 9, past);
    EXPECT_TRUE(Eof(f));
    EXPECT_EQ(past.a, 0);
    EXPECT_EQ(past.s, "");
    // Reading past the end still moves the position on, from record 9 to 10.
    EXPECT_EQ(Seek(f), 10);
    Close(f);
}

TEST_F(Files, RecordZeroAndTooLongRecordsAreRefused) {
    int f = FreeFile();
    Open(path("DATA/r.kel"), Mode::Random, f, 8);
    Integer v = 1;
    // One open file serves all the cases, which works because a refused call leaves it open. The
    // ten characters of the long record cannot fit the length of 8 given to Open, and f + 1 is a
    // number nothing was opened on.
    struct Case {
        const char* what;
        std::function<void()> call;
        int number;
    } cases[] = {
        {"get record 0", [&] { Get(f, 0, v); }, 63},
        {"put record -1", [&] { Put(f, -1, v); }, 63},
        {"record longer than Len", [&] { Put(f, 1, std::string("0123456789")); }, 59},
        {"line input on a random file",
         [&] {
             std::string s;
             LineInput(f, s);
         },
         54},
        {"file number not open", [&] { LOF(f + 1); }, 52},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const Error& e) { EXPECT_EQ(e.Number, c.number); }
    }
    Close(f);
}

TEST_F(Files, BinaryPositionsAndLoneStrings) {
    int f = FreeFile();
    Open(path("DATA/b.kel"), Mode::Binary, f);
    // The text contains a zero byte, so its length is passed; without it the string would end
    // after the first byte. The two bytes are the number 5, low byte first, which is the length of
    // the text written next.
    Put(f, 1, std::string("\x05\x00", 2));
    Put(f, 3, std::string("0.97b"));  // a String alone in a byte file carries no length
    Integer n = 42;
    Put(f, n);  // at the current position
    // Two bytes of length, five of text and two for the Integer make 9, so the next position,
    // counted from 1, is 10.
    EXPECT_EQ(LOF(f), 9);
    EXPECT_EQ(Seek(f), 10);
    Integer len = 0;
    Get(f, 1, len);
    // Get fills a string to the size it already has, so it must be made long enough before the
    // call. An empty one would read nothing.
    std::string stamp(static_cast<std::size_t>(len), ' ');
    Get(f, stamp);
    EXPECT_EQ(stamp, "0.97b");
    Integer back = 0;
    Get(f, back);
    EXPECT_EQ(back, 42);
    Long past = 9;
    Get(f, past);
    EXPECT_EQ(past, 0);
    EXPECT_TRUE(Eof(f));
    Close(f);
    // The literal is split because a hex escape takes every hex digit that follows: joined up, the
    // "0" of "0.97b" would become part of "\x00". The count of 9 is needed for the zero bytes.
    EXPECT_EQ(readFile("DATA/b.kel"), std::string("\x05\x00"
                                                  "0.97b"
                                                  "\x2A\x00",
                                                  9));
}

TEST_F(Files, TextFilesWriteLinesAndReadThemBack) {
    int f = FreeFile();
    Open(path("log.txt"), Mode::Output, f);
    Print(f, "one");
    // PrintPart writes no line end, so "tw" and the "o" after it form one line.
    PrintPart(f, "tw");
    Print(f, "o");
    Close(f);
    Open(path("log.txt"), Mode::Append, f);
    Print(f, "three");
    Close(f);
    EXPECT_EQ(readFile("log.txt"), "one\r\ntwo\r\nthree\r\n");
    // A lone line feed and a carriage return with line feed both end a line, an empty line is
    // kept, and the last line counts although nothing ends it.
    writeFile("mixed.txt", "a\nb\r\n\r\nc");
    Open(path("mixed.txt"), Mode::Input, f);
    std::vector<std::string> lines;
    std::string line;
    while (!Eof(f)) {
        LineInput(f, line);
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "", "c"}));
    // At the end of the file LineInput raises instead of giving an empty line, so callers have to
    // ask Eof first, as the loop above does.
    EXPECT_THROW(LineInput(f, line), Error);
    Close(f);
    try {
        Open(path("missing.txt"), Mode::Input, f);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.Number, 53);
        EXPECT_EQ(e.Description, "File not found");
    }
}

TEST_F(Files, BackslashPathsFindNamesIgnoringCase) {
    writeFile("DATA/KData4.kel", "x");
    // The backslashes become slashes, and the names take the letter case found on disk, not the
    // one asked for.
    EXPECT_EQ(hostPath(folder() + "\\data\\KDATA4.KEL"), folder() + "/DATA/KData4.kel");
    int f = FreeFile();
    Open(folder() + "\\Data\\kdata4.KEL", Mode::Input, f);
    Close(f);
    // A new file keeps the letter case it was given.
    Open(folder() + "\\DATA\\New.KEL", Mode::Binary, f);
    Close(f);
    EXPECT_TRUE(exists("DATA/New.KEL"));
    // A call with a pattern starts a search, and calls without arguments continue it until an
    // empty text marks its end. The pattern ignores letter case as well, so "*.kel" also finds
    // New.KEL.
    EXPECT_EQ(Dir(folder() + "\\DATA\\*.kel"), "KData4.kel");
    EXPECT_EQ(Dir(), "New.KEL");
    EXPECT_EQ(Dir(), "");
    Kill(folder() + "\\DATA\\*.KEL");
    EXPECT_FALSE(exists("DATA/New.KEL"));
    // The Kill before removed every match, and a pattern that matches nothing is an error.
    EXPECT_THROW(Kill(folder() + "\\DATA\\*.KEL"), Error);
}

TEST_F(Files, FileSystemStatements) {
    writeFile("a.txt", "abc");
    FileCopy(path("a.txt"), path("b.txt"));
    EXPECT_EQ(readFile("b.txt"), "abc");
    EXPECT_EQ(FileLen(path("b.txt")), 3);
    // The refused rename must leave a.txt in place, because the next line renames it.
    EXPECT_THROW(Name(path("a.txt"), path("b.txt")), Error);  // the target exists
    Name(path("a.txt"), path("c.txt"));
    EXPECT_TRUE(exists("c.txt"));
    MkDir(path("BACKUP"));
    EXPECT_TRUE(pathIsDirectory(path("BACKUP")));
    try {
        MkDir(path("BACKUP"));
        FAIL();
    } catch (const Error& e) { EXPECT_EQ(e.Number, 75); }
    // The new content goes through a temporary file, the target's name with ".tmp" added, which
    // must be gone afterwards.
    writeFileAtomically(path("c.txt"), "new");
    EXPECT_EQ(readFile("c.txt"), "new");
    EXPECT_FALSE(exists("c.txt.tmp"));
}

// The temporary file of a whole-file rewrite: a stale one a killed run left is replaced; a link by
// that name (to a file outside the folder) is refused and its target left untouched; the target
// never becomes a link.
TEST_F(Files, AWholeFileRewriteNeverWritesThroughALinkAndReplacesAStaleTemporaryFile) {
    writeFile("DATA/store.kel", "old");
    writeFile("DATA/store.kel.tmp", "half a file from a killed run");
    writeFileAtomically(path("DATA/store.kel"), "new");
    EXPECT_EQ(readFile("DATA/store.kel"), "new");
    EXPECT_FALSE(exists("DATA/store.kel.tmp"));

    writeFile("outside.txt", "precious");
    // The link takes exactly the name of the temporary file, so a rewrite that simply opened that
    // name would overwrite outside.txt.
    ASSERT_EQ(::symlink(path("outside.txt").c_str(), path("DATA/store.kel.tmp").c_str()), 0);
    try {
        writeFileAtomically(path("DATA/store.kel"), "newer");
        FAIL() << "wrote through a link";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number, errPermissionDenied);
        EXPECT_NE(e.Description.find("store.kel.tmp"), std::string::npos) << e.Description;
    }
    EXPECT_EQ(readFile("outside.txt"), "precious");
    EXPECT_EQ(readFile("DATA/store.kel"), "new");
    struct stat st;
    // lstat looks at the name itself. stat would follow a link and report a regular file even if
    // the target had become one.
    ASSERT_EQ(::lstat(path("DATA/store.kel").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

TEST_F(Files, AMissingFolderIsPathNotFoundAndAMissingFileFileNotFound) {
    writeFile("a.txt", "abc");
    const std::string noFolder = folder() + "\\NOTHERE\\x.kel";
    const std::string noFile = folder() + "\\DATA\\missing.kel";
    int f = FreeFile();
    // A missing folder gives 76 and a missing file in an existing folder 53, whichever statement
    // meets it. All the Open cases share the number f, so one that failed but kept the number in
    // use would disturb the next.
    struct Case {
        const char* what;
        std::function<void()> call;
        int number;
    } cases[] = {
        {"input, no folder", [&] { Open(noFolder, Mode::Input, f); }, 76},
        {"output, no folder", [&] { Open(noFolder, Mode::Output, f); }, 76},
        {"random, no folder", [&] { Open(noFolder, Mode::Random, f, 16); }, 76},
        {"input, no file", [&] { Open(noFile, Mode::Input, f); }, 53},
        {"copy into no folder", [&] { FileCopy(path("a.txt"), noFolder); }, 76},
        {"copy of no file", [&] { FileCopy(noFile, path("b.txt")); }, 53},
        {"kill in no folder", [&] { Kill(noFolder); }, 76},
        {"kill of no file", [&] { Kill(noFile); }, 53},
        {"length of no file", [&] { FileLen(noFile); }, 53},
        {"rename into no folder", [&] { Name(path("a.txt"), noFolder); }, 76},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const Error& e) { EXPECT_EQ(e.Number, c.number) << e.Description; }
    }
    // A failed Open must leave its file number free.
    EXPECT_FALSE(IsOpen(f));
}

TEST_F(Files, AnExclusiveOpenRefusesOtherOpeners) {
    std::string p = path("DATA/KDATA13.KEL");
    writeFile("DATA/KDATA13.KEL", "lib");
    int f = FreeFile();
    Open(p, Mode::Binary, f, 0, Access::ReadWrite, Lock::LockReadWrite);
    // Another process trying the same open gets "Permission denied".
    pid_t child = fork();
    // The child reports through its exit code, since a failed expectation recorded in its copy of
    // the test would not reach the parent.
    if (child == 0) {
        int code = 0;
        try {
            Open(p, Mode::Binary, FreeFile(), 0, Access::ReadWrite, Lock::LockReadWrite);
        } catch (const Error& e) { code = e.Number; }
        // _exit skips destructors and exit handlers, so the child does not run the clean-up that
        // belongs to the parent.
        _exit(code == 70 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    Close(f);
    // Once closed, the file can be opened exclusively again, so the lock does not outlast its file
    // number.
    Open(p, Mode::Binary, f, 0, Access::ReadWrite, Lock::LockReadWrite);
    Close(f);
}

// A folder or file the user may not write is "Permission denied" on every path that writes: a
// new file there, a write into a read-only file opened without an access clause, its growth.
// Run in a child without root's rights, which pass over file modes.
TEST_F(Files, WritesThatAreNotAllowedArePermissionDenied) {
    writeFile("DATA/ro.kel", "abcd");
    ASSERT_EQ(::chmod(path("DATA/ro.kel").c_str(), 0444), 0);
    ASSERT_EQ(::chmod(path("DATA").c_str(), 0555), 0);
    // The child may run as another user, who needs to pass through this folder to reach DATA.
    ASSERT_EQ(::chmod(folder().c_str(), 0755), 0);
    pid_t child = fork();
    if (child == 0) {
        // The group is changed first, because a process that has given up root may no longer
        // change it. Exit code 3 tells a failed change of user from a wrong result, which gives 1.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(3);
        int wrong = 0;
        // The description names the cause and the file, for a message the player can act on.
        auto expectDenied = [&](const std::function<void()>& call, const std::string& file) {
            try {
                call();
                ++wrong;
            } catch (const Error& e) {
                if (e.Number != errPermissionDenied || e.Description != "Permission denied: " + file) ++wrong;
            }
        };
        const std::string ro = path("DATA/ro.kel");
        expectDenied([&] { Open(path("DATA/new.kel"), Mode::Binary, FreeFile()); }, path("DATA/new.kel"));
        expectDenied([&] { Open(path("DATA/new.kel"), Mode::Random, FreeFile(), 16); }, path("DATA/new.kel"));
        int f = FreeFile();
        // Without an access clause a read-only file still opens, and the refusal comes with the
        // first Put.
        Open(ro, Mode::Binary, f);  // still readable
        std::string got(4, ' ');
        Get(f, 1, got);
        if (got != "abcd") ++wrong;
        expectDenied([&] { Put(f, 1, Integer(1)); }, ro);
        // The file has 4 bytes, so a write at position 10 would have to make it grow, unlike the
        // overwrite at position 1.
        expectDenied([&] { Put(f, 10, Integer(1)); }, ro);
        Close(f);
        expectDenied([&] { writeFileAtomically(path("DATA/new.kel"), "x"); }, path("DATA/new.kel"));
        _exit(wrong == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ::chmod(path("DATA").c_str(), 0755);
    // The folder's mode is put back before this check, because a failed ASSERT leaves the test at
    // once and the files in a folder without write permission could not be deleted.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
