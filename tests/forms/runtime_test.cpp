// The rest of the forms runtime: fonts by design name, the injectable screen, timers on the test
// clock, the folder lists, the font chooser and the real message box's buttons and answers.
#include <unistd.h>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

#include "tests/forms/forms_fixture.h"

namespace {

using keldar::test::FormsTest;

// Checks runtime services one by one, mostly through a small form declared just above its test.
// The design names the controls, the form's members bind to them by those names, and any handlers
// only count events for the test to read. Screen, clock and dialog driver are settings shared by
// the whole runtime, so a test sets them before the step that depends on them. Scripted dialogs
// answer from a queue, while the real message box has to be answered from inside its own event
// loop.
TEST(Fonts, DesignNamesMapToInstalledFontsAtNinetySixDotsPerInch) {
    struct Case {
        const char* design;
        const char* installed;
    } cases[] = {{"Times New Roman", "Liberation Serif"},
                 {"Courier New", "Liberation Mono"},
                 {"MS Sans Serif", "Liberation Sans"},
                 {"Arial", "Liberation Sans"},
                 {"Liberation Mono", "Liberation Mono"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        EXPECT_EQ(vb::installedFontFamily(c.design), c.installed);
        QFont f = vb::makeFont(vb::FontDesc{c.design, 10});
        // QFont::family would only repeat the name asked for; QFontInfo reports the font that was
        // really matched, so a missing font fails here.
        EXPECT_EQ(QFontInfo(f).family().toStdString(), c.installed);  // really installed
    }
    // Pixels are points times 96 / 72, rounded to the nearest: 8 points are 10.67 pixels and give
    // 11, 20.25 points give exactly 27.
    struct Size {
        vb::Single points;
        int pixels;
    } sizes[] = {{8, 11}, {8.25f, 11}, {9, 12}, {9.75f, 13}, {12, 16}, {20.25f, 27}, {24, 32}};
    for (const Size& s : sizes) EXPECT_EQ(vb::fontPixelSize(s.points), s.pixels) << s.points;
}

TEST_F(FormsTest, TheScreenCanBeSetForATestAndItsPointerIsOneSetting) {
    // At 15 twips a pixel, 800 x 600 pixels are 12000 x 9000 twips.
    vb::Screen.setSizePixels(800, 600);
    EXPECT_EQ(vb::Screen.Width(), 12000);
    EXPECT_EQ(vb::Screen.Height(), 9000);
    // The pixel size stays and the twips follow: 800 x 12 = 9600. With 1440 twips to the inch this
    // is 120 dots per inch, so 9 points become 9 x 120 / 72 = 15 pixels.
    vb::Screen.setTwipsPerPixel(12, 12);  // large fonts
    EXPECT_EQ(vb::Screen.Width(), 9600);
    EXPECT_EQ(vb::twipsToPixelsX(1200), 100);
    EXPECT_EQ(vb::fontPixelSize(9), 15);
    vb::Screen.setBitsPerPixel(8);
    EXPECT_EQ(vb::Screen.BitsPerPixel(), 8);
    vb::Screen.setMousePointer(vb::vbHourglass);
    // Qt keeps override cursors on a stack, so pushing one for every set would leave a cursor
    // behind after the single reset below.
    vb::Screen.setMousePointer(vb::vbHourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    vb::Screen.setMousePointer(vb::vbDefault);  // one reset undoes any number of sets
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The last argument leaves timIdle disabled, so it must not tick until the test enables it.
const vb::FormDesign kTimers = vb::childForm("frmTimers", "Timers", 2000, 1000)
                                   .controls({vb::timer("timCombat", 1500), vb::timer("timIdle", 1000, false)});
class frmTimersForm : public vb::Form {
public:
    frmTimersForm() : vb::Form(kTimers) {
        timCombat.Tick = [this] { ++combat; };
        timIdle.Tick = [this] { ++idle; };
    }
    vb::TimerControl timCombat{this, "timCombat"};
    vb::TimerControl timIdle{this, "timIdle"};
    int combat = 0, idle = 0;
};
vb::DefaultForm<frmTimersForm> frmTimers;

TEST_F(FormsTest, TimersTickAsTheTestClockMoves) {
    // The clock is taken over before the form is first used, so that its timers count in test
    // time: 3000 ms give timCombat ticks at 1500 and 3000.
    vb::clock::setManual(vb::DateSerial(1997, 6, 28));
    auto& f = *frmTimers;
    vb::clock::advanceMs(3000);
    EXPECT_EQ(f.combat, 2);
    EXPECT_EQ(f.idle, 0);
    f.timCombat.setInterval(1000);  // a new interval counts from now
    f.timIdle.setEnabled(true);
    // Both timers now count 1000 ms from the 3000 mark and tick at 4000 and 5000; the remaining
    // 500 ms are too short for another tick.
    vb::clock::advanceMs(2500);
    EXPECT_EQ(f.combat, 4);
    EXPECT_EQ(f.idle, 2);
    // An interval of 0 stops the timer although it is still enabled.
    f.timCombat.setInterval(0);
    vb::clock::advanceMs(2000);
    EXPECT_EQ(f.combat, 4);
    EXPECT_THROW(f.timCombat.Left(), vb::Error);  // a timer has no place
}

const vb::FormDesign kFolders =
    vb::form("frmDirectory", "Select Directory", 5430, 2340)
        .controls({vb::driveList("drvDrive", 90, 420, 3540, 315), vb::dirList("dirDirectory", 90, 870, 3540, 1380)});
class frmDirectoryForm : public vb::Form {
public:
    frmDirectoryForm() : vb::Form(kFolders) {
        dirDirectory.Change = [this] { ++changes; };
    }
    vb::DriveListBox drvDrive{this, "drvDrive"};
    vb::DirListBox dirDirectory{this, "dirDirectory"};
    int changes = 0;
};
vb::DefaultForm<frmDirectoryForm> frmDirectory;

TEST_F(FormsTest, TheFolderListFollowsGamePathsAndRefusesMissingFolders) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folders.
    fs::path base = fs::temp_directory_path() / ("keldar-dirlist-" + std::to_string(::getpid()));
    fs::create_directories(base / "BACKUP" / "old");
    fs::create_directories(base / "DATA");
    auto& f = *frmDirectory;
    f.drvDrive.setDrive(base.string() + "\\");
    // The drive holding the folder: "/" or a mount point or home folder above it.
    const std::string drive = f.drvDrive.Drive();
    EXPECT_TRUE(drive == "/" || base.string().rfind(drive + "/", 0) == 0) << drive;
    EXPECT_THROW(f.drvDrive.setDrive("c:"), vb::Error);
    // Backslashes are taken as separators and the trailing one is dropped, so Path gives the plain
    // folder name. The move raises Change once.
    f.dirDirectory.setPath(base.string() + "\\BACKUP\\");
    EXPECT_EQ(f.dirDirectory.Path(), (base / "BACKUP").string());
    EXPECT_EQ(f.changes, 1);
    // ListCount covers only the subfolders, here "old". Negative indexes climb from the current
    // folder: -1 is the folder itself, -2 its parent.
    EXPECT_EQ(f.dirDirectory.ListCount(), 1);
    EXPECT_EQ(f.dirDirectory.List(0), (base / "BACKUP" / "old").string());
    EXPECT_EQ(f.dirDirectory.List(-1), (base / "BACKUP").string());
    EXPECT_EQ(f.dirDirectory.List(-2), base.string());
    try {
        f.dirDirectory.setPath(base.string() + "\\NOTHERE");
        ADD_FAILURE() << "a missing folder was taken";
    } catch (const vb::Error& e) { EXPECT_EQ(e.Number, vb::errPathNotFound); }
    // The root is itself a lone separator and must survive the trimming of trailing ones.
    f.dirDirectory.setPath("/");
    EXPECT_EQ(f.dirDirectory.Path(), "/");
    fs::remove_all(base);
}

const vb::FormDesign kOptions = vb::form("frmOptions", "Options", 6435, 5010).controls({vb::commonDialog("dlgFont")});
class frmOptionsForm : public vb::Form {
public:
    frmOptionsForm() : vb::Form(kOptions) {}
    vb::CommonDialog dlgFont{this, "dlgFont"};
};
vb::DefaultForm<frmOptionsForm> frmOptions;

TEST_F(FormsTest, TheFontChooserAnswersOrRaisesCancel) {
    auto& d = frmOptions->dlgFont;
    EXPECT_THROW(d.ShowFont(), vb::Error);  // no font kind asked for
    d.setFlags(vb::cdlCFScreenFonts);
    // With this set, a cancelled chooser raises cdlCancel, which the second ShowFont below relies
    // on.
    d.setCancelError(true);
    d.setDialogTitle("Set Proportional Font");
    d.setFontName("MS Sans Serif");
    d.setFontSize(8);
    // One answer serves one ShowFont; the chosen name and size then replace those set above.
    dialogs->answerFont(vb::FontChoice{"Liberation Serif", 10});
    d.ShowFont();
    EXPECT_EQ(d.FontName(), "Liberation Serif");
    EXPECT_FLOAT_EQ(d.FontSize(), 10);
    try {
        d.ShowFont();  // nothing scripted: the player cancels
        ADD_FAILURE() << "cancel raised nothing";
    } catch (const vb::Error& e) { EXPECT_EQ(e.Number, vb::cdlCancel); }
    // Only the answered and the cancelled call were shown; the one refused for want of flags never
    // reached the dialogs.
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[0].kind, "Font");
    EXPECT_EQ(dialogs->shown[0].title, "Set Proportional Font");
    EXPECT_EQ(dialogs->shown[0].defaultText, "MS Sans Serif");
}

TEST_F(FormsTest, TheRealMessageBoxShowsTheButtonsAndAnswersTheOneChosen) {
    vb::setDialogDriver(vb::windowDialogs());
    std::string title, text, defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // MsgBox blocks until it is answered, so the answer is queued beforehand and runs once the
    // box's own event loop starts. Everything is read before the click, which closes the box.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle().toStdString();
        text = box->text().toStdString();
        icon = box->icon();
        defaultButton = box->defaultButton()->text().toStdString();
        box->defaultButton()->click();
    });
    // vbDefaultButton2 makes the second button, No, the default, so clicking the default answers
    // vbNo. The carriage return reaches the box as a line feed.
    int answer = vb::MsgBox("Exit Keldar?\rNow?", vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, "EXIT");
    EXPECT_EQ(answer, vb::vbNo);
    EXPECT_EQ(title, "EXIT");
    EXPECT_EQ(text, "Exit Keldar?\nNow?");
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(defaultButton, "&No");
}

}  // namespace

namespace {

using keldar::test::FormsTest;

// Misfits stand beside near misses: lblPast's text starts at 1000 in a panel 1500 wide and runs
// over, while lblHeading's box reaches 3060 but its short text ends inside.
const vb::FormDesign kNotice =
    vb::form("frmTopmostInfo", "Combat Paused...", 3600, 1050)
        .fixedDialog()
        .noControlBox()
        .controls({
            vb::label("lblInfo", 75, 60, 3480, 630,
                      "Combat has been paused so that you may select your character's actions.  After you are "
                      "finished, click OK to resume."),
            vb::button("cmdOK", 2355, 720, 1185, 315, "&OK").isDefault(),
            vb::button("cmdTight", 0, 720, 300, 315, "&Wait for Rescue"),
            vb::pictureBox("picPanel", 0, 0, 1500, 600),
            vb::label("lblPast", 1000, 60, 1500, 240, "Beyond the edge").in("picPanel"),
            vb::label("lblHeading", 60, 300, 3000, 240, "Inside").in("picPanel"),
            vb::listBox("lstNarrow", 1600, 0, 600, 600),
            vb::listBox("lstWrapping", 2300, 0, 600, 600).wraps(),
            vb::textBox("txtShort", 0, 0, 1500, 330).multiLined(vb::vbVertical).hidden(),
        });
class frmNoticeForm : public vb::Form {
public:
    frmNoticeForm() : vb::Form(kNotice) {}
};
vb::DefaultForm<frmNoticeForm> frmNotice;

// Each kind of misfit: a caption wider than its button, a label's text past its panel's edge (a
// heading's box may run on past it), a list entry wider than its list (unless the list wraps its
// entries), a text of several lines taller than its box.
TEST_F(FormsTest, CaptionsAreCheckedAgainstTheInstalledFonts) {
    auto& f = *frmNotice;
    const std::string entry = "An entry far wider than its list";
    vb::ListBox& narrow = f.controlNamed("lstNarrow").as<vb::ListBox>();
    vb::ListBox& wrapping = f.controlNamed("lstWrapping").as<vb::ListBox>();
    narrow.AddItem("Fits");
    narrow.AddItem(entry);
    // The same entry goes into both lists, so wrapping alone decides which one is reported.
    wrapping.AddItem(entry);
    vb::TextBox& text = f.controlNamed("txtShort").as<vb::TextBox>();
    text.setText("One line.\r\nTwo lines.\r\nThree lines, and a fourth when this one wraps in the box.");
    text.setVisible(true);
    f.Show();
    vb::testing::flush();
    auto misfits = vb::testing::captionsThatDoNotFit(f);
    std::vector<std::string> names;
    // Each report starts with the control's name and a colon; only the name is compared. List
    // entries count from 0, so the long second one is "entry 1".
    for (const std::string& m : misfits) names.push_back(m.substr(0, m.find(':')));
    EXPECT_EQ(names, (std::vector<std::string>{"cmdTight", "lblPast", "lstNarrow entry 1", "txtShort"}));
}

}  // namespace
