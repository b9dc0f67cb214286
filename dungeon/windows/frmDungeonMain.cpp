/*
 * Lays out the dungeon window, joins its controls to the maze, monster and combat code, and turns
 * clicks into key codes. Form_Load hands that code callbacks and control pointers, loads the
 * level, scales the window and only then lets resizes have consequences. After that, outside code
 * changes labels, lists and timers through the callbacks, while paint events ask the maze and
 * monster modules to draw. Form_Unload must withdraw the callbacks, because they hold this
 * window's address. The global gbMazeBusy keeps a paint from starting a maze drawing while another
 * drawing or the load is under way.
 */
#include "dungeon/windows/frmDungeonMain.h"

#include "characters/companions.h"
#include "characters/dead_choices.h"
#include "characters/death.h"
#include "characters/game_flow.h"
#include "characters/game_state.h"
#include "characters/party.h"
#include "charwindows/character_windows.h"
#include "charwindows/frmCharStat1.h"
#include "city/windows/city_windows.h"
#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "combat/monster_attack.h"
#include "dungeon/dungeon_timers.h"
#include "dungeon/maze_file.h"
#include "dungeon/rescue_wait.h"
#include "dungeon/room_change.h"
#include "dungeon/square_arrival.h"
#include "dungeon/who_is_here.h"
#include "dungeon/windows/automap_window.h"
#include "dungeon/windows/dungeon_window_calls.h"
#include "dungeon/windows/maze_view.h"
#include "dungeon/windows/popup_menu_commands.h"
#include "monsters/encounter.h"
#include "monsters/monster_state.h"
#include "monsters/room_groups.h"
#include "monsters/windows/monster_display.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/screen.h"
#include "platform/win32/gdi.h"
#include "platform/win32/registry.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_scaling.h"
#include "shell/frmMain.h"
#include "shell/help_contexts.h"
#include "shell/key_handler.h"
#include "shell/message_line.h"
#include "shell/music.h"
#include "shell/window_layout.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"
#include "startup/registry_settings.h"

namespace keldar {

// The handlers compare instance() with this to learn whether the window they belong to is still
// the open one, since a key may have closed it.
vb::DefaultForm<frmDungeonMainForm> frmDungeonMain;

namespace {

using vb::Integer;
using vb::Single;

// Index of this window both in gudtWindowSlots and in the positions saved with the first
// character, so the two must stay in step.
constexpr Integer kSlot = 13;
// Colours are in Windows order, blue-green-red from the high byte down: 0x0000FFFF is full green
// and red, so yellow, and 0x00800000 is a dark blue.
constexpr Long kGrey = 0x00C0C0C0, kDarkGrey = 0x00808080, kYellow = 0x0000FFFF, kTrapBack = 0x00E0FFFF,
               kTrapText = 0x00800000;

namespace Cursor {
// The four numbers must stay consecutive and in this order, because picMaze2_MouseDown subtracts
// Left to index its table of arrow keys.
constexpr Integer Left = 10001, Forward = 10002, Right = 10003, Back = 10004;
}

// One row of the action button table. The index is the button's place in the cmdAction array, the
// measures are twips, and keyCode with shift goes to the key handler on a click.
struct ActionButton {
    Integer index;
    Single left, top, width, height;
    const char* caption;
    Integer keyCode, shift;
};
// The buttons and the keys they stand for.
// "Fight" takes a little more than its design width at the smallest scale. Take, Get Item and
// Exit stand in a column right of the square's description, which then has the room below the
// action row down to the room label's line for its whole text.
const ActionButton kActions[6] = {
    {0, 4350, 4455, 530, 260, "Fight", 70, 0},    {1, 4890, 4455, 500, 260, "Spell", 67, 0},
    {2, 8205, 5100, 840, 260, "Take", 84, 0},     {3, 5415, 4455, 600, 260, "Open", 79, 0},
    {4, 8205, 5400, 840, 255, "Get Item", 71, 1}, {5, 8205, 5880, 840, 260, "Exit", 81, 0},
};

// Builds the design list the form is created from. Controls placed with in() name a picture box
// that has already been added, and their positions count from that box's corner.
std::vector<vb::ControlDesign> dungeonControls() {
    std::vector<vb::ControlDesign> c;
    c.push_back(vb::pictureBox("picMonsters", 60, 45, 9000, 2610)
                    .back(kDarkGrey)
                    .pixels()
                    .withFont("MS Sans Serif", 8.25f, true));
    // Places inside a picture box are given in twips, whatever the box's scale: the monster area's pixel
    // places (left 1/150/297/446, top 152, 150 x 17) times 15.
    const Single labelLeft[4] = {15, 2250, 4455, 6690};
    for (Integer i = 0; i < 4; ++i)
        c.push_back(vb::label("lblMonster", labelLeft[i], 2280, 2250, 255, "1. 2 Zombies")
                        .index(i)
                        .in("picMonsters")
                        .back(kGrey)
                        .opaque()
                        .centred()
                        .hidden());
    c.push_back(vb::shape("shpMazeBox", 75, 2715, 3075, 3060).withBorder(1, 2, 0));
    // The pixel scale matters: ScaleWidth and ScaleHeight go to the maze drawing as a pixel size,
    // and the mouse handler compares its coordinates with pixel measures.
    c.push_back(
        vb::pictureBox("picMaze2", 90, 2730, 3015, 3015).pixels().noBorder().withFont("MS Sans Serif", 8.25f, true));
    c.push_back(vb::label("lblDead", 15, 1290, 2925, 420, "DEAD")
                    .in("picMaze2")
                    .hidden()
                    .centred()
                    .transparent()
                    .fore(0)
                    .withFont("MS Sans Serif", 18, true));
    c.push_back(vb::label("lblCombat", 4350, 2685, 4695, 240).fore(kYellow).transparent());
    c.push_back(vb::listBox("lstCombat", 4335, 2940, 4725, 1440).noIntegralHeight());
    c.push_back(vb::image("imgMood", 3210, 2940, 1050, 1050).stretched().border().hidden());
    c.push_back(vb::image("imgChest", 3210, 4020, 1050, 1050).stretched().border().hidden());
    for (const ActionButton& b : kActions) {
        vb::ControlDesign d = vb::button("cmdAction", b.left, b.top, b.width, b.height, b.caption)
                                  .index(b.index)
                                  .back(vb::vbWindowBackground);
        // Get Item starts hidden and is shown or hidden later through the setGetItemVisible
        // callback.
        if (b.index == 4) d.hidden();
        c.push_back(d);
    }
    // Only the first quick button is designed here; Form_Load makes the other nine from it and
    // sets every caption.
    c.push_back(vb::button("cmdBuffer", 6075, 4440, 255, 285, "1").index(0).back(0));
    c.push_back(vb::pictureBox("picTrap", 4335, 4785, 4710, 285).back(kTrapBack).hidden().bold().noBorder());
    c.push_back(vb::label("lblTrap", 15, 0, 4635, 210, "Magically Sealed (Poison Gas/Piece of Cake)")
                    .in("picTrap")
                    .fore(kTrapText)
                    .back(kTrapBack)
                    .opaque()
                    .hidden()
                    .bold());
    c.push_back(vb::textBox("txtSquareInfo", 3210, 5100, 4935, 1050)
                    .multiLined(vb::vbVertical)
                    .readOnly()
                    .back(vb::vbButtonFace));
    c.push_back(vb::label("lblRoom", 90, 5880, 3045, 270).border().centred());
    c.push_back(vb::button("cmdWait", 3585, 945, 2040, 480, "&Wait for Rescue")
                    .hidden()
                    .back(vb::vbWindowBackground)
                    .withFont("MS Sans Serif", 8.25f, true));
    c.push_back(vb::timer("timCombat", 1500));
    c.push_back(vb::timer("timAilment", 4000));
    c.push_back(vb::timer("timSounds", 1750));
    return c;
}

// Key preview lets Form_KeyDown see a key before the control that has the focus, which is what
// makes the keyboard work wherever the player last clicked.
const vb::FormDesign kDesign = vb::childForm("frmDungeonMain", "Dungeon", 9120, 6255)
                                   .helpContext(help_contexts::kDungeonWindow)
                                   .at(5655, 1410)
                                   .back(kGrey)
                                   .fixedSingle()
                                   .noControlBox()
                                   .notInTaskbar()
                                   .keyPreviewOn()
                                   .controls(dungeonControls());

const char* const kPaletteNote =
    "NOTE FOR 256 COLOR USERS!\r"
    "I apologize for the previous color/palette problems with Keldar II in 256 color mode.\r"
    "While I have not yet completely solved the problem (I wanted to get a new version out as soon as I could "
    "with bug fixes), I have made the game much more playable for you.  I had to remove the main dungeon window "
    "tile, and when you switch between forms, you might see a flicker.  Right now, I'd recommend keeping focus on "
    "the Automap form and using the the keyboard to move & fight.  Other than that, the colors should be fine.  "
    "However, the best solution is to run in a color mode higher than 256.\r"
    "I am hoping to have this problem completely solved by the next release, so please be patient!\r"
    "\r"
    "Thank you! (this message will not appear again)";

}  // namespace

// Splits the view into zones: the outer quarters left and right, the bottom quarter, and forward
// for the rest. In a view 201 pixels square a quarter is 50, so x below 50 gives left, x above 151
// gives right, and exactly 50 or 151 still gives forward.
Integer kelMazeCursorAt(Single x, Single y, Single w, Single h) {
    const long quarterW = static_cast<long>(w) / 4, quarterH = static_cast<long>(h) / 4;
    Integer cursor = Cursor::Forward;
    if (x < quarterW) cursor = Cursor::Left;
    else if (x > w - quarterW) cursor = Cursor::Right;
    // Tested last so that it wins in the bottom corners: at x 10, y 180 of a 201 pixel view the
    // answer is back, not left.
    if (y > h - quarterH) cursor = Cursor::Back;
    return cursor;
}

frmDungeonMainForm::frmDungeonMainForm() : vb::Form(kDesign) {
    cmdAction.Click = [this](Integer i) { cmdAction_Click(i); };
    cmdBuffer.Click = [this](Integer i) { cmdBuffer_Click(i); };
    imgChest.DblClick = [this] { imgChest_DblClick(); };
    lblMonster.Click = [this](Integer i) { lblMonster_Click(i); };
    lblRoom.Click = [this] { lblRoom_Click(); };
    cmdWait.Click = [this] { cmdWait_Click(); };
    picMaze2.MouseDown = [this](Integer b, Integer s, Single x, Single y) { picMaze2_MouseDown(b, s, x, y); };
    picMaze2.MouseMove = [this](Integer b, Integer s, Single x, Single y) { picMaze2_MouseMove(b, s, x, y); };
    picMaze2.Paint = [this] { picMaze2_Paint(); };
    picMonsters.MouseDown = [this](Integer b, Integer s, Single x, Single y) { picMonsters_MouseDown(b, s, x, y); };
    picMonsters.Paint = [this] { picMonsters_Paint(); };
    lstCombat.MouseDown = [this](Integer b, Integer s, Single x, Single y) { lstCombat_MouseDown(b, s, x, y); };
    timCombat.Tick = [this] { timCombat_Timer(); };
    timSounds.Tick = [this] { timSounds_Timer(); };
    timAilment.Tick = [this] { timAilment_Timer(); };
}

// Gives the dungeon and monster modules their way into this window, so they need not know the form
// class. Each callback captures this and the monster area holds raw control pointers, so all of
// them are valid only until Form_Unload replaces them with empty ones.
void frmDungeonMainForm::handOverControls() {
    DungeonWindowCalls calls;
    calls.setRoomLabel = [this](const std::string& t) { lblRoom.setCaption(t); };
    calls.setCombatLabel = [this](const std::string& t) { lblCombat.setCaption(t); };
    calls.setSquareInfo = [this](const std::string& t) { txtSquareInfo.setText(t); };
    calls.setGetItemVisible = [this](bool on) { cmdAction(4).setVisible(on); };
    calls.getItemVisible = [this] { return cmdAction(4).Visible(); };
    calls.enableCombatTimer = [this](bool on) { timCombat.setEnabled(on); };
    calls.combatTimerEnabled = [this] { return timCombat.Enabled(); };
    calls.setCombatInterval = [this](Long ms) { timCombat.setInterval(ms); };
    calls.addCombatMessage = [this](const std::string& t, Integer type) { AddCombatMessage(t, type); };
    calls.clearCombatList = [this] { lstCombat.Clear(); };
    calls.clearView = [this] {
        picMaze2.Cls();
        picMaze2.Refresh();
    };
    // The word is set only when the label is being shown; a call that hides it may pass any text.
    // showWait below follows the same rule.
    calls.showDead = [this](bool on, const std::string& word) {
        if (on) lblDead.setCaption(word);
        lblDead.setVisible(on);
    };
    calls.showWait = [this](bool on, const std::string& caption) {
        if (on) cmdWait.setCaption(caption);
        cmdWait.setVisible(on);
    };
    calls.enableWait = [this](bool on) { cmdWait.setEnabled(on); };
    // Showing the monster area also brings back the location caption, but hiding the area leaves
    // the caption as it is.
    calls.showMonsterArea = [this](bool on) {
        picMonsters.setVisible(on);
        if (on) lblRoom.setVisible(true);
    };
    calls.hideTrap = [this] { picTrap.setVisible(false); };
    calls.enableAilmentTimer = [this](bool on) { timAilment.setEnabled(on); };
    calls.refresh = [this] { Refresh(); };
    calls.focus = [this] { kelResumeNext([this] { SetFocus(); }); };
    kelmazSetDungeonWindowCalls(std::move(calls));
    MonsterAreaControls area;
    area.window = this;
    area.picMonsters = &picMonsters;
    for (Integer i = 0; i < 4; ++i) area.lblMonster[static_cast<std::size_t>(i)] = &lblMonster(i);
    area.imgMood = &imgMood;
    area.imgChest = &imgChest;
    area.picTrap = &picTrap;
    area.lblTrap = &lblTrap;
    area.picMaze2 = &picMaze2;
    monSetMonsterArea(area);
    // The box is read afresh at each call, so the 200 by 200 maze picture is stretched to whatever
    // size the view has after scaling. The second callback draws the frame solid while the maze is
    // being drawn and removes it afterwards.
    kelmazSetViewWindow(
        [this] {
            return ViewBox{static_cast<Long>(picMaze2.hDC()), static_cast<Long>(picMaze2.ScaleWidth()),
                           static_cast<Long>(picMaze2.ScaleHeight())};
        },
        [this](bool solid) {
            shpMazeBox.setBorderStyle(solid ? 1 : 0);
            shpMazeBox.Refresh();
        });
}

// Brings the window up in a fixed order: callbacks first, then the level, then scaling, then the
// arrival on the square. mbLoading stays set to the end so that the resizes caused here do not
// give monsters an attack.
void frmDungeonMainForm::Form_Load() {
    mbLoading = true;
    giChestCountdown.ReDim(0, 4);
    giPrevLevel.ReDim(0, 4);
    handOverControls();
    AddCombatMessage("You have entered the dungeon...", 0);
    for (MonsterGroup& g : gudtRoomGroups) {
        g = MonsterGroup{};
        g.BountySerial = -1;
    }
    // COLORONCOLOR drops surplus rows and columns when a picture is shrunk; the Windows default
    // mode would combine them and darken coloured pictures.
    for (const win32::HDC dc : {picMonsters.hDC(), picMaze2.hDC(), static_cast<win32::HDC>(ghViewDC)})
        win32::SetStretchBltMode(dc, win32::COLORONCOLOR);
    for (Integer s = 0; s <= 3; ++s) {
        gudtCombatActions(s).Spell = -1;
        gudtCombatActions(s).ItemSlot = -1;
    }
    kelFadeMIDI();
    kelChooseNewMIDI();
    kelSetCurrentForm(this);
    // While this is set, picMaze2_Paint does not draw the maze, which has no level behind it yet.
    gbMazeBusy = true;
    kelmazSetCombatSpeed();
    // Button 0 exists from the design, so only 1 to 9 are loaded, each set against the right edge
    // of the one before. With the design width of 255, button 1 starts at 6075 + 255 = 6330.
    for (Integer d = 0; d <= 9; ++d) {
        if (d >= 1) {
            cmdBuffer.Load(d);
            cmdBuffer(d).setLeft(cmdBuffer(d - 1).Left() + cmdBuffer(d - 1).Width());
        }
        cmdBuffer(d).setCaption(std::to_string(d + 1));
        cmdBuffer(d).setVisible(true);
    }
    // The last caption is "10", the only one with two digits, so its button is a quarter wider.
    // Nothing stands to its right in the row to be pushed along.
    cmdBuffer(9).setWidth(cmdBuffer(9).Width() * 1.25f);
    giLoadedLevel = -1;
    giLastRoom = -1;
    gudtCombatActions(giActiveChar).TargetGroup = -1;

    const CharWindowPos& saved = gudtCharacters(0).WindowPos(kSlot);
    // A place never saved (no size) keeps the window where it opened.
    if (saved.Width > 0 && saved.Height > 0)
        Move(static_cast<Single>(saved.Left), static_cast<Single>(saved.Top), static_cast<Single>(saved.Width),
             static_cast<Single>(saved.Height));
    const Single tx = static_cast<Single>(vb::Screen.TwipsPerPixelX()),
                 ty = static_cast<Single>(vb::Screen.TwipsPerPixelY());
    // Fits the frame around the view again: one pixel outside it at the left and top, and two at
    // the right and bottom, since the extra width of three pixels includes the one on the left.
    shpMazeBox.Move(picMaze2.Left() - tx, picMaze2.Top() - ty, picMaze2.Width() + 3 * tx, picMaze2.Height() + 3 * ty);

    // A level that fails to load sends the party to town only when the leader's Status is 0. With
    // a Status above 0 the view is painted with a tile and needs no maze.
    if (!kelmazLoadLevel(0) && gudtCharacters(0).Status == 0) {
        vb::MsgBox("Failure opening " + gsBasePath + "KDATA11.KEL!", vb::vbInformation, "ERROR");
        // The party goes to town: the leader's level decides where it is.
        for (long i = 0; i <= gudtCharacters.UBound(); ++i) gudtCharacters(i).DungeonLevel = 0;
        // Both flags are cleared before Unload, so no member of the form is touched once it has
        // been taken down.
        gbMazeBusy = false;
        mbLoading = false;
        frmDungeonMain.Unload();
        kelShowCityWindow();
        return;
    }
    picMonsters.setVisible(true);
    Character& lead = gudtCharacters(0);
    // Level 0 has no maze square to ask about, so the area is -1 there.
    lead.Area = lead.DungeonLevel == 0 ? -1 : kelmazGetSquareArea(kelmazGetCharSquare(0));
    const Integer carrying = gudtCharacters(giActiveChar).Carrying;
    // The value is passed on less 4, so 6 becomes 2; below 4 there is no call.
    if (carrying >= 4) kelcharUpdateCarried(static_cast<Integer>(carrying - 4), 0, 0);
    // The scaled size goes back to the default one before kelScaleForm gets the same slot further
    // down.
    WindowSlot& slot = gudtWindowSlots(kSlot);
    slot.ScaledHeight = slot.DefaultHeight;
    slot.ScaledWidth = slot.DefaultWidth;
    slot.WindowHandle = static_cast<Long>(hWnd());
    kelApplyFonts(*this);
    kelKeepFormOnScreen(*this);
    if (gudtCharacters.UBound() > 0) kelmulSwitch(0);
    kelcharUpdatePlayTime();
    if (gbAutoMapOpen != 0) kelAutomapUpdateMap(0);
    kelAutomapRestoreAfterTown();
    setAutoRedraw(false);
    if (!gbNoTiling) {
        // Above 8 bits per pixel the background is tiled with AutoRedraw on, which keeps the
        // drawing through later repaints. At 8 bits or fewer there is no tile, and a note is shown
        // unless the registry value already contains a T; storing "True" after the box closes
        // stops it next time.
        if (vb::Screen.BitsPerPixel() > 8) {
            setAutoRedraw(true);
            kelTileForm(frmMain->picTile(2), *this);
            Refresh();
        } else if (regGetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "PaletteProb", win32::REG_SZ).find('T') ==
                   std::string::npos) {
            // Colours are true colours here: the palette itself needs no handing over.
            vb::MsgBox(kPaletteNote, vb::vbExclamation, "NOTE FROM THE PROGRAMMER");
            regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "PaletteProb", win32::REG_SZ, "True");
        }
    }
    kelScaleForm(*this, gudtWindowSlots(kSlot));
    // Runs the arrival on the leader's square after scaling, so what it draws and writes meets the
    // window at its final size.
    kelmazCheckStep(gudtCharacters(0).DungeonLevel, 0);
    monCheckGroupInfo(gudtCharacters(0).Area);
    vb::Screen.setMousePointer(vb::vbDefault);
    gbMazeBusy = false;
    // Cleared last: from here on a resize counts as the player's.
    mbLoading = false;
}

void frmDungeonMainForm::Form_Resize() {
    // Only a resize the player makes gives the monsters their chance; our own layout does not, nor
    // does it write the location caption, which the arrival at the end of the load writes.
    if (!mbLoading && !gbScalingForm && gudtCharacters(giActiveChar).Status == 0 &&
        gudtRoomGroups(0).MonsterIndex != -1 && gudtRoomGroups(0).Hostile != 0) {
        // The combat timer is stopped around the attack so that a tick cannot start a second round
        // of combat in the middle of it.
        timCombat.setEnabled(false);
        kelmulMonsterAttack(1);
        timCombat.setEnabled(true);
    }
    if (!mbLoading) kelmazLookAround(0, 0);
    Refresh();
}

// Stops the timers first, so no tick reaches a window that is closing, and saves the position
// while the window still has one. The empty callbacks and pointers then cut off the modules that
// would otherwise call into a destroyed form.
void frmDungeonMainForm::Form_Unload(Integer&) {
    timCombat.setEnabled(false);
    timSounds.setEnabled(false);
    timAilment.setEnabled(false);
    kelcharSaveWindowPos(-1, kSlot, *this, true);
    kelLeaveWindowSlot(kSlot);
    kelmazSetDungeonWindowCalls({});
    monSetMonsterArea({});
    kelmazSetViewWindow({}, {});
    kelSetCurrentForm(nullptr);
    vb::Screen.setMousePointer(vb::vbHourglass);
}

// Keys typed while the square's description has the focus are left to that text box, so it can be
// scrolled and copied from. Elsewhere, a key the general handler accepts is set to 0, which keeps
// the focused control from acting on it as well.
void frmDungeonMainForm::Form_KeyDown(Integer& KeyCode, Integer& Shift) {
    if (ActiveControl() == &txtSquareInfo) return;
    kelResumeNext([&] {
        if (kelcharProcessKey(KeyCode, Shift)) {
            KeyCode = 0;
            Shift = 0;
        }
    });
}

// Calls the key handler directly, without Form_KeyDown, so a button works even while the text box
// has the focus.
void frmDungeonMainForm::sendKey(Integer keyCode, Integer shift) { kelcharProcessKey(keyCode, shift); }

void frmDungeonMainForm::focusView() {
    kelResumeNext([this] { picMaze2.SetFocus(); });
}

void frmDungeonMainForm::cmdAction_Click(Integer Index) {
    for (const ActionButton& b : kActions) {
        if (b.index != Index) continue;
        sendKey(b.keyCode, b.shift);
        // Puts the focus back on the view so the arrow keys go on moving the party. Spell is left
        // out, and the instance is checked because the key, such as that of Exit, may have closed
        // this window.
        if (Index != 1 && gudtCharacters(giActiveChar).DungeonLevel > 0 && frmDungeonMain.instance() == this)
            focusView();
    }
}

void frmDungeonMainForm::cmdBuffer_Click(Integer Index) {
    // Index 0 to 8 gives key codes 49 to 57, the digits 1 to 9, and index 9 gives 48, the digit 0.
    // Shift goes along with each, and nothing is sent on level 0.
    if (gudtCharacters(giActiveChar).DungeonLevel > 0) sendKey(static_cast<Integer>(Index <= 8 ? 49 + Index : 48), 1);
    if (frmDungeonMain.instance() == this) focusView();
}

// Sends the same key as the Open button.
void frmDungeonMainForm::imgChest_DblClick() { sendKey(79, 0); }
void frmDungeonMainForm::cmdWait_Click() { kelmazWaitForRescue(); }
void frmDungeonMainForm::lblRoom_Click() { sendKey(113, 0); }

// Makes the clicked group the target of the acting character. A label whose group is empty or has
// no monster index changes nothing, so the old target stays.
void frmDungeonMainForm::lblMonster_Click(Integer Index) {
    const MonsterGroup& g = gudtRoomGroups(Index);
    if (g.Count > 0 && g.MonsterIndex >= 0) {
        gudtCombatActions(giActiveChar).TargetGroup = Index;
        monShowCursor();
    }
}

// A click anywhere in the monster area picks the group by its column, since only X is compared
// with the labels. At the design size the first label spans 1 to 151 and the second starts at 150,
// so X 150 lies in both and the lower index wins.
void frmDungeonMainForm::picMonsters_MouseDown(Integer Button, Integer, Single X, Single) {
    auto stepGuard = [](auto&& body) {
        kelTry(body, [](const vb::Error& e) {
            kelReportError(kelErrorText(e, "frmDungeonMain:picMonsters_MouseDown", "!"));
        });
    };
    if (monCountMonsters() <= 0) return;
    for (Integer i = 0; i <= 3; ++i) {
        const vb::Label& l = lblMonster(i);
        if (!l.Visible() || X < l.Left() || X > l.Left() + l.Width()) continue;
        // The two steps are guarded apart, so an error in choosing the target is reported and the
        // right button's key is still sent, which then acts on the target just chosen.
        stepGuard([&] { lblMonster_Click(i); });
        if (Button == vb::vbRightButton) stepGuard([&] { sendKey(84, 1); });
        return;
    }
}

// Shows the cursor of the zone under the pointer and loads an icon only when the zone changes. The
// box's size is in twips, so it is divided down to pixels first: 3015 / 15 = 201.
void frmDungeonMainForm::picMaze2_MouseMove(Integer, Integer, Single X, Single Y) {
    if (mbNoCursor) return;
    const Single w = picMaze2.Width() / vb::Screen.TwipsPerPixelX(),
                 h = picMaze2.Height() / vb::Screen.TwipsPerPixelY();
    const Integer cursor = kelMazeCursorAt(X, Y, w, h);
    if (cursor != miMazeCursor) {
        const QImage icon = kelServerIcon(cursor);
        miMazeCursor = cursor;
        if (icon.isNull()) {
            // One missing icon turns the mouse off for this window's lifetime: no more cursors are
            // tried, and picMaze2_MouseDown ignores clicks.
            mbNoCursor = true;
            return;
        }
        picMaze2.setMouseIcon(icon);
    }
    picMaze2.setMousePointer(vb::vbCustom);
}

void frmDungeonMainForm::picMaze2_MouseDown(Integer, Integer, Single, Single) {
    // The click uses the zone of the last mouse move, not its own coordinates. Before the first
    // move the zone is 0, which would index far outside the table; afterwards 10001 to 10004 give
    // entries 0 to 3.
    if (mbNoCursor || miMazeCursor == 0) return;
    // The step arrives as a key of this window only, later, as if the player had pressed it.
    static const char* const keys[4] = {"{LEFT}", "{UP}", "{RIGHT}", "{DOWN}"};
    vb::SendKeysTo(*this, keys[miMazeCursor - Cursor::Left]);
}

// With the leader's Status above 0 the view is filled with a tile. Otherwise the maze is drawn,
// unless a drawing is already running, as kelmazShowMaze sets the busy flag itself.
void frmDungeonMainForm::picMaze2_Paint() {
    if (gudtCharacters(0).Status > 0) kelTilePicture(frmMain->picTile(1), picMaze2);
    else if (!gbMazeBusy) kelmazShowMaze();
}

void frmDungeonMainForm::picMonsters_Paint() {
    // A paint that arrives while one of these three drawings is running is dropped, so they cannot
    // start each other over again.
    if (gbShowingMonsters || gbShowingChest || gbShowingMood) return;
    monShowMonsters(0);
    monShowChest(0);
    monShowMood();
}

void frmDungeonMainForm::lstCombat_MouseDown(Integer Button, Integer, Single, Single) {
    if (Button != vb::vbRightButton) return;
    // The menu opens only when this window is the active one; a right click from another window
    // just brings the focus here.
    if (frmMain->ActiveForm() == this) frmMain->PopupMenu(frmMain->CombatWindowMenu, 6);
    else SetFocus();
}

void frmDungeonMainForm::AddCombatMessage(const std::string& psMessage, Integer piMessageType) {
    // The menu items run the other way round from the types: type 1 looks at item 1, type 2 at
    // item 0. Messages of other types, such as 0, are always added.
    if (piMessageType == 1 && !frmMain->CombatWindowSub(1).Checked()) return;
    if (piMessageType == 2 && !frmMain->CombatWindowSub(0).Checked()) return;
    auto next = [](auto&& body) {
        kelTry(body,
               [](const vb::Error& e) { kelReportError(kelErrorText(e, "FRMDUNGEONMAIN:AddCombatMessage", "!")); });
    };
    // The lines are measured in the character sheet's font; while the sheet is closed (before the
    // game's windows are up) this window measures them.
    vb::Form* measuring = frmCharStat1.instance();
    if (measuring == nullptr) measuring = this;
    // Each step is guarded by itself, so a failure is reported and the rest still run. Selecting
    // the last line keeps the newest message in view, and when the count passes 250 the oldest
    // line goes from the top.
    next([&] { kelAddStringToList(*measuring, lstCombat, psMessage, false, false); });
    next([&] { lstCombat.setListIndex(static_cast<Integer>(lstCombat.ListCount() - 1)); });
    next([&] {
        if (lstCombat.ListCount() > kMaxCombatLines) lstCombat.RemoveItem(0);
    });
    next([&] { lstCombat.Refresh(); });
}

// The busy flag belongs to the window, so it lasts from tick to tick and starts as false with each
// new window. The ailment timer has one of its own.
void frmDungeonMainForm::timCombat_Timer() { kelmazCombatTick(mbCombatBusy); }
void frmDungeonMainForm::timSounds_Timer() { kelmazSoundTick(); }
void frmDungeonMainForm::timAilment_Timer() { kelmazAilmentTick(mbAilmentBusy); }

}  // namespace keldar
