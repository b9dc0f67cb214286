// Damage and death, the dead character's screen and the morgue, raising, and waiting for rescue.
#include <gtest/gtest.h>

#include <algorithm>

#include "characters/companions.h"
#include "characters/dead_choices.h"
#include "characters/death.h"
#include "characters/raising.h"
#include "dungeon/rescue_wait.h"
#include "guilds/guild_log.h"
#include "tests/characters/party_fixture.h"

using namespace keldar;

namespace {

using Lines = std::vector<std::string>;

// Gives the tests a party of one to hurt, kill and raise, and three ways to read the result: the
// guild log, the message boxes and the notices sent to the dungeon window. Draws and dialog
// answers are scripted before the call that uses them up.
class Death : public test::PartyTest {
protected:
    // Each statistic is 10 between race limits of 3 and 18, so losses have room before they meet
    // the minimum. Age counts days: 5840 is 16 years of 365, out of the race's 100.
    void SetUp() override {
        test::PartyTest::SetUp();
        RaceRecord& race = gudtRaces(0);
        for (int i = 0; i < 6; ++i) {
            race.MinStats(i) = 3;
            race.MaxStats(i) = 18;
        }
        race.MaxAge = 100;
        for (int i = 0; i < 6; ++i) leader().Stats(i) = 10;
        leader().Age = 5840;
        leader().Carrying = -1;
        leader().Weapons(0) = leader().Weapons(1) = -1;
    }
    std::vector<std::string> guildLog() {
        std::vector<std::string> out;
        for (const GuildLogEntry& e : kelReadGuildLog()) out.push_back(e.Text);
        return out;
    }
    std::vector<std::string> boxes() const { return messageBoxes(": "); }
    // What the dead character's screen of the dungeon window was told since clearScreen(), in order.
    Lines screen() const {
        // The first number of a notice tells show from hide, so zero becomes "alive", "no wait" or
        // "no monsters". Other kinds of notice are passed over, and an empty result means the
        // screen was left alone.
        Lines out;
        for (std::size_t i = screenFrom; i < notices->seen.size(); ++i) {
            const auto& [what, a] = notices->seen[i];
            const bool shown = a.n[0] != 0;
            if (what == Notice::DeadScreen) out.push_back(shown ? "dead " + a.text : "alive");
            else if (what == Notice::WaitButton) out.push_back(shown ? "wait " + a.text : "no wait");
            else if (what == Notice::SquareInfo) out.push_back("info " + a.text);
            else if (what == Notice::MonsterArea) out.push_back(shown ? "monsters" : "no monsters");
        }
        return out;
    }
    void clearScreen() { screenFrom = notices->seen.size(); }
    std::size_t screenFrom = 0;
};

// Damage takes hits down to zero and no further: 45 from 40 leaves 0. From 30 hits a blow of 10 is
// cried out and one of 9 is not, and running out of hits changes the cry to "Aigh!".
TEST_F(Death, BlowsCryOutOnlyInAParty) {
    struct Case {
        vb::Integer hits, maxHits, damage;
        int party;
        vb::Integer after;
        const char* cry;  // "" none
        // clang-format off
    } cases[] = {
        {30, 30, 10, 2, 20, "Ann, \"Ouch!  Hit for 10!\""},
        {30, 30, 9, 2, 21, ""},
        {40, 60, 45, 2, 0, "Ann, \"Aigh!\""},
        {60, 60, 25, 2, 35, "Ann, \"Ouch!  Hit for 25!\""},
        {10, 60, 45, 1, 0, ""},  // alone: never a cry
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE(k.damage);
        partyOf(k.party);
        // The focus is on slot 1 in every case, so when the lone character stays silent the cause
        // is the size of the party.
        giLoopChar = 1;
        leader().Hits = k.hits;
        leader().MaxHits = k.maxHits;
        messages.clear();
        kelcharTakeDamage(0, k.damage);
        EXPECT_EQ(leader().Hits, k.after);
        EXPECT_EQ(messages, k.cry[0] ? Lines{k.cry} : Lines{});
        // Running out of hits does not mark a death; the status is left for kelcharSetDead or
        // kelcharIsDead.
        EXPECT_EQ(leader().Status, 0);
    }
    partyOf(2);
    giLoopChar = 0;  // the member in focus never cries
    leader().Hits = 30;
    messages.clear();
    kelcharTakeDamage(0, 30);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Death, DyingOnceCountsAndLogsOnce) {
    leader().DungeonLevel = 3;
    kelcharSetDead(0, kStatusStoned);
    // This second call meets a status that is already set and changes nothing: the member stays
    // stoned, and the counter and the log hold one death.
    kelcharSetDead(0, kStatusRock);
    EXPECT_EQ(leader().Status, kStatusStoned);
    EXPECT_EQ(leader().Hits, 0);
    EXPECT_EQ(leader().Counters(1), vb::Currency(1));
    // Clearing the status lets the member die again. With the lost flag set, the log says
    // "somewhere in the dungeon" in place of the level.
    leader().Status = 0;
    leader().LostFlags(0) = -1;
    kelcharSetDead(0, kStatusDead);
    EXPECT_EQ(guildLog(), (Lines{"\"Ann\" died on level 3.", "\"Ann\" died somewhere in the dungeon."}));

    // Rock also moves the body: from level 0 or below it ends on level 0 with area -1, while from
    // level 4 it keeps its level and gets area 0.
    struct Case {
        vb::Integer level, area, levelAfter, areaAfter;
    } rock[] = {{0, 5, 0, -1}, {-2, 5, 0, -1}, {4, 5, 4, 0}};
    for (const Case& k : rock) {
        SCOPED_TRACE(k.level);
        leader().Status = 0;
        leader().DungeonLevel = k.level;
        leader().Area = k.area;
        kelcharSetDead(0, kStatusRock);
        EXPECT_EQ(leader().DungeonLevel, k.levelAfter);
        EXPECT_EQ(leader().Area, k.areaAfter);
        EXPECT_EQ(leader().Status, kStatusRock);
    }
}

// Slot 4 does not exist in this party. Both procedures catch the subscript error, log it and
// return, and the checks show that nothing was half done: the member, the guild log and the saved
// record are as before.
TEST_F(Death, ASlotBeyondThePartyIsReportedAndChangesNobody) {
    leader().DungeonLevel = 3;
    const std::vector<std::string> logBefore = guildLog();
    EXPECT_NO_THROW(kelcharSetDead(4, kStatusRock));
    EXPECT_NE(errorLog().find("Error 'Subscript out of range' occurred in MAINMOD2:kelcharSetDead."),
              std::string::npos);
    EXPECT_NO_THROW(kelcharIsDead(4));
    EXPECT_NE(errorLog().find("Error 'Subscript out of range' Occurred in MAINMOD2:kelcharIsDead"), std::string::npos);
    EXPECT_EQ(leader().Status, 0);
    EXPECT_EQ(leader().Hits, 10);
    EXPECT_EQ(leader().Counters(1), vb::Currency(0));
    EXPECT_EQ(leader().DungeonLevel, 3);
    EXPECT_EQ(guildLog(), logBefore);
    EXPECT_EQ(stored("Ann").Status, 0);
}

TEST_F(Death, TheDeadScreenOffersWaitingButNotFromRock) {
    leader().Hits = 0;
    // Zero hits are enough here: the status is still 0, and kelcharIsDead sets kStatusDead itself.
    kelcharIsDead(0);
    EXPECT_EQ(leader().Status, kStatusDead);
    EXPECT_EQ(screen(),
              (Lines{"dead Dead", "wait &Wait for Rescue",
                     "info You are Dead.  You may be resurrected by the morgue or a character, wait for rescue, "
                     "or run another character.",
                     "no monsters"}));
    clearScreen();
    leader().Status = kStatusRock;
    kelcharIsDead(0);
    EXPECT_EQ(screen(),
              (Lines{"dead Rock", "no wait",
                     "info You are Dead.  You must be summoned out of the Rock before you can be resurrected.",
                     "no monsters"}));
    clearScreen();
    leader().DungeonLevel = 0;  // and in the city the morgue turns it away
    kelcharIsDead(0);
    EXPECT_EQ(screen()[1], "no wait");
    EXPECT_EQ(boxes(),
              Lines{"Morgue: You are in the morgue.  However, since you were pulled from Rock, they can't help you."});
}

// For a member of a party kelcharIsDead drops the companion, the load and the conditions and saves
// the record, but sends the dead screen nothing.
TEST_F(Death, AMemberOfAPartyIsOnlyTidiedUp) {
    join({character("Bob")});
    Character& bob = gudtCharacters(1);
    bob.Companions(0).Monster = 2;
    bob.Conditions(0) = 5;  // poisoned
    bob.Status = kStatusDead;
    kelcharIsDead(1);
    EXPECT_EQ(bob.Companions(0).Monster, -1);
    EXPECT_EQ(bob.Carrying, -1);
    EXPECT_EQ(bob.Conditions(0), 0);
    EXPECT_EQ(stored("Bob").Status, kStatusDead);
    EXPECT_TRUE(screen().empty());
}

// The fee follows MaxHits, and the guild level decides who pays. At level 6 with 100 gold the
// raise is refused; at level 5 the guild pays and the 100 stays; at level 5 with 30000 the fee is
// taken, leaving 877, although the raise then fails.
TEST_F(Death, TheMorgueAsksForItsFee) {
    struct Case {
        const char* name;
        vb::Integer guildLevel;
        long gold;
        const char* question;  // after the fee line, before the chance
        long goldAfter;
        const char* ending;  // the last box
        // clang-format off
    } cases[] = {
        {"rich master", 6, 100, "\rDo you wish to pay?", 100, "SORRY!: Not Enough Gold!"},
        {"poor novice", 5, 100, "\rHowever, since you are just starting out, the guild offers to pay for your resurrection."
                                "\rIs this acceptable?", 100, ""},
        {"novice with money", 5, 30000, "", 30000 - 29123, ""},
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        leader() = character("Ann");
        leader().DungeonLevel = 0;
        leader().MaxHits = 15;  // 15 / 1.5 x 2912.32 = 29123.2
        leader().Stats(3) = 3;
        leader().Status = kStatusDead;
        leader().Guilds(0).Level = k.guildLevel;
        leader().Gold = vb::Currency(k.gold);
        dialogs->clear();
        dialogs->answer(vb::vbYes);
        vb::ScriptRnd({0.99f, 0.99f});  // the roll fails; the lost life stays lost (age 0 of 100 years)
        clearScreen();
        kelcharIsDead(0);
        ASSERT_GE(screen().size(), 2u);
        EXPECT_EQ(screen()[1], "wait &Visit the Morgue");
        const Lines shown = boxes();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0],
                  std::string("Welcome to the morgue!: A small fee of 29,123 is required for your Resurrection.") +
                      k.question + "\rChance of success is 63%.");
        EXPECT_EQ(leader().Gold, vb::Currency(k.goldAfter));
        if (k.ending[0]) EXPECT_EQ(shown.back(), k.ending);
        else EXPECT_EQ(shown.back(), "Raise Info: Raise Failed!");
        EXPECT_EQ(leader().Status, kStatusDead);
    }
    EXPECT_EQ(kelMorgueFee(1), 1941);  // 1941.546: rounded down here
}

// The chance rises with Constitution but keeps within 10 and 98: 12 and 18 both give 98, and 0
// gives 10. Mode 23 gives 30 more than mode 20, 63 against 33. A body in Rock gets 10 from mode 22
// even with Constitution 18. The three rows of 0 are refusals.
TEST_F(Death, RaiseChancesByConstitutionAndMode) {
    struct Case {
        vb::Integer constitution, status, mode, chance;
    } cases[] = {{3, 1, 20, 33}, {3, 1, 23, 63},  {10, 1, 20, 88}, {12, 1, 20, 98}, {18, 1, 25, 98}, {0, 1, 20, 10},
                 {3, 2, 21, 43}, {18, 8, 22, 10}, {3, 2, 20, 0},   {3, 8, 23, 0},   {3, 8, -1, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.constitution) + " " + std::to_string(k.status) + " " + std::to_string(k.mode));
        writeFile("DATA/KDATA4.KEL", "");
        Character body = character("Bob");
        body.Stats(3) = k.constitution;
        body.Status = k.status;
        store(body);
        kelmazGetChars();
        EXPECT_EQ(kelcharRaiseDead(0, k.mode), k.chance);
    }
    EXPECT_EQ(messages, (Lines{"Character is stoned!  This Spell will not work!",
                               "Character is Rock!  This spell will not work!"}));
    EXPECT_EQ(boxes(), Lines{"Raise Character: The morgue cannot help characters pulled from Rock."});
    // 10 / 1.5 x 2912.32 is 19415.47, so a body without an offer answers with a fee of 19415. Once
    // an offer of 63 percent is written to its record, the answer is -1.
    EXPECT_EQ(kelcharCheckStored(0), vb::CLng(10 / 1.5 * 2912.32));
    kelcharUpdateCarried(0, 63, 23);
    EXPECT_EQ(kelcharCheckStored(0), -1);
}

// Complications come when r, the first draw times 100, is below p. Then each statistic takes a
// draw of its own and loses Int(5 x draw), so 0.5 costs 2 and 0.99 costs 4.
TEST_F(Death, ComplicationsCostStatisticsYearsAndHits) {
    Character& c = leader();
    c.Status = kStatusDead;
    c.Age = 40 * 365;  // 40 of 100 years: p = 80
    c.MaxHits = 50;
    c.Stats(0) = 4;
    vb::ScriptRnd({0.79f, 0.99f, 0.0f, 0.5f, 0.99f, 0.99f, 0.2f});  // r = 79 < 80; losses 4, 0, 2, 4, 4, 1
    EXPECT_EQ(kelcharRaiseOutcome(0), -1);
    // Statistic 0 would fall from 4 to 0 but stops at the race's minimum of 3; the others have
    // room for the whole loss.
    const vb::Integer after[6] = {3, 10, 8, 6, 6, 9};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(c.Stats(i), after[i]) << i;
    EXPECT_EQ(c.Age, 40 * 365 + 5475);
    EXPECT_EQ(c.MaxHits, 41);
    EXPECT_EQ(c.Hits, 41);
    EXPECT_EQ(c.Counters(2), vb::Currency(1));
    EXPECT_EQ(boxes(), Lines{"Raise Info: There are complications..."});
    c.Age = 40 * 365;
    // One draw is enough, because a plain failure rolls no losses. It still costs 54 days and
    // clears the offer, both chance and kind.
    vb::ScriptRnd({0.80f});  // r = 80: not above p, a plain failure
    c.RaiseChance = 40;
    c.RaiseKind = 21;
    EXPECT_EQ(kelcharRaiseOutcome(0), 0);
    EXPECT_EQ(c.RaiseChance, 0);
    EXPECT_EQ(c.RaiseKind, 0);
    EXPECT_EQ(c.Age, 40 * 365 + 54);
}

// Mode 20 brings the character back with 1 hit, modes 22 and 23 with all 30. The stoned body
// raised by mode 23 also pays one point of Constitution, whatever the second draw says.
TEST_F(Death, AnAcceptedOfferRevivesByItsMode) {
    struct Case {
        vb::Integer mode, status, hits, constitution;
    } cases[] = {{20, kStatusDead, 1, 10}, {22, kStatusDead, 30, 10}, {23, kStatusStoned, 30, 9}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        Character& c = leader();
        c.Status = k.status;
        c.Hits = 0;
        c.MaxHits = 30;
        c.Stats(3) = 10;
        c.RaiseKind = k.mode;
        c.RaiseChance = 50;
        c.RaiserName = std::string("Cid");
        dialogs->clear();
        vb::ScriptRnd({0.5f, 0.9f});  // r = 50 succeeds; no Constitution lost in the morgue's roll
        EXPECT_EQ(kelcharRaiseByChar(0), -1);
        EXPECT_EQ(c.Status, 0);
        EXPECT_EQ(c.Hits, k.hits);
        EXPECT_EQ(c.Stats(3), k.constitution);
        // Success uses up the chance but leaves RaiseKind, while a plain failure in
        // kelcharRaiseOutcome clears both.
        EXPECT_EQ(c.RaiseChance, 0);
        EXPECT_EQ(c.RaiseKind, k.mode);
        EXPECT_EQ(boxes()[0],
                  "RAISE: \"Cid\" has initiated a raise on your character.\rChance of success is 50%.\rDo you accept?");
    }
    EXPECT_EQ(guildLog().back(), "\"Ann\" was resurrected by \"Cid\".");

    // In a party the question names the dead member; No leaves it dead with its offer.
    partyOf(2);
    Character& c = leader();
    c.Status = kStatusDead;
    c.RaiseChance = 40;
    c.RaiserName = std::string("Cid");
    dialogs->clear();
    dialogs->answer(vb::vbNo);
    EXPECT_EQ(kelcharRaiseByChar(0), 0);
    EXPECT_EQ(
        boxes(),
        Lines{"RAISE: \"Cid\" has initiated a raise on \"Ann\".\rChance of success is 40%.\rDoes \"Ann\" accept?"});
    EXPECT_EQ(c.Status, kStatusDead);
    EXPECT_EQ(c.RaiseChance, 40);
}

// The first draw lets the raise succeed and the second takes an extra point, so a stoned body
// loses two points each time: 10, 8, 6, 4, 2. The morgue's own raise, in the next test, stops at
// the race's minimum instead.
TEST_F(Death, RaisesOfMode23MayTakeConstitutionBelowTheMinimum) {
    Character& c = leader();
    for (int raise = 0; raise < 4; ++raise) {
        c.Status = kStatusStoned;
        c.RaiseKind = 23;
        c.RaiseChance = 98;
        c.RaiserName = std::string("Cid");
        vb::ScriptRnd({0.0f, 0.0f});
        ASSERT_EQ(kelcharRaiseByChar(0), -1);
    }
    EXPECT_EQ(c.Stats(3), 2);  // 10 less two a raise, past the race's 3
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Your Constitution has decreased by 1."), 4);
    EXPECT_EQ(
        std::count(messages.begin(), messages.end(), "MORGUE: \"Ann\" lost a point of Constution during the raise."),
        4);
    // Constitution can reach zero or less this way, so the chance must still have a value there: 0
    // gives 40, and -4 gives the lowest chance, 10.
    c.Stats(3) = 0;
    c.Status = kStatusDead;
    c.RaiseChance = 0;
    EXPECT_EQ(kelcharRaiseDead(-1, -1), 40);  // nothing divides by it
    c.Stats(3) = -4;
    EXPECT_EQ(kelcharRaiseDead(-1, -1), 10);
}

// With Constitution 10 the limit is 50 - 2 x 10 = 30, so 29 loses the point and 30 keeps it. A
// stoned body pays one point first and 30 days more, 84 against 54. At the race's minimum the loss
// is told but the statistic stays at 3.
TEST_F(Death, TheMorgueRaiseCostsYearsAndMayCostConstitution) {
    struct Case {
        const char* name;
        vb::Integer status, constitution;
        vb::Single roll;  // the second point: lost when roll x 100 is below 50 - 2 x Constitution
        vb::Integer after;
        vb::Single years;
        Lines told;
        // clang-format off
    } cases[] = {
        {"dead, point lost", kStatusDead, 10, 0.29f, 9, 54, {"MORGUE: You lost a point of Constitution during the raise."}},
        {"dead, point kept", kStatusDead, 10, 0.30f, 10, 54, {}},
        {"stoned: one point first", kStatusStoned, 10, 0.99f, 9, 84, {"Your Constitution has decreased by 1."}},
        {"at the race's minimum", kStatusDead, 3, 0.0f, 3, 54, {"MORGUE: You lost a point of Constitution during the raise."}},
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Character& c = leader();
        c.DungeonLevel = 0;
        c.Status = k.status;
        c.Stats(3) = k.constitution;
        c.Guilds(0).Level = 7;
        c.Gold = vb::Currency(90000);
        // The same leader ages from case to case, so the cost is measured from here. It is in
        // days, as Age is.
        const vb::Single age = c.Age;
        dialogs->clear();
        dialogs->answer(vb::vbYes);
        vb::ScriptRnd({0.0f, k.roll});  // the raise succeeds
        kelcharIsDead(0);
        ASSERT_EQ(boxes().back(), "Raise Info: Success!");
        EXPECT_EQ(c.Status, 0);
        EXPECT_EQ(c.Stats(3), k.after);
        EXPECT_EQ(c.Age, age + k.years);
        Lines told;
        for (const std::string& m : messages)
            if (m.find("Constitution") != std::string::npos) told.push_back(m);
        EXPECT_EQ(told, k.told);
        messages.clear();
    }
}

// One draw is made a day, and the first below the chance ends the wait. Each pair of draws
// brackets a limit: in the first rooms 0.151 misses 0.15 and 0.149 meets it, on day 2. A visited
// square there doubles the limit to 0.30, but at level 16 it stays at 0.00001.
TEST_F(Death, RescueDaysFollowTheDraws) {
    struct Case {
        const char* name;
        vb::Integer level, area;
        bool visited;
        std::vector<vb::Single> draws;
        long days;
        // clang-format off
    } cases[] = {
        {"first rooms of level 1", 1, 18, false, {0.151f, 0.149f}, 2},
        {"a visited square doubles", 1, 18, true, {0.299f}, 1},
        {"level 1 outside them", 1, 19, false, {0.00151f, 0.00149f}, 2},
        {"the long limit ends after day 21", 1, 19, false, std::vector<vb::Single>(21, 0.99f), 22},
        {"level 15", 15, 1, true, {0.000201f, 0.000199f}, 2},
        {"deep levels add nothing when visited", 16, 1, true, {0.0000101f, 0.0000099f}, 2},
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<vb::Single> draws = k.draws;
        if (k.days == 22) draws.push_back(0.0149f);  // 15 in 1000 from day 22
        vb::ScriptRnd(draws);
        EXPECT_EQ(kelmazRescueDays(k.level, k.area, k.visited), k.days);
        EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
    }
    vb::ScriptRnd(std::vector<vb::Single>(40000, 0.99f));
    EXPECT_EQ(kelmazRescueDays(20, 1, false), kLongestRescueWait);  // found on the last day the count holds
}

// Follows one death through the whole chain: damage, kelcharSetDead, the dead screen, the wait,
// and the morgue, which kelmazWaitForRescue goes on to once the character is found. Area 3 is
// among the first rooms, where the limit is 0.15, so 0.5 misses and 0.1 is found.
TEST_F(Death, KilledOnLevelOneWaitedForRaisedAndPlayingOn) {
    writeFile("DATA/KDATA8.KEL", "");
    Character& c = leader();
    c.Area = 3;
    c.Hits = 5;
    c.MaxHits = 20;
    c.Guilds(0).Level = 7;
    c.Gold = vb::Currency(50000);
    kelcharTakeDamage(0, 9);
    ASSERT_LT(c.Hits, 1);
    kelcharSetDead(0, kStatusDead);
    kelcharIsDead(0);
    EXPECT_EQ(screen()[1], "wait &Wait for Rescue");
    const vb::Single age = c.Age;
    dialogs->answer(vb::vbOK);                 // found
    dialogs->answer(vb::vbYes);                // the morgue's question
    vb::ScriptRnd({0.5f, 0.1f, 0.0f, 0.99f});  // found on day 2; the raise rolls 0; no Constitution lost
    kelmazWaitForRescue();
    const Lines shown = boxes();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], "Wait for Rescue: You have been found after 2 day(s)!");
    EXPECT_EQ(shown.back(), "Raise Info: Success!");
    EXPECT_EQ(c.Status, 0);
    EXPECT_EQ(c.Hits, 20);
    EXPECT_EQ(c.DungeonLevel, 0);
    EXPECT_EQ(c.Gold, vb::Currency(50000 - kelMorgueFee(20)));
    EXPECT_EQ(c.Age, age + 2 + 54);
    EXPECT_EQ(stored("Ann").Status, 0);
    EXPECT_TRUE(notices->saw(Notice::CityWindow));
    EXPECT_EQ(guildLog().back(), "\"Ann\" was resurrected in the morgue.");
}

}  // namespace
