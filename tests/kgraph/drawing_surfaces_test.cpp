// The start-up's connection to the graphic server: an unregistered server is registered by the
// game folder's REGSVR32 and created on the second attempt; the surfaces take the server's
// pictures; the release gives everything back.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/forms/forms.h"
#include "platform/win32/gdi.h"
#include "platform/win32/surface.h"
#include "shell/drawing_surfaces.h"
#include "startup/globals.h"
#include "startup/windows/frmWelcome.h"
#include "tests/kgraph/server_fixture.h"

namespace fs = std::filesystem;

namespace keldar {
namespace {

// Builds a game folder with its own copy of the graphic server and of the registration tool, then
// lets tests run the start-up's surface step against it. The count of live graphics objects taken
// beforehand is the mark the release has to return to.
class StartUpGraphics : public test::ServerFolderTest {
protected:
    void SetUp() override {
        test::ServerFolderTest::SetUp();
        // A failed assertion in the base set-up returns from that function alone, so without this
        // check the copying below would go on with no folder prepared.
        if (HasFatalFailure()) return;
        // A program folder whose name holds a blank, as "Program Files" would.
        game = path("Keldar II");
        fs::create_directories(game + "/DATA");
        fs::copy_file(library(), game + "/DATA/KGRAPH32.DLL");
        fs::copy_file(path("REGSVR32"), game + "/REGSVR32");
        // The trailing backslash belongs to the base path, since file names are appended to it.
        gsBasePath = game + "\\";
        gbEnding = false;
        gdiObjectsBefore = win32::liveObjectCount();
    }
    void TearDown() override {
        // The order matters: surfaces and server go first, then the forms, and the base clears up
        // last, when nothing uses its folder any more. Unloading the forms also drops the caption
        // handler, which points into this fixture.
        kelReleaseDCs();
        vb::unloadAllForms();
        gbEnding = false;
        test::ServerFolderTest::TearDown();
    }
    // Shows the welcome window, whose loading label records every caption it is given.
    void showWelcome() {
        // Attached before the window is shown, so that no caption is missed.
        frmWelcome->lblLoading.Change = [this] { captions.push_back(frmWelcome->lblLoading.Caption()); };
        frmWelcome->Show();
    }
    // Runs the start-up's surface step; true when it ended the program.
    static bool configure() {
        return endsTheProgram([] { kelmazConfigureDCs(); });
    }
    // Asking for a surface counts as its first use and fills it, so calling this changes the
    // number of live objects. A handle without a surface gives an empty size.
    static QSize sizeOf(vb::Long dc) {
        win32::Surface* s = win32::surfaceOf(dc);
        return s ? s->image.size() : QSize();
    }

    std::string game;
    std::vector<std::string> captions;
    int gdiObjectsBefore = 0;
};

TEST_F(StartUpGraphics, UnregisteredServerIsRegisteredByTheToolThenCreated) {
    // Makes sure the server is unknown at the start; otherwise the first attempt would succeed and
    // the tool would not be tested.
    ASSERT_EQ(classesValue("KeldarGraphicServer32.Interface\\CLSID"), "");
    showWelcome();
    EXPECT_FALSE(configure());

    // The prompt after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(dialogs->shown.empty()) << dialogs->shown.front().prompt;
    ASSERT_FALSE(gobjGraphicServer.isNothing());
    const std::string clsid = classesValue("KeldarGraphicServer32.Interface\\CLSID");
    // The registry must name the copy in the game folder, whose path contains a blank. A path cut
    // at the blank would fail here.
    EXPECT_EQ(classesValue("CLSID\\" + clsid + "\\InprocServer32"),
              fs::canonical(game + "/DATA/KGRAPH32.DLL").string());
    EXPECT_EQ(giMonsterPicSize, 150);
    EXPECT_EQ(giItemPicSize, 50);
    // The failed first attempt leaves no trace in the captions: the same two appear as for a
    // server registered beforehand.
    EXPECT_EQ(captions, (std::vector<std::string>{"Reading Graphics...", "Graphic Read Successful..."}));

    struct Case {
        const char* name;
        vb::Long dc;
        QSize size;
    } cases[] = {
        {"100", ghPic100DC, {2500, 400}}, {"view", ghViewDC, {210, 210}},  {"103", ghPic103DC, {400, 158}},
        {"110", ghPic110DC, {400, 158}},  {"104", ghPic104DC, {100, 40}},  {"105", ghPic105DC, {100, 36}},
        {"111", ghPic111DC, {100, 40}},   {"106", ghPic106DC, {100, 100}}, {"107", ghPic107DC, {200, 200}},
        {"108", ghPic108DC, {465, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(c.dc, 0);
        EXPECT_EQ(sizeOf(c.dc), c.size);
    }
    // With the ten in the table this makes eleven contexts. The monster context is not among them
    // and stays 0 after the start.
    EXPECT_NE(ghWorkDC, 0);
    EXPECT_EQ(ghMonsterDC, 0);
    // The sheets are copies of the server's pictures.
    for (auto [number, dc] : {std::pair{100, ghPic100DC}, {108, ghPic108DC}, {110, ghPic110DC}}) {
        QImage want =
            gobjGraphicServer
                .Invoke("GetGraphic", {com::Variant(static_cast<vb::Integer>(number)), com::Variant(vb::Long(0))})
                .picture()
                .toRgb32();
        // Both sides are brought to the same pixel format, so the comparison is about colours and
        // not about storage.
        EXPECT_EQ(win32::surfaceOf(dc)->image.convertToFormat(QImage::Format_RGB32), want) << number;
    }
}

TEST_F(StartUpGraphics, TheSurfacesAreFilledWhenFirstUsedInWhateverOrder) {
    // Registered beforehand, so the first attempt succeeds and the tool plays no part in the
    // counts.
    ASSERT_EQ(regsvr32({"/s", game + "/DATA/KGRAPH32.DLL"}).status, 0);
    showWelcome();
    // Taken after the window is shown, so that objects of its own do not enter the difference.
    const int before = win32::liveObjectCount();
    kelmazConfigureDCs();
    ASSERT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(captions, (std::vector<std::string>{"Reading Graphics...", "Graphic Read Successful..."}));
    // This has to come before any surface is looked at, since the first look fills it and adds a
    // picture.
    EXPECT_EQ(win32::liveObjectCount() - before, 11) << "the start makes the eleven contexts and no picture";

    // The view before the sheet whose palette it shares, the automap's strip last.
    EXPECT_EQ(sizeOf(ghViewDC), QSize(210, 210));
    for (auto [number, dc] : {std::pair{100, ghPic100DC}, {107, ghPic107DC}, {108, ghPic108DC}}) {
        const QImage want =
            gobjGraphicServer
                .Invoke("GetGraphic", {com::Variant(static_cast<vb::Integer>(number)), com::Variant(vb::Long(0))})
                .picture()
                .toRgb32();
        EXPECT_EQ(win32::surfaceOf(dc)->image.convertToFormat(QImage::Format_RGB32), want) << number;
    }
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(StartUpGraphics, WithoutTheRegistrationToolTheProgramAborts) {
    // The server is still in its folder but unregistered, and with the tool gone the second
    // attempt cannot succeed.
    fs::remove(game + "/REGSVR32");
    showWelcome();
    EXPECT_TRUE(configure()) << "the program ends in order";

    // Stops the test here if no box was shown, because the next lines read the first one.
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].prompt,
              "There is an error accessing the Keldar Graphic OLE Server...  Aborting Program.");
    EXPECT_EQ(dialogs->shown[0].title, "Error!");
    EXPECT_EQ(dialogs->shown[0].icon(), vb::vbExclamation);
    EXPECT_EQ(dialogs->shown[0].buttonSet(), vb::vbOKOnly);
    // The ending flag stays set after the abort; TearDown resets it so the next test does not
    // start in an ending program.
    EXPECT_TRUE(gbEnding);
    EXPECT_TRUE(gobjGraphicServer.isNothing());
    EXPECT_EQ(ghPic100DC, 0);
    EXPECT_EQ(ghViewDC, 0);
    // Even the first caption is missing, so it is set only once the server has been created.
    EXPECT_TRUE(captions.empty());
}

TEST_F(StartUpGraphics, ReleaseGivesBackEverySurfaceAndTheServer) {
    ASSERT_EQ(regsvr32({"/s", game + "/DATA/KGRAPH32.DLL"}).status, 0);
    kelmazConfigureDCs();
    ASSERT_FALSE(gobjGraphicServer.isNothing());
    // Without this the equal count at the end would prove nothing, as it would also hold if no
    // object had been made.
    ASSERT_GT(win32::liveObjectCount(), gdiObjectsBefore);
    // Some surfaces used, the others never filled: all of them go.
    ASSERT_NE(win32::surfaceOf(ghViewDC), nullptr);
    ASSERT_NE(win32::surfaceOf(ghPic108DC), nullptr);

    kelReleaseDCs();
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_TRUE(gobjGraphicServer.isNothing());
    // Dropping the last reference must also unload the server's library.
    EXPECT_EQ(com::loadedLibraryCount(), 0);
    // Every handle goes back to 0, including the monster context that the start left unused. This
    // is how the second release can tell there is nothing left to free.
    for (vb::Long dc : {ghViewDC, ghPic100DC, ghWorkDC, ghPic103DC, ghPic110DC, ghPic107DC, ghPic104DC, ghPic105DC,
                        ghPic111DC, ghPic106DC, ghMonsterDC, ghPic108DC})
        EXPECT_EQ(dc, 0);
    EXPECT_EQ(win32::liveObjectCount(), gdiObjectsBefore);
    // A second release finds nothing to free and says nothing.
    kelReleaseDCs();
    EXPECT_TRUE(dialogs->shown.empty());
}

}  // namespace
}  // namespace keldar
