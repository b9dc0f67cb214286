// The description-text pages of the Misc tab, the Area Look and the routing of requests by kind.
// The printed lines are read back from the statistics report, which every printed line reaches.
#include <filesystem>

#include <cmath>

#include "characters/game_state.h"
#include "characters/guild_abilities.h"
#include "characters/guild_costs.h"
#include "charwindows/information_pages.h"
#include "charwindows/stats_report.h"
#include "guilds/hall_of_records.h"
#include "shell/key_handler.h"
#include "startup/game_tables.h"
#include "startup/info_files.h"
#include "startup/vocabulary.h"
#include "tests/charwindows/character_windows_fixture.h"

namespace keldar {
namespace {

using vb::Integer;

// Small item, creature and spell tables, with one packed text file for each kind, let a test tell
// from the text alone which record was looked up. Every test starts with Ann's windows open and
// printing sent to a file.
class InfoPages : public test::PrintedPageTest {
protected:
    // Tables and text files are written before openWindows, so the sheet opens over finished data.
    // printToFile comes last, which keeps the tests' expected lines to what their own calls print.
    void SetUp() override {
        PrintedPageTest::SetUp();
        giNumItems = 2;
        gudtItems.ReDim(0, 2);
        gudtItems(0).Name = "Dagger";
        // InfoText counts from 0 within the text file: 1 picks the second text, so the Dagger
        // shows "A short blade." and not "A plain blade.".
        gudtItems(0).InfoText = 1;
        gudtItems(1).Name = "Dark Blade";
        gudtItems(1).Cursed = 1;
        // The item file holds two texts, so 7 finds none and the text box is expected to be empty,
        // without an error.
        gudtItems(1).InfoText = 7;  // beyond the file
        giNumMonsters = 2;
        gudtMonsters.ReDim(0, 2);
        gudtMonsters(0).Name = "Rat";
        gudtMonsters(0).InfoText = 0;
        gudtMonsters(1).Name = "Troll";
        gudtMonsters(1).InfoText = 1;
        giNumSpells = 3;
        gudtSpells.ReDim(0, 2);
        gudtSpells(1).Name = "Fire Bolt";
        gudtSpells(1).InfoText = 1;
        // KDATA20 serves the items, KDATA19 the creatures and KDATA31 the spells. Spell text 0 is
        // left empty, so "Burns." can come only from index 1.
        writeFile("DATA/KDATA20.KEL", packInfoFile({"A plain blade.", "A short blade."}));
        writeFile("DATA/KDATA19.KEL", packInfoFile({"Small and grey.", "Big and green."}));
        writeFile("DATA/KDATA31.KEL", packInfoFile({"", "Burns."}));
        openWindows({character("Ann")});
        printToFile();
    }
};

// For kind 10, a is the item, b its alignment and c how little is known of it. With c at 0 the
// name carries its marks, such as "Dark Blade (n) (cursed)" for b = 2; at 1 both marks are
// dropped, and at 2 the name becomes <Unknown>. The description text is the same at every c. For
// kind 12, a is the spell.
TEST_F(InfoPages, ItemAndSpellTextsShowTheNameAsFarAsItIsKnown) {
    frmCharStat1Form& s = sheet();
    struct Case {
        Integer kind, a, b, c;
        std::string lines, text;
    };
    const Case cases[] = {
        {10, 0, 1, 0, "Item\r\n\tDagger (g)\r\n", "A short blade."},
        {10, 0, 3, 0, "Item\r\n\tDagger (e)\r\n", "A short blade."},
        {10, 0, 0, 0, "Item\r\n\tDagger\r\n", "A short blade."},
        {10, 0, 2, 1, "Item\r\n\tDagger\r\n", "A short blade."},
        {10, 0, 2, 2, "Item\r\n\t<Unknown>\r\n", "A short blade."},
        {10, 1, 2, 0, "Item\r\n\tDark Blade (n) (cursed)\r\n", ""},
        {10, 1, 0, 1, "Item\r\n\tDark Blade\r\n", ""},
        {12, 1, 0, 0, "Spell\r\n\tFire Bolt\r\n", "Burns."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // Both controls are hidden before the call, so finding them visible afterwards proves that
        // this call showed them and not the one before.
        s.txtInfo.setVisible(false);
        s.cmdInfo.setVisible(false);
        kelcharShowInfo(c.kind, c.a, c.b, c.c, 0, 0);
        EXPECT_EQ(printed(), c.lines);
        EXPECT_EQ(s.txtInfo.Text(), c.text);
        EXPECT_TRUE(s.txtInfo.Visible());
        EXPECT_TRUE(s.cmdInfo.Visible());
    }
}

// The creature comes from the scratch record gudtTempCompanion, not from the arguments. Code -1
// means a store creature; any other value is a companion slot counted from 0 and printed from 1,
// so place 1 reads "Comp. #2".
TEST_F(InfoPages, CreatureTextNamesTheCompanionOrTheStoreCreature) {
    frmCharStat1Form& s = sheet();
    Character& ann = gudtCharacters(giActiveChar);
    // Slot 1 holds a named Troll and slot 2 an unnamed Rat, which gives both forms of the line:
    // the quoted name appears only when there is one.
    ann.Companions(1).Monster = 1;
    ann.Companions(1).Name = "Grum";
    ann.Companions(1).Hits = 9;
    ann.Companions(2).Monster = 0;
    struct Case {
        Integer monster, place;
        std::string lines, text;
    };
    // The text is chosen from the scratch record's creature before the slot is copied over it. In
    // the second case the scratch says 0, the Rat, so its text shows, while the line names the
    // Troll found in slot 1.
    const Case cases[] = {
        {1, -1, "STORE: Troll\r\n", "Big and green."},
        {0, 1, "Comp. #2 \"Grum\" (Troll)\r\n", "Small and grey."},  // text of the creature before the refresh
        {1, 2, "Comp. #3 (Rat)\r\n", "Big and green."},
        {1, 3, "", "Big and green."},  // an empty slot prints nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // The previous call may have filled the scratch record from a slot, so it is emptied
        // before the case sets its two fields.
        gudtTempCompanion = CharCompanion{};
        gudtTempCompanion.Monster = c.monster;
        gudtTempCompanion.Code = c.place;
        kelcharShowInfo(11, 0, 0, 0, 0, 0);
        EXPECT_EQ(printed(), c.lines);
        EXPECT_EQ(s.txtInfo.Text(), c.text);
        EXPECT_EQ(gudtTempCompanion.Code, c.place);
    }
    // The scratch record is pointed at Grum's slot without setting its hits, so the 9 can only
    // have come from the slot.
    gudtTempCompanion.Code = 1;
    kelcharShowInfo(11, 0, 0, 0, 0, 0);
    EXPECT_EQ(gudtTempCompanion.Hits, 9) << "the scratch record is refreshed from the slot";
    printed();
}

// A request that finds the sheet minimised restores it and prints nothing, whatever its kind. Kind
// 10 shows this: with item 0 on an open sheet it would print the Dagger.
TEST_F(InfoPages, MinimisedSheetIsRestoredAndBadIndexesAreReported) {
    frmCharStat1Form& s = sheet();
    for (Integer kind : {Integer(10), Integer(0), Integer(13), Integer(-4)}) {
        SCOPED_TRACE(kind);
        s.setWindowState(vb::vbMinimized);
        kelcharShowInfo(kind, 0, 0, 0, 0, 0);
        EXPECT_EQ(s.WindowState(), vb::vbNormal);
        EXPECT_EQ(printed(), "");
    }
    // The sheet is open now, so these calls get past the restoring step. Kinds outside the known
    // range are ignored quietly and leave no error report.
    for (Integer kind : {Integer(0), Integer(13), Integer(-4)}) kelcharShowInfo(kind, 0, 0, 0, 0, 0);
    EXPECT_EQ(printed(), "");
    EXPECT_FALSE(exists("KERROR.TXT"));

    // An alignment or an item beyond its table goes to the error report, keeping what was printed.
    kelcharShowInfo(10, 0, 9, 0, 0, 0);
    // The heading is printed before the alignment is looked up, so it survives when alignment 9
    // fails.
    EXPECT_EQ(printed(), "Item\r\n");
    ASSERT_TRUE(exists("KERROR.TXT"));
    EXPECT_NE(readFile("KERROR.TXT").find("occurred in MAINMOD2:kelcharShowInfo."), std::string::npos);
    // The report is removed so that its return proves that the second bad index was reported as
    // well.
    std::filesystem::remove(path("KERROR.TXT"));
    // Spell 40 lies past the table, whose last index is 2.
    kelcharShowInfo(12, 40, 0, 0, 0, 0);
    EXPECT_TRUE(exists("KERROR.TXT"));
}

// The detail page is built from the spell record together with the acting character's guild
// levels. Parts with nothing to say are left out, which the second half checks with a nearly empty
// spell.
TEST_F(InfoPages, SpellDetailDescribesTheSpellForTheActingCharacter) {
    frmCharStat1Form& s = sheet();
    giNumGuilds = 2;
    gudtGuilds.ReDim(0, 2);
    gudtGuilds(0).Name = "Wanderer";
    gudtGuilds(1).Name = "Sorcerer";
    // Only type 1 gets a name. Effect mode 276 below must find it and add an "s", giving
    // "Undeads".
    gudtMonsterTypes.ReDim(0, 2);
    gudtMonsterTypes(1).Name = "Undead";
    SpellRecord& bolt = gudtSpells(1);
    bolt.Class = 0;
    // The second damage figure is the spread plus one: 4 and 5 print as "4/6", and the healing
    // spell below, with 6 and a spread of 0, prints as "6/1".
    bolt.DamageBase = 4;
    bolt.DamageSpread = 5;
    bolt.Groups = 2;
    bolt.MonstersPerGroup = 3;
    bolt.Resistance = 3;
    bolt.MinStats(1) = 12;
    bolt.MinStats(5) = 9;
    bolt.GuildLevels(1) = 5;
    bolt.GuildCosts(1) = 10;
    // Ann has level 9 in the Sorcerer guild, which teaches the spell at level 5; the page is
    // expected to give a spell level of 5 for that.
    gudtCharacters(giActiveChar).Guilds(1).Level = 9;
    kelcharShowInfo(9, 1, 0, 0, 0, 0);
    EXPECT_EQ(printed(),
              "Spell:\r\n\t\"Fire Bolt\"\r\nClass:\r\n\tFire\r\nDamage:\r\n\t4/6\r\nGuild:\r\n\tSorcerer\r\n"
              "Points:\r\n\t19\r\nResistance:\r\n\tMind\r\nStats Required\r\n\tInt (12)\r\n\tDex (9)\r\n"
              "Special\r\n\tDamages or Kills Target(s)\r\n\tThis spell will affect 2 groups,\r\n"
              "\t3 monsters max in each group.\r\n\tThis spell is currently cast at a spell\r\n"
              "\tlevel of 5 by your Sorcerer training.\r\n");
    EXPECT_TRUE(s.cmdInfo.Visible());

    // The effect part for other spells: no amount, a healing amount, party spells, unknown modes.
    SpellRecord& other = gudtSpells(0);
    other.Name = "Mend";
    // With -1 there is no description text, so the page must hide cmdInfo instead of showing it.
    other.InfoText = -1;
    struct Case {
        Integer cls, amount, mode;
        std::string lines;
    };
    // The expected page is put together from shared pieces. Between head and guild go the class
    // name and, for a spell with an amount, the damage or healing line; between guild and tail
    // goes the effect.
    const std::string head = "Spell:\r\n\t\"Mend\"\r\nClass:\r\n";
    const std::string guild = "Guild:\r\n\tWanderer\r\nPoints:\r\n\t0\r\nStats Required\r\n";
    const std::string tail = "\tThis spell is currently cast at a spell\r\n\tlevel of 0 by your Wanderer training.\r\n";
    // A DamageBase of 0 drops the amount line. Modes 276 and 255 add the party sentence, which
    // stands before the "Special" heading and not under it.
    const Case cases[] = {
        {4, 0, 19, head + "\tDamage\r\n" + guild + "Special\r\n\tUnknown!\r\n" + tail},
        {9, 6, 0, head + "\tHeal\r\nHeal:\r\n\t6/1\r\n" + guild + "Special\r\n\tHeals wounds\r\n" + tail},
        {7, 0, 276,
         head + "\tCharm\r\n" + guild +
             "\tThis spell affects the entire party\r\nSpecial\r\n"
             "\tAttempts to Bind/Charm Target(s)\r\n\tOnly Affects Undeads\r\n" +
             tail},
        {4, 0, 255,
         head + "\tDamage\r\n" + guild +
             "\tThis spell affects the entire party\r\nSpecial\r\n"
             "\tResists Poison\r\n" +
             tail},
        {4, 0, 37, head + "\tDamage\r\n" + guild + "Special\r\n\tIdenfities Chest Traps\r\n" + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        other.Class = c.cls;
        other.DamageBase = c.amount;
        other.EffectMode = c.mode;
        // The button is shown first, so that finding it hidden afterwards is the work of this
        // call.
        s.cmdInfo.setVisible(true);
        kelcharShowInfo(9, 0, 0, 0, 0, 0);
        EXPECT_EQ(printed(), c.lines);
        EXPECT_FALSE(s.cmdInfo.Visible()) << "no description text";
    }

    // Every effect mode's sentence, with the ends of each range of modes.
    const std::pair<Integer, std::string> effects[] = {
        {100, "Kills target(s) or has no effect"},
        {1, "Removes Poison"},
        {2, "Removes Disease"},
        {3, "Levitates a Character"},
        {4, "Turns character Invisible"},
        {5, "Allows character to see Invisible"},
        {6, "Protects a Character"},
        {7, "Teleports a Character"},
        {8, "Displaces a Character"},
        {9, "Opens a door in Wall"},
        {10, "Removes Paralysis"},
        {11, "Detects Rock"},
        {38, "Detects Rock"},
        {12, "Detects Depth"},
        {13, "Determines Location"},
        {14, "Locates a Character"},
        {15, "Pulls Character from Rock"},
        {16, "Sets Sanctuary Coords"},
        {17, "Teleports to Sanctuary Coords"},
        {18, "Removes Poison and Disease"},
        {20, "Raises the Dead"},
        {25, "Raises the Dead"},
        {26, "Unknown!"},
        {30, "Unlocks Chest"},
        {31, "Unlocks any locked object"},
        {35, "Identifies Items"},
        {36, "Uncurses Items"},
        {39, "Maps surrounding squares"},
        {40, "Increases the Bind Level of a Companion"},
        {42, "Increases the Bind Level of a Companion"},
        {43, "Unknown!"},
        {50, "Resists " + gsResistances(0)},
        {60, "Resists " + gsResistances(10)},
        {61, "Unknown!"},
        {101, "Locates Items"},
        {102, "Locates Monsters"},
        {150, "Binds a companion to the caster for life"},
    };
    // Class 4 without an amount keeps the rest of the page the same for every mode, so only the
    // effect sentence varies in the loop.
    other.Class = 4;
    other.DamageBase = 0;
    // Several sentences cover a run of modes: 20 and 25 both raise the dead while 26 is unknown,
    // and 40 and 42 both strengthen a bind while 43 is unknown. From 50 to 60 the mode less 50 is
    // the index into gsResistances, so 60 names entry 10.
    for (const auto& [mode, sentence] : effects) {
        other.EffectMode = mode;
        kelcharShowInfo(9, 0, 0, 0, 0, 0);
        EXPECT_EQ(printed(), head + "\tDamage\r\n" + guild + "Special\r\n\t" + sentence + "\r\n" + tail) << mode;
    }
    // An unknown mode prints "Unknown!" and is not treated as an error.
    EXPECT_FALSE(exists("KERROR.TXT"));
}

TEST_F(InfoPages, ResistancesAndGuildsOfTheActingCharacter) {
    Character& ann = gudtCharacters(giActiveChar);
    // A resistance shows as a percentage only when it is above zero; 0 and -5 both print a dash.
    // Indexes 0 and 10 check the ends of the printed range.
    ann.Resistances(0) = 1;
    ann.Resistances(1) = 0;
    ann.Resistances(2) = -5;
    ann.Resistances(10) = 35;
    ann.Resistances(11) = 90;  // not shown
    kelcharShowInfo(3, 0, 0, 0, 0, 0);
    std::string expected = "Current Resistances\r\n";
    const char* const values[] = {"1%", " -", " -", " -", " -", " -", " -", " -", " -", " -", "35%"};
    for (long i = 0; i <= 10; ++i) expected += "\t" + gsResistances(i) + "\r\n\t" + values[i] + "\r\n";
    EXPECT_EQ(printed(), expected);

    giNumGuilds = 3;
    gudtGuilds.ReDim(0, 3);
    gudtGuilds(0).Name = "Fighter";
    gudtGuilds(1).Name = "Mage";
    gudtGuilds(2).Name = "Thief";
    // Each guild gets one factor for all six abilities: 1 for Fighter, 2 for Mage and 3 for Thief.
    for (long g = 0; g < 3; ++g)
        for (long k = 0; k <= 5; ++k) gudtGuilds(g).AbilityFactors(k) = static_cast<vb::Single>(g + 1);
    giNumSpells = 2;
    gudtSpells(1).GuildLevels(1) = 5;  // the magic index needs a spell that some guild teaches
    // The first pass has no guild levels, so "Guilds" stands without entries while the current
    // guild is still named. The second gives Ann level 4 as Mage and 2 as Thief.
    for (const bool withLevels : {false, true}) {
        SCOPED_TRACE(withLevels);
        ann.Guild = 1;
        ann.Guilds(1).Level = withLevels ? 4 : 0;
        ann.Guilds(2).Level = withLevels ? 2 : 0;
        kelcharShowInfo(7, 0, 0, 0, 0, 0);
        std::string lines = "Guilds\r\n";
        if (withLevels) lines += "\tMage (4)\r\n\tThief (2)\r\n";
        lines += "Total Skill\r\n";
        const char* const skills[] = {" Fighting", " Magical", " Thieving"};
        // The three skill figures are index values 9, 10 and 11 of the Hall of Records. Taking
        // them from the same function checks that the page and the hall agree, not that the
        // figures themselves are right.
        for (Integer k = 0; k < 3; ++k)
            lines += "\t" + std::to_string(kelhalGetIndexValue(static_cast<Integer>(9 + k), giActiveChar, 0)) +
                     skills[k] + "\r\n";
        lines += "Current Guild\r\n\tMage\r\n";
        // The penalty line appears only above zero and shows ten times the value as a whole
        // number. With the usual rounding mode lrint takes halves to the even number, so 0.25
        // would give 2.
        const vb::Single penalty = kelcharGetPenalty(giActiveChar, 1);
        if (penalty > 0) lines += "\tPenalty Value of " + std::to_string(std::lrint(penalty * 10.0)) + "\r\n";
        lines += "Guild Abilities\r\n";
        for (Integer k = 0; k <= 5; ++k) {
            // The rating must be fetched before giAbilityGuild is read below, since that global
            // names the guild behind the ability asked for last.
            const Integer r = kelcharGetRating(giActiveChar, k);
            if (r > 0)
                lines +=
                    gsAbilities(k) + "\r\n\t" + std::to_string(r) + " from " + gudtGuilds(giAbilityGuild).Name + "\r\n";
        }
        EXPECT_EQ(printed(), lines);
    }
    EXPECT_FALSE(exists("KERROR.TXT"));
}

// Kind 4 lists the characters in the same place as the acting one, and kind 5 lists everyone in
// the roster.
TEST_F(InfoPages, AreaLookListsTheRoomOrEveryoneStored) {
    giNumGuilds = 1;
    gudtGuilds.ReDim(0, 1);
    gudtGuilds(0).Name = "Fighter";
    const Character ann = gudtCharacters(0);
    Character bo = character("Bo");
    // Another dungeon level is enough to keep Bo out of the room's list.
    bo.DungeonLevel = 2;
    bo.Hits = 7;
    store(bo);
    party({ann});
    const std::string head = "Name\r\nGuild\r\nLevel\r\nHits\r\n";
    kelcharShowInfo(4, 0, 0, 0, 0, 0);
    EXPECT_EQ(printed(), head + "\tAnn\r\n\tFighter\r\n\t0\r\n\t20\r\n") << "Bo is elsewhere";
    // Only the roster entry is changed, not Bo's stored record, so the empty guild line shows that
    // the list reads the roster. Guild 9 lies outside the guild table and must give a blank, not
    // an error.
    gudtCharRoster(rosterIndex("Bo")).Guild = 9;  // a damaged record names no guild
    kelcharShowInfo(5, 0, 0, 0, 0, 0);
    EXPECT_EQ(printed(), head + "\tAnn\r\n\tFighter\r\n\t0\r\n\t20\r\n\tBo\r\n\t\r\n\t0\r\n\t7\r\n");
    EXPECT_FALSE(exists("KERROR.TXT"));
}

// The report is compared whole, line by line, so each value set here has a line to answer for it.
// Later steps reuse the same text for the F6 key, and the last one breaks the report on purpose.
TEST_F(InfoPages, StatisticsReportAppendsThePageWithItemsGuildsAndTrailer) {
    // The clock is fixed because the report prints the time and date. Half a day added to the date
    // serial is noon, hence "12:00:00".
    vb::clock::setManual(vb::DateTime{vb::DateSerial(2026, 3, 4).serial + 0.5});
    giNumGuilds = 2;
    gudtGuilds.ReDim(0, 2);
    gudtGuilds(0).Name = "Fighter";
    gudtGuilds(1).Name = "Mage";
    gudtGuilds(1).AbilityFactors(2) = 1.5f;
    gudtItems(0).Name = "Dagger";
    Character& ann = gudtCharacters(giActiveChar);
    ann.Counters(0) = vb::Currency(0);
    ann.Counters(1) = vb::Currency(0);
    ann.Counters(2) = vb::Currency(3);
    // Play time is kept in seconds: 1800 / 3600 is 0.5, printed as ".50 Hrs".
    ann.Counters(5) = vb::Currency(1800);  // half an hour: no digit before the point
    // This is a day serial; 46000 is 9 December 2025, the "Created on" date.
    ann.Counters(6) = vb::Currency(46000);
    ann.Guild = 1;
    ann.Guilds(0).Level = 0;
    // Total experience adds the other guilds' amounts to the character's own: 500 + 1000 = 1,500.
    // The Fighter guild counts here although its level 0 keeps it out of the guild list.
    ann.Guilds(0).Experience = vb::Currency(500);
    ann.Guilds(1).Level = 2;
    ann.Guilds(1).Experience = vb::Currency(9999);  // the current guild counts from the character
    ann.Guilds(1).AttackPart = 2.5f;
    ann.Guilds(1).DefencePart = 1;
    ann.Experience = vb::Currency(1000);
    // Total gold is what is carried plus what is banked: 1200 + 34 = 1,234.
    ann.Gold = vb::Currency(1200);
    ann.BankGold = vb::Currency(34);
    // Slots 3 and 5 hold the same item, so the star in the report can only come from Equipped.
    ann.Items(3).Item = 1;
    ann.Items(3).Equipped = 1;
    ann.Items(5).Item = 1;
    ann.Items(40).Item = 1;  // never reported
    ann.BankItems(40).Item = 1;
    // Both values are kept for comparison, because the report must leave the character's attack
    // and defence as it found them.
    const vb::Single attack = ann.Attack, defence = ann.Defence;
    // The statistics are set relative to the race's maximum, which the report text expects to be
    // 18: 18 + 5 gives Str 23 and 18 + 4 gives Int 22. The bold line for Str has no leading tab,
    // unlike the others.
    const Integer max0 = gudtRaces(ann.Race).MaxStats(0);
    ann.Stats(0) = static_cast<Integer>(max0 + 5);
    ann.Stats(1) = static_cast<Integer>(gudtRaces(ann.Race).MaxStats(1) + 4);
    ann.StatMods(1) = -2;

    // The flag must be clear before the call, or the request would count as made during a running
    // report and write nothing. The second argument, -1, asks for the report.
    gbWritingStats = 0;
    kelcharShowInfo(6, -1, 0, 0, 0, 0);
    kelcharShowInfo(6, -1, 0, 0, 0, 0);
    // Stat 0 sits at the race's maximum plus 5 (bold), stat 1 one below (plain).
    std::string report;
    // The attack and defence rows add up to the total: -16 + 12 + 4 = 0 and -15 + 11 + 4 = 0. The
    // bank section stays empty because the one banked item sits in slot 40, which is not reported.
    for (const char* line : {"  VERSION: 0.97b",
                             "CHARACTER: \"Ann\" (Good Human)",
                             "",
                             "ITEM INFO",
                             "\t*  3. Dark Blade (cursed)",
                             "\t   5. Dark Blade (cursed)",
                             "",
                             "BANK ITEM INFO",
                             "",
                             "Kills:",
                             "\t0",
                             "Died:",
                             "\t 0",
                             "Comp:",
                             "\t 3",
                             "Mon Quests:",
                             "\t 0",
                             "Item Quests:",
                             "\t 0",
                             " Item A/D:",
                             "\t-16/-15",
                             "Guild A/D:",
                             "\t 12/11",
                             "Stats A/D:",
                             "\t 4/4",
                             "Total A/D:",
                             "\t 0/ 0",
                             "Time:",
                             "\t12:00:00",
                             "Date:",
                             "\t3/4/2026",
                             "Play Time:",
                             "\t.50 Hrs",
                             "Created on:",
                             "\t12/9/2025",
                             "",
                             "",
                             "Stats Nat(Mod)",
                             "Str  23 (0)",
                             "\tInt  22 (-2)",
                             "\tWis  0 (0)",
                             "\tCon  0 (0)",
                             "\tCha  0 (0)",
                             "\tDex  0 (0)",
                             "",
                             "GUILD INFO",
                             "\tMage (2) 2.5/1",
                             "",
                             "Abilities (Lead Guild)",
                             "\tCritical Hit (Mage)",
                             "",
                             "Total Exp.",
                             "\t1,500",
                             "Total Gold",
                             "\t1,234",
                             "",
                             "***** END OF CHARACTER *****",
                             ""})
        report += std::string(line) + "\r\n";
    EXPECT_EQ(printed(), report + report) << "two reports give two whole blocks";
    EXPECT_EQ(gbWritingStats, 0);
    EXPECT_EQ(ann.Attack, attack);
    EXPECT_EQ(ann.Defence, defence);
    // Each report sends one message at its start and one at its end, so two reports give four in
    // turn.
    EXPECT_EQ(messages(),
              (std::vector<std::string>{
                  "BETA: Writing Character Statistics to File...", "BETA: Finished writing Character Statistics...",
                  "BETA: Writing Character Statistics to File...", "BETA: Finished writing Character Statistics..."}));

    // With 0 as the second argument the page is shown but no report is written.
    kelcharShowInfo(6, 0, 0, 0, 0, 0);
    EXPECT_EQ(printed(), "") << "the page alone writes nothing";
    // Setting the flag by hand stands for a report in progress.
    gbWritingStats = -1;
    kelcharShowInfo(6, -1, 0, 0, 0, 0);
    EXPECT_EQ(printed(), "") << "a request while a report runs only clears the page";
    EXPECT_FALSE(exists("KERROR.TXT"));

    // F6 with Shift, Ctrl or Alt writes one report, whichever tab is shown; plain F6 none.
    gbWritingStats = 0;
    for (Integer tab : {0, 2}) {
        sheet().tabStatTab.setTab(tab);
        for (Integer shift : {0, 1, 2, 4}) {
            // 117 is the code of F6, and held is the mask of modifier keys: 1 for Shift, 2 for
            // Ctrl, 4 for Alt. Both are set afresh for every press.
            Integer key = 117, held = shift;
            kelcharProcessKey(key, held);
            EXPECT_EQ(printed(), shift == 0 ? "" : report) << "tab " << tab << ", shift " << shift;
            // Plain F6 writes nothing but still has to bring up tab 2, as the presses with a
            // modifier do.
            EXPECT_EQ(sheet().tabStatTab.Tab(), 2);
        }
    }
    messages();

    // A report cut short by an error keeps its lines and frees the flag.
    gbWritingStats = 0;
    // Race 99 is beyond the race table. The version line comes before the race name is needed, so
    // it is the only line left.
    ann.Race = 99;
    kelcharShowInfo(6, -1, 0, 0, 0, 0);
    EXPECT_EQ(printed(), "  VERSION: 0.97b\r\n");
    // If the flag stayed set after a failure, every later request would only clear the page.
    EXPECT_EQ(gbWritingStats, 0);
    EXPECT_TRUE(exists("KERROR.TXT"));
}

}  // namespace
}  // namespace keldar
