/*
 * Plays the monsters' turn: for each of the four room groups that still has monsters, a victim is
 * drawn by weight and, if the mode's test passes, one Attack object carries out the group's
 * strike. Within it several monsters act one after another, and each may flee or else try breath,
 * acid, a spell and then its blows. Damage is taken from hits at once and also added up in a
 * tally, from which one summary message is made at the end. The death of a member is announced and
 * marked inside the strike, and the outer loop then does the follow-up before the next group
 * moves.
 */
#include "combat/monster_attack.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "characters/character_notices.h"
#include "characters/companions.h"
#include "characters/dead_choices.h"
#include "characters/death.h"
#include "characters/game_state.h"
#include "characters/guild_abilities.h"
#include "combat/attack_messages.h"
#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "combat/fear_flight.h"
#include "combat/hit_damage.h"
#include "combat/monster_spells.h"
#include "combat/touch_effects.h"
#include "dungeon/dungeon_notices.h"
#include "dungeon/maze_file.h"
#include "guilds/library_file.h"
#include "monsters/end_of_battle.h"
#include "monsters/monster_lookups.h"
#include "monsters/room_groups.h"
#include "monsters/room_notices.h"
#include "platform/vb/vb.h"
#include "spells/spell_effects.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/messages.h"
#include "startup/sound_cues.h"

namespace keldar {

namespace {

// These values index both a monster's AttackKinds and the tally arrays. Cold breath has no tally
// entry of its own here: it is booked under kFire.
enum Kind : vb::Integer { kFire = 3, kCold = 4, kAcid = 5, kCritical = 10, kBackstab = 11, kBehead = 14 };
enum Resistance : vb::Integer { kResistFire = 0, kResistCold = 1, kResistAcid = 10 };
constexpr vb::Integer kInvisibleCondition = 4;
constexpr vb::Integer kDamageBase = 0;  // Stats(0) of a monster
constexpr vb::Integer kAttackSkill = 5;

// With gbNoPartyFX set, sounds are kept to the active character's own fight.
bool partySound(vb::Integer character) { return !gbNoPartyFX || character == giActiveChar; }
void pauseFor(vb::Integer character) {
    if (character == giActiveChar) kelPause(0.25f);
}
std::string quotedName(vb::Integer character) { return "\"" + vb::RTrim(gudtCharacters(character).Name.str()) + "\""; }
bool living(const CharCompanion& k) { return k.Monster >= 0 && k.Hits > 0; }

// A companion brought to 0 or below is dead (0 exactly too).
void companionFalls(vb::Integer character, CharCompanion& k) {
    // Callers may call this after any damage, since a companion with hits left is untouched.
    // Setting Hits to 0 removes the overshoot, so living() and later displays see a plain 0.
    if (k.Hits > 0) return;
    if (partySound(character)) kelPlayMonsterDeathSound(k.Monster);
    k.Hits = 0;
    kelcharGetCarry(character);
}

// Half the resistance is taken off as a percentage: 40 damage against resistance 50 loses 25
// percent and leaves 30. Resistance 100 therefore halves the damage and does not stop it.
vb::Integer reduced(vb::Integer d, vb::Integer resistance) {
    if (resistance <= 0) return d;
    return vb::CInt(d - d * (resistance / 2.0) * 0.01);
}

// Walks down the party until the running share of the weights reaches a roll of 1 to 100. Four
// characters weigh 100, 50, 25 and 12, total 187, so rolls up to 53 pick the first, up to 80 the
// second, up to 93 the third and the rest the last. The total passed in must come from the same
// halving, or the shares no longer end at 100.
vb::Integer weightedVictim(vb::Single total) {
    const vb::Integer k = vb::CInt(vb::Int(vb::Rnd() * 100) + 1);
    const long last = gudtCharacters.UBound();
    vb::Integer t = 0;
    double c = 100, w = 100;
    while (static_cast<vb::Single>(c / total * 100) < k) {
        // Keeps the index inside the party even if rounding should ask for one step more.
        if (t < last) ++t;
        w = vb::CInt(w / 2);
        c += w;
    }
    return t;
}

// One group's strike at one member. It holds references to the live character and group, so
// changes made by the functions it calls are seen at once, while the tally and the sound flag last
// for this strike alone. run() must fill the level fields before any attacker acts, because the
// chance and damage formulas read them.
class Attack {
public:
    Attack(vb::Integer character, vb::Integer group, vb::Integer room)
        : ch_(character), g_(group), room_(room), c_(gudtCharacters(character)), grp_(gudtRoomGroups(group)) {}

    void run() {
        if (c_.Status > 0) return;
        if (grp_.Count < 1) return helpCry();
        if (c_.DungeonLevel == 0) return;
        pauseFor(ch_);
        // The group can be gone after the pause, and monster() must not be asked for index -1.
        if (grp_.MonsterIndex == -1) return;
        const MonsterRecord& m = monster();
        L_ = m.Level;
        P_ = m.PowerLevel;
        // Two levels of the member are kept: GL_, the highest over the guilds, weakens breath and
        // acid damage, while G_, that of the current guild, counts against special blows and sets
        // the chance of acid.
        GL_ = kelcharGetMaxGuildLevel(ch_);
        G_ = c_.Guilds(c_.Guild).Level;
        blows_ = std::max<int>(m.AttacksPerRound, 1);
        groupHealth_ = static_cast<vb::Single>(vb::Divide(grp_.Hits, grp_.MaxHits) * 100);
        // The smaller the monster, the more of them reach the victim: Size 2 gives 4 to the power
        // 1.5, that is 8, and Size 5 gives 1, capped by the number present. The count is fixed
        // before the loop, so a monster that flees uses up one of these turns.
        const int n = std::min<int>(vb::CInt(std::pow(6.0 - m.Size, 1.5)), grp_.Count);
        // Flights can change or empty the group during the loop, so the summary message works from
        // the group as it stood before the first attacker.
        copy_ = grp_;
        for (int k = 1; k <= n; ++k) {
            const Step s = attacker();
            // These two results skip the summary and everything after it: on Died the death has
            // already been announced, and on Leave the group is gone. EndLoop still gets its
            // summary.
            if (s == Step::Died || s == Step::Leave) return;
            if (s == Step::EndLoop) break;
        }
        monProcessAttackString(ch_, tally_(0), copy_);
        pauseFor(ch_);
        if (c_.Hits >= 1) {
            // No target group means the fight is over for this member, so the battle is closed
            // before a possible cry for help.
            if (gudtCombatActions(ch_).TargetGroup < 0) {
                monEndBattle();
            } else if (grp_.MonsterIndex == -1 || !kelDungeonCombatTimerEnabled()) {
                return;
            }
            return helpCry();
        }
        // Reached when blows or a spell brought the member below 1 hit. Deaths by breath and acid
        // have returned earlier with their own messages.
        die("", "You were killed by a ", " was killed by a ", true);
    }

private:
    // Next lets the following monster act, EndLoop stops the attackers but keeps the summary, and
    // Died and Leave end the whole strike.
    enum class Step { Next, EndLoop, Died, Leave };

    const MonsterRecord& monster() const { return gudtMonsters(grp_.MonsterIndex); }

    Step attacker() {
        // Flight is tested before any attack, so a monster that runs does no damage this turn.
        if (monCheckMonsterFlee(grp_, gudtRoomHeader, ch_) != 0) {
            kelPlayWave(Sound::RunningAway);
            AddCombatMessage("One " + monGroupName(ch_, 1, grp_) + " got away!", 0);
            grp_.Count = static_cast<vb::Integer>(grp_.Count - 1);
            if (grp_.Count <= 0) {
                monShowMonsters(0);
                return Step::EndLoop;
            }
            // The one that fled was the group's front monster, so the next steps up with fresh
            // hits before another attacker is handled.
            monRollHits(g_);
            monShowMonsters(gudtCharacters(0).Area);
            return Step::Next;
        }
        if (Step s = breath(); s != Step::Next) return s;
        if (Step s = spit(); s != Step::Next) return s;
        // Whether a spell was cast is passed on because a caster whose blows all fail is not
        // counted among those who missed.
        const bool cast = spell();
        blowsOf(cast);
        if (gudtCombatActions(ch_).TargetGroup < 0) return Step::EndLoop;
        return Step::Next;
    }

    Step breath() {
        const MonsterRecord& m = monster();
        const vb::Single fire = m.AttackKinds(kFire), cold = m.AttackKinds(kCold);
        if (!(fire > 0 || cold > 0)) return Step::Next;
        int chance = 50;
        // The monster breathes more readily at a stronger member. Against a highest guild level of
        // 40, levels up to 31 give 80 percent, 32 to 53 give 50, and 54 upward give 20.
        if (L_ + L_ / 4.0 < GL_) chance = 80;
        else if (L_ - L_ / 4.0 > GL_) chance = 20;
        if (!(vb::Int(100 * vb::Rnd()) < chance)) return Step::Next;
        const vb::Integer n = vb::CInt(L_ * vb::Log(L_ + 1.0));
        // A level 10 monster has n = 24; against a highest guild level of 40 this gives b =
        // Int(62.08 - 2 + 1) = 61. With a draw of 0.5 and a fire value of 1 the next lines make
        // (15 + 15.25) * 0.7 / 2, rounded to 11. Fire takes precedence when a monster has both
        // kinds.
        const double b = vb::Int((vb::Log(n) + n / 15.0) / vb::Log(1.08) - GL_ / 20.0 + 1);
        const double f = fire > 0 ? fire : cold;
        vb::Integer d = vb::CInt((vb::Int((b * vb::Rnd() + 1) / 2) + b / 4) * 0.7 / 2 * f);
        for (vb::Integer s = 0; s <= 3; ++s) {
            CharCompanion& k = c_.Companions(s);
            if (!living(k)) continue;
            const MonsterRecord& km = gudtMonsters(k.Monster);
            // d is overwritten here, so what a resistant companion takes off is also missing for
            // the companions after it and for the member, who is reached last.
            d = reduced(d, fire > 0 ? km.Resistances(kResistFire) : km.Resistances(kResistCold));
            AttackTally& t = tally_(s + 1);
            t.KindAmount(kFire) += d;
            t.KindAttackers(kFire) = static_cast<vb::Integer>(t.KindAttackers(kFire) + 1);
            k.Hits = static_cast<vb::Integer>(k.Hits - d);
            companionFalls(ch_, k);
        }
        kelcharShowCompanions(ch_);
        if (fire > 0 && c_.Resistances(kResistFire) > 0) d = reduced(d, c_.Resistances(kResistFire));
        else if (cold > 0 && c_.Resistances(kResistCold) > 0) d = reduced(d, c_.Resistances(kResistCold));
        // Breath that resistance has brought to nothing causes no sound, tally entry or message
        // for the member; the companions have had their share by then.
        if (d <= 0) return Step::Next;
        if (partySound(ch_)) kelPlayWave(Sound::Fire);
        pauseFor(ch_);
        // The pause may have ended the fight, and both the tally and a death message need a
        // monster that still exists.
        if (grp_.MonsterIndex == -1) return Step::Leave;
        tally_(0).KindAmount(kFire) += d;
        tally_(0).KindAttackers(kFire) = static_cast<vb::Integer>(tally_(0).KindAttackers(kFire) + 1);
        kelcharTakeDamage(ch_, d);
        if (c_.Hits < 1) {
            die("You were killed by the breath attack of a ", "", " was killed by the breath attack of a ", false);
            return Step::Died;
        }
        kelcharStats(SheetForce::WhenActing, SheetSection::Hits);
        return Step::Next;
    }

    Step spit() {
        const MonsterRecord& m = monster();
        const vb::Single acid = m.AttackKinds(kAcid);
        if (!(acid > 0)) return Step::Next;
        int chance = 50;
        if (L_ + L_ / 4.0 < G_) chance = 90;
        else if (L_ - L_ / 4.0 > G_) chance = 10;
        // 0 stands for the member and 1 to 4 for companion slots 0 to 3, the same numbering as the
        // tally table.
        vb::Integer target = 0;
        if (kelcharFreeCompanionSlots(ch_) < 4) {
            // Draws again while an empty slot comes up. It must end, because 0 is accepted at
            // once. The target is drawn before the chance is tested, so random numbers are used up
            // even when no acid follows.
            do target = static_cast<vb::Integer>(vb::Int(5 * vb::Rnd()));
            while (target > 0 && c_.Companions(target - 1).Monster < 0);
        }
        if (!(vb::Int(100 * vb::Rnd()) < chance)) return Step::Next;
        // A level 10 monster against a highest guild level of 40 gets s = Int(40.69 - 4 + 1) = 37.
        // With an acid value of 1 the damage then lies between 13 and 26 before resistance.
        const double s = vb::Int((vb::Log(L_ + 1.0) + (L_ + 1) / 15.0) / vb::Log(1.08) - GL_ / 10.0 + 1);
        vb::Integer d = vb::CInt((vb::Int((s * vb::Rnd() + 1) / 2) + s / 2) * 0.7 * acid);
        if (target > 0) {
            CharCompanion& k = c_.Companions(target - 1);
            d = reduced(d, gudtMonsters(k.Monster).Resistances(kResistAcid));
            AttackTally& t = tally_(target);
            t.KindAmount(kAcid) += d;
            t.KindAttackers(kAcid) = static_cast<vb::Integer>(t.KindAttackers(kAcid) + 1);
            k.Hits = static_cast<vb::Integer>(k.Hits - d);
            companionFalls(ch_, k);
            // Acid strikes a single target, so a companion that takes it spares the member.
            return Step::Next;
        }
        d = reduced(d, c_.Resistances(kResistAcid));
        if (d <= 0) return Step::Next;
        if (partySound(ch_)) kelPlayWave(Sound::Acid);
        pauseFor(ch_);
        if (grp_.MonsterIndex == -1) return Step::Leave;
        tally_(0).KindAmount(kAcid) += d;
        tally_(0).KindAttackers(kAcid) = static_cast<vb::Integer>(tally_(0).KindAttackers(kAcid) + 1);
        kelcharTakeDamage(ch_, d);
        if (c_.Hits < 1) {
            const std::string n = monGroupName(ch_, 1, grp_);
            if (ch_ == giActiveChar) AddCombatMessage("You were killed by the acidic attack of a " + n + ".", 0);
            else AddCombatMessage(quotedName(ch_) + " was killed by the acidic attack of a " + n + ".", 1);
            kelcharSetDead(ch_, 1);
            monRecordSighting(grp_, -1, 0, 0, ch_);
            return Step::Died;
        }
        kelcharStats(SheetForce::WhenActing, SheetSection::Hits);
        return Step::Next;
    }

    void healCaster(vb::Integer spell, vb::Integer d) {
        const vb::Integer cls = gudtSpells(spell).Class;
        // Spells of these three classes feed the caster half the damage done, up to the kind's
        // average hits: 15 damage on 20 hits gives 27.5, rounded to 28.
        if (cls >= 18 && cls <= 20)
            grp_.Hits = std::min<vb::Integer>(vb::CInt(d / 2.0 + grp_.Hits), monster().AverageHits);
    }

    // True when the attacker cast a spell.
    bool spell() {
        if (!monCanCast(grp_.MonsterIndex)) return false;
        const vb::Long square = kelmazGetSquareFlags(kelmazGetCharSquare(ch_));
        if (SquareFlags::has(square, SquareFlags::AntiMagic) || SquareFlags::has(square, SquareFlags::Extinguish))
            return false;
        vb::Integer spell = monChooseSpell(grp_.MonsterIndex);
        if (spell < 0) return false;
        // Companion -1 makes the member the victim. The spell is passed by reference, which is why
        // it is held in a variable that can change.
        const vb::Integer d = monGetSpellHits(ch_, spell, g_, -1, 0);
        AttackTally& t = tally_(0);
        t.SpellDamage = static_cast<vb::Integer>(t.SpellDamage + d);
        t.Casts = static_cast<vb::Integer>(t.Casts + 1);
        t.SpellCasts(spell) = static_cast<vb::Integer>(t.SpellCasts(spell) + 1);
        // A spell that does the member no damage still counts as cast, but it does not go on to
        // the companions.
        if (d <= 0) return true;
        healCaster(spell, d);
        kelcharTakeDamage(ch_, d);
        // The flag is shared with the blows, so the monster's attack sound is heard at most once
        // in the group's strike.
        if (!soundPlayed_ && partySound(ch_)) {
            kelPlayMonsterAttackSound(grp_.MonsterIndex);
            soundPlayed_ = true;
        }
        // The limit counts slots, not living companions: MonstersPerGroup 1 reaches slots 0 and 1,
        // and an empty slot among them is simply passed over.
        const vb::Integer reach = std::min<vb::Integer>(gudtSpells(spell).MonstersPerGroup, 3);
        for (vb::Integer j = 0; j <= reach; ++j) {
            CharCompanion& k = c_.Companions(j);
            if (living(k)) {
                vb::Integer d2 = monGetSpellHits(ch_, spell, g_, j, 0);
                AttackTally& kt = tally_(j + 1);
                kt.SpellDamage = static_cast<vb::Integer>(kt.SpellDamage + d2);
                kt.Casts = static_cast<vb::Integer>(kt.Casts + 1);
                k.Hits = static_cast<vb::Integer>(k.Hits - d2);
                // The caster draws strength from no more hits than were there: 12 damage on 5 hits
                // leaves -7, and d2 becomes 5. The tally above keeps the full 12.
                if (k.Hits < 1) d2 = static_cast<vb::Integer>(d2 + k.Hits);
                healCaster(spell, d2);
                if (k.Hits < 1) companionFalls(ch_, k);
            }
            kelcharShowCompanions(ch_);
        }
        return true;
    }

    vb::Integer chooseBlowTarget() {
        int n = 0;
        for (vb::Integer s = 0; s <= 3; ++s)
            if (living(c_.Companions(s))) ++n;
        if (n == 0) return 0;
        const double roll = vb::Int(100 * vb::Rnd()) + 1;
        // With two living companions the member is hit on rolls of 1 to 33, since 100 / 3 must
        // exceed the roll.
        if (100.0 / (n + 1) > roll) return 0;
        vb::Integer t;
        // Slots are drawn again until a living one comes up; the early return for n == 0 is what
        // guarantees an end.
        do t = static_cast<vb::Integer>(vb::Int(4 * vb::Rnd()) + 1);
        while (!living(c_.Companions(t - 1)));
        return t;
    }

    void blowsOf(bool cast) {
        const MonsterRecord& m = monster();
        const vb::Integer target = chooseBlowTarget();
        // A copy from before this monster's blows, compared at the end to tell what this one
        // attacker added to the shared tally.
        const AttackTally before = tally_(target);
        CharCompanion* k = target > 0 ? &c_.Companions(target - 1) : nullptr;
        for (int s = 1; s <= blows_; ++s) {
            double mult = 1.0;
            const bool invisible =
                k ? gudtMonsters(k->Monster).Protections(1) > 0 : c_.Conditions(kInvisibleCondition) == -1;
            // An invisible target halves the base multiplier unless the monster has
            // Protections(0). The additions for an opened chest, special blows and size come on
            // top of this.
            if (invisible && m.Protections(0) == 0) mult = 0.5;
            if (giChestCountdown(ch_) > 0) mult += 0.75;
            const vb::Integer defence = k ? k->Defence : vb::CInt(c_.Defence + kelcharGetProtection(ch_));
            const vb::Integer hits = k ? k->Hits : c_.Hits;
            const vb::Integer maxHits = k ? k->MaxHits : c_.MaxHits;
            // Hits are read anew for each blow, so the damage formula sees the target weakening
            // during the round.
            const auto targetHealth = static_cast<vb::Single>(vb::Divide(hits, maxHits) * 100);
            const double level = k ? gudtMonsters(k->Monster).Level : G_;
            // Indexed by kind, and kBehead at 14 is the last that fits. A higher kind needs a
            // larger array.
            bool marks[15] = {};
            struct Special {
                vb::Integer kind;
                double divisor, low, high, add;
            } specials[] = {{kCritical, 650, 2, 50, 2}, {kBackstab, 500, 4, 75, 1}, {kBehead, 750, 1, 50, 0}};
            for (const Special& sp : specials) {
                const vb::Single value = m.AttackKinds(sp.kind);
                if (!(value > 0)) continue;
                const vb::Integer roll = vb::CInt(vb::Int(100 * vb::Rnd()) + 1);
                // For a level 65 monster with PowerLevel 5 and a critical value of 1 against level
                // 20, this is 9.53 * 1.79 - 1.98, about 15.1, so rolls of 1 to 15 succeed. The
                // limits then hold a critical between 2 and 50 percent.
                const double c = std::clamp(
                    vb::Log(L_ / sp.divisor + 1) * 100 * vb::Log(P_ + 1.0) * value - vb::Log(level / 999 + 1) * 100,
                    sp.low, sp.high);
                if (roll <= c) {
                    mult += sp.add;
                    marks[sp.kind] = true;
                }
            }
            const int targetSize = k ? gudtMonsters(k->Monster).Size : gudtRaces(c_.Race).Size;
            const int d = std::abs(targetSize - m.Size);
            // Each step of size difference is worth a tenth: a Size 4 monster gains 0.2 against a
            // Size 2 target and loses as much in the opposite case.
            if (targetSize < m.Size) mult += d / 10.0;
            else if (targetSize > m.Size) mult -= d / 10.0;
            // A beheading takes exactly the hits that are left and skips the damage formula, so it
            // cannot miss and ignores defence. This is why its own addition to the multiplier is
            // 0.
            vb::Integer damage = marks[kBehead]
                                     ? hits
                                     : monHitDamage(grp_.Attack, defence, L_, m.Stats(kDamageBase),
                                                    static_cast<vb::Single>(mult), groupHealth_, targetHealth);
            if (!soundPlayed_) {
                kelPlayMonsterAttackSound(grp_.MonsterIndex);
                soundPlayed_ = true;
            }
            AttackTally& t = tally_(target);
            if (damage > 0) {
                t.BlowDamage = static_cast<vb::Integer>(t.BlowDamage + damage);
                bool marked = false;
                // A blow that is both critical and a backstab is entered under both kinds; Blows
                // counts just the unmarked ones.
                for (vb::Integer kind : {kCritical, kBackstab, kBehead})
                    if (marks[kind]) {
                        t.KindEvents(kind) = static_cast<vb::Integer>(t.KindEvents(kind) + 1);
                        marked = true;
                    }
                if (!marked) t.Blows = static_cast<vb::Integer>(t.Blows + 1);
                if (k) k->Hits = static_cast<vb::Integer>(k->Hits - damage);
                else kelcharTakeDamage(ch_, damage);
                kelcharStats(SheetForce::WhenActing, SheetSection::Hits);
                if (tally_(0).BlowDamage > 0 && partySound(ch_)) {
                    if (marks[kCritical] && marks[kBackstab]) {
                        kelPlayWave(Sound::CriticalSlash);
                    } else if (marks[kBehead]) {
                        kelPlayWave(Sound::CrushingBlow);
                        kelPlayWave(Sound::CriticalSlash);
                        kelPlayWave(Sound::Pain);
                    } else if (marks[kCritical]) {
                        kelPlayWave(Sound::CriticalHit);
                    } else if (marks[kBackstab]) {
                        kelPlayWave(Sound::Backstab);
                    }
                }
            }
            if (tally_(0).BlowDamage > 0 && partySound(ch_)) kelPlayMonsterHitSound(grp_.MonsterIndex);
            monMonsterAttack2(ch_, tally_, g_, target, damage);
            // The remaining blows are lost once the target is down; they do not pass to someone
            // else.
            if ((k ? k->Hits : c_.Hits) <= 0) break;
        }
        if (k) {
            if (k->Hits < 1) companionFalls(ch_, *k);
            kelcharShowCompanions(ch_);
        }
        AttackTally& t = tally_(target);
        bool special = false;
        // However many blows of a kind landed, the monster is added once to that kind's attackers.
        for (vb::Integer i = 0; i <= 15; ++i)
            if (t.KindEvents(i) > before.KindEvents(i)) {
                t.KindAttackers(i) = static_cast<vb::Integer>(t.KindAttackers(i) + 1);
                if (i == kCritical || i == kBackstab || i == kBehead) special = true;
            }
        if (t.Blows > before.Blows || special) {
            // A monster with a special blow is not also a plain hitter: two criticals and a normal
            // blow give two critical events and one critical attacker, while Hitters stays the
            // same.
            if (!special) t.Hitters = static_cast<vb::Integer>(t.Hitters + 1);
        } else if (!cast) {
            t.Missers = static_cast<vb::Integer>(t.Missers + 1);
        }
    }

    void helpCry() {
        if (gudtCharacters.UBound() == 0) return;
        // Cries at a tenth of the maximum or below, and in any case under 10 hits: with a maximum
        // of 200 from 20 down, with 50 from 9 down. A lone character has nobody to call.
        if (c_.Hits > c_.MaxHits * 0.1 && c_.Hits >= 10) return;
        if (!gbNoHelpSound) kelPlayWave(Sound::CryForHelp);
        kelAddMessage(vb::RTrim(c_.Name.str()) + " - \"Help! My hits are " + vb::Trim(vb::Str(c_.Hits)) + "/" +
                      vb::Trim(vb::Str(c_.MaxHits)) + "!\"");
    }

    // The breath (solo and party forms to the message window) or the blows (combat list by the acting member).
    void die(const std::string& solo, const std::string& acting, const std::string& other, bool blows) {
        const std::string n = monGroupName(ch_, 1, grp_) + ".";
        if (blows) {
            if (ch_ == giActiveChar) AddCombatMessage(acting + n, 0);
            else AddCombatMessage(quotedName(ch_) + other + n, 1);
        } else {
            kelAddMessage(gudtCharacters.UBound() == 0 ? solo + n : quotedName(ch_) + other + n);
        }
        monRecordSighting(grp_, -1, 0, 0, ch_);
        kelcharSetDead(ch_, 1);
    }

    vb::Integer ch_, g_;
    [[maybe_unused]] vb::Integer room_;
    Character& c_;
    MonsterGroup& grp_;
    MonsterGroup copy_;
    TallyTable tally_;
    bool soundPlayed_ = false;
    int L_ = 0, P_ = 0, GL_ = 0, G_ = 0, blows_ = 1;
    vb::Single groupHealth_ = 0;
};

}  // namespace

void monMonsterAttack(vb::Integer character, vb::Integer group, vb::Integer room) {
    // An error ends this group's strike and is reported here, so the caller can go on to the next
    // group. Damage already dealt stays.
    kelTry([&] { Attack(character, group, room).run(); },
           [](const vb::Error& e) {
               kelReportError("Error '" + e.Description + "' occured in MONSMOD:monMonsterAttack.");
           });
}

void kelmulMonsterAttack(vb::Integer mode) {
    kelTry(
        [&] {
            if (gudtCharacters(0).Area == -1) return;
            const vb::Integer a0 = gudtCharacters(0).Area;
            double w = 100, total = 0;
            for (long i = 0; i <= gudtCharacters.UBound(); ++i) {
                // These weights must be halved and rounded just as in weightedVictim, which turns
                // them into shares of this total.
                total += w;
                w = vb::CInt(w / 2);
            }
            for (vb::Integer g = 0; g <= 3; ++g) {
                if (gudtRoomGroups(g).Count <= 0) continue;
                const vb::Integer t = weightedVictim(static_cast<vb::Single>(total));
                bool strike = false;
                if (mode == 0) {
                    // Handling an earlier victim's death can move the party, and the groups still
                    // to come must not strike in another area.
                    strike = gudtCharacters(0).Area == a0;
                } else if (mode == 1 || mode == 2) {
                    const Character& c = gudtCharacters(t);
                    const vb::Integer skill = gudtMonsters(gudtRoomGroups(g).MonsterIndex).Stats(kAttackSkill);
                    const vb::Integer k2 = vb::CInt(vb::Int(vb::Rnd() * 100) + 1);
                    // Five points for each step between the monster's skill and the victim's stat:
                    // 12 against 15 gives 35, and as k2 must be below p, 34 rolls in 100 strike.
                    // The floor of 5 leaves 4 in 100. A parting strike is capped at 97 in 100,
                    // while a first strike can become certain.
                    vb::Integer p = vb::CInt((skill - (c.Stats(5) + c.StatMods(5))) * 5.0 + 50);
                    if (mode == 2 && p > 98) p = 98;
                    if (p < 5) p = 5;
                    strike = k2 < p;
                }
                if (strike) monMonsterAttack(t, g, a0);
                if (gudtCharacters(t).Hits < 1) {
                    // Done after the strike has finished, since its messages still need the
                    // member. If that was the whole party, no group has anyone left to attack.
                    kelcharIsDead(t);
                    if (gudtCharacters.UBound() == 0) return;
                } else {
                    // A character alone too: after a first strike no round may follow to refresh it.
                    kelPartyUpdateStats();
                }
            }
        },
        [](const vb::Error& e) { kelReportError("Error '" + e.Description + "' in MULTIMOD:kelmulMonsterAttack"); });
}

}  // namespace keldar
