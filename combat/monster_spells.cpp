/*
 * Decides whether a monster casts, which spell it picks, and how much damage spells and special
 * attacks do. A caster is first tested for a castable class, then a spell is chosen, and its index
 * goes to the damage calculation, which serves party members and companions as casters too. Damage
 * is built from the caster's level and health, varied by a draw, and then cut by the victim's
 * resistances and immunities. The results are just returned: taking them off someone's hits is
 * left to the caller.
 */
#include "combat/monster_spells.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "characters/guild_abilities.h"
#include "combat/combat_actions.h"
#include "monsters/room_groups.h"
#include "platform/vb/vb.h"
#include "spells/spell_lookups.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"
#include "startup/sound_cues.h"

namespace keldar {

namespace {

constexpr long kCastableClasses = 23;
enum : long { BreatheFire = 3, BreatheCold = 4, SpitAcid = 5, Electrocute = 6 };  // attack kinds
enum : long { Fire = 0, Cold = 1, Electrical = 2, Acid = 10 };                    // resistances
enum : long { AllMagic = 2, CharmResistant = 3 };                                 // protections
constexpr vb::Integer kCharmClass = 7;
constexpr vb::Integer kKillingMode = 100;

double ratio(double hits, double maxHits) {
    // Raises Visual Basic's error instead of producing an infinity, so the guard around the spell
    // calculation stops it and the result stays 0.
    if (maxHits == 0) vb::raise(vb::errDivisionByZero);
    return hits / maxHits;
}

// The victim of a cast: a party member or a monster kind, with its hits.
struct Victim {
    // Exactly one of the two pointers is set by victimOf, and resistance() relies on that.
    const Character* member = nullptr;
    const MonsterRecord* monster = nullptr;
    double hits = 0;
    vb::Integer resistance(long kind) const { return member ? member->Resistances(kind) : monster->Resistances(kind); }
};

const MonsterRecord& targetGroupMonster(vb::Integer character) {
    return gudtMonsters(gudtRoomGroups(gudtCombatActions(character).TargetGroup).MonsterIndex);
}

Victim victimOf(vb::Integer character, vb::Integer source, vb::Integer companion, vb::Integer other) {
    const Character& c = gudtCharacters(character);
    Victim v;
    // The source says who casts at whom: 0 or more is a room group against the member or a
    // companion slot, -1 goes to the member's target group, -2 to the member other, and lower
    // values to that member's companions, so -5 means slot 2.
    if (source >= 0 && companion < 0) {
        v.member = &c;
        v.hits = c.Hits;
    } else if (source >= 0) {
        const CharCompanion& k = c.Companions(companion);
        v.monster = &gudtMonsters(k.Monster);
        v.hits = k.Hits;
    } else if (source == -1) {
        const MonsterGroup& g = gudtRoomGroups(gudtCombatActions(character).TargetGroup);
        v.monster = &gudtMonsters(g.MonsterIndex);
        v.hits = g.Hits;
    } else if (source == -2) {
        v.member = &gudtCharacters(other);
        v.hits = v.member->Hits;
    } else {
        const CharCompanion& k = gudtCharacters(other).Companions(-3 - source);
        v.monster = &gudtMonsters(k.Monster);
        v.hits = k.Hits;
    }
    return v;
}

// The share is a fraction, not a percentage, and one above 1 gives a negative result that the
// caller has to limit.
vb::Integer reduced(vb::Integer d, double share) { return vb::CInt(d - d * share); }

}  // namespace

bool monCanCast(vb::Integer monster) {
    const MonsterRecord& m = gudtMonsters(monster);
    for (long c = 0; c < kCastableClasses; ++c)
        if (m.SpellLevels(c) > 0) return true;
    return false;
}

vb::Integer monChooseSpell(vb::Integer monster) {
    const MonsterRecord& m = gudtMonsters(monster);
    long spellClass = -1;
    // Drawing until a known class turns up gives the known classes equal chances. The limit on
    // tries stops the loop for a monster that has none.
    for (int tries = 1; spellClass < 0; ++tries) {
        long c = static_cast<long>(vb::Int(kCastableClasses * vb::Rnd()));
        if (m.SpellLevels(c) > 0) spellClass = c;
        else if (tries > 1000) return -1;
    }
    const int p = m.PowerLevel;
    const int highest = p + 1;
    // The spell level may lie from a third below the monster's power to one above: power 6 allows
    // 4 to 7, and power 1 allows 1 to 2.
    const int lowest = std::max<int>(vb::CInt(static_cast<vb::Single>(p - p / 3.0)), 1);
    std::vector<vb::Integer> candidates;
    for (long j = 0; j < giNumSpells; ++j) {
        const SpellRecord& s = gudtSpells(j);
        if (s.Class == spellClass && s.Level >= lowest && s.Level <= highest)
            candidates.push_back(static_cast<vb::Integer>(j));
    }
    if (candidates.empty()) return -1;
    if (static_cast<vb::Single>(100 * vb::Rnd()) > m.CastChance) return -1;
    // Rnd stays below 1, so the index stays below the number of candidates.
    vb::Integer s = candidates[static_cast<std::size_t>(vb::Int(vb::Rnd() * candidates.size()))];
    // Tested after the draw and without another try, so picking a spell that does no damage costs
    // the monster its cast.
    if (gudtSpells(s).DamageBase <= 0 || gudtSpells(s).DamageSpread <= 0) return -1;
    kelPlaySpellSound(s);
    return s;
}

vb::Integer monGetSpellHits(vb::Integer character, vb::Integer& spell, vb::Integer source, vb::Integer companion,
                            vb::Integer other) {
    vb::Integer result = 0;
    kelGuard("MONSMOD:monGetSpellHits", "", [&] {
        const bool average = spell < 0;
        // A negative index asks for the average without a damage draw. The sign is also turned in
        // the caller's variable, which holds the plain index afterwards.
        if (average) spell = static_cast<vb::Integer>(-spell);
        const SpellRecord& sp = gudtSpells(spell);
        const Character& c = gudtCharacters(character);

        double level = 0;
        double h = 1;
        bool fullHealth = false;
        if (source >= 0) {
            const MonsterGroup& g = gudtRoomGroups(source);
            // Monsters cast with a quarter of their level, rounded down, so 30 counts as 7;
            // companions below get a sixth.
            level = vb::Int(gudtMonsters(g.MonsterIndex).Level / 4.0);
            h = ratio(g.Hits, g.MaxHits);
        } else if (source == -1 && companion == -1) {
            if (other == 0) {
                level = kelcharGetSpellLevel(character, spell);
            } else if (other > 0) {
                // A positive other is itself the caster level here, taken at full health. A
                // negative one stands for half the current guild's level, with odd levels rounded
                // up: 7 gives 4.
                level = other;
                fullHealth = true;
            } else {
                level = vb::Int(c.Guilds(c.Guild).Level / 2.0 + 0.5);
            }
            if (!fullHealth) h = ratio(c.Hits, c.MaxHits);
        } else {
            const CharCompanion& k = c.Companions(companion);
            level = vb::Int(gudtMonsters(k.Monster).Level / 6.0);
            h = ratio(k.Hits, k.MaxHits);
        }
        // Health scales the level between one half at no hits and the whole at full hits.
        const vb::Single g = fullHealth ? 1.0f : static_cast<vb::Single>(h * 100 / 200 + 0.5);
        // The lower limit of 1 keeps the division by l * l further down defined.
        const double l = std::clamp<double>(vb::CInt(g * level), 1, 255);
        const auto r = static_cast<vb::Single>(std::log(l + 1) / std::log(5.0));
        const double d = sp.DamageBase;
        // At l = 4, r is 1, so base 10 and spread 5 give u = 10 + 10 + 2 = 22 and w = 21.81. The
        // average is then 22 - 5 = 17, and a drawn hit lies between 11 and 21.
        const auto u = static_cast<vb::Single>(d * r + d + vb::Int(l / 10 * sp.DamageSpread));
        const double w = u - (l - 1) / (l * l);
        if (average) {
            result = vb::CInt(vb::Int(u - vb::Int(w / 2 / 2)));
            return;
        }
        double f = vb::Int(u - (vb::Int(vb::Rnd() * w / 2) + 1));
        const Victim victim = victimOf(character, source, companion, other);
        // Resistance 25 turns 20 into 15. Above 100 the result is negative, and the next line
        // makes it 0.
        if (sp.Resistance >= 0) f = vb::Round((1 - victim.resistance(sp.Resistance) / 100.0) * f);
        if (f < 1) f = 0;
        // A room group casting at the member skips these immunities, which belong to monsters.
        if (!(source >= 0 && companion == -1)) {
            if (companion == -1 && sp.Class == kCharmClass &&
                targetGroupMonster(character).Protections(CharmResistant) > 0)
                f = 0;
            // The victim's own monster decides its immunities; a party member has none of them.
            const MonsterRecord* immune = victim.monster;
            if (immune && immune->Protections(AllMagic) > 0) f = 0;
            if (sp.EffectMode >= 75 && sp.EffectMode <= 99) {
                const MonsterRecord& kind = immune ? *immune : targetGroupMonster(character);
                // Such a spell harms a single monster type: EffectMode 78 works on the type whose
                // Value is 3 and does nothing to others.
                if (gudtMonsterTypes(kind.MonsterType).Value != sp.EffectMode - 75) f = 0;
            }
        }
        // Cast by a room group, this mode kills or does nothing: against 30 hits a result of 29
        // becomes 0, while 30 stands.
        if (source >= 0 && sp.EffectMode == kKillingMode && victim.hits - f > 0) f = 0;
        result = vb::CInt(f);
    });
    return result;
}

vb::Integer monGetSpecialHits(vb::Integer kind, vb::Integer attacker, vb::Integer& target) {
    vb::Integer d = 0;
    kelTry(
        [&] {
            const Character* member = nullptr;
            const MonsterRecord* monster = nullptr;
            double t = 0;
            if (target < 0) {
                // Members are passed as -1 for member 0, -2 for member 1 and so on, and the
                // caller's variable is changed to the plain index. Values from 0 up are monster
                // kinds.
                target = static_cast<vb::Integer>(-(target + 1));
                member = &gudtCharacters(target);
                t = kelcharGetMaxGuildLevel(target);
            } else {
                monster = &gudtMonsters(target);
                t = monster->Level;
            }
            auto resistance = [&](long k) { return member ? member->Resistances(k) : monster->Resistances(k); };
            const MonsterRecord& a = gudtMonsters(attacker);
            const double lvl = a.Level;
            // Level 9 against level 20 gives s = Int(38.58 - 2 + 1) = 37. With a draw of 0.5,
            // breath is then (9 + 9.25) * 0.7, rounded to 13.
            const double s = vb::Int((vb::Log(lvl + 1) + (lvl + 1) / 15) / std::log(1.08) - t / 10 + 1);
            auto roll = [&](double part) { return vb::Int((s * vb::Rnd() + 1) / 2) + s * part; };
            if (kind == SpecialAttack::Breath) {
                d = vb::CInt(roll(0.25) * 0.7);
                if (a.AttackKinds(BreatheFire) > 0 && resistance(Fire) > 0)
                    d = reduced(d, resistance(Fire) / 2.0 * 0.01 * a.AttackKinds(BreatheFire));
                else if (a.AttackKinds(BreatheCold) > 0 && resistance(Cold) > 0)
                    d = reduced(d, resistance(Cold) / 2.0 * 0.01 * a.AttackKinds(BreatheCold));
            } else if (kind == SpecialAttack::Spit || kind == SpecialAttack::Electric) {
                const bool spit = kind == SpecialAttack::Spit;
                d = vb::CInt(roll(0.5) * 0.7 * a.AttackKinds(spit ? SpitAcid : Electrocute));
                const vb::Integer r = resistance(spit ? Acid : Electrical);
                if (r > 0) d = reduced(d, r / 2.0 * 0.01);
            }
        },
        [](const vb::Error& e) { kelAddMessage("Error " + e.Description + " occurred in MONSMOD:monGetSpecialHits"); });
    // A resistance strong enough to push the damage below 0 stops it, never heals.
    return std::max<vb::Integer>(d, 0);
}

}  // namespace keldar
