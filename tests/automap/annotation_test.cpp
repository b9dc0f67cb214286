// Notes on automap squares: the two data files through writing, editing, reading and deleting.
#include <gtest/gtest.h>

#include "dungeon/automap_file.h"
#include "dungeon/windows/automap_window.h"
#include "dungeon/windows/frmAutoMap.h"
#include "platform/forms/testing.h"
#include "platform/vb/cp1252.h"
#include "platform/vb/files.h"
#include "startup/data_dump.h"
#include "startup/globals.h"
#include "tests/dungeon_window/dungeon_fixture.h"
#include "tools/viewsheet/view_rig.h"

namespace keldar::test {
namespace {

// Drives the automap window's note commands against real data files and checks the resulting
// bytes, mask bits and dialogs. SetUp loads a level, opens its automap file and then shows the
// window. The write helper selects a square, queues the answer and calls the window; the tests
// then read the files directly or through kelAutomapReadNotes. The window pointer is borrowed from
// frmAutoMap and must not be used once TearDown has unloaded the form.
class Annotations : public InDungeonTest {
protected:
    void SetUp() override {
        InDungeonTest::SetUp();
        ASSERT_TRUE(viewrig::makeSurfaces(builtGameFolder()));
        ASSERT_TRUE(kelmazLoadLevel(0));
        ASSERT_TRUE(kelmazOpenAutoMap());
        kelShowAutoMapWindow();
        vb::testing::flush();
        w = frmAutoMap.instance();
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp, when the window may never have been loaded.
        if (frmAutoMap.isLoaded()) frmAutoMap.Unload();
        InDungeonTest::TearDown();
    }
    bool write(vb::Integer x, vb::Integer y, const std::string& text) {
        w->selectSquare(x, y);
        // The answer must be queued before the call that opens the input box. The false argument
        // adds a note; the edit test passes true.
        dialogs->answerText(text);
        return w->modWriteAnnotation(false);
    }
    static vb::Long mask(vb::Integer x, vb::Integer y) {
        vb::Long m = 0;
        vb::Get(giAutoMapFile, kelmazAutoMapRecord(1, x, y), m);
        return m;
    }
    bool noteFiles() const { return exists("DATA/KDATA34.KEL") || exists("DATA/KDATA35.KEL"); }
    frmAutoMapForm* w = nullptr;
};

TEST_F(Annotations, TheFirstNoteCreatesBothFilesAndMarksTheSquare) {
    ASSERT_FALSE(noteFiles());
    EXPECT_FALSE(write(17, 19, "")) << "an empty answer writes nothing";
    EXPECT_FALSE(noteFiles());
    ASSERT_TRUE(write(17, 19, "Beware"));
    const std::string texts = readFile("DATA/KDATA34.KEL"), index = readFile("DATA/KDATA35.KEL");
    EXPECT_EQ(texts, std::string("\x01\x00", 2) + "Beware -- Ann");
    // The explicit length is needed because a plain literal would end at its first zero byte. Low
    // byte first, the values are 1, 1, 17, 19, the four-byte start 3 and the length 13: the text
    // begins at the third byte, counted from one, after the two-byte count.
    EXPECT_EQ(index, std::string("\x01\x00"
                                 "\x01\x00"
                                 "\x11\x00"
                                 "\x13\x00"
                                 "\x03\x00\x00\x00"
                                 "\x0D\x00",
                                 14));
    EXPECT_NE(mask(17, 19) & (1L << AutoMapBits::Annotation), 0);
    // keldump reads the pair back, each checked against the other.
    const DumpContext beside{folder() + "/DATA"};
    DumpResult dumped = dumpDataFile("KDATA35.KEL", index, beside);
    EXPECT_TRUE(dumped.damage.empty()) << dumped.text;
    EXPECT_NE(dumped.text.find("Notes(0).Text=\"Beware -- Ann\""), std::string::npos) << dumped.text;
    EXPECT_TRUE(dumpDataFile("KDATA34.KEL", texts, beside).damage.empty());
    EXPECT_FALSE(dumpDataFile("KDATA35.KEL", index.substr(0, 13), beside).damage.empty());
    // A count of 2 contradicts the index on disk, which still lists one note.
    EXPECT_FALSE(dumpDataFile("KDATA34.KEL", std::string("\x02\x00", 2) + "Beware -- Ann", beside).damage.empty());
    w->selectSquare(17, 19);
    dialogs->clear();
    EXPECT_EQ(w->modGetAnnotation(true), "Beware -- Ann");
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].title, "Annotation at 17,19,1");
}

TEST_F(Annotations, DeletingPacksTheRestAndTheLastDeleteRemovesBothFiles) {
    ASSERT_TRUE(write(1, 1, "one"));
    ASSERT_TRUE(write(2, 2, "two"));
    ASSERT_TRUE(write(3, 3, "three"));
    w->selectSquare(2, 2);
    dialogs->answer(vb::vbYes);
    ASSERT_TRUE(w->modDeleteAnnotation());
    // The texts lie end to end without separators, so removing the ten bytes of "two -- Ann" moves
    // the third text's start from 23 to 13; reading it back whole shows that the index followed.
    EXPECT_EQ(readFile("DATA/KDATA34.KEL"), std::string("\x02\x00", 2) + "one -- Annthree -- Ann");
    const std::vector<AutoMapNote> notes = kelAutomapReadNotes();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1].text, "three -- Ann");
    EXPECT_EQ(mask(2, 2) & (1L << AutoMapBits::Annotation), 0);
    // A No keeps the note.
    w->selectSquare(1, 1);
    dialogs->answer(vb::vbNo);
    EXPECT_FALSE(w->modDeleteAnnotation());
    EXPECT_EQ(kelAutomapReadNotes().size(), 2u);
    for (vb::Integer s : {1, 3}) {
        w->selectSquare(s, s);
        dialogs->answer(vb::vbYes);
        ASSERT_TRUE(w->modDeleteAnnotation());
    }
    EXPECT_FALSE(noteFiles());
}

TEST_F(Annotations, EditingAnsweredNoKeepsBothAndOneDeleteRemovesBoth) {
    ASSERT_TRUE(write(5, 5, "old"));
    w->selectSquare(5, 5);
    dialogs->clear();
    dialogs->answerText("new");
    // The text goes to the edit box, which comes first, and the No to the question after it, so
    // the old note stays beside the new one.
    dialogs->answer(vb::vbNo);
    ASSERT_TRUE(w->modWriteAnnotation(true));
    EXPECT_EQ(dialogs->shown.front().defaultText, "old -- Ann") << "the edit box starts with the stored text";
    EXPECT_EQ(w->modGetAnnotation(false), "new -- Ann");
    // The same square on another level is another note.
    kelAutomapWriteNotes([] {
        auto n = kelAutomapReadNotes();
        n.push_back({2, 5, 5, "deeper"});
        return n;
    }());
    dialogs->answer(vb::vbYes);
    // Three notes are stored now, two of them on this square of level 1; one Yes removes both and
    // leaves the one on level 2.
    ASSERT_TRUE(w->modDeleteAnnotation());
    const std::vector<AutoMapNote> left = kelAutomapReadNotes();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].level, 2);
}

TEST_F(Annotations, TextOutsideTheCodePageIsStoredWithQuestionMarks) {
    // The bytes C3 A9 become the single byte E9, while the three-byte character has no place in
    // code page 1252 and becomes one question mark.
    ASSERT_TRUE(write(4, 4, "caf\xC3\xA9 \xE2\x98\x83"));
    EXPECT_EQ(kelAutomapReadNotes().at(0).text, "caf\xE9 ? -- Ann");
    w->selectSquare(4, 4);
    EXPECT_EQ(vb::cp1252ToUtf8(w->modGetAnnotation(false)), "caf\xC3\xA9 ? -- Ann");
}

TEST_F(Annotations, TheMenuOffersReadingEditingAndDeletingOnANotedSquare) {
    ASSERT_TRUE(write(17, 19, "here"));
    const vb::Integer rows = gudtLevelHeader.Rows;
    // Squares are 14 pixels apart and row 1 is at the bottom, so this aims at the middle of square
    // 17,19: x = 16 * 14 + 7 = 231.
    w->picMaze_MouseDown(vb::vbRightButton, 0, (17 - 1) * 14 + 7, static_cast<vb::Single>((rows - 19) * 14 + 7));
    EXPECT_FALSE(frmMain->AutomapWindowBase(1).Enabled());
    for (vb::Integer i = 2; i <= 4; ++i) EXPECT_TRUE(frmMain->AutomapWindowBase(i).Enabled()) << i;
}

}  // namespace
}  // namespace keldar::test
