// The main menu: the first start's welcome, the buttons of an empty and a loaded menu, loading,
// unloading, deleting and re-passwording a stored character, running and leaving.
#include "characters/game_state.h"
#include "charwindows/frmCreateChar.h"
#include "charwindows/frmInteract.h"
#include "guilds/guild_masters.h"
#include "shell/enter_game.h"
#include "shell/frmMain.h"
#include "shell/frmMenu.h"
#include "shell/main_menu.h"
#include "startup/character_file.h"
#include "startup/password_hash.h"
#include "startup/registry_settings.h"
#include "tests/shell/menu_fixture.h"

namespace keldar {
namespace {

using Boxes = std::vector<std::string>;

// Presses the main menu's buttons by index and reads the outcome from the captions, the boxes
// shown, the loaded character in slot 0 and the character file. Indexes 0 and 7 change meaning
// with slot 0: empty, they create and load; filled, they run the game and unload. A test must
// therefore know whether a character is loaded before it presses either. Button 1 changes the
// password, 2 exits and 5 deletes.
class Menu : public test::MenuTest {
protected:
    // The mark comes after the base SetUp and before any window shows; without it the welcome box
    // would head the box lists that the tests compare.
    void SetUp() override {
        MenuTest::SetUp();
        notFirstRun();
    }
    // The main window is shown, not the menu itself, so the menu must come up through the main
    // window's own events; the flush lets these run first.
    void showMenu() {
        frmMain->Show();
        vb::testing::flush();
        ASSERT_TRUE(frmMenu.isLoaded()) << "the maximized main window shows the menu";
    }
    vb::CommandButton& button(vb::Integer index) { return frmMenu->cmdCommand(index); }
    void press(vb::Integer index) { vb::testing::click(button(index)); }

    // A character made in the creation window from the menu, with all points spent.
    void create(const std::string& name, const std::string& password) {
        // The scripts are queued before the press because the modal windows open and close inside
        // it. They are used in order: the creation window, then the password asked twice. Slot 0
        // must be empty, as button 0 would otherwise run the game, and the new character stays
        // loaded afterwards.
        dialogs->onModal("frmCreateChar", [name](vb::Form& f) {
            auto& c = static_cast<frmCreateCharForm&>(f);
            vb::testing::type(c.txtName, name);
            vb::testing::choose(c.cmbRace, 0);
            vb::testing::click(c.cmdSave);
        });
        answers({password, password});
        press(0);
    }
    // Record 2 of the character file holds the number of characters, and the characters themselves
    // start at record 3. With two stored, the count is 2 and the second one sits in record 4.
    vb::Integer storedCount() {
        vb::Integer n = 0;
        int f = vb::FreeFile();
        vb::Open(gsBasePath + "DATA\\KDATA4.KEL", vb::Mode::Random, f, kCharRecordLength);
        vb::Get(f, 2, n);
        vb::Close(f);
        return n;
    }
    bool slotZeroEmpty() const { return vb::Trim(gudtCharacters(0).Name.str()).empty(); }
};

TEST_F(Menu, TheFirstStartWelcomesThePlayerOnce) {
    // Blanks the mark set by SetUp, which has to happen before the menu first loads.
    regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "NotFirstTime", REG_SZ, "");
    showMenu();
    ASSERT_EQ(shownBoxes(), (Boxes{"Welcome!|" + kelWelcomeText()}));
    EXPECT_EQ(dialogs->shown[0].icon(), vb::vbInformation);
    const std::string text = kelWelcomeText();
    // The 28 characters are the 24 of the greeting line, two carriage returns and "We". Paragraphs
    // are parted by carriage returns alone, so a line feed anywhere in the text fails the next
    // check.
    EXPECT_EQ(text.substr(0, 28), "Welcome to Keldar 0.97b!\r\rWe");
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 37), "\r\rEnjoy the Game & Happy Adventuring!");
    EXPECT_EQ(regGetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "NotFirstTime", REG_SZ), "True");
    // The menu loads again after the options window; the welcome stays away.
    frmMenu->Form_Load();
    // The direct Form_Load call above runs the load code on the open form; this unload and the
    // Show after it go through a complete new load. Neither may add a second box.
    vb::Unload(*frmMenu);
    frmMenu->Show();
    EXPECT_EQ(shownBoxes().size(), 1u);
}

TEST_F(Menu, ButtonsFollowWhetherACharacterIsLoaded) {
    showMenu();
    EXPECT_EQ(button(0).Caption(), "&Create a Character");
    EXPECT_EQ(button(7).Caption(), "&Load Character");
    EXPECT_EQ(button(8).Caption(), "BETA/&About");
    EXPECT_FALSE(button(1).Visible());
    EXPECT_FALSE(button(5).Visible());
    EXPECT_FALSE(gbInGame);

    create("Aldric", "pw");
    EXPECT_EQ(button(0).Caption(), "&Run \"Aldric\"");
    EXPECT_EQ(button(7).Caption(), "&Unload Character");
    EXPECT_TRUE(button(1).Visible());
    EXPECT_TRUE(button(5).Visible());

    // Unloading saves the character and empties the menu.
    gudtCharacters(0).Gold = vb::Currency(77);
    press(7);
    EXPECT_TRUE(slotZeroEmpty());
    // Record 3 belongs to the first character created. The 77 was set only in memory, so finding
    // it here proves that unloading wrote the file.
    EXPECT_EQ(stored(3).Gold, vb::Currency(77));
    EXPECT_EQ(button(0).Caption(), "&Create a Character");
    EXPECT_FALSE(button(1).Visible());
}

TEST_F(Menu, AWrongPasswordLeavesTheMenuEmpty) {
    showMenu();
    create("Aldric", "Secret");
    // Creating leaves the character loaded, so each one is unloaded before button 0 can create
    // again or button 7 can load.
    press(7);
    create("Bryn", "");
    press(7);
    dialogs->clear();

    // The first answer picks from the list and the second goes into the password question, both in
    // frmInteract. "secret" differs from "Secret" only in case, so the check must respect case.
    answers({"=Aldric", "secret"});
    press(7);
    EXPECT_EQ(shownBoxes(), (Boxes{"Form|frmInteract", "Form|frmInteract", "SORRY!|Incorrect Password!"}));
    EXPECT_EQ(dialogs->shown.back().icon(), vb::vbInformation);
    EXPECT_TRUE(slotZeroEmpty());
    EXPECT_EQ(button(0).Caption(), "&Create a Character");
    EXPECT_TRUE(kelPasswordMatches(stored(3).Password, "Secret")) << "the stored password is untouched";

    // A cancelled password question loads nothing; the right password loads.
    answers({"=Aldric", "<cancel>"});
    press(7);
    EXPECT_TRUE(slotZeroEmpty());
    // "ald" is enough to find Aldric: the list accepts the beginning of a name in another case.
    answers({"=ald", "Secret"});
    press(7);
    EXPECT_EQ(vb::RTrim(gudtCharacters(0).Name.str()), "Aldric");
    press(7);

    // A character without a password is asked for none.
    dialogs->clear();
    answers({"=Bryn"});
    press(7);
    EXPECT_EQ(shownBoxes(), (Boxes{"Form|frmInteract"}));
    EXPECT_EQ(vb::RTrim(gudtCharacters(0).Name.str()), "Bryn");
}

TEST_F(Menu, APasswordIsChangedOnlyWithTheOldOneAndTwoEqualNewOnes) {
    showMenu();
    create("Aldric", "abc");
    dialogs->clear();

    answers({"wrong"});
    press(1);
    // The old password passes, "one" and "two" differ, and the new password is asked for again
    // without the old one; the cancel then ends the attempt. That gives three questions, the error
    // box and two more questions. The next attempt still opens with "abc", so nothing was changed.
    answers({"abc", "one", "two", "def", "<cancel>"});
    press(1);
    answers({"abc", "def", "def"});
    press(1);
    EXPECT_EQ(shownBoxes(), (Boxes{"Form|frmInteract", "Change Password|Incorrect Password!", "Form|frmInteract",
                                   "Form|frmInteract", "Form|frmInteract", "ERROR|Passwords don't match!",
                                   "Form|frmInteract", "Form|frmInteract", "Form|frmInteract", "Form|frmInteract",
                                   "Form|frmInteract", "Change Password|Password has been Changed."}));
    EXPECT_EQ(dialogs->shown[1].icon(), vb::vbExclamation);
    // Read from the file while the character is still loaded, so the change is saved at once and
    // not only on unloading.
    Character c = stored(3);
    EXPECT_TRUE(kelIsHashedPassword(c.Password));
    EXPECT_TRUE(kelPasswordMatches(c.Password, "def"));
    EXPECT_FALSE(kelPasswordMatches(c.Password, "abc"));

    // Two empty new passwords remove it: the next load asks none.
    answers({"def", "", ""});
    press(1);
    EXPECT_TRUE(stored(3).Password.isBlank());
    press(7);
    dialogs->clear();
    answers({"=Aldric"});
    press(7);
    EXPECT_EQ(shownBoxes(), (Boxes{"Form|frmInteract"}));
    EXPECT_FALSE(slotZeroEmpty());
}

TEST_F(Menu, APasswordThatCannotBeSavedIsNotReportedAsChanged) {
    showMenu();
    create("Aldric", "abc");
    // A character file of another version takes nothing.
    int f = vb::FreeFile();
    // Record 1 holds the file's version text. It is overwritten only after the character was
    // created, since creating needs a file that accepts saves.
    vb::Open(gsBasePath + "DATA\\KDATA4.KEL", vb::Mode::Random, f, kCharRecordLength);
    vb::Put(f, 1, std::string("1.02a"));
    vb::Close(f);
    dialogs->clear();
    answers({"abc", "def", "def"});
    press(1);
    const Boxes boxes = shownBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "ERROR!|Error saving character to " + gsBasePath + "DATA\\KDATA4.KEL!");
    // This looks at the loaded character, not the file: the new password must not remain in memory
    // when the save fails.
    EXPECT_TRUE(kelPasswordMatches(gudtCharacters(0).Password, "abc")) << "the old password stays";
}

TEST_F(Menu, DeletingBlanksTheRecordLowersTheCountAndAppointsNewMasters) {
    showMenu();
    create("Aldric", "");
    press(7);
    create("Bryn", "");
    // Aldric took record 3, so Bryn has record 4, the one that must be blanked below.
    ASSERT_EQ(gudtCharacters(0).RecordNo, 4);
    ASSERT_EQ(storedCount(), 2);
    gudtGuildMasters(0).Name = "Bryn";
    gudtGuildMasters(1).Name = "Bryn";  // Bryn has no level in guild 1: that post stays
    dialogs->clear();

    dialogs->answer(vb::vbNo);
    press(5);
    EXPECT_EQ(storedCount(), 2);
    EXPECT_FALSE(slotZeroEmpty());

    // No answer is scripted this time, and the deletion goes through.
    press(5);
    EXPECT_EQ(shownBoxes(), (Boxes{"DELETE CHARACTER|Delete Bryn?", "DELETE CHARACTER|Delete Bryn?",
                                   "CHARACTER DELETED|Character has been deleted!"}));
    EXPECT_EQ(storedCount(), 1);
    const Character gone = stored(4);
    EXPECT_TRUE(kelIsBlankName(gone.Name));
    EXPECT_EQ(gone.Gold, vb::Currency(1500)) << "the record keeps its other fields";
    EXPECT_EQ(vb::RTrim(stored(3).Name.str()), "Aldric");
    EXPECT_NE(gudtGuildMasters(0).Name, "Bryn");
    EXPECT_FALSE(gudtGuildMasters(0).Name.empty()) << "a default master takes the free post";
    EXPECT_EQ(gudtGuildMasters(1).Name, "Bryn");
    // An upper bound of 0 means one entry: the roster closes up to Aldric alone, while the party
    // array keeps its slot 0, only blanked.
    ASSERT_EQ(gudtCharRoster.UBound(), 0);
    EXPECT_EQ(gudtCharRoster(0).Name, "Aldric");
    ASSERT_EQ(gudtCharacters.UBound(), 0);
    EXPECT_TRUE(slotZeroEmpty());
    EXPECT_EQ(button(0).Caption(), "&Create a Character");

    // The next new character takes the freed record.
    create("Cora", "");
    EXPECT_EQ(gudtCharacters(0).RecordNo, 4);
}

TEST_F(Menu, RunningEntersTheGameAndLeavingItComesBackAndExitCanBeRefused) {
    showMenu();
    create("Aldric", "");
    dialogs->clear();
    press(0);
    EXPECT_TRUE(shownBoxes().empty()) << (shownBoxes().empty() ? "" : shownBoxes()[0]);
    EXPECT_FALSE(frmMenu.isLoaded());
    EXPECT_TRUE(gbInGame);
    gudtCharacters(0).Gold = vb::Currency(321);
    // Filled beforehand so that the empty value found after leaving shows that the entry was
    // really cleared.
    regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "Character", REG_SZ, "Aldric");
    kelOutOfGame();
    EXPECT_FALSE(gbInGame);
    // Saved, remembered in the party file, and no longer preloaded ("Preload Char." is off).
    EXPECT_NE(readFile("DATA/KDATA12.KEL").find(std::string("\x06\0", 2) + "Aldric"), std::string::npos);
    EXPECT_EQ(regGetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "Character", REG_SZ), "");
    // Wiping the gold in memory means the 321 after the reload can only have come from the file.
    gudtCharacters(0).Gold = vb::Currency(0);
    ASSERT_EQ(kelcharLoad("Aldric", "", 0, true), -1);
    EXPECT_EQ(gudtCharacters(0).Gold, vb::Currency(321));
    ASSERT_TRUE(frmMenu.isLoaded()) << "the menu comes back";
    EXPECT_EQ(frmMenu->cmdCommand(0).Caption(), "&Run \"Aldric\"");

    dialogs->clear();
    dialogs->answer(vb::vbNo);
    press(2);
    EXPECT_EQ(shownBoxes(), (Boxes{"EXIT|Exit Keldar?"}));
    EXPECT_TRUE(frmMain.isLoaded());
    EXPECT_TRUE(frmMenu.isLoaded());
    // The window's own close is refused with a hint.
    EXPECT_FALSE(vb::Unload(*frmMain, vb::vbFormControlMenu));
    EXPECT_EQ(shownBoxes().back(), "Exit Keldar|Please use the Keldar EXIT buttons to leave the game.");
}

}  // namespace
}  // namespace keldar
