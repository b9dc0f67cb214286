/*
 * Turns key presses into dungeon commands. kelcharProcessKeyD runs dungeonKey inside the error
 * guard; dungeonKey sends the arrows to arrowKey and the other keys straight to their commands. A
 * shifted turn comes back in through kelcharProcessKeyD as a plain up arrow.
 */
#include "dungeon/windows/dungeon_keys.h"

#include "charwindows/party_window.h"
#include "spells/dungeon_commands.h"
#include "startup/error_reporter.h"

namespace keldar {

namespace {

using vb::Integer;

constexpr Integer kUp = 38, kRight = 39, kLeft = 37, kDown = 40;

void arrowKey(Integer key, Integer shift) {
    if (!kelDungeonReadyToMove()) return;
    if (key == kUp) {
        if (!kelDungeonStep()) return;
    } else {
        const DungeonTurn turn = key == kRight  ? DungeonTurn::Right
                                 : key == kLeft ? DungeonTurn::Left
                                                : DungeonTurn::About;
        kelDungeonTurn(turn, shift != 1);
        // Shift with a turn steps too, as a key of its own.
        if (shift == 1) {
            // The step takes the whole path again, so kelDungeonReadyToMove is asked anew after
            // the turn. Shift is 0 here, which ends the recursion after one round.
            Integer k = kUp, s = 0;
            kelcharProcessKeyD(k, s);
        }
    }
    kelDungeonFaceWithLeader();
}

bool dungeonKey(Integer key, Integer shift) {
    switch (key) {
    case kUp:
    case kRight:
    case kLeft:
    case kDown: arrowKey(key, shift); return true;
    case 84: return shift == 0 ? kelDungeonStairs() : kelDungeonTalk();
    case 70: kelDungeonFight(); return true;
    case 32: kelDungeonCancel(); return true;
    case 79:
        if (shift == 4) {
            if (kelDungeonMayShowPartyOptions()) kelShowPartyOptions();
        } else {
            kelDungeonOpenChest();
        }
        return true;
    case 74: kelDungeonJoin(); return true;
    default: break;
    }
    // Plain 3 targets 3, Shift+1 is quick slot 0 and Shift+0 is quick slot 9. With other shift
    // states the digit is swallowed and nothing happens.
    if (key >= 48 && key <= 57) {
        if (shift == 0) kelDungeonTarget(key - 48);
        else if (shift == 1) kelDungeonQuickSlot(key == 48 ? 9 : key - 49);
        return true;
    }
    return false;
}

}  // namespace

bool kelcharProcessKeyD(Integer& KeyCode, Integer& Shift) {
    bool result = false;
    const Integer key = KeyCode, shift = Shift;
    kelGuard("MAINMOD2:kelcharProcessKeyD", "!", [&] { result = dungeonKey(key, shift); });
    return result;
}

}  // namespace keldar
