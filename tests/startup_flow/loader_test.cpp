// The start-up loader's fatal messages, its own error handler, the sound table it can do without,
// the fonts and the remembered character.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/win32/registry.h"
#include "startup/character_file.h"
#include "startup/data_loader.h"
#include "startup/open_files.h"
#include "startup/registry_settings.h"
#include "startup/worth.h"
#include "tests/startup_flow/world_fixture.h"

namespace keldar {
namespace {

class Loader : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        installFixedFiles();
    }
    // Runs the loader; true when it ended the program.
    bool loadEnds() {
        try {
            kelReadAllData();
        } catch (const vb::ProgramEnd&) { return true; }
        return false;
    }
    void set(const char* name, const std::string& value) {
        regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, name, REG_SZ, value);
    }
    std::string base() const { return gsBasePath + "DATA\\"; }
};

TEST_F(Loader, AnUnreadableRequiredTableEndsTheProgramWithItsMessage) {
    // The hint names where the game really reads its files and settings from.
    const std::string folderLine = "\rThe game reads its files from the program's folder and its settings from " +
                                   path("registry") + "/HKEY_LOCAL_MACHINE.ini.";
    struct Case {
        const char* file;
        bool withFolderLine;
    };
    for (const Case& c :
         {Case{"KDATA1.KEL", true}, Case{"KDATA3.KEL", true}, Case{"KDATA5.KEL", false}, Case{"KDATA2.KEL", false}}) {
        SCOPED_TRACE(c.file);
        installFixedFiles();
        vb::Kill(path(std::string("DATA/") + c.file));
        dialogs->clear();
        ASSERT_TRUE(loadEnds());
        ASSERT_FALSE(dialogs->shown.empty());
        const vb::ShownBox& box = dialogs->shown.back();
        EXPECT_EQ(box.prompt, "Error reading " + base() + c.file + "!" + (c.withFolderLine ? folderLine : ""));
        EXPECT_EQ(box.title, "ERROR!");
        EXPECT_EQ(box.icon(), vb::vbInformation);
        EXPECT_EQ(box.buttonSet(), vb::vbOKOnly);
        EXPECT_EQ(dialogs->shown.size(), 1u);
    }
}

// A world in a DATA folder the player may not write: every box that stops or warns names the
// cause and the file, not a device error or a bare read failure. Run in a child without root's
// rights, which pass over file modes.
TEST_F(Loader, AReadOnlyDataFolderIsNamedAsTheCause) {
    ASSERT_FALSE(loadEnds());  // the world is made
    kelCloseAllFiles();
    ASSERT_EQ(::chmod(path("DATA").c_str(), 0555), 0);
    for (const auto& e : std::filesystem::directory_iterator(path("DATA"))) ::chmod(e.path().c_str(), 0444);
    ASSERT_EQ(::chmod(folder().c_str(), 0755), 0);
    pid_t child = fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(3);
        dialogs->clear();
        const bool ended = loadEnds();
        int wrong = ended ? 0 : 10;
        if (dialogs->shown.empty()) wrong += 20;
        for (const vb::ShownBox& b : dialogs->shown) {
            if (b.prompt.find("Permission denied: ") == std::string::npos) ++wrong;
            if (b.prompt.find("Device I/O") != std::string::npos) ++wrong;
        }
        _exit(wrong);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ::chmod(path("DATA").c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A game-state file left empty or shorter than its header (a disk that filled while it was made)
// is reported and made again, so the world is never left half made; a whole file is kept.
// A file shorter than its header holds nothing the game can keep: one box names it, and it is
// set aside (the character file: repaired to its whole records) and really made again.
TEST_F(Loader, AnEmptyOrShortGameFileIsReportedAndMadeAgain) {
    ASSERT_FALSE(loadEnds());
    kelCloseAllFiles();
    const std::string whole = readFile("DATA/KDATA14.KEL");
    struct Case {
        const char* file;
        std::size_t size;
    } cases[] = {{"KDATA24.KEL", 0}, {"KDATA4.KEL", 2900}, {"KDATA6.KEL", 20}, {"KDATA13.KEL", 6}, {"KDATA14.KEL", 0},
                 {"KDATA22.KEL", 3}, {"KDATA36.KEL", 1},   {"KDATA8.KEL", 21}, {"KDATA7.KEL", 1},  {"KDATA15.KEL", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string made = readFile(std::string("DATA/") + c.file);
        const std::string cut = made.substr(0, c.size);
        writeFile(std::string("DATA/") + c.file, cut);
        writeFile("KERROR.TXT", "");
        dialogs->clear();
        ASSERT_FALSE(loadEnds());
        kelCloseAllFiles();
        const bool characters = std::string(c.file) == "KDATA4.KEL";
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].prompt.rfind(std::string(characters ? "The character file " : "The game file ") +
                                                     base() + c.file + " is damaged: it holds only " +
                                                     std::to_string(c.size) + " bytes.\r",
                                                 0),
                  0u)
            << dialogs->shown[0].prompt;
        EXPECT_EQ(readFile(std::string("DATA/") + c.file).size(), made.size());
        if (!characters) { EXPECT_EQ(readFile(std::string("DATA/") + c.file + ".damaged"), cut); }
    }
    EXPECT_EQ(readFile("DATA/KDATA14.KEL"), whole);
    EXPECT_TRUE(exists("DATA/KDATA25.KEL"));
}

TEST_F(Loader, AMissingMazeEndsTheProgram) {
    // On a fresh installation the automap creator meets it first.
    vb::Kill(path("DATA/KDATA11.KEL"));
    ASSERT_TRUE(loadEnds());
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].prompt, "Error 'File not found' occurred creating AutoMap File!");
    EXPECT_EQ(dialogs->shown[0].title, "Error!");
    EXPECT_FALSE(exists("DATA/KDATA8.KEL"));

    // With the maze-side files present, the maze check ends it.
    writeMaze();
    kelCloseAllFiles();
    ASSERT_FALSE(loadEnds());
    vb::Kill(path("DATA/KDATA11.KEL"));
    dialogs->clear();
    kelCloseAllFiles();
    ASSERT_TRUE(loadEnds());
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].prompt, "Maze File (KDATA11.KEL) not found.  Please re-install.");
    EXPECT_EQ(dialogs->shown[0].title, "ERROR!");
    EXPECT_EQ(dialogs->shown[0].icon(), vb::vbExclamation);
}

TEST_F(Loader, WithoutTheSoundTableTheGameStillLoads) {
    vb::Kill(path("DATA/KDATA29.KEL"));
    ASSERT_FALSE(loadEnds());
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].prompt, "Error reading " + base() + "KDATA29.KEL!");
    EXPECT_EQ(dialogs->shown[0].icon(), vb::vbExclamation);
    EXPECT_EQ(giNumSounds, 0);
    EXPECT_EQ(gudtSounds.UBound(), 0);
    EXPECT_EQ(gsProFont, "Courier New");  // the steps after it ran
    EXPECT_TRUE(exists("DATA/KDATA28.KEL"));
}

// A step failing inside the loader stops the loader, not the start-up; what is left unloaded is
// reached only through checked accesses, which report instead of crashing.
TEST_F(Loader, AFailedStepStopsTheLoaderAndLaterTableUseIsChecked) {
    numGuilds = 5;  // the default masters need twelve guilds
    installFixedFiles();
    ASSERT_FALSE(loadEnds());
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].prompt, "Error 'Subscript out of range' occurred in MAINMOD:kelReadAllData");
    EXPECT_EQ(dialogs->shown[0].title, "Error!");
    EXPECT_EQ(dialogs->shown[0].icon(), vb::vbExclamation);
    EXPECT_FALSE(exists("DATA/KDATA6.KEL"));  // the steps after the failure did not run
    EXPECT_EQ(giNumItems, 0);
    kelComputeMaxWorth();
    EXPECT_EQ(kelcharGetItemWorth(3), vb::Currency(0));
    EXPECT_NE(readFile("KERROR.TXT").find("Subscript out of range"), std::string::npos);
}

TEST_F(Loader, ChosenFontsAreKeptAndAMissingSizeIsZero) {
    set("Pro", "Liberation Mono");
    regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "ProSize", REG_DWORD, "12");
    set("NonPro", "Liberation Sans");
    ASSERT_FALSE(loadEnds());
    EXPECT_EQ(gsProFont, "Liberation Mono");
    EXPECT_EQ(gsngProFontSize, 12.0f);
    EXPECT_EQ(gsNonProFont, "Liberation Sans");
    EXPECT_EQ(gsngNonProFontSize, 0.0f);
    EXPECT_EQ(regGetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "NonProSize", REG_SZ), "");
}

TEST_F(Loader, TheRememberedCharacterLeadsAndOneThatIsGoneLeavesSlotZeroBlank) {
    ASSERT_FALSE(loadEnds());
    gudtCharacters(0).Name = "Aldric";
    gudtCharacters(0).RecordNo = 0;
    ASSERT_TRUE(kelcharSave(0));

    struct Case {
        const char* remembered;
        const char* name;
        Integer recordNo;
    };
    for (const Case& c : {Case{"Aldric", "Aldric", 3}, Case{"Nobody", "", -1}, Case{"", "", 0}}) {
        SCOPED_TRACE(c.remembered);
        set("Character", c.remembered);
        gudtCharacters.ReDim(0, 0);
        kelCloseAllFiles();
        ASSERT_FALSE(loadEnds());
        EXPECT_EQ(gudtCharacters(0).Name.trimmed(), c.name);
        EXPECT_EQ(gudtCharacters(0).RecordNo, c.recordNo);
    }
    EXPECT_TRUE(dialogs->shown.empty());
}

}  // namespace
}  // namespace keldar
