// The place spells on a maze of three 10 x 10 levels: the reach of teleport and displacement, the
// jump from typed coordinates, the step through the square ahead, rock detection, and the deaths
// above the city and in rock.
#include <gtest/gtest.h>

#include <functional>

#include "characters/death.h"
#include "combat/combat_actions.h"
#include "spells/casting.h"
#include "spells/spell_lookups.h"
#include "spells/teleport.h"
#include "tests/square_arrival/arrival_fixture.h"

namespace keldar::test {
namespace {

using namespace SquareFlags;

// These tests run the place spells over a small wrapping maze in which the squares the cases need
// carry their own rock, wall or anti-teleport bit. Control enters at three depths:
// kelcharGetSpellSpecial for the reach alone, kelcharTeleport for a jump with a reach handed in,
// and kelcharCastSpell for the whole cast with its prompt and payment. The table tests set up a
// row, place the party with enter, act, then compare the leader's place, the messages and the map.
// Party, messages and recorded questions are shared fixture state that outlives a row, so a row
// must reset what it reads.
constexpr vb::Integer kSpell = 0;

class PlaceSpells : public ArrivalTest {
protected:
    // The base SetUp has to run first, since this one writes to its party and calls its install.
    // The bits set below are tied to coordinates in the case tables, so moving one breaks the rows
    // that aim at it.
    void SetUp() override {
        ArrivalTest::SetUp();
        mazeimage::Maze m;
        for (int l = 1; l <= 3; ++l) {
            mazeimage::Level lv = mazeimage::Level::blank(10, 10, 5);
            for (int y = 1; y <= 10; ++y)
                for (int x = 1; x <= 10; ++x) lv.at(x, y).Area = static_cast<vb::Integer>((y + 1) / 2);
            m.levels.push_back(lv);
        }
        // Directly ahead of a party at 5,5 facing east, for both the rock detection and the deadly
        // step.
        m.level(1).set(6, 5, Rock);
        // Two squares ahead of 10,5 facing east, but only after wrapping: 10 goes to 1, then to 2.
        m.level(1).set(2, 5, Rock);
        // A starting square for the refused cast; the one at 8,9 is instead the square ahead of
        // 8,8 facing north.
        m.level(1).set(2, 2, AntiTeleport);
        m.level(1).set(8, 9, AntiTeleport);
        // Stands between 3,3 and 3,4, so the step north from 3,3 shows that walls do not stop the
        // spell.
        m.level(1).set(3, 3, UpperWall);
        // On level 2 the jump "0,-2" from 5,5 facing north ends here, and "0,2" ends on the
        // anti-teleport square at 5,7.
        m.level(2).set(5, 3, Rock);
        m.level(2).set(5, 7, AntiTeleport);
        // Reached from 5,5 on level 2 by "0,1,1", so the refusal has to come from the flags of
        // another level than the party's own.
        m.level(3).set(5, 6, AntiTeleport);
        install(m);
        gudtCombatActions = {};
        giNumSpells = 1;
        gudtSpells.ReDim(0, 0);
        member(0).Guilds(0).Level = 59;  // spell level 30
        member(0).SpellPoints = 100;
        for (vb::Integer k = 0; k <= 5; ++k) member(0).Stats(k) = 10;
    }
    void spell(vb::Integer mode) {
        SpellRecord& s = gudtSpells(kSpell);
        // Starting from an empty record keeps fields of the previous mode from leaking into the
        // next case. Guild 0 must teach the spell, as it is the guild in which SetUp gave the
        // member a level.
        s = SpellRecord{};
        s.Name = "Leap";
        s.EffectMode = mode;
        s.Class = 22;
        s.Level = 5;
        s.GuildLevels(0) = 1;
        s.GuildCosts(0) = 2;
    }
    // The coordinate prompt answered with the text ("" cancels).
    void answer(const std::string& text) {
        // Empty text stands for cancelling, so an empty line that is typed and confirmed cannot be
        // expressed through this helper.
        if (text.empty()) notices->cancel();
        else notices->answer(text);
    }
    // The messages of a cast; the prompt's caption and question, if one was asked, in `asked`.
    std::vector<std::string> cast() {
        // Both lists are emptied first, so what is returned and inspected belongs to this cast
        // alone.
        messages.clear();
        notices->questions.clear();
        kelcharCastSpell(0, kSpell, 0, -1);
        // Without a prompt `asked` keeps its old value. A caller that wants to prove no question
        // was put must clear it before the cast.
        if (!notices->questions.empty())
            asked = notices->questions.back().caption + " | " + notices->questions.back().question;
        return messages;
    }
    // Reads the automap, not the maze square itself. Both use the SquareFlags bits, and the tests
    // look here to learn what a spell has marked for the player.
    vb::Long seen(int x, int y) {
        return kelmazGetAutoMapValue(static_cast<vb::Integer>(x), static_cast<vb::Integer>(y));
    }
    // Written as X,Y,level so that one comparison against the table's `to` covers a wrong square
    // and a wrong level alike.
    std::string place() {
        const Character& c = member(0);
        return std::to_string(c.X) + "," + std::to_string(c.Y) + "," + std::to_string(c.DungeonLevel);
    }
    std::vector<std::string> boxes() const { return messageBoxes(": "); }
    std::string asked;
};

// Mode 7 reaches a quarter of the spell level sideways and forward: 30 gives 7.5, rounded to 8,
// and 75 gives 18.75, rounded to 19 and cut to 10. The mode 8 rows fit a third: 9 gives 3, and 1
// gives 0.
TEST_F(PlaceSpells, ReachGrowsWithTheSpellLevelWithinTheLevelAndTheMaze) {
    struct Case {
        vb::Integer mode, level;
        SpellReach before;
        vb::Integer result;
        SpellReach reach;
        // clang-format off
    } cases[] = {
        {7, 10, {}, -1, {2, 2, 1}},   // CInt(2.5) rounds to even
        {7, 30, {}, -1, {8, 8, 2}},
        {7, 75, {}, -1, {10, 10, 3}}, // 19, 19, 3 cut to the 10 x 10 level and the maze's 3 levels
        {8, 9, {}, -1, {3, 3, 0}},
        {8, 1, {}, -1, {0, 0, 0}},
        {9, 50, {20, -20, -9}, 0, {10, -10, -3}},  // another mode only clamps what it is given
    };
    // clang-format on
    enter(5, 5);
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.mode) + " at " + std::to_string(k.level));
        spell(k.mode);
        // The reach is both input and output, so the call works on a copy. Modes 7 and 8 fill an
        // empty one and return -1; mode 9 returns 0 and keeps the signs while clamping, -20
        // becoming -10.
        SpellReach r = k.before;
        EXPECT_EQ(kelcharGetSpellSpecial(kSpell, k.level, r), k.result);
        EXPECT_EQ(r.Right, k.reach.Right);
        EXPECT_EQ(r.Forward, k.reach.Forward);
        EXPECT_EQ(r.Down, k.reach.Down);
    }
}

// Offsets are right, forward, down relative to the facing, and y grows to the north. Facing east,
// "3,-2" from 5,5 moves x by -2 and y by -3, to 3,2. Facing north, "4,5" from 8,8 gives 12,13,
// which wraps to 2,3.
TEST_F(PlaceSpells, JumpsByTheFacingWrapAroundAndEveryReachIsCheckedBeforeTheMove) {
    struct Case {
        const char* mode;
        int x, y, level, facing;
        const char* text;
        TeleportResult result;
        const char* to;       // the leader's place after
        const char* message;  // "" none
        // clang-format off
    } cases[] = {
        {"TELEPORT", 5, 5, 2, 2, "3,-2", TeleportResult::Arrived, "3,2,2", ""},  // east: right is south
        {"TELEPORT", 5, 5, 2, 1, " +2, +3", TeleportResult::Arrived, "7,8,2", ""},
        {"TELEPORT", 5, 5, 2, 3, "1,2", TeleportResult::Arrived, "4,3,2", ""},
        {"TELEPORT", 5, 5, 2, 4, "1,2", TeleportResult::Arrived, "3,6,2", ""},
        {"TELEPORT", 5, 5, 2, 1, "0,5,1", TeleportResult::Arrived, "5,10,3", ""},
        {"TELEPORT", 8, 8, 2, 1, "4,5", TeleportResult::Arrived, "2,3,2", ""},
        {"TELEPORT", 2, 2, 2, 4, "0,5", TeleportResult::Arrived, "7,2,2", ""},
        {"DISPLACEMENT", 5, 5, 2, 1, "1,1,5", TeleportResult::Arrived, "6,6,2", ""},  // the third is ignored
        {"TELEPORT", 5, 5, 2, 1, "3", TeleportResult::None, "5,5,2", ""},
        {"TELEPORT", 5, 5, 2, 1, "", TeleportResult::None, "5,5,2", ""},
        {"TELEPORT", 5, 5, 2, 1, "-9,0", TeleportResult::None, "5,5,2",
         "The passed coords of '-9,0' are out of the power level of this spell.  Try a closer location..."},
        {"TELEPORT", 5, 5, 2, 1, "0,6", TeleportResult::None, "5,5,2",
         "The passed coords of '0,6' are out of the power level of this spell.  Try a closer location..."},
        {"TELEPORT", 5, 5, 2, 1, "2,2,-2", TeleportResult::None, "5,5,2",
         "The passed coords of '2,2,-2' are out of the power level of this spell.  Try a closer location..."},
        {"TELEPORT", 5, 5, 2, 1, "0,2", TeleportResult::None, "5,5,2", "Anti-teleport at the destination!"},
        {"TELEPORT", 5, 5, 2, 1, "0,1,1", TeleportResult::None, "5,5,2", "Anti-teleport at the destination!"},
    };
    // clang-format on
    const SpellReach reach{5, 5, 1};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.mode) + " '" + k.text + "' facing " + std::to_string(k.facing));
        // Arrivals move the leader, so the party is put back before each row; the later rows rely
        // on starting from 5,5 on level 2.
        enter(k.x, k.y, k.level, k.facing);
        messages.clear();
        // Called directly with a fixed reach of 5, 5, 1, which keeps these rows independent of
        // spell level and payment.
        EXPECT_EQ(kelcharTeleport(k.mode, k.text, reach), k.result);
        EXPECT_EQ(place(), k.to);
        EXPECT_EQ(messages.empty() ? "" : messages.back(), k.message);
        EXPECT_EQ(member(0).Status, 0);
    }
    // The refused destinations are marked, and the party's own level is loaded again.
    EXPECT_TRUE(has(seen(5, 7), AntiTeleport));
    // The last refused jump looked at level 3, where 5,6 is anti-teleport and 5,7 is not; on level
    // 2 it is the reverse. The two checks together therefore tell which level is in memory.
    EXPECT_FALSE(has(kelmazGetSquareFlags(kelmazGetSquareIndex(5, 6)), AntiTeleport));
    EXPECT_TRUE(has(kelmazGetSquareFlags(kelmazGetSquareIndex(5, 7)), AntiTeleport));
}

// Going up from level 1 reaches level 0 and a fall; going down from level 3 reaches a level that
// does not exist and counts as rock. The wording depends on whether the leader is alone.
TEST_F(PlaceSpells, AJumpAboveTheCityOrIntoRockKillsTheWholeParty) {
    struct Case {
        int party, level;
        const char* text;
        vb::Integer status;
        const char* said;  // the box or the message
        // clang-format off
    } cases[] = {
        {1, 1, "0,0,-1", kStatusDead,
         "Teleport: You have teleported hundreds of feet above the city and fallen to your death!"},
        {3, 1, "0,0,-1", kStatusDead,
         "Teleport: The party has teleported hundreds of feet above the city and fallen to their deaths!"},
        {1, 3, "0,0,1", kStatusRock, "You teleported into solid rock!"},  // below the deepest level
        {2, 3, "0,0,1", kStatusRock, "\"Ann\" teleported into solid rock!"},
        {2, 2, "0,-2", kStatusRock, "\"Ann\" teleported into solid rock!"},
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE(k.said);
        partyOf(k.party);
        enter(5, 5, k.level);
        // The fixture answers this query in place of a real window, so the fact has to agree with
        // the party size of the row.
        notices->facts[Query::PartyWindowLoaded] = k.party > 1 ? 1 : 0;
        messages.clear();
        EXPECT_EQ(kelcharTeleport("TELEPORT", k.text, SpellReach{5, 5, 1}), TeleportResult::Died);
        const std::vector<std::string> b = boxes();
        // A fall is reported in a message box, death in rock in the message list, so the status
        // decides where the text is looked for.
        EXPECT_EQ(k.status == kStatusDead ? (b.empty() ? "" : b.front()) : messages.front(), k.said);
        EXPECT_EQ(gudtCharacters.UBound(), 0) << "every member has died";
        EXPECT_EQ(member(0).Status, k.status);
        if (k.status == kStatusDead) { EXPECT_EQ(member(0).DungeonLevel, 0); }
        // Death strips the party down, so the fixture is rebuilt by hand for the next row. The
        // order matters: the old state is closed before a new one is made, and the last SetUp is
        // matched by the framework's own TearDown.
        TearDown();
        SetUp();
    }
    // Repeated outside the loop because the rebuild there discards the automap before its rock
    // mark could be examined.
    enter(5, 5, 2);
    EXPECT_EQ(kelcharTeleport("TELEPORT", "0,-2", SpellReach{5, 5, 1}), TeleportResult::Died);
    EXPECT_TRUE(has(seen(5, 3), Rock)) << "the rock is marked on the map";
    EXPECT_EQ(errorLog(), "");
}

// Payment follows the cast, not its success for the player: looking for rock costs points whether
// or not rock is there, and the deadly jump and step are paid too. A cancelled prompt, a jump out
// of reach and an anti-teleport refusal cost nothing.
TEST_F(PlaceSpells, EachPlaceSpellSaysItsOutcomeAndIsPaidOnlyWhenCast) {
    using Lines = std::vector<std::string>;
    const std::string thrown = "\"Leap\" thrown.";
    struct Case {
        const char* what;
        vb::Integer mode;
        int x, y, facing;
        const char* typed;  // the coordinates typed; "" cancels; null: not asked
        Lines said;
        bool paid;
        const char* to;
        std::function<bool()> also;
        // clang-format off
    } cases[] = {
        {"teleport", 7, 5, 5, 1, "0,2", {thrown}, true, "5,7,1",
         [this] {
             return asked == "Cast \"Leap\" | Enter coords as follows (using +/-) -- Right, Fwds, Down (ie "
                               "+3,-2,-1 with a max of 8,8,2).";
         }},
        {"teleport above the city: cast, and closed as a cast without a target", 7, 5, 5, 1, "0,0,-1",
         {thrown, thrown}, true, "5,5,0", [this] { return member(0).Status == kStatusDead; }},
        {"teleport cancelled", 7, 5, 5, 1, "", {thrown}, false, "5,5,1", nullptr},
        {"teleport out of reach", 7, 5, 5, 1, "9,0",
         {thrown, "The passed coords of '9,0' are out of the power level of this spell.  Try a closer location..."},
         false, "5,5,1", nullptr},
        {"teleport from an anti-teleport square", 7, 2, 2, 1, nullptr, {thrown, "Anti-Teleport area!"}, false,
         "2,2,1", [this] { return asked.empty() && has(seen(2, 2), AntiTeleport); }},
        {"displacement", 8, 5, 5, 2, "-1,3", {thrown}, true, "8,6,1",
         [this] {
             return asked == "Cast \"Leap\" | Enter coords as follows (using +/-) -- Right, Forwards (ie +3,-2, "
                               "with a max of 10,10).";
         }},
        {"step through a wall", 9, 3, 3, 1, nullptr, {thrown}, true, "3,4,1", nullptr},
        {"step over the edge", 9, 4, 10, 1, nullptr, {thrown}, true, "4,1,1", nullptr},
        {"step onto anti-teleport", 9, 8, 8, 1, nullptr, {thrown, "Destination is Anti-Teleport area!"}, false, "8,8,1",
         [this] { return has(seen(8, 9), AntiTeleport); }},
        {"rock ahead", 11, 5, 5, 2, nullptr, {thrown, "The square is Rock."}, true, "5,5,1",
         [this] { return has(seen(6, 5), Rock); }},
        {"no rock ahead, over the edge", 11, 10, 5, 2, nullptr, {thrown, "The square is not Rock."}, true, "10,5,1",
         [this] { return has(seen(1, 5), AutoMapBits::Visited); }},
        {"rock two ahead, over the edge", 38, 10, 5, 2, nullptr, {thrown, "The square is Rock."}, true, "10,5,1",
         [this] { return has(seen(2, 5), Rock); }},
        {"step into rock", 9, 5, 5, 2, nullptr, {thrown, "You walked into solid rock!"}, true, "6,5,1",
         [this] { return member(0).Status == kStatusRock && has(seen(6, 5), Rock); }},
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        spell(k.mode);
        // The jump above the city leaves the member dead, and the rows after it need a living
        // caster.
        member(0).Status = 0;
        enter(k.x, k.y, 1, k.facing);
        asked.clear();
        // A null pointer queues no answer at all, unlike "", which queues a cancel.
        if (k.typed) answer(k.typed);
        // The balance carries over from row to row, so it is taken afresh here and the payment is
        // checked as a difference.
        const vb::Integer before = member(0).SpellPoints;
        EXPECT_EQ(cast(), k.said);
        EXPECT_EQ(member(0).SpellPoints, k.paid ? before - kelcharGetSpellPoints(0, kSpell) : before);
        EXPECT_EQ(place(), k.to);
        if (k.also) { EXPECT_TRUE(k.also()); }
        // Must hold after refusals, cancellations and deaths as well as after a completed cast.
        EXPECT_FALSE(gbCastingSpell);
    }
    EXPECT_EQ(errorLog(), "");
}

}  // namespace
}  // namespace keldar::test
