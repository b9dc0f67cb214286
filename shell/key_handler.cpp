/*
 * Routes each key press of a running game through three stages: page and member shortcuts, the
 * general key table, and the dungeon commands. A shortcut that is taken ends the route, and a
 * table entry can end it through its stop flag. Otherwise the key also reaches the dungeon
 * commands if the acting member is alive in the dungeon. The stages share the party array and
 * giActiveChar, which a key may change on the way. Errors raised in any stage are reported here
 * and do not reach the window.
 */
#include "shell/key_handler.h"

#include "characters/game_state.h"
#include "characters/party.h"
#include "characters/party_commands.h"
#include "charwindows/character_windows.h"
#include "charwindows/frmCharStat1.h"
#include "charwindows/information_pages.h"
#include "city/windows/city_windows.h"
#include "city/windows/frmCityMain.h"
#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "dungeon/windows/automap_window.h"
#include "dungeon/windows/dungeon_keys.h"
#include "dungeon/windows/dungeon_windows.h"
#include "monsters/chest.h"
#include "monsters/room_groups.h"
#include "monsters/windows/monster_display.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/screen.h"
#include "platform/help/winhelp.h"
#include "platform/win32/user32.h"
#include "shell/enter_game.h"
#include "shell/frmControlPanel.h"
#include "shell/frmMain.h"
#include "shell/frmTopmostInfo.h"
#include "shell/message_line.h"
#include "shell/window_layout.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"

namespace keldar {

namespace {

using vb::Integer;

// Bits of the Shift argument, which add up: Ctrl+Shift is 3. The handlers compare with ==, so a
// shortcut for Ctrl alone does not fire for Ctrl+Shift.
constexpr Integer kShift = 1, kCtrl = 2, kAlt = 4;

bool monstersPresent() { return monCountMonsters() > 0; }

// Status 0 means alive; the party runs from index 0 to UBound inclusive.
bool anyoneAlive() {
    for (long i = 0; i <= gudtCharacters.UBound(); ++i)
        if (gudtCharacters(i).Status == 0) return true;
    return false;
}

// Used by F3 and F9. The Ctrl+letter shortcuts set the tab directly and leave lblCall alone.
void selectSheetPage(Integer page) {
    frmCharStat1Form& sheet = *frmCharStat1;
    sheet.tabStatTab.setTab(page);
    sheet.lblCall.setCaption("UPDATE");
}

// Defending gives up a running chest countdown. The count is zeroed before the display is
// refreshed. Setting Spell and ItemSlot to -1 drops whatever an earlier action had chosen.
void defend() {
    if (giChestCountdown(giActiveChar) > 0) {
        giChestCountdown(giActiveChar) = 0;
        monShowChestCountdown();
    }
    CombatAction& a = gudtCombatActions(giActiveChar);
    a.Action = 2;
    a.Spell = -1;
    a.ItemSlot = -1;
    monShowCursor();
}

// Q: true when the handler stops.
bool exitToMenu() {
    // Leaving is allowed in the city (level 0), in the dungeon without monsters, or when the whole
    // party is dead. With the leader on level 3, monsters near and one member alive, all three
    // tests fail and the exit is refused.
    const Character& leader = gudtCharacters(0);
    // A dead acting member is no way out while the living still fight.
    const bool allowed = (!monstersPresent() && leader.DungeonLevel > 0) || leader.DungeonLevel == 0 || !anyoneAlive();
    if (!allowed) {
        vb::Beep();
        kelAddMessage("Cannot exit while monsters are in the area!");
        return true;
    }
    if (vb::MsgBox("Exit to Main Menu?", vb::vbQuestion | vb::vbYesNo, "EXIT") == vb::vbYes) {
        kelOutOfGame();
        return true;
    }
    // Answering No returns false, so the key goes on to the dungeon commands.
    return false;
}

void printAutomap() {
    // Monsters alone do not prevent printing: the first room group must also be hostile.
    if (monstersPresent() && gudtRoomGroups(0).Hostile != 0) {
        kelAddMessage("Cannot print the Automap while in Combat!");
    } else if (!kelAutoMapWindow()) {
        kelAddMessage("Must have Automap open to print!");
    } else {
        kelAddMessage("Printing Current Automap Level...");
        kelPrintAutomapLevel();
    }
}

void showHelp() {
    vb::Form* active = vb::Screen.ActiveForm();
    // Error 91 is VB's "object variable not set"; kelcharProcessKey catches and reports it.
    if (!active) vb::raise(91);
    win32::WinHelpA(frmMain->hWnd(), vb::App::HelpFile(), win32::HELP_CONTEXT, active->HelpContextID());
}

void openControlPanel() {
    frmControlPanel->Show();
    win32::SetWindowPos(frmControlPanel->hWnd(), win32::HWND_TOPMOST, 0, 0, 0, 0,
                        win32::SWP_NOMOVE | win32::SWP_NOSIZE);
    // The panel stays on top, but the focus goes back to the city or dungeon window so that typing
    // continues there.
    vb::Form* back = gudtCharacters(0).DungeonLevel == 0 ? kelCityWindow() : kelDungeonWindow();
    if (back) back->SetFocus();
}

// The key table: the result, and whether the handler stops before the dungeon's commands.
bool ownKeys(Integer& KeyCode, Integer& Shift, bool& stop) {
    Character& acting = gudtCharacters(giActiveChar);
    const Character& leader = gudtCharacters(0);
    const bool actingAlive = acting.Status == 0;
    const bool paralysed = acting.Conditions(2) != 0;
    switch (KeyCode) {
    case 27:
        // Set before the focus call, so Esc does not reach the dungeon commands.
        stop = true;
        if (vb::Form* f = gfrmCurrentForm.get()) f->SetFocus();
        else vb::raise(91);
        return true;
    case 'A':
        if (leader.Status == 0) stop = kelKeyJoin();
        return true;
    case 'C':
        if (acting.DungeonLevel > 0 && actingAlive) kelShowObjectsSpellPage();
        else stop = true;
        return true;
    case 'D':
        if (monstersPresent() && !paralysed) defend();
        return true;
    case 'G':
        if (Shift == kShift) stop = kelKeyTakeItem();
        return true;
    case 'L':
        if (Shift == kAlt) kelmulLeaveParty(giActiveChar);
        else kelKeyPutDown();
        return true;
    case 'M':
    // Only marked as used here; the dungeon commands still receive it.
    case 192: return true;
    case 'N':
        if (gudtCharacters.UBound() >= 1) {
            Integer next = static_cast<Integer>(giActiveChar + 1);
            // Wraps from the last member to the leader: with three members UBound is 2, so after
            // index 2 comes 3, which becomes 0. A lone character has nobody to switch to.
            if (next > gudtCharacters.UBound()) next = 0;
            kelmulSwitch(next);
        }
        return true;
    case 'P':
        if (Shift == kShift) {
            if (leader.Status == 0) kelTogglePause();
        } else if (Shift == kAlt) {
            kelKeyPoolGold();
        } else if (actingAlive && !paralysed) {
            stop = kelKeyPickUp();
        }
        return true;
    case 'Q': stop = exitToMenu(); return true;
    case 'R':
        if (Shift == kAlt) printAutomap();
        // Returns false even after printing, so the result depends on the dungeon commands when
        // they run.
        return false;
    case 'S':
        if (Shift == kAlt && giCurrentChar != giActiveChar) kelmulSwitchChar(giActiveChar);
        return true;
    case 112: showHelp(); return true;
    case 113: kelcharSetInfo(4, 0, 0, 0, 0, 0); return true;
    case 114: selectSheetPage(0); return true;
    case 115:
        if (Shift == kAlt) {
            // Alt+F4 is left unused and kept from the dungeon commands, so the window can still
            // handle it as its close key.
            stop = true;
            return false;
        }
        kelcharSetInfo(3, 0, 0, 0, 0, 0);
        return true;
    case 116: kelcharShowInfo(2, 0, 0, 0, 0, 0); return true;
    case 117:
        if (Shift != 0) kelcharSetInfo(6, -1, 0, 0, 0, 0);
        kelcharSetInfo(6, 0, 0, 0, 0, 0);
        return true;
    case 118: kelcharSetInfo(7, 0, 0, 0, 0, 0); return true;
    case 119: kelShowAutoMapNormal(); return true;
    case 120: selectSheetPage(5); return true;
    case 121: openControlPanel(); return true;
    case 188:
        if (Shift == kShift && gbAutoMapOpen == 1) kelAutomapStepLevel(-1);
        return true;
    case 190:
        if (Shift == kShift && gbAutoMapOpen == 1) kelAutomapStepLevel(1);
        return true;
    case 191:
        // 7 is Shift, Ctrl and Alt held together (1 + 2 + 4).
        if (Shift == 7) acting.Guilds(acting.Guild).QuestKind = 0;
        return true;
    default: return false;
    }
}

}  // namespace

bool kelcharProcessTabKey(Integer& KeyCode, Integer& Shift) {
    bool handled = false;
    kelTry(
        [&] {
            if (Shift == kCtrl) {
                // -1 means no page was chosen; page 0 is a real page in both windows.
                Integer sheetPage = -1, objectsPage = -1;
                switch (KeyCode) {
                case 'S': sheetPage = 0; break;
                case 'R': sheetPage = 1; break;
                case 'C': sheetPage = 2; break;
                case 'G': sheetPage = 3; break;
                case 'L': sheetPage = 4; break;
                case 'B': sheetPage = 5; break;
                case 'M': sheetPage = 6; break;
                case 'I': objectsPage = 0; break;
                case 'P': objectsPage = 1; break;
                case 'O': objectsPage = 2; break;
                case 27: handled = true; break;
                default: break;
                }
                if (sheetPage >= 0) frmCharStat1->tabStatTab.setTab(sheetPage);
                if (objectsPage >= 0) kelSelectObjectsWindowTab(objectsPage);
                handled = handled || sheetPage >= 0 || objectsPage >= 0;
            } else if (Shift == kAlt) {
                if (KeyCode == 9) {
                    // The digit becomes an index counted from zero: Alt+3 gives 2 and needs UBound
                    // of at least 2. A digit beyond the party, or any digit with a lone character,
                    // is not handled and goes on to the key table.
                    handled = true;
                } else if (KeyCode >= '1' && KeyCode <= '4' && gudtCharacters.UBound() >= 1 &&
                           KeyCode - '1' <= gudtCharacters.UBound()) {
                    kelmulSwitch(static_cast<Integer>(KeyCode - '1'));
                    handled = true;
                }
            }
        },
        [&](const vb::Error& e) {
            kelReportError("Error '" + e.Description + "' Occurred in MAINMOD2:kelcharProcessTabKey.  Please Report.");
            // After an error the key counts as not handled, so kelcharProcessKey carries on with
            // its own table.
            handled = false;
        });
    return handled;
}

bool kelcharProcessKey(Integer& KeyCode, Integer& Shift) {
    if (!gbInGame) return false;
    // A shortcut taken here must not reach the table, where the same letter has another meaning:
    // Ctrl+P chooses an objects page, but P also picks things up.
    if (kelcharProcessTabKey(KeyCode, Shift)) return false;
    bool result = false;
    kelTry(
        [&] {
            bool stop = false;
            result = ownKeys(KeyCode, Shift, stop);
            if (stop) return;
            // A branch's question or dialog can end the game meanwhile: no dungeon command then.
            if (!gbInGame) return;
            // Looked up afresh, since N may just have made another member the acting one. The
            // dungeon commands' answer then replaces the table's.
            const Character& acting = gudtCharacters(giActiveChar);
            if (acting.DungeonLevel > 0 && acting.Status == 0) result = kelcharProcessKeyD(KeyCode, Shift);
        },
        [&](const vb::Error& e) {
            // An error in the key table leaves the result false; one in the dungeon commands
            // leaves the table's answer standing.
            kelReportError("Error '" + e.Description + "' Occurred in MAINMOD2:kelcharProcessKey.  Please Report.");
        });
    return result;
}

}  // namespace keldar
