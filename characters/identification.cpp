#include "characters/identification.h"

#include <cmath>

#include "characters/guild_abilities.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"

namespace keldar {

vb::Single kelcharGetIDSkill(vb::Integer character) {
    vb::Single skill = 0;
    kelGuard("MAINMOD2:kelcharGetIDSkill", ".", [&] {
        vb::Integer L = kelcharGetMaxGuildLevel(character);
        if (L == 0) return;
        const Character& c = gudtCharacters(character);
        skill = static_cast<vb::Single>((c.Stats(1) + c.Stats(2) + c.StatMods(1) + c.StatMods(2)) / 2.0 *
                                        std::log((L + 5) / 10.0 + 1));
    });
    return skill;
}

vb::Integer kelGetMonsterIDLevel(vb::Integer character, vb::Integer level, vb::Integer power, vb::Integer plain) {
    double x = std::log((level + 5) / 10.0 + 1);
    if (!std::isfinite(x)) vb::raise(vb::errInvalidCall);
    long d = vb::CLng((power + 30) * x);
    if (plain == 0) d = vb::CLng(d * 1.5);
    long s = vb::CLng(kelcharGetIDSkill(character) - d);
    if (s >= 0) return 0;
    if (s >= -4) return 1;
    if (s >= -14) return 2;
    return 3;
}

}  // namespace keldar
