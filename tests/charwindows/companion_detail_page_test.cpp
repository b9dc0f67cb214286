// The companion detail page: a party companion refreshed from its slot at each identification
// level, a store creature, the buttons, and a slot that has emptied.
#include <filesystem>

#include <QImage>

#include "characters/game_state.h"
#include "charwindows/creature_talk.h"
#include "charwindows/information_pages.h"
#include "charwindows/stats_report.h"
#include "guilds/news.h"
#include "guilds/once_only_indexes.h"
#include "monsters/room_groups.h"
#include "shell/drawing_surfaces.h"
#include "shell/window_layout.h"
#include "startup/game_tables.h"
#include "startup/info_files.h"
#include "startup/vocabulary.h"
#include "tests/charwindows/character_windows_fixture.h"
#include "tools/viewsheet/view_rig.h"

namespace keldar {
namespace {

using vb::Integer;

// Asks for the companion detail page and compares the text it prints, which the fixture diverts to
// CHARSTAT.TXT and printed() reads and deletes. The request passes through the shared record
// gudtTempCompanion: a Code of 0 or more names a party slot from which the record is refreshed,
// and -1 marks a store creature shown from the record itself. SetUp replaces the monster tables
// with one known creature and puts it in slot 1 of the acting character. The last test talks with
// that creature, using small data files it writes itself, and follows the news entries and story
// indexes that result.
class CompanionPage : public test::PrintedPageTest {
protected:
    void SetUp() override {
        PrintedPageTest::SetUp();
        openWindows({character("Ann")});
        gudtMonsterClasses.ReDim(0, 3);
        gudtMonsterClasses(2).Name = "Humanoid";
        gudtMonsterTypes.ReDim(0, 3);
        // Monster 1 has type 1, and type 1 belongs to class 2. The page prints the class name, so
        // its Type line reads "Humanoid" and not "Orcish".
        gudtMonsterTypes(1) = {"Orcish", 2};
        gudtMonsters.ReDim(0, 1);
        MonsterRecord& m = gudtMonsters(1);
        m = MonsterRecord{};
        m.Name = "Orc";
        m.Picture = 1;
        m.Size = 3;
        m.MonsterType = 1;
        m.AverageHits = 14;
        m.AttacksWhenTalkedTo = 1;
        for (Integer i = 0; i <= 5; ++i) m.Stats(i) = static_cast<Integer>(10 + i);
        m.Protections(1) = 1;
        m.AttackKinds(0) = 2;
        m.SpellLevels(3) = 1;
        // These two show up as fire and poison. The percentages are printed at level 0, while
        // level 1 names just the kinds.
        m.Resistances(0) = 50;
        m.Resistances(5) = 10;
        m.InfoText = 0;
        // -1 means there is no entry. Entry 0 stays empty here; the talk test fills it and later
        // clears it again.
        for (Integer i = 0; i <= 4; ++i) m.TalkEntries(i) = -1;
        m.TalkEntries(2) = 7;
        CharCompanion& slot = gudtCharacters(giActiveChar).Companions(1);
        slot = CharCompanion{};
        slot.Name = "Grub";
        slot.Monster = 1;
        slot.Hits = 9;
        slot.Alignment = 2;
        slot.Attack = 6;
        slot.Defence = 4;
        // The sign selects the heading: -45 is printed as "Content Level" with 45, and a positive
        // value as "Bind Level".
        slot.Binding = -45;
        std::string problem;
        ASSERT_TRUE(viewrig::makeSurfaces(test::builtGameFolder(), &problem)) << problem;
        // Switched on last, after the windows have opened, so that the first printed() holds what
        // the test asked for and nothing from the opening.
        printToFile();
    }
    // Asks for the page of party companion slot 1 from a stale scratch record.
    void askForSlot(Integer steps) {
        gudtCharacters(giActiveChar).Companions(1).IDLevel = steps;
        // The record gets no more than Monster and Code. The 9 hits found in it after the draw can
        // then have come from the slot alone.
        gudtTempCompanion = CharCompanion{};
        gudtTempCompanion.Monster = 1;
        gudtTempCompanion.Code = 1;
        kelcharShowInfo(8, 0, 0, 0, 0, 0);
    }
};

TEST_F(CompanionPage, EachIdentificationLevelShowsLessAndTheSlotIsReadAfresh) {
    frmCharStat1Form& s = sheet();
    // The page numbers companions from 1, so slot 1 is "#2".
    const std::string head = "Comp. #2 \"Grub\" (Orc)\r\nSize:\r\n\tBig\r\n";
    const std::string type = "Type:\r\n\tHumanoid\r\n";
    const std::string known =
        "Align:\r\n\tEvil\r\nA/D:\r\n\t6/4\r\nAvg. Hits:\r\n\t14\r\nOther:\r\n\tAttacks when talked to\r\n"
        "Stats\r\n\t10/11/12/13/14/15\r\n";
    const std::string bind = "Content Level:\r\n\t45 (Completely content)\r\n";
    struct Case {
        Integer steps;
        std::string lines;
        bool more;
    };
    // IDLevel counts what is still unknown: 0 shows everything and 3 almost nothing. Level 1 drops
    // the abilities and the percentages, level 2 also the block from alignment to statistics, and
    // level 3 the type as well. The binding line stays at every level.
    const Case cases[] = {
        {0,
         head + type + known + bind + "Special\r\n\tInvisible\r\n\tCan Poison\r\n\tCan Cast \"" + gsSpellClasses(3) +
             "\" Spells\r\n\tIs 50% Fire Resistant\r\n\tIs 10% Poison Resistant\r\nID Lev:\r\n\tYou know All\r\n",
         true},
        {1,
         head + type + known + bind + "\tIs Fire Resistant\r\n\tIs Poison Resistant\r\nID Lev:\r\n\tMore to learn\r\n",
         false},
        {2, head + type + bind + "ID Lev:\r\n\tLots more to learn\r\n", false},
        {3, head + bind + "ID Lev:\r\n\tYou know Nothing\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        // For levels 0 and 3 the button starts in the state opposite to the expected one, so the
        // page itself has to change it.
        s.cmdInfo.setVisible(c.steps == 3);  // hidden whenever anything is left to learn
        askForSlot(c.steps);
        EXPECT_EQ(printed(), c.lines);
        EXPECT_EQ(s.cmdInfo.Visible(), c.more);
        EXPECT_TRUE(s.cmdTalk.Visible());
        EXPECT_EQ(gudtTempCompanion.Hits, 9) << "copied from the slot";
        EXPECT_EQ(gudtTempCompanion.Code, 1) << "the place is kept";
    }
    EXPECT_FALSE(exists("KERROR.TXT"));
    // The picture sits at the top right, half size.
    const QImage page = s.picTabPicture(6).persistentImage();
    // The picture is drawn at half its size and scaled with the window: at the default width, side
    // is exactly half of giMonsterPicSize.
    const double side = giMonsterPicSize / 2.0 * s.Width() / static_cast<double>(gudtWindowSlots(0).DefaultWidth);
    ASSERT_GT(side, 8);
    // The page's own background there: its tiles, or its colour.
    const QImage& tiles = s.picTabPicture(6).Picture();
    // Aims at a point inside the picture. With a picture size of 64 at the default width, side is
    // 32, which gives 24 pixels in from the right edge and 16 + 16 = 32 down.
    const int px = static_cast<int>(page.width() - 0.75 * side),
              py = static_cast<int>(giMonsterPicSize / 4.0 + side / 2);
    // If the page is tiled, the tile image is read at the same point so that the pattern cannot
    // pass for a picture. Otherwise the page's bottom right corner supplies the plain colour. The
    // value is used again below, when the page must be blank.
    const QRgb paper = tiles.isNull() ? page.pixel(page.width() - 2, page.height() - 2) : tiles.pixel(px, py);
    EXPECT_NE(page.pixel(px, py), paper);

    // Resistant to everything: one line even at level 1; a dead companion cannot be talked to.
    for (Integer i = 0; i <= 10; ++i) gudtMonsters(1).Resistances(i) = 95;
    gudtCharacters(giActiveChar).Companions(1).Hits = 0;
    gudtCharacters(giActiveChar).Companions(1).Name = "";
    gudtCharacters(giActiveChar).Companions(1).Binding = 100;
    askForSlot(1);
    const std::string text = printed();
    EXPECT_NE(text.find("Comp. #2 (Orc)\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Bind Level:\r\n\t100 ("), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n\t90%+ resistant to all magic\r\nID Lev:"), std::string::npos) << text;
    EXPECT_FALSE(s.cmdTalk.Visible());

    // The slot has emptied: the page is cleared and stays blank.
    gudtCharacters(giActiveChar).Companions(1).Monster = -1;
    askForSlot(0);
    EXPECT_EQ(printed(), "");
    EXPECT_EQ(s.picTabPicture(6).persistentImage().pixel(px, py), paper);
}

TEST_F(CompanionPage, StoreCreatureNothingToShowAndErrors) {
    // Abilities such as poison are listed at level 0 only. With both resistances gone, a creature
    // at level 1 has nothing left to list and the page says "(None)".
    gudtMonsters(1).Resistances(0) = 0;
    gudtMonsters(1).Resistances(5) = 0;
    gudtTempCompanion = CharCompanion{};
    gudtTempCompanion.Monster = 1;
    gudtTempCompanion.Code = -1;
    gudtTempCompanion.Hits = 5;
    gudtTempCompanion.IDLevel = 1;
    gudtTempCompanion.Attack = 3;
    kelcharShowInfo(8, 0, 0, 0, 0, 0);
    const std::string text = printed();
    EXPECT_EQ(text.rfind("STORE: Orc\r\n", 0), 0u) << text;
    EXPECT_EQ(text.find("Level:"), std::string::npos) << "no binding lines for a store creature";
    EXPECT_NE(text.find("\t3/0\r\n"), std::string::npos) << "the record itself, not a slot";
    EXPECT_NE(text.find("\r\n\t(None)\r\nID Lev:"), std::string::npos) << text;

    gudtTempCompanion.Monster = -1;
    kelcharShowInfo(8, 0, 0, 0, 0, 0);
    EXPECT_EQ(printed(), "");
    EXPECT_FALSE(exists("KERROR.TXT"));

    gudtTempCompanion.Monster = 1;
    // There is no word for size 9, so the drawing breaks off after the "Size:" heading has already
    // been printed.
    gudtMonsters(1).Size = 9;
    kelcharShowInfo(8, 0, 0, 0, 0, 0);
    EXPECT_EQ(printed(), "STORE: Orc\r\nSize:\r\n") << "what was drawn before the error stays";
    ASSERT_TRUE(exists("KERROR.TXT"));
    EXPECT_NE(readFile("KERROR.TXT").find("' occurred in MAINMOD2:kelcharShowInfo2!"), std::string::npos);
}

// Talking with the shown creature: story tags gate the text, news goes in once, and a room with
// hostile monsters only gets the combat message.
TEST_F(CompanionPage, TalkFollowsStoryTagsAndPutsNewsInOnce) {
    // Places count from 0. Talk entry 3 finds "Orc--1", whose 1 leads to the text at place 1 of
    // KDATA39.KEL, and a {7} in that text leads to place 7 of KDATA16.KEL.
    writeFile("DATA/KDATA38.KEL", packInfoFile({"", "", "", "Orc--1"}));
    writeFile("DATA/KDATA16.KEL", packInfoFile({"", "", "", "", "", "", "", "The orcs are stirring."}));
    // Writes the spoken text anew, copies the slot into the shared record and talks. The result is
    // the text and title of the box, or "?" if there was not exactly one box.
    auto talkWith = [&](const std::string& text) {
        writeFile("DATA/KDATA39.KEL", packInfoFile({"", text}));
        dialogs->clear();
        gudtTempCompanion = gudtCharacters(giActiveChar).Companions(1);
        kelcharTalkWithCreature();
        return dialogs->shown.size() == 1 ? dialogs->shown[0].prompt + " | " + dialogs->shown[0].title : "?";
    };
    gudtMonsters(1).TalkEntries(0) = 3;
    const Integer news = kelGetNumNewsEntries();
    const std::string quiet = "Apparently, the creature has nothing to say to you... | Talking with Companion...";
    EXPECT_EQ(talkWith("Hello[12]"), quiet);
    // Sets the index both tags ask about: [12] lets the text through only once it is set, and <12>
    // only while it is not.
    kelWriteStoryIndex(12);
    EXPECT_EQ(talkWith("Hello[12]"), "Hello | Talking with Companion...");
    EXPECT_EQ(talkWith("Hello<12>"), quiet);
    EXPECT_EQ(talkWith("Go away*L*"), quiet);
    EXPECT_EQ(kelGetNumNewsEntries(), news);

    // The same talk is held twice. The box must appear both times, but the second talk may not add
    // to the news.
    for (int twice = 0; twice < 2; ++twice) EXPECT_EQ(talkWith("Grr{7}*W**X*"), "Grr | Talking with Companion...");
    ASSERT_EQ(kelGetNumNewsEntries(), news + 2) << "the told story and the conversation, once each";
    EXPECT_NE(kelReadNewsEntry(news + 1).find("\"The orcs are stirring.\""), std::string::npos);
    EXPECT_NE(kelReadNewsEntry(news + 2).find("\"Ann\" talked with "), std::string::npos);
    EXPECT_NE(kelReadNewsEntry(news + 2).find(": \"Grr\""), std::string::npos) << "no tag left in the news";
    EXPECT_TRUE(kelCheckStoryIndex(1003));

    gudtMonsters(1).TalkEntries(0) = -1;
    EXPECT_EQ(talkWith("Hello").rfind("You get no response... | Talking with ", 0), 0u);
    EXPECT_FALSE(exists("KERROR.TXT"));

    // Live monsters in the room: hostile ones stop the talk with a message, peaceful ones do not.
    gudtMonsters(1).TalkEntries(0) = 3;
    for (long i = 0; i <= gudtCharacters.UBound(); ++i) gudtCharacters(i).DungeonLevel = 1;
    gudtRoomGroups(0).MonsterIndex = 1;
    gudtRoomGroups(0).Count = 2;
    gudtRoomGroups(0).Hostile = 1;
    // Empties the messages gathered so far, so the comparison below sees those of the next talk
    // alone.
    messages();
    EXPECT_EQ(talkWith("Hello"), "?") << "no box";
    EXPECT_EQ(messages(), std::vector<std::string>{"Cannot talk with a companion while in combat!"});
    gudtRoomGroups(0).Hostile = 0;
    EXPECT_EQ(talkWith("Hello"), "Hello | Talking with Companion...");
    EXPECT_TRUE(messages().empty());
    // The room groups are shared by all tests, so the monsters are taken out again.
    gudtRoomGroups(0) = MonsterGroup{};
}

}  // namespace
}  // namespace keldar
