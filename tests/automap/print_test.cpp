// Printing the automap's level: the inverted copy, one page in a PDF file, and the capture routine.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdlib>

#include "dungeon/automap_file.h"
#include "dungeon/windows/automap_window.h"
#include "dungeon/windows/frmAutoMap.h"
#include "monsters/room_groups.h"
#include "platform/forms/printer.h"
#include "platform/forms/testing.h"
#include "platform/vb/files.h"
#include "shell/frmPrint.h"
#include "shell/key_handler.h"
#include "shell/window_layout.h"
#include "tests/dungeon_window/dungeon_fixture.h"
#include "tools/viewsheet/view_rig.h"

namespace keldar::test {
namespace {

// Each test starts with a dungeon level loaded, the automap window open and the printer directed
// into a PDF in a temporary folder. Tests then read the inverted copy from the print window or run
// the print routine, directly or through the key handler, and judge the result by the pages found
// in that PDF. The environment variable, the two windows and the print job outlive a single call,
// so TearDown has to undo them before the next test.
class AutomapPrint : public InDungeonTest {
protected:
    void SetUp() override {
        InDungeonTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath("map.pdf").toStdString();
        setenv("KELDAR_PRINTER_PDF", pdf.c_str(), 1);
        ASSERT_TRUE(viewrig::makeSurfaces(builtGameFolder()));
        ASSERT_TRUE(kelmazLoadLevel(0));
        ASSERT_TRUE(kelmazOpenAutoMap());
        // Marks square (2, 2) as visited in the automap file. It has to come before the window is
        // shown, so that the picture drawn there already holds one visited square among unknown
        // ones.
        vb::Put(giAutoMapFile, kelmazAutoMapRecord(1, 2, 2), vb::Long{1L << AutoMapBits::Visited});
        kelShowAutoMapWindow();
        vb::testing::flush();
    }
    void TearDown() override {
        if (frmPrint.isLoaded()) frmPrint.Unload();
        if (frmAutoMap.isLoaded()) frmAutoMap.Unload();
        // Ends an open print job while the PDF path is still set and its folder still exists; the
        // folder goes only when the fixture is destroyed.
        vb::Printer().EndDoc();
        unsetenv("KELDAR_PRINTER_PDF");
        InDungeonTest::TearDown();
    }
    // Counts page objects in the raw bytes of the PDF. A file that cannot be opened gives 0, so a
    // test can ask before anything was printed. The pattern skips the /Pages tree node, which
    // would otherwise count as one more page.
    int pages() const {
        QFile f(QString::fromStdString(pdf));
        if (!f.open(QIODevice::ReadOnly)) return 0;
        return static_cast<int>(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page\\b(?!s)")));
    }
    QTemporaryDir dir;
    std::string pdf;
};

TEST_F(AutomapPrint, ThePrintWindowHoldsTheMapInverted) {
    frmPrintForm& p = *frmPrint;
    const QImage copy = p.picMaze.persistentImage();
    const int rows = gudtLevelHeader.Rows;
    // Squares are 14 pixels wide and 7 more reaches the centre, so this is pixel (77, 77). The
    // mask drops the alpha byte.
    EXPECT_EQ(copy.pixel(5 * 14 + 7, 5 * 14 + 7) & 0xFFFFFF, 0x7F7F7Fu) << "grey of an unknown square";
    // Map rows count from the bottom but pixels from the top: square (2, 2) has its centre at x =
    // 14 + 7 = 21 and, with 30 rows say, at y = 28 * 14 + 7 = 399.
    EXPECT_EQ(copy.pixel(14 + 7, (rows - 2) * 14 + 7) & 0xFFFFFF, 0xFFFFFFu) << "black of a visited square";
    EXPECT_EQ(p.Tag(), "");
}

// The automap window keeps its place, size and state: printing takes the whole map from its
// picture, not from what the window shows.
TEST_F(AutomapPrint, PrintingGivesOnePageAndLeavesTheAutomapAsItWas) {
    frmAutoMapForm& map = *frmAutoMap;
    map.Move(600, 450, 3600, 3900);
    vb::testing::flush();
    // Read back after the flush, so the comparison is with the place and size the window really
    // took.
    const vb::Single left = map.Left(), top = map.Top(), width = map.Width(), height = map.Height();
    const std::string tag = map.Tag();
    kelPrintAutomapLevel();
    EXPECT_FALSE(frmPrint.isLoaded());
    EXPECT_EQ(pages(), 1);
    EXPECT_EQ(map.Left(), left);
    EXPECT_EQ(map.Top(), top);
    EXPECT_EQ(map.Width(), width);
    EXPECT_EQ(map.Height(), height);
    EXPECT_EQ(map.Tag(), tag);
    EXPECT_EQ(map.WindowState(), vb::vbNormal);
    for (const auto& box : dialogs->shown) EXPECT_NE(box.kind, "MsgBox") << box.prompt;
}

TEST_F(AutomapPrint, AltRPrintsOnlyOutsideAFightAndWithTheAutomapOpen) {
    auto altR = [] {
        vb::Integer key = 'R', alt = 4;
        kelcharProcessKey(key, alt);
    };
    using Lines = std::vector<std::string>;
    // Reading the messages also empties them; this call discards those left from SetUp, so each
    // later check sees only its own key press.
    messages();
    gudtRoomGroups(0).Count = 2;
    gudtRoomGroups(0).MonsterIndex = 1;
    gudtRoomGroups(0).Hostile = 1;
    altR();
    EXPECT_EQ(messages(), (Lines{"Cannot print the Automap while in Combat!"}));
    EXPECT_EQ(pages(), 0);

    gudtRoomGroups(0).Hostile = 0;  // monsters that do not fight leave time to print
    altR();
    EXPECT_EQ(messages(), (Lines{"Printing Current Automap Level..."}));
    EXPECT_FALSE(frmPrint.isLoaded()) << "the print window is gone once it has printed";
    EXPECT_EQ(pages(), 1);
    // Empties the room again, so that the last refusal can come only from the closed automap.
    gudtRoomGroups(0) = MonsterGroup{};

    frmAutoMap.Unload();
    altR();
    EXPECT_EQ(messages(), (Lines{"Must have Automap open to print!"}));
}

TEST_F(AutomapPrint, TheHeadingNamesTheVersionAndTheLevel) {
    EXPECT_EQ(kelPrintHeading(1), "Keldar 0.97b, Level 1");
    EXPECT_EQ(kelPrintHeading(12), "Keldar 0.97b, Level 12");
}

TEST_F(AutomapPrint, NoTargetMeansNothingDrawn) {
    EXPECT_FALSE(prnPrintClient(0, 50, 100, 100, 100, *frmAutoMap, 10, 10));
}

}  // namespace
}  // namespace keldar::test
