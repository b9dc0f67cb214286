// The morgue: the rescuers' coordinates, fee, luck and search window; raising a companion with its
// chance and what it leaves carried.
#include "city/morgue.h"
#include "characters/party.h"
#include "startup/game_tables.h"
#include "tests/city/city_fixture.h"
#include "tests/city/morgue_fixture.h"

namespace keldar {
namespace {

using vb::Currency;
using vb::Integer;

// Scripts the player's answers and the random draws, runs the morgue's two services, and checks
// the gold, the companion links, the messages and Dee's stored and listed records. For a search,
// rescue() queues the answers and one roll and then runs the whole hire, so a case needs only
// coordinates and a roll. The cases of a table share one payer and one lost character, so reset()
// comes before each search to undo the last one. Raising takes two steps: morgueDeadCompanion
// offers a slot and a cost, and morgueRaiseCompanion is given both back.
class Morgue : public test::MorgueOn<test::CityTest> {
protected:
    // The answers are queued in the order the hire asks for them, first who is sought and then
    // where. Clearing the queue first keeps an answer left unread by an earlier case from shifting
    // the new ones.
    void rescue(const std::string& coordinates, float roll) {
        notices->answers.clear();
        notices->answer(std::to_string(rosterIndex("Dee")));
        notices->answer(coordinates);
        vb::ScriptRnd({roll});
        morgueHireRescuers();
    }
};

// A trailing comma adds no fourth number, but an empty place between two commas counts as 0, so
// "15,,3" still has three numbers. Fractions are cut, 2.5 giving 2, and text without digits gives
// a single 0 rather than an empty list.
TEST(MorgueCoordinates, CommasEndNumbersAndTheLastCharacterEndsTheLast) {
    struct Case {
        const char* answer;
        std::vector<Integer> numbers;
    };
    for (const Case& c :
         {Case{"15,5,3", {15, 5, 3}}, Case{"15,5,3,", {15, 5, 3}}, Case{"15,5", {15, 5}}, Case{"1,2,3,4", {1, 2, 3, 4}},
          Case{"15,,3", {15, 0, 3}}, Case{" 7 , 8,2.5", {7, 8, 2}}, Case{"abc", {0}}}) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(morgueCoordinates(c.answer), c.numbers);
    }
}

TEST(MorgueFees, TheRescueFeeGrowsWithTheLevel) {
    EXPECT_EQ(morgueRescueFee(1), 258244);
    EXPECT_EQ(morgueRescueFee(2), 818615);
    EXPECT_EQ(morgueRescueFee(3), 1549465);
}

// Dee lies at 10,10 on level 2. The window includes its edge: 17 and 3 are both 7 away and find
// her, while 18 or 2 is 8 away and misses. The level must match exactly. A roll of 0.08 still
// loses the rescuers and 0.0801 does not.
TEST_F(Morgue, RescuersSearchSevenSquaresAroundOnTheLevelGiven) {
    struct Case {
        const char* coordinates;
        float roll;
        bool broughtBack;
        std::string message;
    };
    for (const Case& c : {
             Case{"10,10,2", 0.5f, true, "Dee was found at 10,10,2 and brought to the morgue!"},
             Case{"17,3,2", 0.5f, true, "Dee was found at 10,10,2 and brought to the morgue!"},
             Case{"18,10,2", 0.5f, false, "Dee was not found at or around the specified location."},
             Case{"10,2,2", 0.5f, false, "Dee was not found at or around the specified location."},
             Case{"10,10,1", 0.5f, false, "Dee was not found at or around the specified location."},
             Case{"10,10,2,", 0.08f, false, "Rescuers never returned...  Don't you feel guilty now?"},
             Case{"10,10,2", 0.0801f, true, "Dee was found at 10,10,2 and brought to the morgue!"},
         }) {
        SCOPED_TRACE(c.coordinates);
        reset();
        rescue(c.coordinates, c.roll);
        EXPECT_EQ(messages(), std::vector<std::string>{c.message});
        // The fee follows the level searched, not the level Dee is on, and is kept whatever the
        // outcome: the failed search of level 1 costs 258244 and those of level 2 cost 818615.
        EXPECT_EQ(member(0).Gold, Currency(5000000 - morgueRescueFee(morgueCoordinates(c.coordinates)[2])));
        // Coming back sets level 0 and area -1. X stays at 10 and the status stays 1, so being
        // brought to the morgue neither clears the old square nor raises the dead.
        EXPECT_EQ(record().DungeonLevel, c.broughtBack ? 0 : 2);
        EXPECT_EQ(record().Area, c.broughtBack ? -1 : 4);
        EXPECT_EQ(record().X, 10);
        EXPECT_EQ(record().Status, 1);
        // The roster follows at once, and so it does when rebuilt from the file.
        EXPECT_EQ(gudtCharRoster(rosterIndex("Dee")).DungeonLevel, c.broughtBack ? 0 : 2);
        // Rebuilding the roster would hide a stale entry, so the check of the roster as the hire
        // left it has to come before this call.
        kelmazGetChars();
        EXPECT_EQ(gudtCharRoster(rosterIndex("Dee")).Area, c.broughtBack ? -1 : 4);
    }
}

// With status 0 the hits decide: 20 is hurt enough to be brought back and 21 counts as well.
// Status 8 is refused even with 0 hits and a roll that would otherwise succeed.
TEST_F(Morgue, TheLivingComeBackOnlyBadlyHurtAndTheRockNever) {
    struct Case {
        Integer status, hits;
        bool broughtBack;
        std::string message;
    };
    for (const Case& c :
         {Case{0, 20, true, "Dee was found alive, and in pretty bad shape, so we healed them and brought them back!"},
          Case{0, 21, false, "Dee was found, but was alive and well!"},
          Case{8, 0, false, "The only thing they saw were feet sticking out of rock."}}) {
        SCOPED_TRACE(c.hits);
        // These are set before reset(), so that the search meets a Dee in this condition.
        stored.Status = c.status;
        stored.Hits = c.hits;
        reset();
        rescue("10,10,2", 0.5f);
        EXPECT_EQ(messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(record().DungeonLevel, c.broughtBack ? 0 : 2);
        EXPECT_EQ(record().Hits, c.hits);
    }
}

// Each refusal must leave the gold, Dee's level and the messages untouched. Two or four numbers
// fail as a wrong count, whereas three numbers out of range, such as X 0 or level 4, get a box of
// their own. The last case is one gold short of the level 3 fee of 1549465.
TEST_F(Morgue, BadAnswersAndShortGoldSendNobody) {
    struct Case {
        const char* coordinates;
        long gold;
        std::string box;
    };
    for (const Case& c :
         {Case{"10,10", 5000000,
               "Bad coordinates|We require proper coordinates (X,Y,Level) before we can dispatch rescuers!"},
          Case{"1,2,3,4", 5000000,
               "Bad coordinates|We require proper coordinates (X,Y,Level) before we can dispatch rescuers!"},
          Case{"0,10,2", 5000000, "Sorry!|Invalid Coordinates!"},
          Case{"10,10,4", 5000000, "Sorry!|Invalid Coordinates!"},
          Case{"10,10,3", 1549464, "HIRE RESCUERS|Not enough gold!"}}) {
        SCOPED_TRACE(c.coordinates);
        reset();
        member(0).Gold = Currency(c.gold);
        dialogs->shown.clear();
        rescue(c.coordinates, 0.5f);
        // Other boxes may come up on the way to the refusal, so only the last one is compared.
        const std::vector<std::string> boxes = shownBoxes();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back(), c.box);
        EXPECT_EQ(member(0).Gold, Currency(c.gold));
        EXPECT_EQ(record().DungeonLevel, 2);
        EXPECT_TRUE(messages().empty());
    }
    // The fee is asked before it is paid.
    reset();
    dialogs->shown.clear();
    dialogs->answer(vb::vbNo);
    rescue("10,10,3", 0.5f);
    EXPECT_EQ(shownBoxes().back(), "Start Search?|Cost will be 1,549,465 to search for Dee.\rDo you accept?");
    EXPECT_EQ(member(0).Gold, Currency(5000000));
}

// The chance grows with constitution, and its limit is included: at 30 a roll of 0.98 succeeds and
// 0.99 fails, at 5 the limit lies between 0.80 and 0.81. Carrying 2, the raised slot, becomes -1
// on success and failure alike, while 6 and 0 name something else and stay.
TEST_F(Morgue, ARaisedCompanionComesBackOrIsLostAndOnlyItsLinkEnds) {
    const Integer m = 1;
    gudtMonsters(m).PowerLevel = 2;
    struct Case {
        Integer constitution;
        float roll;
        Integer carrying;
        bool raised;
        Integer carryingAfter;
    };
    for (const Case& c : {Case{30, 0.98f, 2, true, -1}, Case{30, 0.99f, 2, false, -1}, Case{5, 0.80f, 6, true, 6},
                          Case{5, 0.81f, 0, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "constitution " << c.constitution << ", roll " << c.roll);
        gudtMonsters(m).Stats(3) = c.constitution;
        Character& ann = member(0);
        ann.Gold = Currency(30000);
        ann.Carrying = c.carrying;
        ann.Companions(0).Monster = m;
        // A living companion of the same kind sits in an earlier slot, so the offer has to pick by
        // hits and not by monster or by first place.
        ann.Companions(0).Hits = 5;
        ann.Companions(2) = CharCompanion{};
        ann.Companions(2).Monster = m;
        ann.Companions(2).MaxHits = 10;
        ann.Companions(2).Name = "Rex";
        const CompanionRaise offer = morgueDeadCompanion(0);
        ASSERT_EQ(offer.slot, 2);
        EXPECT_EQ(offer.cost, 24887);
        vb::ScriptRnd({c.roll});
        // True means that the raise was paid for and tried, not that it worked. A failure also
        // leaves 30000 - 24887 = 5113 gold, and it empties the slot.
        EXPECT_TRUE(morgueRaiseCompanion(offer.slot, offer.cost));
        EXPECT_EQ(ann.Gold, Currency(30000 - 24887));
        EXPECT_EQ(ann.Companions(2).Monster, c.raised ? m : -1);
        if (c.raised) { EXPECT_EQ(ann.Companions(2).Hits, 10); }
        EXPECT_EQ(ann.Carrying, c.carryingAfter);
        EXPECT_EQ(messages(), std::vector<std::string>{c.raised ? "Raise Was Successful!" : "Raise Failed!"});
    }
    // The last case lost the companion, so the slot is filled again before the refusal for lack of
    // gold is tried.
    member(0).Gold = Currency(100);
    member(0).Companions(2).Monster = m;
    member(0).Companions(2).Hits = 0;
    EXPECT_FALSE(morgueRaiseCompanion(2, 24887));
    EXPECT_EQ(shownBoxes().back(), "RAISE COMPANION|Not enough gold!");
    EXPECT_EQ(member(0).Companions(2).Hits, 0);
}

}  // namespace
}  // namespace keldar
