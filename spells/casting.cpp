/*
 * Runs one cast from the check to the closing message. kelcharCastSpell takes the item charge,
 * then sends the spell either to the combat spells, which take their own payment, or through
 * runFamily to an effect family chosen by the spell's mode. The SpellCast record carries the
 * working values: a family may change its caster, target and posted flag, and the payment and
 * message afterwards read them back. gbCastingSpell must be cleared on every way out, since a cast
 * begun while it is set does nothing.
 */
#include "spells/casting.h"

#include "characters/character_notices.h"
#include "characters/companions.h"
#include "characters/game_state.h"
#include "characters/item_slots.h"
#include "characters/questions.h"
#include "characters/queued_actions.h"
#include "characters/wording.h"
#include "combat/combat_actions.h"
#include "monsters/room_groups.h"
#include "monsters/room_notices.h"
#include "platform/vb/vb.h"
#include "spells/cast_check.h"
#include "spells/cast_families.h"
#include "spells/combat_spells.h"
#include "spells/place_spells.h"
#include "spells/spell_effects.h"
#include "spells/spell_lookups.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"
#include "startup/sound_cues.h"

namespace keldar {

bool gbCastingSpell = false;

namespace {

using vb::Integer;

// Effect modes from 200 up are the same effects on the whole party: 203 runs as mode 3 with party
// set.
constexpr Integer kWholeParty = 200;

std::string quotedSpell(Integer spell) { return "\"" + vb::RTrim(gudtSpells(spell).Name) + "\""; }

Integer lastSlot() { return static_cast<Integer>(gudtCharacters.UBound()); }

// The closing message when no family reported its own outcome.
std::string closingMessage(SpellCast& cast) {
    // The order of the tests matters. A party spell may have no target, and in modes 20 to 25 the
    // target is a roster position, which must not reach the party lookups further down.
    const std::string spell = quotedSpell(cast.spell);
    // The caster's index can lie past the last slot once the family has run, so no name is read.
    // The reset to 0 stays in the record, and kelcharCastSpell then uses slot 0 for its sound and
    // area tests.
    if (cast.caster > lastSlot()) {
        cast.caster = 0;
        return spell + " was thrown...";
    }
    if (cast.party) return spell + " thrown on the party.";
    if (cast.target == -1) return spell + " thrown.";
    if (companionOf(cast.target) >= 0)
        return spell + " thrown on " + kelcharCompanionName(giActiveChar, companionOf(cast.target)) + ".";
    if (cast.mode >= 20 && cast.mode <= 25)
        return spell + " thrown on \"" + vb::RTrim(gudtCharRoster(cast.target).Name) + "\".";
    if (lastSlot() == 0) return spell + " thrown on yourself.";
    if (cast.target == giActiveChar)
        return kelQuotedName(cast.target) + " threw " + spell +
               (gudtCharacters(cast.target).Sex == 0 ? " on himself." : " on herself.");
    return kelQuotedName(giActiveChar) + " threw " + spell + " on " + kelQuotedName(cast.target) + ".";
}

// The effect family of the mode; false ends the cast unpaid.
bool runFamily(SpellCast& cast) {
    const Integer m = cast.mode;
    // Families that can end the cast unpaid pass on their own answer. Mode 19 always goes on to
    // payment.
    switch (m) {
    case 0:
    case 18: return castHealing(cast);
    case 1:
    case 2: return castCure(cast);
    case 3:
    case 4:
    case 5:
    case 6: return castProtection(cast);
    case 7:
    case 8:
    case 9:
    case 11:
    case 38: return kelcharCastSpell2(cast.caster, cast.spell, cast.levelArg, -1, cast.posted) != 0;
    case 10: return castRemoveParalysis(cast);
    case 12:
    case 13: return castTellWhere(cast);
    case 14: return castLocate(cast);
    case 15: return castFetch(cast);
    case 16:
    case 17: return castSanctuary(cast);
    case 19: kelcharRandomizeVitals(cast.caster); return true;
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25: return castRaiseDead(cast);
    case 30:
    case 31:
    case 37: return castChestSpell(cast);
    case 35:
    case 36: return castOnItem(cast);
    case 39: return castMapAround(cast);
    case 40:
    case 41:
    case 42: return castRaiseBinding(cast);
    case 101:
    case 102: return castSeerSearch(cast);
    case 150: return castBindForLife(cast);
    default: break;
    }
    if (m >= 50 && m <= 60) return castResistance(cast);
    // A mode with no family still counts as cast: the points are paid and the closing message
    // appears.
    return true;
}

}  // namespace

vb::Integer kelAskSpellTarget(const SpellCast& cast, const std::string& question, QuestionMode mode) {
    const std::string title = "Cast \"" + vb::RTrim(gudtSpells(cast.spell).Name) + "\"";
    // The answer arrives as text, and Val takes the number at its start. Callers test for -1
    // before they use it as an index.
    return vb::CInt(vb::Val(kelAskQuestion(title, question, "", mode)));
}

vb::Integer kelcharCastSpell(vb::Integer caster, vb::Integer spell, vb::Integer level, vb::Integer companion) {
    // This test stands outside kelTry so that an ignored second cast cannot clear the flag of the
    // one still running.
    if (gbCastingSpell) return 0;
    Integer result = 0;
    const bool ok = kelTry(
        [&] {
            if (gudtCharacters(caster).DungeonLevel == 0 || spell == -1) return;
            // Kept from before the cast, because the effect may move the caster; the monsters are
            // redrawn at the end only if the area is still the same.
            const Integer area = gudtCharacters(caster).Area;
            // level doubles as freeCast, so a spell cast at a given level skips the tests of
            // knowledge, level, statistics and points. A companion's cast is not checked at all.
            if (companion == -1 && !kelcharCheckCast(caster, spell, level, 0)) {
                kelmulSetCombatAction(caster, 1);
                return;
            }
            CombatAction& action = gudtCombatActions(caster);
            action.Action = 0;
            if (spell >= kItemSpellBase) spell = static_cast<Integer>(spell - kItemSpellBase);
            // The item pays before the effect runs, and a family that later returns false does not
            // get the charge back here. With fewer than 1 charge the cast ends before
            // gbCastingSpell is set.
            if (action.ItemSlot >= 0) {
                if (gudtCharacters(caster).Items(action.ItemSlot).Charges < 1) {
                    if (caster == giActiveChar) kelAddMessage("Your item has run out of charges!");
                    else kelAddMessage("The item " + kelQuotedName(caster) + " was using is out of charges!");
                    kelmulSetCombatAction(caster, -1);
                    return;
                }
                kelcharSubtractItemUse(caster, action.ItemSlot);
            }
            gbCastingSpell = true;
            SpellCast cast;
            cast.caster = caster;
            cast.spell = spell;
            cast.levelArg = level;
            cast.L = level > 0 ? level : kelcharGetSpellLevel(caster, spell);
            const Integer cls = kelGetSpellClass(spell);
            // A spell of class Either takes the effect path only in a room without monsters. A
            // companion's spell goes to the combat spells whatever its class.
            const bool effectPath = companion == -1 && (cls == SpellClass::NonCombat ||
                                                        (cls == SpellClass::Either && monCountMonsters() == 0));
            if (effectPath) {
                cast.mode = gudtSpells(spell).EffectMode;
                if (cast.mode >= kWholeParty) {
                    cast.mode = static_cast<Integer>(cast.mode - kWholeParty);
                    cast.party = true;
                }
                // Mode 9 sounds before its effect. The other modes sound after the message, except
                // 7 and 8, for which no sound is played here.
                if (cast.mode == 9) kelPlaySpellSound(spell);
                if (!runFamily(cast)) {
                    gbCastingSpell = false;
                    return;
                }
                // Payment waits until the family has succeeded. The slot is tested and looked up
                // again because the family may have changed the caster or the party; a level above
                // 0 costs nothing.
                if (cast.caster <= lastSlot() && level == 0) {
                    Character& c = gudtCharacters(cast.caster);
                    c.SpellPoints = static_cast<Integer>(c.SpellPoints - kelcharGetSpellPoints(cast.caster, spell));
                }
                kelcharStats(SheetForce::Always, SheetSection::All);
                kelPartyUpdateStats();
                if (!cast.posted) kelAddMessage(closingMessage(cast));
                if (cast.caster == giActiveChar && cast.mode != 7 && cast.mode != 8 && cast.mode != 9)
                    kelPlaySpellSound(spell);
            } else {
                kelcharCastCombatSpell(caster, spell, level, companion);
            }
            // closingMessage resets a lost caster only when it is called, and a family that set
            // posted skips it, so the index is limited again.
            Integer who = cast.caster > lastSlot() ? lastSlot() : cast.caster;
            if (companion == -1 && gudtCharacters(who).Area == area) {
                monShowMonsters(area);
                monShowCursor();
            }
            gbCastingSpell = false;
            result = -1;
        },
        [&](const vb::Error& e) {
            kelReportError("Error '" + e.Description + "' occurred in MAINMOD2:kelcharCastSpell.  Please Report.");
        });
    // An error jumps over the clearing above; without this line every later cast would be ignored.
    if (!ok) gbCastingSpell = false;
    return result;
}

}  // namespace keldar
