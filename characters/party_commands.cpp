/*
 * Carries out the key commands that change who is in the party and what its members hold. A
 * joining character is loaded into a new last slot first and judged afterwards, so a rejection has
 * to unload it again through refuse. Picking up and putting down share one number, Carrying, which
 * putDownBurden decodes. Gold and items go to the member in giActiveChar, while the square is the
 * leader's. The returned flag tells the key handler whether to stop or go on to the dungeon's
 * commands.
 */
#include "characters/party_commands.h"

#include "characters/character_notices.h"
#include "characters/companions.h"
#include "characters/game_state.h"
#include "characters/guild_abilities.h"
#include "characters/identification.h"
#include "characters/item_slots.h"
#include "characters/party.h"
#include "characters/party_position.h"
#include "characters/questions.h"
#include "characters/raising.h"
#include "characters/wording.h"
#include "combat/fight_setup.h"
#include "dungeon/dungeon_notices.h"
#include "dungeon/maze_file.h"
#include "dungeon/mirror_file.h"
#include "dungeon/placed_items.h"
#include "dungeon/square_arrival.h"
#include "guilds/once_only_indexes.h"
#include "monsters/room_groups.h"
#include "platform/vb/dialogs.h"
#include "platform/vb/vb.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "startup/messages.h"
#include "startup/sound_cues.h"

namespace keldar {

namespace {

using vb::Integer;

std::string quoted(const std::string& name) { return "\"" + name + "\""; }
bool monstersPresent() { return monCountMonsters() > 0; }

// The roster index the question dialog answered; -1 for a cancel.
Integer askForCharacter(const std::string& caption, QuestionMode mode) {
    // The dialog answers with text; Val and CInt turn it into the index, and a cancel arrives as
    // -1.
    return vb::CInt(vb::Val(kelAskQuestion(caption, "Character's Name?", "", mode)));
}

// Takes the newly loaded member out again: the party is as before.
bool refuse(Integer slot, const std::string& message) {
    // The message is empty when a raising did not succeed; the member is then unloaded without a
    // further message from here.
    if (!message.empty()) kelAddMessage(message);
    kelcharUnload(slot);
    return true;
}

// Carrying holds -1 for nothing, 0 to 3 for one of the member's own companions, and 4 or more for
// a stored character at roster index Carrying - 4, so 7 means roster entry 3. Afterwards it is -1
// again.
void putDownBurden() {
    Character& acting = gudtCharacters(giActiveChar);
    const Integer k = acting.Carrying;
    if (k >= 0 && k <= 3) {
        // Putting down a companion also empties its companion slot.
        acting.Companions(k).Monster = -1;
        kelAddMessage(kelQuotedName(giActiveChar) + " is no longer carrying " + kelcharCompanionName(giActiveChar, k) +
                      ".");
        kelcharShowCompanions(giActiveChar);
    } else if (k >= 4) {
        kelcharUpdateCarried(static_cast<Integer>(k - 4), 0, 0);
        kelAddMessage(kelQuotedName(giActiveChar) + " is no longer carrying " + quoted(gudtCharRoster(k - 4).Name) +
                      ".");
    }
    acting.Carrying = -1;
    kelcharShowCharry();
}

}  // namespace

bool kelKeyJoin() {
    // Slots run from 0 to 3, so a last slot of 3 means four members.
    if (gudtCharacters.UBound() >= 3) {
        kelAddMessage("Your party is too full!");
        return true;
    }
    const Integer r = askForCharacter("Ask to Join", QuestionMode::Join);
    if (r == -1) return true;
    // This copy only shows whether a password is set. The typed one goes to kelcharLoad, which
    // answers -2 when it is wrong.
    const Character stored = kelReadRosterCharacter(r);
    std::string password;
    if (!vb::RTrim(stored.Password.str()).empty()) {
        password = kelAskQuestion("Ask to Join", "Enter Password", "", QuestionMode::Password);
        if (password == "-1") return true;
    }
    const Integer n = static_cast<Integer>(gudtCharacters.UBound() + 1);
    const std::string name = gudtCharRoster(r).Name;
    // The result is -1 for success, -2 for a wrong password and 0 for a failed load.
    const Integer loaded = kelcharLoad(name, password, n, false);
    if (loaded == -2) {
        vb::MsgBox("Incorrect Password!", vb::vbInformation, "SORRY!");
        return true;
    }
    if (loaded == 0) {
        vb::MsgBox("An error occurred while trying\rto load " + name + "!", vb::vbInformation, "ERROR!");
        return true;
    }
    if (loaded != -1) {
        vb::MsgBox("Unknown error" + std::to_string(loaded) + " reading character!", vb::vbInformation, "SORRY!");
        return true;
    }
    // From here the character already holds slot n, so a rejection must go through refuse and not
    // simply return.
    Character& joined = gudtCharacters(n);
    // Alignments may differ by 1 at most: 0 and 1 can travel together, 0 and 2 cannot. The
    // newcomer is compared with each member already present.
    for (Integer i = 0; i < n; ++i)
        if (std::abs(gudtCharacters(i).Alignment - joined.Alignment) > 1)
            return refuse(n, kelQuotedName(n) + " is oppositely aligned to one or more members of the party!");
    // The newcomer is in the last slot, so -1 copies the leader's flags to that one alone.
    kelmulCopyPartyOptions(-1);
    if (gudtCharacters(n).Status != 0) {
        if (monstersPresent()) return refuse(n, "Cannot raise character in Combat!");
        // The acting member may be carrying the very character that is to be raised, so the
        // carried roster entry's name is compared with the newcomer's.
        const Integer carried = gudtCharacters(giActiveChar).Carrying;
        if (carried >= 4 && gudtCharRoster(carried - 4).Name == gudtCharacters(n).Name.trimmed())
            return refuse(n, "Drop the character before you raise them!");
        if (gudtCharacters(n).RaiseChance <= 0)
            return refuse(
                n, kelQuotedName(n) + " is Dead!  Cast a Resurrect spell on the character to have them re-join!");
        // Anything but -1 means the character was not raised, and it is taken out again.
        if (kelcharRaiseByChar(n) != -1) return refuse(n, "");
    }
    Character& member = gudtCharacters(n);
    const Character& leader = gudtCharacters(0);
    const bool inTown = leader.DungeonLevel == 0;
    // In town the newcomer starts with full hits and spell points; in the dungeon the stored
    // values stand.
    if (inTown) member.Hits = member.MaxHits;
    // The newcomer must stand on the leader's square, because kelmulBreakUpParty removes members
    // whose square or level differs from the leader's.
    member.X = leader.X;
    member.Y = leader.Y;
    member.DungeonLevel = leader.DungeonLevel;
    if (inTown) member.SpellPoints = kelcharGetMaxSpellPoints(n);
    kelmulRefreshParty();
    // Monsters are already here, so the fight is loaded for the new slot too.
    if (monstersPresent()) kelmulLoadFight(n);
    return false;
}

void kelKeyPoolGold() {
    // Monsters that are not hostile do not prevent pooling.
    if (monstersPresent() && gudtRoomGroups(0).Hostile == 1) {
        kelAddMessage("Cannot pool gold while in combat!");
        return;
    }
    if (gudtCharacters.UBound() == 0) {
        kelAddMessage("Nobody else in party to Pool to!");
        return;
    }
    Character& acting = gudtCharacters(giActiveChar);
    for (long i = 0; i <= gudtCharacters.UBound(); ++i) {
        // Without this skip the acting member's gold would be doubled and then set to 0. With 100
        // of their own and 50 and 25 from the others they end with 175.
        if (i == giActiveChar) continue;
        acting.Gold += gudtCharacters(i).Gold;
        gudtCharacters(i).Gold = vb::Currency(0);
    }
    kelcharStats(SheetForce::Always, SheetSection::Gold);
    kelAddMessage("Pool of party's on-hand gold to " + kelQuotedName(giActiveChar) + " completed!");
}

void kelKeyPutDown() {
    const Character& acting = gudtCharacters(giActiveChar);
    // A nonzero condition 2 blocks the command without a message, as does carrying nothing.
    if (acting.Conditions(2) != 0 || acting.Carrying == -1) return;
    putDownBurden();
}

bool kelKeyPickUp() {
    const Integer r = askForCharacter("Pickup Character", QuestionMode::PickUp);
    if (r == -1) return true;
    const Character stored = kelReadRosterCharacter(r);
    if (stored.Options(2) == -1) {
        kelAddMessage(quoted(stored.Name.trimmed()) + " is Hidden!");
        return true;
    }
    // The old burden is put down only after a cancel and a hidden character have been ruled out,
    // so neither of those loses it.
    if (gudtCharacters(giActiveChar).Carrying != -1) putDownBurden();
    gudtCharacters(giActiveChar).Carrying = static_cast<Integer>(r + 4);
    kelAddMessage(kelQuotedName(giActiveChar) + " is now carrying " + quoted(gudtCharRoster(r).Name) + ".");
    kelcharShowCharry();
    return false;
}

bool kelKeyTakeItem() {
    const Character& leader = gudtCharacters(0);
    const Integer level = leader.DungeonLevel, x = leader.X, y = leader.Y;
    MazeSquare square;
    // With no item on the square the key is left to the dungeon's commands.
    if (!kelmazGetMirrorValue(level, x, y, square) || square.Kind != SquareKind::Item || square.Value <= 0)
        return false;
    Integer freeSlot = -1;
    // Takes the lowest free slot from 1 to 39; slot 0 is never used for a find.
    for (Integer s = 1; s <= 39 && freeSlot < 0; ++s)
        if (gudtCharacters(giActiveChar).Items(s).Item < 1) freeSlot = s;
    if (freeSlot < 0) {
        kelAddMessage(kelQuotedName(giActiveChar) + " doesn't have room to carry the item!");
        return true;
    }
    const Integer index = kelGetItemIndex(square.Value);
    const bool unique = gudtItems(index).Unique == -1;
    // A unique item stays on its square until it has left the world.
    if (unique && kelCheckItemIndex(square.Value)) return true;
    // The square is cleared only when this call succeeds, so an item that was not taken stays
    // where it lies.
    if (kelcharFindItem(giActiveChar, freeSlot, index)) {
        kelPlayWave(Sound::ItemTaken);
        kelDungeonSetGetItemVisible(false);
        if (!unique) {
            // Only the kind and value are cleared; the square's area and flags are written back as
            // they were.
            kelmazputMirrorValue(level, x, y, MazeSquare{square.Area, square.Flags, SquareKind::None, 0});
            kelmazRemovePlacedItem(level, x, y);
        }
    }
    kelmazCheckStep(level, -1);
    return false;
}

}  // namespace keldar
