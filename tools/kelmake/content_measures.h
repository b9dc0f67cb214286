#pragma once
// What the game's draws make of the content: which rooms can bring which monster, which monsters
// the bounty generator and the random kill quests name and how often, the treasure runs a chest can
// weigh, and the guilds' join fees. Each measure follows the procedure that reads the tables in
// play (the group generator, the bounty generator, the quest monster draw, the chest's treasure,
// the join fee), so the check and the report judge the content by what the game will do with it.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/kelmake/content_model.h"

namespace keldar::kelmake {

// A monster a draw names, with its share of the draws (0 to 1).
struct Share {
    long monster = 0;
    double share = 0;
};

// A treasure run whose items all weigh 0: the chest's weighted choice finds nothing to choose by.
struct ZeroRun {
    long monster = 0;
    int slot = 0;  // the Treasure(slot) that draws the type
    int itemType = 0;
    int lowest = 0, highest = 0;  // the store levels of the run
};

class Measures {
public:
    explicit Measures(const Content& c);

    int mazeLevels() const { return levels_; }
    // Every monster the room's generator can make its first monster (its lair included), with the
    // room's level window as the generator rolls it, outside the one-in-a-hundred random type.
    std::set<long> roomSet(const MazeRoom& room) const;
    // The same draw with each monster's share of the room's first monsters (0 to 1).
    std::map<long, double> roomDraws(const MazeRoom& room) const;
    // Whether some room of the dungeon level (0: any level) brings monster m.
    bool broughtOn(long m, int level) const;
    // Monsters the generator may draw by frequency: above 0 and not kept to a lair.
    bool drawable(long m) const;

    // The kill bounties' targets on bounty level 1 or 2 (the generator's deepest level), by share.
    std::vector<Share> bountyTargets(int level) const;
    // The random kill quests' monsters for quest level 1 to 10, by share.
    std::vector<Share> questTargets(int level) const;
    static constexpr int kQuestLevels = 10;
    static constexpr int kBountyLevels = 2;

    // Every treasure run some chest can weigh whose rarities add up to 0.
    std::vector<ZeroRun> zeroRuns() const;

    // The join fee of a guild for a character with levels in two other guilds.
    double joinFee(long guild) const;
    // The gold a character pays the guild for its levels 1 to `levels` (no multi-guild penalty).
    double levelGold(long guild, int levels) const;
    // The expected gold a room of the dungeon level holds, as the generator rolls it (every group
    // counted as the room's first monster; no party scaling, no seal).
    double roomGold(int level) const;

    // The share of the fights of a dungeon level that monster m leads (the room's first monster, a
    // lair included), every room of the level fought as often; with beginners, level 1's beginner
    // rooms only.
    double fightShare(long m, int level, bool beginners = false) const;
    // The required quests of guild levels 1 to `upTo` by guild level and target, with their guilds
    // and how the target is met: the fights that bring it, the store that sells it, the chests.
    std::string questReport(int upTo) const;

    // The figures of `kelmake --report`: bounties and quests that can be completed, per level;
    // monsters generated and locatable; zero-weight treasure runs; the required quests' targets;
    // join fees by guild.
    std::string report() const;

private:
    long typeFirst(long t) const;
    long typeLast(long t) const;
    double monsterGold(long m) const;

    const Content& c_;
    int levels_ = 0;
    std::vector<long> first_, last_;       // each monster type's first and last monster
    std::vector<std::set<long>> onLevel_;  // by dungeon level; 0: the whole maze
};

}  // namespace keldar::kelmake
