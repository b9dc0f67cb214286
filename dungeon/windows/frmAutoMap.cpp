/*
 * Draws the automap of one level from the bit masks in the automap file, with a blinking marker on
 * the leader's square and text notes kept in two files of their own. Form_Load opens the file and
 * the level, then kedPlotMaze draws the whole map; later changes come through UpdateMap, which
 * redraws single squares. miLevel is the level shown, which may differ from the leader's. Code
 * that draws over the marker must first put back the pixels saved under it, and miCursorX is -1
 * while there are none to put back.
 */
#include "dungeon/windows/frmAutoMap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "charwindows/character_windows.h"
#include "dungeon/automap_file.h"
#include "dungeon/maze_file.h"
#include "dungeon/windows/automap_window.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/screen.h"
#include "platform/vb/cp1252.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "platform/win32/gdi.h"
#include "platform/win32/user32.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_scaling.h"
#include "shell/frmMain.h"
#include "shell/frmPrint.h"
#include "shell/help_contexts.h"
#include "shell/key_handler.h"
#include "shell/window_layout.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"
#include "startup/vocabulary.h"

namespace keldar {

vb::DefaultForm<frmAutoMapForm> frmAutoMap;

namespace {

using vb::Integer;
using vb::Single;

constexpr Integer kSlot = 18;
// The outer size in pixels from which the whole map is laid out; a smaller window shows a part
// around the leader. They match the design size at 15 twips per pixel: 6870 / 15 = 458 and 7395 /
// 15 = 493.
constexpr Integer kRefWidth = 458, kRefHeight = 493;
constexpr Long kGrey = 0x00C0C0C0, kDarkGrey = 0x00808080;
constexpr Integer kFogBit = 20;
// Squares lie 14 pixels apart but icons are 15 wide, so neighbouring icons share a line of pixels.
constexpr int kCell = 14, kIcon = 15;
// The block one square's icons cover: an icon plus the half square the east and south sides lie over.
constexpr int kSquareSpan = kIcon + 7;

// The form measures in pixels while picPicture keeps twips, so code that places picPicture and
// code that places picMaze inside it use different units. The blink timer starts disabled;
// kedDrawCursor turns it on once a marker is drawn.
vb::FormDesign automapDesign() {
    vb::FormDesign d = vb::childForm("frmAutoMap", "AutoMap", 6870, 7395)
                           .helpContext(help_contexts::kAutomap)
                           .back(kGrey)
                           .pixels()
                           .keepsDrawing()
                           .keyPreviewOn()
                           .withFont("MS Sans Serif", 8.25f, true)
                           .controls({
                               vb::timer("timBlinker", 500, false),
                               vb::pictureBox("picPicture", 300, 600, 6300, 6300).back(kDarkGrey),
                               vb::pictureBox("picMaze", 0, 0, 6000, 6000)
                                   .in("picPicture")
                                   .back(kDarkGrey)
                                   .pixels()
                                   .keepsDrawing()
                                   .noBorder(),
                               vb::label("lblCoords", 0, 0, 1000, 255).in("picMaze").border().centred().hidden(),
                               vb::hScrollBar("hsbLevel", 300, 120, 1500, 255).range(1, 1).steps(1, 2),
                               vb::label("lblInfo", 3000, 120, 3600, 255).border().centred().wraps(),
                               vb::label("lblLevel", 1900, 120, 1000, 255).border().centred().bold(false),
                           });
    d.maxButton = false;
    return d;
}
const vb::FormDesign kDesign = automapDesign();

Character& leader() { return gudtCharacters(0); }
bool levelLost() { return leader().LostFlags(0) != 0; }
bool positionLost() { return leader().LostFlags(1) != 0; }
// Unlike levelLost and positionLost this includes the facing flag, so a leader who knows the
// square but not the direction counts as lost here.
bool anyLost() {
    for (Integer f : leader().LostFlags)
        if (f != 0) return true;
    return false;
}
Integer columns() { return gudtLevelHeader.Columns; }
Integer rows() { return gudtLevelHeader.Rows; }
// Squares count from 1, but 0 is accepted: column 0 starts at -14, which is how the map's west
// border is drawn.
int cellLeft(Integer x) { return (x - 1) * kCell; }
// Y grows northwards and pixels grow downwards. With 30 rows, y = 30 is at pixel 0, y = 1 at 406,
// and y = 0 at 420, just below the map, for the south border.
int cellTop(Integer y) { return (rows() - y) * kCell; }
// Leaves a space where the minus sign would be, so 5 gives " 5" and callers join it to a word
// without adding their own space.
std::string str(long v) { return (v < 0 ? "" : " ") + std::to_string(v); }

// The result stays 0 when the read fails, and anything below 1 becomes 1, so the level bar has at
// least one level.
Integer readDeepest() {
    Integer deepest = 0;
    kelResumeNext([&] { vb::Get(giAutoMapFile, kAutoMapDeepestKnownRecord, deepest); });
    return deepest < 1 ? Integer{1} : deepest;
}

}  // namespace

// Finds the square under a pixel of the map by rounding to the nearest cell centre, then turns the
// row counted from the top into a Y counted from the bottom. With 30 rows, pixel 20,20 gives 1.89,
// so column 2 and row 2, which is square 2,29. Points on or past the edge go to the border square.
// cols and rws must be at least 1, since std::clamp needs its limits in order.
MapSquare kelAutomapSquareAt(Single x, Single y, Integer cols, Integer rws) {
    auto cint = [](double v) { return static_cast<Integer>(std::nearbyint(v)); };
    Integer col = cint((x - 7.5) / 14 + 1), row = cint((y - 7.5) / 14 + 1);
    Integer sy = static_cast<Integer>(rws - row + 1);
    col = std::clamp<Integer>(col, 1, cols);
    sy = std::clamp<Integer>(sy, 1, rws);
    return {col, sy};
}

frmAutoMapForm::frmAutoMapForm() : vb::Form(kDesign) {
    timBlinker.Tick = [this] { timBlinker_Timer(); };
    hsbLevel.Change = [this] { hsbLevel_Change(); };
    hsbLevel.Scroll = [this] { hsbLevel_Scroll(); };
    picMaze.DblClick = [this] { picMaze_DblClick(); };
    // A single click on the frame around the map does the same as a double click on the map.
    picPicture.Click = [this] { picMaze_DblClick(); };
    picMaze.MouseDown = [this](Integer b, Integer s, Single x, Single y) { picMaze_MouseDown(b, s, x, y); };
    picMaze.MouseMove = [this](Integer b, Integer s, Single x, Single y) { picMaze_MouseMove(b, s, x, y); };
    picMaze.MouseUp = [this](Integer b, Integer s, Single x, Single y) { picMaze_MouseUp(b, s, x, y); };
}

// The order matters: the automap file must be open before readDeepest reads it, and the level must
// be loaded before the layout asks for columns() and rows(). Most steps are wrapped on their own
// so that a failing one does not stop those after it.
void frmAutoMapForm::Form_Load() {
    // Holds the map pixels that the marker covers. The bitmap first selected in the DC is kept,
    // because it has to go back in before ours can be deleted.
    if (mhSaveDC == 0) {
        kelResumeNext([&] {
            mhSaveDC = win32::CreateCompatibleDC(picMaze.hDC());
            mhSaveBitmap = win32::CreateCompatibleBitmap(picMaze.hDC(), kIcon, kIcon);
            mhOldBitmap = win32::SelectObject(mhSaveDC, mhSaveBitmap);
        });
    }
    // The block in which composeSquare builds a square's icons. Without it kedPlotMaze draws the
    // icons one by one.
    if (mhSquareDC == 0) {
        kelResumeNext([&] {
            mhSquareDC = win32::CreateCompatibleDC(picMaze.hDC());
            mhSquareBitmap = win32::CreateCompatibleBitmap(picMaze.hDC(), kSquareSpan, kSquareSpan);
            mhSquareOldBitmap = win32::SelectObject(mhSquareDC, mhSquareBitmap);
        });
    }
    // No marker is drawn yet, so restoreUnderMarker must not copy the still empty save bitmap onto
    // the map.
    miCursorX = miCursorRow = -1;
    kelResumeNext([&] { kelmazOpenAutoMap(); });
    miDeepest = readDeepest();
    kelResumeNext([&] { hsbLevel.setMax(miDeepest); });
    const Character& lead = leader();
    // In the city, or with the level lost, there is no level of the leader's to show and the map
    // opens on level 1.
    miLevel = lead.DungeonLevel > 0 && !levelLost() ? lead.DungeonLevel : Integer{1};
    // Setting the bar's value raises its Change event; the flag keeps hsbLevel_Change from
    // plotting before the level is loaded and the map has its size.
    mbSetting = true;
    kelResumeNext([&] {
        // A leader found again below the deepest level reached stands deeper than the bar goes:
        // the bar is widened so that it shows the level the map shows.
        if (hsbLevel.Max() < miLevel) hsbLevel.setMax(miLevel);
        hsbLevel.setValue(miLevel);
    });
    mbSetting = false;
    kelResumeNext([&] { hsbLevel.setLeft(20); });
    bool loaded = false;
    kelResumeNext([&] { loaded = kelmazLoadLevel(0); });
    // loaded stays false when the load fails with an error. A leader whose Status is not 0 gets
    // the window even without a loaded level.
    if (!loaded && lead.Status == 0) {
        vb::MsgBox("Error opening Maze File!", vb::vbExclamation, "Error!");
        frmAutoMap.Unload();
        return;
    }
    const Single tx = static_cast<Single>(vb::Screen.TwipsPerPixelX()),
                 ty = static_cast<Single>(vb::Screen.TwipsPerPixelY());
    kelResumeNext([&] {
        lblLevel.Move(hsbLevel.Left() + hsbLevel.Width() + 5, hsbLevel.Top());
        // In twips, because the parent picPicture uses them: 30 columns at 15 twips per pixel give
        // 30 * 14 * 15 + 15 = 6315. picPicture itself is placed in the form's pixels below, so the
        // map's size is divided by tx and ty again.
        picMaze.Move(0, 0, (columns() * kCell) * tx + 15, (rows() * kCell) * ty + 15);
        picPicture.Move(20, lblLevel.Top() + lblLevel.Height() + 3, picMaze.Width() / tx + 2,
                        picMaze.Height() / ty + 2);
        lblInfo.Move(picPicture.Left() + picPicture.Width() - lblInfo.Width(), hsbLevel.Top());
    });
    kelResumeNext([&] {
        const CharWindowPos saved = kelSavedWindowPlace(kSlot);
        // A place never saved (no size) keeps the window where it opened.
        if (saved.Width > 0 && saved.Height > 0)
            Move(static_cast<Single>(saved.Left), static_cast<Single>(saved.Top), static_cast<Single>(saved.Width),
                 static_cast<Single>(saved.Height));
    });
    kelResumeNext([&] {
        WindowSlot& slot = gudtWindowSlots(kSlot);
        slot.ScaledHeight = slot.DefaultHeight;
        slot.ScaledWidth = slot.DefaultWidth;
        slot.WindowHandle = static_cast<Long>(hWnd());
    });
    kelResumeNext([&] { kelApplyFonts(*this); });
    kelResumeNext([&] { kelKeepFormOnScreen(*this); });
    kelResumeNext([&] { Show(); });
    kelResumeNext([&] { modPrintCoordinates(); });
    kelResumeNext([&] { kedPlotMaze(); });
    // kedPlotMaze unloads the window when the automap file cannot be opened; its controls must not
    // be used after that.
    if (!frmAutoMap.isLoaded()) return;
    kelResumeNext([&] { modUpdateInfo(); });
    kelResumeNext([&] { picMaze.SetFocus(); });
}

void frmAutoMapForm::Form_Activate() { modUpdateInfo(); }

// Changing the width or height in here raises Resize again, and mbResizing stops that inner call.
// gbAutoMapOpen becomes 1 for a normal window and 2 for any other state; Form_Unload sets it to 0.
void frmAutoMapForm::Form_Resize() {
    if (mbResizing) return;
    mbResizing = true;
    kelResumeNext([&] {
        if (WindowState() != vb::vbNormal) {
            gbAutoMapOpen = 2;
            return;
        }
        gbAutoMapOpen = 1;
        const Single tx = static_cast<Single>(vb::Screen.TwipsPerPixelX()),
                     ty = static_cast<Single>(vb::Screen.TwipsPerPixelY());
        // The smallest size is a quarter of the reference size, 114.5 by 123.25 pixels.
        if (Width() / tx < kRefWidth / 4.0f) setWidth(kRefWidth / 4.0f * tx);
        if (Height() / ty < kRefHeight / 4.0f) setHeight(kRefHeight / 4.0f * ty);
        modPrintCoordinates();
        modAdjustMap();
    });
    mbResizing = false;
}

void frmAutoMapForm::Form_Unload(Integer&) {
    // The place is saved first, while the window still has its position and state.
    kelResumeNext([&] {
        kelcharSaveWindowPos(-1, kSlot, *this, true);
        leader().WindowPos(kSlot).WindowState = WindowState();
    });
    timBlinker.setEnabled(false);
    if (mhSaveDC != 0) {
        // GDI does not delete a bitmap that is selected in a DC, so the old one goes back in
        // first. The handles are then zeroed, which makes the next Form_Load create new ones.
        win32::SelectObject(mhSaveDC, mhOldBitmap);
        win32::DeleteObject(mhSaveBitmap);
        win32::DeleteDC(mhSaveDC);
        mhSaveDC = mhSaveBitmap = mhOldBitmap = 0;
    }
    if (mhSquareDC != 0) {
        win32::SelectObject(mhSquareDC, mhSquareOldBitmap);
        win32::DeleteObject(mhSquareBitmap);
        win32::DeleteDC(mhSquareDC);
        mhSquareDC = mhSquareBitmap = mhSquareOldBitmap = 0;
    }
    kelResumeNext([&] { gudtWindowSlots(kSlot).WindowHandle = 0; });
    miCursorX = miCursorRow = -1;
    gbAutoMapOpen = 0;
}

// While the level bar has the focus it keeps its own keys, the arrows among them. Otherwise a key
// that kelcharProcessKey takes is zeroed, so that the focused control does not act on it too.
void frmAutoMapForm::Form_KeyDown(Integer& KeyCode, Integer& Shift) {
    kelResumeNext([&] {
        if (ActiveControl() == &hsbLevel) return;
        if (kelcharProcessKey(KeyCode, Shift)) KeyCode = Shift = 0;
    });
}

// Dragging the bar changes just the label; the map is plotted when the Change event comes.
void frmAutoMapForm::hsbLevel_Scroll() {
    lblLevel.setCaption("Level" + str(hsbLevel.Value()) + " of" + str(miDeepest));
    lblLevel.Refresh();
}

// mbChanging does more than stop a nested call: kedPlotMaze ends in kedDrawCursor, which would
// otherwise move the bar straight back to the leader's level when Options(0) is set, and the
// player could not look at another level.
void frmAutoMapForm::hsbLevel_Change() {
    if (mbSetting || mbChanging) return;
    mbChanging = true;
    miLevel = hsbLevel.Value();
    kedPlotMaze();
    mbChanging = false;
}

void frmAutoMapForm::Form_DblClick() { picMaze_DblClick(); }

// Switches between two sizes, with Tag "M" standing for the large one. For 30 by 30 squares the
// map is 421 pixels each way, so the large window is 461 by 496 and passes the reference size,
// which shows the whole map. The small one is about 204 by 219 and follows the leader.
void frmAutoMapForm::picMaze_DblClick() {
    const Single tx = static_cast<Single>(vb::Screen.TwipsPerPixelX()),
                 ty = static_cast<Single>(vb::Screen.TwipsPerPixelY());
    Single w, h;
    if (Tag().empty()) {
        setTag("M");
        w = (picMaze.Width() / tx + 40) * tx;
        h = (picMaze.Height() / ty + 75) * ty;
    } else {
        setTag("");
        w = kRefWidth / 2.25f * tx;
        h = kRefHeight / 2.25f * ty;
    }
    // The window grows no larger than the main window's client area and stays inside it, where its
    // title bar can be taken again.
    const ClientArea area = kelClientArea();
    CharWindowPos place{vb::CLng(Left()), vb::CLng(Top()), vb::CLng(std::min<double>(w, area.width)),
                        vb::CLng(std::min<double>(h, area.height)), vb::vbNormal};
    kelKeepPlaceInArea(place, area);
    Move(static_cast<Single>(place.Left), static_cast<Single>(place.Top));
    // The layout is held back while the width changes and runs once, from the height change, when
    // both sizes are final.
    mbResizing = true;
    setWidth(static_cast<Single>(place.Width));
    mbResizing = false;
    setHeight(static_cast<Single>(place.Height));
    Refresh();
}

void frmAutoMapForm::picMaze_MouseDown(Integer Button, Integer, Single X, Single Y) {
    if (Button == vb::vbRightButton) {
        // The chosen square stays in miSelX and miSelY after the menu closes; the annotation
        // methods work on it together with miLevel.
        const MapSquare s = kelAutomapSquareAt(X, Y, columns(), rows());
        miSelX = s.x;
        miSelY = s.y;
        frmMainForm& m = *frmMain;
        const bool noted = !modGetAnnotation(false).empty();
        // Menu item 1 needs a visited square without a note, items 2 to 4 need a note. A square
        // therefore never holds both choices at once.
        m.AutomapWindowBase(1).setEnabled(!noted && TestBit(AutoMapBits::Visited, modReadAutoMap(miSelX, miSelY)));
        for (Integer i = 2; i <= 4; ++i) m.AutomapWindowBase(i).setEnabled(noted);
        m.PopupMenu(m.AutomapWindowMenu);
        return;
    }
    if (Button == vb::vbLeftButton) showCoords(X, Y);
}

void frmAutoMapForm::picMaze_MouseMove(Integer Button, Integer, Single X, Single Y) {
    if (Button == vb::vbLeftButton) showCoords(X, Y);
}

void frmAutoMapForm::picMaze_MouseUp(Integer Button, Integer, Single, Single) {
    if (Button == vb::vbLeftButton) lblCoords.setVisible(false);
}

// Centres the read-out under the pointer and keeps it inside the map, then inside the part of the
// map on view. It is hidden while it is changed and moved, and stays up until the left button is
// released.
void frmAutoMapForm::showCoords(Single X, Single Y) {
    const MapSquare s = kelAutomapSquareAt(X, Y, columns(), rows());
    lblCoords.setVisible(false);
    lblCoords.setCaption(std::to_string(s.x) + "," + std::to_string(s.y) + "," + std::to_string(miLevel));
    const Single tx = static_cast<Single>(vb::Screen.TwipsPerPixelX()),
                 ty = static_cast<Single>(vb::Screen.TwipsPerPixelY());
    Single left = X * tx - lblCoords.Width() / 2, top = (Y + 15) * ty;
    left = std::min(std::max<Single>(left, 0), picMaze.Width() - lblCoords.Width());
    top = std::min(std::max<Single>(top, 0), picMaze.Height() - lblCoords.Height());
    // A map shifted inside its frame shows only part of itself: the read-out stays in that part,
    // inside the window's client area (its outer size less the frames and the caption).
    if (picMaze.Left() < 0 || picMaze.Top() < 0) {
        left = std::max(left, -picMaze.Left());
        top = std::max(top, -picMaze.Top());
        const Single shownWidth =
            Width() -
            (2 * win32::GetSystemMetrics(win32::SM_CXDLGFRAME) + win32::GetSystemMetrics(win32::SM_CXFRAME)) * tx;
        const Single shownHeight = Height() - (win32::GetSystemMetrics(win32::SM_CYCAPTION) +
                                               2 * win32::GetSystemMetrics(win32::SM_CYDLGFRAME) +
                                               win32::GetSystemMetrics(win32::SM_CYFRAME)) *
                                                  ty;
        left = std::min(left, shownWidth - picMaze.Left() - lblCoords.Width());
        top = std::min(top, shownHeight - picMaze.Top() - lblCoords.Height());
    }
    lblCoords.Move(left, top);
    lblCoords.setVisible(true);
}

// Places the level bar, the level label and the information line, and returns the height at which
// the map may begin. With a label 67 wide and a right edge of 440, the bar keeps its 100, the
// label stands at 125 to 192, and the 240 of information fit beside it (192 + 5 + 240 = 437). With
// a right edge of 190 the bar shrinks to 98 and the information gets its own row, 170 wide.
Single frmAutoMapForm::modLayOutHeader() {
    constexpr Single kGap = 5, kMargin = 4;
    constexpr Single kBarWidth = 100, kInfoWidth = 240;  // the design's, in pixels
    const Single tx = static_cast<Single>(vb::Screen.TwipsPerPixelX());
    Single right = ScaleWidth() - kMargin;
    if (Width() / tx >= kRefWidth) right = std::min(right, picPicture.Left() + picPicture.Width());
    const Single top = hsbLevel.Top();
    // The bar gives up width, down to a third of its own, and its margin to keep the level label
    // in view; in a window narrower still the label goes below it.
    constexpr Single kLeft = 20, kLeast = kBarWidth / 3;
    hsbLevel.setLeft(kLeft + kLeast + kGap + lblLevel.Width() <= right ? kLeft : kMargin);
    const Single bar = std::max(kLeast, std::min(kBarWidth, right - hsbLevel.Left() - kGap - lblLevel.Width()));
    hsbLevel.setWidth(bar);
    Single bottom = top + hsbLevel.Height();
    if (hsbLevel.Left() + bar + kGap + lblLevel.Width() <= right) {
        lblLevel.Move(hsbLevel.Left() + bar + kGap, top);
        bottom = std::max(bottom, top + lblLevel.Height());
    } else {
        lblLevel.Move(hsbLevel.Left(), bottom + 3);
        bottom = lblLevel.Top() + lblLevel.Height();
    }
    // Read after the label is placed: the information line goes on the label's row, which may be
    // the one below the bar.
    const Single row = lblLevel.Top();
    // The information line stands beside them, its right edge on the map's, when it fits there;
    // else on a row of its own below them, as many lines high as its text takes.
    const Single info = std::min(kInfoWidth, right - hsbLevel.Left());
    // Automatic sizing is off while the width is set, and comes back on only in the branch where
    // the wrapped text decides the height.
    lblInfo.setAutoSize(false);
    lblInfo.setWidth(info);
    if (lblLevel.Left() + lblLevel.Width() + kGap + info <= right) {
        lblInfo.Move(right - info, row, info, lblLevel.Height());
    } else {
        lblInfo.Move(hsbLevel.Left(), bottom + 3);
        lblInfo.setAutoSize(true);
        bottom = lblInfo.Top() + lblInfo.Height();
    }
    return bottom + 3;
}

// Lays out each direction by itself: from the reference size on, the map stands still at 0; below
// it, the map slides behind the frame to bring the leader's square to the middle. The header comes
// first because the frame begins where it ends.
void frmAutoMapForm::modAdjustMap() {
    kelGuard("FRMAUTOM:modAdjustMap", "", [&] {
        const Single tx = static_cast<Single>(vb::Screen.TwipsPerPixelX()),
                     ty = static_cast<Single>(vb::Screen.TwipsPerPixelY());
        const Character& lead = leader();
        const bool lost = anyLost();
        const Single headerBottom = modLayOutHeader();
        if (Width() / tx >= kRefWidth) {
            const Single w = picMaze.Width() + 2 * tx;
            if (picPicture.Width() != w) picPicture.setWidth(w);
            picPicture.setLeft(20);
            picMaze.setLeft(0);
        } else {
            picPicture.setLeft(0);
            picPicture.setWidth(Width() - 150);
            // The wanted point in pixels from the map's left edge: X = 10 gives 9 * 14 + 3.75 =
            // 129.75. With any lost flag set, the middle of the map is used, so the view does not
            // give the position away.
            const double c = lost ? (columns() / 2.0 - 1) * kCell + 3.75 : (lead.X - 1) * kCell + 3.75;
            picMaze.setLeft(static_cast<Single>(std::nearbyint((Width() - 150) / 2) - std::nearbyint(c * tx)));
        }
        if (Height() / ty >= kRefHeight) {
            picPicture.setTop(headerBottom);
            picPicture.setHeight(picMaze.Height() + 2 * ty);
            picMaze.setTop(0);
        } else {
            // Below the header, so that the bar and the labels cover none of the map, and the
            // party's square in the middle of what the frame shows of it.
            const Single shown = std::max<Single>(1, ScaleHeight() - headerBottom);
            picPicture.setTop(headerBottom);
            picPicture.setHeight(shown);
            // Measured from the top, so Y is turned round: with 30 rows, Y = 10 gives 20 * 14 +
            // 3.75 = 283.75.
            const double c = lost ? (rows() / 2.0) * kCell + 3.75 : (rows() - lead.Y) * kCell + 3.75;
            picMaze.setTop(static_cast<Single>(std::nearbyint((shown - 2) * ty / 2) - std::nearbyint(c * ty)));
        }
    });
}

// Prints every second column and row number on the form itself. Both sets are wiped together, and
// a direction below the reference size gets none, since the sliding map would not line up with
// them.
void frmAutoMapForm::modPrintCoordinates() {
    Cls();
    const Single tx = static_cast<Single>(vb::Screen.TwipsPerPixelX()),
                 ty = static_cast<Single>(vb::Screen.TwipsPerPixelY());
    const Single mapH = picMaze.Height() / ty;
    if (Width() / tx >= kRefWidth)
        for (Integer c = 2; c <= columns(); c += 2) {
            // One pixel to the left for each digit keeps longer numbers centred: column 10 is
            // printed at 9 * 13.85 + 22 - 2 = 144.65.
            setCurrentX(static_cast<Single>((c - 1) * 13.85 + 22 - std::to_string(c).size()));
            setCurrentY(mapH + 26);
            Print(str(c));
        }
    if (Height() / ty >= kRefHeight)
        for (Integer r = 2; r <= rows(); r += 2) {
            setCurrentX(-2);
            setCurrentY(mapH + 24 - r * kCell);
            Print(str(r));
        }
}

void frmAutoMapForm::modUpdateInfo() {
    kelGuard("FRMAUTOM:modUpdateInfo", "", [&] {
        // Read again each time, because the party may have gone deeper since the last call.
        miDeepest = readDeepest();
        // The bar never ends above the level it shows (see Form_Load).
        if (hsbLevel.Value() > miDeepest) miDeepest = hsbLevel.Value();
        hsbLevel.setMax(miDeepest);
        lblLevel.setCaption("Level" + str(hsbLevel.Value()) + " of" + str(miDeepest));
        const Character& lead = leader();
        std::string info;
        // The order decides the text: the city comes before the lost flags, and a lost level
        // before a lost position, so a leader who lost both is not told the level.
        if (lead.DungeonLevel == 0) info = "You are in the city.";
        else if (levelLost()) info = "You are completely lost.";
        else if (positionLost()) info = "You are lost on Level" + str(lead.DungeonLevel) + ".";
        else
            info = "You are at" + str(lead.X) + "," + std::to_string(lead.Y) + "," + std::to_string(lead.DungeonLevel) +
                   " facing " + gsDirections(lead.Facing - 1) + ".";
        lblInfo.setCaption(info);
        // A longer line may need a row of its own.
        if (WindowState() == vb::vbNormal) modAdjustMap();
        lblInfo.Refresh();
        lblLevel.Refresh();
    });
}

// Reads from the level shown, not the leader's. A failed read gives 0, which callers treat as a
// square with nothing to draw.
Long frmAutoMapForm::modReadAutoMap(Integer X, Integer Y) {
    Long mask = 0;
    kelGuard("FRMAUTOM:modReadAutoMap", "", [&] { vb::Get(giAutoMapFile, kelmazAutoMapRecord(miLevel, X, Y), mask); });
    return mask;
}

// The masks of every square of the shown level, column by column, read from the file in one
// piece: reading them square by square made a full replot far slower than a frame. Squares the
// one read cannot serve (a record out of range) are read one by one, reporting as before.
std::vector<Long> frmAutoMapForm::levelMasks() {
    const Integer cols = columns(), rws = rows();
    std::vector<Long> masks(static_cast<std::size_t>(std::max(0, cols * rws)), 0);
    if (masks.empty()) return masks;
    const bool whole = kelTry(
        [&] {
            // A square's place in the block is its record number less the first one, which relies
            // on the level's records all lying between those of its two opposite corners.
            const Long first = kelmazAutoMapRecord(miLevel, 1, 1), last = kelmazAutoMapRecord(miLevel, cols, rws);
            const int recLen = vb::detail::info(giAutoMapFile).recLen;
            std::vector<std::uint8_t> block(
                static_cast<std::size_t>(last - first + 1) * static_cast<std::size_t>(recLen), 0);
            vb::detail::readAt(giAutoMapFile, static_cast<std::int64_t>(first - 1) * recLen, block.data(),
                               block.size());
            for (Integer x = 1; x <= cols; ++x)
                for (Integer y = 1; y <= rws; ++y) {
                    const std::uint8_t* b =
                        block.data() + static_cast<std::size_t>(kelmazAutoMapRecord(miLevel, x, y) - first) *
                                           static_cast<std::size_t>(recLen);
                    // The mask is stored lowest byte first: bytes 1, 2, 0, 0 make 1 + 2 * 256 =
                    // 513. Squares go into the vector by column, so with 30 rows square 2,1 is at
                    // index 30.
                    masks[static_cast<std::size_t>((x - 1) * rws + (y - 1))] = static_cast<Long>(
                        static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                        static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
                }
        },
        [](const vb::Error&) {});
    // Fills the whole vector again, including what an interrupted block read had already stored.
    if (!whole)
        for (Integer x = 1; x <= cols; ++x)
            for (Integer y = 1; y <= rws; ++y)
                masks[static_cast<std::size_t>((x - 1) * rws + (y - 1))] = modReadAutoMap(x, y);
    return masks;
}

namespace {

// Where icon i of a square drawn at (x0, y0) goes: the walls and doors of the east and south
// sides lie half a square over, the rest on the square itself.
void iconPlace(Integer i, int x0, int y0, int& x, int& y) {
    x = x0;
    y = y0;
    // Of icons 0 to 5, the even ones move 7 pixels to the right and the odd ones 7 pixels up. Bit
    // 0 therefore draws on the side towards the next column and bit 1 on the side towards the next
    // higher Y.
    if (i <= 5) {
        if (i % 2 == 0) x = x0 + 7;
        else y = y0 - 7;
    }
}

}  // namespace

// Draws the icons of a mask straight onto the map by ORing them, so earlier drawing stays. X or Y
// may be 0 for the map's west and south borders. eraseBit, when its bit is clear in the mask, has
// its icon XORed: that removes an icon already drawn there but would draw one that is not. Pass -1
// to erase nothing.
void frmAutoMapForm::kedDrawSquare(Integer X, Integer Y, Integer eraseBit, Long mask) {
    kelGuard("FRMAUTOM:kedDrawSquare", "", [&] {
        const win32::HDC dc = picMaze.hDC();
        const int x0 = cellLeft(X), y0 = cellTop(Y);
        for (Integer i = 0; i <= AutoMapBits::Annotation; ++i) {
            int x = 0, y = 0;
            iconPlace(i, x0, y0, x, y);
            // Icon i starts at i * 15 in the icon strip, so icon 4 is copied from 60.
            if ((mask >> i) & 1) win32::BitBlt(dc, x, y, kIcon, kIcon, ghPic108DC, i * kIcon, 0, win32::SRCPAINT);
            else if (i == eraseBit) win32::BitBlt(dc, x, y, kIcon, kIcon, ghPic108DC, i * kIcon, 0, win32::SRCINVERT);
        }
    });
}

// The icons of a mask ORed together on black in the square's block, whose top left corner is
// the square's (x0, y0 - 7). ORing that block onto the map gives the same pixels as ORing
// the icons one by one.
void frmAutoMapForm::composeSquare(Long mask) {
    // A block XORed with itself is black.
    win32::BitBlt(mhSquareDC, 0, 0, kSquareSpan, kSquareSpan, mhSquareDC, 0, 0, win32::SRCINVERT);
    for (Integer i = 0; i <= AutoMapBits::Annotation; ++i) {
        if (((mask >> i) & 1) == 0) continue;
        int x = 0, y = 0;
        // Starting 7 down leaves room for the icons that move 7 up: they land at 0 and the others
        // end at 7 + 15 = 22, the height of the block.
        iconPlace(i, 0, 7, x, y);
        win32::BitBlt(mhSquareDC, x, y, kIcon, kIcon, ghPic108DC, i * kIcon, 0, win32::SRCPAINT);
    }
}

// Draws the level in two passes: black boxes under the visited squares first, then the icons ORed
// on top. The boxes overwrite what they cover, so they cannot come later. The marker goes on last,
// over the finished map.
void frmAutoMapForm::kedPlotMaze() {
    kelGuard("FRMAUTOM:kedPlotMaze", "", [&] {
        picMaze.Cls();
        // Clearing the map removed the marker, and the pixels saved under it belong to the old
        // drawing.
        miCursorX = miCursorRow = -1;
        setCaption("Automap (Level" + str(miLevel) + ")");
        lblInfo.setCaption("Plotting Maze...");
        lblInfo.Refresh();
        setMousePointer(vb::vbHourglass);
        if (!kelmazOpenAutoMap()) {
            vb::MsgBox("AutoMap:Error opening AutoMap file!", vb::vbExclamation, "Error!");
            setMousePointer(vb::vbDefault);
            frmAutoMap.Unload();
            return;
        }
        picMaze.setVisible(false);
        const Integer cols = columns(), rws = rows();
        const std::vector<Long> masks = levelMasks();
        const auto maskAt = [&](Integer x, Integer y) {
            return masks[static_cast<std::size_t>((x - 1) * rws + (y - 1))];
        };
        const auto visited = [&](Integer x, Integer y) { return ((maskAt(x, y) >> AutoMapBits::Visited) & 1) != 0; };
        // The black boxes of visited squares above one another overlap: a run of them in a column
        // is filled as the one box from the northmost's top to the southmost's bottom.
        for (Integer x = 1; x <= cols; ++x)
            for (Integer y = 1; y <= rws; ++y) {
                if (!visited(x, y)) continue;
                // With squares 3 to 5 visited, north ends at 5, one box is drawn from the top of 5
                // to the bottom of 3, and the loop goes on at 6.
                Integer north = y;
                while (north < rws && visited(x, static_cast<Integer>(north + 1))) ++north;
                picMaze.Line(cellLeft(x) - 1, cellTop(north) - 1, cellLeft(x) + 15, cellTop(y) + 15, 0,
                             vb::LineKind::FilledBox);
                y = north;
            }
        // Everything from here on is ORed onto the map, so the order of the squares does not
        // matter: squares of one mask are drawn together from one composed block.
        struct Placed {
            Long mask;
            Integer x, y;
        };
        std::vector<Placed> placed;
        for (Integer x = 1; x <= cols; ++x)
            for (Integer y = 1; y <= rws; ++y) {
                const Long mask = maskAt(x, y);
                if (mask == 0) continue;
                placed.push_back({mask, x, y});
                if (!visited(x, y)) continue;
                // A wall is drawn by the square to its west or south, and the outermost squares
                // have no such neighbour. Masks 1 and 2, bits 0 and 1, placed in column 0 and row
                // 0 close the west and south borders; the next two lines close the east and north
                // ones even when the stored mask lacks the wall.
                if (x == 1) placed.push_back({1, 0, y});
                if (y == 1) placed.push_back({2, x, 0});
                if (x == cols) placed.push_back({1, x, y});
                if (y == rws) placed.push_back({2, x, y});
            }
        if (mhSquareDC == 0) {
            for (const Placed& p : placed) kedDrawSquare(p.x, p.y, -1, p.mask);
        } else {
            // Sorting brings equal masks together, so a block is composed once for each different
            // mask: masks 5, 9, 5 need two blocks, not three.
            std::stable_sort(placed.begin(), placed.end(),
                             [](const Placed& a, const Placed& b) { return a.mask < b.mask; });
            const win32::HDC dc = picMaze.hDC();
            for (std::size_t k = 0; k < placed.size(); ++k) {
                if (k == 0 || placed[k].mask != placed[k - 1].mask) composeSquare(placed[k].mask);
                win32::BitBlt(dc, cellLeft(placed[k].x), cellTop(placed[k].y) - 7, kSquareSpan, kSquareSpan, mhSquareDC,
                              0, 0, win32::SRCPAINT);
            }
        }
        // Replaces the plotting message and settles the layout before the marker is drawn.
        modUpdateInfo();
        picMaze.setVisible(true);
        kedDrawCursor();
        setMousePointer(vb::vbDefault);
    });
}

// Copies the saved 11 by 11 pixels back over the marker. It leaves miCursorX and mbHidden alone,
// so the caller must update them when the marker is to stay away.
void frmAutoMapForm::restoreUnderMarker() {
    if (miCursorX == -1) return;
    win32::BitBlt(picMaze.hDC(), cellLeft(miCursorX) + 2, (miCursorRow - 1) * kCell + 2, 11, 11, mhSaveDC, 0, 0,
                  win32::SRCCOPY);
}

// The marker pictures follow one another by Facing in the icon strip: Facing 1 is read from 407,
// Facing 4 from 452. The marker is 11 pixels wide and set in by 2, which keeps it off the edges of
// the cell.
void frmAutoMapForm::drawSprite() {
    win32::BitBlt(picMaze.hDC(), cellLeft(miCursorX) + 2, (miCursorRow - 1) * kCell + 2, 11, 11, ghPic108DC,
                  leader().Facing * kIcon + 392, 2, win32::SRCCOPY);
}

// Compares rows counted from the top: with 30 rows, a leader at Y = 10 is in row 21.
bool frmAutoMapForm::markerOnLeader() const {
    return miCursorX == leader().X && miCursorRow == rows() - leader().Y + 1;
}

// Moves the marker to the leader's square: it puts back the pixels under the old one, switches
// level if needed, saves the pixels at the new place and draws. In the city, with the level or
// position lost, or on a map of another level, the marker is left off.
void frmAutoMapForm::kedDrawCursor() {
    if (gbAutoMapOpen == 0) return;
    kelGuard("FRMAUTOM:kedDrawCursor", "", [&] {
        restoreUnderMarker();
        const Character& lead = leader();
        if (lead.DungeonLevel == 0) {
            miCursorX = miCursorRow = -1;
            return;
        }
        if (levelLost() || positionLost()) {
            timBlinker.setEnabled(false);
            miCursorX = miCursorRow = -1;
            picMaze.Refresh();
            return;
        }
        if (hsbLevel.Value() != lead.DungeonLevel && lead.Options(0) != 0 && !mbChanging) {
            // The bar is widened first, because a value above its maximum could not be set.
            if (hsbLevel.Max() < lead.DungeonLevel) hsbLevel.setMax(lead.DungeonLevel);
            hsbLevel.setValue(lead.DungeonLevel);
            miLevel = hsbLevel.Value();
            // Changing the bar has plotted the new level through hsbLevel_Change, and that plot
            // drew a marker of its own. It must come off again, or the save below would store the
            // marker as if it were part of the map.
            restoreUnderMarker();
        }
        if (lead.DungeonLevel != miLevel) {
            timBlinker.setEnabled(false);
            miCursorX = miCursorRow = -1;
            return;
        }
        // Enabling the timer starts the blinking afresh with the marker shown.
        if (!gbNoBlinkCursor) timBlinker.setEnabled(true);
        modAdjustMap();
        miCursorX = lead.X;
        miCursorRow = static_cast<Integer>(rows() - lead.Y + 1);
        mbHidden = false;
        // Must come before drawSprite: the saved pixels are what every later restore and blink
        // puts back.
        win32::BitBlt(mhSaveDC, 0, 0, 11, 11, picMaze.hDC(), cellLeft(miCursorX) + 2, (miCursorRow - 1) * kCell + 2,
                      win32::SRCCOPY);
        drawSprite();
        picMaze.Refresh();
    });
}

// Shows and hides the marker by turns, with mbHidden telling which state it is in. A tick that
// comes while no marker is placed does nothing.
void frmAutoMapForm::timBlinker_Timer() {
    kelGuard("FRMAUTOM:timBlinker_Timer", "", [&] {
        if (miCursorX == -1) return;
        // Blinking was switched off while the timer ran: the marker is taken off, forgotten and
        // drawn anew, so it does not stay hidden if the last tick had hidden it.
        if (gbNoBlinkCursor) {
            restoreUnderMarker();
            timBlinker.setEnabled(false);
            miCursorX = miCursorRow = -1;
            kedDrawCursor();
            return;
        }
        if (mbHidden) drawSprite();
        else restoreUnderMarker();
        mbHidden = !mbHidden;
        picMaze.Refresh();
    });
}

// Option 0 refreshes the text and the marker, 1 takes the marker off, and 4 redraws the square
// given. Options 2 and 3 redraw the leader's square from its stored mask, so the mask must be
// written to the file before the call. Other values do nothing.
void frmAutoMapForm::UpdateMap(Integer piOption, std::optional<Integer> X, std::optional<Integer> Y) {
    kelGuard("FRMAUTOM:UpdateMap", "", [&] {
        auto blackCentre = [&](Integer x, Integer y) {
            // Blackens just the middle of the cell, so a centre icon that no longer applies
            // disappears while the walls around it stay.
            picMaze.Line(cellLeft(x) + 4, cellTop(y) + 4, cellLeft(x) + 10, cellTop(y) + 10, 0,
                         vb::LineKind::FilledBox);
        };
        switch (piOption) {
        case 0:
            modUpdateInfo();
            kedDrawCursor();
            return;
        case 1:
            if (miCursorX != -1) {
                restoreUnderMarker();
                picMaze.Refresh();
                miCursorX = miCursorRow = -1;
            }
            return;
        case 4: {
            const Integer x = X.value_or(0), y = Y.value_or(0);
            const Long mask = modReadAutoMap(x, y);
            if (mask == 0) return;
            if (TestBit(AutoMapBits::Visited, mask)) blackCentre(x, y);
            kedDrawSquare(x, y, -1, mask);
            picMaze.Refresh();
            return;
        }
        case 2:
        case 3: {
            const Character& lead = leader();
            // The leader's square is not on view when another level is shown, and with the
            // position lost it must not be revealed.
            if (positionLost() || miLevel != lead.DungeonLevel) return;
            const Integer x = lead.X, y = lead.Y;
            const bool onLeader = markerOnLeader();
            // The marker has to be off before the square is drawn, since the icons are ORed and
            // would mix with its pixels.
            if (onLeader && !mbHidden) {
                restoreUnderMarker();
                mbHidden = true;
            }
            blackCentre(x, y);
            if (onLeader) restoreUnderMarker();
            Long mask = modReadAutoMap(x, y);
            if (!TestBit(kFogBit, mask)) {
                if (x == columns()) mask = SetBit(0, mask, 1);
                if (y == rows()) mask = SetBit(1, mask, 1);
            }
            if (mask != 0) kedDrawSquare(x, y, -1, mask);
            // The squares to the south and west are drawn again because their walls reach half
            // over this one. At row 1 or column 1 there is no such square, and the border wall is
            // drawn instead.
            if (y == 1) kedDrawSquare(x, 0, -1, 2);
            else if (const Long m = modReadAutoMap(x, static_cast<Integer>(y - 1)); m != 0)
                kedDrawSquare(x, static_cast<Integer>(y - 1), -1, m);
            if (x > 1) {
                if (const Long m = modReadAutoMap(static_cast<Integer>(x - 1), y); m != 0)
                    kedDrawSquare(static_cast<Integer>(x - 1), y, -1, m);
            } else {
                kedDrawSquare(0, y, -1, 1);
            }
            // The pixels saved earlier show the square as it was. Option 3 forgets them, and
            // option 2 saves the new drawing in their place; otherwise kedDrawCursor, which begins
            // by restoring, would bring the old picture back.
            if (piOption == 3) miCursorX = miCursorRow = -1;
            else if (onLeader)
                win32::BitBlt(mhSaveDC, 0, 0, 11, 11, picMaze.hDC(), cellLeft(x) + 2, (miCursorRow - 1) * kCell + 2,
                              win32::SRCCOPY);
            kedDrawCursor();
            return;
        }
        default: return;
        }
    });
}

namespace {

std::string notePath(const char* name) { return kelDataPath(name); }

// Reads four bytes, lowest first, from a position counted from 0. Reading past the end raises an
// error, so a shortened file does not yield made-up numbers.
Long readLong(const std::string& b, std::size_t at) {
    if (at + 4 > b.size()) vb::raise(vb::errInputPastEnd);
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return static_cast<Long>(v);
}
Integer readInt(const std::string& b, std::size_t at) {
    if (at + 2 > b.size()) vb::raise(vb::errInputPastEnd);
    return static_cast<Integer>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}
void putInt(std::string& b, Integer v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void putLong(std::string& b, Long v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
}
// Typed text as stored: Windows-1252 ("?" for what it cannot hold), at most what a length field holds.
std::string storedText(const std::string& typed) {
    std::string t = vb::utf8ToCp1252(typed);
    if (t.size() > 32767) t.resize(32767);
    return t;
}

}  // namespace

// The index holds a count, then 12 bytes for each note: level, X and Y at 0, 2 and 4, the text's
// position at 6 and its length at 10. The second note thus begins at byte 14. A missing index
// means no notes, while a damaged one raises an error.
std::vector<AutoMapNote> kelAutomapReadNotes() {
    std::vector<AutoMapNote> notes;
    if (!FileExists(notePath("KDATA35.KEL"))) return notes;
    const std::string index = vb::readWholeFile(notePath("KDATA35.KEL"));
    const std::string texts =
        FileExists(notePath("KDATA34.KEL")) ? vb::readWholeFile(notePath("KDATA34.KEL")) : std::string();
    const Integer count = readInt(index, 0);
    for (Integer k = 0; k < count; ++k) {
        const std::size_t at = 2 + 12 * static_cast<std::size_t>(k);
        AutoMapNote n{readInt(index, at), readInt(index, at + 2), readInt(index, at + 4), {}};
        const Long pos = readLong(index, at + 6);
        const Integer len = readInt(index, at + 10);
        // Positions count from 1. A text that would reach outside the text file is refused before
        // substr, which would otherwise cut it short without a word.
        if (pos < 1 || len < 0 || static_cast<std::size_t>(pos - 1) + static_cast<std::size_t>(len) > texts.size())
            vb::raise(vb::errInputPastEnd);
        n.text = texts.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(len));
        notes.push_back(std::move(n));
    }
    return notes;
}

// Writes the complete list, so callers read all notes, change the list and pass it back whole. An
// empty list removes both files.
void kelAutomapWriteNotes(const std::vector<AutoMapNote>& notes) {
    if (notes.empty()) {
        for (const char* name : {"KDATA34.KEL", "KDATA35.KEL"})
            if (FileExists(notePath(name))) vb::Kill(notePath(name));
        return;
    }
    std::string texts, index;
    // The text file starts with the count as well, which takes two bytes, so the first text is at
    // position 3; after a text of 5 bytes the next one is at 8.
    putInt(texts, static_cast<Integer>(notes.size()));
    putInt(index, static_cast<Integer>(notes.size()));
    for (const AutoMapNote& n : notes) {
        putInt(index, n.level);
        putInt(index, n.x);
        putInt(index, n.y);
        putLong(index, static_cast<Long>(texts.size() + 1));
        putInt(index, static_cast<Integer>(n.text.size()));
        texts += n.text;
    }
    // Each file is written whole beside its old copy and renamed over it: removing both files
    // before writing them again, a failure in between would lose every note.
    vb::writeFileAtomically(notePath("KDATA34.KEL"), texts);
    vb::writeFileAtomically(notePath("KDATA35.KEL"), index);
}

// Returns the note of the chosen square on the level shown, or an empty text when there is none.
// Should a square have several, the last one in the file counts. The text stays in Windows-1252,
// so callers convert it before showing it.
std::string frmAutoMapForm::modGetAnnotation(bool piShow) {
    std::string text;
    kelGuard("FRMAUTOMAP:modShowAnnotations", "!", [&] {
        for (const AutoMapNote& n : kelAutomapReadNotes())
            if (n.level == miLevel && n.x == miSelX && n.y == miSelY) text = n.text;
        if (piShow)
            vb::MsgBox(vb::cp1252ToUtf8(text), vb::vbInformation,
                       "Annotation at " + std::to_string(miSelX) + "," + std::to_string(miSelY) + "," +
                           std::to_string(miLevel));
    });
    return text;
}

namespace {
// The automap's writing rule: nothing is stored in the city or while the leader is lost.
bool mayStoreMask() { return gudtCharacters(0).DungeonLevel != 0 && !anyLost(); }
}  // namespace

// Asks for a text, adds it to the list with the leader's name behind it, and marks the square. The
// return value is true only when that was carried through.
bool frmAutoMapForm::modWriteAnnotation(bool piEdit) {
    bool written = false;
    kelGuard("FRMAUTOMAP:modWriteAnnotation", "!", [&] {
        const std::string current = piEdit ? vb::cp1252ToUtf8(modGetAnnotation(false)) : std::string();
        const std::string answer = vb::InputBox("What do you wish to write?", "Annotate Automap", current);
        // Cancelling and clearing the text come out the same: nothing changes.
        if (answer.empty()) return;
        if (piEdit) modDeleteAnnotation();
        // Read after the deletion above; a list read earlier would bring the deleted note back.
        std::vector<AutoMapNote> notes = kelAutomapReadNotes();
        notes.push_back({miLevel, miSelX, miSelY, storedText(answer + " -- " + vb::RTrim(leader().Name.str()))});
        kelAutomapWriteNotes(notes);
        const Long mask = SetBit(AutoMapBits::Annotation, modReadAutoMap(miSelX, miSelY), 1);
        // The note itself is saved either way. When the mask may not be stored, the icon appears
        // just in the current drawing and is gone at the next plot.
        if (mayStoreMask()) vb::Put(giAutoMapFile, kelmazAutoMapRecord(miLevel, miSelX, miSelY), mask);
        kedDrawSquare(miSelX, miSelY, AutoMapBits::Annotation, mask);
        picMaze.Refresh();
        written = true;
    });
    return written;
}

// Asks first, and returns false when the square has no note or the player declines. The list is
// written back without the notes of this square.
bool frmAutoMapForm::modDeleteAnnotation() {
    bool deleted = false;
    kelGuard("FRMAUTOMAP:modDeleteAnnotations", "!", [&] {
        const std::string text = modGetAnnotation(false);
        if (text.empty()) return;
        if (vb::MsgBox("Do you wish to delete this annotation?:\r\r\"" + vb::cp1252ToUtf8(text) + "\"",
                       vb::vbQuestion | vb::vbYesNo, "Delete Annotation") == vb::vbNo)
            return;
        std::vector<AutoMapNote> notes = kelAutomapReadNotes(), kept;
        for (AutoMapNote& n : notes)
            if (!(n.level == miLevel && n.x == miSelX && n.y == miSelY)) kept.push_back(std::move(n));
        kelAutomapWriteNotes(kept);
        const Long mask = SetBit(AutoMapBits::Annotation, modReadAutoMap(miSelX, miSelY), 0);
        if (mayStoreMask()) vb::Put(giAutoMapFile, kelmazAutoMapRecord(miLevel, miSelX, miSelY), mask);
        // The annotation bit is now clear in the mask, so naming it as eraseBit takes its icon off
        // the map.
        kedDrawSquare(miSelX, miSelY, AutoMapBits::Annotation, mask);
        picMaze.Refresh();
        deleted = true;
    });
    return deleted;
}

// --- What the rest of the game calls ---

namespace views {
// Asking for the instance first matters, because going through frmAutoMap directly would load the
// window.
void kelAutomapUpdateMap(Integer option, std::optional<Integer> x, std::optional<Integer> y) {
    if (frmAutoMap.instance() != nullptr) frmAutoMap->UpdateMap(option, x, y);
}
void kelAutomapDrawCursor() {
    if (frmAutoMap.instance() != nullptr) frmAutoMap->kedDrawCursor();
}
}  // namespace views
bool gbMinimizedByTown = false;
void kelAutomapMinimize() {
    if (frmAutoMap.instance() == nullptr) return;
    // A window that is already minimised leaves the flag as it is, so one the player minimised is
    // not opened again on leaving town.
    if (frmAutoMap->WindowState() == vb::vbMinimized) return;
    gbMinimizedByTown = true;
    frmAutoMap->setWindowState(vb::vbMinimized);
}
// The town minimizes the automap, and nothing in the automap's own steps restores it: the player
// would lose the automap in the dungeon. Only a minimizing the town did is undone here; one the
// player chose stays.
void kelAutomapRestoreAfterTown() {
    if (!gbMinimizedByTown) return;
    // Cleared even when the window has been closed meanwhile, so an old visit to town does not
    // affect a window opened later.
    gbMinimizedByTown = false;
    if (frmAutoMap.instance() != nullptr && frmAutoMap->WindowState() == vb::vbMinimized)
        frmAutoMap->setWindowState(vb::vbNormal);
}
void kelShowAutoMapWindow() { frmAutoMap->Show(); }
vb::Form* kelAutoMapWindow() { return frmAutoMap.instance(); }
void kelShowAutoMapNormal() {
    frmAutoMap->setWindowState(vb::vbNormal);
    frmAutoMap->Show();
}
bool kelAutomapStepLevel(Integer step) {
    if (frmAutoMap.instance() == nullptr) return false;
    vb::HScrollBar& bar = frmAutoMap->hsbLevel;
    const Integer v = static_cast<Integer>(bar.Value() + step);
    if (v < 1 || v > bar.Max()) return false;
    // Setting the value raises Change, and hsbLevel_Change then plots the level.
    bar.setValue(v);
    return true;
}
void kelPrintAutomapLevel() {
    if (frmAutoMap.instance() == nullptr) return;
    // A modal Show returns when the print window is done, and the window is unloaded after that.
    frmPrint->Show(vb::vbModal);
    frmPrint.Unload();
}
void kelAutomapPlotMaze() {
    if (frmAutoMap.instance() != nullptr) frmAutoMap->kedPlotMaze();
}

}  // namespace keldar
