/*
 * Runs the window that shows the acting character's items as icons and labels to be moved about,
 * and again as a list by class, beside pages for spells and companions. A slot's X and Y hold the
 * item's centre in pixels of the item frame: arrange works them out, modDrop takes them from the
 * mouse, and modShowItem draws from them. UpdateClassInfo rebuilds the class list and records in
 * miClassSlots which slot an entry stands for. The scroll handlers keep the previous value in the
 * bar's Tag. Free functions at the end let other code redraw the window or switch its member.
 */
#include "charwindows/frmCharStat3.h"

#include <cmath>
#include <functional>

#include "characters/equipping.h"
#include "characters/game_state.h"
#include "characters/identification.h"
#include "characters/item_slots.h"
#include "characters/item_use.h"
#include "characters/party.h"
#include "charwindows/character_windows.h"
#include "charwindows/frmCharStat1.h"
#include "charwindows/objects_window.h"
#include "charwindows/popup_menu_commands.h"
#include "city/windows/frmCityBank.h"
#include "platform/forms/screen.h"
#include "platform/vb/vb.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_helpers.h"
#include "shell/form_scaling.h"
#include "shell/frmMain.h"
#include "shell/help_contexts.h"
#include "shell/key_handler.h"
#include "shell/message_line.h"
#include "shell/window_layout.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/globals.h"

namespace keldar {

vb::DefaultForm<frmCharStat3Form> frmCharStat3;
// For an item slot, the picture number less one that modShowItem last loaded. A different number
// makes it load the picture again.
vb::FixedArray<vb::Integer, 0, 39> giItemPicCache;

namespace {

using vb::Integer;
using vb::Single;

constexpr Integer kSlot = 2;
// Slots 0 to 39 are drawn. Slot 0 is special throughout: it is shown even when it holds no item,
// and it is not used as a free slot.
constexpr Integer kItemSlots = 40;
constexpr const char* kCaption = "Objects & Spells";

std::vector<vb::ControlDesign> objectsControls() {
    std::vector<vb::ControlDesign> list;
    // The design is the client area of the 4185 x 3510 window that slot 2 stores (frame and title
    // bar take 120 x 405 of it).
    list.push_back(vb::tabControl("tabItemTab", 0, 0, 4065, 3105, {"Items", "Spells", "Companions", "Item Classes"})
                       .withTabHeight(300));
    // Items
    list.push_back(vb::pictureBox("picItems", 45, 345, 3705, 2700).onTab("tabItemTab", 0).pixels());
    // The frame is much taller than picItems, which shows a part of it; scrolling moves the frame
    // inside that panel.
    list.push_back(vb::pictureBox("picItemFrame", 0, 0, 3645, 2640).in("picItems").pixels().noBorder().keepsDrawing());
    list.push_back(vb::image("imgItem", 0, 0, 480, 480).index(0).in("picItemFrame").stretched().hidden());
    list.push_back(
        vb::label("lblItem", 0, 480, 1200, 390).index(0).in("picItemFrame").centred().wraps().transparent().hidden());
    list.push_back(vb::label("lblSelect", 0, 0, 1830, 255, "Identify this Item?")
                       .in("picItemFrame")
                       .centred()
                       .border()
                       .back(vb::RGB(255, 255, 192))
                       .hidden());
    list.push_back(vb::vScrollBar("vsbItems", 3750, 345, 255, 2700)
                       .onTab("tabItemTab", 0)
                       .range(1, 32767)
                       .withValue(1)
                       .steps(10, 100));
    // Spells
    list.push_back(
        vb::comboBox("cmbClass", 1200, 360, 2805, 315, vb::vbComboDropDownList).onTab("tabItemTab", 1).isSorted());
    const char* headings[6] = {"Spell", "Spell Name", "Lev", "Points", "Spell Type", "Guild"};
    const Single headingLeft[6] = {60, 90, 2580, 3120, 60, 1950};
    const Single headingTop[6] = {2415, 720, 720, 720, 405, 720};
    for (Integer i = 0; i <= 5; ++i)
        list.push_back(vb::label("lblLabel", headingLeft[i], headingTop[i], i == 4 ? 1080 : 900, 210, headings[i])
                           .index(i)
                           .onTab("tabItemTab", 1)
                           .transparent());
    constexpr vb::Long kLightYellow = vb::RGB(255, 255, 224);
    // The spell rows keep their light yellow ground and are not tiled over: their black and light
    // blue texts are made to be read on it.
    list.push_back(
        vb::pictureBox("picSpells", 60, 930, 3690, 1380).onTab("tabItemTab", 1).noBorder().back(kLightYellow));
    list.push_back(vb::label("lblName", 30, 0, 1890, 270).index(0).in("picSpells").transparent().withTag("SPELL"));
    list.push_back(vb::label("lblGuild", 1920, 0, 600, 270).index(0).in("picSpells").transparent().rightAligned());
    list.push_back(vb::label("lblLevel", 2520, 0, 480, 270).index(0).in("picSpells").transparent().rightAligned());
    list.push_back(vb::label("lblPoints", 3000, 0, 660, 270).index(0).in("picSpells").transparent().rightAligned());
    list.push_back(
        vb::vScrollBar("vsbSpells", 3750, 930, 255, 1380).onTab("tabItemTab", 1).range(0, 0).withValue(0).steps(1, 5));
    list.push_back(vb::textBox("txtSpell", 660, 2370, 3345, 300).onTab("tabItemTab", 1).back(kLightYellow));
    list.push_back(vb::button("cmdCast", 60, 2730, 1215, 330, "&Cast").onTab("tabItemTab", 1));
    list.push_back(vb::button("cmdInfo", 2790, 2730, 1215, 330, "&Info").onTab("tabItemTab", 1));
    // Companions: the four slots stand two by two in the panel, their kick-out buttons beside it.
    list.push_back(vb::label("lblCarryInfo", 60, 360, 3945, 255)
                       .onTab("tabItemTab", 2)
                       .transparent()
                       .withFont("Arial", 8.25f, true));
    list.push_back(vb::pictureBox("picPicture", 60, 630, 3480, 2415).onTab("tabItemTab", 2).pixels());
    for (Integer i = 0; i <= 3; ++i) {
        // The remainder picks the column and the quotient the row: slot 3 gives left 15 + 1710 =
        // 1725 and top 15 + 1185 = 1200.
        const Single left = 15 + (i % 2) * 1710, top = 15 + (i / 2) * 1185;
        list.push_back(vb::image("imgCompanion", left + 480, top + 30, 750, 750)
                           .index(i)
                           .in("picPicture")
                           .stretched()
                           .withTag("INVIS")
                           .hidden());
        const std::pair<const char*, Single> lines[2] = {{"lblCompName", 795}, {"lblCompHits", 975}};
        for (const auto& [line, below] : lines) {
            list.push_back(vb::label(line, left + 30, top + below, 1650, 195)
                               .index(i)
                               .in("picPicture")
                               .centred()
                               .transparent()
                               .fore(vb::RGB(0, 0, 0))
                               .withTag("INVIS")
                               .hidden());
        }
        list.push_back(
            vb::button("cmdCompanion", 3600, 630 + i * 615, 405, 570, "").index(i).onTab("tabItemTab", 2).disabled());
    }
    // Item Classes
    list.push_back(vb::pictureBox("picClasses", 45, 345, 3705, 2700).onTab("tabItemTab", 3));
    list.push_back(vb::pictureBox("picClassesFrame", 0, 0, 3645, 2640).in("picClasses").noBorder().keepsDrawing());
    list.push_back(vb::label("lblClassName", 30, 15, 3000, 270)
                       .index(0)
                       .in("picClassesFrame")
                       .withFont("MS Sans Serif", 9.75f, true)
                       .transparent()
                       .hidden());
    list.push_back(vb::image("imgClassItem", 110, 300, 480, 480)
                       .index(0)
                       .in("picClassesFrame")
                       .stretched()
                       .withTag("CLASSITEM")
                       .hidden());
    list.push_back(vb::label("lblClassItem", 650, 420, 2400, 240)
                       .index(0)
                       .in("picClassesFrame")
                       .centred()
                       .transparent()
                       .withTag("CLASSITEM")
                       .hidden());
    list.push_back(vb::vScrollBar("vsbClasses", 3750, 345, 255, 2700)
                       .onTab("tabItemTab", 3)
                       .range(0, 32767)
                       .withValue(0)
                       .steps(10, 100));
    return list;
}

const vb::FormDesign kDesign = vb::childForm("frmCharStat3", kCaption, 4065, 3105)
                                   .helpContext(help_contexts::kObjects)
                                   .at(8370, 8010)
                                   .fixedSingle()
                                   .noControlBox()
                                   .notInTaskbar()
                                   .keyPreviewOn()
                                   .back(0x00C0C0C0)
                                   .withFont("MS Sans Serif", 8.25f, true)
                                   .controls(objectsControls());

// A point given in twips of an item control, in pixels of the item frame.
Single frameX(const vb::Control& target, Single x) { return target.Left() + x / vb::Screen.TwipsPerPixelX(); }
// With 15 twips to the pixel, a y of 150 on an item whose top is 40 gives 40 + 10 = 50.
Single frameY(const vb::Control& target, Single y) { return target.Top() + y / vb::Screen.TwipsPerPixelY(); }

// Stored places are whole pixels; halves go to the even neighbour.
Integer whole(double v) { return vb::CInt(v); }

// Display 0 shows picture and label, 1 the picture alone, 2 the label alone. Without graphics the
// label is shown whatever Display says, so an item set to picture alone does not vanish.
bool labelShown(const CharItem& slot) { return slot.Display == 0 || slot.Display == 2 || gbNoGraphics; }
bool pictureShown(const CharItem& slot) { return (slot.Display == 0 || slot.Display == 1) && !gbNoGraphics; }

// The window's controls the arrangement works on, with the slots and the redraw of the window
// that owns them.
struct ItemLayout {
    // References to the owner's controls and slots, so a layout must not outlive the call it is
    // made for.
    vb::PictureBox& frame;
    vb::ControlArray<vb::Image>& pictures;
    vb::ControlArray<vb::Label>& labels;
    vb::FixedArray<CharItem, 0, 40>& items;
    std::function<void(Integer)> redraw;
    bool bank;
};

void arrange(Integer method, ItemLayout layout) {
    kelTry(
        [&] {
            // The two menu options change the flow: bottom starts near the frame's lower edge and
            // steps upwards, and vertical puts one item in a row.
            const bool bottom = frmMain->BaseItemMenuSub(5).Checked();
            const bool vertical = frmMain->BaseItemMenuSub(6).Checked();
            const Single width = layout.frame.Width();
            vb::Image& picture0 = layout.pictures(0);
            long x = 0;
            // y is an item's centre, so the first row needs room above it. With a picture 32 high
            // and a label 26 high this is 1.25 * 58 = 72.5, rounded to 72; the bank starts at 32.
            long y =
                layout.bank ? whole(picture0.Height()) : whole(1.25 * (picture0.Height() + layout.labels(0).Height()));
            if (bottom) y = whole(layout.frame.Height() - 1.5 * picture0.Height());
            Integer rowLabel = 0, rowPicture = 0;
            auto rowStep = [&] {
                // A picture 32 high makes rowPicture 40; with a label 13 high the step is 19.5 +
                // 40 = 59.5, which takes y from 72 to 132. The heights are reset between passes
                // but not between rows, so rowLabel keeps the tallest label met so far in the
                // pass.
                const double step = 1.5 * rowLabel + rowPicture;
                y = bottom ? whole(y - step) : whole(y + step);
            };
            auto selected = [&](const CharItem& s, Integer pass) {
                // Method 1 places worn items first, method 2 worn items last, and method 3 those
                // with an IDLevel above or below 0 before those at 0. Other methods take
                // everything in the first pass, in slot order.
                switch (method) {
                case 1: return pass == 0 ? s.Equipped == 1 : s.Equipped == 0;
                case 2: return pass == 0 ? s.Equipped == 0 : s.Equipped == 1;
                case 3: return pass == 0 ? s.IDLevel != 0 : s.IDLevel == 0;
                default: return pass == 0;
                }
            };
            const Integer passes = method == 0 ? 1 : 2;
            for (Integer pass = 0; pass < passes; ++pass) {
                // The second group starts a row of its own, even if the first group's last row has
                // room left.
                if (pass == 1) {
                    x = 0;
                    rowStep();
                    rowLabel = 0;
                    rowPicture = 0;
                }
                for (Integer n = 0; n < kItemSlots; ++n) {
                    CharItem& slot = layout.items(n);
                    // Empty slots take no place, except slot 0, which is always laid out.
                    if ((n != 0 && slot.Item < 1) || !selected(slot, pass)) continue;
                    vb::Image& picture = layout.pictures(n);
                    vb::Label& label = layout.labels(n);
                    const bool showsLabel = labelShown(slot), showsPicture = pictureShown(slot);
                    picture.setBorderStyle(0);
                    label.setBorderStyle(0);
                    // The width comes from the caption the label already has, so the items must
                    // have been shown once before they are arranged.
                    label.setWidth(layout.frame.TextWidth(label.Caption()));
                    label.setHeight(layout.frame.TextHeight(label.Caption()));
                    if (showsLabel && label.Height() > rowLabel) rowLabel = static_cast<Integer>(label.Height());
                    // Moves x from the last item's end to this item's centre. A label 60 wide
                    // starting from 0 gets its centre at 40, and the addition after the redraw
                    // takes x to its right edge at 70. An item without a label skips that
                    // addition: pictures 32 wide have centres at 40, 80 and 120.
                    x = showsLabel ? whole(x + label.Width() / 1.5) : whole(x + 1.25 * picture.Width());
                    if (showsPicture) rowPicture = whole(1.25 * picture.Height());
                    // An item that would pass the right edge opens a new row, with its centre a
                    // little over half its own width from the left: 60 / 1.75 gives 34.
                    if (x > width || x + picture.Width() > width) {
                        x = whole((showsLabel ? label.Width() : picture.Width()) / 1.75);
                        rowStep();
                    }
                    if (vertical)
                        x = whole(5 + (slot.Display != 0 && slot.Display != 2 ? picture.Width() : label.Width()) / 2);
                    // The place must be stored before the redraw, which reads it from the slot.
                    slot.X = static_cast<Integer>(x);
                    slot.Y = static_cast<Integer>(y);
                    layout.redraw(n);
                    if (showsLabel) x = whole(x + label.Width() / 2);
                    if (vertical) rowStep();
                }
            }
        },
        [](const vb::Error& e) { kelReportError("Error '" + e.Description + "' occurred frmCharStat3:ArrangeItems"); });
}

}  // namespace

frmCharStat3Form::frmCharStat3Form() : vb::Form(kDesign) {
    tabItemTab.Click = [this](Integer previous) { tabItemTab_Click(previous); };
    picPicture.Paint = [this] { picPicture_Paint(); };
    modConnectSpellPage();
    modConnectCompanionsPage();
    // Change and Scroll share one handler, so the frame follows the thumb while it is dragged as
    // well as after it is released.
    vsbItems.Change = [this] { vsbItems_Change(); };
    vsbItems.Scroll = [this] { vsbItems_Change(); };
    lblClassItem.DblClick = [this](Integer Index) { lblClassItem_DblClick(Index); };
    imgClassItem.DblClick = [this](Integer Index) { lblClassItem_DblClick(Index); };
    lblClassItem.MouseDown = [this](Integer Index, Integer Button, Integer Shift, Single, Single) {
        lblClassItem_MouseDown(Index, Button, Shift);
    };
    imgClassItem.MouseDown = [this](Integer Index, Integer Button, Integer Shift, Single, Single) {
        lblClassItem_MouseDown(Index, Button, Shift);
    };
    imgClassItem.MouseMove = [this](Integer Index, Integer Button, Integer, Single X, Single Y) {
        modClassMouseMove(imgClassItem(Index), Button, X, Y);
    };
    lblClassItem.MouseMove = [this](Integer Index, Integer Button, Integer, Single X, Single Y) {
        modClassMouseMove(lblClassItem(Index), Button, X, Y);
    };
    vsbClasses.Change = [this] { vsbClasses_Change(); };
    vsbClasses.Scroll = [this] { vsbClasses_Change(); };
    lblItem.Click = [this](Integer Index) { lblItem_Click(Index); };
    imgItem.Click = [this](Integer Index) { lblItem_Click(Index); };
    lblItem.DblClick = [this](Integer Index) { lblItem_DblClick(Index); };
    imgItem.DblClick = [this](Integer Index) { lblItem_DblClick(Index); };
    imgItem.MouseDown = [this](Integer Index, Integer Button, Integer Shift, Single X, Single Y) {
        imgItem_MouseDown(Index, Button, Shift, X, Y);
    };
    lblItem.MouseDown = [this](Integer Index, Integer Button, Integer Shift, Single X, Single Y) {
        imgItem_MouseDown(Index, Button, Shift, X, Y);
    };
    imgItem.MouseMove = [this](Integer Index, Integer Button, Integer, Single X, Single Y) {
        modItemMouseMove(imgItem(Index), Button, X, Y);
    };
    lblItem.MouseMove = [this](Integer Index, Integer Button, Integer, Single X, Single Y) {
        modItemMouseMove(lblItem(Index), Button, X, Y);
    };
    // An item control reports the mouse from its own corner in twips, so the point is converted to
    // frame pixels. A drop on the bare frame passes its coordinates on unchanged.
    imgItem.DragDrop = [this](Integer Index, vb::Control& Source, Single X, Single Y) {
        modDrop(Source, frameX(imgItem(Index), X), frameY(imgItem(Index), Y));
    };
    lblItem.DragDrop = [this](Integer Index, vb::Control& Source, Single X, Single Y) {
        modDrop(Source, frameX(lblItem(Index), X), frameY(lblItem(Index), Y));
    };
    picItemFrame.MouseDown = [this](Integer Button, Integer Shift, Single X, Single Y) {
        picItemFrame_MouseDown(Button, Shift, X, Y);
    };
    picItemFrame.MouseMove = [this](Integer Button, Integer Shift, Single X, Single Y) {
        picItemFrame_MouseMove(Button, Shift, X, Y);
    };
    picItemFrame.DragDrop = [this](vb::Control& Source, Single X, Single Y) { picItemFrame_DragDrop(Source, X, Y); };
    picItemFrame.DragOver = [this](vb::Control& Source, Single X, Single Y, Integer State) {
        picItemFrame_DragOver(Source, X, Y, State);
    };
}

void frmCharStat3Form::Form_Load() {
    msngLastKeyTime = 0;
    miSelectedItem = -1;
    msngLastX = msngLastY = -1;
    miSelectionType = 0;
    for (Integer i = 0; i <= 3; ++i) cmdCompanion(i).setCaption(vb::Trim(vb::Str(i + 1)));
    for (Integer j = 0; j < giNumItemClasses; ++j) {
        // A heading's index is the class number, so the array has gaps where a class has Value 0.
        // UpdateClassInfo skips the same classes and must go on doing so, as they have no heading
        // loaded. Heading 0 comes from the design.
        if (gudtItemClasses(j).Value == 0) continue;
        if (j > 0) lblClassName.Load(j);
        lblClassName(j).ZOrder();
        lblClassName(j).setCaption(gudtItemClasses(j).Name);
    }
    for (Integer i = 1; i < kItemSlots; ++i) {
        imgItem.Load(i);
        lblItem.Load(i);
        imgItem(i).ZOrder();
        imgItem(i).setVisible(false);
        lblItem(i).setVisible(false);
    }
    for (Integer r = 1; r <= 4; ++r) {
        for (auto* row : {&lblName, &lblLevel, &lblPoints, &lblGuild}) {
            row->Load(r);
            (*row)(r).setTop((*row)(r - 1).Top() + (*row)(r - 1).Height());
            (*row)(r).setVisible(true);
        }
    }
    // The previous value that vsbItems_Change works from; it must match the bar's starting value
    // of 1, or the first scroll would move the frame too far or too little.
    vsbItems.setTag("1");
    kelTakeWindowPlace(*this, kSlot);
    picClassesFrame.setLeft(0);
    picClassesFrame.setWidth(picClasses.Width());
    picItemFrame.Move(0, 0);
    // Room for forty rows of picture and label, one for a slot, so even a vertical arrangement has
    // space.
    picItemFrame.setHeight((lblItem(0).Height() + imgItem(0).Height()) * kItemSlots);
    vsbSpells.setTag("1");
    kelcharFillSpellClasses();
    kelApplyFonts(*this);
    kelKeepFormOnScreen(*this);
    kelScaleForm(*this, gudtWindowSlots(kSlot));
    // Tiling follows the scaling, because the tiles have to cover the frames at their final size.
    kelTilePicture(frmMain->picTile(1), picItemFrame);
    kelTilePicture(frmMain->picTile(1), picClassesFrame);
    Show();
    ShowAllItems(*this);
    UpdateClassInfo(giActiveChar);
    // An X of 0 in slot 0 is taken to mean that this character's items were never arranged. It
    // must come after ShowAllItems, which sets the captions that arrange measures.
    if (gudtCharacters(giActiveChar).Items(0).X == 0) ArrangeItems(0, *this);
}

void frmCharStat3Form::Form_Resize() {
    if (WindowState() == vb::vbMinimized) return;
    if (tabItemTab.Tab() == 2) kelcharShowCompanions(giActiveChar);
    Refresh();
    // The frame's height is in pixels and the panel's in twips, and one step of the bar moves two
    // pixels. With a frame of 2320 and a panel of 2700 twips at 15 to the pixel, the maximum is
    // (2320 - 180) / 2 = 1070.
    vsbItems.setMax(vb::CInt((picItemFrame.Height() - picItems.Height() / vb::Screen.TwipsPerPixelY()) / 2));
}

void frmCharStat3Form::modFollowActingChar() {
    if (gudtWindowSlots(kSlot).ShownChar != giActiveChar) kelmulSwitchChar(giActiveChar);
}

void frmCharStat3Form::Form_Activate() { modFollowActingChar(); }

void frmCharStat3Form::tabItemTab_Click(Integer) {
    modFollowActingChar();
    // These two pages are filled when they come to the front; UpdateClassInfo does not build its
    // list while another tab is shown.
    if (tabItemTab.Tab() == 2) kelcharShowCompanions(giActiveChar);
    else if (tabItemTab.Tab() == 3) UpdateItemClasses();
}

void frmCharStat3Form::Form_KeyDown(Integer& KeyCode, Integer& Shift) {
    kelResumeNext([&] {
        const Single now = vb::Timer();
        // Keys closer than a tenth of a second to the last accepted one are not handled. Timer
        // falls back to 0 at midnight, making the difference large and negative; fabs lets the key
        // through then.
        if (std::fabs(now - msngLastKeyTime) < 0.1f) return;
        msngLastKeyTime = now;
        vb::Control* focus = ActiveControl();
        if (focus && (focus == &cmbClass || focus == &txtSpell || focus == &vsbItems || focus == &vsbSpells ||
                      focus == &vsbClasses)) {
            // Lists, text and scroll bars need their keys for themselves. Escape, code 27, is the
            // way out of them.
            if (KeyCode == 27) kelFocusCurrentForm();
            return;
        }
        if (kelcharProcessKey(KeyCode, Shift)) {
            KeyCode = 0;
            Shift = 0;
        }
    });
}

void frmCharStat3Form::Form_Unload(Integer&) { kelcharSaveWindowPos(-1, kSlot, *this, true); }

void frmCharStat3Form::picPicture_Paint() { kelTilePicture(frmMain->picTile(1), picPicture); }

void frmCharStat3Form::UpdateCharData(const std::string& request) {
    if (request != "SPELL") return;
    if (tabItemTab.Tab() != 1) tabItemTab.setTab(1);
    txtSpell.setSelStart(0);
    // The whole text is selected, so typing replaces the spell entered before.
    txtSpell.setSelLength(static_cast<Integer>(txtSpell.Text().size()));
    txtSpell.SetFocus();
}

void frmCharStat3Form::vsbItems_Change() {
    const Integer before = static_cast<Integer>(vb::Val(vsbItems.Tag()));
    const Integer value = vsbItems.Value();
    const Integer d = std::abs(value - before);
    // The move is relative: going from 10 to 15 raises the frame by 10 pixels. The Tag must be
    // updated after it, or the next event would count the same distance again. A Change that
    // follows a Scroll with the same value finds a distance of 0.
    picItemFrame.setTop(before >= value ? picItemFrame.Top() + 2 * d : picItemFrame.Top() - 2 * d);
    vsbItems.setTag(vb::Trim(vb::Str(value)));
}

void frmCharStat3Form::ShowAllItems(vb::Form& form) {
    vb::Screen.setMousePointer(vb::vbHourglass);
    // For another form nothing is drawn; kelShowAllItems passes whichever window is active.
    if (&form == this) {
        for (Integer n = 0; n < kItemSlots; ++n) modShowItem(giActiveChar, n);
        ShowFreeSlots();
    }
    vb::Screen.setMousePointer(vb::vbDefault);
}

void frmCharStat3Form::ShowFreeSlots() {
    Integer used = 0;
    const Character& c = gudtCharacters(giActiveChar);
    for (Integer n = 1; n <= 40; ++n)
        if (c.Items(n).Item > 0) ++used;
    // Slot 0 is left out of both numbers: with 12 slots filled the title says 27 slots free.
    const Integer free = 39 - used;
    setCaption(std::string(kCaption) +
               (free > 0 ? " (" + vb::Trim(vb::Str(free)) + " slots free)" : std::string(" (no item slots free!)")));
}

void frmCharStat3Form::UpdateItemLocation(vb::Control& picture) {
    vb::Label& label = lblItem(picture.Index());
    // Centres the label below the picture: a picture at 40, 32 wide, with a label 60 wide puts the
    // label at 40 + 16 - 30 = 26. Picture and label share their index.
    label.setLeft(picture.Left() + picture.Width() / 2 - label.Width() / 2);
    label.setTop(picture.Top() + picture.Height());
    label.setVisible(true);
}

void frmCharStat3Form::UpdateClassInfo(Integer k) {
    // Entry n of this list is the item slot behind class entry n. It is reset before the early
    // return, so a list that is not rebuilt leaves a single entry for slot 0 rather than old
    // slots.
    miClassSlots.assign(1, 0);
    if (k != giActiveChar || tabItemTab.Tab() != 3) return;
    vb::Screen.setMousePointer(vb::vbHourglass);
    kelTry(
        [&] {
            const Character& c = gudtCharacters(k);
            Single y = 0;
            Integer n = 0;
            for (Integer cls = 0; cls < giNumItemClasses; ++cls) {
                if (gudtItemClasses(cls).Value == 0) continue;
                vb::Label& heading = lblClassName(cls);
                if (cls > 0) heading.Move(lblClassName(0).Left(), y);
                y += 1.25f * heading.Height();
                heading.setVisible(true);
                for (Integer s = 0; s < kItemSlots; ++s) {
                    const CharItem& slot = c.Items(s);
                    if (s != 0 && slot.Item < 1) continue;
                    // Slot 0 may hold no item; the lower limit of 0 keeps the table index valid
                    // then. The item's type, not the item itself, names the class.
                    const ItemRecord& item = gudtItems(std::max<Integer>(slot.Item, 0));
                    if (gudtItemTypes(item.ItemType).Value != cls) continue;
                    // Entries left from the last build are used again, and new ones are loaded
                    // only when the list grows.
                    if (!imgClassItem.exists(n)) {
                        imgClassItem.Load(n);
                        lblClassItem.Load(n);
                        imgClassItem(n).ZOrder();
                        lblClassItem(n).ZOrder();
                    }
                    vb::Image& picture = imgClassItem(n);
                    vb::Label& label = lblClassItem(n);
                    label.setCaption(kelItemName(slot.Item, slot.IDLevel, slot.Alignment, slot.Charges));
                    if (!imgItem(s).Picture().isNull() && slot.Display != 2 && !picture.Picture().isNull())
                        picture.setPicture(imgItem(s).Picture());
                    else picture.setPicture(kelServerPicture(static_cast<Integer>(item.Picture + 999)));
                    picture.Move(heading.Left() + 80, y);
                    label.Move(picture.Left() + picture.Width() + picture.Width() / 8,
                               picture.Top() + picture.Height() / 2 - label.Height() / 2);
                    y += 1.25f * picture.Height();
                    showClassBorders(n, slot.Equipped == 1);
                    picture.setVisible(true);
                    label.setVisible(true);
                    // The first real entry replaces the single 0 set at the start, so that
                    // positions in the list match the entry numbers.
                    if (n == 0) miClassSlots.clear();
                    miClassSlots.push_back(s);
                    ++n;
                }
            }
            // Removes what a longer list left behind, from the end down: with 3 entries now and a
            // highest index of 5, entries 5, 4 and 3 go. Entry 0 belongs to the design and cannot
            // be unloaded, so it is hidden instead.
            for (Integer e = imgClassItem.UBound(); e >= std::max<Integer>(n, 1); --e) {
                imgClassItem.Unload(e);
                lblClassItem.Unload(e);
            }
            if (n == 0) {
                imgClassItem(0).setVisible(false);
                lblClassItem(0).setVisible(false);
            }
            picClassesFrame.setHeight(y);
            // Here both heights are in twips. A frame of 5700 in a panel of 2700 gives 3000 / 30 =
            // 100 steps of two pixels at 15 twips to the pixel.
            vsbClasses.setMax(
                vb::CInt((picClassesFrame.Height() - picClasses.Height()) / (2 * vb::Screen.TwipsPerPixelY())));
        },
        [](const vb::Error& e) {
            kelReportError("Error '" + e.Description + "' occurred in FRMCHARSTAT3:UpdateClassInfo!");
        });
    vb::Screen.setMousePointer(vb::vbDefault);
}

void frmCharStat3Form::showClassBorders(Integer n, bool equipped) {
    imgClassItem(n).setBorderStyle(equipped ? 1 : 0);
    lblClassItem(n).setBorderStyle(equipped ? 1 : 0);
    lblClassItem(n).setBackStyle(equipped ? vb::vbOpaque : vb::vbTransparent);
}

void frmCharStat3Form::UpdateItemClasses() {
    UpdateClassInfo(giActiveChar);
    // UpdateClassInfo sets the frame's height, so the tiles are laid after it to cover the new
    // length.
    kelTilePicture(frmMain->picTile(1), picClassesFrame);
    picClassesFrame.setVisible(false);
    picClassesFrame.setVisible(true);
}

Integer frmCharStat3Form::GetItemFromClass(Integer index) const {
    // An index outside the list gives slot 0, the same answer as for the reset list, so a caller
    // cannot tell the two apart.
    if (index < 0 || index >= static_cast<Integer>(miClassSlots.size())) return 0;
    return miClassSlots[static_cast<std::size_t>(index)];
}

void frmCharStat3Form::lblClassItem_DblClick(Integer n) {
    Integer s = GetItemFromClass(n);
    kelcharEquipItem(giActiveChar, s);
    if (frmCharStat1Form* sheet = frmCharStat1.instance())
        if (sheet->tabStatTab.Tab() == 1) sheet->picTabPicture(1).Refresh();
    // Redraws this entry's border alone instead of rebuilding the list.
    showClassBorders(n, gudtCharacters(giActiveChar).Items(s).Equipped == 1);
}

void frmCharStat3Form::lblClassItem_MouseDown(Integer n, Integer Button, Integer Shift) {
    const Integer s = GetItemFromClass(n);
    if (Button != vb::vbRightButton) return;
    // A right click on a window that is not active just activates it; the menu takes a second
    // click.
    if (!(IsFormLoaded(frmMain) && frmMain->ActiveForm() == this)) {
        SetFocus();
        return;
    }
    // The menu is shared by the items, so the slot it acts on travels in its Tag and must be set
    // before the menu opens.
    frmMain->ItemMenu.setTag(vb::Trim(vb::Str(s)));
    if ((Shift & (vb::vbShiftMask | vb::vbCtrlMask | vb::vbAltMask)) != 0) {
        Integer slot = s;
        if (gudtCharacters(giActiveChar).DungeonLevel < 1) kelAddMessage("Must be in Dungeon to Use items.");
        else kelcharUseItem(giActiveChar, slot);
        return;
    }
    for (Integer e = 0; e <= 2; ++e) frmMain->ItemMenuSub(e).setVisible(true);
    const Integer display = gudtCharacters(giActiveChar).Items(s).Display;
    frmMain->ItemMenuSub(5).setChecked(display == 1);
    frmMain->ItemMenuSub(6).setChecked(display == 2);
    frmMain->PopupMenu(frmMain->ItemMenu, vb::vbPopupMenuCenterAlign | vb::vbPopupMenuRightButton);
    // PopupMenu returns once the menu has closed, and the chosen command may have changed the
    // item, so the list is built again.
    UpdateClassInfo(giActiveChar);
}

void frmCharStat3Form::vsbClasses_Change() {
    // The Tag starts empty, which Val reads as 0, the bar's starting value. Moves are in twips
    // here: 5 steps make 5 * 2 * 15 = 150 at 15 twips to the pixel.
    const Integer before = static_cast<Integer>(vb::Val(vsbClasses.Tag()));
    const Integer value = vsbClasses.Value();
    const Single d = static_cast<Single>(std::abs(value - before)) * 2 * vb::Screen.TwipsPerPixelY();
    picClassesFrame.setTop(before >= value ? picClassesFrame.Top() + d : picClassesFrame.Top() - d);
    vsbClasses.setTag(vb::Trim(vb::Str(value)));
}

void frmCharStat3Form::modShowItem(Integer character, Integer s) {
    // Item controls exist for slots 0 to 39 and show the current character, so other requests are
    // dropped without an error.
    if (character != giCurrentChar || s > 39 || s < 0) return;
    kelGuard("MAINMOD2:kelcharShowItem", ".  Please Report.", [&] {
        Character& c = gudtCharacters(character);
        CharItem& slot = c.Items(s);
        // Item is a position in the item table, Code the item's own number. If slot 5 holds Item
        // 12 with Code 340 but row 12 now has Code 341, the table is searched for 340 and Item
        // becomes that row. If no row has the code, Item stays as it was.
        if (slot.Item > 0 && slot.Code != gudtItems(slot.Item).Code) {
            kelAddMessage("ITEM SORTER: Remapping Item #" + vb::Trim(vb::Str(s)));
            if (slot.Code == -1) {
                // A slot never stamped takes the code of the item it holds. Stamping it with the item
                // index instead would make the next re-link look that index up as a code and turn
                // the item into whichever item carries that code.
                slot.Code = gudtItems(slot.Item).Code;
            } else {
                for (Integer i = 0; i < giNumItems; ++i) {
                    if (gudtItems(i).Code != slot.Code) continue;
                    // The weapon entries hold table positions too. They are compared with the old
                    // position, so they must be changed before slot.Item is overwritten.
                    for (Integer h = 0; h <= 1; ++h)
                        if (c.Weapons(h) == slot.Item) c.Weapons(h) = i;
                    slot.Item = i;
                    break;
                }
            }
        }
        vb::Image& picture = imgItem(s);
        vb::Label& label = lblItem(s);
        const ItemRecord& item = gudtItems(std::max<Integer>(slot.Item, 0));
        label.setFontBold(false);
        label.setFontItalic(false);
        const std::string caption = (s == 0 || slot.Item > 0)
                                        ? kelItemName(slot.Item, slot.IDLevel, slot.Alignment, slot.Charges)
                                        : std::string();
        // Bold for charges and italic for a curse appear at IDLevel 0 alone, so the label gives
        // nothing away at other levels.
        if (slot.IDLevel == 0) {
            if (item.Charges > 0 || slot.Charges > 0) label.setFontBold(true);
            if (item.Cursed != 0) label.setFontItalic(true);
        }
        if (slot.Item < 1) label.setFontBold(false);
        // Both controls count as not shown until the end of this method. modDrop and the drag
        // scrolling look for the Tag "ITEM", which a slot left empty therefore does not carry.
        picture.setTag("INVIS");
        label.setTag("INVIS");
        if (slot.Item < 1 && s != 0) {
            picture.setVisible(false);
            label.setVisible(false);
            // With the picture gone, the next item in this slot loads its own even if its number
            // equals the cached one.
            picture.setPicture(QImage());
            return;
        }
        picture.setVisible(false);
        label.setVisible(false);
        if (slot.Equipped == 0) {
            picture.setBorderStyle(0);
            label.setBorderStyle(0);
            label.setBackStyle(vb::vbTransparent);
        } else if (slot.Equipped == 1) {
            picture.setBorderStyle(1);
            label.setBorderStyle(1);
            label.setBackStyle(vb::vbOpaque);
        }
        // A place outside the frame is moved near the top-left corner and stored, so the item can
        // be seen and reached again.
        if (slot.X > picItemFrame.Width() || slot.X < 0) slot.X = vb::CInt(imgItem(0).Width());
        if (slot.Y > picItemFrame.Height() || slot.Y < 0) slot.Y = vb::CInt(imgItem(0).Height());
        const bool showsPicture = pictureShown(slot), showsLabel = labelShown(slot);
        if (showsPicture) {
            // Loading is skipped when the control already has the right picture. The test for an
            // empty one is needed as well, because the cache keeps its number after a slot is
            // cleared.
            if (picture.Picture().isNull() || giItemPicCache(s) != item.Picture - 1) {
                picture.setPicture(kelServerPicture(static_cast<Integer>(item.Picture + 999)));
                giItemPicCache(s) = static_cast<Integer>(item.Picture - 1);
            }
            picture.Move(slot.X - picture.Width() / 2, slot.Y - picture.Height() / 2);
        }
        label.setCaption(caption);
        if (showsLabel) {
            label.setWidth(picItemFrame.TextWidth(caption) + 4);
            label.setHeight(picItemFrame.TextHeight(caption) + 6);
        }
        // With both parts shown, the picture is centred on the stored place and the label hangs
        // below it. A label shown alone is centred on the place itself.
        if (slot.Display == 0 && !gbNoGraphics) UpdateItemLocation(picture);
        else if (showsLabel) label.Move(slot.X - label.Width() / 2, slot.Y - label.Height() / 2);
        picture.setVisible(showsPicture);
        label.setVisible(showsLabel);
        picture.setTag("ITEM");
        label.setTag("ITEM");
    });
}

void frmCharStat3Form::ArrangeItems(Integer method, vb::Form& form) {
    // The arrangement works on the window passed in, with that window's own controls, slots and
    // redraw. Forms of other kinds are left alone.
    if (auto* bank = dynamic_cast<frmCityBankForm*>(&form)) {
        arrange(method, {bank->picItemFrame, bank->imgItem, bank->lblItem, gudtCharacters(giActiveChar).BankItems,
                         [bank](Integer n) { bank->modShowBankItem(n); }, true});
    } else if (&form == this) {
        arrange(method, {picItemFrame, imgItem, lblItem, gudtCharacters(giActiveChar).Items,
                         [](Integer n) { kelcharShowItem(giActiveChar, 0, n); }, false});
    }
}

bool isObjectsWindowActive(const vb::Form* w) { return IsFormLoaded(frmMain) && frmMain->ActiveForm() == w; }

void frmCharStat3Form::lblItem_Click(Integer Index) {
    // Black marks an item as not chosen and light blue as chosen. At the start miSelectedItem is
    // -1, so there is no earlier label to restore.
    if (miSelectedItem >= 0) lblItem(miSelectedItem).setForeColor(vb::QBColor(0));
    miSelectedItem = Index;
    lblItem(Index).setForeColor(vb::QBColor(9));
    // A pending spell is tried on the clicked item. If kelcharSpellOnItem returns false, the
    // selection stays on and another item can be clicked.
    if (miSelectionType != 0 && kelcharSpellOnItem(miSelectionType, Index, miSelectLevel)) modDisableSelection();
}

void frmCharStat3Form::lblItem_DblClick(Integer Index) {
    Integer slot = Index;
    kelcharEquipItem(giActiveChar, slot);
    if (frmCharStat1Form* sheet = frmCharStat1.instance())
        if (sheet->tabStatTab.Tab() == 1) sheet->picTabPicture(1).Refresh();
}

void frmCharStat3Form::imgItem_MouseDown(Integer Index, Integer Button, Integer Shift, Single, Single) {
    if (Button != vb::vbRightButton) return;
    // Checked before anything else, so a right click during a selection cancels it. Further down,
    // lblItem_Click would otherwise apply the spell to this item.
    if (miSelectionType != 0) {
        modCancelSelection();
        return;
    }
    if (!isObjectsWindowActive(this)) {
        SetFocus();
        return;
    }
    lblItem_Click(Index);
    frmMain->ItemMenu.setTag(vb::Trim(vb::Str(Index)));
    if ((Shift & (vb::vbShiftMask | vb::vbCtrlMask | vb::vbAltMask)) != 0) {
        Integer slot = Index;
        if (gudtCharacters(giActiveChar).DungeonLevel > 0) kelcharUseItem(giActiveChar, slot);
        else kelAddMessage("Must be in Dungeon to Use items.");
        return;
    }
    for (Integer e = 0; e <= 2; ++e) frmMain->ItemMenuSub(e).setVisible(true);
    const Integer display = gudtCharacters(giActiveChar).Items(Index).Display;
    // Picture alone cannot be chosen without graphics, since pictureShown is false then whatever
    // Display says.
    frmMain->ItemMenuSub(5).setEnabled(!gbNoGraphics);
    frmMain->ItemMenuSub(5).setChecked(display == 1);
    frmMain->ItemMenuSub(6).setChecked(display == 2);
    frmMain->PopupMenu(frmMain->ItemMenu, vb::vbPopupMenuCenterAlign | vb::vbPopupMenuRightButton);
}

void frmCharStat3Form::modItemMouseMove(vb::Control& item, Integer button, Single x, Single y) {
    // A move event can come without movement; ignoring it keeps a plain press from starting a
    // drag.
    if (x == msngLastX && y == msngLastY) return;
    if (button == vb::vbLeftButton) {
        lblItem_Click(item.Index());
        // Pressing the item brought this window to the front: the bank, where it may be dropped,
        // goes in front of it again.
        if (frmCityBankForm* bank = frmCityBank.instance(); bank && bank->Visible()) bank->ZOrder();
        item.Drag();
    }
    msngLastX = x;
    msngLastY = y;
    if (miSelectionType == 0) return;
    const Single px = frameX(item, x), py = frameY(item, y);
    Single left = px + 15;
    // The question stands 15 pixels right of the mouse, or flips to the left when it would pass
    // the edge. In a frame 243 wide with a label 122 wide, a mouse at 130 would end it at 267, so
    // it starts at 130 + 15 - 122 = 23.
    if (px + 15 + lblSelect.Width() > picItemFrame.Width()) left = px + 15 - lblSelect.Width();
    lblSelect.Move(left, py + 15);
    lblSelect.setVisible(true);
    lblSelect.ZOrder();
}

void frmCharStat3Form::modClassMouseMove(vb::Control& entry, Integer button, Single x, Single y) {
    if (x == msngLastX && y == msngLastY) return;
    if (button == vb::vbLeftButton) entry.Drag();
    msngLastX = x;
    msngLastY = y;
}

void frmCharStat3Form::picItemFrame_MouseDown(Integer Button, Integer, Single, Single) {
    if (Button != vb::vbRightButton) return;
    if (miSelectionType != 0) {
        modCancelSelection();
    } else if (isObjectsWindowActive(this)) {
        frmMain->BaseItemMenuSub(1).setEnabled(true);
        frmMain->BaseItemMenuSub(2).setEnabled(true);
        frmMain->PopupMenu(frmMain->BaseItemMenu, vb::vbPopupMenuCenterAlign | vb::vbPopupMenuRightButton);
    } else {
        SetFocus();
    }
}

void frmCharStat3Form::picItemFrame_MouseMove(Integer, Integer, Single, Single) { lblSelect.setVisible(false); }

void frmCharStat3Form::picItemFrame_DragDrop(vb::Control& Source, Single X, Single Y) { modDrop(Source, X, Y); }

void frmCharStat3Form::modDrop(vb::Control& source, Single x, Single y) {
    const std::string tag = source.Tag();
    // The match is exact, so entries of the class list, tagged "CLASSITEM", can be dropped here
    // without effect. The dropped point becomes the item's centre, and modShowItem corrects a
    // place outside the frame.
    if (tag == "ITEM") {
        CharItem& slot = gudtCharacters(giActiveChar).Items(source.Index());
        slot.X = vb::CInt(x);
        slot.Y = vb::CInt(y);
        source.ZOrder();
        modShowItem(giActiveChar, source.Index());
    } else if (tag.find("BANK") != std::string::npos) {
        GrabItemFromBank(source, x, y);
    }
}

void frmCharStat3Form::picItemFrame_DragOver(vb::Control& Source, Single, Single Y, Integer) {
    if (Source.Tag() != "ITEM" && Source.Tag() != "BANK") return;
    // The mouse's height within the visible panel, whose top is 0. With the frame at -100 and Y at
    // 270 it is 170; in a panel 180 pixels high that is within 15 of the bottom, so the list moves
    // down 5 steps, or 10 pixels. The limits keep the value inside the bar's range.
    const Single v = picItemFrame.Top() + Y;
    if (v <= 15 && vsbItems.Min() < vsbItems.Value() - 5) vsbItems.setValue(static_cast<Integer>(vsbItems.Value() - 5));
    if (v >= picItems.Height() / vb::Screen.TwipsPerPixelY() - 15 && vsbItems.Value() + 5 < vsbItems.Max())
        vsbItems.setValue(static_cast<Integer>(vsbItems.Value() + 5));
}

void frmCharStat3Form::GrabItemFromBank(vb::Control& source, Single x, Single y) {
    Character& c = gudtCharacters(giActiveChar);
    const Integer b = source.Index();
    Integer j = -1;
    // Takes the lowest free slot from 1 to 39. If there is none, the item stays in the bank,
    // because nothing has been changed yet.
    for (Integer s = 1; s <= 39 && j < 0; ++s)
        if (c.Items(s).Item < 1) j = s;
    if (j < 0) {
        kelAddMessage("Not enough room on your character for the Bank Item!");
        return;
    }
    // The bank slot is emptied only after its item has been copied. The copy brings its bank place
    // along, so X and Y are set anew to the drop point.
    c.Items(j) = c.BankItems(b);
    c.BankItems(b) = CharItem{};
    CharItem& slot = c.Items(j);
    slot.X = vb::CInt(x);
    slot.Y = vb::CInt(y);
    if (slot.IDLevel != 0) {
        const Integer level = kelcharItemIDLevel(giActiveChar, slot.Item);
        // A lower IDLevel means a better identified item, so the character's own level is taken
        // only if it improves on the stored one: 1 replaces 3, but 3 does not replace 1. An item
        // at 0 has nothing left to gain.
        if (level < slot.IDLevel) {
            slot.IDLevel = level;
            kelAddMessage("You have re-identified the retrieved item as: " +
                          kelItemName(slot.Item, slot.IDLevel, slot.Alignment, slot.Charges));
            kelcharRecordItemFind(giActiveChar, slot.Item, slot.IDLevel, -1, 0);
        }
    }
    modShowItem(giActiveChar, j);
    frmCityBank->UpdateCharData("UPDATE");
    for (Integer q = 0; q <= 9; ++q) kelcharShowBuffer(q);
}

void frmCharStat3Form::modEnableSelection(Integer selectionType, Integer selectLevel) {
    // A type other than 0 switches the selection on. The question itself appears with the next
    // mouse move over an item, in modItemMouseMove.
    miSelectionType = selectionType;
    miSelectLevel = selectLevel;
    if (selectionType == 1) lblSelect.setCaption("Identify this Item?");
    else if (selectionType == 2) lblSelect.setCaption("Uncurse this Item?");
}

void frmCharStat3Form::modDisableSelection() {
    miSelectionType = 0;
    lblSelect.setVisible(false);
}

void frmCharStat3Form::modCancelSelection() {
    modDisableSelection();
    kelAddMessage("Item Selection Cancelled.");
}

// The item menus and the rest of the game reach the window through these; none of them brings a
// closed window back.
void views::kelcharShowItem(Integer character, Integer, Integer slot) {
    if (frmCharStat3Form* w = frmCharStat3.instance()) w->modShowItem(character, slot);
}

void kelShowAllItems() {
    if (frmCharStat3Form* w = frmCharStat3.instance())
        if (vb::Form* active = frmMain->ActiveForm()) w->ShowAllItems(*active);
}

void kelArrangeItems(Integer method) {
    vb::Form* active = IsFormLoaded(frmMain) ? frmMain->ActiveForm() : nullptr;
    // Without an active window there is nothing to arrange, and the objects window is not touched.
    if (!active) return;
    frmCharStat3->ArrangeItems(method, *active);
}

void views::kelShowFreeSlots() {
    if (frmCharStat3Form* w = frmCharStat3.instance()) w->ShowFreeSlots();
}

void kelRepaintItemFrame() {
    if (frmCharStat3Form* w = frmCharStat3.instance()) w->picItemFrame.Refresh();
}

std::pair<Single, Single> kelItemPlaceSpan() {
    frmCharStat3Form* w = frmCharStat3.instance();
    if (!w) return {0, 0};
    // An item's place is its icon's middle; the label, centred there too, is the wider.
    const Single half = std::max(w->imgItem(0).Width(), w->lblItem(0).Width()) / 2;
    return {half, std::max<Single>(0, w->picItemFrame.Width() - 2 * half)};
}

void kelLoadObjectsWindow() { frmCharStat3.get(); }

vb::Form* kelObjectsWindow() { return frmCharStat3.instance(); }

void kelShowObjectsSpellPage() {
    frmCharStat3Form& w = frmCharStat3.get();
    // The window must be back to normal before UpdateCharData moves the focus to the spell text.
    if (w.WindowState() == vb::vbMinimized) w.setWindowState(vb::vbNormal);
    w.UpdateCharData("SPELL");
}

void views::kelUpdateClassInfoPage(Integer character) {
    if (frmCharStat3Form* w = frmCharStat3.instance()) w->UpdateClassInfo(character);
}

void views::kelUpdateItemClassesPage() {
    frmCharStat3Form* w = frmCharStat3.instance();
    if (w && w->tabItemTab.Tab() == 3) w->UpdateItemClasses();
}

Integer kelGetItemFromClass(Integer index) {
    frmCharStat3Form* w = frmCharStat3.instance();
    return w ? w->GetItemFromClass(index) : 0;
}

void views::kelEnableItemSelection(Integer selectionType, Integer selectLevel) {
    frmCharStat3->modEnableSelection(selectionType, selectLevel);
}

void kelSelectObjectsWindowTab(Integer tab) { frmCharStat3->tabItemTab.setTab(tab); }

void views::kelShowMemberInCharacterWindows(Integer slot) {
    // The new member must already be both giActiveChar and giCurrentChar: ShowAllItems draws the
    // active character, and modShowItem refuses one that is not current.
    gudtWindowSlots(0).ShownChar = slot;
    frmCharStat3Form* w = frmCharStat3.instance();
    if (w) {
        if (w->tabItemTab.Tab() == 2) kelcharShowCompanions(slot);
        // A pick pending for one member must not fall on another member's items.
        if (w->miSelectionType != 0) w->modDisableSelection();
        w->ShowAllItems(*w);
        // After the items, whose pictures the class list takes over; the frame is tiled again too,
        // since the member's list may make it taller.
        if (w->tabItemTab.Tab() == 3) w->UpdateItemClasses();
        if (gudtCharacters(slot).Items(0).X == 0) w->ArrangeItems(0, *w);
    }
    // Set even when the window is closed. modFollowActingChar compares this with the acting
    // character and would otherwise switch once more.
    gudtWindowSlots(kSlot).ShownChar = slot;
    if (!w) return;
    // The class box and spell text still belong to the previous member and are emptied before the
    // new classes are filled in.
    w->cmbClass.Clear();
    w->txtSpell.setText("");
    w->FillSpellClasses();
}

}  // namespace keldar
