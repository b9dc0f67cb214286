/*
 * Shows nine pictures and nine buttons that share indexes 0 to 8, and turns a click or an Alt key
 * into one call of imgPicture_Click, which opens a service window, starts the dungeon or leaves
 * the game. Loading the form does more than draw it: it runs the arrival of each party member,
 * refreshes the character windows, then places, tiles and scales itself. Unloading saves the
 * position, gives up the window slot and closes the service windows. The saved place is read from
 * character 0, while several refreshes and the lost flags also concern the acting character,
 * giActiveChar.
 */
#include "city/windows/frmCityMain.h"

#include "characters/game_state.h"
#include "characters/party.h"
#include "characters/party_position.h"
#include "charwindows/character_windows.h"
#include "charwindows/party_window.h"
#include "city/town_arrival.h"
#include "city/windows/city_windows.h"
#include "city/windows/frmCityBank.h"
#include "city/windows/frmCityCStore.h"
#include "city/windows/frmCityMorgue.h"
#include "city/windows/frmCityStore.h"
#include "dungeon/windows/automap_window.h"
#include "dungeon/windows/dungeon_windows.h"
#include "guilds/windows/frmCityGuild.h"
#include "guilds/windows/frmCitySeer.h"
#include "guilds/windows/frmCityTavern.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/screen.h"
#include "shell/drawing_surfaces.h"
#include "shell/enter_game.h"
#include "shell/form_scaling.h"
#include "shell/frmMain.h"
#include "shell/help_contexts.h"
#include "shell/key_handler.h"
#include "shell/music.h"
#include "shell/program_picture.h"
#include "shell/window_layout.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"
#include "startup/windows/frmWelcome.h"

namespace keldar {

vb::DefaultForm<frmCityMainForm> frmCityMain;

namespace {

using vb::Integer;

// Index of this window in gudtWindowSlots and in a character's WindowPos. Loading, saving and
// leaving must use the same number, or the window would take another one's place.
constexpr Integer kSlot = 10;

// The values are also the control indexes and the row numbers of kBuildings, so the order here and
// the order of that table must change together.
enum Destination : Integer { Store, Bank, Morgue, Seer, Guilds, Dungeon, Exit, Confinement, Tavern };

struct Building {
    const char* caption;
    // Left, top, width and height, in the order vb::image and vb::button take them.
    vb::Single picture[4];
    vb::Single button[4];
};

// One row per Destination, in enum order and not in screen order: Guilds is row 4 but stands third
// from the left in the top row. The letter after & is the access key, and kelCityDestinationOfKey
// repeats it by hand, as with R for "See&r", because S belongs to the store.
const Building kBuildings[9] = {
    {"General &Store", {45, 45, 1725, 1125}, {45, 1200, 1725, 300}},
    {"&Bank", {3615, 1560, 1725, 1125}, {3600, 2715, 1725, 300}},
    {"&Morgue", {1845, 45, 1725, 1125}, {1830, 1200, 1725, 300}},
    {"See&r", {1845, 1560, 1725, 1125}, {1830, 2715, 1725, 300}},
    {"&Guilds", {3630, 45, 1725, 1125}, {3615, 1200, 1725, 300}},
    {"&Dungeon", {5430, 45, 1725, 1125}, {5415, 1200, 1725, 300}},
    {"E&xit", {3600, 3075, 1725, 600}, {2025, 3210, 1245, 300}},
    {"&Confinement", {45, 1560, 1725, 1125}, {30, 2715, 1725, 300}},
    {"&Tavern", {5415, 1560, 1725, 1125}, {5400, 2715, 1725, 300}},
};

std::vector<vb::ControlDesign> buildingControls() {
    std::vector<vb::ControlDesign> list;
    // Picture and button of a building get the same index, which lets both click handlers pass it
    // on unchanged.
    for (Integer i = 0; i < 9; ++i) {
        const Building& b = kBuildings[i];
        list.push_back(vb::image("imgPicture", b.picture[0], b.picture[1], b.picture[2], b.picture[3])
                           .index(i)
                           .stretched()
                           .border());
        list.push_back(
            vb::button("cmdCommand", b.button[0], b.button[1], b.button[2], b.button[3], b.caption).index(i));
    }
    return list;
}

// Key preview lets the form see a key before the focused button does, which Form_KeyDown depends
// on.
const vb::FormDesign kDesign = vb::childForm("frmCityMain", "The City", 7200, 3675)
                                   .helpContext(help_contexts::kCityWindow)
                                   .fixedDialog()
                                   .noControlBox()
                                   .keyPreviewOn()
                                   .pixels()
                                   .withFont("MS Sans Serif", 8.25f, true)
                                   .controls(buildingControls());

// The buildings' pictures: the town's houses are the pictures of their rooms; the dungeon's the
// corridor of the welcome window, the exit's the main menu's.
QImage buildingPicture(Integer i) {
    switch (i) {
    case Store: return kelServerPicture(900);
    case Bank: return kelServerPicture(903);
    case Morgue: return kelServerPicture(906);
    case Seer: return kelServerPicture(905);
    case Guilds: return kelServerPicture(902);
    case Dungeon: return kelSplashPicture();
    case Exit: return kelMenuPicture();
    case Confinement: return kelServerPicture(901);
    // Tavern comes here, and so would an index outside the enum.
    default: return kelServerPicture(904);
    }
}

}  // namespace

Integer kelCityDestinationOfKey(Integer KeyCode, Integer Shift) {
    // Compares the whole shift state, so Alt+Shift+S is not a match. The result for no match is -1
    // because 0 is already the store.
    if (Shift != vb::vbAltMask) return -1;
    switch (KeyCode) {
    case 'S': return Store;
    case 'B': return Bank;
    case 'M': return Morgue;
    case 'R': return Seer;
    case 'G': return Guilds;
    case 'D': return Dungeon;
    case 'X': return Exit;
    case 'C': return Confinement;
    // The Tavern's key too: its button's caption offers Alt+T, and a key the window left to the
    // general handler would reach that button's mnemonic all the same.
    case 'T': return Tavern;
    default: return -1;
    }
}

namespace {

// Show alone may leave a window that is already open behind others, so ZOrder then raises it to
// the front.
template <class Window>
void bringUp(vb::DefaultForm<Window>& window) {
    window->Show();
    window->ZOrder();
}

}  // namespace

frmCityMainForm::frmCityMainForm() : vb::Form(kDesign) {
    imgPicture.Click = [this](Integer Index) { imgPicture_Click(Index); };
    cmdCommand.Click = [this](Integer Index) { cmdCommand_Click(Index); };
}

void frmCityMainForm::Form_Load() {
    kelFadeMIDI();
    kelChooseNewMIDI();
    kelSetCurrentForm(this);
    Character& leader = gudtCharacters(0);
    // The leader's three flags are cleared before the arrival code runs; the acting character's
    // first two are cleared again further down, after it.
    for (long f = 0; f <= 2; ++f) leader.LostFlags(f) = 0;

    setTag("NEW");
    const WindowSlot& ws = gudtWindowSlots(kSlot);
    const CharWindowPos& saved = leader.WindowPos(kSlot);
    // A width or height of 0 means none was saved and takes the slot's default. Left and top have
    // no such test, so an unsaved place opens at 0, 0.
    Move(static_cast<vb::Single>(saved.Left), static_cast<vb::Single>(saved.Top),
         static_cast<vb::Single>(saved.Width != 0 ? saved.Width : ws.DefaultWidth),
         static_cast<vb::Single>(saved.Height != 0 ? saved.Height : ws.DefaultHeight));
    for (Integer i = 0; i < 9; ++i) imgPicture(i).setPicture(buildingPicture(i));

    kelmulUpdatePosition();
    // UBound is the last valid index, hence <=. The arrivals come before the refreshes below, so
    // the sheets show the characters as the town left them.
    for (long i = 0; i <= gudtCharacters.UBound(); ++i) kelArriveMember(static_cast<Integer>(i));

    kelRepaintSheetPage();
    kelPartyUpdateStats();
    kelmulSwitchChar(giActiveChar);
    kelcharShowCompanions(giActiveChar);
    kelcharShowCharry();
    kelmazGetChars();
    kelcharStats(SheetForce::Always, SheetSection::All);

    WindowSlot& slot = gudtWindowSlots(kSlot);
    // The slot gets the default size and the new handle before it is handed to kelScaleForm near
    // the end of the load.
    slot.ScaledWidth = slot.DefaultWidth;
    slot.ScaledHeight = slot.DefaultHeight;
    slot.WindowHandle = static_cast<vb::Long>(hWnd());
    setTag("");
    kelApplyFonts(*this);
    kelKeepFormOnScreen(*this);
    if (gbAutoMapOpen) kelAutomapUpdateMap(0);
    Character& acting = gudtCharacters(giActiveChar);
    acting.LostFlags(0) = 0;
    acting.LostFlags(1) = 0;
    kelAutomapMinimize();
    if (!gbNoTiling) {
        // With AutoRedraw on, the tiles are drawn into a lasting image of the form, and Refresh
        // then brings it to the screen. It must be set before the tiling.
        setAutoRedraw(true);
        kelTileForm(frmMain->picTile(2), *this);
        Refresh();
    }
    kelScaleForm(*this, gudtWindowSlots(kSlot));
    kelPartyUpdateStats();
    vb::Screen.setMousePointer(vb::vbDefault);
    // Called directly so that this form ends the load as the current one, whatever the calls above
    // have set.
    Form_Activate();
}

void frmCityMainForm::Form_Unload(Integer&) {
    vb::Screen.setMousePointer(vb::vbHourglass);
    kelcharSaveWindowPos(-1, kSlot, *this, true);
    kelLeaveWindowSlot(kSlot);
    // Drops the reference to this form before it goes away. The service windows are closed after
    // that, so none stays open without the city behind it.
    kelSetCurrentForm(nullptr);
    kelCloseCityServiceWindows();
    vb::Screen.setMousePointer(vb::vbDefault);
}

void kelCloseCityServiceWindows() {
    kelCloseStoreWindow();
    kelCloseCompanionStoreWindow();
    frmCityBank.Unload();
    kelCloseGuildWindow();
    frmCityMorgue.Unload();
    frmCitySeer.Unload();
    frmCityTavern.Unload();
}

void frmCityMainForm::Form_Activate() { kelSetCurrentForm(this); }
void frmCityMainForm::Form_GotFocus() { kelSetCurrentForm(this); }

void frmCityMainForm::Form_KeyDown(Integer& KeyCode, Integer& Shift) {
    kelResumeNext([&] {
        const Integer destination = kelCityDestinationOfKey(KeyCode, Shift);
        if (destination < 0) {
            kelcharProcessKey(KeyCode, Shift);
            return;
        }
        // Cleared before the action, so the key counts as used and the button's own mnemonic does
        // not open the same place a second time.
        KeyCode = 0;
        Shift = 0;
        imgPicture_Click(destination);
    });
}

void frmCityMainForm::cmdCommand_Click(Integer Index) { imgPicture_Click(Index); }

void frmCityMainForm::imgPicture_Click(Integer Index) {
    // With the leader on a dungeon level the town does nothing, and that includes Exit.
    if (gudtCharacters(0).DungeonLevel >= 1) return;
    switch (Index) {
    case Store: kelShowStoreWindow(); break;
    case Bank: bringUp(frmCityBank); break;
    case Morgue: bringUp(frmCityMorgue); break;
    case Seer: bringUp(frmCitySeer); break;
    case Guilds: kelShowGuildWindow(); break;
    case Confinement: kelShowCompanionStoreWindow(); break;
    case Tavern: bringUp(frmCityTavern); break;
    case Dungeon:
        // The party is put on level one before the city unloads, and the dungeon window is shown
        // last. Nothing after the unload uses a member of this form.
        kelEnterDungeonLevelOne();
        vb::Unload(*this);
        kelShowDungeonWindow();
        break;
    case Exit:
        if (vb::MsgBox("Exit to Main Menu?", vb::vbQuestion | vb::vbYesNo, "EXIT") == vb::vbYes) kelOutOfGame();
        break;
    default: break;
    }
}

}  // namespace keldar
