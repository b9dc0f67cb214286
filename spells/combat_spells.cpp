/*
 * Carries out a spell against the groups of monsters in the room, cast by a character or by one of
 * his companions. Cast::run walks the groups from the queued target on, wrapping after the fourth,
 * and works through each group one monster at a time until one survives or the spell's limit is
 * reached. Damage, drained hits, experience, companions and kill counts go straight into the
 * global tables as it proceeds. Afterwards it restores the target, takes the spell points and ends
 * the battle if nobody is left.
 */
#include "spells/combat_spells.h"

#include <string>

#include "characters/character_notices.h"
#include "characters/companions.h"
#include "characters/experience.h"
#include "characters/game_state.h"
#include "characters/queued_actions.h"
#include "combat/combat_actions.h"
#include "combat/hit_damage.h"
#include "combat/kill_rewards.h"
#include "combat/monster_spells.h"
#include "dungeon/dungeon_notices.h"
#include "guilds/hall_of_records.h"
#include "monsters/end_of_battle.h"
#include "monsters/monster_lookups.h"
#include "monsters/room_groups.h"
#include "monsters/room_notices.h"
#include "platform/vb/vb.h"
#include "spells/casting.h"
#include "spells/spell_lookups.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/messages.h"
#include "startup/sound_cues.h"
#include "startup/vocabulary.h"

namespace keldar {

namespace {

using vb::Integer;

// kKillOnly is an effect mode: the spell works only if its damage covers all the hits the monster
// has left. kALot is the count word for more than 10 kills.
constexpr Integer kCharm = 7, kDrainFirst = 18, kDrainLast = 20, kKillOnly = 100;
constexpr Integer kInvisible = 1, kSeeInvisible = 5, kALot = 11;

// The record fields that hold the spell's death verb and a monster's only affecting spell.
Integer deathVerbOf(const SpellRecord& s) { return s.Reserved6; }
// A negative value means that any spell affects the monster; otherwise it is compared with the
// spell's Number, not with its position in the table.
Integer requiredSpellOf(const MonsterRecord& m) { return m.Reserved266; }

Integer firstLiveGroup() {
    Integer none = -1;
    return monFirstLiveGroup(none);
}

// One cast, alive just for the call to run. Its references point into the global tables, so
// changes take effect at once. comp_ is -1 when the character casts, else the companion's slot
// counted from 0; i_ is the owner in both cases.
class Cast {
public:
    Cast(Integer caster, Integer spell, Integer level, Integer companion)
        : i_(caster),
          s_(spell),
          level_(level),
          comp_(companion),
          c_(gudtCharacters(caster)),
          act_(gudtCombatActions(caster)),
          sp_(gudtSpells(spell)) {}

    void run() {
        const Integer G = sp_.Groups;
        Integer g = act_.TargetGroup;
        const Integer initial = g;
        // Set before the tests below, so even a charm refused for want of room makes the first
        // group hostile.
        gudtRoomGroups(0).Hostile = 1;
        monShowMonsters(0);
        const bool charm = sp_.Class == kCharm;
        // The free slot is looked for with the owner, also when a companion casts. This exit comes
        // before the payment at the end, so no points are taken.
        if (charm && kelcharFreeCompanionSlots(i_) < 1) {
            kelAddMessage(quotedSpell() + " - No room for more Companions!");
            gbCastingSpell = false;
            return;
        }
        // Str puts a blank before a positive number and substr(1) drops it: group 0 is shown as
        // "#1".
        AddCombatMessage(actor() + "cast " + quotedSpell() + " on group #" + vb::Str(g + 1).substr(1) + "!", type());
        Integer tries = 0, done = 0, charmed = 0;
        for (;;) {
            if (g > 3) g = 0;
            if (g == -1) {
                gbCastingSpell = false;
                return;
            }
            monFrameGroup(g);
            // Empty groups are passed over, with wrapping: from an empty group 3 the search moves
            // to group 0. Four tries without a live group leave the loop, but the closing steps
            // still run.
            if (gudtRoomGroups(g).Count <= 0) {
                do {
                    ++tries;
                    g = static_cast<Integer>(g + 1 > 3 ? 0 : g + 1);
                } while (tries < 4 && gudtRoomGroups(g).Count <= 0);
                if (tries >= 4) break;
            }
            if (sound()) kelPlaySpellSound(s_);
            act_.TargetGroup = g;
            MonsterGroup& grp = gudtRoomGroups(g);
            const MonsterRecord& m = gudtMonsters(grp.MonsterIndex);
            // At most MonstersPerGroup monsters are struck, and never more than the group holds.
            const Integer n = sp_.MonstersPerGroup < grp.Count ? sp_.MonstersPerGroup : grp.Count;
            Integer killed = 0, lastDamage = 0;
            for (Integer k = 0; k < n; ++k) {
                Integer spell = s_;
                // The damage is fetched anew for each monster. grp.Hits belongs to the one now in
                // front; the rest of the group is held only as a number.
                Integer damage = monGetSpellHits(i_, spell, -1, comp_, level_);
                // With 30 hits left, a damage of 29 does nothing and 30 kills.
                if (sp_.EffectMode == kKillOnly && grp.Hits > damage) break;
                if (requiredSpellOf(gudtMonsters(grp.MonsterIndex)) >= 0 &&
                    requiredSpellOf(gudtMonsters(grp.MonsterIndex)) != sp_.Number)
                    break;
                // Charm is all or nothing: damage that does not cover the remaining hits becomes
                // 0, so a failed charm leaves the monster unhurt.
                if (charm && grp.Hits - damage > 0) damage = 0;
                Integer before = grp.Hits;
                Integer dealt = damage;
                grp.Hits = static_cast<Integer>(grp.Hits - damage);
                // Damage beyond the remaining hits does not count as dealt: 20 against 12 leaves
                // -8, so dealt becomes 12 and the hits go to 0. A drain feeds on that 12.
                if (grp.Hits < 0) {
                    dealt = static_cast<Integer>(dealt + grp.Hits);
                    grp.Hits = 0;
                }
                if (sp_.Class >= kDrainFirst && sp_.Class <= kDrainLast) drain(dealt);
                // Experience follows the hits actually removed, at a quarter for a companion's
                // spell.
                monAwardKillExperience(i_, static_cast<Integer>(before - grp.Hits), grp.MonsterIndex,
                                       comp_ == -1 ? 1.0f : 0.25f);
                kelcharStats(SheetForce::WhenActing, SheetSection::Experience);
                // A survivor ends the work on this group; its damage is kept for the message.
                if (grp.Hits > 0) {
                    lastDamage = damage;
                    break;
                }
                if (charm) ++charmed;
                else ++killed;
                // A companion's kills do not count for the owner's counter, quest or bounty.
                if (comp_ == -1) {
                    c_.Counters(0) = c_.Counters(0) + vb::Currency(1);
                    kelcharCheckQuest(grp.MonsterIndex);
                    monCheckBountyKill(i_, g);
                }
                grp.Count = static_cast<Integer>(grp.Count - 1);
                if (g == 0 && monIsSpecial(1, grp.MonsterIndex) && grp.Count == 0) kelmazShowMaze();
                if (charm && comp_ == -1) {
                    if (kelcharFreeCompanionSlots(i_) < 1) {
                        --charmed;
                        break;
                    }
                    Integer binding = s_;
                    // The hits from before the blow are handed over, since grp.Hits is already 0
                    // here.
                    kelcharAddCompanion(i_, grp, before, binding);
                }
                if (grp.Count <= 0) break;
                // The next monster needs hits of its own, or the following round would find it at
                // 0.
                monRollHits(g);
            }
            std::string line;
            if (charmed >= 1) {
                line = caster() + " charmed " + gsCounts(charmed);
            } else {
                if (killed >= 1) {
                    if (sound()) kelPlayMonsterDeathSound(grp.MonsterIndex);
                    // A kill is offered to the records only if the group was shown as what it
                    // really is, and an invisible monster only if the character can see such
                    // things.
                    if (grp.ShownIndex == grp.MonsterIndex &&
                        (!(m.Protections(kInvisible) > 0) || c_.Conditions(kSeeInvisible) != 0))
                        kelhalCheckRecord(6, i_, vb::Currency(m.Code));
                    const Integer word = killed > 10 ? kALot : killed;
                    line = actor() + gsDeathVerbs(deathVerbOf(sp_)) + " " + gsCounts(word) + " " +
                           monGroupName(i_, killed, grp);
                }
                if (lastDamage > 0) {
                    kelPlayMonsterHurtSound(grp.MonsterIndex);
                    // Str brings its own blank, which separates "for" from the number.
                    if (killed == 0)
                        line = actor() + "damaged one " + monGroupName(i_, 0, grp) + " for" + vb::Str(lastDamage);
                    else line += " and damaged one for" + vb::Str(lastDamage);
                } else if (killed == 0) {
                    // Neither kill nor damage: the character's queued action is set to 1, while a
                    // companion's failure leaves the owner's action as it is.
                    if (comp_ == -1) {
                        kelmulSetCombatAction(i_, 1);
                        line = "Failed";
                    } else {
                        line = actor() + "failed in casting " + quotedSpell();
                    }
                }
            }
            AddCombatMessage(line + "!", type());
            if (type() == 0) kelPause(0.5f);
            monShowMonsters(c_.Area);
            if (firstLiveGroup() == -1) {
                monShowCursor();
                break;
            }
            ++g;
            ++done;
            ++tries;
            // tries also counts the groups passed over: with G = 2, one empty group skipped and
            // one struck end the loop.
            if (done >= G || tries >= G) break;
        }
        if (sp_.Class >= kDrainFirst && sp_.Class <= kDrainLast) {
            if (comp_ == -1) kelcharStats(SheetForce::WhenActing, SheetSection::Hits);
            else kelcharShowCompanions(i_);
        }
        Integer first = initial;
        // The loop moved TargetGroup along with it. The first target is put back if the lookup
        // starting from it still finds a live group; otherwise the first live group is taken.
        act_.TargetGroup = initial >= 0 && monFirstLiveGroup(first) >= 0 ? initial : firstLiveGroup();
        // A spell that failed costs its points too. A companion's cast and one at a given level
        // are free.
        if (comp_ == -1 && level_ == 0) {
            c_.SpellPoints = static_cast<Integer>(c_.SpellPoints - kelcharGetSpellPoints(i_, s_));
            kelcharStats(SheetForce::WhenActing, SheetSection::SpellPoints);
        }
        monShowMonsters(0);
        monShowCursor();
        if (firstLiveGroup() == -1) monEndBattle();
        kelcharStats(SheetForce::WhenActing, SheetSection::All);
    }

private:
    bool single() const { return gudtCharacters.UBound() == 0; }
    std::string quotedName() const { return "\"" + vb::RTrim(c_.Name.str()) + "\""; }
    std::string quotedSpell() const { return "\"" + vb::RTrim(sp_.Name) + "\""; }
    std::string caster() const { return single() ? std::string("You ") : quotedName() + " "; }
    std::string actor() const {
        if (comp_ == -1) return caster();
        const std::string number = vb::Str(comp_ + 1).substr(1) + " ";
        return single() ? "Your Companion #" + number : quotedName() + "'s Companion #" + number;
    }
    // Message type: 0 for the active character, 1 for another party member, 2 for a companion.
    // Only type 0 brings the short pause after each group.
    Integer type() const { return comp_ != -1 ? 2 : (i_ == giActiveChar ? 0 : 1); }
    // The active character's spells are always heard; gbNoPartyFX silences the others.
    bool sound() const { return !gbNoPartyFX || i_ == giActiveChar; }

    // The caster (or the casting companion) takes half the damage dealt as hits, up to its maximum.
    void drain(Integer dealt) {
        Integer& hits = comp_ == -1 ? c_.Hits : c_.Companions(comp_).Hits;
        const Integer most = comp_ == -1 ? c_.MaxHits : c_.Companions(comp_).MaxHits;
        // With 12 dealt, 10 hits and a maximum of 14, the sum is 16 and the result 14.
        Integer gained = vb::CInt(dealt / 2.0 + hits);
        hits = gained > most ? most : gained;
    }

    Integer i_, s_, level_, comp_;
    Character& c_;
    CombatAction& act_;
    const SpellRecord& sp_;
};

}  // namespace

// Nothing is checked here: the caller must have tested the cast and reduced an item's spell number
// to its table position. A level above 0 makes the cast free of points.
void kelcharCastCombatSpell(vb::Integer caster, vb::Integer spell, vb::Integer level, vb::Integer companion) {
    Cast(caster, spell, level, companion).run();
}

}  // namespace keldar
