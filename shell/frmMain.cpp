/*
 * Runs the game's outer window: it loads the shared tile and palette pictures, stops and restarts
 * sound as the window is minimized and maximized, decides whether the program may close, and
 * carries out the commands of the popup menus. Loading hooks the frame and its client window, and
 * a confirmed exit unhooks both under the same names. The menu handlers mostly work on the
 * character at giActiveChar and pass the work on to the character, bank, party and automap code.
 * Item commands also depend on the slot number in the item menu's Tag and on whether the bank
 * window is active.
 */
#include "shell/frmMain.h"

#include <algorithm>

#include "characters/equipping.h"
#include "characters/game_flow.h"
#include "characters/game_state.h"
#include "characters/identification.h"
#include "characters/item_slots.h"
#include "characters/item_use.h"
#include "characters/party.h"
#include "charwindows/character_windows.h"
#include "charwindows/party_window.h"
#include "charwindows/popup_menu_commands.h"
#include "city/windows/frmCityBank.h"
#include "dungeon/windows/popup_menu_commands.h"
#include "monsters/room_groups.h"
#include "platform/sound/dws.h"
#include "platform/vb/vb.h"
#include "platform/win32/user32.h"
#include "shell/drawing_surfaces.h"
#include "shell/enter_game.h"
#include "shell/form_helpers.h"
#include "shell/frmMenu.h"
#include "shell/message_line.h"
#include "shell/music.h"
#include "shell/sound_library.h"
#include "shell/subclassing.h"
#include "shell/window_layout.h"
#include "startup/character_record.h"
#include "startup/data_files.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"
#include "startup/screen_state.h"
#include "startup/windows/startup_shutdown.h"

namespace keldar {

vb::DefaultForm<frmMainForm> frmMain;

namespace {

using vb::Integer;

// The index is what the click handlers switch on, so it has to agree with their cases.
// containerIndex is given when the parent is itself one entry of a menu array, as with the arrange
// commands under BaseItemMenuBase 0.
vb::ControlDesign entry(const char* menuName, Integer index, const char* caption, const char* container,
                        Integer containerIndex = -1) {
    return vb::menu(menuName, caption).index(index).in(container, containerIndex);
}

// The top menus are hidden because they serve as popups, not as a menu bar. Separators take up an
// index too, which is why the item and arrange handlers have no action for 4. The check marks set
// here are the starting values of the battle information settings.
const vb::FormDesign kDesign =
    vb::mdiForm("frmMain", "")
        .state(vb::vbMaximized)
        .back(vb::vbApplicationWorkspace)
        .controls({
            vb::pictureBox("picToolbar", 0, 0, 12000, 480).aligned(vb::vbAlignTop).hidden(),
            vb::pictureBox("picPalette", 0, 0, 1500, 1500)
                .in("picToolbar")
                .autoSized()
                .keepsDrawing()
                .noBorder()
                .hidden(),
            vb::pictureBox("picTile", 1560, 0, 1530, 1395)
                .index(1)
                .in("picToolbar")
                .autoSized()
                .keepsDrawing()
                .noBorder()
                .hidden(),
            vb::timer("timMusic", 10000),

            vb::menu("ItemMenu", "ItemMenu").hidden(),
            entry("ItemMenuSub", 0, "&Equip", "ItemMenu"),
            entry("ItemMenuSub", 1, "&Use", "ItemMenu"),
            entry("ItemMenuSub", 2, "&Drop", "ItemMenu"),
            entry("ItemMenuSub", 3, "&Info", "ItemMenu"),
            entry("ItemMenuSub", 4, "-", "ItemMenu"),
            entry("ItemMenuSub", 5, "Only show &Picture", "ItemMenu"),
            entry("ItemMenuSub", 6, "Only Show &Label", "ItemMenu"),

            vb::menu("BaseItemMenu", "BaseItemMenu").hidden(),
            entry("BaseItemMenuBase", 0, "&Arrange Items", "BaseItemMenu"),
            entry("BaseItemMenuSub", 0, "&General Arrange", "BaseItemMenuBase", 0),
            entry("BaseItemMenuSub", 1, "Arrange &Equipped", "BaseItemMenuBase", 0),
            entry("BaseItemMenuSub", 2, "Arrange &Unequipped", "BaseItemMenuBase", 0),
            entry("BaseItemMenuSub", 3, "Arrange &Unidentified", "BaseItemMenuBase", 0),
            entry("BaseItemMenuSub", 4, "-", "BaseItemMenuBase", 0),
            entry("BaseItemMenuSub", 5, "Arrange at &Bottom", "BaseItemMenuBase", 0),
            entry("BaseItemMenuSub", 6, "Arrange &Vertically", "BaseItemMenuBase", 0),
            entry("BaseItemMenuBase", 1, "P&icture and Label for All", "BaseItemMenu"),
            entry("BaseItemMenuBase", 2, "&Picture for All", "BaseItemMenu"),
            entry("BaseItemMenuBase", 3, "&Label for All", "BaseItemMenu"),

            vb::menu("CombatWindowMenu", "CombatWindowMenu").hidden(),
            entry("CombatWindowBase", 0, "&Battle Information", "CombatWindowMenu"),
            entry("CombatWindowSub", 0, "&Companion Battle Info", "CombatWindowBase", 0).isChecked(),
            entry("CombatWindowSub", 1, "&All Characters Battle Info", "CombatWindowBase", 0).isChecked(),
            entry("CombatWindowSub", 2, "Clear with &Encounter", "CombatWindowBase", 0).isChecked(),
            entry("CombatWindowBase", 1, "&Clear Window", "CombatWindowMenu"),

            vb::menu("PartyWindowMenu", "PartyWindowMenu").hidden(),
            entry("PartyWindowBase", 0, "&Switch To", "PartyWindowMenu"),
            entry("PartyWindowBase", 1, "&Options", "PartyWindowMenu"),
            entry("PartyWindowBase", 2, "&Leave", "PartyWindowMenu"),

            vb::menu("AutomapWindowMenu", "AutomapWindowMenu").hidden(),
            entry("AutomapWindowBase", 0, "&Refresh Level", "AutomapWindowMenu"),
            entry("AutomapWindowBase", 1, "&Annotate Square...", "AutomapWindowMenu"),
            entry("AutomapWindowBase", 2, "Read A&nnotation", "AutomapWindowMenu"),
            entry("AutomapWindowBase", 3, "&Edit Annotation...", "AutomapWindowMenu"),
            entry("AutomapWindowBase", 4, "&Delete Annotation", "AutomapWindowMenu"),
        });

}  // namespace

frmMainForm::frmMainForm() : vb::MDIForm(kDesign) {
    timMusic.Tick = [this] { timMusic_Timer(); };
    ItemMenuSub.Click = [this](Integer Index) { ItemMenuSub_Click(Index); };
    BaseItemMenuBase.Click = [this](Integer Index) { BaseItemMenuBase_Click(Index); };
    BaseItemMenuSub.Click = [this](Integer Index) { BaseItemMenuSub_Click(Index); };
    CombatWindowBase.Click = [this](Integer Index) { CombatWindowBase_Click(Index); };
    CombatWindowSub.Click = [this](Integer Index) { CombatWindowSub_Click(Index); };
    PartyWindowBase.Click = [this](Integer Index) { PartyWindowBase_Click(Index); };
    AutomapWindowBase.Click = [this](Integer Index) { AutomapWindowBase_Click(Index); };
}

void frmMainForm::MDIForm_Load() {
    bool ending = false;
    // Every step stands on its own: the player may go on past a failed one.
    auto step = [&](const std::function<void()>& body) {
        // Once the player has answered No, the steps still to come do nothing, even if
        // kelEndProgram returns here.
        if (ending) return;
        kelTry(body, [&](const vb::Error& e) {
            int answer =
                vb::MsgBox(kelErrorText(e, "FRMMAIN:MDIForm_Load", ".  This could be a fatal error.  Continue?"),
                           vb::vbExclamation | vb::vbYesNo, "Error!");
            if (answer != vb::vbYes) {
                ending = true;
                kelEndProgram();
            }
        });
    };
    step([&] {
        picPalette.setPicture(kelServerPicture(2000));
        picPalette.ZOrder(vb::vbBringToFront);
        kelRealizePalette();
    });
    step([&] {
        picTile(1).setPicture(kelServerPicture(2001));
        // Only element 1 is in the design, so element 2 must be created before it can take a
        // picture. MDIForm_Unload removes it again.
        picTile.Load(2);
        picTile(2).setPicture(kelServerPicture(2002));
    });
    step([&] {
        // The separator above Close and Close itself go: the caption's close button with them.
        win32::HMENU menu = win32::GetSystemMenu(hWnd(), 0);
        // Positions count from zero: Restore, Move, Size, Minimize, Maximize, then the separator
        // at 5. This relies on the system menu still having its standard entries; Close is found
        // by its command instead, so its position doesn't matter.
        win32::RemoveMenu(menu, 5, win32::MF_BYPOSITION);
        win32::RemoveMenu(menu, win32::SC_CLOSE, win32::MF_BYCOMMAND);
    });
    step([&] { setCaption(std::string("K E L D A R  I I") + " (" + kelVersionStamp + ")"); });
    step([&] {
        // MDIForm_QueryUnload finds the client window in the same way and unhooks with the same
        // two names, so a change here has to be made there too.
        vb::Long frame = hWnd();
        HookhWnd(frame, "Main");
        vb::Long client = win32::GetWindow(frame, win32::GW_CHILD);
        HookhWnd(client, "MainChild");
    });
    step([&] {
        Show();
        modTileClient();
    });
}

// Fetches the handles anew at each call and passes the palette picture as the source of the tiles.
// It is called after the first showing and again whenever the frame is resized while maximized.
void frmMainForm::modTileClient() {
    vb::Long source = picPalette.hWnd();
    vb::Long sourceDC = picPalette.hDC();
    vb::Long frame = hWnd();
    kelTileMDIClient(source, sourceDC, frame);
}

void frmMainForm::MDIForm_Resize() {
    const Integer state = WindowState();
    // A frame of another size keeps the menu in its middle, and in view when it is smaller.
    if (state != vb::vbMinimized && IsFormLoaded(frmMenu)) {
        // With 12000 units inside the frame and a menu 9000 wide, the left edge is (12000 - 9000)
        // / 2 = 1500. In a frame of 6000 the result would be -1500, and max makes it 0.
        vb::Form& menu = *frmMenu;
        menu.Move(std::max<vb::Single>(0, (ScaleWidth() - menu.Width()) / 2),
                  std::max<vb::Single>(0, (ScaleHeight() - menu.Height()) / 2));
    }
    // Effects and music are shut down before the sound library they play through. gbMinimized
    // records this, so that the next maximize knows there is something to restart.
    if (state == vb::vbMinimized) {
        kelDeInitializeFX();
        kelStopMIDI();
        kelKillSound();
        gbMinimized = true;
    } else if (state == vb::vbMaximized) {
        kelRealizePalette();
        // Outside a game the menu is the player's way on, so it is opened here if it isn't loaded
        // yet.
        if (!gbInGame && !IsFormLoaded(frmMenu)) frmMenu->Show();
        // The first maximized resize belongs to startup and only sets the flag; sound is restarted
        // only on later ones that follow a minimize.
        if (!mbShown) {
            mbShown = true;
        } else if (gbMinimized) {
            // Back from the task bar: the sound the minimize stopped starts again; with effects
            // off the library still runs for the music.
            if (!gbNoFX) {
                // The library has to run before effects and music can be set up on it. With both
                // turned off, neither branch is taken and sound stays stopped.
                kelInitializeSound();
                kelInitializeFX();
                kelInitializeMIDI();
            } else if (!gbNoMusic) {
                kelInitializeSound();
                kelInitializeMIDI();
            }
        }
        modTileClient();
        // Cleared only in the maximized branch, so going from minimized to normal size leaves the
        // restart waiting for the next maximize.
        gbMinimized = false;
    }
    // Only a maximized frame gives its own size; in the other states the screen's size stands in,
    // so a minimized frame never passes on its tiny measurements.
    if (state == vb::vbMaximized) {
        giMainHeight = vb::CInt(static_cast<double>(Height()));
        giMainWidth = vb::CInt(static_cast<double>(Width()));
    } else {
        giMainHeight = vb::CInt(static_cast<double>(vb::Screen.Height()));
        giMainWidth = vb::CInt(static_cast<double>(vb::Screen.Width()));
    }
}

// Setting Cancel to 1 keeps the window open. The tests run from the outright refusals to the
// question, and nothing is torn down until the player has said Yes.
void frmMainForm::MDIForm_QueryUnload(Integer& Cancel, Integer UnloadMode) {
    kelTry(
        [&] {
            if (UnloadMode == vb::vbFormControlMenu) {
                vb::MsgBox("Please use the Keldar EXIT buttons to leave the game.", vb::vbInformation | vb::vbOKOnly,
                           "Exit Keldar");
                Cancel = 1;
                return;
            }
            // A shutdown already under way passes without questions and without a second teardown.
            if (gbEnding) return;
            const Character& acting = gudtCharacters(giActiveChar);
            // All three conditions must hold to refuse. With monsters near and Status 0, level 3
            // blocks the exit, while level 0 goes on to the question.
            if (monCountMonsters() != 0 && acting.Status <= 0 && acting.DungeonLevel != 0) {
                vb::Beep();
                kelAddMessage("Cannot exit while monsters are in the area!");
                Cancel = 1;
                return;
            }
            if (vb::MsgBox("Exit Keldar?", vb::vbQuestion | vb::vbYesNo, "EXIT") != vb::vbYes) {
                Cancel = 1;
                return;
            }
            // The party is disbanded while the game is still whole; then the hooks come off while
            // both windows still exist, and only then does the program end.
            if (gbInGame) kelDisbandParty();
            vb::Long frame = hWnd();
            UnhookhWnd(frame, "Main");
            vb::Long client = win32::GetWindow(frame, win32::GW_CHILD);
            UnhookhWnd(client, "MainChild");
            kelEndProgram();
        },
        [](const vb::Error& e) {
            // Cancel keeps the value it had when the error struck, so an error before any refusal
            // doesn't stop the unload.
            vb::dialogDriver().msgBox(kelErrorText(e, "FRMMAIN:MDIForm_QueryUnload"), vb::vbOKOnly, "");
        });
}

// Each release is guarded separately, so one failure doesn't keep the others from running. Tile 2
// is emptied before the element itself is removed.
void frmMainForm::MDIForm_Unload(Integer& Cancel) {
    (void)Cancel;
    kelResumeNext([&] { picPalette.setPicture(QImage()); });
    kelResumeNext([&] { picTile(1).setPicture(QImage()); });
    kelResumeNext([&] { picTile(2).setPicture(QImage()); });
    kelResumeNext([&] { picTile.Unload(2); });
}

void frmMainForm::timMusic_Timer() {
    // These two come before the music test because play time and unused sounds need attention even
    // when music is off or the window is minimized.
    kelcharUpdatePlayTime();
    dwsUnloadUnused();
    // A stopped library has no song to ask about (a failed start, effects off after a minimize).
    if (gbNoMusic || WindowState() == vb::vbMinimized || !gbSoundStarted) return;
    vb::Long status = 0;
    // A result of 0 means the status query failed, so status can't be used and the song is left
    // alone.
    if (dws::dws_MSongStatus(status) == 0) {
        dwsShowError();
        return;
    }
    // Only the low 16 bits count: 0x00010001 gives 1 and the song goes on, while 0x00010000 gives
    // 0 and a new one is chosen.
    if ((status & 0xFFFF) != 1) kelChooseNewMIDI();
}

void frmMainForm::ItemMenuSub_Click(Integer Index) {
    // The slot the popping window put into the menu's Tag: banked while the bank is active.
    const Integer slot = vb::CInt(vb::Val(ItemMenu.Tag()));
    const bool bank = kelIsBankWindowActive();
    Character& acting = gudtCharacters(giActiveChar);
    // A reference into the character's record, so the display mode set below changes the stored
    // item directly.
    CharItem& item = bank ? acting.BankItems(slot) : acting.Items(slot);
    switch (Index) {
    case 0: {
        Integer equip = slot;
        kelcharEquipItem(giActiveChar, equip);
        kelRepaintEquipmentTab();
        break;
    }
    case 1: {
        Integer use = slot;
        if (acting.DungeonLevel < 1) kelAddMessage("Must be in Dungeon to Use items.");
        else kelcharUseItem(giActiveChar, use);
        return;
    }
    case 2: {
        const CharItem& carried = acting.Items(slot);
        // An item number below 1 marks an empty slot; there is nothing to drop.
        if (slot < 1 || slot > 39 || carried.Item < 1) return;
        if (!kelIsTradableItem(carried.Item)) {
            kelAddMessage("Cannot drop Guild-Issued Items!");
            return;
        }
        const std::string name = kelItemName(carried.Item, carried.IDLevel, carried.Alignment, carried.Charges);
        if (vb::MsgBox("Drop the " + name + "?", vb::vbQuestion | vb::vbYesNo, "DROP ITEM") != vb::vbYes) return;
        // Both must be true to refuse: a cursed item that isn't equipped can still be dropped.
        if (carried.Equipped != 0 && carried.Cursed != 0) {
            vb::Beep();
            kelAddMessage("You can't drop the item!  It's cursed!");
            return;
        }
        kelcharRemoveItem(giActiveChar, slot);
        // Redraws the slot now that its item is gone. The return skips the shared redraw at the
        // end.
        kelcharShowItem(giActiveChar, 0, slot);
        return;
    }
    case 3:
        if (item.Item < 1) return;
        kelcharSetInfo(1, item.Item, item.Alignment, item.IDLevel, 0, 0);
        if (bank) kelFocusInformationTab();
        return;
    case 5:
    case 6: {
        vb::Menu& entry = ItemMenuSub(Index);
        // The new mode comes from the check mark, not from the item's old Display, so the marks
        // must match the slot before the menu pops up. Turning an entry on stores 1 (picture) or 2
        // (label); turning it off stores 0, which shows both.
        entry.setChecked(!entry.Checked());
        item.Display = entry.Checked() ? static_cast<vb::Byte>(Index == 5 ? 1 : 2) : vb::Byte{0};
        break;
    }
    default: return;
    }
    // Equipping and the two display entries end up here; the other commands have returned already.
    if (bank) frmCityBank->modShowBankItem(slot);
    else kelcharShowItem(giActiveChar, 0, slot);
}

void frmMainForm::BaseItemMenuBase_Click(Integer Index) {
    if (Index < 1 || Index > 3) return;
    // Entries 1, 2 and 3 become modes 0 (both), 1 (picture) and 2 (label), the same values the
    // single-item menu stores. Entry 0 only opens the arrange submenu.
    const auto mode = static_cast<vb::Byte>(Index - 1);
    const bool bank = kelIsBankWindowActive();
    Character& acting = gudtCharacters(giActiveChar);
    // Writes all 40 records, empty ones included, and redraws once afterwards instead of slot by
    // slot.
    for (long s = 0; s <= 39; ++s) (bank ? acting.BankItems(s) : acting.Items(s)).Display = mode;
    if (bank) frmCityBank->modShowBankItems();
    else kelShowAllItems();
}

void frmMainForm::BaseItemMenuSub_Click(Integer Index) {
    // Entries 0 to 3 arrange at once and their index selects the kind. Entries 5 and 6 only flip
    // their check marks; clicking them moves no item.
    if (Index >= 0 && Index <= 3) kelArrangeItems(Index);
    else if (Index == 5 || Index == 6) BaseItemMenuSub(Index).setChecked(!BaseItemMenuSub(Index).Checked());
}

void frmMainForm::CombatWindowBase_Click(Integer Index) {
    // Entry 0 is just the parent of the battle information submenu, so it needs no action.
    if (Index == 1) kelClearCombatList();
}

void frmMainForm::CombatWindowSub_Click(Integer Index) {
    // The check mark itself is the setting; no other variable is updated here.
    CombatWindowSub(Index).setChecked(!CombatWindowSub(Index).Checked());
}

void frmMainForm::PartyWindowBase_Click(Integer Index) {
    switch (Index) {
    case 0:
        // Switching is skipped when the active character is already the current one.
        if (giCurrentChar != giActiveChar) kelmulSwitchChar(giActiveChar);
        break;
    case 1:
        // Party options open only when no monsters are counted; otherwise the player gets a
        // message instead.
        if (monCountMonsters() == 0) kelShowPartyOptions();
        else kelAddMessage("Cannot set default options while in Combat!");
        break;
    case 2: kelmulLeaveParty(giActiveChar); break;
    default: break;
    }
}

void frmMainForm::AutomapWindowBase_Click(Integer Index) {
    switch (Index) {
    case 0: kelAutomapPlotMaze(); break;
    // Annotating and editing share one routine: false is passed for the annotate command, true for
    // the edit command.
    case 1: kelAutomapWriteAnnotation(false); break;
    case 2: kelAutomapGetAnnotation(true); break;
    case 3: kelAutomapWriteAnnotation(true); break;
    case 4: kelAutomapDeleteAnnotation(); break;
    default: break;
    }
}

}  // namespace keldar
