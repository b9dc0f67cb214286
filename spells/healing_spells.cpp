// Healing of characters and companions, curing poison and disease, lifting paralysis.
#include <algorithm>
#include <cmath>

#include "characters/attack_defence.h"
#include "characters/character_notices.h"
#include "characters/companions.h"
#include "characters/wording.h"
#include "combat/combat_actions.h"
#include "monsters/room_notices.h"
#include "platform/vb/vb.h"
#include "spells/cast_families.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "startup/messages.h"
#include "startup/sound_cues.h"

namespace keldar {

namespace {

using vb::Integer;

// Spells of this class take half of what they heal from a second, chosen character or companion.
constexpr Integer kLifeForceClass = 21;
// Indexes into a character's Conditions; the next list indexes Resistances.
enum : Integer { Poisoned = 0, Diseased = 1, Paralyzed = 2 };
enum : Integer { ResistDisease = 4, ResistPoison = 5 };

// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
Integer roundHalfEven(double v) { return vb::CInt(v); }

}  // namespace

bool castHealing(SpellCast& cast) {
    const SpellRecord& s = gudtSpells(cast.spell);
    const Integer D = s.DamageBase;
    const Integer B = s.DamageSpread;
    // A spell without a healing base does nothing but still counts as cast.
    if (D <= 0) return true;
    Character& caster = gudtCharacters(cast.caster);
    // A party cast covers the characters, not their companions. A single target makes first and
    // last equal, so the loop runs once even for a companion's negative number.
    Integer first = 0, last = static_cast<Integer>(gudtCharacters.UBound());
    if (!cast.party) {
        first = last = kelAskSpellTarget(cast, "Cast on Who?", QuestionMode::SpellHeal);
        if (first == -1) return false;
        // The slot is tested first because a character's number gives no valid companion index.
        if (companionOf(first) >= 0 && caster.Companions(companionOf(first)).Hits < 1) {
            kelAddMessage("Companion is Dead!");
            return false;
        }
    }
    Integer source = -1;
    bool lifeForce = false;
    if (s.Class == kLifeForceClass) {
        source = kelAskSpellTarget(cast, "Use whose Life Force?", QuestionMode::SpellHeal);
        if (source == -1) return false;
        if (companionOf(source) >= 0 && caster.Companions(companionOf(source)).Hits < 1) {
            kelAddMessage("Companion is Dead!");
            return false;
        }
        lifeForce = true;
    }
    // Level 0 would break both the logarithm and the division by L * L.
    Integer L = std::max<Integer>(cast.L, 1);
    for (Integer t = first; t <= last; ++t) {
        cast.target = t;
        // With D = 10, B = 5 and L = 10, r0 is 20, r is 25 and spread is 24.91. The roll is then 1
        // to 13, so the target regains 12 to 24 hits. Each target gets its own roll.
        const float r0 = static_cast<float>(D * std::log10(static_cast<double>(L)) + D);
        const float r = static_cast<float>(r0 + vb::Int(L / 10.0 * B));
        const float spread = static_cast<float>(r - (L - 1.0) / (static_cast<double>(L) * L));
        const double roll = vb::Int(vb::Rnd() * spread / 2) + 1;
        double heal = vb::Int(r - roll);
        if (lifeForce) {
            const Integer sc = companionOf(source);
            if (sc >= 0) {
                CharCompanion& comp = caster.Companions(sc);
                // The source pays half the healing, and a companion must keep at least 1 hit.
                // Healing 30 takes a companion from 20 hits to 5.
                if (comp.Hits - heal / 2 >= 1) {
                    comp.Hits = roundHalfEven(comp.Hits - heal / 2);
                } else {
                    kelAddMessage("You just killed " + kelcharCompanionName(cast.caster, sc) + "!");
                    // Read before the hits are zeroed: a dying companion gives twice what it had
                    // left, so 10 hits heal 20 instead of 30.
                    heal = 2.0 * comp.Hits;
                    comp.Hits = 0;
                    kelPlayMonsterDeathSound(comp.Monster);
                    kelcharGetCarry(cast.caster);
                }
            } else {
                Character& src = gudtCharacters(source);
                // A character may drop to exactly 0 but is never killed here; too few hits refuse
                // the cast instead of shrinking the healing.
                if (src.Hits - heal / 2 >= 0) {
                    // Paid before the target is healed, so a character healing itself gains half:
                    // 20 hits with a heal of 12 go to 14, then 26.
                    src.Hits = roundHalfEven(src.Hits - heal / 2);
                } else {
                    kelAddMessage(source == t
                                      ? std::string("You don't have the strength to cast the spell...")
                                      : kelQuotedName(source) + " doesn't have the strength to serve as a source...");
                    return false;
                }
            }
        }
        if (companionOf(t) >= 0) {
            CharCompanion& comp = caster.Companions(companionOf(t));
            comp.Hits = static_cast<Integer>(std::min<double>(comp.Hits + heal, comp.MaxHits));
            kelcharShowCompanions(cast.caster);
            continue;
        }
        Character& c = gudtCharacters(t);
        c.Hits = static_cast<Integer>(std::min<double>(c.Hits + heal, c.MaxHits));
        // Mode 18 also clears poison and disease. Companions have already left the loop pass
        // above.
        if (cast.mode == 18) c.Conditions(Poisoned) = c.Conditions(Diseased) = 0;
    }
    if (lifeForce) {
        if (companionOf(source) >= 0) kelcharShowCompanions(cast.caster);
        else kelPlayWave(Sound::EerieSting);
    }
    kelcharStats(SheetForce::Always, SheetSection::Hits);
    return true;
}

bool castCure(SpellCast& cast) {
    // Mode 1 cures poison, any other mode disease.
    const bool poison = cast.mode == 1;
    const Integer target = kelAskSpellTarget(cast, "Cast on Who?", QuestionMode::Spell);
    if (target == -1) return false;
    // Companions carry no poison or disease: there is nothing to cure.
    if (target < 0) {
        kelAddMessage(poison ? "There is no Poison to cure!" : "There is no Disease to cure!");
        return false;
    }
    Character& c = gudtCharacters(target);
    // A reference, so each reduction below lands directly in the character's record.
    Integer& strength = c.Conditions(poison ? Poisoned : Diseased);
    if (strength <= 0) {
        strength = 0;
        kelAddMessage(poison ? "There is no Poison to cure!" : "There is no Disease to cure!");
        return false;
    }
    const double T = gudtSpells(cast.spell).Level;
    const Integer R = c.Resistances(poison ? ResistPoison : ResistDisease);
    bool removed = false;
    // Each success removes one point and raises the next chance, as strength counts against it.
    // The first failure or reaching 0 ends the loop.
    for (;;) {
        // L = 51 and T = 3 give 40 * ln 4 + 50 = 105. A resistance of 20 makes it 126, and a
        // strength of 10 takes off 100, leaving 26 in 100; at strength 9 it is 36.
        Integer chance = vb::CInt(cast.L / 255.0 * 200 * std::log(T + 1) + 50);
        if (R > 0) chance = vb::CInt(chance + R / 100.0 * chance);
        chance = vb::CInt(chance - strength / 5.0 * 50);
        // There is always some hope and some risk, with disease the harder one to shift.
        chance = poison ? std::clamp<Integer>(chance, 5, 75) : std::clamp<Integer>(chance, 2, 65);
        // The roll is 0 to 99, so a chance of 26 succeeds on exactly 26 values.
        if (vb::Int(vb::Rnd() * 100) >= chance) break;
        strength = static_cast<Integer>(strength - 1);
        removed = true;
        if (strength == 0) break;
    }
    const std::string what = poison ? "poison" : "Disease";
    if (!removed) kelAddMessage("The spell had no affect on the " + what + "...");
    else if (strength == 0) kelAddMessage("The " + what + " was removed!");
    else kelAddMessage("The " + what + " was not entirely removed, but has been reduced...!");
    cast.posted = true;
    cast.target = -1;
    return true;
}

bool castRemoveParalysis(SpellCast& cast) {
    // Cleared before the question, so the queued spell is gone even if the player cancels.
    gudtCombatActions(cast.caster).Spell = -1;
    monShowCursor();
    const Integer target = kelAskSpellTarget(cast, "Cast on Who?", QuestionMode::SpellHeal);
    if (target == -1) return false;
    cast.target = target;
    // Companions carry no paralysis: one chosen is only named in the closing message.
    if (target >= 0 && gudtCharacters(target).Conditions(Paralyzed) > 0) {
        monSetTempModifiers(target, 1, 0);
        kelcharStats(SheetForce::WhenActing, SheetSection::Conditions);
    }
    return true;
}

}  // namespace keldar
