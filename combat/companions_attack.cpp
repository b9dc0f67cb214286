/*
 * Plays the companions' part of their owner's combat turn. Each companion able to act may breathe,
 * then a draw settles whether it will hit a party member by accident, and spit and either a spell
 * or a blow follow. That draw steers the spit, the blow and the stoning and electrocution that
 * come with the blow, while breath and spells make accident draws of their own. Damage goes
 * straight into the shared room groups and character records. A member's death or the end of the
 * battle throws Stop, which run() catches, so the remaining companions lose their turns.
 */
#include "combat/companions_attack.h"

#include <cmath>

#include "characters/attack_defence.h"
#include "characters/character_notices.h"
#include "characters/companions.h"
#include "characters/death.h"
#include "characters/experience.h"
#include "characters/game_state.h"
#include "characters/guild_abilities.h"
#include "characters/wording.h"
#include "combat/combat_actions.h"
#include "combat/hit_damage.h"
#include "combat/kill_rewards.h"
#include "combat/monster_spells.h"
#include "dungeon/dungeon_notices.h"
#include "dungeon/maze_file.h"
#include "monsters/end_of_battle.h"
#include "monsters/room_groups.h"
#include "monsters/room_notices.h"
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

// Positions in a monster's AttackKinds. A value above 0 means it has the power; for criticals,
// backstabs and stoning the value also multiplies the odds.
enum Power : Integer {
    kBreatheFire = 3,
    kBreatheCold = 4,
    kSpit = 5,
    kElectrocute = 6,
    kStone = 8,
    kCritical = 10,
    kBackstab = 11
};
// These index different tables: the first two a character's Conditions, then Resistances, a
// monster's Stats, and last a bit of the maze square's flags.
constexpr Integer kParalyzed = 2, kInvisibleCondition = 4, kStoneResistance = 7, kToughness = 3, kAntiMagicBit = 18;

// A companion struck down keeps its Monster with 0 hits, so both tests are needed to tell who can
// act.
bool takesPart(const CharCompanion& k) { return k.Monster >= 0 && k.Hits > 0; }
// With gbNoPartyFX set, only the active member's events are heard.
bool soundFor(Integer member) { return !gbNoPartyFX || member == giActiveChar; }
std::string bare(Integer member) { return vb::RTrim(gudtCharacters(member).Name.str()); }
std::string quoted(Integer member) { return "\"" + bare(member) + "\""; }
Integer firstLiveGroup() {
    Integer none = -1;
    return monFirstLiveGroup(none);
}

// Ends the owner's turn at once: a member died, or the battle is over.
struct Stop {};

// One object serves one owner for one round. The victim pair is drawn anew for each companion,
// while spellCast_ and breathKilled_ carry over from one companion to the next.
class Companions {
public:
    explicit Companions(Integer owner) : owner_(owner), act_(gudtCombatActions(owner)) {}

    void run() {
        Character& o = gudtCharacters(owner_);
        bool any = false;
        for (Integer c = 0; c <= 3; ++c) any = any || takesPart(o.Companions(c));
        if (!any) return;
        if (!kelDungeonCombatTimerEnabled() || act_.TargetGroup == -1) return;
        // When the target group has died, picking a new one uses up the round for all of this
        // owner's companions; they strike at it next time.
        if (gudtRoomGroups(act_.TargetGroup).Count < 1) {
            act_.TargetGroup = firstLiveGroup();
            return;
        }
        try {
            for (Integer c = 0; c <= 3; ++c)
                if (takesPart(gudtCharacters(owner_).Companions(c))) turn(c);
        } catch (const Stop&) {}
    }

private:
    void turn(Integer c) {
        victim_ = -1;
        victimCompanion_ = -1;
        Integer M = gudtCharacters(owner_).Companions(c).Monster;
        const MonsterRecord& m = gudtMonsters(M);
        // Fire breath may be used by each companion that has it, but cold breath alone is held
        // back once breathKilled_ is set.
        if (m.AttackKinds(kBreatheFire) > 0 || (m.AttackKinds(kBreatheCold) > 0 && !breathKilled_)) breathe(M, m);
        Integer kind = 2;
        const Integer k = monAccidentChance(owner_, M, kind);
        if (k > 0) {
            // The draw returns the member's slot plus one so that 0 can mean no accident: 3 stands
            // for slot 2. The second draw may pass the hit on to one of that member's companions.
            victim_ = static_cast<Integer>(k - 1);
            victimCompanion_ = monPickCompanion(victim_);
        }
        if (m.AttackKinds(kSpit) > 0) spit(c, M);
        // Breath or spit may have killed the last monster. endBattle() doesn't return, so the
        // spell and blow below can count on monsters being left.
        if (monCountMonsters() <= 0) endBattle();
        monShowMonsters(0);
        // One spell per owner and round, and none if the owner's square has the anti-magic bit. A
        // cast replaces the blow; when monChooseSpell finds nothing, the companion strikes
        // instead.
        if (monCanCast(M) && !spellCast_ &&
            !TestBit(kAntiMagicBit, vb::Currency(kelmazGetSquareFlags(kelmazGetCharSquare(owner_))))) {
            Integer s = monChooseSpell(M);
            if (s >= 0) {
                spellCast_ = true;
                cast(c, M, s);
                if (monCountMonsters() == 0) endBattle();
                monShowMonsters(0);
                return;
            }
        }
        blow(c, M, m);
    }

    // Members are coded as negative numbers so that they can share one parameter with monster
    // indexes: slot 0 becomes -1, slot 2 becomes -3.
    Integer amountTarget(Integer member) const { return static_cast<Integer>(-member - 1); }
    void share(Integer damage, Integer monster) { monAwardKillExperience(owner_, damage, monster, 0.25f); }
    // Quest and bounty are both checked while the group still counts the dead monster. monRollHits
    // comes after the count has dropped. Breath asks for the quest first, the other attacks for
    // the bounty.
    void kill(Integer g, bool questFirst) {
        MonsterGroup& grp = gudtRoomGroups(g);
        if (questFirst) {
            kelcharCheckQuest(grp.MonsterIndex);
            monCheckBountyKill(owner_, g);
        } else {
            monCheckBountyKill(owner_, g);
            kelcharCheckQuest(grp.MonsterIndex);
        }
        grp.Count = static_cast<Integer>(grp.Count - 1);
        monRollHits(g);
    }
    // Lowers a group's hits by d: the hurt sound while it lives, the owner's share of the damage.
    void wound(MonsterGroup& g, Integer d) {
        const Integer before = g.Hits;
        g.Hits = static_cast<Integer>(g.Hits - d);
        if (g.Hits < 0) g.Hits = 0;
        else kelPlayMonsterHurtSound(g.MonsterIndex);
        // Only hits really taken are credited: 15 damage on a monster with 10 hits left counts as
        // 10.
        share(static_cast<Integer>(before - g.Hits), g.MonsterIndex);
    }
    // A companion struck down to 0 hits or below is lost, 0 exactly too: else it would lie at 0 hits
    // and keep the body it carries.
    void lost(Integer member, CharCompanion& k) {
        if (soundFor(owner_)) kelPlayMonsterDeathSound(k.Monster);
        k.Hits = 0;
        kelcharGetCarry(member);
    }
    // Doesn't return. Status 2 is passed for a stoned member, 1 for the other deaths, and code
    // after a call runs only if the member lived.
    void killed(Integer member, Integer status = 1) {
        kelcharSetDead(member, status);
        throw Stop{};
    }
    // pauseForVictim picks whose view is held for a moment: the victim's when true, the owner's
    // when false. The text has no blank after "for" because Str puts one before a positive number.
    void struck(Integer member, Integer d, const char* what, bool pauseForVictim) {
        if (member == giActiveChar)
            AddCombatMessage(std::string("You were accidently ") + what + " for" + vb::Str(d) + "!", 0);
        else AddCombatMessage(quoted(member) + " was accidently " + what + " for" + vb::Str(d) + "!", 1);
        if (pauseForVictim ? member == giActiveChar : owner_ == giActiveChar) kelPause(0.25f);
        kelcharTakeDamage(member, d);
        if (gudtCharacters(member).Hits < 1) killed(member);
        kelcharStats(SheetForce::WhenActing, SheetSection::Hits);
    }
    // Leaves by throwing Stop, whether or not the owner was paralyzed, so no caller goes on with
    // an empty room.
    void endBattle() {
        if (gudtCharacters(owner_).Conditions(kParalyzed) > 0) {
            monSetTempModifiers(owner_, 1, 0);
            kelcharStats(SheetForce::WhenActing, SheetSection::Conditions);
        }
        monEndBattle();
        throw Stop{};
    }

    void breathe(Integer M, const MonsterRecord& m) {
        Integer chance = 50;
        const double L = m.Level;
        const Integer front = gudtRoomGroups(0).MonsterIndex;
        const double G = front >= 0 ? gudtMonsters(front).Level : 0;  // no monster in slot 0: level 0
        // The companion's level is compared with that of slot 0, with a margin of a quarter. At
        // level 10, an opponent of 13 or more gives 80 percent, 7 or less gives 20, and 8 to 12
        // leaves 50.
        if (static_cast<Single>(L + L / 4) < G) chance = 80;
        else if (static_cast<Single>(L - L / 4) > G) chance = 20;
        if (!(vb::Int(vb::Rnd() * 100) < chance)) return;
        Integer kind = 0;
        // A separate draw with the doubled odds of kind 0; it doesn't touch victim_. An accident
        // replaces the breath on the monsters altogether and hits the member first, then each of
        // its companions, unless the member dies of it.
        const Integer k = monAccidentChance(owner_, M, kind);
        if (k > 0) {
            const Integer v = static_cast<Integer>(k - 1);
            Integer target = amountTarget(v);
            const Integer d = monGetSpecialHits(SpecialAttack::Breath, M, target);
            if (d > 0) {
                if (soundFor(v)) kelPlayWave(Sound::Fire);
                struck(v, d, "Breathed on", false);
            }
            Character& vc = gudtCharacters(v);
            for (Integer j = 0; j <= 3; ++j) {
                CharCompanion& vk = vc.Companions(j);
                if (!(vk.Monster > -1 && vk.Hits > 0)) continue;
                Integer t = vk.Monster;
                vk.Hits = static_cast<Integer>(vk.Hits - monGetSpecialHits(SpecialAttack::Breath, M, t));
                if (vk.Hits <= 0) lost(v, vk);
            }
            kelcharShowCompanions(v);
            return;
        }
        Integer lastKills = 0;
        for (Integer g = 0; g <= 3; ++g) {
            MonsterGroup& grp = gudtRoomGroups(g);
            if (grp.Count <= 0) continue;
            Integer kills = 0;
            // The breath strikes again as long as it kills, up to five monsters of one group:
            // after the fifth kill the counter is 5 and the test ends the loop. Damage is drawn
            // anew for each monster.
            for (;;) {
                Integer t = grp.MonsterIndex;
                const Integer d = monGetSpecialHits(SpecialAttack::Breath, M, t);
                if (d > 0 && soundFor(owner_)) kelPlayWave(Sound::Fire);
                wound(grp, d);
                if (grp.Hits > 0) break;
                kill(g, true);
                ++kills;
                if (!(grp.Count > 0 && kills <= 4)) break;
            }
            lastKills = kills;
        }
        if (lastKills > 0) breathKilled_ = true;
    }

    // Three cases: the target group, a member, or a member's companion. Spit doesn't look for
    // another target; if breath has just emptied the group, nothing happens.
    void spit(Integer c, Integer M) {
        if (victim_ < 0) {
            MonsterGroup& grp = gudtRoomGroups(act_.TargetGroup);
            if (grp.Count <= 0) return;
            Integer t = grp.MonsterIndex;
            const Integer d = monGetSpecialHits(SpecialAttack::Spit, M, t);
            if (d > 0 && soundFor(owner_)) kelPlayWave(Sound::Acid);
            wound(grp, d);
            if (grp.Hits <= 0) kill(act_.TargetGroup, false);
        } else if (victimCompanion_ < 0) {
            Integer t = amountTarget(victim_);
            const Integer d = monGetSpecialHits(SpecialAttack::Spit, M, t);
            if (d > 0) {
                if (soundFor(victim_)) kelPlayWave(Sound::Acid);
                struck(victim_, d, "Spit on", true);
            }
        } else {
            CharCompanion& vk = gudtCharacters(victim_).Companions(victimCompanion_);
            Integer t = vk.Monster;
            const Integer d = monGetSpecialHits(SpecialAttack::Spit, M, t);
            if (d > 0) {
                AddCombatMessage(bare(owner_) + "'s " + kelcharCompanionName(owner_, c) + " accidently spit on " +
                                     kelcharCompanionName(victim_, victimCompanion_) + " belonging to " +
                                     quoted(victim_) + "!",
                                 owner_ == giActiveChar ? 0 : 1);
                vk.Hits = static_cast<Integer>(vk.Hits - d);
                if (vk.Hits <= 0) lost(victim_, vk);
                kelcharShowCompanions(victim_);
            }
        }
    }

    void cast(Integer c, Integer M, Integer s) {
        // Kind 1 draws an accident for the spell alone, so a member drawn earlier for the blow has
        // no part in it.
        Integer kind = 1;
        const Integer k = monAccidentChance(owner_, M, kind);
        if (k == 0) {
            kelcharCastSpell(owner_, s, 0, c);
            return;
        }
        const Integer v = static_cast<Integer>(k - 1);
        Integer spell = s;
        // In this call -2 names the member itself and -(j + 3) its companion j, so slots 0 to 3
        // become -3 to -6.
        const Integer d = monGetSpellHits(owner_, spell, -2, c, v);
        if (d > 0) {
            if (v == giActiveChar) kelPause(0.25f);
            if (v == giActiveChar) AddCombatMessage("You were accidently damaged for" + vb::Str(d) + "!", 0);
            else AddCombatMessage(quoted(v) + " was accidently damaged for" + vb::Str(d) + "!", 1);
            kelcharTakeDamage(v, d);
            if (gudtCharacters(v).Hits < 1) {
                AddCombatMessage(kelcharCompanionName(owner_, c) + " - \"Oops...\"", 0);
                killed(v);
            }
            kelcharStats(SheetForce::WhenActing, SheetSection::Hits);
        }
        bool companions = false;
        const Integer T = gudtSpells(s).MonstersPerGroup;
        // MonstersPerGroup counts from 0: a value of 1 reaches slots 0 and 1, a negative one
        // spares the companions, and the last slot caps the rest.
        for (Integer j = 0; T >= 0 && j <= T && j <= 3; ++j) {
            CharCompanion& vk = gudtCharacters(v).Companions(j);
            if (vk.Monster >= 0 && vk.Hits > 0) {
                companions = true;
                // Set again before each call, so that a change made to the variable by one call
                // can't reach the next.
                spell = s;
                vk.Hits = static_cast<Integer>(vk.Hits -
                                               monGetSpellHits(owner_, spell, static_cast<Integer>(-(j + 3)), c, v));
                if (vk.Hits < 1) {
                    if (soundFor(v)) kelPlayMonsterDeathSound(vk.Monster);
                    vk.Hits = 0;
                    kelcharGetCarry(v);
                }
            }
            kelcharShowCompanions(v);
        }
        kelAddMessage(bare(owner_) + ": " + kelcharCompanionName(owner_, c) + " accidently cast \"" +
                      gudtSpells(s).Name + "\" on " + quoted(v) +
                      (companions ? " and " + kelcharHisHer(v) + " companions" : std::string()) + "!");
    }

    void blow(Integer c, Integer M, const MonsterRecord& m) {
        CharCompanion& own = gudtCharacters(owner_).Companions(c);
        Single mult = 1.0f;
        const Integer attack = own.Attack, L = m.Level, base = m.Stats(0);
        const Single health = monHealthPercent(own.Hits, own.MaxHits);
        MonsterGroup& grp = gudtRoomGroups(act_.TargetGroup);
        Integer defence = 0;
        Single dHealth = 0;
        CharCompanion* vk =
            victim_ >= 0 && victimCompanion_ >= 0 ? &gudtCharacters(victim_).Companions(victimCompanion_) : nullptr;
        if (victim_ < 0) {
            defence = grp.Defence;
            dHealth = monHealthPercent(grp.Hits, grp.MaxHits);
        } else if (!vk) {
            const Character& v = gudtCharacters(victim_);
            defence = vb::CInt(v.Defence);
            dHealth = monHealthPercent(v.Hits, v.MaxHits);
        } else {
            // Spit earlier in this same turn may already have struck this companion down; the blow
            // is then dropped.
            if (vk->Monster == -1 || vk->Hits == 0) {
                kelcharShowCompanions(victim_);
                return;
            }
            defence = vk->Defence;
            dHealth = monHealthPercent(vk->Hits, vk->MaxHits);
        }
        if (soundFor(owner_)) kelPlayMonsterAttackSound(M);
        double T = 0;
        // A group without a monster gives no level; the blow ends below, once the chances are drawn.
        if (victim_ < 0) T = grp.MonsterIndex >= 0 ? gudtMonsters(grp.MonsterIndex).Level : 0;
        else if (!vk) T = kelcharGetMaxGuildLevel(victim_);
        else T = gudtMonsters(vk->Monster).Level;
        const double P = m.PowerLevel;
        if (m.AttackKinds(kCritical) > 0) {
            // Attacker level 65, power level 9 and attack value 1 against a level 100 defender:
            // 9.53 * 2.30 - 9.54 = 12.4, so rolls 1 to 12 are critical. The clamp keeps the odds
            // between 2 and 50 percent. A critical adds 4 to the multiplier.
            double C = std::log(L / 650.0 + 1) * 100 * std::log(P + 1) * m.AttackKinds(kCritical) -
                       std::log(T / 999 + 1) * 100;
            C = std::clamp(C, 2.0, 50.0);
            if (vb::Int(vb::Rnd() * 100) + 1 <= C) mult = mult + 4;
        }
        if (m.AttackKinds(kBackstab) > 0) {
            // Same form with better odds, 4 to 75 percent, but it adds only 1. Both together make
            // the multiplier 6.
            double B = std::log(L / 500.0 + 1) * 100 * std::log(P + 1) * m.AttackKinds(kBackstab) -
                       std::log(T / 999 + 1) * 100;
            B = std::clamp(B, 4.0, 75.0);
            if (vb::Int(vb::Rnd() * 100) + 1 <= B) mult = mult + 1;
        }
        // The lookup below needs a valid index. This ends the turns of all the owner's companions,
        // even if the blow was going to a member.
        if (grp.MonsterIndex < 0) throw Stop{};
        bool unseen = false;
        if (victim_ < 0) unseen = gudtMonsters(grp.MonsterIndex).Protections(1) > 0;
        else if (!vk) unseen = gudtCharacters(victim_).Conditions(kInvisibleCondition) == -1;
        else unseen = gudtMonsters(vk->Monster).Protections(1) > 0;
        // An attacker without Protections(0) strikes an unseen defender at half strength; the
        // multiplier is a Single, so 1 becomes 0.5 and 5 becomes 2.5.
        if (m.Protections(0) == 0 && unseen) mult = mult - mult / 2;
        const Integer d = monHitDamage(attack, defence, L, base, mult, health, dHealth);
        if (d >= 1) {
            if (victim_ < 0) {
                wound(grp, d);
                if (grp.Hits <= 0) {
                    if (soundFor(owner_)) kelPlayMonsterDeathSound(grp.MonsterIndex);
                    kill(act_.TargetGroup, false);
                }
            } else if (!vk) {
                struck(victim_, d, "hit", true);
            } else {
                vk->Hits = static_cast<Integer>(vk->Hits - d);
                kelAddMessage(bare(owner_) + ": " + kelcharCompanionName(owner_, c) + " accidently hit " +
                              kelcharCompanionName(victim_, victimCompanion_) + " belonging to " + quoted(victim_) +
                              "!");
                if (vk->Hits <= 0) lost(victim_, *vk);
            }
        }
        const bool alive = d > 0 && grp.Hits > 0;
        bool companionStoned = false;
        if (alive && m.AttackKinds(kStone) > 0) companionStoned = stone(c, m, grp, vk);
        // A stoned companion has Monster -1, which is also the code for member 0 in
        // amountTarget(), so electrocution must not follow.
        if (!companionStoned) {
            if (alive && m.AttackKinds(kElectrocute) > 0) electrocute(c, M, vk);
            // The kill may have been the group's last. With no live group left the new target is
            // negative, and the battle ends.
            if (gudtRoomGroups(act_.TargetGroup).Count < 1) {
                act_.TargetGroup = firstLiveGroup();
                monShowCursor();
            }
            if (act_.TargetGroup < 0) endBattle();
            monShowMonsters(0);
        }
        if (victimCompanion_ >= 0 && victim_ >= 0) kelcharShowCompanions(victim_);
    }

    // True when a victim companion was stoned (the rest of the blow is skipped).
    bool stone(Integer c, const MonsterRecord& m, MonsterGroup& grp, CharCompanion* vk) {
        double R = 0, S = 0;
        if (victim_ < 0) {
            R = gudtMonsters(grp.MonsterIndex).Resistances(kStoneResistance);
            S = gudtMonsters(grp.MonsterIndex).Stats(kToughness);
        } else if (!vk) {
            const Character& v = gudtCharacters(victim_);
            R = gudtRaces(v.Race).Resistances(kStoneResistance);
            S = v.Stats(3) + v.StatMods(3);
        } else {
            R = gudtMonsters(vk->Monster).Resistances(kStoneResistance);
            S = gudtMonsters(vk->Monster).Stats(kToughness);
        }
        // First the plain resistance: with 30, rolls 1 to 30 stop the stoning.
        if (vb::Int(vb::Rnd() * 100) + 1 <= R) return false;
        // Then toughness against power. Toughness 10 gives 25.1; an attack value of 2 at power
        // level 5 takes off 10, leaving 15.1, so about 85 percent of draws stone. The cap at 95
        // keeps a chance of 5 percent against the toughest.
        Single X = static_cast<Single>(S * std::log(S) / std::log(2.5) - m.AttackKinds(kStone) * m.PowerLevel);
        if (X > 95) X = 95;
        if (!(vb::Rnd() * 100 > X)) return false;
        if (soundFor(owner_)) kelPlayWave(Sound::Aging);
        const std::string name = kelcharCompanionName(owner_, c);
        if (victim_ < 0) {
            // Stoning credits all the hits the monster had left, so this must come before kill(),
            // which calls monRollHits on the group.
            share(grp.Hits, grp.MonsterIndex);
            AddCombatMessage(
                owner_ == giActiveChar ? name + " stoned one!" : quoted(owner_) + ", your " + name + " stoned one!", 2);
            if (owner_ == giActiveChar) kelPause(0.25f);
            kill(act_.TargetGroup, false);
            return false;
        }
        if (!vk) {
            kelAddMessage(bare(owner_) + ": " + name + " accidently stoned " + quoted(victim_) + "!");
            killed(victim_, 2);
        }
        kelAddMessage(bare(owner_) + ": " + name + " accidently stoned " +
                      kelcharCompanionName(victim_, victimCompanion_) + " belonging to " + quoted(victim_) + "!");
        // The sound needs the monster's index, so it comes before the slot is cleared. Unlike
        // lost(), stoning empties the slot for good.
        if (soundFor(owner_)) kelPlayMonsterDeathSound(vk->Monster);
        vk->Hits = 0;
        vk->Monster = -1;
        kelcharGetCarry(victim_);
        kelcharShowCompanions(victim_);
        return true;
    }

    void electrocute(Integer c, Integer M, CharCompanion* vk) {
        // Monster indexes go in as they are, a member as its negative code.
        Integer target = victim_ < 0 ? gudtRoomGroups(act_.TargetGroup).MonsterIndex
                         : vk        ? vk->Monster
                                     : amountTarget(victim_);
        const Integer d2 = monGetSpecialHits(SpecialAttack::Electric, M, target);
        if (d2 > 0 && soundFor(owner_)) kelPlayWave(Sound::Lightning);
        const std::string name = kelcharCompanionName(owner_, c);
        if (victim_ < 0) {
            MonsterGroup& grp = gudtRoomGroups(act_.TargetGroup);
            wound(grp, d2);
            if (grp.Hits <= 0) {
                AddCombatMessage(owner_ == giActiveChar ? name + " Electrocuted one!"
                                                        : quoted(owner_) + ", your " + name + " Electrocuted one!",
                                 2);
                if (owner_ == giActiveChar) kelPause(0.25f);
                kill(act_.TargetGroup, false);
            }
        } else if (!vk) {
            // Another member struck reads by its name, like every other accident line.
            if (victim_ == giActiveChar)
                AddCombatMessage("You were accidently electrocuted for" + vb::Str(d2) + "!", 0);
            else AddCombatMessage(quoted(victim_) + " was accidently electrocuted for" + vb::Str(d2) + "!", 0);
            kelPause(0.25f);
            kelcharTakeDamage(victim_, d2);
            if (gudtCharacters(victim_).Hits < 1) killed(victim_);
            kelcharStats(SheetForce::WhenActing, SheetSection::Hits);
            kelAddMessage(bare(owner_) + ": " + name + " accidently electrocuted " + quoted(victim_) + "!");
        } else {
            vk->Hits = static_cast<Integer>(vk->Hits - d2);
            kelAddMessage(bare(owner_) + ": " + name + " accidently electrocuted " +
                          kelcharCompanionName(victim_, victimCompanion_) + " belonging to " + quoted(victim_) + "!");
            if (vk->Hits <= 0) lost(victim_, *vk);
        }
    }

    Integer owner_;
    CombatAction& act_;
    // Party slot of the accident victim and the slot of its struck companion. Both -1 means the
    // blow goes to the target group; only the second -1 means the member itself is hit.
    Integer victim_ = -1, victimCompanion_ = -1;
    bool spellCast_ = false, breathKilled_ = false;
};

}  // namespace

// More companions and a lower level raise the odds. Level 50 with a count of 4 gives 19.98 * 0.2 =
// 4.0, so 8 percent for breath (kind 0), 6 for a spell (kind 1) and 4 for spit and blows (kind 2),
// each within its own limits.
Integer monAccidentChance(Integer owner, Integer& monster, Integer& kind) {
    const double n = kelcharCountCompanions();
    Integer L = gudtMonsters(monster).Level;
    if (L < 1) L = 1;  // a level-0 companion would divide by nothing
    const Single base = static_cast<Single>(999.0 / L * (n / 20));
    Single chance = 0;
    switch (kind) {
    case 0: chance = std::clamp(base * 2, 2.0f, 40.0f); break;
    case 1: chance = std::clamp(static_cast<Single>(base * 1.5), 1.0f, 40.0f); break;
    case 2: chance = std::clamp(base, 0.5f, 20.0f); break;
    default: return 0;
    }
    if (!(vb::Rnd() * 100 < chance)) return 0;
    // Rounding gives the first and last slots half the weight of those between: with an upper
    // bound of 3, slot 0 needs a draw below 0.5. Drawing the owner counts as no accident, so a
    // companion doesn't hit its own master this way.
    const Integer s = vb::CInt(vb::Rnd() * gudtCharacters.UBound());
    if (s == owner) return 0;
    return static_cast<Integer>(s + 1);
}

Integer monPickCompanion(Integer member) {
    const Character& ch = gudtCharacters(member);
    int n = 0;
    for (Integer j = 0; j <= 3; ++j) n += takesPart(ch.Companions(j)) ? 1 : 0;
    if (n == 0) return -1;
    // The more companions a member has, the likelier one of them takes the hit: 50 percent with
    // one, 75 with three, 80 with four. Otherwise -1 leaves the member itself as the victim.
    if (static_cast<double>(n) / (n + 1) * 100 > vb::Rnd() * 100) {
        // Slots are drawn evenly until one fits. The loop can end because n above 0 means at least
        // one slot passes the test.
        for (;;) {
            const Integer j = static_cast<Integer>(vb::Int(vb::Rnd() * 4));
            if (ch.Companions(j).Monster != -1 && ch.Companions(j).Hits != 0) return j;
        }
    }
    return -1;
}

void monCompanionsAttack(Integer owner, Integer&) {
    // Stop is caught inside run(), so only real errors reach the handler.
    kelTry([&] { Companions(owner).run(); },
           [](const vb::Error& e) {
               kelReportError("Error '" + e.Description + "' occurred in MONSMOD:monCompanionsAttack.  Please report.");
           });
}

}  // namespace keldar
