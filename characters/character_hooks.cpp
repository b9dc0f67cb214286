// Stand-ins for the characters subsystem, which completes these procedures.
#include "characters/character_hooks.h"

#include <algorithm>

#include "characters/game_state.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"

namespace keldar {

vb::Integer kelcharCheckStored(vb::Integer rosterIndex) {
    (void)rosterIndex;
    return 0;
}

void kelcharEquipItem(vb::Integer, vb::Integer) {}
void kelcharGive(vb::Integer, vb::Integer, vb::Integer, vb::Long) {}
void kelcharUseItem(vb::Integer, vb::Integer) {}
void kelcharRemoveItem(vb::Integer, vb::Integer) {}
bool kelIsTradableItem(vb::Integer) { return true; }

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

void kelcharRechargeGuildItems(vb::Integer) {}
void kelcharSetDead(vb::Integer character, vb::Integer) {
    Character& c = gudtCharacters(character);
    if (c.Status == 0) c.Status = 1;
}
void kelcharIsDead(vb::Integer) {}
void kelcharGetCarry(vb::Integer) {}

}  // namespace keldar
