#include "shell/window_layout.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "characters/game_state.h"
#include "platform/forms/event_wait.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/vb/datetime.h"
#include "platform/vb/strings.h"
#include "platform/win32/user32.h"
#include "shell/form_helpers.h"
#include "startup/character_record.h"

namespace keldar {

vb::FixedArray<WindowSlot, 0, 20> gudtWindowSlots;
vb::Integer giMainWidth = 0;
vb::Integer giMainHeight = 0;
vb::FormRef gfrmCurrentForm;

void kelInitWindowLayout() {
    static const vb::Integer sizes[21][2] = {
        {4110, 5520}, {0, 0},       {4185, 3510}, {7125, 1560}, {0, 0},       {6600, 4455}, {0, 0},
        {7710, 4335}, {0, 0},       {0, 0},       {7320, 4080}, {7290, 4785}, {5805, 4200}, {9240, 6660},
        {3900, 1875}, {6315, 4350}, {5670, 3735}, {4485, 1935}, {458, 493},   {5910, 3420}, {0, 0},
    };
    for (long s = 0; s <= 20; ++s) {
        gudtWindowSlots(s) = WindowSlot{};
        gudtWindowSlots(s).DefaultWidth = sizes[s][0];
        gudtWindowSlots(s).DefaultHeight = sizes[s][1];
    }
}

void kelcharDefaultWindows() {
    auto& pos = gudtCharacters(giActiveChar).WindowPos;
    const ClientArea area = kelClientArea();
    kelLayOutWindows(pos, area);
    kelRecordPlacesArea(pos, area);
}

ClientArea kelClientArea() {
    if (const vb::MDIForm* main = vb::theMDIForm(); main && main->Visible() && main->WindowState() == vb::vbMaximized &&
                                                    main->ClientAreaWidth() > 0 && main->ClientAreaHeight() > 0)
        return {main->ClientAreaWidth(), main->ClientAreaHeight()};
    const double caption = vb::Screen.TwipsPerPixelY() *
                           (win32::GetSystemMetrics(win32::SM_CYCAPTION) + win32::GetSystemMetrics(win32::SM_CYFRAME));
    return {vb::Screen.Width(), vb::Screen.Height() - caption};
}

namespace {

struct Box {
    long x = 0, y = 0, w = 0, h = 0;
};

// The windows a game opens together, in the order they are laid out.
constexpr vb::Integer kSheet = 0, kObjects = 2, kMessages = 3, kCity = 10, kDungeon = 13, kParty = 17;

}  // namespace

double kelLayOutWindows(vb::FixedArray<CharWindowPos, 0, 20>& pos, ClientArea area, double largeFonts) {
    const double tx = vb::Screen.TwipsPerPixelX(), ty = vb::Screen.TwipsPerPixelY();
    // Whole pixels, so that windows that meet do not overlap once placed.
    const long roomW = static_cast<long>(area.width / tx), roomH = static_cast<long>(area.height / ty);
    auto sized = [&](vb::Integer slot, double scale) {
        const WindowSlot& w = gudtWindowSlots(slot);
        return Box{0, 0, std::lround(w.DefaultWidth / tx * scale), std::lround(w.DefaultHeight / ty * scale)};
    };
    // The automap's sizes are its own pixels: its symbols keep their size at any scale.
    const WindowSlot& map = gudtWindowSlots(kAutoMapSlot);
    const long mapMinW = map.DefaultWidth / 4, mapMinH = map.DefaultHeight / 4;
    const double largest = std::max(1.0, std::min(vb::Screen.widthPixels() / 800.0, vb::Screen.heightPixels() / 600.0));

    vb::FixedArray<Box, 0, 20> boxes;
    auto plan = [&](double scale) {
        Box sheet = sized(kSheet, scale), party = sized(kParty, scale), messages = sized(kMessages, scale);
        party.y = sheet.h;
        messages.y = party.y + party.h;
        Box dungeon = sized(kDungeon, scale), city = sized(kCity, scale);
        dungeon.x = city.x = std::max(sheet.w, party.w);
        Box objects = sized(kObjects, scale);
        objects.x = std::max(messages.w, dungeon.x);
        objects.y = dungeon.h;
        // The automap takes the larger room: beside the dungeon window, or beside the objects.
        const Box rooms[] = {{dungeon.x + dungeon.w, 0, roomW - dungeon.x - dungeon.w, roomH},
                             {objects.x + objects.w, objects.y, roomW - objects.x - objects.w, roomH - objects.y}};
        Box automap;
        double best = -1;
        for (const Box& r : rooms) {
            const double fit =
                std::min(static_cast<double>(std::min<long>(r.w, map.DefaultWidth)) / map.DefaultWidth,
                         static_cast<double>(std::min<long>(r.h, map.DefaultHeight)) / map.DefaultHeight);
            if (fit > best) {
                best = fit;
                automap = {r.x, r.y, std::min<long>(r.w, map.DefaultWidth), std::min<long>(r.h, map.DefaultHeight)};
            }
        }
        boxes(kSheet) = sheet;
        boxes(kParty) = party;
        boxes(kMessages) = messages;
        boxes(kDungeon) = dungeon;
        boxes(kCity) = city;
        boxes(kObjects) = objects;
        boxes(kAutoMapSlot) = automap;
        const long right = std::max({dungeon.x + dungeon.w, objects.x + objects.w, messages.w});
        const long bottom = std::max({messages.y + messages.h, objects.y + objects.h});
        return right <= roomW && bottom <= roomH && automap.w >= mapMinW && automap.h >= mapMinH;
    };
    double scale = largest / largeFonts;
    while (scale > 0.7 && !plan(scale)) scale -= 0.01;
    if (scale <= 0.7) plan(scale = 0.7);  // a screen smaller than the game was made for

    for (vb::Integer slot : {kSheet, kParty, kMessages, kDungeon, kCity, kObjects, kAutoMapSlot}) {
        const Box& b = boxes(slot);
        pos(slot) =
            CharWindowPos{vb::CLng(b.x * tx), vb::CLng(b.y * ty), vb::CLng(b.w * tx), vb::CLng(b.h * ty), vb::vbNormal};
    }
    // The city's buildings open in the middle of the city at the same scale.
    for (vb::Integer slot : {5, 7, 11, 12, 15, 16, 19}) {
        const Box b = sized(slot, scale);
        pos(slot) = CharWindowPos{0, 0, vb::CLng(b.w * tx), vb::CLng(b.h * ty), vb::vbNormal};
    }
    return scale;
}

void kelRecordPlacesArea(vb::FixedArray<CharWindowPos, 0, 20>& pos, ClientArea area) {
    pos(kPlacesAreaSlot).Left = vb::CLng(area.width);
    pos(kPlacesAreaSlot).Top = vb::CLng(area.height);
}

namespace {

// A place given in any numbers, as a window can take it in the area: its size from 0 to the
// area's, its Left and Top moved, as little as it takes, to keep it inside, and a state a window
// can have. Worked out in doubles, so that no value of a damaged record overflows.
CharWindowPos placeInside(double left, double top, double width, double height, vb::Integer state, ClientArea area) {
    const double w = std::max(0.0, std::floor(area.width)), h = std::max(0.0, std::floor(area.height));
    width = std::clamp(width, 0.0, w);
    height = std::clamp(height, 0.0, h);
    left = std::clamp(left, 0.0, w - width);
    top = std::clamp(top, 0.0, h - height);
    if (state < vb::vbNormal || state > vb::vbMaximized) state = vb::vbNormal;
    return CharWindowPos{vb::CLng(left), vb::CLng(top), vb::CLng(width), vb::CLng(height), state};
}

}  // namespace

void kelKeepPlaceInArea(CharWindowPos& place, ClientArea area) {
    place = placeInside(place.Left, place.Top, place.Width, place.Height, place.WindowState, area);
}

CharWindowPos kelSavedWindowPlace(vb::Integer slot) {
    CharWindowPos place = gudtCharacters(0).WindowPos(slot);
    kelKeepPlaceInArea(place, kelClientArea());
    return place;
}

void kelFitWindowPlaces(vb::FixedArray<CharWindowPos, 0, 20>& pos, ClientArea area) {
    const double savedW = pos(kPlacesAreaSlot).Left, savedH = pos(kPlacesAreaSlot).Top;
    // An area no screen has (a damaged record) is not scaled from.
    const bool sane = savedW >= 100 && savedH >= 100 && savedW <= 1e6 && savedH <= 1e6;
    const bool moved =
        sane && (std::lround(savedW) != std::lround(area.width) || std::lround(savedH) != std::lround(area.height));
    const double fx = moved ? area.width / savedW : 1, fy = moved ? area.height / savedH : 1;
    const double f = std::min(fx, fy);
    for (long slot = 0; slot <= 19; ++slot) {
        if (slot == kPlacesAreaSlot) continue;
        CharWindowPos& p = pos(slot);
        if (p.Width <= 0 || p.Height <= 0) continue;  // never placed: the window takes its own
        // A building that centres itself keeps Left and Top 0.
        const bool centres = p.Left == 0 && p.Top == 0;
        p = placeInside(p.Left * fx, p.Top * fy, p.Width * f, p.Height * f, p.WindowState, area);
        if (centres) p.Left = p.Top = 0;
    }
    kelRecordPlacesArea(pos, area);
}

void kelTakeWindowPlace(vb::Form& form, vb::Integer slot, bool centreWhenUnsaved, bool defaultSizeWhenUnsaved) {
    WindowSlot& ws = gudtWindowSlots(slot);
    const CharWindowPos saved = kelSavedWindowPlace(slot);
    form.setTag("NEW");
    vb::Single w = static_cast<vb::Single>(saved.Width), h = static_cast<vb::Single>(saved.Height);
    if (defaultSizeWhenUnsaved && (saved.Width == 0 || saved.Height == 0)) {
        vb::Single unitX = slot == kAutoMapSlot ? vb::Screen.TwipsPerPixelX() : 1;
        vb::Single unitY = slot == kAutoMapSlot ? vb::Screen.TwipsPerPixelY() : 1;
        w = ws.DefaultWidth * unitX;
        h = ws.DefaultHeight * unitY;
    }
    form.Move(static_cast<vb::Single>(saved.Left), static_cast<vb::Single>(saved.Top), w, h);
    if (centreWhenUnsaved && saved.Left == 0 && saved.Top == 0) kelCentreBuilding(form);
    ws.ScaledWidth = ws.DefaultWidth;
    ws.ScaledHeight = ws.DefaultHeight;
    ws.WindowHandle = static_cast<vb::Long>(form.hWnd());
    form.setTag("");
}

void kelCentreBuilding(vb::Form& form) {
    const vb::Long cityHandle = gudtWindowSlots(10).WindowHandle;
    vb::Form* city = nullptr;
    for (vb::Form* f : vb::Forms())
        if (cityHandle != 0 && static_cast<vb::Long>(f->hWnd()) == cityHandle) city = f;
    if (!city || !city->Visible() || city->WindowState() != vb::vbNormal) {
        CenterForm(form);
        return;
    }
    // Over the middle of the city, not left of or above it, so that the windows beside the city
    // stay in view; and inside the client area.
    CharWindowPos place{vb::CLng(std::max(city->Left(), city->Left() + (city->Width() - form.Width()) / 2)),
                        vb::CLng(std::max(city->Top(), city->Top() + (city->Height() - form.Height()) / 2)),
                        vb::CLng(form.Width()), vb::CLng(form.Height()), vb::vbNormal};
    kelKeepPlaceInArea(place, kelClientArea());
    form.Move(static_cast<vb::Single>(place.Left), static_cast<vb::Single>(place.Top));
}

void kelLeaveWindowSlot(vb::Integer slot) { gudtWindowSlots(slot).WindowHandle = 0; }

void kelKeepFormOnScreen(vb::Form& form) {
    if (form.Left() > vb::Screen.Width()) form.setLeft(0);
    if (form.Top() > vb::Screen.Height()) form.setTop(0);
}

void kelSetCurrentForm(vb::Form* form) {
    try {
        gfrmCurrentForm = vb::FormRef(form);
    } catch (...) {}
}

void kelFocusCurrentForm() {
    try {
        if (vb::Form* f = gfrmCurrentForm.get()) f->SetFocus();
    } catch (...) {}
}

}  // namespace keldar

namespace keldar::views {

void kelPause(vb::Single seconds) {
    if (gbMazeBusy) return;
    if (vb::clock::isManual()) return;  // a test's clock only moves when the test moves it
    vb::Single start = vb::Timer();
    while (std::fabs(vb::Timer() - start) < seconds) {
        // Windows may repaint what the caller just changed.
        vb::repaintNow();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace keldar::views
