// The shipped content gives every guild's required quests of guild levels 1-10 a fair chance: the
// game's own generator fills the rooms of the dungeon level where characters of that guild level
// play (level 1's beginner rooms for the level-5 quests, level 3's own rooms for the level-10 ones),
// room after room on fixed seeds, and within a fixed number of fights each kill quest's monster
// comes, each item quest's item turns up in a chest the party opens, and each companion quest's
// creature waits in the Confinement at a price a new character can pay. An item the General Store
// sells such a character from the start needs no chest.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "characters/game_state.h"
#include "city/store_files.h"
#include "city/store_prices.h"
#include "dungeon/maze_file.h"
#include "guilds/guild_quest_file.h"
#include "monsters/chest.h"
#include "monsters/group_generation.h"
#include "monsters/room_groups.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/data_loader.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "tests/support/game_folder.h"

namespace keldar {
namespace {

using vb::Integer;

constexpr int kFights = 100;      // per quest, on its level
constexpr long kNewPurse = 1500;  // a new character's gold
constexpr int kBeginnerRooms = 17;

struct Quest {
    long guild = 0;
    GuildQuest q;
};

class RequiredQuests : public test::GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        copyBuiltGame();
        vb::clock::setManual(vb::DateTime{vb::DateSerial(2026, 3, 14).serial + 0.375});
        gbNoFX = true;
        kelReadAllData();
        gudtCharacters.ReDim(0, 0);
        Character& c = gudtCharacters(0);
        c = Character{};
        c.Name = "Hunter";
        c.Alignment = 1;
        c.Race = 0;
        c.Guilds(0).Level = 1;
        for (CharCompanion& k : c.Companions) k.Monster = -1;
        giActiveChar = 0;
        gbInGame = true;
    }
    void TearDown() override {
        gbInGame = false;
        kelmazCloseMazeFiles();
        vb::clock::useSystem();
        GameFolderTest::TearDown();
    }

    // The shipped quest file's records of guild levels 1 to 10.
    static std::vector<Quest> quests() {
        std::vector<Quest> out;
        const std::string file = vb::readWholeFile(kelDataPath("KDATA17.KEL"));
        auto integer = [&](std::size_t at) {
            return static_cast<Integer>(static_cast<unsigned char>(file[at]) |
                                        (static_cast<unsigned char>(file[at + 1]) << 8));
        };
        std::size_t p = 8;
        const Integer guilds = integer(0);
        for (Integer g = 0; g < guilds; ++g) {
            const Integer n = integer(p);
            p += 2;
            for (Integer k = 0; k < n; ++k, p += 4) {
                const std::size_t at = static_cast<std::size_t>(integer(p)) - 1;
                Quest quest{g, {}};
                quest.q.Level = integer(at + 2);
                quest.q.Kind = static_cast<vb::Byte>(file[at + 4]);
                quest.q.Target = integer(at + 6);
                if (quest.q.Level <= 10) out.push_back(quest);
            }
        }
        return out;
    }

    // The dungeon level where characters of a guild level play.
    static Integer levelOf(Integer guildLevel) { return static_cast<Integer>(guildLevel <= 5 ? 1 : 3); }

    // The rooms the fights of a level are fought in: level 1's beginner rooms, deeper the rooms of
    // the level's own monster level; and a square of each.
    std::vector<std::pair<Integer, std::pair<Integer, Integer>>> rooms(Integer level) {
        gudtCharacters(0).DungeonLevel = level;
        EXPECT_TRUE(kelmazLoadLevel(0));
        std::map<Integer, std::pair<Integer, Integer>> square;
        for (Integer y = 1; y <= gudtLevelHeader.Rows; ++y)
            for (Integer x = 1; x <= gudtLevelHeader.Columns; ++x) {
                const Integer n = kelmazGetSquareIndex(x, y);
                const Integer a = kelmazGetSquareArea(n);
                if (a > 0 && !SquareFlags::has(kelmazGetSquareFlags(n), SquareFlags::Rock) && !square.count(a))
                    square[a] = {x, y};
            }
        std::vector<std::pair<Integer, std::pair<Integer, Integer>>> out;
        for (const auto& [a, xy] : square) {
            MazeArea area;
            kelmazGetArea(a, area);
            if (level == 1 ? a <= kBeginnerRooms : area.MonsterLevel <= level) out.push_back({a, xy});
        }
        return out;
    }

    // Generates the room's monsters with the party standing in it; false when the generator gave
    // up (the room then holds no fight).
    static bool fightIn(Integer room, std::pair<Integer, Integer> xy) {
        Character& c = gudtCharacters(0);
        c.X = xy.first;
        c.Y = xy.second;
        c.Area = room;
        if (!monGenerateGroups(room)) return false;
        return monLoadRoomGroups(room, gudtRoomGroups, gudtRoomHeader);
    }

    // The General Store of a new world sells the item at a price a new character pays.
    static bool sold(Integer code) {
        for (long i = 0; i <= gudtItems.UBound(); ++i) {
            if (gudtItems(i).Code != code || !gudtStoreStock.inBounds(i) || gudtStoreStock(i).TableIndex <= 0) continue;
            for (Integer a = 0; a <= 3; ++a)
                if (gudtStoreStock(i).Counts(a) >= 1)
                    if (const auto price = kelStoreItemCost(a, static_cast<Integer>(i)); price && *price <= kNewPurse)
                        return true;
        }
        return false;
    }

    static bool leads(Integer code) {
        for (const MonsterGroup& g : gudtRoomGroups)
            if (g.Count > 0 && g.MonsterIndex >= 0 && gudtMonsters(g.MonsterIndex).Code == code) return true;
        return false;
    }

    // The room's monsters fall and the party opens the chest (its trap and seal taken off first):
    // whether the item came out of it.
    static bool chestHolds(Integer code) {
        Character& c = gudtCharacters(0);
        for (CharItem& it : c.Items) it = CharItem{};
        if (gudtRoomHeader.ChestKind <= 0 || gudtRoomHeader.Gold <= 0) return false;
        for (MonsterGroup& g : gudtRoomGroups) g.Count = 0;
        gudtRoomHeader.TrapKind = 0;
        gudtRoomHeader.Sealed = 0;
        c.Hits = c.MaxHits = 100;
        Integer noContainer = 0;
        monOpenChest(0, noContainer);
        for (const CharItem& it : c.Items)
            if (it.Item > 0 && gudtItems(it.Item).Code == code) return true;
        return false;
    }
};

TEST_F(RequiredQuests, AreMetWithinAFixedNumberOfFightsOnTheirLevel) {
    const std::vector<Quest> all = quests();
    ASSERT_FALSE(all.empty());
    std::set<std::tuple<Integer, int, Integer>> judged;
    for (const Quest& quest : all) {
        const GuildQuest& q = quest.q;
        if (!judged.insert({q.Level, q.Kind, q.Target}).second) continue;
        SCOPED_TRACE("guild " + std::to_string(quest.guild) + ", level " + std::to_string(q.Level) + ", target " +
                     std::to_string(q.Target));
        if (q.Kind == 2) {
            // A creature of the Confinement, at a price a new character pays.
            long m = -1;
            for (long i = 0; i <= gudtMonsters.UBound() && m < 0; ++i)
                if (gudtMonsters(i).Code == q.Target) m = i;
            ASSERT_GE(m, 0);
            ASSERT_TRUE(gudtCStoreStock.inBounds(m) && gudtCStoreStock(m).TableIndex > 0)
                << gudtMonsters(m).Name << " is not stocked";
            Integer alignment = 0;
            while (alignment < 2 && gudtCStoreStock(m).Counts(alignment) < 1) ++alignment;
            const auto price = kelCompanionCost(alignment, static_cast<Integer>(m));
            ASSERT_TRUE(price.has_value());
            EXPECT_LE(*price, kNewPurse) << gudtMonsters(m).Name;
            continue;
        }
        if (q.Kind == 1 && sold(q.Target)) continue;
        const Integer level = levelOf(q.Level);
        const auto where = rooms(level);
        ASSERT_FALSE(where.empty());
        vb::Randomize(q.Level * 1000.0 + q.Target);
        int met = 0;
        for (int f = 0; f < kFights && met == 0; ++f) {
            const auto& [room, xy] = where[static_cast<std::size_t>(f) % where.size()];
            if (fightIn(room, xy) && (q.Kind == 0 ? leads(q.Target) : chestHolds(q.Target))) ++met;
        }
        EXPECT_GE(met, 1) << "not met in " << kFights << " fights on level " << level;
    }
}

}  // namespace
}  // namespace keldar
