/*
 * Opens the chest of the loaded room for one character, or goes through the remains when there is
 * no container. monOpenChest guards against a second opening and runs an Opening, whose trap step
 * comes first and whose treasure step follows unless the trap ended the matter. The steps share
 * the global room header, which is saved to the room file as it changes so that the error path can
 * reload it. Every way out clears gbOpeningChest and shows the chest's state again or hides the
 * trap picture.
 */
#include "monsters/chest.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "characters/ageing.h"
#include "characters/attack_defence.h"
#include "characters/character_notices.h"
#include "characters/death.h"
#include "characters/equipping.h"
#include "characters/experience.h"
#include "characters/game_state.h"
#include "characters/guild_abilities.h"
#include "characters/identification.h"
#include "characters/item_slots.h"
#include "characters/party.h"
#include "characters/party_position.h"
#include "characters/wording.h"
#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "dungeon/automap_file.h"
#include "dungeon/dungeon_notices.h"
#include "dungeon/maze_file.h"
#include "dungeon/room_change.h"
#include "dungeon/square_arrival.h"
#include "guilds/once_only_indexes.h"
#include "monsters/encounter.h"
#include "monsters/end_of_battle.h"
#include "monsters/group_generation.h"
#include "monsters/monster_state.h"
#include "monsters/room_groups.h"
#include "monsters/room_notices.h"
#include "platform/vb/colors.h"
#include "platform/vb/vb.h"
#include "spells/spell_effects.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"
#include "startup/screen_state.h"
#include "startup/sound_cues.h"
#include "startup/vocabulary.h"

namespace keldar {

namespace {

// The values are those stored in the room header's TrapKind and serve as indexes into gsTraps, so
// their order is fixed. Counting starts at 1 because 0 means no trap.
enum Trap : vb::Integer {
    kPoisonGas = 1,
    kPlagueSpores,
    kExploding,
    kStrikingFlame,
    kCorrosion,
    kFate,
    kTeleporter,
    kAntiMagic,
    kFright,
    kFieldOfAge,
    kFleshToStone,
    kLifeDrain,
    kAcidSpray,
    kDischarge,
    kGuardian,
    kAlarm,
    kDestruction
};
// Positions in the Resistances array of a character, not a running list of kinds; the gaps are
// deliberate positions this code has no use for.
enum Resistance : long { kFire = 0, kElectrical = 2, kDisease = 4, kPoison = 5, kStone = 7, kDrain = 9, kAcid = 10 };
// Positions in a character's Conditions array.
enum Condition : long { kPoisoned = 0, kDiseased = 1, kParalyzed = 2, kSeeInvisible = 5 };
constexpr long kConstitution = 3;
// Bit numbers for TestBit on the flags of a maze square; the teleporter refuses squares with
// either bit set.
constexpr vb::Integer kRockBit = 19;
constexpr vb::Integer kAntiTeleportBit = 24;
// The monster with this code gets its own item level range in findItem.
constexpr vb::Integer kFinalAdversaryCode = 277;
constexpr int kTeleportTries = 10000;  // bounds the search on a level without a fitting square
// Shared by all the items of one opening, not granted afresh for each.
constexpr int kAttemptLimit = 100;
// The Binding at which a companion stays when the fright trap drives the others off.
constexpr vb::Integer kBoundForLife = 100;

// Gives a whole number from 1 to 100: Rnd stays below 1, so 0 becomes 1 and 0.999 becomes 100.
vb::Single roll100() { return static_cast<vb::Single>(vb::Int(vb::Rnd() * 100) + 1); }
// The party array starts at 0, so an upper bound of 0 means one member.
bool alone() { return gudtCharacters.UBound() == 0; }
std::string quoted(long i) { return "\"" + vb::RTrim(gudtCharacters(i).Name.str()) + "\""; }
// The party of one reads the first text; a larger party the member's quoted name and the second.
std::string about(long i, const std::string& solo, const std::string& named) {
    return alone() ? solo : quoted(i) + named;
}
// Writes groups and header together, so both must be in a state worth keeping when this is called.
void saveRoom() { monSaveRoomGroups(giLoadedRoom, gudtRoomGroups, gudtRoomHeader); }
vb::Integer leaderArea() { return gudtCharacters(0).Area; }

class Opening {
public:
    // The flag is held by reference: when the destruction trap sets it, the change reaches the
    // caller's variable too.
    Opening(vb::Integer opener, vb::Integer& noContainer) : c_(opener), noContainer_(noContainer) {}
    const std::string& trapText() const { return trapText_; }

    void run() {
        if (noContainer_ == 0) {
            if (!trap()) return;
        }
        // The flag is read again because the trap may have changed it. After a destruction trap it
        // is -1, so the gold is passed as 0 and the treasure step treats the chest as mere
        // remains.
        treasure(noContainer_ == 0 ? gold_ : vb::Long{0});
    }

private:
    vb::Integer c_;
    vb::Integer& noContainer_;
    // Kept as a member so that monOpenChest can name the trap in its error report.
    std::string trapText_ = "Not Trapped";
    vb::Long gold_ = 0;

    Character& opener() { return gudtCharacters(c_); }
    const MonsterRecord& chestMonster() { return gudtMonsters(gudtRoomHeader.ChestMonster); }

    // False when the opening ended with the trap (the chest stays in the room).
    bool trap() {
        const vb::Single roll = roll100();
        kelPlayWave(Sound::ChestOpens);
        const vb::Single chance = kelcharGetGuildAbility(c_, 0, false);
        const vb::Integer k = gudtRoomHeader.TrapKind;
        // A disarm needs a trap and a guild ability at least as high as the roll: ability 60
        // succeeds on rolls 1 to 60.
        if (k > 0 && chance >= roll) {
            const Character& leader = gudtCharacters(0);
            // The divisor rises with the leader's level in the current guild, from 1 at level 0 to
            // 4 at level 999. With ability 60, a level 10 monster and guild level 333, the award
            // is 60 * 5 / 2 = 150.
            const double factor = leader.Guilds(leader.Guild).Level / 999.0 * 3 + 1;
            vb::Long xp = vb::CLng(kelcharGetGuildAbility(c_, 0, false) * (chestMonster().Level / 2.0) / factor);
            kelcharAddExperience(c_, xp);
            monSetTrapLabel(vb::QBColor(2), "DISARMED " + gsTraps(k));
        } else {
            // An untrapped chest, kind 0, also comes this way; spring then does nothing and the
            // opening goes on.
            trapText_ = gsTraps(k);
            // The trap is spent and saved before it takes effect. Should an error follow, the room
            // is reloaded without the trap, so it cannot go off a second time.
            gudtRoomHeader.TrapKind = 0;
            saveRoom();
            monSetTrapLabel(vb::QBColor(4), trapText_);
            AddCombatMessage("Open Chest: " + trapText_ + "!", 0);
            if (!spring(k)) return false;
            // damageAll may push Hits below zero; they are brought back to 0 before the character
            // sheet is redrawn.
            for (long i = 0; i <= gudtCharacters.UBound(); ++i)
                if (gudtCharacters(i).Hits < 1) gudtCharacters(i).Hits = 0;
            kelcharStats(SheetForce::Always, SheetSection::All);
        }
        kelPause(0.5f);
        monHideTrapPicture();
        if (!alone()) kelPartyUpdateCharacterList();
        Character& leader = gudtCharacters(0);
        // A fallen leader ends the opening and the chest stays. Status is tested first so that a
        // death already recorded, such as being turned to stone, is not overwritten.
        if (leader.Hits < 1) {
            if (leader.Status == 0) kelcharSetDead(0, 1);
            gbOpeningChest = false;
            monShowChest(leaderArea());
            return false;
        }
        // Asked for after the leader's check, so the gold is not touched when the leader falls.
        gold_ = monGetGold();
        return true;
    }

    // False when the trap ended the opening itself.
    bool spring(vb::Integer k) {
        switch (k) {
        case kPoisonGas:
            kelPlayWave(Sound::SicklyFailure);
            condition(kPoison, kPoisoned, "You were Poisoned!", " was poisoned!");
            break;
        case kPlagueSpores:
            kelPlayWave(Sound::Disease);
            condition(kDisease, kDiseased, "You were Diseased!", " was Diseased!");
            break;
        case kExploding:
            kelPlayWave(Sound::Explosion), kelPlayWave(Sound::Pain);
            damageAll(k);
            break;
        case kStrikingFlame:
            kelPlayWave(Sound::Fire), kelPlayWave(Sound::Pain);
            damageAll(k);
            break;
        case kCorrosion:
            kelPlayWave(Sound::ItemDestroyed);
            corrosion();
            break;
        case kFate:
            kelPlayWave(Sound::Heal);
            kelcharRandomizeVitals(c_);
            break;
        case kTeleporter:
            kelPlayWave(Sound::Teleport);
            teleporter();
            return false;
        case kAntiMagic:
            kelPlayWave(Sound::MagicDrained);
            antiMagic();
            break;
        case kFright:
            kelPlayWave(Sound::Fright);
            fright();
            break;
        case kFieldOfAge:
            kelPlayWave(Sound::Aging);
            kelcharAddAge(-1, c_, 28, 0);
            break;
        // Plays its sound inside the method, since the opener may resist and then nothing should
        // be heard.
        case kFleshToStone: fleshToStone(); break;
        case kLifeDrain:
            kelPlayWave(Sound::LifeDrained);
            lifeDrain();
            break;
        case kAcidSpray: damageAll(k); break;
        case kDischarge:
            kelPlayWave(Sound::Lightning), kelPlayWave(Sound::Pain);
            damageAll(k);
            break;
        case kGuardian:
        // summons reports true when it has ended the opening, the reverse of this method's result.
        // When monsters are already present it does nothing and the treasure follows.
        case kAlarm: return !summons(k);
        case kDestruction:
            kelPlayWave(Sound::Spell), kelPlayWave(Sound::Explosion), kelPlayWave(Sound::Pain);
            damageAll(k);
            // The blast destroys the contents as well. The emptied header is saved and the flag is
            // set, which sends the treasure step down the path without a container.
            gudtRoomHeader.Gold = vb::Currency(0);
            gudtRoomHeader.ChestKind = 0;
            gudtRoomHeader.TrapKind = 0;
            saveRoom();
            noContainer_ = -1;
            break;
        default: break;
        }
        return true;
    }

    void condition(long resistance, long condition, const std::string& solo, const std::string& named) {
        // Depth weakens resistance. At dungeon level 2 a resistance of 60 counts as 60 / 3 = 20,
        // so a roll above 20 brings the condition.
        const double level = gudtCharacters(giActiveChar).DungeonLevel + 1;
        for (long i = 0; i <= gudtCharacters.UBound(); ++i) {
            Character& m = gudtCharacters(i);
            const double roll = vb::Rnd() * 100;
            if (!(m.Resistances(resistance) / level < roll)) continue;
            // The strength follows the member's depth and stops at 5: level 4 gives 1.83, rounded
            // to 2, and level 15 gives 5.5, rounded to 6 and cut to 5. It replaces the former
            // value and does not add to it.
            m.Conditions(condition) = std::min<vb::Integer>(5, vb::CInt(m.DungeonLevel / 3.0 + 0.5));
            AddCombatMessage(about(i, solo, named), 0);
        }
    }

    void damageAll(vb::Integer k) {
        const double L = chestMonster().Level;
        for (long i = 0; i <= gudtCharacters.UBound(); ++i) {
            Character& m = gudtCharacters(i);
            const double G = kelcharGetMaxGuildLevel(static_cast<vb::Integer>(i));
            const double W = vb::CInt(L * vb::Log(L + 1));
            // N is the size of the blow, growing with the monster's level and shrinking with the
            // member's best guild level. For a level 10 monster W is 24; with guild level 20 the
            // formula gives 62.08, so N is 62. Acid takes twice as much off for guild level.
            const double N = vb::Int((vb::Log(W) + W / 15) / vb::Log(1.08) - G / (k == kAcidSpray ? 10 : 20) + 1);
            // Half of a random share of N: with N at 62 and Rnd at 0.5 this is (31 + 1) / 2 = 16.
            const double R = vb::Int((vb::Rnd() * N + 1) / 2);
            vb::Integer D = 0;
            // Stays at -1 for the traps that no resistance softens.
            long resistance = -1;
            std::string solo = "You were damaged for ", named = " was damaged for ";
            switch (k) {
            // With R at 16 and N at 62 this is (16 + 15.5) * 0.35 = 11.03, so 11 hits. Flame makes
            // 14 of the same numbers, the discharge 33 and the destruction trap 6.
            case kExploding: D = vb::CInt((R + N / 4) * 0.7 / 2); break;
            case kStrikingFlame:
                D = vb::CInt((R + N / 4) * 0.7 / 2 * 1.25), resistance = kFire;
                solo = "You were fried for ", named = " was fried for ";
                break;
            case kAcidSpray:
                D = vb::CInt((R + N / 4) * 0.7), resistance = kAcid;
                solo = "You were burned for ", named = " was burned for ";
                break;
            case kDischarge:
                D = vb::CInt((R + N / 2) * 0.7), resistance = kElectrical;
                solo = "You were electrocuted for ", named = " was electrocuted for ";
                break;
            default: D = vb::CInt((R + N / 4) * 0.7 / 2 * 0.5); break;
            }
            // Resistance counts for half its percentage: 50 against a blow of 33 takes off 8.25
            // and leaves 25, and even 100 lets half through.
            if (resistance >= 0 && m.Resistances(resistance) > 0)
                D = vb::CInt(D - D * static_cast<double>(m.Resistances(resistance)) / 2 * 0.01);
            D = std::max<vb::Integer>(D, 0);  // a high guild level lowers the damage to nothing, never to a cure
            m.Hits = static_cast<vb::Integer>(m.Hits - D);
            const std::string n = std::to_string(D) + "!";
            AddCombatMessage(about(i, solo + n, named + n), 0);
        }
    }

    void corrosion() {
        Character& o = opener();
        // The chance grows with depth: at level 5 the roll must be below 60. From level 26 on the
        // test always passes.
        if (!(roll100() < o.DungeonLevel * 2 + 50)) return;
        // One slot from 1 to 39 is picked; if it is empty or its item may not be traded, nothing
        // is lost.
        const auto slot = static_cast<vb::Integer>(vb::Int(vb::Rnd() * 39) + 1);
        const vb::Integer item = o.Items(slot).Item;
        if (item <= 0 || !kelIsTradableItem(item)) return;
        const ItemRecord& r = gudtItems(item);
        // Sturdier items survive more often, but the cap of 98 leaves a small risk for each of
        // them.
        const vb::Single survival =
            std::min<vb::Single>(98, static_cast<vb::Single>(r.Reserved80 * r.DamageFactor / 2));
        if (!(vb::Rnd() * 100 > survival)) return;
        kelAddMessage("SLIME: " + r.Name + " Destroyed!");
        kelcharRemoveItem(c_, slot);
    }

    void teleporter() {
        monSetTrapLabel(vb::QBColor(4), gsTraps(kTeleporter));
        kelPause(1);
        gudtRoomHeader.TrapKind = 0;
        saveRoom();
        // The room being left is noted before the position changes, as leaderArea reads it from
        // the leader, who may be the one moved.
        giLastRoom = leaderArea();
        giLoadedLevel = gudtCharacters(0).DungeonLevel;
        if (gbAutoMapOpen) kelAutomapUpdateMap(1);
        Character& o = opener();
        const vb::Integer x = o.X, y = o.Y;
        bool found = false;
        for (int t = 0; t < kTeleportTries && !found; ++t) {
            // The trial position goes straight into the character, because kelmazGetCharSquare
            // takes the square from there. That is why the old coordinates were kept for the case
            // that no square fits.
            o.X = static_cast<vb::Integer>(vb::Int(vb::Rnd() * gudtLevelHeader.Columns) + 1);
            o.Y = static_cast<vb::Integer>(vb::Int(vb::Rnd() * gudtLevelHeader.Rows) + 1);
            const vb::Long flags = kelmazGetSquareFlags(kelmazGetCharSquare(c_));
            found = !TestBit(kRockBit, vb::Currency(flags)) && !TestBit(kAntiTeleportBit, vb::Currency(flags));
        }
        if (found) {
            o.Area = kelmazGetSquareArea(kelmazGetCharSquare(c_));
            // A square not yet on the automap leaves the opener lost, which sets all three flags.
            // The notice is given just to a party of one.
            if (kelmazGetAutoMapValue(o.X, o.Y) == 0) {
                for (long f = 0; f <= 2; ++f) o.LostFlags(f) = -1;
                if (alone()) kelmazReportLost(c_);
            }
            AddCombatMessage(alone() ? std::string("You were Teleported!")
                                     : "\"" + vb::Trim(o.Name.str()) + "\" was Teleporterted away!",
                             0);
            // From here on, o may name a different person, since the reference stays with the
            // array slot while the members change places.
            if (!alone() && c_ == 0) {
                // The second member leads; its queued action and chest countdown go with it.
                std::swap(gudtCharacters(0), gudtCharacters(1));
                std::swap(gudtCombatActions(0), gudtCombatActions(1));
                std::swap(giChestCountdown(0), giChestCountdown(1));
            }
            // Comes after the swap, so that slot 0 holds a member who stayed behind.
            kelmulBreakUpParty();
            if (alone()) {
                kelmazCheckStep(gudtCharacters(0).DungeonLevel, 0);
                kelmazShowMaze();
            }
        } else {
            o.X = x, o.Y = y;  // no square to land on: the opener stays
        }
        // Done for success and failure alike. The chest is shown for the leader's area as it now
        // is, which differs from the old one when a lone character was moved.
        gbOpeningChest = false;
        monShowChest(leaderArea());
        if (gbAutoMapOpen) {
            kelAutomapUpdateMap(2);
            kelAutomapUpdateMap(0);
        }
    }

    void antiMagic() {
        Character& o = opener();
        o.EffectBits = 0;
        // Clears the resistances that spells gave; the character's own are a separate array.
        for (long i = 0; i <= 10; ++i) o.SpellResistances(i) = 0;
        kelcharClearSpellEffects(c_);
        kelRedrawCharSheetPage(1);
        AddCombatMessage(about(c_, "You lost all of your temporary magical modifiers!",
                               " lost all of their temporary magical modifiers!"),
                         0);
    }

    void fright() {
        Character& o = opener();
        int freed = 0;
        for (long i = 0; i <= 3; ++i) {
            CharCompanion& k = o.Companions(i);
            // Empty slots, dead companions and those bound for life are passed over; the rest are
            // let go by setting Monster to -1.
            if (k.Monster >= 0 && k.Hits > 0 && k.Binding != kBoundForLife) {
                k.Monster = -1;
                ++freed;
            }
        }
        // Stands before the early return, so a Carrying below 4 is reset even when no companion
        // ran.
        if (o.Carrying < 4) o.Carrying = -1;
        if (freed == 0) return;
        kelcharShowCompanions(c_);
        kelcharShowCharry();
        kelAddMessage("Your companions were scared away!");
    }

    double constitution() { return opener().Stats(kConstitution) + opener().StatMods(kConstitution); }

    void fleshToStone() {
        // Two barriers protect the opener, and both must fail. The first is the resistance: at 100
        // no roll can exceed it.
        if (!(roll100() > opener().Resistances(kStone))) return;
        const vb::Single roll2 = roll100();
        const double S = constitution();
        // The chance to withstand grows faster than constitution and falls by 2 for each power
        // level, with 95 as its limit. Constitution 20 against power 5 gives 65.4 - 10 = 55.4, so
        // rolls from 56 on turn the opener to stone.
        const double chance = std::min(95.0, S * vb::Log(S) / vb::Log(2.5) - chestMonster().PowerLevel * 2);
        if (!(roll2 > chance)) return;
        kelPlayWave(Sound::TurnedToStone);
        AddCombatMessage(about(c_, "You were turned to Stone!", " was turned to Stone!"), 0);
        kelcharSetDead(c_, 2);
    }

    void lifeDrain() {
        const double power = chestMonster().PowerLevel;
        // Sets how often the trap may strike. Power 5 gives a limit of 3, so one to three
        // attempts; at least one is made in any case.
        const vb::Integer limit = vb::CInt(power / 2 + 0.5);
        const long n = static_cast<long>(vb::Int(vb::Rnd() * limit)) + 1;
        bool drained = false;
        for (long t = 0; t < n; ++t) {
            Character& o = opener();
            if (!(roll100() > o.Resistances(kDrain))) continue;
            const vb::Single roll3 = roll100();
            // The second barrier of each attempt: constitution 16 against power 5 gives 40 - 20 =
            // 20, so a roll from 21 on drains.
            if (!(constitution() * 2.5 - power * 4 < roll3)) continue;
            kelPlayWave(Sound::Pain);
            drained = true;
            // 1 to 5 lower the statistic of that number, and 6 takes maximum hits instead.
            const auto w = static_cast<vb::Integer>(vb::Int(vb::Rnd() * 6 + 1));
            if (w <= 5) {
                // Remembered once, so that the two kelcharSetAD calls around the change are either
                // both made or both left out.
                const bool paralyzed = o.Conditions(kParalyzed) != 0;
                if (!paralyzed) kelcharSetAD(c_, 0);
                Character& d = opener();
                // A statistic is not pushed below the minimum of the character's race.
                if (d.Stats(w) > gudtRaces(d.Race).MinStats(w)) d.Stats(w) = static_cast<vb::Integer>(d.Stats(w) - 1);
                kelcharStatRaiseMessage(c_, w, -1);
                if (!paralyzed) kelcharSetAD(c_, 1);
                kelcharStats(SheetForce::WhenActing, SheetSection::All);
            } else {
                // Two hits are lost, but the best guild level is the floor: 31 at guild level 30
                // becomes 30. Current hits are then cut to the new maximum.
                o.MaxHits = std::max<vb::Integer>(static_cast<vb::Integer>(o.MaxHits - 2), kelcharGetMaxGuildLevel(c_));
                if (o.Hits > o.MaxHits) o.Hits = o.MaxHits;
                kelcharStats(SheetForce::WhenActing, SheetSection::Hits);
                kelAddMessage(about(c_, "You have lost hits!", " has lost hits!"));
            }
        }
        if (drained) AddCombatMessage(about(c_, "You were Drained by the trap!", " was Drained by the trap!"), 0);
    }

    // The Guardian and the Alarm call up monsters into an empty room; true when they did.
    bool summons(vb::Integer k) {
        if (k == kGuardian) {
            vb::Integer slot = -1;
            // A live group already in the room means no summoning, and the opening carries on.
            if (monFirstLiveGroup(slot) != -1) return false;
            AddCombatMessage("A creature appears!", 0);
        } else {
            if (monCountMonsters() != 0) return false;
            monSetTrapLabel(vb::QBColor(4), gsTraps(k));
            AddCombatMessage("Open Chest: " + trapText_ + "!", 0);
        }
        kelPause(0.5f);
        monHideTrapPicture();
        // Cleared before the monsters are made, since this opening is over and will not reach the
        // treasure step.
        gbOpeningChest = false;
        GenerateRequest request;
        request.noTreasure = true;
        request.guardian = k == kGuardian;
        // The groups are generated for both traps, as the call stands first in the condition; a
        // failure is reported for the alarm alone.
        if (!monGenerateGroups(leaderArea(), request) && k == kAlarm) kelAddMessage("Error generating monsters!");
        monCheckGroupInfo(leaderArea());
        gudtRoomHeader.TrapKind = 0;
        // Saved after generation, because saveRoom also writes the groups that have just appeared.
        saveRoom();
        return true;
    }

    void treasure(vb::Long gold);
    // The references belong to the loop in treasure: the attempt count and the first-attempt flag
    // must carry over from one item to the next.
    std::optional<vb::Integer> findItem(bool remains, int& tries, vb::Integer& chosen, bool& fixedUniqueFirst);
    bool give(bool remains, vb::Integer chosen);
};

// The lowest index of the fixed unique item in the first type slot while it is not yet in the
// world, else -1. Such an item is given on the opening's first attempt; letting it end the search
// instead would mean the unique item could never be found.
vb::Integer fixedUnique(const MonsterRecord& m) {
    const vb::Integer t = m.Treasure(0);
    // A treasure slot holds an item type from 0 up, -1 for any type, or a fixed item below that.
    // The code of a fixed item is -t - 2, so -7 stands for code 5.
    if (t >= -1) return -1;
    const vb::Integer i = kelGetItemIndex(static_cast<vb::Integer>(-t - 2));
    if (i < 0 || gudtItems(i).Unique != -1 || kelCheckItemIndex(gudtItems(i).Code)) return -1;
    return i;
}

// The accepted item, or nothing when the attempts are used up.
std::optional<vb::Integer> Opening::findItem(bool remains, int& tries, vb::Integer& chosen, bool& fixedUniqueFirst) {
    const MonsterRecord& m = chestMonster();
    const vb::Integer n = giNumItems;
    // Each turn of the outer loop works out the level range anew; the inner loop retries within
    // that range. Every turn reaches the attempt counter, which is what ends the search.
    for (;;) {
        AddCombatMessage("Going through Treasure...", 0);
        // The range normally runs from half the monster's treasure level to the full level. Level
        // 9 gives 4 to 9, as 4.5 rounds to the even 4; a kind 2 chest raises the lower end to 5.
        vb::Integer hi = m.TreasureLevel, lo = vb::CInt(m.TreasureLevel / 2.0);
        // By chance the range is narrowed to the top two levels.
        if (vb::Rnd() * 100 < m.ContainerChances(1)) lo = static_cast<vb::Integer>(hi - 1);
        if (remains) --hi, --lo;
        else if (gudtRoomHeader.ChestKind == 2) ++lo;
        lo = std::max<vb::Integer>(lo, 1);
        hi = std::max<vb::Integer>(hi, 1);
        lo = std::min(lo, hi);
        // Comes after the limits above and replaces them, so this monster yields items of its top
        // three levels.
        if (m.Code == kFinalAdversaryCode) hi = m.TreasureLevel, lo = static_cast<vb::Integer>(m.TreasureLevel - 2);
        bool again = false;
        while (!again) {
            if (++tries > kAttemptLimit) return std::nullopt;
            if (fixedUniqueFirst) {
                // Switched off before the lookup, so the fixed unique item is offered at most once
                // in an opening.
                fixedUniqueFirst = false;
                const vb::Integer u = fixedUnique(m);
                if (u >= 0) return u;
            }
            vb::Integer t = m.Treasure(static_cast<long>(vb::Int(vb::Rnd() * 10)));
            // Any type: one is drawn from the whole table of item types.
            if (t == -1) t = static_cast<vb::Integer>(vb::Int(vb::Rnd() * giNumItemTypes));
            vb::Single pick = 0, sum = 0;
            if (t < -1) {
                chosen = kelGetItemIndex(static_cast<vb::Integer>(-t - 2));
                if (chosen == -1) continue;
            } else {
                // The scan relies on items being grouped by type and rising in level within a
                // type. 0 stands for nothing found, so the item at index 0 is not chosen here.
                vb::Integer first = 0;
                for (vb::Integer i = 0; i < n; ++i)
                    if (gudtItems(i).ItemType == t && gudtItems(i).Level >= lo) {
                        first = i;
                        break;
                    }
                if (first == 0) {
                    again = true;
                    continue;
                }
                // The first item found already lies at the top level, so the lower limit drops by
                // one to let weaker items in. The next attempt also draws a new treasure slot.
                if (gudtItems(first).Level == hi && lo > 1) {
                    --lo;
                    continue;
                }
                if (gudtItems(first).Level > hi) {
                    again = true;
                    continue;
                }
                // The run ends before the first item of another type or a higher level, or at the table's end.
                vb::Integer last = first;
                while (last + 1 < n && gudtItems(last + 1).ItemType == t && gudtItems(last + 1).Level <= hi) ++last;
                double total = 0;
                // Rarity works as a weight here: the larger it is, the more often the item is
                // picked.
                for (vb::Integer i = first; i <= last; ++i) total += gudtItems(i).Rarity;
                if (total <= 0) continue;  // no weights to choose by
                pick = vb::Rnd() * 100;
                for (vb::Integer i = first; i <= last; ++i) {
                    // Weights become percentages that are added up until they reach the pick.
                    // Weights 30, 10 and 10 give 60, 80 and 100, so a pick of 70 takes the second
                    // item.
                    sum += static_cast<vb::Single>(gudtItems(i).Rarity / total * 100);
                    if (pick <= sum) {
                        chosen = i;
                        break;
                    }
                }
            }
            if (chosen == 0) {
                // A fixed item has a negative t, which cannot index the type table, so its type
                // name stays empty.
                const std::string type = t >= 0 ? gudtItemTypes(t).Name : std::string();
                kelAddMessage("ITEM ERROR: 0, CLASS:" + type + ",  RND1:" + vb::CStr(pick) + ", RND2:" + vb::CStr(sum) +
                              " - RESELECTING");
                continue;
            }
            // A unique item that is already in the world is refused and the search goes on.
            if (gudtItems(chosen).Unique == -1 && kelCheckItemIndex(gudtItems(chosen).Code)) continue;
            return chosen;
        }
    }
}

// False when nobody had room for the item.
bool Opening::give(bool remains, vb::Integer chosen) {
    vb::Integer r = 0, slot = 0;
    // Up to ten random draws, which may name the same member again; the first one drawn with a
    // free slot receives the item. Slots start at 1, so 0 can mean that none has been found.
    for (int d = 0; d < 10 && slot == 0; ++d) {
        r = vb::CInt(vb::Rnd() * gudtCharacters.UBound());
        for (vb::Integer s = 1; s <= 39; ++s)
            if (gudtCharacters(r).Items(s).Item == 0) {
                slot = s;
                break;
            }
    }
    if (slot == 0) {
        kelAddMessage("An item was found, but nobody had room to carry it.");
        return false;
    }
    if (kelcharFindItem(r, slot, chosen)) kelPlayWave(Sound::ItemTaken);
    const CharItem& it = gudtCharacters(r).Items(slot);
    const std::string name = kelItemName(chosen, it.IDLevel, it.Alignment, it.Charges);
    // Container kinds count from 1 and their names from 0. The header must still be whole here,
    // which is why treasure clears it last.
    const std::string where = remains ? "Treasure" : gsContainers(gudtRoomHeader.ChestKind - 1);
    if (alone()) {
        AddCombatMessage((remains ? "You found a '" : "You found a  '") + name + "' in the " + where + "!", 0);
        for (vb::Integer b = 0; b <= 9; ++b) kelcharShowBuffer(b);
    } else {
        AddCombatMessage(quoted(r) + " found a '" + name + "' in the " + where + "!", 0);
    }
    const MonsterRecord& m = chestMonster();
    // The monster is credited for the find just when it is the one shown in the first group and
    // the finder can see it; otherwise -2 is recorded.
    const bool seen = gudtRoomHeader.ChestMonster == gudtRoomGroups(0).ShownIndex &&
                      (m.Protections(1) <= 0 || gudtCharacters(r).Conditions(kSeeInvisible) != 0);
    kelcharRecordItemFind(r, chosen, gudtCharacters(r).Items(slot).IDLevel, seen ? gudtRoomHeader.ChestMonster : -2,
                          -1);
    return true;
}

void Opening::treasure(vb::Long gold) {
    const bool remains = noContainer_ != 0;
    const MonsterRecord& m = chestMonster();
    vb::Single roll = 0;
    vb::Integer chance = 0;
    bool closed = false;
    // No gold means an empty container, and then no item is looked for either.
    if (!remains && gold == 0) {
        AddCombatMessage("The container was empty!", 0);
        closed = true;
    } else if (!remains) {
        chance = m.TreasureChance;
        // A low roll is good: it must not exceed the monster's treasure chance. A kind 2 chest
        // takes 25 off, while a sealed one adds more the deeper the leader is, about 15 at level
        // 10.
        roll = roll100();
        if (gudtRoomHeader.ChestKind == 2) roll -= 25;
        if (gudtRoomHeader.Sealed == -1)
            roll = static_cast<vb::Single>(roll + 5 * vb::Log(gudtCharacters(0).DungeonLevel + 10));
    } else {
        roll = static_cast<vb::Single>(m.TreasureChance / 20.0);  // the remains yield nothing: the chance stays 0
    }
    if (!closed) {
        // The cap makes the first item certain for a treasure chance from 90 to 99.
        if (roll > 90 && m.TreasureChance != 100) roll = 90;
        int tries = 0;
        vb::Integer chosen = 0;
        bool fixedUniqueFirst = true;
        while (roll <= chance && roll != 0 && chance != 0) {
            const std::optional<vb::Integer> item = findItem(remains, tries, chosen, fixedUniqueFirst);
            if (!item || !give(remains, *item)) break;
            roll = roll100();
            // Each further item has a tenth of the chance: 60 percent for the first leaves 6
            // percent for the next.
            chance = vb::CInt(m.TreasureChance / 10.0);
        }
    }
    // An empty header removes the chest from the room, whether or not anything was found or
    // carried off.
    gudtRoomHeader = RoomHeader{};
    saveRoom();
    gbOpeningChest = false;
    monShowChest(giLoadedRoom);
}

}  // namespace

void monOpenChest(vb::Integer character, vb::Integer& noContainer) {
    if (gbOpeningChest) return;
    vb::Integer slot = -1;
    // While monsters live, the character must have finished the countdown, marked by -1; in a
    // quiet room the chest opens at once.
    if (monFirstLiveGroup(slot) != -1 && giChestCountdown(character) != -1) return;
    gbOpeningChest = true;
    // Used up here, so another opening during a fight needs a new countdown.
    giChestCountdown(character) = 0;
    Opening opening(character, noContainer);
    kelTry([&] { opening.run(); },
           [&](const vb::Error& e) {
               kelReportError(kelErrorText(e, "MONSMOD:monOpenChest", " (" + opening.trapText() + ")."));
               // Memory follows the room file, so the chest is as it was last saved.
               RoomGroups groups;
               // The groups go into a local and are dropped; just the header is taken back from
               // the file. If the room cannot be loaded, an empty header stands for no chest.
               if (!monLoadRoomGroups(giLoadedRoom, groups, gudtRoomHeader)) gudtRoomHeader = RoomHeader{};
               gbOpeningChest = false;
               monShowChest(giLoadedRoom);
           });
}

void monShowChestCountdown() {
    // Shown during a fight, and just on the turn of the character the player is acting with.
    if (monCountMonsters() <= 0 || giActiveChar != giLoopChar) return;
    const vb::Integer n = giChestCountdown(giActiveChar);
    // Neither 0, no countdown, nor -1, ready to open, has rounds to report.
    if (n < 1) return;
    AddCombatMessage("Opening Chest (" + vb::Trim(vb::Str(n)) + " round(s) to go)", 0);
}

}  // namespace keldar
