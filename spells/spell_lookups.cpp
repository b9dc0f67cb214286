/*
 * Answers questions about spells by combining the spell table with a character's guild levels, and
 * finds spells by name or number. Level, guild and cost share one test of which guilds count, but
 * choose differently among them: the first two take the highest spell level, the cost takes the
 * cheapest guild. Spells are passed around as positions in the table, which the two finders
 * return.
 */
#include "spells/spell_lookups.h"

#include <algorithm>

#include "combat/combat_actions.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"

namespace keldar {

// Shared state that keeps its old value when a lookup finds no qualifying guild, so it is
// meaningful only after kelcharGetSpellLevel returned more than 0.
vb::Integer giSpellLevelGuild = 0;

namespace {

// The spell level a guild level gives.
long guildSpellLevel(vb::Integer guildLevel) { return static_cast<long>(vb::Int(guildLevel / 2.0 + 0.5)); }

// A teaching level of 0 means the guild does not teach the spell. Any level in a teaching guild is
// enough; it is not compared with the teaching level.
bool qualifies(const Character& c, const SpellRecord& s, long g) {
    return s.GuildLevels(g) > 0 && c.Guilds(g).Level > 0;
}

void bestGuild(vb::Integer character, vb::Integer spell, vb::Integer& level, vb::Integer& guild) {
    level = 0;
    guild = 0;
    const Character& c = gudtCharacters(character);
    const SpellRecord& s = gudtSpells(spell);
    for (long g = 0; g < giNumGuilds; ++g) {
        if (!qualifies(c, s, g)) continue;
        vb::Integer sl = static_cast<vb::Integer>(guildSpellLevel(c.Guilds(g).Level));
        // The strict comparison lets the lower guild index win a tie: guild levels 7 and 8 both
        // give spell level 4, so the first one found stays.
        if (sl > level) {
            level = sl;
            guild = static_cast<vb::Integer>(g);
        }
    }
}
}  // namespace

vb::Integer kelcharGetSpellLevel(vb::Integer character, vb::Integer spell) {
    vb::Integer level, guild;
    bestGuild(character, spell, level, guild);
    if (level > 0) giSpellLevelGuild = guild;
    return level;
}

// Returns the guild without touching giSpellLevelGuild. Guild 0 is a real index too, so a 0 here
// does not by itself tell whether a guild qualified.
vb::Integer kelcharGetSpellGuild(vb::Integer character, vb::Integer spell) {
    vb::Integer level, guild;
    bestGuild(character, spell, level, guild);
    return guild;
}

vb::Integer kelcharGetSpellPoints(vb::Integer character, vb::Integer spell) {
    vb::Integer result = 0;
    kelGuard("MAINMOD2:kelcharGetSpellPoints", "", [&] {
        if (spell < 0) {
            gudtCombatActions(character).Spell = -1;
            return;
        }
        const Character& c = gudtCharacters(character);
        const SpellRecord& s = gudtSpells(spell);
        long cost = 0;
        long floor = -1;  // none yet
        for (long g = 0; g < giNumGuilds; ++g) {
            if (!qualifies(c, s, g)) continue;
            long t = s.GuildLevels(g);
            // The lower bound keeps the division below from ever dividing by zero.
            long level = std::clamp(guildSpellLevel(c.Guilds(g).Level), 1L, 255L);
            long candidate = static_cast<long>(vb::Int(static_cast<double>(t) / level * s.GuildCosts(g) * 1.9));
            // A cost of 0 can only mean that no guild has been taken yet, because the floor raises
            // each accepted cost to at least 1.
            if (cost != 0 && candidate > cost) continue;
            cost = candidate;
            if (floor < 0 || t < floor) floor = t;
            // For example, teaching level 10, spell level 4 and guild cost 2 give Int(9.5) = 9,
            // raised to the floor of 10. A second guild with 6, 5 and 3 gives Int(6.84) = 6, which
            // replaces it and lowers the floor to 6.
            if (cost < floor) cost = floor;
        }
        result = vb::CInt(static_cast<double>(cost));
    });
    return result;
}

vb::Integer kelGetSpellClass(vb::Integer spell) {
    const SpellRecord& s = gudtSpells(spell);
    bool nonCombat = s.DamageBase == 0 || s.Class == 9 || s.Class == 21 || s.Class == 22;
    // Tested before the result above is used, so modes 7 and 10 are allowed in both situations
    // whatever their damage or class.
    if (s.EffectMode == 7 || s.EffectMode == 10) return SpellClass::Either;
    return nonCombat ? SpellClass::NonCombat : SpellClass::Combat;
}

vb::Integer kelcharFindSpellByName(const std::string& text) {
    const std::string typed = vb::UCase(text);
    int matches = 0;
    vb::Integer found = -1;
    for (long p = 0; p < giNumSpells; ++p) {
        const std::string name = vb::UCase(gudtSpells(p).Name);
        if (name.size() < typed.size() || name.compare(0, typed.size(), typed) != 0) continue;
        found = static_cast<vb::Integer>(p);
        // A full match resets the count to 1 and ends the search, so longer names that begin with
        // the same text, met earlier, do not make it ambiguous.
        if (name == typed) {
            matches = 1;
            break;
        }
        ++matches;
    }
    if (matches == 0) {
        kelAddMessage("Spell not found!");
        return -1;
    }
    if (matches > 1) {
        kelAddMessage("Spell name is ambiguous!");
        return -1;
    }
    return found;
}

// Turns a spell's own number into its table position, the form the other lookups expect. If a
// number occurs twice, the first position is returned.
vb::Integer kelcharGetSpellFromIndex(vb::Integer number) {
    vb::Integer result = -1;
    kelGuard("MAINMOD2:kelcharGetSpellFromIndex", "", [&] {
        for (long p = 0; p < giNumSpells; ++p) {
            if (gudtSpells(p).Number == number) {
                result = static_cast<vb::Integer>(p);
                return;
            }
        }
    });
    return result;
}

}  // namespace keldar
