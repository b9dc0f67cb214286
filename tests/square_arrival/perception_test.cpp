// Perception of the square ahead and of the square stood on, with their certainty words.
#include <gtest/gtest.h>

#include "dungeon/perception.h"
#include "tests/square_arrival/arrival_fixture.h"

namespace keldar::test {
namespace {

using namespace SquareFlags;

class PerceptionTest : public ArrivalTest {
protected:
    // Stands the leader (perception p) on (4, 4) of a level made by `shape`, without an arrival.
    template <class Shape>
    void standOn(int p, Shape shape, int facing = 1) {
        mazeimage::Level lv = level();
        shape(lv);
        install(lv);
        if (p > 0) perception(0, p);
        member(0).X = member(0).Y = 4;
        member(0).DungeonLevel = 1;
        member(0).Facing = static_cast<vb::Integer>(facing);
        ASSERT_TRUE(kelmazLoadLevel(0));
        messages.clear();
    }
};

TEST_F(PerceptionTest, TheSquareStoodOnIsJudgedWithACertaintyWord) {
    struct Case {
        int p;
        std::vector<vb::Single> draws;  // R1, R2, then the misjudged feature's draws
        std::string said;
        bool marked;
    };
    const Case cases[] = {
        {60, {0.5f, 0.2f}, "You are completely certain you're standing on a Anti-Magic square.", true},
        {60, {0.5f, 0.5f, 0.5f, 0.85f}, "You are almost very certain you're standing on a Stud square.", false},
        {45, {0.1f, 0.9f, 0.35f}, "You are fairly certain you're standing on a Face West square.", false},
        {90, {0.1f, 0.9f, 0.35f}, "You are almost absolutely certain you're standing on a Face West square.", false},
        {60, {0.6f}, "", false},  // R1 61 is above 60: not perceived
        {30, {0.1f, 0.9f, 0.35f}, "You sense something different here...", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        standOn(c.p, [](mazeimage::Level& lv) { lv.set(4, 4, AntiMagic); });
        vb::ScriptRnd(c.draws);
        kelmazPerceiveSquare(AntiMagic, 0);
        EXPECT_EQ(messages, c.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.said});
        EXPECT_EQ(has(kelmazGetAutoMapValue(4, 4), AntiMagic), c.marked);
        EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
        kelmazCloseMazeFiles();
    }
}

TEST_F(PerceptionTest, KnownFeaturesLostPartiesLargerPartiesAndTeleporters) {
    standOn(60, [](mazeimage::Level& lv) { lv.set(4, 4, Stud); });
    vb::ScriptRnd({0.5f, 0.2f});
    kelmazPerceiveSquare(Stud, 0);
    messages.clear();
    vb::ScriptRnd({0.5f, 0.2f});
    kelmazPerceiveSquare(Stud, 0);
    EXPECT_TRUE(messages.empty()) << "a feature on the automap is not judged again";

    // Lost: a right judgement marks nothing and takes the skill's word.
    standOn(60, [](mazeimage::Level& lv) { lv.set(4, 4, Stud); });
    member(0).LostFlags(1) = -1;
    vb::ScriptRnd({0.5f, 0.2f});
    kelmazPerceiveSquare(Stud, 0);
    EXPECT_EQ(messages, std::vector<std::string>{"You are almost very certain you're standing on a Stud square."});
    member(0).LostFlags(1) = 0;

    // A larger party: the best perceiver speaks (the first of equals).
    partyOf(3);
    standOn(40, [](mazeimage::Level& lv) { lv.set(4, 4, Stud); });
    perception(1, 60);
    perception(2, 60);
    vb::ScriptRnd({0.5f, 0.2f});
    kelmazPerceiveSquare(Stud, 0);
    EXPECT_EQ(messages,
              std::vector<std::string>{"\"B\" is completely certain the party is standing on a Stud square."});

    // Teleporters are always announced and marked, even without perception.
    partyOf(1);
    member(0).Guilds(0).Level = 0;
    standOn(0, [](mazeimage::Level& lv) { lv.set(4, 4, RandomTeleporter); });
    kelmazPerceiveSquare(RandomTeleporter, 0);
    EXPECT_EQ(messages, std::vector<std::string>{"You just hit a teleporter!"});
    EXPECT_TRUE(has(kelmazGetAutoMapValue(4, 4), RandomTeleporter));

    // Certain mode: marked without perception, nothing said; the option silences mode 0 only.
    standOn(0, [](mazeimage::Level& lv) { lv.set(4, 4, AntiMagic); });
    member(0).Options(4) = -1;
    kelmazPerceiveSquare(AntiMagic, 0);
    EXPECT_FALSE(has(kelmazGetAutoMapValue(4, 4), AntiMagic));
    kelmazPerceiveSquare(AntiMagic, -1);
    EXPECT_TRUE(has(kelmazGetAutoMapValue(4, 4), AntiMagic));
    EXPECT_TRUE(messages.empty());
}

TEST_F(PerceptionTest, FeaturesAheadAreDetectedEachByItsOwnRoll) {
    // Pit and chute ahead: two messages, chute first; nine rolls either way.
    standOn(50, [](mazeimage::Level& lv) {
        lv.set(4, 5, Pit);
        lv.set(4, 5, Chute);
        lv.set(4, 5, Teleporter);
        lv.set(4, 5, RandomTeleporter);
    });
    vb::ScriptRnd(std::vector<vb::Single>(9, 0.0f));
    kelmazPerceiveAhead();
    EXPECT_EQ(messages,
              (std::vector<std::string>{"You detect a Teleporter ahead of you.", "You detect a Chute ahead of you.",
                                        "You detect a Pit ahead of you."}));
    const vb::Long mask = kelmazGetAutoMapValue(4, 5);
    EXPECT_EQ(mask, bit(Pit) | bit(Chute) | bit(Teleporter)) << "both teleporter bits mark 14 only";
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);

    // A roll of P or more misses.
    standOn(
        50, [](mazeimage::Level& lv) { lv.set(3, 4, Pit); }, 4);
    vb::ScriptRnd({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    kelmazPerceiveAhead();
    EXPECT_TRUE(messages.empty());

    // Quicksand ahead while standing in quicksand: marked, not told.
    standOn(
        50,
        [](mazeimage::Level& lv) {
            lv.set(4, 4, Quicksand);
            lv.set(5, 4, Quicksand);
        },
        2);
    vb::ScriptRnd(std::vector<vb::Single>(9, 0.0f));
    kelmazPerceiveAhead();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(has(kelmazGetAutoMapValue(5, 4), Quicksand));

    // A door on the party's own north side, a wall to the south, or the level's edge: no roll.
    struct Blocked {
        int x, y, facing;
        SquareFlags::Bit side;
        int sideX, sideY;
    };
    for (const Blocked& b : {Blocked{4, 4, 1, UpperDoor, 4, 4}, Blocked{4, 4, 3, UpperSDoor, 4, 3},
                             Blocked{4, 4, 4, RightWall, 3, 4}, Blocked{1, 1, 3, Pit, 1, 1}}) {
        standOn(
            50, [&](mazeimage::Level& lv) { lv.set(b.sideX, b.sideY, b.side); }, b.facing);
        member(0).X = static_cast<vb::Integer>(b.x);
        member(0).Y = static_cast<vb::Integer>(b.y);
        vb::ScriptRnd({0.0f});
        kelmazPerceiveAhead();
        EXPECT_EQ(vb::ScriptedDrawsLeft(), 1u) << b.facing;
    }
}

}  // namespace
}  // namespace keldar::test
