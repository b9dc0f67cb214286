// Stand-ins for the characters subsystem, which completes these procedures.
#include "characters/character_hooks.h"

#include <algorithm>

#include "characters/game_state.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"

namespace keldar {

namespace {
bool gbSettingAD = false;

// The statistics' share of one statistic's effective value: bonus above, penalty below.
struct Share {
    vb::Integer bonus = 0;
    vb::Integer penalty = 0;
};

Share shareOf(vb::Integer stat, vb::Integer e) {
    const bool doubled = stat == 0 || stat == 5;  // Strength, Dexterity
    const vb::Integer high = doubled ? 12 : 14;
    const vb::Integer step = doubled ? 2 : 1;
    Share s;
    if (e > high) s.bonus = static_cast<vb::Integer>(step * (e - high));
    if (e < 8) s.penalty = static_cast<vb::Integer>(step * (8 - e));
    return s;
}
}  // namespace

bool kelcharCanJoinGuild(vb::Integer guild, vb::Integer character) {
    const Character& c = gudtCharacters(character);
    if (c.Guilds(guild).Level > 0) return true;
    const GuildRecord& g = gudtGuilds(guild);
    return TestBit(c.Race, g.RaceMask) && TestBit(c.Alignment, g.AlignmentMask);
}

void kelcharSetAD(vb::Integer character, vb::Integer mode) {
    Character& c = gudtCharacters(character);
    static const vb::Integer order[4] = {0, 1, 2, 5};  // Strength, Intelligence, Wisdom, Dexterity
    if (mode == 0) {
        if (gbSettingAD) {
            kelReportError("Error 'Attempted re-setting of AD while processing' occurred in MAINMOD2:kelcharSetAD");
            return;
        }
        gbSettingAD = true;
        for (vb::Integer s : order) {
            Share sh = shareOf(s, static_cast<vb::Integer>(c.Stats(s) + c.StatMods(s)));
            c.Attack -= sh.bonus;
            c.Defence -= sh.bonus;
        }
        for (vb::Integer s : order) {
            Share sh = shareOf(s, static_cast<vb::Integer>(c.Stats(s) + c.StatMods(s)));
            c.Attack += sh.penalty;
            c.Defence += sh.penalty;
        }
    } else if (mode == 1) {
        for (vb::Integer s : order) {
            Share sh = shareOf(s, static_cast<vb::Integer>(c.Stats(s) + c.StatMods(s)));
            c.Attack += sh.bonus;
            c.Defence += sh.bonus;
        }
        for (vb::Integer s : order) {
            Share sh = shareOf(s, static_cast<vb::Integer>(c.Stats(s) + c.StatMods(s)));
            c.Attack -= sh.penalty;
            c.Defence -= sh.penalty;
        }
        gbSettingAD = false;
    }
}

vb::Integer kelcharCheckStored(vb::Integer rosterIndex) {
    (void)rosterIndex;
    return 0;
}

void kelcharEquipItem(vb::Integer, vb::Integer) {}
void kelcharUseItem(vb::Integer, vb::Integer) {}
void kelcharRemoveItem(vb::Integer, vb::Integer) {}
bool kelIsTradableItem(vb::Integer) { return true; }
std::string kelItemName(vb::Integer, vb::Integer, vb::Integer, vb::Integer) { return std::string(); }

vb::Integer kelcharRecordItemFind(vb::Integer, vb::Integer, vb::Integer, vb::Integer&, vb::Integer&) { return 0; }

namespace {
// The stored character of a roster entry, read from the character file.
Character storedCharacter(CharFile& file, vb::Integer rosterIndex) {
    Character c;
    file.read(gudtCharRoster(rosterIndex).RecordNo, c);
    return c;
}
}  // namespace

vb::Integer kelcharRaiseDead(vb::Integer rosterIndex, vb::Integer) {
    CharFile file;
    const Character c = storedCharacter(file, rosterIndex);
    if (c.Status == 8) return 10;
    const vb::Integer chance = vb::CInt(c.Stats(3) / 4.5 * 35 + 10);
    return std::clamp<vb::Integer>(chance, 10, 98);
}

void kelcharUpdateCarried(vb::Integer rosterIndex, vb::Integer chance, vb::Integer kind) {
    CharFile file;
    Character c = storedCharacter(file, rosterIndex);
    const Character& acting = gudtCharacters(giActiveChar);
    c.DungeonLevel = acting.DungeonLevel;
    c.X = acting.X;
    c.Y = acting.Y;
    c.Area = acting.Area;
    CharRosterEntry& entry = gudtCharRoster(rosterIndex);
    if (chance > 0) {
        c.RaiseChance = chance;
        c.RaiseKind = kind;
        c.RaiserName = acting.Name;
        entry.RaiseChance = chance;
    }
    file.write(entry.RecordNo, c);
    entry.DungeonLevel = c.DungeonLevel;
    entry.Area = c.Area;
}

std::string kelcharCompanionName(vb::Integer character, vb::Integer slot) {
    const std::string name = vb::RTrim(gudtCharacters(character).Companions(slot).Name.str());
    if (name.empty()) return "Companion #" + vb::Trim(vb::Str(slot + 1));
    return "\"" + name + "\"";
}

void monSetTempModifiers(vb::Integer character, vb::Integer mode, vb::Integer) {
    if (mode == 1) gudtCharacters(character).Conditions(2) = 0;
}

void kelcharRechargeGuildItems(vb::Integer) {}

}  // namespace keldar
