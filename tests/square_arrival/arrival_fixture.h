#pragma once
// Scripted walks on small mazes of the test's own: the rules fixture's party, a character file, a
// maze with its derived files, and what the rules write on the dungeon window recorded.
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "guilds/bounty_list.h"

#include "dungeon/automap_file.h"
#include "dungeon/dungeon_notices.h"
#include "dungeon/maze_file.h"
#include "dungeon/maze_image.h"
#include "dungeon/perception.h"
#include "dungeon/room_change.h"
#include "dungeon/square_arrival.h"
#include "dungeon/who_is_here.h"
#include "monsters/room_groups.h"
#include "platform/vb/vb.h"
#include "startup/character_file.h"
#include "startup/globals.h"
#include "startup/info_files.h"
#include "startup/maze_store_creators.h"
#include "startup/vocabulary.h"
#include "tests/characters/rules_fixture.h"
#include "tests/square_arrival/level_ways.h"
#include "tests/support/rules/recording_notices.h"
#ifndef KELDAR_RULES_TEST_PROGRAM
#include "tests/support/game_folder.h"
#endif

namespace keldar::test {

// The rules' fixture in a rules test program; the windows' one where the dungeon window's tests use it.
#ifdef KELDAR_RULES_TEST_PROGRAM
using ArrivalBase = RulesTest;
#else
using ArrivalBase = RulesTestOn<GameFolderTest>;
#endif

class ArrivalTest : public ArrivalBase {
public:
    // A level of 8 x 8 plain squares: areas by row pairs (rows 1-2 area 1, 3-4 area 2, ...).
    static mazeimage::Level level() {
        mazeimage::Level lv = mazeimage::Level::blank(8, 8, 4);
        for (int y = 1; y <= 8; ++y)
            for (int x = 1; x <= 8; ++x) lv.at(x, y).Area = static_cast<vb::Integer>((y + 1) / 2);
        return lv;
    }

protected:
    // The dungeon window's square text, room label, combat list, combat timer and "Get Item" button
    // as the rules set them (the window's own state when it asks back); its view, when redrawn,
    // looks ahead and around as the window's drawing does.
    class DungeonNotices : public RecordingNotices {
    public:
        explicit DungeonNotices(ArrivalTest& test) : t(test) {}
        void notify(Notice what, const NoticeArgs& args) override {
            RecordingNotices::notify(what, args);
            switch (what) {
            case Notice::SquareInfo: t.squareInfo = args.text; break;
            case Notice::RoomLabel: t.roomLabel = args.text; break;
            case Notice::CombatTimer: t.timer += args.n[0] != 0 ? "on " : "off "; break;
            case Notice::GetItemButton: t.getItemShown = args.n[0] != 0; break;
            case Notice::View:
                if (gudtCharacters(0).Status <= 0 && gudtCharacters(0).DungeonLevel != 0) {
                    kelmazPerceiveAhead();
                    kelmazLookAround(0, 0);
                }
                break;
            default: break;
            }
        }
        void combatLine(const std::string& text, vb::Integer type) override {
            RecordingNotices::combatLine(text, type);
            t.combat.push_back(text);
        }
        QuestionAnswer ask(const Question& question) override {
            if (!t.answering) return RecordingNotices::ask(question);
            questions.push_back(question);
            return t.answering(question);
        }
        vb::Long query(Query what) override {
            if (what == Query::GetItemShown) return t.getItemShown ? 1 : 0;
            return RecordingNotices::query(what);
        }

    private:
        ArrivalTest& t;
    };
    void installDrivers() override {
        ArrivalBase::installDrivers();
        notices = std::make_shared<DungeonNotices>(*this);
        kelSetNotices(notices);
    }

    void SetUp() override {
        kelInitialize();
        ArrivalBase::SetUp();
        writeFile("DATA/KDATA4.KEL", "");
        writeFile("DATA/KDATA32.KEL", packInfoFile({"A dusty hall.", "Runes cover the walls."}));
        gudtRaces(0).Size = 2;
        giNumMonsters = 1;
        gudtMonsters.ReDim(0, 0);
        gudtMonsters(0).GroupSize = 1;
        gudtBounties.ReDim(0, 0);
        gudtBounties(0).Kind = -1;  // no bounties
        gbNoFX = true;
        giLoadedLevel = giLastRoom = giPrevRoom = -1;
        giPrevX = giPrevY = 0;
        gsAreaText.clear();
        giLoadedRoom = 0;
        gudtRoomGroups = RoomGroups{};
        gudtRoomGroups(0).MonsterIndex = -1;
        gbNoAutoSave = false;
    }
    void TearDown() override {
        kelmazCloseMazeFiles();
        vb::ScriptRnd({});
        gbNoFX = false;
        ArrivalBase::TearDown();
    }

    void install(const mazeimage::Maze& maze) {
        kelmazCloseMazeFiles();
        const std::string data = vb::hostPath(gsBasePath + "DATA\\");
        std::ofstream(data + "KDATA11.KEL", std::ios::binary | std::ios::trunc) << mazeimage::packMaze(maze);
        kelCreateAutoMapFile();
        kelCreateMazeRefFile();
        kelCreateMazeMirrorFile();
    }
    void install(const mazeimage::Level& one) {
        mazeimage::Maze m;
        m.levels = {one, one};
        install(m);
    }

    // The shipped maze installed, its first level kept in `shipped`, and the party standing on its
    // stairs up.
    void enterShippedStairs() {
        copyBuiltGame();
        std::vector<mazeimage::Problem> problems;
        shippedMaze = mazeimage::unpackMaze(readFile("DATA/KDATA11.KEL"), problems);
        ASSERT_TRUE(problems.empty());
        install(shippedMaze);
        shippedStairs = stairsUp(shippedMaze.level(1));
        ASSERT_NE(shippedStairs.first, 0);
        perception(0, 40);
        enter(shippedStairs.first, shippedStairs.second);
    }

    // Stands the party's leader (and members) on a square with perception p (0: no guild level)
    // and runs the first arrival, as the dungeon window does when it opens.
    void enter(int x, int y, int lvl = 1, int facing = 1) {
        for (long i = 0; i <= gudtCharacters.UBound(); ++i) {
            Character& c = member(i);
            c.X = static_cast<vb::Integer>(x);
            c.Y = static_cast<vb::Integer>(y);
            c.DungeonLevel = static_cast<vb::Integer>(lvl);
            c.Facing = static_cast<vb::Integer>(facing);
            if (c.Hits == 0) c.Hits = c.MaxHits = 30;
            ASSERT_TRUE(kelcharSave(static_cast<vb::Integer>(i)));
        }
        ASSERT_TRUE(kelmazLoadLevel(0));
        kelmazCheckStep(static_cast<vb::Integer>(lvl), 0);
    }
    // Perception 5..90 of a member on level `lvl` (guild 0 at level 1, no ability factors).
    void perception(long i, int p, int lvl = 1) {
        member(i).Guilds(0).Level = 1;
        member(i).Stats(2) = static_cast<vb::Integer>(p + 2 * lvl);
    }
    void step(int x, int y, vb::Integer noTrap = 0) {
        member(0).X = static_cast<vb::Integer>(x);
        member(0).Y = static_cast<vb::Integer>(y);
        kelmazCheckStep(member(0).DungeonLevel, noTrap);
    }
    static bool has(vb::Long mask, int b) { return (mask >> b & 1) != 0; }

    // Answers the questions as they are asked, when set (else the scripted answers do).
    std::function<QuestionAnswer(const Question&)> answering;
    std::string squareInfo, roomLabel, timer;
    bool getItemShown = false;  // the dungeon window's "Get Item" button
    std::vector<std::string> combat;
    mazeimage::Maze shippedMaze;
    Square shippedStairs{0, 0};
};

}  // namespace keldar::test
