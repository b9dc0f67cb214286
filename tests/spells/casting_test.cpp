// Casting outside a fight: the routing of every effect mode, what a cast pays and says, the target
// prompts and the effect families' numbers.
#include "tests/spells/casting_fixture.h"

#include <functional>
#include <vector>

using namespace keldar;
using test::Casting;
using test::kSpell;

namespace {

// Each row is one cast on a freshly built party. A cast that took place returns -1, leaves its
// outcome as the last message and takes cost() from the caster once. The done predicate then
// checks the state that the message only claims; rows whose predicate is just true check message
// and payment alone.
TEST_F(Casting, EveryEffectModeSaysItsOutcomeAndPays) {
    struct Case {
        const char* what;
        // Adding 200 to a mode gives its whole-party form: 3 becomes 203 and sets condition 3 on
        // both members without a prompt. 205 is the exception in this table, since it still asks
        // for a target and changes only the one chosen.
        vb::Integer mode;
        // Names handed to the target prompts in order. An initializer_list does not own its
        // strings: their arrays live as long as this table because it is aggregate-initialised, so
        // a Case copied out of this scope would be left pointing at dead storage.
        std::initializer_list<std::string> answers;
        std::string message;
        std::function<bool(Casting&)> done;
        // clang-format off
    } cases[] = {
        {"whole-party levitate", 203, {}, "\"Mend\" thrown on the party.",
         [](Casting& t) { return t.c(0).Conditions(3) == -1 && t.c(1).Conditions(3) == -1 && (t.c(1).EffectBits & 8); }},
        {"invisible on the other", 4, {"Cora"}, "\"Aldric\" threw \"Mend\" on \"Cora\".",
         [](Casting& t) { return t.c(1).Conditions(4) == -1 && t.c(0).Conditions(4) == 0; }},
        {"whole-party see invisible asks", 205, {"Aldric"}, "\"Mend\" thrown on the party.",
         [](Casting& t) { return t.c(0).Conditions(5) == -1 && t.c(1).Conditions(5) == 0; }},
        {"protection", 6, {"Cora"}, "\"Aldric\" threw \"Mend\" on \"Cora\".",
         [](Casting& t) { return t.c(1).Conditions(6) == 2 && (t.c(1).EffectBits & 64); }},
        {"paralysis lifted or not, paid", 10, {"Cora"}, "\"Aldric\" threw \"Mend\" on \"Cora\".",
         [](Casting&) { return true; }},
        {"invisible on oneself", 4, {"Aldric"}, "\"Aldric\" threw \"Mend\" on himself.",
         [](Casting& t) { return t.c(0).Conditions(4) == -1; }},
        {"set sanctuary and other modes not in the families", 77, {}, "\"Mend\" thrown.",
         [](Casting&) { return true; }},
        {"binding raised", 41, {"#0"}, "\"Mend\" raised the Bind Level of companion #1 to 6.",
         [](Casting& t) { return t.c(0).Companions(0).Binding == 6; }},
        {"bound for life", 150, {"#0"}, "\"Fang\" is now bound to you for life!",
         [](Casting& t) { return t.c(0).Companions(0).Binding == 100; }},
        {"identify waits for an item", 35, {}, "Cast \"Mend\" -- Select item to Identify from character inventory.",
         [](Casting& t) { return t.notices->saw(Notice::ItemSelection, {1, 2}); }},
        {"uncurse waits for an item", 36, {}, "Cast \"Mend\" -- Select item to Uncurse from character inventory.",
         [](Casting& t) { return t.notices->saw(Notice::ItemSelection, {2, 2}); }},
        {"resistance, lone target asked", 51, {"Cora"}, "\"Aldric\" threw \"Mend\" on \"Cora\".",
         [](Casting& t) { return t.c(1).SpellResistances(1) == 33; }},
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The framework calls SetUp once per test, not once per row. Without this call the
        // conditions, bindings and spent points of one row would carry over into the next.
        SetUp();
        spell(k.mode, 22, 0);
        answer(k.answers);
        const vb::Integer before = c(0).SpellPoints;
        EXPECT_EQ(cast(), -1);
        // A fatal check, because back() on an empty vector is undefined and the next line relies
        // on it.
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back(), k.message);
        EXPECT_EQ(c(0).SpellPoints, before - cost());
        EXPECT_TRUE(k.done(*this));
        // The flag has to be down after every cast, since a raised flag makes the next cast return
        // 0 without doing anything.
        EXPECT_FALSE(gbCastingSpell);
    }
}

// An empty answer stands for a closed prompt. Whether the player backs out or the spell finds
// nothing to work on, the result is 0, the 50 starting points stay whole and the casting flag is
// released.
TEST_F(Casting, CancelsAndRefusalsCostNothing) {
    struct Case {
        const char* what;
        vb::Integer mode;
        std::initializer_list<std::string> answers;
        std::string message;  // "" none
        // clang-format off
    } cases[] = {
        {"heal cancelled", 0, {""}, ""},
        {"life force source cancelled", 0, {"Cora", ""}, ""},
        {"heal a dead companion", 0, {"#0"}, "Companion is Dead!"},
        {"cure without poison", 1, {"Cora"}, "There is no Poison to cure!"},
        {"cure without disease", 2, {"Cora"}, "There is no Disease to cure!"},
        {"protection cancelled", 6, {""}, ""},
        {"binding cancelled", 40, {""}, ""},
        {"raise cancelled", 20, {""}, ""},
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        // The row's description also steers its set-up. "life" in the text selects 21, which makes
        // a heal ask for a second person as its source, and "dead" on the next line gives the
        // companion 0 hits. Rewording a description can therefore change what the row tests.
        spell(k.mode, std::string(k.what).find("life") != std::string::npos ? 21 : 22, 10);
        c(0).Companions(0).Hits = std::string(k.what).find("dead") != std::string::npos ? 0 : 5;
        answer(k.answers);
        EXPECT_EQ(cast(), 0);
        EXPECT_EQ(c(0).SpellPoints, 50);
        EXPECT_EQ(messages.empty() ? "" : messages.back(), k.message);
        EXPECT_FALSE(gbCastingSpell);
    }
    // Raising the dead while carrying a stored body.
    spell(21, 22, 0);
    // Carrying holds a companion slot from 0 to 3, -1 for nobody, or a stored character from 4
    // upwards, so 4 is the lowest value that blocks this spell. No answer is supplied, as the
    // refusal is expected ahead of the target prompt.
    c(0).Carrying = 4;
    EXPECT_EQ(cast(), 0);
    EXPECT_EQ(messages.back(), "\"Aldric\", drop who you're carrying to raise the dead.");
    EXPECT_EQ(c(0).SpellPoints, 50);
    // A caster who is no party slot is the cast's own error: reported, and nothing cast.
    EXPECT_EQ(kelcharCastSpell(7, kSpell, 0, -1), 0);
    // The log is searched for the sentence rather than compared whole, so other text in the file
    // does not matter. The error path must also release the casting flag, which the last check
    // covers.
    EXPECT_NE(readFile("KERROR.TXT")
                  .find("Error 'Subscript out of range' occurred in MAINMOD2:kelcharCastSpell.  Please Report."),
              std::string::npos);
    EXPECT_FALSE(gbCastingSpell);
}

TEST_F(Casting, HealingRollsAndStopsAtTheMaximum) {
    // Base 10 at spell level 1 (an item's level, unpaid): heals 9 down to 5.
    spell(18, 22, 10);
    // The draw works downwards: 0.0 gives the largest heal and 0.99 the smallest. Both start from
    // 1 hit, so Cora ends at 10 and at 6, well short of the maximum, and the roll can be read
    // straight from her hits.
    for (auto [draw, healed] : {std::pair{0.0f, 9}, {0.99f, 5}}) {
        c(1).Hits = 1;
        // Conditions 0 and 1 are given values so that the checks below prove a heal clears both
        // completely, whatever the size of the roll.
        c(1).Conditions(0) = 4;
        c(1).Conditions(1) = 2;
        answer({"Cora"});
        vb::ScriptRnd({draw});
        EXPECT_EQ(cast(1), -1);
        EXPECT_EQ(c(1).Hits, 1 + healed);
        EXPECT_EQ(c(1).Conditions(0), 0);
        EXPECT_EQ(c(1).Conditions(1), 0);
        EXPECT_EQ(c(0).SpellPoints, 50);
    }
    // Even the smallest heal of 5 would reach 103 from here, so the limit of 100 is met whatever
    // is drawn and no draw needs to be scripted.
    c(1).Hits = 98;
    answer({"Cora"});
    EXPECT_EQ(cast(1), -1);
    EXPECT_EQ(c(1).Hits, 100);
    // A whole-party heal heals every member.
    spell(200, 22, 10);
    // Both start at 1 hit and no target is answered. The checks ask only for more than 1, because
    // the draws are not scripted for this cast.
    c(0).Hits = c(1).Hits = 1;
    EXPECT_EQ(cast(1), -1);
    EXPECT_GT(c(0).Hits, 1);
    EXPECT_GT(c(1).Hits, 1);
    EXPECT_EQ(messages.back(), "\"Mend\" thrown on the party.");
}

// Half of what is healed comes out of the source. A companion may be drained to death, which cuts
// the heal short, whereas a character who cannot afford the share makes the spell stop before
// anything is taken or given.
TEST_F(Casting, LifeForceFromACompanionThatDies) {
    spell(0, 21, 10);
    c(0).Companions(0).Hits = 2;  // heal 9 would take 4.5
    // The first answer is who gets healed, the second who supplies the life force.
    answer({"Cora", "#0"});
    vb::ScriptRnd({0.0f});
    EXPECT_EQ(cast(1), -1);
    EXPECT_EQ(c(0).Companions(0).Hits, 0);
    // Cora gains 4 instead of the full 9, because Fang had only 2 hits to give.
    EXPECT_EQ(c(1).Hits, 1 + 4);
    // The death is looked for at the front, as it is reported ahead of the message that closes the
    // cast.
    EXPECT_EQ(messages.front(), "You just killed \"Fang\"!");
    // A character source that would fall below 0 stops the cast unpaid.
    c(0).Hits = 3;
    answer({"Cora", "Aldric"});
    vb::ScriptRnd({0.0f});
    EXPECT_EQ(cast(), 0);
    EXPECT_EQ(c(0).Hits, 3);
    EXPECT_EQ(messages.back(), "\"Aldric\" doesn't have the strength to serve as a source...");
}

// Every successful roll takes one point of poison away and leads to another roll; the first
// failure ends the spell. The message depends on whether none, some or all of the poison went, and
// even a complete failure counts as a cast and returns -1.
TEST_F(Casting, CurePoisonRollsUntilItFailsOrAllIsGone) {
    struct Case {
        // One draw per expected roll. With 3 points of poison, {0.0, 0.99} succeeds once, fails on
        // the second roll and leaves 2, while three draws of 0.0 bring it to 0 and end the
        // rolling.
        std::vector<float> draws;
        vb::Integer left;
        const char* message;
        // clang-format off
    } cases[] = {
        {{0.99f}, 3, "The spell had no affect on the poison..."},
        {{0.0f, 0.99f}, 2, "The poison was not entirely removed, but has been reduced...!"},
        {{0.0f, 0.0f, 0.0f}, 0, "The poison was removed!"},
    };
    // clang-format on
    for (const Case& k : cases) {
        SetUp();
        spell(1, 22, 0);
        c(1).Conditions(0) = 3;
        c(1).Resistances(5) = 500;  // the chance still stops at 75
        answer({"Cora"});
        vb::ScriptRnd(k.draws);
        EXPECT_EQ(cast(), -1);
        EXPECT_EQ(c(1).Conditions(0), k.left);
        EXPECT_EQ(messages.back(), k.message);
    }
    // 0.75 x 100 is not below the clamped 75.
    c(1).Conditions(0) = 1;
    // Cora still has the resistance of 500 from the last row, so the chance is again held at 75
    // and this draw lands exactly on the limit. One point of poison is enough to show a failure.
    answer({"Cora"});
    vb::ScriptRnd({0.75f});
    cast();
    EXPECT_EQ(c(1).Conditions(0), 1);
}

// The spell sets a resistance to its own figure only where that is higher. At 33 it leaves
// Aldric's 40 alone and lifts Cora, and once the spell's Level is 60 the figure is held at 95.
TEST_F(Casting, ResistanceNeverLowersNorPasses95AndLevelOneIsReported) {
    spell(250, 22, 0);  // whole party, kind 0
    c(0).SpellResistances(0) = 40;
    EXPECT_EQ(cast(), -1);
    EXPECT_EQ(c(0).SpellResistances(0), 40);
    EXPECT_EQ(c(1).SpellResistances(0), 33);
    gudtSpells(kSpell).Level = 60;
    EXPECT_EQ(cast(), -1);
    EXPECT_EQ(c(1).SpellResistances(0), 95);
    const vb::Integer before = c(0).SpellPoints;
    // A level of 1 ends in the cast's own error path: the error is logged, the result is 0 and the
    // flag is released, so the next cast is not blocked.
    EXPECT_EQ(cast(1), 0);
    EXPECT_NE(
        readFile("KERROR.TXT").find("Error 'Division by zero' occurred in MAINMOD2:kelcharCastSpell.  Please Report."),
        std::string::npos);
    EXPECT_EQ(c(0).SpellPoints, before);
    EXPECT_FALSE(gbCastingSpell);
}

// The spell's level replaces the old binding when it is higher and is not added to it: -5 becomes
// 6, where a sum would give 1. A binding of 100 stays, yet the cast still returns -1, so having no
// effect is not a refusal.
TEST_F(Casting, BindingIsOnlyRaisedAndNeedsACompanion) {
    spell(40, 22, 0);
    c(0).Companions(0).Binding = 100;
    answer({"#0"});
    EXPECT_EQ(cast(), -1);
    EXPECT_EQ(c(0).Companions(0).Binding, 100);
    EXPECT_EQ(messages.back(), "\"Mend\" had no effect!");
    c(0).Companions(0).Binding = -5;
    answer({"#0"});
    cast();
    EXPECT_EQ(c(0).Companions(0).Binding, 6);
}

TEST_F(Casting, WhereTheCastGoesAndWhenNothingHappens) {
    spell(7, 22, 0);  // either class, with monsters about: the combat spells take it
    gudtRoomGroups(0) = group(1, 2);
    gudtRoomGroups(0).Hostile = 1;
    gudtCombatActions(0).TargetGroup = 0;  // the dungeon window aims at the first group it shows
    EXPECT_EQ(cast(), -1);
    EXPECT_EQ(c(0).SpellPoints, 50 - cost());  // paid by the combat spells, once
    // The city, a running cast and no spell do nothing.
    gudtRoomGroups = RoomGroups{};
    spell(19, 22, 0);
    c(0).DungeonLevel = 0;
    EXPECT_EQ(cast(), 0);
    c(0).DungeonLevel = 1;
    // Raised by hand to imitate a cast in progress. The refused call is not the owner of the flag
    // and gives no reason to expect it lowered, so the test lowers it itself before going on.
    gbCastingSpell = true;
    EXPECT_EQ(cast(), 0);
    gbCastingSpell = false;
    EXPECT_EQ(kelcharCastSpell(0, -1, 0, -1), 0);
    // A refused check queues Fight.
    c(0).SpellPoints = 0;
    EXPECT_EQ(cast(), 0);
    EXPECT_EQ(gudtCombatActions(0).Action, 1);
    // A queued item spell whose item is spent.
    c(0).SpellPoints = 50;
    // A level passed to cast marks an item's spell, and the queued action says which item slot
    // supplies it. Slot 3 has no charges left, so the cast is refused even though Aldric has his
    // points back.
    gudtCombatActions(0).ItemSlot = 3;
    c(0).Items(3).Charges = 0;
    EXPECT_EQ(cast(1), 0);
    EXPECT_EQ(messages.back(), "Your item has run out of charges!");
}

// A chest spell passes two gates. The room must hold a container in the right state, otherwise the
// cast is refused unpaid; after that a roll decides, and a failed roll is still a completed cast
// that returns -1.
TEST_F(Casting, ChestSpellsNeedTheirChestAndContestTheLock) {
    recordCombatLines();
    struct Refusal {
        // ChestKind 0 means no container. Sealed is 1 while the lock holds, -1 once it is broken
        // and 0 when there was none. The third row has a broken seal without a container, which
        // shows that the container is checked whatever the seal says.
        vb::Integer mode, kind, sealed;
        const char* message;  // in the message window
        const char* line;     // in the combat list
        // clang-format off
    } refusals[] = {
        {30, 2, 0, "There is no locked chest here!", ""},
        {31, 0, 0, "", "There is no container here!"},
        {37, 0, -1, "", "There is no container here!"},
        {31, 2, 1, "", "Cannot Cast \"Mend\" on a locked chest!"},
        {37, 2, 1, "", "Cannot Cast \"Mend\" on a locked container!"},
    };
    // clang-format on
    for (const Refusal& k : refusals) {
        SCOPED_TRACE(k.mode);
        spell(k.mode, 22, 0);
        gudtRoomHeader = RoomHeader{};
        gudtRoomHeader.ChestKind = k.kind;
        gudtRoomHeader.Sealed = k.sealed;
        lines.clear();
        EXPECT_EQ(cast(), 0);
        EXPECT_EQ(c(0).SpellPoints, 50);
        EXPECT_EQ(messages.empty() ? "" : messages.back(), k.message);
        EXPECT_EQ(lines.empty() ? "" : lines.back(), std::string(k.line));
    }
    // The chance stays within 1..95 and the roll (1..100) must be below it.
    struct Contest {
        vb::Integer monsterLevel;
        vb::Byte power;
        // level is what cast receives, where 0 means the caster's own level and a paid cast; time
        // goes into the spell's Level. Both raise the chance, while the level and power of the
        // chest's monster lower it.
        vb::Integer level, time;
        // The roll is the draw times 100, cut to a whole number, plus 1. So 0.55 rolls 56, which
        // is below 57 and breaks the lock, while 0.56 rolls 57 and fails. A draw of 0.0 rolls 1,
        // which is never below a chance of 1.
        float draw;
        bool broken;
        // clang-format off
    } contests[] = {
        {200, 255, 255, 7, 0.0f, false},  // chance 1: never
        {1, 1, 255, 7, 0.93f, true},      // chance 95: roll 94
        {1, 1, 255, 7, 0.94f, false},     // roll 95
        {1, 1, 0, 5, 0.55f, true},         // level 2: 7 - 0 + 50 = 57, roll 56
        {1, 1, 0, 5, 0.56f, false},
    };
    // clang-format on
    for (const Contest& k : contests) {
        SCOPED_TRACE(k.draw);
        spell(30, 22, 0);
        gudtSpells(kSpell).Level = k.time;
        gudtMonsters(1).Level = k.monsterLevel;
        gudtMonsters(1).PowerLevel = k.power;
        gudtRoomHeader = RoomHeader{};
        gudtRoomHeader.ChestKind = 2;
        gudtRoomHeader.ChestMonster = 1;
        gudtRoomHeader.Sealed = 1;
        // Rows with level 0 are paid for by Aldric, so his points are restored to keep a later row
        // from being refused for lack of them.
        c(0).SpellPoints = 50;
        vb::ScriptRnd({k.draw});
        EXPECT_EQ(cast(k.level), -1);
        EXPECT_EQ(gudtRoomHeader.Sealed, k.broken ? -1 : 1);
        EXPECT_EQ(lines.back(), k.broken ? "\"Mend\" was successful!" : "\"Mend\" failed!");
    }
    // Once the seal is broken, the trap can be named.
    spell(37, 22, 0);
    // The header is the one left by the last contest, so the chest is still there and only the
    // seal and trap need changing. With Sealed at 1 this spell would be refused, as in the table
    // above.
    gudtRoomHeader.Sealed = -1;
    gudtRoomHeader.TrapKind = 2;
    c(0).SpellPoints = 50;
    vb::ScriptRnd({0.0f});
    EXPECT_EQ(cast(), -1);
    EXPECT_EQ(lines.back(), "\"Mend\" has identified the trap as \"" + gsTraps(2) + "\".");
    EXPECT_EQ(c(0).SpellPoints, 50 - cost());
}

TEST_F(Casting, DepthFacingAndSanctuary) {
    c(0).DungeonLevel = 3;
    c(0).Facing = 2;
    // Both flags are raised together to show that each spell clears only its own: finding the
    // depth resets flag 0 and leaves flag 2 for the facing spell.
    c(0).LostFlags(0) = c(0).LostFlags(2) = -1;
    spell(12, 22, 0);
    EXPECT_EQ(cast(), -1);
    EXPECT_EQ(messages.back(), "You are on level 3.");
    EXPECT_EQ(c(0).LostFlags(0), 0);
    EXPECT_EQ(c(0).LostFlags(2), -1);
    spell(13, 22, 0);
    EXPECT_EQ(cast(), -1);
    EXPECT_EQ(messages.back(), "You are facing " + gsDirections(2) + ".");
    EXPECT_EQ(c(0).LostFlags(2), 0);
    // Returning before a sanctuary is set costs nothing.
    spell(17, 22, 0);
    const vb::Integer before = c(0).SpellPoints;
    EXPECT_EQ(cast(), 0);
    EXPECT_EQ(messages.back(), "\"Set Sanctuary\" has not been cast!");
    EXPECT_EQ(c(0).SpellPoints, before);
    spell(16, 22, 0);
    c(0).X = 2;
    c(0).Y = 1;
    EXPECT_EQ(cast(), -1);
    // The inner parentheses keep the commas between the braces from being read as separators of
    // the macro's arguments. The order stored is X, Y, dungeon level.
    EXPECT_EQ(c(0).Sanctuary, (SanctuaryCoords{2, 1, 3}));
    EXPECT_EQ(messages.back(), "\"Mend\" thrown.");
    // Returning takes the leader to the caster's sanctuary and loads its level.
    spell(17, 22, 0);
    // Aldric has a sanctuary of his own at {2, 1, 3}. Giving Cora a different one makes the
    // arrival point show whose was used, and the check on her points shows who paid.
    c(1).Sanctuary = SanctuaryCoords{2, 2, 2};
    const vb::Integer points = c(1).SpellPoints;
    // Setting the sanctuary ended with the same sentence, so an old message could otherwise
    // satisfy the last check.
    messages.clear();
    EXPECT_EQ(kelcharCastSpell(1, kSpell, 0, -1), -1);
    EXPECT_EQ(c(0).X, 2);
    EXPECT_EQ(c(0).Y, 2);
    EXPECT_EQ(c(0).DungeonLevel, 2);
    EXPECT_EQ(c(1).SpellPoints, points - cost());
    EXPECT_EQ(messages.back(), "\"Mend\" thrown.");
}

TEST_F(Casting, MappingNeedsToKnowWhereThePartyIs) {
    spell(39, 22, 0);
    for (vb::Integer flag : {0, 1}) {
        SetUp();
        spell(39, 22, 0);
        c(0).LostFlags(flag) = -1;
        EXPECT_EQ(cast(), 0);
        EXPECT_EQ(messages.back(), "You cannot cast this spell when lost!");
        EXPECT_EQ(c(0).SpellPoints, 50);
    }
    // On the 2 x 2 level every square is reached through the edges.
    c(0).LostFlags(1) = 0;
    ASSERT_TRUE(kelmazOpenAutoMap());
    setSquare(kelmazGetSquareIndex(2, 2), 0b111111);
    EXPECT_EQ(cast(), -1);
    // Squares past the edges are found on the far side.
    EXPECT_EQ(kelmazGetAutoMapValue(2, 2) & 0b111111, 0b111111);
    EXPECT_EQ(messages.back(), "\"Mend\" thrown.");
}

TEST_F(Casting, MappingCopiesTheAreaAndOnlyTheSharedWallsOfItsWestAndSouthBorders) {
    spell(39, 22, 0);
    // A level of 9 x 9 squares, each with every flag bit up to 29 set but those that stop a cast.
    gudtLevelHeader.Rows = gudtLevelHeader.Columns = 9;
    const vb::Long flags =
        0x3FFFFFFF & ~(vb::Long{1} << SquareFlags::AntiMagic) & ~(vb::Long{1} << SquareFlags::Extinguish);
    for (vb::Integer n = 1; n <= 81; ++n) setSquare(n, flags);
    ASSERT_TRUE(kelmazOpenAutoMap());
    // The automap keeps bits 0 to 27. The squares also carry bits 28 and 29, so an exact
    // comparison proves those are dropped. The west border keeps bits 0, 2 and 4 of the low six,
    // the south border bits 1, 3 and 5.
    const vb::Long all = flags & 0x0FFFFFFF, westBorder = 0b010101, southBorder = 0b101010;
    const auto clear = [] {
        for (vb::Integer x = 1; x <= 9; ++x)
            for (vb::Integer y = 1; y <= 9; ++y) kelmazPutAutoMapValue(x, y, 0);
    };
    // What the automap holds afterwards: the area inside, the borders, nothing else.
    const auto expectMapped = [&](vb::Integer level, vb::Integer x0, vb::Integer y0, vb::Integer r) {
        clear();
        c(0).X = x0;
        c(0).Y = y0;
        // A fatal failure leaves only this lambda, so the remaining radii are still tried. Passing
        // a level keeps the casts unpaid, and repeated mapping does not run Aldric out of points.
        ASSERT_EQ(cast(level), -1) << level << " " << (messages.empty() ? "" : messages.back());
        const auto wrap = [](vb::Integer v) { return static_cast<vb::Integer>(v < 1 ? v + 9 : v > 9 ? v - 9 : v); };
        for (vb::Integer x = 1; x <= 9; ++x)
            for (vb::Integer y = 1; y <= 9; ++y) {
                vb::Long want = 0;
                // The range is lopsided on purpose: one extra column to the west and one extra row
                // to the south, none to the east or north.
                for (vb::Integer dx = -r - 1; dx <= r; ++dx)
                    for (vb::Integer dy = -r - 1; dy <= r; ++dy) {
                        if (wrap(static_cast<vb::Integer>(x0 + dx)) != x ||
                            wrap(static_cast<vb::Integer>(y0 + dy)) != y)
                            continue;
                        // A square reached by more than one offset keeps the last value assigned.
                        // With radius 4 around 5, column 9 is first the wrapped west border (0
                        // becomes 9) and later the east edge of the area, so it ends as a full
                        // copy.
                        if (dx == -r - 1 && dy == -r - 1) want = 0;  // the corner is left alone
                        else if (dx == -r - 1) want = westBorder;
                        else if (dy == -r - 1) want = southBorder;
                        else want = all;
                    }
                EXPECT_EQ(kelmazGetAutoMapValue(x, y), want) << "level " << level << " at " << x << "," << y;
            }
    };
    // The levels sit on either side of the steps in radius: 84 gives 1 and 85 gives 2, 254 gives 3
    // and 255 gives 4. This fits 1 plus the level divided by 85, rounded down.
    expectMapped(84, 5, 5, 1);
    expectMapped(85, 5, 5, 2);
    expectMapped(254, 5, 5, 3);
    expectMapped(255, 5, 5, 4);
    // At the south-west corner of the level the borders are found on the far sides.
    expectMapped(1, 1, 1, 1);
    // From 1 with radius 1 the border lies at 1 - 2 = -1, which wraps to 8, while 0 wraps to 9 and
    // still belongs to the area.
    EXPECT_EQ(kelmazGetAutoMapValue(8, 1), westBorder);
    EXPECT_EQ(kelmazGetAutoMapValue(1, 8), southBorder);
    EXPECT_EQ(kelmazGetAutoMapValue(9, 9), all);
}

// Dee is stored at 5, 9 and the caster stands at 3, 4, so she is 2 along X and 5 along Y. Facing 1
// reads these as right 2, forward 5; facing 2 turns them into right -5, forward 2; facings 3 and 4
// reverse those signs.
TEST_F(Casting, LocateTellsWhereAStoredCharacterIsByTheCastersFacing) {
    struct Case {
        // The reach is three levels either way, and it is tested before the city is named: from
        // level 3 a Dee on level 0 is in the city, from level 4 she is too far away. A facing of 0
        // gives an empty message, still paid for.
        vb::Integer casterLevel, deeLevel, facing;
        std::string message;
        // clang-format off
    } cases[] = {
        {2, 3, 1, "\"Dee\" is right 2, forward 5,  and down 1."},
        {2, 3, 2, "\"Dee\" is right -5, forward 2, and down 1."},
        {2, 3, 3, "\"Dee\" is right -2, forward -5, and down 1."},
        {2, 1, 4, "\"Dee\" is right 5, forward -2, and down -1."},
        {2, 5, 1, "\"Dee\" is right 2, forward 5,  and down 3."},
        {2, 6, 1, "\"Dee\" is too far away to locate."},
        {3, 0, 1, "\"Dee\" is in the city."},
        {4, 0, 1, "\"Dee\" is too far away to locate."},
        {2, 3, 0, ""},
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        storeDee(k.deeLevel);
        spell(14, 22, 0);
        c(0).DungeonLevel = k.casterLevel;
        c(0).X = 3;
        c(0).Y = 4;
        c(0).Facing = k.facing;
        c(0).SpellPoints = 50;
        answer({"Dee"});
        EXPECT_EQ(cast(), -1);
        EXPECT_EQ(messages, std::vector<std::string>{k.message});
        EXPECT_EQ(c(0).SpellPoints, 50 - cost());
    }
    storeDee(1);
    answer({""});
    EXPECT_EQ(cast(), 0);
    // The points are those left by the last row, so equality here means that the cancelled prompt
    // took nothing further.
    EXPECT_EQ(c(0).SpellPoints, 50 - cost());
}

// The leader's own level always qualifies, and so does any level below the third: a Dee on 4 or 9
// comes, one on 3 does not come to level 2. A failed fetch is still a cast, returns -1 and is paid
// for.
TEST_F(Casting, FetchBringsACharacterOnTheLeadersLevelOrDeeperThanTheThird) {
    struct Case {
        vb::Integer leaderLevel, deeLevel;
        bool fetched;
    } cases[] = {{2, 2, true}, {1, 9, true}, {3, 4, true}, {2, 3, false}, {5, 1, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.deeLevel);
        const long record = storeDee(k.deeLevel);
        // The prompt offers whom it offers; the spell decides on the stored record.
        gudtCharRoster(0).DeadStatus = 8;
        gudtCharRoster(0).Area = 0;
        gudtCharRoster(0).DungeonLevel = k.leaderLevel;
        spell(15, 22, 0);
        c(0).DungeonLevel = k.leaderLevel;
        c(0).SpellPoints = 50;
        answer({"Dee"});
        EXPECT_EQ(cast(), -1);
        const Character dee = storedDee(record);
        if (k.fetched) {
            EXPECT_EQ(messages.back(), "Fetch of \"Dee\" was successful!");
            // The stored record and the roster entry both have to show the new place, since either
            // one left behind would put Dee in two places. She arrives on the leader's square, 1,
            // 1.
            EXPECT_EQ((std::vector<int>{dee.DungeonLevel, dee.X, dee.Y, dee.Area}),
                      (std::vector<int>{k.leaderLevel, 1, 1, 18}));
            EXPECT_EQ((std::vector<int>{gudtCharRoster(0).DungeonLevel, gudtCharRoster(0).Area}),
                      (std::vector<int>{k.leaderLevel, 18}));
        } else {
            EXPECT_EQ(messages.back(), "\"Dee\" is not within reach from here!");
            EXPECT_EQ((std::vector<int>{dee.DungeonLevel, dee.X, dee.Y}), (std::vector<int>{k.deeLevel, 5, 9}));
        }
        EXPECT_EQ(c(0).SpellPoints, 50 - cost());
    }
}

// Unlike the lock's roll, this one runs from 0 to 99 and succeeds when it equals the chance: at 95
// a roll of 95 raises and 96 fails. Failure costs the companion for good, as its slot goes to -1.
TEST_F(Casting, ACompanionRaiseNeedsADeadCompanionAndRollsAgainstItsToughness) {
    struct Case {
        const char* what;
        vb::Integer mode, toughness, hits, monster;
        float draw;
        std::string said;  // "" refused, unpaid
        vb::Integer hitsAfter, monsterAfter;
        // clang-format off
    } cases[] = {
        {"chance 95, roll 95", 20, 10, 0, 1, 0.95f, "Raise Was Successful!", 1, 1},
        {"chance 95, roll 96", 20, 10, 0, 1, 0.96f, "Raise Failed!", 0, -1},
        {"full hits, capped at 98", 22, 13, 0, 1, 0.98f, "Raise Was Successful!", 30, 1},
        {"only 99 fails at the cap", 21, 40, 0, 1, 0.99f, "Raise Failed!", 0, -1},
        {"a living companion", 20, 10, 5, 1, 0.0f, "", 5, 1},
        {"an empty slot", 20, 10, 0, -1, 0.0f, "", 0, -1},
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        writeFile("DATA/KDATA4.KEL", "");
        kelmazGetChars();
        spell(k.mode, 22, 0);
        gudtMonsters(1).Stats(3) = k.toughness;
        // Bound after SetUp so that it refers to the party this row actually uses.
        CharCompanion& fang = c(0).Companions(0);
        fang.Hits = k.hits;
        fang.Monster = k.monster;
        // The caster holds the body of the companion in slot 0. Any completed raise lets go of it,
        // successful or not, while a refusal leaves it in his arms.
        c(0).Carrying = 0;
        answer({"!0"});
        vb::ScriptRnd({k.draw});
        if (k.said.empty()) {
            EXPECT_EQ(cast(), 0);
            EXPECT_EQ(c(0).SpellPoints, 50);
            EXPECT_EQ(c(0).Carrying, 0);
        } else {
            EXPECT_EQ(cast(), -1);
            ASSERT_EQ(messages.size(), 2u);
            EXPECT_EQ(messages[0], k.said);
            EXPECT_EQ(messages[1], "\"Mend\" thrown on \"Fang\".");
            EXPECT_EQ(c(0).SpellPoints, 50 - cost());
            EXPECT_EQ(c(0).Carrying, -1);
        }
        EXPECT_EQ(fang.Hits, k.hitsAfter);
        EXPECT_EQ(fang.Monster, k.monsterAfter);
    }
    // The body of another companion in the caster's arms stays there.
    c(0).Companions(0).Hits = 0;
    c(0).Companions(0).Monster = 1;
    // Slot 1 becomes a second dead companion, and its body is the one carried. Raising slot 0 must
    // not let go of it, so the release depends on whose body is held.
    c(0).Companions(1) = c(0).Companions(0);
    c(0).Carrying = 1;
    answer({"!0"});
    vb::ScriptRnd({0.0f});
    EXPECT_EQ(cast(), -1);
    EXPECT_EQ(c(0).Companions(0).Hits, 1);
    EXPECT_EQ(c(0).Carrying, 1);
}

TEST_F(Casting, TheSeerSearchesCostNothingWithoutAName) {
    for (vb::Integer mode : {101, 102}) {
        SCOPED_TRACE(mode);
        spell(mode, 22, 0);
        c(0).SpellPoints = 50;
        answer({""});
        EXPECT_EQ(cast(), 0);
        EXPECT_EQ(c(0).SpellPoints, 50);
    }
    // A creature beyond the spell's reach: told so, and the spell was cast.
    gudtMonsters(3).PowerLevel = 9;
    spell(102, 22, 0);
    answer({"=Rat"});
    EXPECT_EQ(cast(), -1);
    // Being out of reach is told in a dialog, while the message window gets the ordinary closing
    // line. That is why both are checked, each guarded against being empty before back() is used.
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_NE(dialogs->shown.back().prompt.find("dwells beyond the reach of your powers"), std::string::npos);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "\"Mend\" thrown.");
    EXPECT_EQ(c(0).SpellPoints, 50 - cost());
}

}  // namespace
