/*
 * Plays out one party member's queued action against a monster group: a spell if one is queued,
 * otherwise a series of blows with the weapon in either hand. monCharacterAttack makes a Turn,
 * whose run() settles on a living target and reads the attack, defence and health figures once
 * before the first blow. swing() then resolves a single blow and describe() words it. The target
 * is kept in the member's CombatAction, so when a group is wiped out the next swing goes to the
 * group chosen in its place.
 */
#include "combat/character_attack.h"

#include <cmath>
#include <cstdlib>

#include "characters/experience.h"
#include "characters/game_state.h"
#include "characters/guild_abilities.h"
#include "characters/queued_actions.h"
#include "combat/combat_actions.h"
#include "combat/hit_damage.h"
#include "combat/kill_rewards.h"
#include "dungeon/dungeon_notices.h"
#include "guilds/hall_of_records.h"
#include "monsters/end_of_battle.h"
#include "monsters/monster_lookups.h"
#include "monsters/room_groups.h"
#include "monsters/room_notices.h"
#include "platform/vb/dialogs.h"
#include "platform/vb/vb.h"
#include "spells/casting.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/messages.h"
#include "startup/sound_cues.h"

namespace keldar {

namespace {

using vb::Integer;
using vb::Single;

enum Ability : Integer { kBackstabbing = 1, kCriticalHit = 2, kFighting = 4 };
// These values index both an item's Specials and the `marks` array of a blow, which therefore
// needs 13 entries to reach kBehead.
enum Special : Integer {
    kCritical = 4,
    kBackstab = 5,
    kBurn = 6,
    kFreeze = 7,
    kPoison = 8,
    kAcid = 9,
    kElectrocute = 10,
    kStone = 11,
    kBehead = 12
};
enum Protection : Integer { kInvisible = 1, kWeaponResistance = 4, kCompleteResistance = 5 };
// These index different tables: the first two a character's Conditions, the third a monster's
// Resistances, the last its Stats.
constexpr Integer kParalyzed = 2, kSeeInvisible = 5, kStoneResistance = 7, kToughness = 3;
constexpr Integer kDefend = 2;

// `power` indexes the weapon's Specials and `resistance` the monster's Resistances. A larger
// divisor makes the element add less damage.
struct Element {
    Integer power, resistance;
    Single divisor;
    const char* word;
    Sound sound;
};
// The order matters: it is the order in which the elements build on the damage and in which their
// words appear in the message.
const Element kElements[5] = {{kBurn, 0, 1, "Burned, ", Sound::Sizzle},
                              {kFreeze, 1, 1, "Froze, ", Sound::Sizzle},
                              {kPoison, 5, 2, "Poisoned, ", Sound::Poisoned},
                              {kAcid, 10, 3, "Melted, ", Sound::Melted},
                              {kElectrocute, 2, 1, "Electrocuted, ", Sound::Electrocuted}};

Integer firstLiveGroup() {
    Integer none = -1;
    return monFirstLiveGroup(none);
}
// Gives 0 to 99, so `roll100() < c` succeeds in c of 100 cases for a whole c, and not at all when
// c is 0 or less.
Integer roll100() { return static_cast<Integer>(vb::Int(vb::Rnd() * 100)); }

class Turn {
public:
    // The character and action are held by reference, so the index must be valid before a Turn is
    // made, and changes reach the shared records at once.
    explicit Turn(Integer i) : i_(i), c_(gudtCharacters(i)), act_(gudtCombatActions(i)) {}

    void run() {
        if (c_.Conditions(kParalyzed) > 0 || monCountMonsters() == 0) return;
        // -1 means no target was chosen. A chosen group that has since been emptied is replaced in
        // the same way, and the turn ends if no group is left alive.
        if (act_.TargetGroup == -1) act_.TargetGroup = firstLiveGroup();
        if (act_.TargetGroup == -1) return;
        if (gudtRoomGroups(act_.TargetGroup).Count < 1) act_.TargetGroup = firstLiveGroup();
        if (act_.TargetGroup == -1) return;
        // A queued spell takes the place of all blows. Numbers above 999 take their casting level
        // from the item in ItemSlot; the others pass level 0.
        if (act_.Spell >= 0) {
            act_.Action = 0;
            Integer level = 0;
            if (act_.Spell > 999) level = gudtItems(c_.Items(act_.ItemSlot).Item).SpellLevel;
            kelcharCastSpell(i_, act_.Spell, level, -1);
            return;
        }
        const MonsterGroup& g = gudtRoomGroups(act_.TargetGroup);
        A_ = vb::CInt(c_.Attack);
        B_ = static_cast<Integer>(c_.Stats(0) + c_.StatMods(0));
        D_ = g.Defence;
        PA_ = monHealthPercent(c_.Hits, c_.MaxHits);
        PD_ = monHealthPercent(g.Hits, g.MaxHits);
        kelcharGetGuildAbility(i_, kFighting, false);
        L_ = giAbilityGuildLevel;
        subject_ = gudtCharacters.UBound() == 0 ? std::string("You") : quoted();
        // This sum serves just the test for having any swing at all. The loop below works out each
        // hand separately and adds the character's own swings to both: with 1 of his own and two
        // weapons of 1, each hand swings twice.
        Integer swings = c_.Swings;
        for (Integer h = 0; h <= 1; ++h)
            if (c_.Weapons(h) >= 0) swings = static_cast<Integer>(swings + gudtItems(c_.Weapons(h)).Swings);
        if ((c_.Weapons(0) < 0 && c_.Weapons(1) < 0) || swings < 1) {
            post(acting() ? "You are using no weapon!" : quoted() + " is using no weapon!");
            kelmulSetCombatAction(i_, kDefend);
            return;
        }
        for (Integer h = 0; h <= 1; ++h) {
            if (c_.Weapons(h) < 0) continue;
            const Integer n = static_cast<Integer>(c_.Swings + gudtItems(c_.Weapons(h)).Swings);
            for (Integer s = 0; s < n; ++s) {
                const Outcome o = swing(h);
                if (o == Outcome::NextHand) break;
                if (o == Outcome::End) return;
            }
        }
    }

private:
    // NextHand gives up the remaining swings of this hand; End stops the whole turn.
    enum class Outcome { Next, NextHand, End };

    bool acting() const { return i_ == giActiveChar; }
    bool partySound() const { return !gbNoPartyFX || acting(); }
    std::string quoted() const { return "\"" + vb::RTrim(c_.Name.str()) + "\""; }
    void post(const std::string& text) const { AddCombatMessage(text, acting() ? 0 : 1); }
    void useless(const char* ending) const {
        post(acting() ? std::string("Your Weapon ") + ending : quoted() + "'s Weapon " + ending);
    }

    Outcome swing(Integer h) {
        if (c_.Weapons(h) == -1) return Outcome::NextHand;
        const Integer w = c_.Weapons(h);
        const ItemRecord& item = gudtItems(w);
        MonsterGroup& g = gudtRoomGroups(act_.TargetGroup);
        const MonsterRecord& m = gudtMonsters(g.MonsterIndex);
        if (partySound()) kelPlayWeaponSwingSound(w);
        // A monster with a sole weapon code can be hurt by that weapon alone, and its weapon
        // resistances are then not looked at.
        if (m.SoleWeaponCode >= 0) {
            if (m.SoleWeaponCode != item.Code) {
                useless("is useless!");
                kelmulSetCombatAction(i_, kDefend);
                return Outcome::NextHand;
            }
        } else {
            // The weapon's level must reach half the monster's power, rounded down: against power
            // 21 a level 10 weapon works and a level 9 one does not.
            if (m.Protections(kWeaponResistance) > 0 && vb::Int(m.PowerLevel / 2) > item.Level) {
                useless("has no effect!");
                kelmulSetCombatAction(i_, kDefend);
                return Outcome::NextHand;
            }
            // Complete resistance leaves the queued action as it was.
            if (m.Protections(kCompleteResistance) > 0) {
                useless("has no effect!");
                return Outcome::NextHand;
            }
        }
        if (acting()) kelPause(0.25f);
        // The hand is looked at again after the pause; if it is now empty, the turn ends instead
        // of passing to the other hand.
        if (c_.Weapons(h) < 0) return Outcome::End;

        const double W = item.Level, M = m.Level;
        Single mult = kelcharGetGuildAbility(i_, kFighting, false) * item.DamageFactor;
        bool marks[13] = {};
        bool critical = false, backstab = false;
        // Criticals and backstabs share one shape: the guild's skill against the monster's
        // level, then the weapon's own power with its floor, a least and a most chance.
        auto strikeChance = [&](Integer ability, double skillDivisor, double weaponBase, Single power, Single least,
                                Single most) {
            // The call leaves its results in two globals, which are copied at once because the
            // next call overwrites them. With guild level 999, factor 1, divisor 3 and a monster
            // of level 0, the skill part is 69.3 * 0.693 / 3, about 16, and halving gives a chance
            // of about 8.
            kelcharGetGuildAbility(i_, ability, false);
            const double F = gsngAbilityFactor, L = giAbilityGuildLevel;
            Single c = static_cast<Single>(std::log(L / 999 + 1) * 100 * std::log(F + 1) / skillDivisor);
            c = static_cast<Single>(c - std::log(M / 999 + 1) * 100);
            c = c / 2;
            if (power > 0) {
                // A weapon with the power adds to the chance and also guarantees `base`. At weapon
                // level 9 and weaponBase 10, base is about 5.3, so a chance of -20 with power 1
                // rises to -14.7 and is then lifted to 5.3.
                const Single base = static_cast<Single>(std::log(weaponBase) * std::log(W + 1));
                c = c + power * base;
                if (base > c) c = base;
            }
            // The least chance needs a guild level or a weapon power. Without either the chance
            // stays at 0 or below and the roll fails.
            if (c < least && (power > 0 || L > 0)) c = least;
            if (c > most) c = most;
            return c;
        };
        const Single criticalChance = strikeChance(kCriticalHit, 3, 10.0, item.Specials(kCritical), 1, 50);
        if (roll100() < criticalChance) {
            critical = true;
            // The bonuses for a critical hit and a backstab are added, so a blow that is both
            // gains 7.
            mult = mult + 5;
        }
        const Single backstabChance = strikeChance(kBackstabbing, 2, 100.0, item.Specials(kBackstab), 2, 75);
        if (roll100() < backstabChance) {
            backstab = true;
            mult = mult + 2;
        }
        // Coming after the bonuses, this halves them too: a multiplier of 6 drops to 3 against an
        // invisible monster the character can't see.
        if (m.Protections(kInvisible) > 0 && c_.Conditions(kSeeInvisible) == 0) mult = mult - mult / 2;
        const Integer raceSize = gudtRaces(c_.Race).Size, size = m.Size;
        const Single d = static_cast<Single>(std::abs(raceSize - size));
        // Each step of size difference is worth a tenth: size 3 against size 5 loses 0.2, and the
        // reverse gains 0.2.
        if (raceSize < size) mult = mult - d / 10;
        else if (raceSize > size) mult = mult + d / 10;
        // A type beyond the weapon's table of factors leaves the blow as it is.
        if (m.MonsterType >= 0 && m.MonsterType <= 20 && item.TypeFactors(m.MonsterType) != 1)
            mult = mult * item.TypeFactors(m.MonsterType);

        Integer dmg = monHitDamage(A_, D_, L_, B_, mult, PA_, PD_);
        // Kept from before the blow, since experience is paid for the hits the monster really
        // lost.
        const Integer old = g.Hits;
        if (dmg > 0) {
            for (const Element& e : kElements) {
                const Single P = item.Specials(e.power);
                const Integer R = m.Resistances(e.resistance);
                // Full resistance skips the mark as well, so the message does not mention an
                // element that did nothing.
                if (!(P > 0) || R >= 100) continue;
                const double f = (100.0 - R) / 100;
                // Each element works on the damage already raised by those before it. With damage
                // 100, resistance 50, divisor 1, weapon level 3 and power 1 it adds 10 * 0.5 * 3 /
                // 3, giving 105.
                dmg = vb::CInt(dmg + dmg / 10.0 * f / e.divisor * W / 3 * P);
                marks[e.power] = true;
            }
            // Two rolls must succeed: one from 1 to 100 above the monster's resistance, then one
            // above a threshold from its toughness, lowered by weapon power and level. Toughness
            // 10 gives about 25.1; power 1 at level 10 lowers it to 15.1, so 16 or more succeeds.
            // The cap of 95 leaves 5 chances in 100 on the second roll.
            const Single P11 = item.Specials(kStone);
            if (P11 > 0 && vb::Int(vb::Rnd() * 100) + 1 > m.Resistances(kStoneResistance)) {
                const Integer k2 = vb::CInt(vb::Int(vb::Rnd() * 100) + 1);
                const double T = m.Stats(kToughness);
                double t = T * (std::log(T) / std::log(2.5)) - P11 * W;
                if (t > 95) t = 95;
                if (k2 > t) {
                    marks[kStone] = true;
                    // Damage is set to exactly the remaining hits, which kills whatever the blow
                    // itself would have done.
                    dmg = g.Hits;
                }
            }
            const Single P12 = item.Specials(kBehead);
            if (P12 > 0) {
                // Asked for again because the critical and backstab checks have since overwritten
                // the global guild level.
                kelcharGetGuildAbility(i_, kFighting, false);
                const double L4 = giAbilityGuildLevel;
                double e = std::log(L4 / 999 + 1) * 100 * std::log(W + 1) / 3 * P12 - std::log(M / 999 + 1) * 100;
                // A weapon with this power keeps a chance between 1 and 50, whatever the levels
                // are.
                if (e < 1) e = 1;
                if (e > 50) e = 50;
                if (roll100() < e) {
                    marks[kBehead] = true;
                    dmg = g.Hits;
                }
            }
        }

        std::string line;
        if (dmg < 1) {
            line = subject_ + " missed!";
        } else {
            g.Hits = static_cast<Integer>(g.Hits - dmg);
            if (partySound()) {
                if (backstab) kelPlayWave(Sound::Backstab);
                else if (critical) kelPlayWave(Sound::CriticalHit);
                // This choice is made before negative hits are raised to 0; either way, below 1
                // means a kill.
                if (g.Hits < 1) kelPlayWeaponKillSound(w);
                else kelPlayWeaponHitSound(w, m.HitSoundKind);
                if (backstab && critical) kelPlayWave(Sound::CriticalSlash);
            }
            if (g.Hits < 0) g.Hits = 0;
            else kelPlayMonsterHurtSound(g.MonsterIndex);
            if (g.Hits > 0) {
                line = describe(critical, backstab, marks, "hit one ", " for" + vb::Str(dmg) + " damage!");
                monAwardKillExperience(i_, static_cast<Integer>(old - g.Hits), g.MonsterIndex, 1);
            } else {
                if (partySound()) kelPlayMonsterDeathSound(g.MonsterIndex);
                // A record is checked just when the character could tell what was killed: the
                // group is shown under its real kind, and the monster was visible to him.
                if (g.ShownIndex == g.MonsterIndex &&
                    (!(m.Protections(kInvisible) > 0) || c_.Conditions(kSeeInvisible) != 0))
                    kelhalCheckRecord(6, i_, vb::Currency(m.Code));
                // The line is worded while the target group is still the one that was struck;
                // further down the target may change.
                line = describe(critical, backstab, marks, "killed one ", "!");
                // Pays for the hits that were left, not for the excess: 20 damage to a monster
                // with 8 hits earns experience for 8.
                monAwardKillExperience(i_, old, g.MonsterIndex, 1);
                kelcharCheckQuest(g.MonsterIndex);
                monCheckBountyKill(i_, act_.TargetGroup);
                c_.Counters(0) = c_.Counters(0) + vb::Currency(1);
                // Hits belongs to one monster of the group at a time. It is now 0, so the count
                // drops first and monRollHits is then called for the group.
                g.Count = static_cast<Integer>(g.Count - 1);
                monRollHits(act_.TargetGroup);
            }
        }
        post(line);
        kelPause(0.25f);
        // A group emptied by this blow hands the target on to the first living one. With none left
        // the battle ends, and the remaining swings of both hands are dropped.
        if (gudtRoomGroups(act_.TargetGroup).Count < 1) act_.TargetGroup = firstLiveGroup();
        if (act_.TargetGroup < 0) {
            monEndBattle();
            return Outcome::End;
        }
        monShowMonsters(0);
        monShowCursor();
        return Outcome::Next;
    }

    // The line of a blow that landed: its descriptors joined with a final "and ", then the group's name.
    std::string describe(bool critical, bool backstab, const bool marks[13], const char* plain,
                         const std::string& ending) {
        // Besides wording the line this plays the sounds of the special effects, so it should be
        // called once for each blow that lands.
        std::string line = subject_ + " ";
        std::string::size_type p = std::string::npos;
        int n = 0;
        auto add = [&](const char* word) {
            // Remembers where the newest descriptor starts, so that "and " can be put in front of
            // the last one.
            p = line.size();
            ++n;
            line += word;
        };
        // "Severed, " rather than "Severed one, ": the line names "one" monster once, at its end.
        if (backstab && critical) add("Severed, ");
        else {
            if (backstab) add("Backstabbed, ");
            if (critical) add("Critically hit, ");
        }
        for (const Element& e : kElements)
            if (marks[e.power]) {
                add(e.word);
                kelPlayWave(e.sound);
            }
        if (marks[kStone]) {
            add("Stoned, ");
            kelPlayWave(Sound::Petrified);
        }
        if (marks[kBehead]) {
            add("Beheaded, ");
            kelPlayWave(Sound::CriticalSlash);
            kelQueueWave(Sound::Thud);
        }
        const std::string name = monGroupName(i_, 1, gudtRoomGroups(act_.TargetGroup));
        // No descriptor was added, so the plain verb is used, and it already contains "one ".
        if (p == std::string::npos) return line + plain + name + ending;
        // With two descriptors, "You Critically hit, Burned, " becomes "You Critically hit, and
        // Burned, ". Cutting the last comma and space then gives "You Critically hit, and Burned
        // one Orc for 12 damage!".
        if (n >= 2) line.insert(p, "and ");
        line.resize(line.size() - 2);
        return line + " one " + name + ending;
    }

    Integer i_;
    Character& c_;
    CombatAction& act_;
    Integer A_ = 0, B_ = 0, D_ = 0, L_ = 0;
    Single PA_ = 0, PD_ = 0;
    std::string subject_;
};

}  // namespace

// While this is true, further errors in an attack are swallowed without a message box, so a fault
// that recurs on each turn does not stop play every time.
bool gbAttackErrorShown = false;

void monCharacterAttack(vb::Integer member, vb::Integer&) {
    kelTry(
        [&] {
            // A slot beyond the party has no records to look up: nothing to do.
            if (member > gudtCharacters.UBound()) return;
            Turn(member).run();
        },
        [](const vb::Error& e) {
            if (gbAttackErrorShown) return;
            gbAttackErrorShown = true;
            vb::MsgBox("Error '" + e.Description + "' occurred in (KELDAR2)MONSMOD:monCharacterAttack!");
        });
}

}  // namespace keldar
