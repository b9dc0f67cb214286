// Where each character keeps the game windows, and closing the game windows together.
#include "characters/game_state.h"
#include "charwindows/character_windows.h"
#include "charwindows/frmCharStat1.h"
#include "charwindows/frmCharStat4.h"
#include "charwindows/frmParty.h"
#include "city/windows/frmCityMain.h"
#include "dungeon/windows/automap_window.h"
#include "dungeon/windows/dungeon_windows.h"
#include "platform/forms/screen.h"
#include "platform/vb/vb.h"
#include "shell/window_layout.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"

namespace keldar {

namespace {

// Copies the form's place into the record as whole numbers; CLng rounds halves to the even
// neighbour. Callers skip it for minimized windows, whose coordinates are not a place to restore.
void storePlace(CharWindowPos& p, const vb::Form& form) {
    p.Left = vb::CLng(form.Left());
    p.Top = vb::CLng(form.Top());
    p.Width = vb::CLng(form.Width());
    p.Height = vb::CLng(form.Height());
}

}  // namespace

// Stores one window's place for one character, or for every character in the party when character
// is -1. A minimized window keeps its previously stored place, and its state is recorded only when
// saveState is set.
void kelcharSaveWindowPos(vb::Integer character, vb::Integer slot, vb::Form& form, bool saveState) {
    kelGuard("MAINMOD2:kelcharSaveWindowPos", ".", [&] {
        const long first = character == -1 ? 0 : character;
        const long last = character == -1 ? gudtCharacters.UBound() : character;
        for (long c = first; c <= last; ++c) {
            CharWindowPos& p = gudtCharacters(c).WindowPos(slot);
            if (form.WindowState() != vb::vbMinimized) storePlace(p, form);
            if (saveState) p.WindowState = form.WindowState();
            // Window slot 1 has no window: its Left and Top hold the client area these places were
            // saved in, so that places saved at one screen size are scaled at another.
            kelRecordPlacesArea(gudtCharacters(c).WindowPos, kelClientArea());
        }
    });
}

// Stores the places of the loaded windows for the current character only. Windows that are not
// loaded give a null pointer and keep what was stored before. The window state is recorded even
// when minimized.
void kelcharSaveAllWindowPos() {
    const std::pair<vb::Form*, vb::Integer> windows[] = {
        {frmCharStat1.instance(), 0},       {kelObjectsWindow(), 2},   {frmCharStat4.instance(), 3},
        {kelAutoMapWindow(), kAutoMapSlot}, {frmParty.instance(), 17},
    };
    for (const auto& [form, slot] : windows) {
        if (!form) continue;
        CharWindowPos& p = gudtCharacters(giCurrentChar).WindowPos(slot);
        if (form->WindowState() != vb::vbMinimized) storePlace(p, *form);
        p.WindowState = form->WindowState();
        kelRecordPlacesArea(gudtCharacters(giCurrentChar).WindowPos, kelClientArea());
    }
}

void kelUnloadGameForms() {
    vb::Screen.setMousePointer(vb::vbHourglass);
    // Must come before the unloading: a window already gone would be skipped and its latest place
    // lost.
    kelcharSaveAllWindowPos();
    kelUnloadDungeonWindow();
    frmCityMain.Unload();
    frmParty.Unload();
    frmCharStat1.Unload();
    if (vb::Form* objects = kelObjectsWindow()) vb::Unload(*objects);
    frmCharStat4.Unload();
    if (vb::Form* automap = kelAutoMapWindow()) vb::Unload(*automap);
    vb::Screen.setMousePointer(vb::vbDefault);
}

// Loads the character sheet, the objects window and frmCharStat4 without showing them here.
void kelLoadCharacterWindows() {
    frmCharStat1.get();
    kelLoadObjectsWindow();
    frmCharStat4.get();
}

}  // namespace keldar
