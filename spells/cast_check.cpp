/*
 * Decides whether a cast may start, testing from the character outwards: guild knowledge, spell
 * level and statistics, then spell points, the monsters in the room and the square. The first test
 * that fails ends the check with answer 0. The later part also changes the game: it can cancel the
 * queued action, turn peaceful monsters hostile and load the fight. A caller that merely wants to
 * know must therefore set quiet, which stops before any of that.
 */
#include "spells/cast_check.h"

#include "characters/game_state.h"
#include "characters/queued_actions.h"
#include "combat/combat_actions.h"
#include "combat/fight_setup.h"
#include "dungeon/dungeon_notices.h"
#include "dungeon/maze_file.h"
#include "dungeon/perception.h"
#include "monsters/room_groups.h"
#include "monsters/room_notices.h"
#include "platform/vb/vb.h"
#include "spells/spell_lookups.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"
#include "startup/screen_state.h"
#include "startup/vocabulary.h"

namespace keldar {

namespace {

// Spell numbers from here up mean an item's spell: 1004 is position 4 in gudtSpells.
constexpr vb::Integer kItemSpells = 1000;
constexpr vb::Integer kSlowCast = 8;  // casting time from which a spell cannot start a fight

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// One and the same guild must meet both conditions: the character holds a level there, and its
// entry for the spell is above 0.
bool knows(const Character& c, const SpellRecord& s) {
    for (long g = 0; g < giNumGuilds; ++g)
        if (c.Guilds(g).Level > 0 && s.GuildLevels(g) > 0) return true;
    return false;
}

// A guild level counts half, rounded up, against the level at which that guild teaches the spell:
// level 5 gives Int(3.0) = 3, level 4 gives Int(2.5) = 2. Levels in different guilds are not added
// together.
bool levelReached(const Character& c, const SpellRecord& s) {
    for (long g = 0; g < giNumGuilds; ++g) {
        const vb::Integer level = c.Guilds(g).Level;
        const vb::Integer teach = s.GuildLevels(g);
        if (level >= 1 && teach >= 1 && vb::Int(level / 2.0 + 0.5) >= teach) return true;
    }
    return false;
}

// The first statistic that falls short, or -1.
int shortStatistic(const Character& c, const SpellRecord& s) {
    // The modifier counts towards the minimum, so a bonus can make up for a low base value.
    for (vb::Integer i = 0; i <= 5; ++i)
        if (c.Stats(i) + c.StatMods(i) < s.MinStats(i)) return i;
    return -1;
}

}  // namespace

vb::Integer kelcharCheckCast(vb::Integer character, vb::Integer spell, vb::Integer freeCast, vb::Integer quiet) {
    vb::Integer answer = 0;
    kelGuard("MAINMOD2:kelcharCheckCast", "!", [&] {
        if (spell >= kItemSpells) spell = static_cast<vb::Integer>(spell - kItemSpells);
        const Character& c = gudtCharacters(character);
        const SpellRecord& s = gudtSpells(spell);
        const std::string name = vb::RTrim(c.Name.str());
        const std::string sp = quoted(s.Name);
        const bool shown = character == giCurrentChar;
        CombatAction& action = gudtCombatActions(character);
        // itemSlotToo is set for refusals over the monsters present, which can also meet an item's
        // spell. The refusals that freeCast skips leave the item slot alone.
        auto refuse = [&](const std::string& current, const std::string& other, bool itemSlotToo) {
            if (quiet != 0) return;
            kelAddMessage(shown ? current : other);
            action.Spell = -1;
            if (itemSlotToo) action.ItemSlot = -1;
        };

        if (freeCast == 0) {
            if (!knows(c, s))
                return refuse("You do not know " + sp + ".", quoted(name) + " does not know " + sp + ".", false);
            if (!levelReached(c, s))
                return refuse("Spell Level too low to cast " + sp + "!",
                              quoted(name) + ", your Spell Level is too low to cast " + sp + "!", false);
            const int st = shortStatistic(c, s);
            if (st >= 0)
                return refuse("Your " + gsStatNames(st) + " is too low to cast " + sp + "!",
                              name + "s " + gsStatNames(st) + " is too low to cast " + sp + "!", false);
        }
        if (quiet != 0) {
            answer = -1;
            return;
        }
        if (freeCast == 0 && kelcharGetSpellPoints(character, spell) > c.SpellPoints)
            return refuse("Not enough spell points to cast " + sp + "!",
                          name + " doesn't have enough spell points to cast " + sp + "!", false);
        const vb::Integer cls = kelGetSpellClass(spell);
        const MonsterCount monsters = monCountMonsters();
        MonsterGroup& first = gudtRoomGroups(0);
        if (monsters > 0 && first.Hostile == 1 && cls == 1)
            return refuse(sp + " is a Non-Combat Spell!", sp + " is a Non-Combat Spell, " + name + ".", true);
        const vb::Long square = kelmazGetSquareFlags(kelmazGetCharSquare(character));
        const vb::Currency word(static_cast<long>(square));
        // Either flag stops the cast, an item's included. This path does not go through refuse: it
        // resets the queued action as a whole and marks the square's anti-magic as perceived
        // before the map is redrawn.
        if (TestBit(SquareFlags::Extinguish, word) || TestBit(SquareFlags::AntiMagic, word)) {
            kelAddMessage("Anti-Magic area!");
            kelmazPerceiveSquare(SquareFlags::AntiMagic, -1);
            if (gbAutoMapOpen != 0) kelAutomapUpdateMap(3);
            kelmulSetCombatAction(character, -1);
            return;
        }
        if (cls != 1) {
            // The count can be Empty as well as 0. With no monsters a class 0 spell is refused,
            // while the classes other than 0 and 1 pass.
            if (monsters.IsEmpty() || monsters <= 0) {
                if (cls == 0) return refuse(sp + " is a Combat Spell!", sp + " is a Combat Spell!", true);
            } else if (s.Level >= kSlowCast) {
                if (first.Hostile == 0)
                    return refuse(sp + " Takes too long to throw when peaced, " + name + ".",
                                  sp + " Takes too long to throw when peaced, " + name + ".", true);
                monShowMonsters(c.Area);
            } else {
                if (first.Hostile == 0) {
                    first.Hostile = 1;
                    kelmulLoadFight(-1);
                }
                monShowMonsters(c.Area);
            }
        }
        monShowCursor();
        answer = -1;
    });
    return answer;
}

}  // namespace keldar
