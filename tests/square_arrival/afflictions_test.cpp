// What wears a member down on each ailment tick, and the square effects.
#include <gtest/gtest.h>

#include "dungeon/afflictions.h"
#include "tests/square_arrival/arrival_fixture.h"

namespace keldar::test {
namespace {

using namespace SquareFlags;

// The tests put the party on a square with chosen bits, script the random draws, run one ailment
// tick through kelmazAfflictMember and compare hits, conditions and messages. standOn must come
// before the member values a test sets and before ScriptRnd, so that the draws go to the tick. The
// draws are used up in the order the rules ask for them, so a new roll in the tick shifts the
// meaning of the scripted values. Square effects are called directly and need no maze.
class AfflictionTest : public ArrivalTest {
protected:
    // The party stands on (4, 4) of level `lvl`, whose square has the bits given.
    void standOn(std::initializer_list<SquareFlags::Bit> bits, int lvl = 1) {
        mazeimage::Maze maze;
        // Levels above the wanted one exist only to give it its depth; the bits go on the last
        // one, where the party stands.
        for (int l = 1; l <= lvl; ++l) maze.levels.push_back(level());
        for (auto b : bits) maze.levels.back().set(4, 4, b);
        install(maze);
        for (long i = 0; i <= gudtCharacters.UBound(); ++i) {
            member(i).X = member(i).Y = 4;
            member(i).DungeonLevel = static_cast<vb::Integer>(lvl);
            member(i).Stats(3) = 10;  // Constitution
        }
        // The members' positions have to be set before the load, and the lists are cleared after
        // it so that only the tick's own lines remain.
        ASSERT_TRUE(kelmazLoadLevel(0));
        combat.clear();
        messages.clear();
    }
    vb::Integer afflict(vb::Integer c = 0) {
        // The call can change the index it is given. Returning the local copy lets a test see
        // that, as with the -1 after a death.
        kelmazAfflictMember(c);
        return c;
    }
};

TEST_F(AfflictionTest, LavaBurnsByLevelResistanceAndLevitation) {
    struct Case {
        vb::Integer hits, fire, levitation, after;
    };
    // Level 3: 30 / 2 = 15 a tick; resistance 100 halves it (7.5, rounded after); levitation 30 / 4.
    for (const Case& c : {Case{60, 0, 0, 45}, Case{60, 100, 0, 52}, Case{61, 100, 0, 54}, Case{60, 0, 1, 52}}) {
        SCOPED_TRACE(std::to_string(c.hits) + " fire " + std::to_string(c.fire) + " lev " +
                     std::to_string(c.levitation));
        standOn({Lava}, 3);
        member(0).Hits = member(0).MaxHits = c.hits;
        member(0).Resistances(0) = c.fire;
        member(0).Conditions(3) = c.levitation;
        vb::ScriptRnd({0.99f});  // no item burns
        afflict();
        // Halves round to the even number: 60 - 7.5 = 52.5 becomes 52, but 61 - 7.5 = 53.5 becomes
        // 54.
        EXPECT_EQ(member(0).Hits, c.after);
        EXPECT_EQ(combat, std::vector<std::string>{"You are getting Fried!"});
        // The maze files are closed before the next pass installs a new maze.
        kelmazCloseMazeFiles();
    }
}

TEST_F(AfflictionTest, WaterAndQuicksandDrownAndSwallowItems) {
    giNumItems = 2;
    gudtItems.ReDim(0, 2);
    gudtItems(1).Name = "Sword";
    struct Case {
        std::vector<vb::Single> draws;  // the 4 % roll of level 1, then the slot
        std::vector<std::string> said;
    };
    // The first draw is scaled to 100 and must be below 4 on level 1; only then is a second one
    // taken for the slot. In the middle row the roll fails, so a single draw is enough.
    const Case cases[] = {
        {{0.03f, 0.0f}, {"QUICKSAND: Sword Destroyed!"}},  // slot 1 holds the sword
        {{0.04f}, {}},                                     // 4 is not below 4
        {{0.03f, 0.999f}, {}},                             // slot 39 is empty
    };
    for (const Case& c : cases) {
        standOn({Quicksand, Water});
        member(0).Items(1).Item = 1;
        member(0).Hits = member(0).MaxHits = 20;
        vb::ScriptRnd(c.draws);
        afflict();
        EXPECT_EQ(messages, c.said);
        EXPECT_EQ(combat, (std::vector<std::string>{"You are Drowning!", "You are Sinking!"}));
        EXPECT_EQ(member(0).Hits, 19) << "the level's hits once, for water and quicksand together";
        kelmazCloseMazeFiles();
    }
    standOn({Water});
    member(0).Conditions(3) = 1;
    member(0).Hits = 20;
    afflict();
    EXPECT_EQ(member(0).Hits, 20) << "a levitating member is left alone";
}

// The roll is 200 x draw, plus 2 for each point of Constitution above 10, less 4 per point of
// strength. Above 175 cures poison and above 195 cures disease. An uncured poison costs twice its
// strength in hits, a disease its strength once.
TEST_F(AfflictionTest, PoisonDiseaseAndParalysisRecoverOrHurt) {
    struct Case {
        int condition, strength, constitution;
        vb::Single draw;
        vb::Integer strengthAfter, hitsAfter;
    };
    const Case cases[] = {
        {0, 1, 10, 0.9f, 0, 20},    // 180 - 4 = 176 > 175: cured
        {0, 1, 10, 0.895f, 1, 18},  // 179 - 4 = 175: 2 x 1 hits
        {0, 3, 10, 0.5f, 3, 14},    // 100 - 12: 2 x 3 hits
        {1, 1, 12, 0.995f, 0, 20},  // 199 + 4 - 4 = 199 > 195: cured
        {1, 2, 10, 0.5f, 2, 18},    // D hits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.condition) + "/" + std::to_string(c.strength) + " draw " +
                     std::to_string(c.draw));
        standOn({});
        member(0).Hits = member(0).MaxHits = 20;
        member(0).Stats(3) = static_cast<vb::Integer>(c.constitution);
        member(0).Conditions(c.condition) = static_cast<vb::Integer>(c.strength);
        vb::ScriptRnd({c.draw});
        afflict();
        EXPECT_EQ(member(0).Conditions(c.condition), c.strengthAfter);
        EXPECT_EQ(member(0).Hits, c.hitsAfter);
        // The member is kept between rows, so a condition that was not cured would act again in a
        // row meant for the other ailment.
        member(0).Conditions(c.condition) = 0;
        kelmazCloseMazeFiles();
    }
    // Paralysis ends in a room without live monsters whatever the roll.
    partyOf(2);
    standOn({});
    member(1).Conditions(2) = 50;
    member(1).Guilds(0).Level = 1;
    member(1).Hits = 20;
    // The lowest possible draw against a strength of 50 rules out a lucky recovery, leaving the
    // empty room as the cause.
    vb::ScriptRnd({0.0f});
    afflict(1);
    EXPECT_EQ(member(1).Conditions(2), 0);
    EXPECT_EQ(combat, std::vector<std::string>{"\"B\" is no longer paralyzed!"});
}

TEST_F(AfflictionTest, OldAgeAndTheDeathCheck) {
    gudtRaces(0).MaxAge = 100;
    for (vb::Single draw : {0.04f, 0.05f}) {
        standOn({});
        // The first draw kills the member, so status and hits are restored for the second, which
        // sits exactly on the limit and must spare him.
        member(0).Status = 0;
        member(0).Hits = 20;
        member(0).Age = 99 * 365;  // 99 % of the race's age: a chance of 5 in 100
        vb::ScriptRnd({draw});
        afflict();
        EXPECT_EQ(member(0).Status, draw < 0.05f ? 1 : 0);
        EXPECT_EQ(messages.empty(), draw >= 0.05f);
        kelmazCloseMazeFiles();
    }
    // Killed by water: not poisoned further, declared dead once, the position visited again.
    standOn({Water});
    member(0).Status = 0;
    member(0).Age = 0;
    // One hit is just what water takes on level 1. Poison of strength 5 would take 10 more if the
    // tick went on after death.
    member(0).Hits = 1;
    member(0).Conditions(0) = 5;
    // The index comes back as -1, so a caller looping over members must not go on using it.
    EXPECT_EQ(afflict(), -1);
    EXPECT_EQ(member(0).Hits, 0);
    EXPECT_EQ(member(0).Status, 1);
}

TEST_F(AfflictionTest, SquareEffectsHealDrainAndHurtWithinBounds) {
    struct Case {
        vb::Integer kind, value, hitsAfter;
    };
    // Kind 8 heals up to the maximum, 15 + 50 stopping at 30; kind 10 hurts down to 0 at the
    // lowest; kind 3 leaves hits unchanged.
    for (const Case& c : {Case{8, 5, 20}, Case{8, 50, 30}, Case{10, 5, 10}, Case{10, 50, 0}, Case{3, 5, 15}}) {
        member(0).Hits = 15;
        member(0).MaxHits = 30;
        member(0).Status = 1;  // the dead too
        kelmazSquareEffect(0, c.kind, c.value);
        EXPECT_EQ(member(0).Hits, c.hitsAfter) << c.kind << " " << c.value;
    }
    member(0).SpellPoints = 3;
    // Kind 11 drains spell points, and 3 - 5 stops at 0 instead of going negative.
    kelmazSquareEffect(0, 11, 5);
    EXPECT_EQ(member(0).SpellPoints, 0);
}

}  // namespace
}  // namespace keldar::test
