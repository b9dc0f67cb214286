// The creation window: race, sex and alignment choices, the point allotment, the guild list, the
// save's checks and questions, and the new character's record as the character file keeps it.
#include "charwindows/frmCreateChar.h"
#include "charwindows/frmInteract.h"
#include "guilds/guild_log.h"
#include "shell/frmMain.h"
#include "shell/window_layout.h"
#include "startup/game_tables.h"
#include "startup/password_hash.h"
#include "tests/shell/menu_fixture.h"

namespace keldar {
namespace {

using test::MenuTest;
using Form = frmCreateCharForm;
using Names = std::vector<std::string>;

RaceRecord race(const char* name, vb::Integer min, vb::Integer max, vb::Long alignments, vb::Integer points) {
    RaceRecord r;
    r.Name = name;
    for (long i = 0; i <= 5; ++i) {
        r.MinStats(i) = min;
        r.MaxStats(i) = max;
    }
    r.AlignmentMask = alignments;
    r.CreationPoints = points;
    return r;
}

GuildRecord guild(const char* name, vb::Long races, vb::Long alignments, vb::Integer strength = 0) {
    GuildRecord g;
    g.Name = name;
    g.RaceMask = races;
    g.AlignmentMask = alignments;
    g.MinStats(0) = strength;
    return g;
}

class Creation : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        notFirstRun();
        // Small tables of our own, so the rules show whatever the shipped content holds.
        const RaceRecord races[] = {race("Human", 5, 18, 7, 12), race("Elf", 6, 16, 3, 10), race("Golem", 8, 12, 2, 0)};
        giNumRaces = 3;
        gudtRaces.ReDim(0, 3);
        for (long i = 0; i < 3; ++i) gudtRaces(i) = races[i];
        const GuildRecord guilds[] = {guild("Wanderer", 7, 7), guild("Fighter", 7, 7, 14), guild("Blackguard", 7, 4),
                                      guild("Ranger", 2, 7), guild("Sentinel", 5, 7)};
        giNumGuilds = 5;
        gudtGuilds.ReDim(0, 5);
        for (long i = 0; i < 5; ++i) gudtGuilds(i) = guilds[i];
        frmMain->Show();
        vb::testing::flush();
    }

    // The player's work in the window, then the answers of the password questions it asks.
    void inCreation(const std::function<void(Form&)>& action, std::initializer_list<std::string> replies = {}) {
        dialogs->onModal("frmCreateChar", [action](vb::Form& f) { action(static_cast<Form&>(f)); });
        answers(replies);
        frmCreateChar->Show(vb::vbModal);
    }
    static void fill(Form& f, const std::string& name, vb::Integer race) {
        vb::testing::type(f.txtName, name);
        vb::testing::choose(f.cmbRace, race);
    }
    static vb::Integer points(Form& f) { return static_cast<vb::Integer>(vb::Val(f.lblPoints.Caption())); }
    static void click(Form& f, vb::Integer stat, vb::Integer button, int times = 1) {
        for (int i = 0; i < times; ++i) vb::testing::mouseDown(f.pnlPanel(stat), button, 5, 5);
    }
    static Names visibleGuilds(Form& f) {
        Names out;
        for (vb::Integer i = 0; i <= f.lblGuild.UBound(); ++i) {
            vb::Label& l = f.lblGuild(i);
            if (!l.Visible()) continue;
            out.push_back(l.Caption() + (l.FontBold() ? " bold" : "") + (l.FontItalic() ? " italic" : ""));
        }
        return out;
    }
};

TEST_F(Creation, ASavedCharacterHoldsEveryStartingValueAndAHashedPassword) {
    inCreation(
        [](Form& f) {
            fill(f, "Aldric", 0);
            EXPECT_EQ(f.cmbSex.Text(), "Male");
            EXPECT_EQ(f.cmbAlignment.Text(), "Good");
            // Strength 10 to 14: a share of 4 in attack and defence; two points stay unspent.
            click(f, 0, vb::vbRightButton, 4);
            click(f, 1, vb::vbRightButton, 2);
            click(f, 2, vb::vbRightButton, 4);
            gudtCharacters(0).Name = "ignored";  // the window's own name text is what is stored
            giMainWidth = 800 * 15;
            giMainHeight = 600 * 15;
            vb::testing::click(f.cmdSave);
        },
        {"Swordfish", "Swordfish"});
    EXPECT_FALSE(frmCreateChar.isLoaded());
    EXPECT_EQ(shownBoxes(),
              (std::vector<std::string>{"Form|frmCreateChar", "POINTS|You still have points left.  Save Anyway?",
                                        "Form|frmInteract", "Form|frmInteract"}));
    ASSERT_EQ(gudtCharacters.UBound(), 0);
    EXPECT_EQ(vb::RTrim(gudtCharacters(0).Name.str()), "Aldric") << "the menu finds the new character loaded";

    const Character c = stored(3);
    EXPECT_EQ(c.Name.str(), "Aldric" + std::string(24, ' '));
    EXPECT_EQ(c.Race, 0);
    EXPECT_EQ(c.Alignment, 0);
    EXPECT_EQ(c.Sex, 0);
    EXPECT_EQ((std::vector<vb::Integer>{c.Stats(0), c.Stats(1), c.Stats(2), c.Stats(3), c.Stats(4), c.Stats(5)}),
              (std::vector<vb::Integer>{14, 12, 14, 10, 10, 10}));
    EXPECT_EQ(c.Portrait, 9);
    EXPECT_EQ(c.Age, 5840);
    EXPECT_EQ(c.Facing, 1);
    EXPECT_EQ(c.Gold, vb::Currency(1500));
    EXPECT_EQ(c.BankGold, vb::Currency(0));
    EXPECT_EQ(c.Hits, 15);
    EXPECT_EQ(c.MaxHits, 15);
    EXPECT_EQ(c.Swings, 0);
    EXPECT_EQ(c.Guild, 0);
    EXPECT_EQ(c.Guilds(0).Level, 1);
    for (long g = 1; g <= 15; ++g) EXPECT_EQ(c.Guilds(g).Level, 0);
    EXPECT_EQ(c.Attack, 14);
    EXPECT_EQ(c.Defence, 14);
    EXPECT_EQ(c.SpellPoints, 5 * (12 + 14));
    EXPECT_EQ(c.RecordNo, 3);
    EXPECT_EQ(c.X, 17);
    EXPECT_EQ(c.Y, 19);
    EXPECT_EQ(c.DungeonLevel, 0);
    EXPECT_EQ(c.Area, -1);
    EXPECT_EQ(c.Carrying, -1);
    EXPECT_EQ(
        (std::vector<vb::Integer>{c.Options(0), c.Options(1), c.Options(2), c.Options(3), c.Options(4), c.Options(5)}),
        (std::vector<vb::Integer>{-1, -1, 0, 0, 0, 1}));
    EXPECT_EQ(c.Weapons(0), -1);
    EXPECT_EQ(c.Weapons(1), -1);
    EXPECT_EQ(c.Counters(6), vb::Currency(vb::DayNumber(vb::Today())));
    for (long q = 0; q <= 9; ++q) EXPECT_EQ(c.QuickSlots(q), -1);
    EXPECT_EQ(c.QuickSlots(10), 0);
    for (long k = 0; k <= 3; ++k) {
        EXPECT_EQ(c.Companions(k).Name.str(), std::string(15, ' '));
        EXPECT_EQ(c.Companions(k).Monster, -1);
        EXPECT_EQ(c.Companions(k).Code, -1);
    }
    EXPECT_EQ(c.Companions(4).Monster, 0);
    EXPECT_EQ(c.Experience, vb::Currency(0));
    EXPECT_EQ(c.Status, 0);
    EXPECT_EQ(c.StatMods(0), 0);
    EXPECT_EQ(c.Items(1).Item, 0);
    // On an 800 x 600 screen the windows shrink a little, so that they stand side by side; the
    // client area they were laid out for is kept with them.
    for (long slot : {0, 2, 3, 13, 17}) {
        EXPECT_LT(c.WindowPos(slot).Width, gudtWindowSlots(slot).DefaultWidth) << slot;
        EXPECT_GT(c.WindowPos(slot).Width, 0.8 * gudtWindowSlots(slot).DefaultWidth) << slot;
    }
    EXPECT_EQ(c.WindowPos(0).Left, 0);
    EXPECT_EQ(c.WindowPos(0).Top, 0);
    EXPECT_EQ(c.WindowPos(4).Width, 0);
    EXPECT_EQ(c.WindowPos(kPlacesAreaSlot).Left, vb::CLng(kelClientArea().width));

    // The password is stored only as its hash, and it opens the character.
    EXPECT_TRUE(kelIsHashedPassword(c.Password));
    EXPECT_EQ(c.Password.str().find("Swordfish"), std::string::npos);
    EXPECT_TRUE(kelPasswordMatches(c.Password, "Swordfish"));
    EXPECT_FALSE(kelPasswordMatches(c.Password, "swordfish"));

    // The guild hears of the arrival, and the roster lists the character.
    bool logged = false;
    for (const GuildLogEntry& e : kelReadGuildLog())
        if (e.Guild == 0 && e.Text == "\"Aldric\" joined our guild.") logged = true;
    EXPECT_TRUE(logged);
    ASSERT_EQ(gudtCharRoster.UBound(), 0);
    EXPECT_EQ(gudtCharRoster(0).Name, "Aldric");
}

// The windows are laid out for the main window's client area, and stay inside it.
TEST_F(Creation, ANewCharactersWindowsStayInsideTheClientArea) {
    inCreation(
        [](Form& f) {
            fill(f, "Usual", 0);
            vb::testing::click(f.cmdSave);
        },
        {"", ""});
    const Character& made = gudtCharacters(0);
    const ClientArea area = kelClientArea();
    EXPECT_EQ(made.WindowPos(kPlacesAreaSlot).Top, vb::CLng(area.height));
    for (long slot : {0, 2, 3, 10, 13, 17, 18}) {
        const CharWindowPos& p = made.WindowPos(slot);
        EXPECT_LE(p.Left + p.Width, area.width) << slot;
        EXPECT_LE(p.Top + p.Height, area.height) << slot;
    }
}

TEST_F(Creation, PointsMoveBetweenPanelsWithinTheRacesBounds) {
    inCreation([this](Form& f) {
        vb::testing::mouseDown(f.pnlPanel(0), vb::vbLeftButton, 5, 5);
        EXPECT_EQ(f.pnlPanel(0).Caption(), "") << "no race, no allotment";
        fill(f, "Brom", 0);
        EXPECT_EQ(f.pnlPanel(0).Caption(), "10");
        EXPECT_EQ(f.lblStatInfo(3).Caption(), "(5-18)");
        EXPECT_EQ(points(f), 12);
        // Five points back from Strength, then a beep at the race's minimum.
        click(f, 0, vb::vbLeftButton, 6);
        EXPECT_EQ(f.pnlPanel(0).Caption(), "5");
        EXPECT_EQ(points(f), 17);
        EXPECT_EQ(dialogs->beeps(), 1);
        // Charisma to its maximum; one more right click there is silent.
        click(f, 4, vb::vbRightButton, 9);
        EXPECT_EQ(f.pnlPanel(4).Caption(), "18");
        EXPECT_EQ(points(f), 9);
        EXPECT_EQ(dialogs->beeps(), 1);
        // Every point spent: a right click beeps, also on the statistic at its maximum.
        click(f, 5, vb::vbRightButton, 8);
        EXPECT_EQ(f.pnlPanel(5).Caption(), "18");
        click(f, 2, vb::vbRightButton);
        click(f, 4, vb::vbRightButton);
        EXPECT_EQ(points(f), 0);
        EXPECT_EQ(dialogs->beeps(), 2);
        // The middle button does nothing at all.
        click(f, 1, vb::vbMiddleButton);
        EXPECT_EQ(f.pnlPanel(1).Caption(), "10");
        vb::Integer sum = points(f);
        for (vb::Integer i = 0; i < 6; ++i) sum = static_cast<vb::Integer>(sum + gudtCharacters(0).Stats(i) - 10);
        EXPECT_EQ(sum, 12);

        // Another race starts afresh, keeps the sex and takes its first alignment.
        vb::testing::choose(f.cmbSex, 1);
        vb::testing::choose(f.cmbAlignment, 2);
        EXPECT_EQ(f.vsbSketch.Value(), 1);
        vb::testing::choose(f.cmbRace, 1);
        EXPECT_EQ(f.pnlPanel(0).Caption(), "11");
        EXPECT_EQ(points(f), 10);
        EXPECT_EQ(f.cmbSex.Text(), "Female");
        EXPECT_EQ(f.cmbAlignment.ListCount(), 2);
        EXPECT_EQ(f.cmbAlignment.Text(), "Good");
        EXPECT_EQ(gudtCharacters(0).Alignment, 0);
        vb::testing::click(f.cmdExit);
    });
    ASSERT_EQ(gudtCharacters.UBound(), 0);
    EXPECT_TRUE(vb::Trim(gudtCharacters(0).Name.str()).empty()) << "Exit leaves no character";
}

TEST_F(Creation, TheGuildListShowsWhoMayJoinNowWhoLacksAStatisticAndWhoIsRefused) {
    inCreation([](Form& f) {
        EXPECT_EQ(visibleGuilds(f), (Names{"<NONE>"}));
        fill(f, "Cael", 0);
        EXPECT_EQ(visibleGuilds(f), (Names{"Wanderer bold", "Fighter", "Blackguard italic", "Sentinel bold"}));
        click(f, 0, vb::vbRightButton, 4);
        EXPECT_EQ(visibleGuilds(f), (Names{"Wanderer bold", "Fighter bold", "Blackguard italic", "Sentinel bold"}));
        vb::testing::choose(f.cmbAlignment, 2);
        EXPECT_EQ(visibleGuilds(f), (Names{"Wanderer bold", "Fighter bold", "Blackguard bold", "Sentinel bold"}));
        // The elves' guilds are fewer: every label beyond them is hidden.
        vb::testing::choose(f.cmbRace, 1);
        EXPECT_EQ(visibleGuilds(f), (Names{"Wanderer bold", "Fighter", "Blackguard italic", "Ranger bold"}));
        vb::testing::choose(f.cmbRace, 2);
        EXPECT_EQ(f.cmbAlignment.ListCount(), 1) << "a race of one alignment";
        EXPECT_EQ(f.cmbAlignment.Text(), "Neutral");
        EXPECT_EQ(visibleGuilds(f), (Names{"Wanderer bold", "Fighter", "Blackguard italic", "Sentinel bold"}));
        vb::testing::click(f.cmdExit);
    });
}

TEST_F(Creation, TheSaveRefusesInTheOrderOfItsChecks) {
    inCreation(
        [](Form& f) {
            fill(f, "Bob", 0);
            vb::testing::click(f.cmdSave);
        },
        {"x", "x"});
    dialogs->clear();

    struct Case {
        const char* what;
        std::string name;
        bool race;
        std::string box;  // title|text of the refusal
        // clang-format off
    } cases[] = {
        {"no name", "", true, "NO NAME!|No Name Defined!"},
        {"blanks only", "   ", true, "NO NAME!|No Name Defined!"},
        {"a bar", "Bo|b", true, "Sorry!|The character '|' is not allowed in a Character name."},
        {"no race", "Cob", false, "NO RACE!|No Race Defined!"},
        {"the name exists", "BOB", true, "NAME ALREADY EXISTS!|Name \"BOB\" already exists!\rTry another."},
        // Blanks around a name do not make it another name.
        {"the name with blanks", " Bob  ", true, "NAME ALREADY EXISTS!|Name \"Bob\" already exists!\rTry another."},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs->clear();
        inCreation([&c](Form& f) {
            vb::testing::type(f.txtName, c.name);
            if (c.race) vb::testing::choose(f.cmbRace, 0);
            vb::testing::click(f.cmdSave);
            EXPECT_TRUE(f.Visible()) << "the window stays open";
            vb::testing::click(f.cmdExit);
        });
        const auto boxes = shownBoxes();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1], c.box);
    }
    EXPECT_EQ(giNumCharRecords, 1);
}

TEST_F(Creation, PasswordQuestionsRepeatUntilTheyAgreeAndCanBeCancelled) {
    // Points left, answered No: nothing is asked.
    dialogs->answer(vb::vbNo);
    inCreation([this](Form& f) {
        fill(f, "Dara", 0);
        vb::testing::click(f.cmdSave);
        EXPECT_TRUE(f.Visible());
        // A cancelled second question ends the save; the window keeps every choice.
        answers({"one", "<cancel>"});
        vb::testing::click(f.cmdSave);
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(f.txtName.Text(), "Dara");
        // Different answers are asked again; "-1" is a password like any other.
        answers({"one", "two", "-1", "-1"});
        vb::testing::click(f.cmdSave);
    });
    EXPECT_EQ(shownBoxes(),
              (std::vector<std::string>{"Form|frmCreateChar", "POINTS|You still have points left.  Save Anyway?",
                                        "POINTS|You still have points left.  Save Anyway?", "Form|frmInteract",
                                        "Form|frmInteract", "POINTS|You still have points left.  Save Anyway?",
                                        "Form|frmInteract", "Form|frmInteract", "ERROR|Passwords don't match!",
                                        "Form|frmInteract", "Form|frmInteract"}));
    EXPECT_TRUE(kelPasswordMatches(stored(3).Password, "-1"));

    // Two empty answers ask whether no password is meant; Yes saves without one.
    dialogs->clear();
    inCreation(
        [](Form& f) {
            fill(f, "Eryn", 0);
            click(f, 0, vb::vbRightButton, 12);
            vb::testing::click(f.cmdSave);
        },
        {"", ""});
    EXPECT_EQ(shownBoxes().back(), "NO PASSWORD|You have chosen no password.\rIs this okay?");
    EXPECT_TRUE(stored(4).Password.isBlank());
}

TEST_F(Creation, AFailedSaveClosesTheWindowAndLeavesNoCharacterBehind) {
    // A character file of another version cannot take the new character.
    {
        int f = vb::FreeFile();
        vb::Open(gsBasePath + "DATA\\KDATA4.KEL", vb::Mode::Random, f, kCharRecordLength);
        vb::Put(f, 1, std::string("1.02a"));
        vb::Close(f);
    }
    inCreation(
        [](Form& f) {
            fill(f, "Quillon", 0);
            click(f, 0, vb::vbRightButton, 12);
            vb::testing::click(f.cmdSave);
        },
        {"a", "a"});
    EXPECT_FALSE(frmCreateChar.isLoaded());
    EXPECT_EQ(shownBoxes().back(), "ERROR!|Error saving character to " + gsBasePath + "DATA\\KDATA4.KEL!");
    EXPECT_TRUE(vb::Trim(gudtCharacters(0).Name.str()).empty());
    for (const GuildLogEntry& e : kelReadGuildLog()) EXPECT_EQ(e.Text.find("Quillon"), std::string::npos) << e.Text;
}

}  // namespace
}  // namespace keldar
