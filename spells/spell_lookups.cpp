#include "spells/spell_lookups.h"

#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"

namespace keldar {

vb::Integer giSpellLevelGuild = 0;

namespace {
void bestGuild(vb::Integer character, vb::Integer spell, vb::Integer& level, vb::Integer& guild) {
    level = 0;
    guild = 0;
    const Character& c = gudtCharacters(character);
    for (long g = 0; g < giNumGuilds; ++g) {
        vb::Integer gl = c.Guilds(g).Level;
        if (gudtSpells(spell).GuildLevels(g) <= 0 || gl <= 0) continue;
        vb::Integer sl = static_cast<vb::Integer>(vb::Int(gl / 2.0 + 0.5));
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

vb::Integer kelcharGetSpellGuild(vb::Integer character, vb::Integer spell) {
    vb::Integer level, guild;
    bestGuild(character, spell, level, guild);
    return guild;
}

}  // namespace keldar
