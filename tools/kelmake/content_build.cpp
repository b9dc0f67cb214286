/*
 * Packs the content tables into the bytes of the game's data files and returns them keyed by file
 * name. buildFiles strips the tables to bare records, stamps items and monsters with a hash of
 * their codes, and groups quests by guild before packing.
 */
#include "tools/kelmake/content_build.h"

#include "guilds/bounty_list.h"
#include "platform/vb/vb.h"
#include "startup/data_files.h"
#include "startup/info_files.h"

namespace keldar::kelmake {

namespace {

template <class Rec>
std::vector<Rec> records(const Table<Rec>& t) {
    std::vector<Rec> out;
    out.reserve(t.rows.size());
    for (const auto& r : t.rows) out.push_back(r.rec);
    return out;
}

}  // namespace

// The stamp depends on the codes and their order, not on other fields of the records. An empty
// table keeps the starting value 0x811C9DC5, which folds to 0x811C ^ 0x9DC5 = 0x1CD9.
vb::Integer tableStamp(const std::vector<vb::Integer>& codes) {
    // FNV-1a over the codes in table order, folded to 16 bits; 0 is avoided so that a stamp always
    // differs from an empty file's.
    std::uint32_t h = 2166136261u;
    for (vb::Integer c : codes) {
        auto u = static_cast<std::uint16_t>(c);
        for (int b = 0; b < 2; ++b) {
            // Taking the low byte first by shifting keeps the stamp independent of the machine's
            // byte order.
            h ^= static_cast<std::uint8_t>(u >> (8 * b));
            h *= 16777619u;
        }
    }
    auto s = static_cast<std::uint16_t>((h >> 16) ^ (h & 0xFFFF));
    if (s == 0) s = 1;
    return static_cast<vb::Integer>(s);
}

std::map<std::string, std::string> buildFiles(const Content& c) {
    std::map<std::string, std::string> files;
    files["KDATA1.KEL"] = packRaceGuildFile(records(c.races), records(c.guilds), records(c.itemTypes),
                                            records(c.itemClasses), records(c.monsterTypes), records(c.monsterClasses));
    files["KDATA2.KEL"] = packSpellFile(records(c.spells));
    std::vector<ItemRecord> items = records(c.items);
    std::vector<vb::Integer> codes;
    for (const auto& i : items) codes.push_back(i.Code);
    files["KDATA3.KEL"] = packItemFile(tableStamp(codes), items);
    std::vector<MonsterRecord> monsters = records(c.monsters);
    // Without this the monsters' stamp would also cover the item codes.
    codes.clear();
    for (const auto& m : monsters) codes.push_back(m.Code);
    files["KDATA5.KEL"] = packMonsterFile(tableStamp(codes), monsters);
    // One list per guild row, so a guild without quests still holds its place.
    std::vector<std::vector<GuildQuest>> quests(c.guilds.rows.size());
    for (const auto& row : c.quests.rows) {
        auto it = row.extra.find("Guild");
        long g = it == row.extra.end() ? -1 : std::stol(it->second);
        // A quest with no Guild field gets -1 and is left out, as is one whose number is past the
        // last guild.
        if (g >= 0 && g < static_cast<long>(quests.size())) quests[static_cast<std::size_t>(g)].push_back(row.rec);
    }
    files["KDATA17.KEL"] = packGuildQuestFile(quests);
    files["KDATA21.KEL"] = packPredefinedBountyFile(records(c.bounties));
    files["KDATA29.KEL"] = packSoundFile(records(c.sounds));
    for (const TextFile* t : {&c.stories, &c.victories, &c.monsterTexts, &c.itemTexts, &c.spellTexts, &c.mazeTexts,
                              &c.bountyTexts, &c.talkLists, &c.talk})
        files[t->dataName] = packInfoFile(t->texts);
    return files;
}

}  // namespace keldar::kelmake
