/*
 * Applies the extra effects a monster's blow can carry, each depending on the monster's
 * AttackKinds value for that kind and on dice. A temporary Touch binds references to the member,
 * the group, its monster record, the tallies and the caller's damage, and run() then tries the
 * effects in a fixed order. Electrocution goes first because it overwrites the damage, which
 * ageing, drain, poison, disease and paralysis then test; stone, item destruction and theft do not
 * look at it. A member killed by electrocution, or a group found gone after poison or disease,
 * ends the chain early. Effects that take hold are added to the target's tally.
 */
#include "combat/touch_effects.h"

#include <algorithm>
#include <cmath>

#include "characters/ageing.h"
#include "characters/attack_defence.h"
#include "characters/character_notices.h"
#include "characters/companions.h"
#include "characters/death.h"
#include "characters/equipping.h"
#include "characters/game_state.h"
#include "characters/guild_abilities.h"
#include "characters/item_slots.h"
#include "characters/wording.h"
#include "combat/combat_actions.h"
#include "combat/fear_flight.h"
#include "combat/hit_damage.h"
#include "dungeon/dungeon_notices.h"
#include "guilds/library_file.h"
#include "monsters/monster_lookups.h"
#include "monsters/room_groups.h"
#include "monsters/room_notices.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/messages.h"
#include "startup/sound_cues.h"

namespace keldar {

namespace {

// These values index both the monster's AttackKinds and the kind entries of the tally. Kind,
// Resist and Condition number the same ailment differently: poison is 0, 5 and 0, disease 1, 4 and
// 1. That is why condition() takes all three numbers instead of deriving one from another.
enum Kind : vb::Integer {
    kPoison = 0,
    kDisease = 1,
    kParalyze = 2,
    kElectrocute = 6,
    kDrain = 7,
    kStone = 8,
    kAge = 9,
    kDestroyItem = 12,
    kSteal = 13,
};
enum Resist : vb::Integer { kRElectrical = 2, kRDisease = 4, kRPoison = 5, kRStone = 7, kRParalysis = 8, kRDrain = 9 };
enum Condition : vb::Integer { kPoisoned = 0, kDiseased = 1, kParalyzed = 2 };
constexpr vb::Integer kCon = 3, kDex = 5;

// Gives 1 to 100, so a test roll100() > r passes in 100 - r cases of 100: a resistance of 30 lets
// 70 through, and one of 100 or more stops everything.
int roll100() { return static_cast<int>(vb::Int(vb::Rnd() * 100)) + 1; }
// Gives 0 to 99, so roll0to99() < chance passes in exactly chance cases of 100.
int roll0to99() { return static_cast<int>(vb::Int(vb::Rnd() * 100)); }

// Lives for one blow only, since nearly all its fields are references into the game tables. The
// group's MonsterIndex must be valid at construction because m_ is bound through it; m_ stays on
// that record even if the index later becomes -1.
class Touch {
public:
    Touch(vb::Integer character, TallyTable& tally, vb::Integer group, vb::Integer target, vb::Integer& damage)
        : ch_(character),
          tally_(tally(target)),
          self_(tally(0)),
          g_(group),
          target_(target),
          damage_(damage),
          c_(gudtCharacters(character)),
          grp_(gudtRoomGroups(group)),
          m_(gudtMonsters(grp_.MonsterIndex)) {}

    void run() {
        if (electrocute()) return;
        age();
        drain();
        stone();
        if (condition(kPoison, kRPoison, kPoisoned, Sound::SicklyFailure)) return;
        if (condition(kDisease, kRDisease, kDiseased, Sound::Disease)) return;
        paralyze();
        destroyItem();
        steal();
    }

private:
    // With gbNoPartyFX set, only the active character's effects are heard; otherwise those of
    // every member are.
    bool sound() const { return !gbNoPartyFX || ch_ == giActiveChar; }
    void wave(Sound n) const {
        if (sound()) kelPlayWave(n);
    }
    void pause() const {
        if (ch_ == giActiveChar) kelPause(0.25f);
    }
    std::string groupName() const { return monGroupName(ch_, 1, grp_); }
    std::string name() const { return vb::RTrim(c_.Name.str()); }
    // Targets 1 to 4 map to companion slots 0 to 3. Null means the blow landed on the member, and
    // the effects use that to choose whose resistances and stats apply.
    CharCompanion* companion() { return target_ > 0 ? &c_.Companions(target_ - 1) : nullptr; }
    const RaceRecord& race() const { return gudtRaces(c_.Race); }
    // Adds to two figures of the target's tally: the total amount, whose unit depends on the kind
    // (hits, days, gold or plain 1), and the number of times it happened.
    void count(vb::Integer kind, vb::Long amount) {
        tally_.KindAmount(kind) += amount;
        tally_.KindEvents(kind) = static_cast<vb::Integer>(tally_.KindEvents(kind) + 1);
    }
    vb::Integer statWithMod(vb::Integer s) const { return static_cast<vb::Integer>(c_.Stats(s) + c_.StatMods(s)); }

    // True when the character died of it.
    bool electrocute() {
        const vb::Single value = m_.AttackKinds(kElectrocute);
        if (!(value > 0) || damage_ <= 0) return false;
        CharCompanion* k = companion();
        const double t = k ? gudtMonsters(k->Monster).Level : kelcharGetMaxGuildLevel(ch_);
        const double l = m_.Level;
        int chance = 50;
        // For a monster of level 20, a target level above 25 gives 90, one below 15 gives 10, and
        // anything between keeps 50.
        if (1.25 * l < t) chance = 90;
        else if (0.75 * l > t) chance = 10;
        if (!(roll0to99() < chance)) return false;
        // b sets the size of the shock, growing with the monster's level and shrinking by 1 for
        // every 10 levels of the target. Level 14 against level 10 gives 48; the next line then
        // yields 24 to 48 before the factors, so 17 to 34 hits when value is 1.
        const double b = vb::Int((vb::Log(l + 1) + (l + 1) / 15) / vb::Log(1.08) - t / 10 + 1);
        vb::Integer d = vb::CInt((vb::Int((vb::Rnd() * b + 1) / 2) + b / 2) * 0.7 * value);
        damage_ = d;
        // The tally takes the amount before resistance, while damage_ ends up with what is left
        // after it.
        count(kElectrocute, d);
        const vb::Integer r = k ? gudtMonsters(k->Monster).Resistances(kRElectrical) : race().Resistances(kRElectrical);
        if (r > 0) {
            // Resistance counts at half its percentage: 50 turns 40 hits into 30. If rounding
            // leaves 0, damage_ is 0 too, and the later effects that need damage are skipped.
            d = vb::CInt(d - d * (r / 2.0 * 0.01));
            damage_ = d;
        }
        if (d <= 0) return false;
        if (!k) {
            wave(Sound::Lightning);
            pause();
        }
        wave(Sound::Lightning);
        if (k) {
            k->Hits = static_cast<vb::Integer>(k->Hits - d);
            if (k->Hits < 1) {
                if (sound()) kelPlayMonsterDeathSound(k->Monster);
                // The slot keeps its Monster index with Hits at 0, unlike stone(), which empties
                // the slot. The carry figure is refreshed only on this death.
                k->Hits = 0;
                kelcharGetCarry(ch_);
            }
            kelcharShowCompanions(ch_);
            return false;
        }
        kelcharTakeDamage(ch_, d);
        if (c_.Hits < 1) {
            kelAddMessage(gudtCharacters.UBound() == 0
                              ? "You were electrocuted to death by a " + groupName() + "."
                              : "\"" + name() + "\" was electrocuted to death by a " + groupName() + ".");
            monRecordSighting(grp_, -1, 0, 0, ch_);
            kelcharSetDead(ch_, 1);
            return true;
        }
        kelcharStats(SheetForce::WhenActing, SheetSection::Hits);
        return false;
    }

    void age() {
        const vb::Single value = m_.AttackKinds(kAge);
        if (!(value > 0) || target_ != 0 || damage_ <= 0) return;
        // Constitution 16 against power level 10 with value 1 gives 40 - 20 = 20, so the ageing
        // takes hold in 80 cases of 100.
        const double threshold = statWithMod(kCon) * 2.5 - m_.PowerLevel * 2 * value;
        if (!(roll100() > threshold)) return;
        const int years = std::clamp<int>(vb::CInt(m_.Level / 50.0), 1, 5);
        long days = static_cast<long>(vb::Int(vb::Rnd() * 1825)) + 1;
        // The roll covers 1 to 1825 days but is cut to the level's limit, so low-level monsters
        // often reach their maximum: level 120 allows 2 years, and every roll above 730 becomes
        // 730. The largest result, 1825, fits the Integer cast below.
        if (days > years * 365L) days = years * 365L;
        count(kAge, days);
        kelcharAddAge(-1, ch_, static_cast<vb::Integer>(days), 0);
        wave(Sound::Aging);
    }

    void drain() {
        const vb::Single value = m_.AttackKinds(kDrain);
        if (!(value > 0) || damage_ <= 0) return;
        // The number of passes has a floor of 1. Power level 9 gives a factor of 5 and so a roll
        // of 0 to 4, which means 1 to 4 passes with 1 twice as likely as the others.
        const int tries = std::max<int>(1, static_cast<int>(vb::Int(vb::Rnd() * vb::CInt(m_.PowerLevel / 2.0 + 0.5))));
        bool any = false;
        for (int i = 0; i < tries; ++i) {
            // Each pass must beat the race's resistance and then constitution, so one touch can
            // drain several times or not at all.
            if (!(roll100() > race().Resistances(kRDrain))) continue;
            if (!(roll100() > statWithMod(kCon) * 2.5 + 25 - m_.PowerLevel * 2 * value)) continue;
            any = true;
            // 1 to 5 picks the stat to lower, 6 takes maximum hits instead.
            const auto s = static_cast<vb::Integer>(vb::Int(vb::Rnd() * 6 + 1));
            count(kDrain, 1);
            if (s <= 5) {
                // The two kelcharSetAD calls bracket the stat change and share this saved flag, so
                // both run or neither does; one without the other would leave the pair unbalanced.
                const bool paralysed = c_.Conditions(kParalyzed) != 0;
                if (!paralysed) kelcharSetAD(ch_, 0);
                if (c_.Stats(s) > race().MinStats(s)) c_.Stats(s) = static_cast<vb::Integer>(c_.Stats(s) - 1);
                if (!paralysed) kelcharSetAD(ch_, 1);
                kelcharStatRaiseMessage(ch_, s, -1);
                kelcharStats(SheetForce::WhenActing, SheetSection::All);
            } else {
                // Maximum hits drop by 2 but not below the highest guild level: 31 at level 30
                // becomes 30. Current hits are then cut to the new maximum so they never exceed it
                // here.
                c_.MaxHits =
                    std::max<vb::Integer>(static_cast<vb::Integer>(c_.MaxHits - 2), kelcharGetMaxGuildLevel(ch_));
                if (c_.Hits > c_.MaxHits) c_.Hits = c_.MaxHits;
                kelcharStats(SheetForce::WhenActing, SheetSection::Hits);
            }
        }
        if (!any) return;
        wave(Sound::LifeDrained);
        pause();
        // Runs once after the loop, when every stat loss of this touch is in place.
        kelcharCheckItems(ch_, -1);
    }

    void stone() {
        const vb::Single value = m_.AttackKinds(kStone);
        if (!(value > 0)) return;
        CharCompanion* k = companion();
        const MonsterRecord* km = k ? &gudtMonsters(k->Monster) : nullptr;
        const vb::Integer r = km ? km->Resistances(kRStone) : race().Resistances(kRStone);
        if (!(roll100() > r)) return;
        const double a = km ? km->Stats(3) : statWithMod(kCon);
        const vb::Integer v = vb::CInt(vb::Log(a) / vb::Log(2.5));
        // Constitution 16 gives v = 3, so 48, less 10 for power level 10 with value 1, leaves 38
        // to beat. The cap of 95 keeps at least 5 chances in 100 once the resistance roll has
        // failed.
        const int limit = std::min<int>(vb::CInt(vb::CInt(a) * v - value * m_.PowerLevel), 95);
        if (!(roll100() > limit)) return;
        wave(Sound::TurnedToStone);
        count(kStone, 1);
        if (k) {
            const std::string who = kelcharCompanionName(ch_, static_cast<vb::Integer>(target_ - 1));
            if (ch_ == giActiveChar) AddCombatMessage(who + " is now a statue.", 0);
            else AddCombatMessage("\"" + name() + "\": " + who + " is now a statue.", 1);
            pause();
            if (sound()) kelPlayMonsterDeathSound(k->Monster);
            // Emptying the slot comes last because the death sound above still needs the monster
            // index.
            k->Monster = -1;
            kelcharShowCompanions(ch_);
            return;
        }
        pause();
        monRecordSighting(grp_, -1, 0, 0, ch_);
        kelcharSetDead(ch_, 2);
    }

    // Poison and disease; true when the group is gone and nothing more happens.
    bool condition(vb::Integer kind, vb::Integer resist, vb::Integer cond, Sound soundNo) {
        const vb::Single value = m_.AttackKinds(kind);
        if (!(value > 0) || target_ != 0 || damage_ <= 0) return false;
        // A member who already has the ailment keeps its present strength; a second touch neither
        // adds to it nor replaces it.
        if (roll100() > race().Resistances(resist) && c_.Conditions(cond) == 0) {
            count(kind, 1);
            c_.Conditions(cond) = vb::CInt(value);
            wave(soundNo);
            kelcharStats(SheetForce::Always, SheetSection::Conditions);
        }
        // grp_ refers to the live room group, so this sees a change made by the calls above. The
        // early exit returns false without looking.
        return grp_.MonsterIndex == -1;
    }

    void paralyze() {
        if (!(m_.AttackKinds(kParalyze) > 0) || target_ != 0 || damage_ <= 0) return;
        // Resistance and constitution add up: 20 and 16 leave 64 chances in 100, and the cap of 95
        // leaves at least 5.
        const int limit = std::min(race().Resistances(kRParalysis) + statWithMod(kCon), 95);
        if (!(roll100() > limit) || c_.Conditions(kParalyzed) != 0) return;
        count(kParalyze, 1);
        monSetTempModifiers(ch_, 0, m_.Level);
        wave(Sound::Paralysed);
        kelcharStats(SheetForce::WhenActing, SheetSection::Conditions);
    }

    void destroyItem() {
        const vb::Single value = m_.AttackKinds(kDestroyItem);
        if (!(value > 0)) return;
        const auto slot = static_cast<vb::Integer>(1 + vb::Int(vb::Rnd() * 39));
        const CharItem& it = c_.Items(slot);
        if (it.Item <= 0) return;
        const double dex = statWithMod(kDex);
        // Dexterity counts double, or only half when paralysed. With value 1, power level 10, a
        // monster stat of 15 and dexterity 16, this is 45 - 10 - 30 + 32 = 37; paralysed it is 13,
        // raised to the floor of 25.
        const double keep = std::clamp<double>(vb::CInt(45 - value * m_.PowerLevel - 2 * m_.Stats(5) +
                                                        (c_.Conditions(kParalyzed) != 0 ? dex / 2 : dex * 2)),
                                               25, 90);
        if (roll100() <= keep) return;
        const ItemRecord& item = gudtItems(it.Item);
        // An item more than 2 levels above the monster's power level cannot be destroyed.
        if (item.Level - 2 > m_.PowerLevel || !kelIsTradableItem(it.Item)) return;
        const double survive =
            std::clamp<double>(vb::CInt(item.Reserved80 * item.DamageFactor + 50 - m_.Level / 2.0), 10, 98);
        if (!(vb::Rnd() * 100 > survive)) return;
        const std::string what = groupName() + ": " + item.Name + " destroyed!.";
        kelAddMessage(ch_ == giActiveChar ? what : name() + ", " + what);
        wave(Sound::ItemDestroyed);
        count(kDestroyItem, 1);
        // it refers to the slot itself, so everything read through it has to come before the
        // removal.
        kelcharRemoveItem(ch_, slot);
        kelcharStats(SheetForce::WhenActing, SheetSection::All);
    }

    void steal() {
        const vb::Single value = m_.AttackKinds(kSteal);
        if (value <= 0) return;
        const vb::Integer h = vb::CInt(m_.Level * value);
        const int r0 = roll0to99();
        kelcharGetGuildAbility(giActiveChar, 0, false);
        // The ability lookup leaves its answer in these two globals, so they are copied at once,
        // before another lookup can change them.
        const double g = giAbilityGuildLevel, f = gsngAbilityFactor;
        double guard = vb::CInt(vb::Int(g * f * vb::Rnd() + g / 2 * 1.5) + r0);
        if (gudtCombatActions(giActiveChar).Action == 2) guard = vb::CInt(guard + guard / 2);
        guard = vb::CInt(guard - vb::Divide(self_.BlowDamage, c_.MaxHits) * 100);
        // A margin of 50 or more saves everything, below 50 gold is at risk, and at 10 or less an
        // item is too. A guard of 40 against h = 10 gives 20: gold may go, but no item.
        const double margin = guard - 2.0 * h;
        if (margin >= 50) return;
        // The level in the current guild divides the amount: a level of 0 counts as 1, and the amount
        // stays within a Long.
        const double level = std::max<vb::Integer>(c_.Guilds(c_.Guild).Level, 1);
        const double rolled = vb::Int(vb::Rnd() * (h * 3353.452 * (grp_.Attack + c_.DungeonLevel) / level));
        vb::Long amount = static_cast<vb::Long>(std::clamp(rolled, 0.0, 2147483647.0));
        // This branch means the purse holds less than a Long amount, so the conversion cannot
        // overflow. It may round up, though: 10.6 becomes 11, which is why the gold is reset to 0
        // below if it turns negative.
        if (vb::Currency(static_cast<long>(amount)) > c_.Gold) amount = vb::CLng(c_.Gold);
        const bool gold = amount > 0;
        if (gold) {
            count(kSteal, amount);
            c_.Gold -= vb::Currency(static_cast<long>(amount));
            if (c_.Gold < vb::Currency(0)) c_.Gold = vb::Currency(0);
            kelcharStats(SheetForce::WhenActing, SheetSection::Gold);
        }
        bool item = false;
        if (margin <= 10) {
            const auto slot = static_cast<vb::Integer>(2 + vb::Int(vb::Rnd() * 39));
            const CharItem& it = c_.Items(slot);
            if (it.Item > 0 && it.Equipped == 0 && kelIsTradableItem(it.Item)) {
                tally_.ItemsStolen = static_cast<vb::Integer>(tally_.ItemsStolen + 1);
                kelAddMessage(groupName() + ": \"Thanks for the " + gudtItems(it.Item).Name + ", " + name() + "!\"");
                kelcharRemoveItem(ch_, slot);
                item = true;
            }
        }
        if (gold || item) wave(Sound::SomethingStolen);
        CombatAction& action = gudtCombatActions(ch_);
        const vb::Currency taken(static_cast<long>(amount));
        // Gold taken while no group is targeted is kept too, so it comes back at the end of battle.
        if (action.TargetGroup < 0) {
            action.GoldStolen += taken;
            return;
        }
        // A thief holding an item always tries to leave; one with gold alone does so in 70 cases
        // of 100.
        const bool flees = item || (gold && roll100() > 30);
        if (!flees) {
            action.GoldStolen += taken;
            return;
        }
        if (roll100() <= monGetCharBlockValue(grp_, ch_)) {
            action.GoldStolen += taken;
            AddCombatMessage(gudtCharacters.UBound() == 0 ? std::string("You blocked the monster from running away!")
                                                          : "\"" + name() + "\" blocked the monster from running away!",
                             0);
            return;
        }
        wave(Sound::RunningAway);
        // From here on the thief is away: taken is not added to GoldStolen as on the other exits,
        // so that gold is not kept for return.
        grp_.Count = static_cast<vb::Integer>(grp_.Count - 1);
        RoomHeader& room = gudtRoomHeader;
        if (room.Gold > vb::Currency(0)) {
            bool share = room.ChestKind == 0;
            if (!share) {
                // Gold in a chest is harder to carry off. A monster stat of 18 against dexterity
                // 16 gives a limit of 60, so 59 cases of 100 succeed.
                const int limit = std::min((m_.Stats(5) - statWithMod(kDex)) * 5 + 50, 95);
                share = roll100() < limit;
            }
            // Count is already one lower, so Count + 1 is the number before the flight: one of 4
            // fleeing from 400 gold takes 100. The last one takes it all, which lets the chest be
            // cleared below.
            if (share) room.Gold -= vb::CCur(room.Gold.toDouble() / (grp_.Count + 1));
        }
        if (grp_.Count > 0) {
            monRollHits(g_);
            monShowMonsters(0);
            return;
        }
        // The member may be fighting another group than the thief's, so a new target is chosen
        // only if the targeted one is empty. TargetGroup is not negative here because of the
        // earlier return.
        if (gudtRoomGroups(action.TargetGroup).Count <= 0) {
            vb::Integer none = -1;
            action.TargetGroup = monFirstLiveGroup(none);
            if (room.Gold == vb::Currency(0)) room.ChestKind = 0;
            monShowChest(gudtCharacters(0).Area);
            monShowCursor();
        }
        monShowMonsters(0);
    }

    vb::Integer ch_;
    AttackTally& tally_;
    const AttackTally& self_;
    vb::Integer g_, target_;
    vb::Integer& damage_;
    Character& c_;
    MonsterGroup& grp_;
    const MonsterRecord& m_;
};

}  // namespace

void monMonsterAttack2(vb::Integer character, TallyTable& tally, vb::Integer group, vb::Integer target,
                       vb::Integer& damage) {
    // The Touch is built inside the lambda so that the table lookups of its constructor also run
    // under kelGuard.
    kelGuard("MONSMOD:monMonsterAttack2", "!", [&] { Touch(character, tally, group, target, damage).run(); });
}

}  // namespace keldar
