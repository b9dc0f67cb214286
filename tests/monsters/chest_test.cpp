// Opening a chest: the trap disarmed or set off, each trap's effect, where the opening ends, and the
// countdown line while it waits for the fight.
#include "monsters/chest.h"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "characters/guild_abilities.h"
#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "dungeon/automap_file.h"
#include "startup/messages.h"
#include "startup/vocabulary.h"
#include "tests/monsters/room_fixture.h"

using namespace keldar;

namespace {

constexpr vb::Single kSetOff = 0.995f;  // a trap roll of 100: beyond any thieving chance
constexpr vb::Single kDisarm = 0.0f;    // a roll of 1: within every chance

// Runs openings against a real room file and a scripted random generator. A test calls chest to
// place a Box, then open with the exact draws, and checks the party, the recorded lines and the
// header stored for room 18.
class ChestTest : public test::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        if (gsTraps.UBound() < 17) kelInitialize();
        automap = vb::FreeFile();  // nothing mapped yet
        // The automap is a random-access file of 4-byte records. It starts out empty here, which
        // is why the teleporter test finds its square unmapped.
        vb::Open(kelDataPath("AUTOMAP.TST"), vb::Mode::Random, automap, 4);
        giAutoMapFile = static_cast<vb::Integer>(automap);
        gudtCombatActions = {};
        giLoadedRoom = 18;
        recordCombatLines();
        gudtMonsters(1).Level = 20;  // trap strengths come from the chest's monster
        gudtItems.ReDim(0, 2);
        giNumItems = 3;
        gudtItems(1).Name = "Dagger";
        gudtItems(1).Reserved80 = 10;  // its grade: survives Corrosion 5 % of the time
        gudtItems(1).DamageFactor = 1;
        members(1);
    }
    void TearDown() override {
        // The file is closed and its number cleared before the base fixture goes, so no later test
        // writes to a stale file number.
        vb::Close(automap);
        giAutoMapFile = 0;
        RoomTest::TearDown();
    }
    // Makes a party of one to three, limited by the names. The others are copies of Ann, after
    // which each member gets guild level 1, Stats(3) of 10, no companion in the first place and
    // nobody carried. Everyone starts with 100 hits, the figure the damage cases below count down
    // from.
    void members(int n) {
        static const char* const names[] = {"Ann", "Bob", "Cid"};
        party({names[0]}, 100);
        gudtCharacters.ReDimPreserve(n - 1);
        for (long i = 1; i < n; ++i) gudtCharacters(i) = gudtCharacters(0), gudtCharacters(i).Name = names[i];
        // Countdowns run parallel to the party, so they are resized with it.
        giChestCountdown.ReDim(0, n - 1);
        for (long i = 0; i < n; ++i) {
            Character& c = gudtCharacters(i);
            c.Guilds(0).Level = 1;
            c.Stats(3) = 10;
            c.Companions(0).Monster = -1;
            c.Carrying = -1;
        }
    }
    // Places a Box of monster 1. It goes into memory and into the room file, since tests compare
    // both after the opening.
    void chest(vb::Integer trap, long gold = 0) {
        gudtRoomHeader = RoomHeader{1, 1, vb::Currency(gold), trap, 0};
        store(18, gudtRoomGroups, gudtRoomHeader);
    }
    // Draws are used up in the order given, starting with the trap roll. The container variable is
    // passed as 0 and may be changed by the call; noContainer keeps what came back, -1 when the
    // chest was destroyed.
    void open(std::vector<vb::Single> draws, vb::Integer opener = 0) {
        vb::ScriptRnd(std::move(draws));
        vb::Integer container = 0;
        monOpenChest(opener, container);
        noContainer = container;
    }
    int automap = 0;
    vb::Integer noContainer = 0;
};

const std::string kNoGold = "You didn't find any Gold!";
const std::string kEmpty = "The container was empty!";

// Each row sets off one trap and fixes its draws, its lines and its effect. kOpened means that the
// treasure was handled and the chest is gone, kStays that only the trap is gone, and kDestroyed
// that the chest was lost along with its contents.
TEST_F(ChestTest, EveryTrapKind) {
    enum End { kOpened, kStays, kDestroyed };
    struct Case {
        vb::Integer trap;
        std::vector<vb::Single> draws;   // after the trap roll
        std::vector<std::string> lines;  // the combat lines from the trap's own on
        End end;
        std::function<void(Character&)> before;
        std::function<void(const Character&)> after;
    };
    // clang-format off
    const Case cases[] = {
        {0, {}, {"Open Chest: Not Trapped!", kNoGold, kEmpty}, kOpened, nullptr, nullptr},
        {1, {0.5f}, {"Open Chest: Poison Gas!", "You were Poisoned!", kNoGold, kEmpty}, kOpened, nullptr,
         [](const Character& c) { EXPECT_EQ(c.Conditions(0), 1); }},
        {2, {0.51f}, {"Open Chest: Plague Spores!", "You were Diseased!", kNoGold, kEmpty}, kOpened,
         [](Character& c) { c.Resistances(4) = 100; },  // 100 / (level 1 + 1) = 50 is below 51
         [](const Character& c) { EXPECT_EQ(c.Conditions(1), 1); }},
        // L 20: W 61, N 107; R = Int((0.5 x 107 + 1) / 2) = 27
        {3, {0.5f}, {"Open Chest: Exploding Trap!", "You were damaged for 19!", kNoGold, kEmpty}, kOpened, nullptr,
         [](const Character& c) { EXPECT_EQ(c.Hits, 81); }},
        {4, {0.5f}, {"Open Chest: Striking Flame!", "You were fried for 22!", kNoGold, kEmpty}, kOpened,
         [](Character& c) { c.Resistances(0) = 20; },  // 24 less 10 %, 21.6
         [](const Character& c) { EXPECT_EQ(c.Hits, 78); }},
        {5, {0.0f, 0.0f, 0.99f}, {"Open Chest: Corrosion!", kNoGold, kEmpty}, kOpened,
         [](Character& c) { c.Items(1).Item = 1; }, [](const Character& c) { EXPECT_EQ(c.Items(1).Item, 0); }},
        {6, {}, {"Open Chest: Fate!", kNoGold, kEmpty}, kOpened, nullptr, nullptr},
        {7, {0.0f, 0.0f}, {"Open Chest: Teleporter!", "You were Teleported!"}, kStays, nullptr,
         [](const Character& c) {
             EXPECT_EQ(c.LostFlags(0), -1);  // a square never mapped
             EXPECT_EQ(c.X, 1);
         }},
        {8, {}, {"Open Chest: Anti-Magic!", "You lost all of your temporary magical modifiers!", kNoGold, kEmpty},
         kOpened,
         [](Character& c) {
             // Entry 11 is expected to outlast the trap while entry 3 is cleared, so the loss does
             // not reach the whole array.
             c.EffectBits = 5;
             c.SpellResistances(3) = 4;
             c.SpellResistances(11) = 7;
         },
         [](const Character& c) {
             EXPECT_EQ(c.EffectBits, 0);
             EXPECT_EQ(c.SpellResistances(3), 0);
             EXPECT_EQ(c.SpellResistances(11), 7);
         }},
        {9, {}, {"Open Chest: Fright!", kNoGold, kEmpty}, kOpened,
         [](Character& c) {
             // Two companions show the difference: the first has no binding and flees, while the
             // second, with a Binding of 100, remains. A carried member is dropped as well.
             c.Companions(0).Monster = 2, c.Companions(0).Hits = 5;
             c.Companions(1).Monster = 3, c.Companions(1).Hits = 5, c.Companions(1).Binding = 100;
             c.Carrying = 1;
         },
         [](const Character& c) {
             EXPECT_EQ(c.Companions(0).Monster, -1);
             EXPECT_EQ(c.Companions(1).Monster, 3);  // bound for life
             EXPECT_EQ(c.Carrying, -1);
         }},
        {10, {}, {"Open Chest: Field of Age!", kNoGold, kEmpty}, kOpened, [](Character& c) { c.Age = 20; },
         [](const Character& c) { EXPECT_GT(c.Age, 20); }},
        // S 10: chance 10 x Ln 10 / Ln 2.5 - 2 = 23.1, beaten by 100
        {11, {kSetOff, kSetOff}, {"Open Chest: Flesh to Stone!", "You were turned to Stone!"}, kStays, nullptr,
         [](const Character& c) { EXPECT_EQ(c.Status, 2); }},
        // one drain (power 1), resisted by nothing, w = 6: maximum hits
        {12, {0.0f, kSetOff, kSetOff, 0.9f}, {"Open Chest: Life Drain!", "You were Drained by the trap!", kNoGold, kEmpty},
         kOpened, nullptr,
         [](const Character& c) {
             // The drain lowers the maximum and the current hits together, so the member is left
             // at full hits of 98.
             EXPECT_EQ(c.MaxHits, 98);
             EXPECT_EQ(c.Hits, 98);
         }},
        // g 10: N 107; D = CInt((27 + 26.75) x 0.7) = 38, less 25 %
        {13, {0.5f}, {"Open Chest: Acid Spray!", "You were burned for 33!", kNoGold, kEmpty}, kOpened,
         [](Character& c) { c.Resistances(10) = 25; }, [](const Character& c) { EXPECT_EQ(c.Hits, 67); }},
        {14, {0.5f}, {"Open Chest: Discharge!", "You were electrocuted for 56!", kNoGold, kEmpty}, kOpened, nullptr,
         [](const Character& c) { EXPECT_EQ(c.Hits, 44); }},
        {15, {}, {"Open Chest: Guardian!", "A creature appears!"}, kStays, nullptr, nullptr},
        {16, {}, {"Open Chest: Alarm!", "Open Chest: Alarm!"}, kStays, nullptr, nullptr},
        {17, {0.5f}, {"Open Chest: Destruction!", "You were damaged for 9!", kNoGold}, kDestroyed, nullptr,
         [](const Character& c) { EXPECT_EQ(c.Hits, 91); }},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trap);
        // The first case uses the set-up the framework has already run. For the others the fixture
        // is rebuilt by hand, since poison, lost hits or a teleport would otherwise carry over.
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        lines.clear();
        messages.clear();
        if (c.before) c.before(gudtCharacters(0));
        chest(c.trap);
        std::vector<vb::Single> draws{kSetOff};
        draws.insert(draws.end(), c.draws.begin(), c.draws.end());
        open(draws);
        // No draw may be left over. This ties the number of random draws to the trap, so an added
        // or dropped roll shows up here.
        EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
        // Only as many lines as expected are compared, because a teleporter, guardian or alarm may
        // be followed by further lines. The next check demands an exact count for the other traps.
        const std::vector<std::string> head(lines.begin(), lines.begin() + std::min(lines.size(), c.lines.size()));
        EXPECT_EQ(head, c.lines);
        if (c.end != kStays) { EXPECT_EQ(lines.size(), c.lines.size()); }
        EXPECT_FALSE(gbOpeningChest);
        const RoomHeader saved = stored(18).header;
        // A trap that went off is gone from the file in each case, even when the chest stays to be
        // opened again.
        EXPECT_EQ(saved.TrapKind, 0);
        EXPECT_EQ(saved.ChestKind, c.end == kStays ? 1 : 0);
        EXPECT_EQ(noContainer, c.end == kDestroyed ? -1 : 0);
        if (c.after) c.after(gudtCharacters(0));
        const std::map<vb::Integer, std::string> window{
            {5, "SLIME: Dagger Destroyed!"}, {9, "Your companions were scared away!"}, {12, "You have lost hits!"}};
        // Three traps also raise a message of their own, which must be the only one.
        if (window.count(c.trap)) { EXPECT_EQ(messages, std::vector<std::string>{window.at(c.trap)}); }
    }
}

}  // namespace

namespace {

TEST_F(ChestTest, ADisarmShowsGreenAndAwardsExperience) {
    gudtCharacters(0).Guilds(0).Level = 999;  // the leader's level: factor 4
    gudtCharacters(0).PinExperience = 1000000;
    chest(1);
    // The chance is read from the game before the opening, and the expected award is derived from
    // it: ten times the chance, divided by the factor 4 and rounded to a whole number.
    const vb::Single chance = kelcharGetGuildAbility(0, 0, false);
    open({kDisarm});
    EXPECT_EQ(gudtCharacters(0).Experience, vb::Currency(vb::CLng(chance * 10 / 4.0)));
    EXPECT_EQ(lines, (std::vector<std::string>{kNoGold, kEmpty}));  // no line of its own
    EXPECT_EQ(gudtCharacters(0).Conditions(0), 0);
    // An untrapped chest is never disarmed.
    chest(0);
    // The same roll of 1 that disarmed the gas now yields the usual "Not Trapped!" line, because
    // there was nothing to disarm.
    lines.clear();
    open({kDisarm});
    EXPECT_EQ(lines.front(), "Open Chest: Not Trapped!");
}

// The strength goes by DungeonLevel, not by the guild level. It rises in steps and is 5 at both
// level 13 and level 20.
TEST_F(ChestTest, PoisonStrengthFollowsTheMembersLevel) {
    const std::pair<vb::Integer, vb::Integer> cases[] = {{1, 1}, {2, 1}, {3, 2}, {6, 2}, {7, 3}, {13, 5}, {20, 5}};
    for (auto [level, strength] : cases) {
        SCOPED_TRACE(level);
        gudtCharacters(0).DungeonLevel = level;
        gudtCharacters(0).Conditions(0) = 4;  // replaced, not added to
        chest(1);
        open({kSetOff, 0.5f});
        EXPECT_EQ(gudtCharacters(0).Conditions(0), strength);
    }
}

TEST_F(ChestTest, AHighGuildLevelMakesNoDamageRatherThanHealing) {
    gudtMonsters(1).Level = 1;  // N = Int(1.87 - G / 20): negative from level 38
    gudtCharacters(0).Guilds(0).Level = 200;
    // Int rounds down, so guild level 200 gives Int(1.87 - 10) = -9. Hits start at 50, below the
    // usual 100, so that a negative damage would show up as healing.
    gudtCharacters(0).Hits = 50;
    chest(3);
    open({kSetOff, 0.5f});
    EXPECT_EQ(lines.at(1), "You were damaged for 0!");
    EXPECT_EQ(gudtCharacters(0).Hits, 50);
}

TEST_F(ChestTest, CorrosionReachesSlotsOneToThirtyNine) {
    for (auto [draw, slot] : {std::pair{0.0f, 1}, std::pair{0.9999f, 39}}) {
        SCOPED_TRACE(slot);
        Character& c = gudtCharacters(0);
        // Slots 0 and 40 hold the same item as bait on either side of the range. A draw of 0.9999
        // gives 1 + Int(0.9999 x 39) = 39, so neither end is reached.
        c.Items(0).Item = c.Items(40).Item = c.Items(slot).Item = 1;
        chest(5);
        // The third draw picks the slot. The last is the item's survival roll, far outside the 5 %
        // that would save the Dagger.
        open({kSetOff, 0.0f, draw, 0.99f});
        EXPECT_EQ(gudtCharacters(0).Items(slot).Item, 0);
        EXPECT_EQ(gudtCharacters(0).Items(0).Item, 1);
        EXPECT_EQ(gudtCharacters(0).Items(40).Item, 1);
    }
}

// When Ann leaves slot 0, the records that run parallel to the party must move up with it. Bob
// therefore brings his action 2 and his countdown of 3 to slot 0.
TEST_F(ChestTest, TheTeleportedLeaderHandsTheLeadToTheSecond) {
    members(3);  // two stay together: no new step into the room
    gudtCombatActions(0).Action = 1;
    gudtCombatActions(1).Action = 2;
    giChestCountdown(1) = 3;
    chest(7);
    open({kSetOff, 0.5f, 0.5f});  // square (2, 2), away from the party's (1, 1)
    ASSERT_EQ(gudtCharacters.UBound(), 1);
    EXPECT_EQ(vb::RTrim(gudtCharacters(0).Name.str()), "Bob");
    EXPECT_EQ(gudtCombatActions(0).Action, 2);
    EXPECT_EQ(giChestCountdown(0), 3);
    EXPECT_EQ(lines.at(1), "\"Ann\" was Teleporterted away!");
    EXPECT_EQ(stored(18).header.ChestKind, 1);
}

TEST_F(ChestTest, ATeleporterWithNowhereToLandLeavesTheOpener) {
    // Rock on all four squares leaves no place to land. Only the trap roll is scripted, and the
    // opening must still end and release its flag rather than go on looking.
    for (vb::Integer n = 1; n <= 4; ++n) setSquare(n, 1L << 19);  // all rock
    chest(7);
    open({kSetOff});
    EXPECT_EQ(gudtCharacters(0).X, 1);
    EXPECT_EQ(gudtCharacters(0).Y, 1);
    EXPECT_FALSE(gbOpeningChest);
}

// With monsters present both traps only announce themselves. The opening then carries on to the
// treasure and removes the chest, whereas in an empty room the same traps leave it standing.
TEST_F(ChestTest, GuardianAndAlarmDoNothingWhileMonstersArePresent) {
    for (vb::Integer trap : {15, 16}) {
        SCOPED_TRACE(trap);
        lines.clear();
        gudtRoomGroups(0) = group(1, 3);
        giChestCountdown(0) = -1;  // the countdown ran out during the fight
        chest(trap);
        open({kSetOff});
        EXPECT_EQ(lines, (std::vector<std::string>{"Open Chest: " + gsTraps(trap) + "!", kNoGold, kEmpty}));
        EXPECT_EQ(stored(18).header, RoomHeader{});
        gudtRoomGroups = RoomGroups{};
    }
}

// The logarithm of 0 raises an error in the middle of the trap's effect. The trap was already
// saved as gone by then, and afterwards memory is equal to the file again, so the chest can still
// be opened, without its trap.
TEST_F(ChestTest, AnErrorLeavesTheChestAsTheRoomFileHasIt) {
    gudtCharacters(0).Stats(3) = 0;  // Ln 0 in Flesh to Stone
    chest(11);
    open({kSetOff, kSetOff, kSetOff});
    EXPECT_EQ(gudtRoomHeader, stored(18).header);
    EXPECT_EQ(gudtRoomHeader.ChestKind, 1);  // the set-off trap was saved as gone
    EXPECT_EQ(gudtRoomHeader.TrapKind, 0);
    EXPECT_FALSE(gbOpeningChest);
}

// Two things hold an opening back: a countdown still running while monsters are present, and
// another opening in progress. In both cases nothing is said and the countdown is not touched.
TEST_F(ChestTest, AnOpeningWaitsForTheFightOrTheCountdown) {
    gudtRoomGroups(0) = group(1, 3);
    giChestCountdown(0) = 2;
    chest(1);
    open({kSetOff, 0.5f});
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(giChestCountdown(0), 2);
    gbOpeningChest = true;  // an opening already running
    giChestCountdown(0) = -1;
    open({kSetOff, 0.5f});
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(giChestCountdown(0), -1);
    // The flag is global and was set by hand, so it is released here for the tests that follow.
    gbOpeningChest = false;
}

TEST_F(ChestTest, TheCountdownLine) {
    // The countdown shown is that of the member in giLoopChar. Lines appear for 2 and 1 only; 0
    // and -1 are silent, and so is an empty room.
    giLoopChar = 0;
    for (vb::Integer n : {2, 1, 0, -1}) {
        giChestCountdown(0) = n;
        gudtRoomGroups(0) = group(1, 2);
        monShowChestCountdown();
        gudtRoomGroups = RoomGroups{};
        monShowChestCountdown();  // no monsters: nothing
    }
    EXPECT_EQ(notices->combatLines,
              (std::vector<std::pair<std::string, vb::Integer>>{{"Opening Chest (2 round(s) to go)", 0},
                                                                {"Opening Chest (1 round(s) to go)", 0}}));
}

}  // namespace

namespace {

// Items of two types in store-level order: Weapons 1-3 at levels 1-3, Jewels 4-5 at level 1 ending
// the table, the Crown unique.
class TreasureTest : public ChestTest {
protected:
    // Replaces the item tables with a small set whose picks can be worked out by hand. The Box of
    // monster 1 reaches levels 1 and 2, so a weapon pick below one half gives the Dagger and one
    // above it the Sword.
    void SetUp() override {
        ChestTest::SetUp();
        giNumItems = 6;
        gudtItems.ReDim(0, 5);
        giNumItemTypes = 2;
        gudtItemTypes.ReDim(0, 1);
        gudtItemTypes(0).Name = "Weapon";
        gudtItemTypes(1).Name = "Jewel";
        gudtItemClasses.ReDim(0, 0);
        gudtItemClasses(0).Name = "Arms";  // what a finder who knows little reads
        // Index 0 is left blank because an item number of 0 in a slot means that the slot is
        // empty.
        const char* names[] = {"", "Dagger", "Sword", "Axe", "Ring", "Crown"};
        for (vb::Integer i = 1; i <= 5; ++i) {
            ItemRecord& r = gudtItems(i);
            r.Name = names[i];
            r.Code = static_cast<vb::Integer>(10 + i);
            r.ItemType = i <= 3 ? 0 : 1;
            r.Level = i <= 3 ? i : 1;
            r.Rarity = 10;
        }
        gudtItems(5).Unique = -1;
        MonsterRecord& m = gudtMonsters(1);
        m.TreasureLevel = 2;
        m.TreasureChance = 50;
        m.ContainerChances(1) = 0;
        // Type 0 is Weapon in each treasure slot, so the draw that picks the slot cannot change
        // the outcome.
        for (vb::Integer& t : m.Treasure) t = 0;
    }
    // The items the party carries, in slot order.
    std::vector<std::string> carried() {
        std::vector<std::string> names;
        for (long i = 0; i <= gudtCharacters.UBound(); ++i)
            for (long s = 1; s <= 39; ++s)
                if (gudtCharacters(i).Items(s).Item > 0)
                    names.push_back(gudtItems(gudtCharacters(i).Items(s).Item).Name);
        return names;
    }
    // Counts the searches announced. A refused pick that is drawn again does not announce a new
    // one, as the unique item test shows.
    long searches() { return std::count(lines.begin(), lines.end(), "Going through Treasure..."); }
};

// One find from Weapons 1-2 of a Box: the chest's chance roll, the type slot, the pick, the
// recipient and the item's place in the item frame.
std::vector<vb::Single> weapon(vb::Single pick) { return {0.5f, 0.0f, pick, 0.0f, 0.0f}; }
std::vector<vb::Single> join(std::initializer_list<std::vector<vb::Single>> parts) {
    std::vector<vb::Single> all{kSetOff};  // the chest is not trapped
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A Box's first roll counts as 90 at most, so a roll of 100 succeeds at chance 95 but fails at 89.
// A Chest at chance 50 needs a roll below 25. Each further item has a tenth of the chance: at 50 a
// roll of 5 succeeds and 6 fails, and at 100 a roll of 11 fails.
TEST_F(TreasureTest, TheChancesOfTheFirstAndFurtherItems) {
    struct Case {
        const char* name;
        vb::Integer kind, chance;
        long gold;
        std::vector<vb::Single> draws;
        std::vector<std::string> found;
        // clang-format off
    } cases[] = {
        {"gold 0: empty", 1, 100, 0, join({}), {}},
        {"chance 0", 1, 0, 100, join({{roll(1)}}), {}},
        {"a Box's 100 is capped at 90", 1, 95, 100, join({{roll(100)}, weapon(0.3f), {roll(100)}}), {"Dagger"}},
        {"90 misses 89", 1, 89, 100, join({{roll(100)}}), {}},
        {"chance 100 takes 100", 1, 100, 100, join({{roll(100)}, weapon(0.7f), {roll(11)}}), {"Sword"}},
        {"a Chest's 25 makes 0", 2, 50, 100, join({{roll(25)}}), {}},
        // a Chest's lowest level 2 meets its highest: one level lower, a new type slot
        {"a Chest's 24 makes -1", 2, 50, 100, join({{roll(24), 0.5f, 0.0f, 0.0f, 0.3f, 0.0f, 0.0f, roll(100)}}),
         {"Dagger"}},
        {"further items at 5 %", 1, 50, 100, join({{roll(50)}, weapon(0.3f), {roll(5)}, weapon(0.7f), {roll(6)}}),
         {"Dagger", "Sword"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (long s = 1; s <= 39; ++s) gudtCharacters(0).Items(s).Item = 0;
        lines.clear();
        gudtMonsters(1).TreasureChance = c.chance;
        gudtRoomHeader = RoomHeader{c.kind, 1, vb::Currency(c.gold), 0, 0};
        store(18, gudtRoomGroups, gudtRoomHeader);
        open(c.draws);
        // Leftover draws would mean that the search ended early. In the case without gold only the
        // trap roll is used, since no treasure is rolled for.
        EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
        EXPECT_EQ(carried(), c.found);
        EXPECT_EQ(stored(18).header, RoomHeader{});
        EXPECT_EQ(gudtRoomHeader, RoomHeader{});
        EXPECT_FALSE(gbOpeningChest);
        if (c.gold == 0) { EXPECT_EQ(lines.back(), kEmpty); }
    }
}

// The kind names the container, 1 for a Box and 2 for a Chest, and the party's size chooses
// between "You" and the finder's name. The item appears under its class, 'Arms', because these
// finders do not recognise it.
TEST_F(TreasureTest, FindMessagesNameTheContainer) {
    gudtRoomHeader = RoomHeader{1, 1, vb::Currency(100), 0, 0};
    open(join({{roll(1)}, weapon(0.3f), {roll(100)}}));
    ASSERT_EQ(carried(), std::vector<std::string>{"Dagger"});
    EXPECT_EQ(lines.back(), "You found a  'Arms' in the Box!");
    members(2);
    // Emptied so that the find must land in the finder's first slot, where the check looks for it.
    for (long i = 0; i <= 1; ++i)
        for (long s = 1; s <= 39; ++s) gudtCharacters(i).Items(s).Item = 0;
    gudtRoomHeader = RoomHeader{2, 1, vb::Currency(100), 0, 0};
    lines.clear();
    open(join({{roll(1), 0.5f, 0.0f, 0.0f, 0.3f, 0.9f, 0.0f, roll(100)}}));  // recipient CInt(0.9) = Bob
    EXPECT_EQ(gudtCharacters(1).Items(1).Item, 1);
    EXPECT_EQ(lines.back(), "\"Bob\" found a 'Arms' in the Chest!");
}

TEST_F(TreasureTest, AUniqueItemIsFoundOnceAndARunMayEndTheTable) {
    MonsterRecord& m = gudtMonsters(1);
    for (vb::Integer& t : m.Treasure) t = 1;  // Jewels: Ring and Crown end the table
    m.TreasureChance = 100;
    gudtRoomHeader = RoomHeader{1, 1, vb::Currency(100), 0, 0};
    // Crown (the second of two), then Crown again refused, Ring instead.
    open(join({{roll(1)}, weapon(0.9f), {roll(1)}, {0.5f, 0.0f, 0.9f, 0.0f, 0.3f, 0.0f, 0.0f}, {roll(100)}}));
    EXPECT_EQ(carried(), (std::vector<std::string>{"Crown", "Ring"}));
    EXPECT_EQ(searches(), 2);
}

TEST_F(TreasureTest, AFixedUniqueItemNotYetFoundIsGivenFirst) {
    // A negative treasure entry names one fixed item as -(code + 2). The Crown's code is 10 + 5 =
    // 15, so the entry is -17.
    gudtMonsters(1).Treasure(0) = -(15 + 2);  // the Crown
    gudtRoomHeader = RoomHeader{1, 1, vb::Currency(100), 0, 0};
    // The fixed item needs no type slot and no pick, so only the recipient and the place in the
    // frame are drawn between the 0.5 and the closing roll.
    open(join({{roll(1), 0.5f, 0.0f, 0.0f, roll(100)}}));
    EXPECT_EQ(carried(), std::vector<std::string>{"Crown"});
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
}

TEST_F(TreasureTest, TheFinalAdversarysHoardSpansTwoLevelsBelowItsOwn) {
    MonsterRecord& m = gudtMonsters(1);
    // This code widens the range by one level downwards. With levels 1 to 3 a pick of 0.1 is the
    // Dagger; with the usual 2 to 3 it would be the Sword.
    m.Code = 277;
    m.TreasureLevel = 3;  // levels 1-3, where 2-3 would be usual
    gudtRoomHeader = RoomHeader{1, 1, vb::Currency(100), 0, 0};
    open(join({{roll(1)}, weapon(0.1f), {roll(100)}}));
    EXPECT_EQ(carried(), std::vector<std::string>{"Dagger"});
}

TEST_F(TreasureTest, AnItemNobodyHasRoomForIsLostWithTheRest) {
    // All 39 slots that can take a find are filled. The search for a recipient gives up after ten
    // draws, and the chest is then cleared as if the item had been taken.
    for (long s = 1; s <= 39; ++s) gudtCharacters(0).Items(s).Item = 3;
    gudtRoomHeader = RoomHeader{1, 1, vb::Currency(100), 0, 0};
    std::vector<vb::Single> draws = join({{roll(1), 0.5f, 0.0f, 0.3f}});
    draws.insert(draws.end(), 10, 0.0f);  // ten recipients, none with room
    open(draws);
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
    EXPECT_EQ(messages.back(), "An item was found, but nobody had room to carry it.");
    EXPECT_EQ(stored(18).header, RoomHeader{});
}

TEST_F(TreasureTest, TheRemainsYieldNothingAndCloseTheRoom) {
    gudtMonsters(1).TreasureChance = 100;
    gudtRoomHeader = RoomHeader{0, 1, vb::Currency(0), 0, 0};
    store(18, gudtRoomGroups, gudtRoomHeader);
    // No draws are scripted because none are expected: kind 0 gives nothing even at a treasure
    // chance of 100.
    vb::ScriptRnd({});
    // Passed as -1, unlike the 0 that open uses for a real container. The call adds no lines but
    // still blanks the stored header.
    vb::Integer remains = -1;
    monOpenChest(0, remains);
    EXPECT_TRUE(carried().empty());
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(stored(18).header, RoomHeader{});
}

}  // namespace
