#pragma once
// The player of one scripted game: it makes the party, joins its guilds, buys its gear, and then
// walks its trips to the plan's dungeon level as a careful new player would, fighting what it meets,
// opening the chests, going home when hurt, making its levels and doing its quests in town. Every
// step it takes is a step of the replay language, played by the game's own script player, so the
// transcript of a game can be played again as a script. It reads the game's state between steps.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/balance/plan.h"
#include "tools/balance/routes.h"
#include "tools/balance/steps.h"

namespace keldar::balance {

class Bot {
public:
    Bot(Plan plan, int seed, const std::string& mazeFile);

    // Every step of the game, from the main menu to the last trip's return.
    Steps play();
    const Outcome& outcome() const { return out_; }

private:
    // Town.
    Steps create(const Member& m, const std::string& name);
    Steps gather();
    Steps joinGuilds();
    Steps buyGear();
    Steps select(std::string form, std::string rows, std::string name, int alignments);
    Steps buyItem(int member, long item);
    Steps buyCompanion(int member, long monster);
    Steps makeLevels();
    Steps questErrands();
    Steps rest(double minutes);
    Steps switchTo(std::string form, int member);
    // The dungeon.
    Steps trip(int level, bool counted);
    Steps climb(int level);
    // A cautious walk ends when a member is hurt.
    Steps walk(int level, std::function<bool(Square)> goal, bool cautious);
    Steps freeToAct();
    Steps castSpells();
    long attackSpell(int member) const;
    Steps fight();
    Steps openChest();

    bool inDungeon() const;
    bool monstersHere() const;
    bool anyDead() const;
    bool hurt() const;
    int lowestLevel() const;
    bool questDone(int member) const;
    void noteQuests();
    void noteMeetings();
    std::string foes() const;
    std::vector<int> roomsFor(int level) const;
    bool ended() const { return out_.died || !out_.stopped.empty(); }

    Plan plan_;
    int seed_;
    Routes routes_;
    Outcome out_;
    std::vector<std::string> names_;
    bool chosen_ = false;  // the last select found its row
    int allFights_ = 0;
    int fightLevel_ = 0;       // the dungeon level whose fights count (0: none do)
    double tripStart_ = 0;     // the clock when the last trip began
    std::map<int, int> next_;  // dungeon level -> the place in its room cycle of the next trip
    // The quests seen: member -> (guild level -> record index in out_.quests).
    std::map<int, std::map<int, std::size_t>> quests_;
};

}  // namespace keldar::balance
