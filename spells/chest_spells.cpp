// Spells on the room's chest and on the dead.
#include <algorithm>
#include <cmath>

#include "characters/character_notices.h"
#include "characters/companions.h"
#include "characters/raising.h"
#include "characters/wording.h"
#include "dungeon/dungeon_notices.h"
#include "monsters/chest.h"
#include "monsters/room_groups.h"
#include "monsters/room_notices.h"
#include "platform/vb/vb.h"
#include "spells/cast_families.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "startup/messages.h"
#include "startup/sound_cues.h"
#include "startup/vocabulary.h"

namespace keldar {

namespace {

using vb::Integer;

constexpr Integer kCarryingStored = 4;  // carrying from here on: a stored character
constexpr Integer kToughness = 3;       // the monster's stat that stands for Constitution
constexpr Integer kRaiseWhole = 22;     // the raise that brings a companion back to full hits

std::string quotedSpell(const SpellCast& cast) { return "\"" + vb::RTrim(gudtSpells(cast.spell).Name) + "\""; }

// The spell against the chest monster's hold on the lock; true when it wins.
bool lockContest(const SpellCast& cast) {
    const MonsterRecord& m = gudtMonsters(gudtRoomHeader.ChestMonster);
    const double ML = m.Level;
    const double P = m.PowerLevel;
    const double L = cast.L;
    const double T = gudtSpells(cast.spell).Level;
    const Integer defence = vb::CInt(vb::Int(ML / 2 + 0.5) / 255 * 100 * (P / 2) * std::log(ML + 1));
    double attack = L / 255 * 100 * T * std::log(2 * L + 1.5);
    if (cast.mode == 31) attack /= 2;
    const Integer chance = std::clamp<Integer>(static_cast<Integer>(vb::CInt(attack) - defence + 50), 1, 95);
    return vb::Int(vb::Rnd() * 100) + 1 < chance;
}

// A companion comes back or is gone for good. Only a dead one in an occupied slot is raised: a
// living one would drop to 1 hit or be lost on a failed roll, and an empty slot has no monster to
// roll for; such a cast ends unpaid.
bool raiseCompanion(SpellCast& cast, Integer slot) {
    Character& caster = gudtCharacters(cast.caster);
    CharCompanion& comp = caster.Companions(slot);
    if (comp.Monster < 0 || comp.Hits > 0) return false;
    const Integer chance =
        std::min<Integer>(static_cast<Integer>(gudtMonsters(comp.Monster).Stats(kToughness) + 85), 98);
    if (vb::Int(vb::Rnd() * 100) <= chance) {
        kelAddMessage("Raise Was Successful!");
        comp.Hits = cast.mode == kRaiseWhole ? comp.MaxHits : vb::Integer(1);
    } else {
        kelAddMessage("Raise Failed!");
        comp.Monster = -1;
    }
    // Only the raised companion's own body leaves the caster's arms; another one carried stays.
    if (caster.Carrying == slot) caster.Carrying = -1;
    kelcharShowCompanions(cast.caster);
    kelcharShowCharry();
    return true;
}

}  // namespace

bool castChestSpell(SpellCast& cast) {
    RoomHeader& room = gudtRoomHeader;
    const std::string spell = quotedSpell(cast);
    if (cast.mode == 30) {
        if (room.Sealed <= 0) {
            kelAddMessage("There is no locked chest here!");
            return false;
        }
        if (lockContest(cast)) {
            room.Sealed = -1;
            monShowChest(gudtCharacters(cast.caster).Area);
            AddCombatMessage(spell + " was successful!", 0);
        } else {
            AddCombatMessage(spell + " failed!", 0);
        }
        cast.target = -1;
        return true;
    }
    if (room.Sealed == 1) {
        AddCombatMessage("Cannot Cast " + spell + (cast.mode == 31 ? " on a locked chest!" : " on a locked container!"),
                         0);
        return false;
    }
    if (room.ChestKind == 0) {
        AddCombatMessage("There is no container here!", 0);
        return false;
    }
    cast.target = -1;
    if (!lockContest(cast)) {
        AddCombatMessage(spell + " failed!", 0);
        return true;
    }
    if (cast.mode == 31) {
        kelPlayWave(Sound::Explosion);
        room.TrapKind = 0;
        Integer noContainer = 0;
        monOpenChest(cast.caster, noContainer);
    } else if (room.TrapKind > 0) {
        AddCombatMessage(spell + " has identified the trap as \"" + gsTraps(room.TrapKind) + "\".", 0);
    } else {
        // A trap that was due but never chosen (-1) has no name: it is reported as none.
        AddCombatMessage(spell + " has identified that the container is not trapped.", 0);
    }
    return true;
}

bool castOnItem(SpellCast& cast) {
    const bool identify = cast.mode == 35;
    kelAddMessage("Cast " + quotedSpell(cast) + " -- Select item to " + (identify ? "Identify" : "Uncurse") +
                  " from character inventory.");
    // Paid now; the effect falls on the item the player clicks next.
    kelEnableItemSelection(identify ? 1 : 2, cast.L);
    cast.posted = true;
    return true;
}

bool castRaiseDead(SpellCast& cast) {
    Character& caster = gudtCharacters(cast.caster);
    if (caster.Carrying >= kCarryingStored) {
        kelAddMessage(kelQuotedName(cast.caster) + ", drop who you're carrying to raise the dead.");
        return false;
    }
    const Integer answer = kelAskSpellTarget(cast, "Cast on Who?", QuestionMode::SpellRaise);
    if (answer == -1) return false;
    cast.target = answer;
    if (companionOf(answer) >= 0) return raiseCompanion(cast, companionOf(answer));
    if (answer < 0) return false;
    const Integer chance = kelcharRaiseDead(answer, cast.mode);
    if (chance < 1) {
        cast.posted = true;  // it has said why
        return true;
    }
    kelcharUpdateCarried(answer, chance, cast.mode);
    return true;
}

}  // namespace keldar
