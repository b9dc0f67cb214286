/*
 * Turns a character's attributes and highest guild level into one skill number and weighs it
 * against a difficulty to decide how much is known of a monster or an item. The resulting level,
 * where lower is better, picks the wording in kelItemName, from the full name down to the bare
 * item class. Two lookups, by item code and by typed slot number, stand beside this.
 */
#include "characters/identification.h"

#include <cmath>

#include "characters/game_state.h"
#include "characters/guild_abilities.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/vocabulary.h"

namespace keldar {

vb::Single kelcharGetIDSkill(vb::Integer character) {
    vb::Single skill = 0;
    kelGuard("MAINMOD2:kelcharGetIDSkill", ".", [&] {
        vb::Integer L = kelcharGetMaxGuildLevel(character);
        if (L == 0) return;
        const Character& c = gudtCharacters(character);
        skill = static_cast<vb::Single>((c.Stats(1) + c.Stats(2) + c.StatMods(1) + c.StatMods(2)) / 2.0 *
                                        vb::Log((L + 5) / 10.0 + 1));
    });
    return skill;
}

vb::Integer kelGetMonsterIDLevel(vb::Integer character, vb::Integer level, vb::Integer power, vb::Integer plain) {
    double x = vb::Log((level + 5) / 10.0 + 1);
    // At level 5 and power 10 the logarithm is 0.693 and d is 28, or 42 when plain is 0. A skill
    // of 30 then gives s = 2 and level 0, or s = -12 and level 2.
    long d = vb::CLng((power + 30) * x);
    if (plain == 0) d = vb::CLng(d * 1.5);
    long s = vb::CLng(kelcharGetIDSkill(character) - d);
    if (s >= 0) return 0;
    if (s >= -4) return 1;
    if (s >= -14) return 2;
    return 3;
}

vb::Integer kelcharItemIDLevel(vb::Integer character, vb::Integer item) {
    const long s = vb::CInt(kelcharGetIDSkill(character));
    const ItemRecord& r = gudtItems(item);
    // Unlike a monster, an item takes a surplus of 25 to be fully known. BasePrice 1000,
    // GuildLevelBase 9 and Level 2 give d = 58, so a skill of 70 leaves 12 and level 2, while 83
    // reaches level 0.
    const long d = vb::CInt((vb::Log(r.BasePrice + 1.0) + 0.3) * vb::Log(r.GuildLevelBase + 1.0) * r.Level + 25);
    const long margin = s - d;
    if (margin <= -15) return 3;
    if (margin <= 14) return 2;
    if (margin <= 24) return 1;
    return 0;
}

std::string kelIDLevelName(vb::Integer level) {
    switch (level) {
    case 0: return "Completely Identified";
    case 1: return "Mostly identified";
    case 2: return "Partially identified";
    default: return "Barely identified";
    }
}

std::string kelItemName(vb::Integer item, vb::Integer idLevel, vb::Integer alignment, vb::Integer charges) {
    const ItemRecord& r = gudtItems(item);
    if (item == 0) return r.Name;
    switch (idLevel) {
    case 0: {
        std::string name = r.Name;
        if (alignment > 0) name += " " + gsAlignMarks(alignment);
        // Zero charges show as [0] only when the item's record has charges.
        if (charges > 0 || (charges == 0 && r.Charges > 0)) name += " [" + std::to_string(charges) + "]";
        if (r.Cursed != 0) name += " (cursed)";
        return name;
    }
    case 1: return r.Name;
    case 2: return gudtItemTypes(r.ItemType).Name;
    case 3: return gudtItemClasses(gudtItemTypes(r.ItemType).Value).Name;
    default: return "Unidentified Item";
    }
}

vb::Integer kelGetItemIndex(vb::Integer code) {
    for (vb::Integer i = 1; i <= giNumItems - 1; ++i)
        if (gudtItems(i).Code == code) return i;
    return -1;
}

vb::Integer kelcharParseSlot(const std::string& text) {
    if (text.empty()) return 0;
    vb::Integer result = -1;
    kelResumeNext([&] {
        // Val reads the leading number, so 7abc names slot 7. A run-time error on the way leaves
        // result at -1.
        const vb::Integer n = vb::CInt(vb::Val(text));
        if (n < 1 || n > 39) return;
        const CharItem& slot = gudtCharacters(giActiveChar).Items(n);
        if (slot.Item > 0 && !gudtItems(slot.Item).Name.empty()) result = n;
    });
    return result;
}

}  // namespace keldar
