// The program's start and end in-process, on a copy of the built game folder: the welcome
// window and its loading captions, the switches, the single-instance refusal, the colour-depth
// notice, the start-up error question, the remembered character, and the ordered shut-down.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <QIcon>
#include <QImage>

#include "characters/game_state.h"
#include "guilds/library_file.h"
#include "platform/forms/forms.h"
#include "platform/forms/testing.h"
#include "platform/help/winhelp.h"
#include "platform/sound/dws.h"
#include "platform/sound/recording_backend.h"
#include "platform/vb/program.h"
#include "platform/win32/registry.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_helpers.h"
#include "shell/frmMain.h"
#include "shell/program_picture.h"
#include "startup/open_files.h"
#include "startup/registry_settings.h"
#include "startup/windows/frmWelcome.h"
#include "startup/windows/loading_label.h"
#include "startup/windows/startup_shutdown.h"
#include "startup/worth.h"
#include "tests/startup_flow/world_fixture.h"

namespace keldar {
namespace {

namespace fs = std::filesystem;

// Calls Main and kelEndProgram inside the test process and looks at the windows, boxes, files and
// globals they leave. SetUp gives each test a fresh copy of the game folder, a 1024 x 768 screen,
// an empty command line and a sound backend that records; boxes land in dialogs, where a test can
// queue an answer beforehand. runMain and runEnd tell whether the program ended, so a good start
// gives false and a shut-down true. Globals, forms and the screen outlive a test, so SetUp and
// TearDown put them back. The last test needs none of this and reads the built folder itself.
class StartUp : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        vb::clock::useSystem();
        copyBuiltGame();
        ASSERT_TRUE(exists("DATA/KDATA1.KEL")) << "the build has not made the game's data";
        // These are globals of the one test process, and TearDown leaves gbEnding true, so each
        // test has to start by clearing them.
        gbEnding = gbNoFX = gbDebug = gbDebugFile = false;
        vb::Screen.reset();
        vb::Screen.setSizePixels(1024, 768);
        // The test keeps its own share of the backend, so it can still read opened after the
        // shut-down.
        sound = std::make_shared<dws::RecordingBackend>();
        dws::setBackend(sound);
        vb::setCommand("");
    }
    void TearDown() override {
        kelReleaseDCs();
        gbEnding = true;
        vb::unloadAllForms();
        vb::testing::flush();
        kelCloseAllFiles();
        vb::Screen.reset();
        // Closing the descriptor also drops its flock, so a test that stops early leaves no lock
        // behind.
        if (lockFd >= 0) ::close(lockFd);
        WorldTest::TearDown();
    }
    // True when the run ended the program.
    static bool runMain() {
        return endsTheProgram([] { Main(); });
    }
    static bool runEnd() {
        return endsTheProgram([] { kelEndProgram(); });
    }
    // Every file below the game folder with its size and last change.
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> snapshot() const {
        // The time is kept beside the size so that a rewrite with the same bytes shows too. Equal
        // maps mean that no regular file was added, removed or rewritten; folders are not
        // recorded.
        std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> m;
        for (const auto& e : fs::recursive_directory_iterator(folder()))
            if (e.is_regular_file()) m[e.path().string()] = {e.file_size(), e.last_write_time()};
        return m;
    }
    std::shared_ptr<dws::RecordingBackend> sound;
    // The descriptor with which a test plays the first copy; -1 when it holds none.
    int lockFd = -1;
};

TEST_F(StartUp, AFreshStartShowsEveryLoadingStepThenTheMainWindowAndEndsInOrder) {
    std::vector<std::string> captions;
    // This takes the place of the label's own handler, so it has to call lblLoading_Change itself
    // to keep what the window does on a change.
    frmWelcome->lblLoading.Change = [&] {
        captions.push_back(frmWelcome->lblLoading.Caption());
        frmWelcome->lblLoading_Change();
    };
    ASSERT_FALSE(runMain());
    // The only box is the main menu's welcome of a first start.
    for (const auto& b : dialogs->shown)
        if (b.title != "Welcome!") ADD_FAILURE() << b.title << ": " << b.prompt;
    EXPECT_EQ(dialogs->shown.size(), 1u);
    // Ten files to create, then the sound and the graphics. The lists are compared in order, so a
    // step that is added, moved or reworded has to be changed here as well.
    const std::vector<std::string> expected = {"Creating AutoMap File...",     "Creating Maze Reference File...",
                                               "Creating Maze Mirror File...", "Creating Maze Item Index File...",
                                               "Creating Hall File...",        "Creating GM File...",
                                               "Creating Store File...",       "Creating Companion Store File...",
                                               "Creating Guild Spell File...", "Creating Library File...",
                                               "Initializing Sound...",        "Reading Graphics...",
                                               "Graphic Read Successful..."};
    EXPECT_EQ(captions, expected);

    EXPECT_FALSE(IsFormLoaded(frmWelcome));
    ASSERT_TRUE(IsFormLoaded(frmMain));
    EXPECT_TRUE(frmMain->Visible());
    EXPECT_EQ(frmMain->Caption(), "K E L D A R  I I (0.97b)");
    // The frame and the windows in it wear the program's own icon.
    EXPECT_EQ(frmMain->windowWidget()->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
              kelProgramIcon().convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(gsBasePath, folder() + "\\");
    EXPECT_EQ(vb::App::HelpFile(), gsBasePath + "KELDAR II.HLP");
    // The server, ghViewDC, giLibraryFile and the sound are checked as held here and as released
    // after runEnd; without this half, the later checks would also pass for a start that never
    // opened them.
    EXPECT_FALSE(gobjGraphicServer.isNothing());
    EXPECT_NE(ghViewDC, 0);
    EXPECT_GT(gcMaxItemWorth, vb::Currency(0));
    EXPECT_NE(giLibraryFile, 0);
    EXPECT_TRUE(sound->opened);

    EXPECT_TRUE(runEnd());
    EXPECT_TRUE(gbEnding);
    EXPECT_TRUE(vb::Forms().empty());
    EXPECT_TRUE(gobjGraphicServer.isNothing());
    EXPECT_EQ(ghViewDC, 0);
    EXPECT_EQ(giLibraryFile, 0);
    EXPECT_FALSE(sound->opened);
    EXPECT_FALSE(help::isOpen());
    EXPECT_EQ(vb::Screen.MousePointer(), vb::vbHourglass);
}

TEST_F(StartUp, TheWelcomeWindowShowsTheVersionAndTakesCaptionsOnlyWhileLoaded) {
    kelSetLoadingCaption("Creating GM File...");
    EXPECT_FALSE(IsFormLoaded(frmWelcome));  // setting a caption does not load the window
    frmWelcome->Show();
    // The caption set before the load was dropped, not kept for later: the label shows its opening
    // text.
    EXPECT_EQ(frmWelcome->lblLoading.Caption(), "Please wait while the program loads...");
    EXPECT_EQ(frmWelcome->lblVersion.Caption(), "Version 0.97b (6/28/97)");
    EXPECT_EQ(frmWelcome->lblLabel(0).Caption(), "K E L D A R   I I");
    EXPECT_FALSE(frmWelcome->lblInfo.Caption().empty());
    EXPECT_FALSE(frmWelcome->picCopyPicture.Visible());
    EXPECT_EQ(frmWelcome->Image1.Picture().size(), QSize(300, 300));
    // Centred at load, before the window has its frame: within a frame's width of the middle.
    EXPECT_NEAR(frmWelcome->Left(), (vb::Screen.Width() - frmWelcome->Width()) / 2, 60);
    // Positions are in twips: 60 of them are 4 pixels at 15 twips to the pixel.
    EXPECT_NEAR(frmWelcome->Top(), (vb::Screen.Height() - frmWelcome->Height()) / 2, 60);
    kelSetLoadingCaption("Initializing Sound...");
    EXPECT_EQ(frmWelcome->lblLoading.Caption(), "Initializing Sound...");
    // Draws the window once into a picture in the test's folder; nothing is checked about it.
    vb::testing::grab(*frmWelcome).save(QString::fromStdString(path("welcome.png")));
}

TEST_F(StartUp, SwitchesAreFoundAnywhereInTheCommandLineInTheirOwnCase) {
    struct Case {
        const char* line;
        // debugFile works the other way round from the other two: it is on unless its switch is
        // found, so an empty line gives false, true, false.
        bool debug, debugFile, noFX;
    };
    // A switch counts wherever its text occurs, even inside a longer word: "x/DEBUGGER" holds
    // "/DEBUG" and "/NOFXX" holds "/NOFX". "/NODEBUGFILE" does not turn debugging on, because its
    // slash is not followed by DEBUG, and small letters match nothing.
    const Case cases[] = {
        {"", false, true, false},
        {"/DEBUG", true, true, false},
        {"/NODEBUGFILE", false, false, false},
        {"/nofx /debug", false, true, false},
        {"/NOFXX", false, true, true},
        {"x/DEBUGGER /NOFX/NODEBUGFILE", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Cleared for each line, so that a switch found in one case cannot carry over to the next,
        // and a true gbDebugFile must come from the call.
        gbDebug = gbDebugFile = gbNoFX = false;
        kelReadSwitches(c.line);
        EXPECT_EQ(gbDebug, c.debug);
        EXPECT_EQ(gbDebugFile, c.debugFile);
        EXPECT_EQ(gbNoFX, c.noFX);
    }
}

TEST_F(StartUp, ASecondCopyIsRefusedBeforeAnythingIsLoadedOrWritten) {
    // The first copy holds the lock of the program's folder.
    lockFd = ::open(path(vb::App::kInstanceLockName).c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(lockFd, 0);
    // A flock belongs to the open file description, not to the process, so this lock stands in the
    // way of Main's own opening of the file although both run in one process.
    ASSERT_EQ(::flock(lockFd, LOCK_EX | LOCK_NB), 0);
    // Taken after the lock file was made, so that file is in both snapshots.
    const auto before = snapshot();
    EXPECT_TRUE(runMain());
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].prompt, "Sorry, only one instance of Keldar can be run at a time.");
    EXPECT_EQ(dialogs->shown[0].title, "Keldar 0.97b");
    EXPECT_EQ(dialogs->shown[0].buttons, vb::vbExclamation | vb::vbOKOnly);
    EXPECT_FALSE(IsFormLoaded(frmWelcome));
    EXPECT_FALSE(gbEnding);  // ended at once, not through the shut-down
    EXPECT_EQ(snapshot(), before);

    // Once the first copy has gone, the next one starts.
    ::close(lockFd);
    // Marks the descriptor as gone, or TearDown would close the same number a second time.
    lockFd = -1;
    dialogs->clear();
    EXPECT_FALSE(runMain());
    EXPECT_TRUE(IsFormLoaded(frmMain));
}

TEST_F(StartUp, FewerThan256ColoursIsNoticedOnceAndTheGameStillStarts) {
    // 4 bits a pixel are 16 colours, below the 256 the notice asks for. TearDown resets the screen
    // for the next test.
    vb::Screen.setBitsPerPixel(4);
    ASSERT_FALSE(runMain());
    // The notice comes first, while the program starts, and the main menu's welcome second.
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[1].title, "Welcome!");
    EXPECT_EQ(dialogs->shown[0].title, "256 Color Notice");
    EXPECT_EQ(dialogs->shown[0].prompt,
              "Keldar is a 256 color application and has detected that you are running in a mode that does not "
              "support 256 colors.\rIt's recommended that you switch to a mode that supports at least 256 colors "
              "before playing.");
    EXPECT_EQ(dialogs->shown[0].buttons, vb::vbExclamation | vb::vbOKOnly);
    EXPECT_TRUE(IsFormLoaded(frmMain));
}

TEST_F(StartUp, ARememberedCharacterThatIsGoneLeavesTheLeaderSlotBlank) {
    // The values are stored before Main runs, so the test has to set the key itself.
    gsRegKey = "SOFTWARE\\Harrowgate\\Keldar II";
    regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "Character", REG_SZ, "Ghost");
    // With this value stored the start is no longer a first one, so the welcome box stays away and
    // the list of boxes can be checked as empty.
    regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "NotFirstTime", REG_SZ, "True");
    ASSERT_FALSE(runMain());
    EXPECT_TRUE(dialogs->shown.empty());
    // The name is a fixed-length string of 30 characters, so a blank one is 30 spaces, not an
    // empty string; the RecordNo of -1 goes with it.
    EXPECT_EQ(gudtCharacters(0).Name.str(), std::string(30, ' '));
    EXPECT_EQ(gudtCharacters(0).RecordNo, -1);
    EXPECT_TRUE(IsFormLoaded(frmMain));
}

TEST_F(StartUp, AFailedStepAsksWhetherToGoOn) {
    std::vector<int> ran;
    // Builds the list anew for each of the two runs. The middle step raises Overflow, so ran shows
    // which of its neighbours were reached.
    auto steps = [&]() -> std::vector<std::function<void()>> {
        return {[&] { ran.push_back(1); }, [&] { vb::raise(vb::errOverflow); }, [&] { ran.push_back(3); }};
    };
    // Answers are queued before the call, since the box is asked and answered inside it.
    dialogs->answer(vb::vbYes);
    kelRunStartUpSteps(steps());
    // After Yes the failed step is not tried again; the run goes on with the one after it.
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].prompt, "Error 'Overflow' occurred.  Continue anyway?");
    EXPECT_EQ(dialogs->shown[0].title, "Error");
    EXPECT_EQ(dialogs->shown[0].buttons, vb::vbYesNo | vb::vbExclamation);

    ran.clear();
    dialogs->answer(vb::vbNo);
    // After No the third step is not reached. The end goes through the shut-down, which sets
    // gbEnding, unlike the refusal of a second copy.
    EXPECT_THROW(kelRunStartUpSteps(steps()), vb::ProgramEnd);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_TRUE(gbEnding);
}

// Windows that record the order they go in.
std::vector<std::string> gUnloaded;
// A child window of the main window, so it goes when frmMain is unloaded; frmLoose is a window of
// its own and has to be unloaded by itself.
const vb::FormDesign kMenu = vb::childForm("frmMenu", "Menu", 3000, 2000);
const vb::FormDesign kLoose = vb::form("frmLoose", "Loose", 2000, 1000);
class frmMenuForm : public vb::Form {
public:
    frmMenuForm() : vb::Form(kMenu) {}
    // The argument is Visual Basic's Cancel: left untouched, it lets the unload go on.
    void Form_Unload(vb::Integer&) override { gUnloaded.push_back("frmMenu"); }
};
class frmLooseForm : public vb::Form {
public:
    frmLooseForm() : vb::Form(kLoose) {}
    void Form_Unload(vb::Integer&) override { gUnloaded.push_back("frmLoose"); }
};
vb::DefaultForm<frmMenuForm> frmMenu;
vb::DefaultForm<frmLooseForm> frmLoose;

TEST_F(StartUp, ShutDownUnloadsTheOtherWindowsUpToTheMenuAndThenTheMainWindow) {
    gUnloaded.clear();
    // While a game runs the main window shows no menu of its own: this test brings its own.
    gbInGame = true;
    frmMain->Show();
    // Put back once the main window is up, so that the shut-down runs as it does outside a game.
    gbInGame = false;
    // Opened before the menu, so the shut-down reaches it first and unloads it; the menu follows,
    // which gives the order checked below.
    frmLoose->Show();
    frmMenu->Show();
    EXPECT_TRUE(runEnd());
    EXPECT_EQ(gUnloaded, (std::vector<std::string>{"frmLoose", "frmMenu"}));
    EXPECT_TRUE(vb::Forms().empty());

    // Behind the menu nothing more is unloaded before the main window goes with its children.
    gUnloaded.clear();
    frmMain->Show();
    frmMenu->Show();
    // Opened after the menu this time, so the shut-down stops before it reaches this window. The
    // menu still goes, as a child of the main window.
    frmLoose->Show();
    EXPECT_TRUE(runEnd());
    EXPECT_EQ(gUnloaded, (std::vector<std::string>{"frmMenu"}));
    EXPECT_FALSE(IsFormLoaded(frmMain));
    // It is left loaded here, and TearDown's unloadAllForms takes it away.
    EXPECT_TRUE(IsFormLoaded(frmLoose));
}

// A window whose first unload fails.
const vb::FormDesign kStuck = vb::form("frmStuck", "Stuck", 2000, 1000);
class frmStuckForm : public vb::Form {
public:
    frmStuckForm() : vb::Form(kStuck) {}
    void Form_Unload(vb::Integer&) override {
        // Only the first unload raises. A later one passes, so the window can still be removed
        // after the error, by TearDown at the latest.
        if (failed_) return;
        failed_ = true;
        vb::raise(vb::errOverflow);
    }

private:
    bool failed_ = false;
};
vb::DefaultForm<frmStuckForm> frmStuck;

TEST_F(StartUp, AnErrorInShutDownIsShownAndTheFilesAndTheMainWindowStillGo) {
    // As in the test before, the main window opens without its menu, whose welcome would add a
    // second box to the count below.
    gbInGame = true;
    frmMain->Show();
    gbInGame = false;
    frmStuck->Show();
    // Left open on purpose: the shut-down has to close it even though a window's unload failed
    // before.
    const int f = vb::FreeFile();
    vb::Open(path("open.txt"), vb::Mode::Output, f);
    EXPECT_TRUE(runEnd());
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].prompt, "Error 'Overflow' occurred in MAINMOD:kelEndProgram!");
    EXPECT_EQ(dialogs->shown[0].buttons, vb::vbOKOnly);
    EXPECT_EQ(dialogs->shown[0].title, vb::App::Title());
    EXPECT_FALSE(vb::IsOpen(f));
    EXPECT_FALSE(IsFormLoaded(frmMain));
}

// The game folder carries what a desktop needs to list the game: an entry that starts the folder's
// program with the game's icon, and that icon at 48, 128 and 256 pixels: the shield on a clear
// ground, as the program's own 32-pixel icon.
TEST(GameFolder, HoldsADesktopEntryAndTheIconAtTheDesktopsSizes) {
    // The built folder itself, not a copy: the entry holds the full path of the folder it was made
    // for.
    const std::string dir = test::builtGameFolder();
    std::ifstream entry(dir + "/keldar2.desktop");
    ASSERT_TRUE(entry) << "no keldar2.desktop in " << dir;
    std::map<std::string, std::string> keys;
    std::string line;
    std::getline(entry, line);
    EXPECT_EQ(line, "[Desktop Entry]");
    // Splits at the first '=', so a value may hold more of them; lines without one are passed
    // over. A key that is not there reads as an empty string below and fails its check.
    while (std::getline(entry, line))
        if (size_t eq = line.find('='); eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    EXPECT_EQ(keys["Type"], "Application");
    EXPECT_EQ(keys["Exec"], "\"" + dir + "/keldar2\"");
    EXPECT_EQ(keys["Path"], dir);
    EXPECT_EQ(keys["Icon"], "keldar2");
    EXPECT_EQ(keys["StartupWMClass"], "keldar2") << "the program's window class, so the desktop finds its windows";
    EXPECT_EQ(::access((dir + "/keldar2").c_str(), X_OK), 0);
    const QImage small = kelProgramIcon().convertToFormat(QImage::Format_ARGB32);
    for (int size : {48, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage icon(QString::fromStdString(dir + "/keldar2-" + std::to_string(size) + ".png"));
        // A missing or unreadable file gives an empty image, so the test has to stop here before
        // it reads any pixels.
        ASSERT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(icon.pixel(0, size - 1)), 0) << "a clear corner";
        // Brought down to the small icon's size, so that one point means the same place in both
        // pictures.
        const QImage shrunk =
            icon.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
        for (QPoint p : {QPoint(6, 20), QPoint(16, 28), QPoint(16, 3)}) {
            // Puts both coordinates into one number for the failure message: (6, 20) gives 620 and
            // (16, 28) gives 1628.
            SCOPED_TRACE(p.x() * 100 + p.y());
            // Scaling blends neighbouring pixels, so the colours only have to be close: within 40
            // of 255 for red and green, and 60 for alpha. Blue is not compared.
            EXPECT_NEAR(qRed(shrunk.pixel(p)), qRed(small.pixel(p)), 40);
            EXPECT_NEAR(qGreen(shrunk.pixel(p)), qGreen(small.pixel(p)), 40);
            EXPECT_NEAR(qAlpha(shrunk.pixel(p)), qAlpha(small.pixel(p)), 60);
        }
    }
}

}  // namespace
}  // namespace keldar
