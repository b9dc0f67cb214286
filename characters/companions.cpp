/*
 * Manages the four companion slots of a character and the one body it carries. A slot is freed by
 * setting its monster to -1 and filled from a monster group, while a dead companion stays in its
 * slot with 0 hits until it is carried or dropped. kelcharGetCarry runs that last part: it chooses
 * a body, tries to lift it, then frees the slots of the other dead. kelcharUpdateCarried deals
 * with a carried roster character, whose data lives both in the character file and in the roster,
 * so it changes both.
 */
#include "characters/companions.h"

#include "characters/character_notices.h"
#include "characters/game_state.h"
#include "characters/identification.h"
#include "characters/wording.h"
#include "dungeon/dungeon_notices.h"
#include "monsters/room_groups.h"
#include "spells/spell_lookups.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"

namespace keldar {

namespace {

constexpr Integer kNoCompanion = -1;

bool occupied(const CharCompanion& c) { return c.Monster >= 0; }

// Chooses the dead companion to carry; -1 when there is none.
Integer chooseBody(Integer character) {
    Character& c = gudtCharacters(character);
    Integer best = -1;
    for (Integer s = 0; s <= 3; ++s) {
        CharCompanion& comp = c.Companions(s);
        if (!occupied(comp) || comp.Hits > 0) continue;
        // Hits below 0 are brought to exactly 0, because dropOtherBodies recognises a body by hits
        // equal to 0 and would pass over one at -3.
        comp.Hits = 0;
        if (best < 0) {
            // Only a larger maximum replaces the choice, so with maximum hits of 20, 35 and 35 the
            // first 35 wins.
            best = s;
        } else if (comp.MaxHits > c.Companions(best).MaxHits) {
            // With nothing carried yet there is no body to tell of dropping.
            if (c.Carrying >= 0 && c.Carrying <= 3)
                AddCombatMessage(kelQuotedName(character) + " dropped " + kelcharCompanionName(character, c.Carrying) +
                                     " to carry " + kelcharCompanionName(character, s) + ".",
                                 0);
            best = s;
        }
    }
    return best;
}

void carry(Integer character, Integer best) {
    Character& c = gudtCharacters(character);
    const std::string name = c.Name.trimmed();
    const std::string body = kelcharCompanionName(character, best);
    const bool acting = character == giActiveChar;
    CharCompanion& comp = c.Companions(best);
    // A body may be one size above its carrier: size 3 for a race of size 2 is lifted, size 4 is
    // not. A body too big is lost at once, the carrying word stays as it was, and no smaller body
    // is tried in its place.
    if (gudtMonsters(comp.Monster).Size - gudtRaces(c.Race).Size > 1) {
        comp.Monster = kNoCompanion;
        if (acting) AddCombatMessage(body + " was too big to carry.", 0);
        else AddCombatMessage(name + ", " + body + " was too big to carry.", 1);
        return;
    }
    c.Carrying = best;
    if (acting) AddCombatMessage("You are now carrying " + body + ".", 0);
    else AddCombatMessage(name + ", you are now carrying " + body + ".", 1);
}

// A carrying word of 4 or more matches no slot, so someone who carries a roster character loses
// every dead companion here.
void dropOtherBodies(Integer character) {
    Character& c = gudtCharacters(character);
    for (Integer s = 0; s <= 3; ++s) {
        CharCompanion& comp = c.Companions(s);
        if (!occupied(comp) || comp.Hits != 0 || s == c.Carrying) continue;
        comp.Monster = kNoCompanion;
        // The name can still be read after the slot is freed, since only the monster number was
        // changed.
        const std::string body = kelcharCompanionName(character, s);
        if (character == giActiveChar) AddCombatMessage("You had to drop " + body + ".", 0);
        else AddCombatMessage(kelQuotedName(character) + " had to drop " + body + ".", 1);
    }
}

// A binding spell binds for its casting time (the spell's level word). A number that no spell
// carries binds for the number itself: the monster has already joined, and failing here would leave
// it half made.
Integer bindingOfSpell(Integer number) {
    const Integer spell = kelcharGetSpellFromIndex(number);
    return spell < 0 ? number : gudtSpells(spell).Level;
}

}  // namespace

void kelcharAddCompanion(Integer character, MonsterGroup& group, Integer& hits, Integer& binding) {
    Character& c = gudtCharacters(character);
    // Hits of 0 or less stop the loop before the first slot. When all four slots are taken the
    // monster is not added and the caller is not told, so kelcharFreeCompanionSlots is the way to
    // find out beforehand.
    for (Integer s = 0; s <= 3 && hits > 0; ++s) {
        CharCompanion& comp = c.Companions(s);
        if (comp.Monster != kNoCompanion) continue;
        const MonsterRecord& m = gudtMonsters(group.MonsterIndex);
        comp.Monster = group.MonsterIndex;
        comp.Code = m.Code;
        // The current hits come from the caller and the maximum from the group, so a wounded
        // monster joins wounded.
        comp.Hits = hits;
        comp.MaxHits = group.MaxHits;
        comp.Alignment = group.Alignment;
        comp.Attack = group.Attack;
        comp.Defence = group.Defence;
        comp.Binding = binding <= 0 ? binding : bindingOfSpell(binding);
        comp.IDLevel = kelGetMonsterIDLevel(character, m.Level, m.PowerLevel, -1);
        break;
    }
    kelcharShowCompanions(character);
}

// Unlike kelcharAddCompanion, which copies the figures of a group already met, this takes them
// from the monster table and puts the result in no slot.
CharCompanion kelcharNewCompanion(Integer monster) {
    const MonsterRecord& m = gudtMonsters(monster);
    CharCompanion comp;
    comp.Monster = monster;
    comp.Code = m.Code;
    comp.Hits = comp.MaxHits = m.AverageHits;
    comp.Alignment = m.Alignment;
    comp.Attack = m.Attack;
    comp.Defence = m.Defence;
    return comp;
}

Integer kelcharFreeCompanionSlots(Integer character) {
    Integer n = 0;
    for (Integer s = 0; s <= 3; ++s)
        if (gudtCharacters(character).Companions(s).Monster == kNoCompanion) ++n;
    return n;
}

Integer kelcharCountCompanions() {
    Integer n = 0;
    // Asked first, because an array that was never allocated has no bounds to loop over.
    if (!gudtCharacters.allocated()) return 0;
    for (long i = gudtCharacters.LBound(); i <= gudtCharacters.UBound(); ++i) {
        // The member counts whatever its state, but a companion only with hits left: two members
        // with one living and one dead companion make 3.
        ++n;
        for (Integer s = 0; s <= 3; ++s) {
            const CharCompanion& comp = gudtCharacters(i).Companions(s);
            if (occupied(comp) && comp.Hits > 0) ++n;
        }
    }
    return n;
}

std::string kelcharCompanionName(Integer character, Integer slot) {
    const std::string name = gudtCharacters(character).Companions(slot).Name.trimmed();
    if (name.empty()) return "Companion #" + vb::CStr(slot + 1);
    return "\"" + name + "\"";
}

void kelcharGetCarry(Integer character) {
    kelGuard("MAINMOD2:kelcharGetCarry", ".", [&] {
        Integer best = -1;
        // A roster character in the arms (4 and up) is never swapped for a companion; -1 and the
        // slots 0 to 3 go on to the choice.
        if (gudtCharacters(character).Carrying < 4) {
            best = chooseBody(character);
            // A body already carried is not lifted again, which spares a second message and size
            // test.
            if (best >= 0 && best != gudtCharacters(character).Carrying) carry(character, best);
        }
        // Must come after the choice: it spares only the slot named by the carrying word, so
        // running it first would throw away the bodies to choose from.
        dropOtherBodies(character);
        if (best >= 0) kelcharShowCompanions(character);
    });
}

void kelcharUpdateCarried(Integer rosterIndex, Integer chance, Integer mode) {
    kelTry(
        [&] {
            CharFile file;
            CharRosterEntry& entry = gudtCharRoster(rosterIndex);
            Character stored;
            // The whole record is read before it is changed, so that the fields not touched here
            // survive the write. A failed read leaves the roster entry as it was.
            file.read(entry.RecordNo, stored);
            const Character& acting = gudtCharacters(giActiveChar);
            stored.X = acting.X;
            stored.Y = acting.Y;
            stored.DungeonLevel = acting.DungeonLevel;
            // With a chance of 0 or less the character is only moved, and a raise offer already
            // stored stays in place.
            if (chance > 0) {
                stored.RaiseChance = chance;
                stored.RaiserName = acting.Name.trimmed();
                stored.RaiseKind = mode;
                entry.RaiseChance = chance;
            }
            entry.Area = acting.Area;
            entry.DungeonLevel = acting.DungeonLevel;
            stored.Area = acting.Area;
            file.write(entry.RecordNo, stored);
        },
        [](const vb::Error& e) {
            // The error ends here: it is reported and the player is told what to do, but the
            // caller gets no sign of it.
            kelReportError("Error '" + e.Description + "' updating Character Carried!");
            kelAddMessage("Drop and pick up again. Err=" + vb::Str(e.Number));
        });
}

}  // namespace keldar
