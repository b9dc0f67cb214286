// The objects window's Items page: how each carried slot is drawn and repaired, the free-slot
// caption, scrolling, the arrangements, the window's keys and spell request, the mouse and drags,
// the item pick for a spell, and the sheet's quick slots.
#include "characters/game_state.h"
#include "characters/identification.h"
#include "characters/item_slots.h"
#include "characters/party.h"
#include "charwindows/frmCharStat1.h"
#include "charwindows/frmCharStat3.h"
#include "charwindows/popup_menu_commands.h"
#include "city/windows/frmCityBank.h"
#include "platform/forms/drag.h"
#include "shell/frmMain.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "tests/charwindows/character_windows_fixture.h"
#include "tests/support/graphic_server.h"

namespace keldar {
namespace {

using vb::Integer;

// Helpers for tests that change a carried slot of member 0 directly and then redraw just that
// slot. A change to the data shows in the window only after such a redraw.
class Objects : public test::CharacterWindowsTest {
protected:
    // The graphics switch is a global that outlives a test, so it is put back on both sides: a
    // test that stops halfway cannot turn later ones into text-only drawing.
    void SetUp() override {
        test::CharacterWindowsTest::SetUp();
        gbNoGraphics = false;
    }
    void TearDown() override {
        gbNoGraphics = false;
        test::CharacterWindowsTest::TearDown();
    }
    frmCharStat3Form& window() { return *frmCharStat3.instance(); }
    // A character carrying the item table's entries 1, 2, ... in slots 1, 2, ...
    static Character carrying(Integer count) {
        Character c = character("Ann");
        for (Integer s = 1; s <= count; ++s) give(c, s, s);
        return c;
    }
    // Copies the table entry's code along with its index. Without the matching code the next
    // drawing would treat the slot as out of step with the table and try to relink it.
    static void give(Character& c, Integer slot, Integer item) {
        c.Items(slot).Item = item;
        c.Items(slot).Code = gudtItems(item).Code;
        c.Items(slot).X = 40;
        c.Items(slot).Y = 40;
    }
    CharItem& slot(Integer s) { return gudtCharacters(0).Items(s); }
    void redraw(Integer s) { kelcharShowItem(0, 0, s); }
    // An item table entry with no charges and no curse, for plain captions.
    static Integer plainItem() {
        for (Integer i = 1; i < giNumItems; ++i)
            if (gudtItems(i).Charges == 0 && gudtItems(i).Cursed == 0) return i;
        // With no such entry the first one is used as it is, whatever charges or curse it has.
        return 1;
    }
};

// Item 0 means an empty slot everywhere except in slot 0, where it is drawn as table entry 0.
TEST_F(Objects, SlotZeroIsAlwaysDrawnAndEmptySlotsAreHidden) {
    openWindows({carrying(2)});
    frmCharStat3Form& w = window();
    EXPECT_TRUE(w.lblItem(0).Visible());
    EXPECT_EQ(w.lblItem(0).Caption(), kelItemName(0, 0, 0, 0));
    EXPECT_EQ(w.lblItem(0).Tag(), "ITEM");
    EXPECT_TRUE(w.imgItem(1).Visible());
    EXPECT_EQ(w.imgItem(1).Tag(), "ITEM");
    for (Integer s : {3, 5, 39}) {
        EXPECT_FALSE(w.imgItem(s).Visible()) << s;
        EXPECT_FALSE(w.lblItem(s).Visible()) << s;
        EXPECT_EQ(w.imgItem(s).Tag(), "INVIS") << s;
        EXPECT_EQ(w.lblItem(s).Tag(), "INVIS") << s;
        EXPECT_TRUE(w.imgItem(s).Picture().isNull()) << s;
    }
    slot(1).Item = 0;
    redraw(1);
    EXPECT_FALSE(w.imgItem(1).Visible()) << "an emptied slot disappears";
    EXPECT_TRUE(w.imgItem(1).Picture().isNull());
}

TEST_F(Objects, ASlotWhoseCodeNoLongerMatchesIsRelinked) {
    openWindows({carrying(0)});
    messages();
    // A code never set takes the code of the item held, and the next drawing leaves the item be,
    // even when another entry carries the slot's index as its code.
    gudtItems(12).Code = 7012;
    // A trap for storing the wrong number: if relinking wrote the index 12 into the slot as its
    // code, the next drawing would match this entry and turn the item into number 5.
    gudtItems(5).Code = 12;
    slot(4).Item = 12;
    slot(4).Code = -1;
    redraw(4);
    EXPECT_EQ(slot(4).Item, 12);
    EXPECT_EQ(slot(4).Code, 7012);
    EXPECT_EQ(messages(), std::vector<std::string>{"ITEM SORTER: Remapping Item #4"});
    redraw(4);
    EXPECT_EQ(slot(4).Item, 12);
    EXPECT_TRUE(messages().empty());
    // The item moved to another entry: the slot and the weapon in hand follow it.
    const Integer moved = 31;
    // The slot holds entry 30 with code 7000, but that code now belongs to entry 31. The code wins
    // over the index, so the slot becomes 31, and so does the weapon that pointed to 30, while the
    // one pointing to 2 stays.
    gudtItems(30).Code = 7001;
    gudtItems(moved).Code = 7000;
    slot(6).Item = 30;
    slot(6).Code = 7000;
    gudtCharacters(0).Weapons(1) = 30;
    gudtCharacters(0).Weapons(0) = 2;
    redraw(6);
    EXPECT_EQ(slot(6).Item, moved);
    EXPECT_EQ(gudtCharacters(0).Weapons(1), moved);
    EXPECT_EQ(gudtCharacters(0).Weapons(0), 2);
    // A code no entry has: nothing changes.
    slot(7).Item = 30;
    slot(7).Code = 9999;
    redraw(7);
    EXPECT_EQ(slot(7).Item, 30);
    // Reading the messages empties the list, so these two have gathered since the last read. The
    // search for slot 7 is reported although it finds nothing.
    EXPECT_EQ(messages().size(), 2u);
}

// Display 0 shows picture and label, 1 the picture alone and 2 the label alone. Without graphics
// all three fall back to the label.
TEST_F(Objects, DisplayModesPlacesAndTypeFollowTheSlot) {
    Character ann = carrying(0);
    const Integer item = plainItem();
    give(ann, 1, item);
    give(ann, 2, item);
    give(ann, 3, item);
    ann.Items(2).Display = 1;
    ann.Items(3).Display = 2;
    ann.Items(0).X = 1;  // arranged already
    ann.Items(1).X = 5000;
    ann.Items(1).Y = -3;
    openWindows({ann});
    frmCharStat3Form& w = window();
    // The slot is pulled to one icon size from the top left corner, not to the nearest edge: an X
    // of 5000 ends up at the left as well.
    EXPECT_EQ(slot(1).X, vb::CInt(w.imgItem(0).Width())) << "a place outside the frame is pulled in";
    EXPECT_EQ(slot(1).Y, vb::CInt(w.imgItem(0).Height()));
    EXPECT_TRUE(w.imgItem(1).Visible() && w.lblItem(1).Visible());
    EXPECT_EQ(w.lblItem(1).Top(), w.imgItem(1).Top() + w.imgItem(1).Height()) << "label under the picture";
    EXPECT_TRUE(w.imgItem(2).Visible());
    EXPECT_FALSE(w.lblItem(2).Visible()) << "picture only";
    EXPECT_FALSE(w.imgItem(3).Visible()) << "label only";
    EXPECT_TRUE(w.lblItem(3).Visible());
    EXPECT_EQ(w.lblItem(3).Left(), slot(3).X - w.lblItem(3).Width() / 2);

    gbNoGraphics = true;
    for (Integer s = 1; s <= 3; ++s) {
        redraw(s);
        EXPECT_FALSE(w.imgItem(s).Visible()) << s;
        EXPECT_TRUE(w.lblItem(s).Visible()) << s;
        // With no picture above it, the label is centred on the slot's point instead of hanging
        // below the icon.
        EXPECT_EQ(w.lblItem(s).Top(), slot(s).Y - w.lblItem(s).Height() / 2) << s;
    }
    gbNoGraphics = false;

    // Charges in either the table entry or the slot make the label bold, and a curse makes it
    // italic, but only when no identification is left to do. The fourth case has 3 charges and a
    // curse, yet with 2 levels left it stays plain and gives nothing away.
    struct Case {
        Integer entryCharges, slotCharges, cursed, idLeft;
        bool bold, italic;
    } cases[] = {{0, 3, 0, 0, true, false},
                 {2, 0, 0, 0, true, false},
                 {0, 0, 1, 0, false, true},
                 {0, 3, 1, 2, false, false},
                 {0, 0, 0, 0, false, false}};
    for (const Case& c : cases) {
        gudtItems(item).Charges = c.entryCharges;
        gudtItems(item).Cursed = c.cursed;
        slot(1).Charges = c.slotCharges;
        slot(1).IDLevel = c.idLeft;
        redraw(1);
        EXPECT_EQ(w.lblItem(1).FontBold(), c.bold) << c.entryCharges << c.slotCharges << c.cursed << c.idLeft;
        EXPECT_EQ(w.lblItem(1).FontItalic(), c.italic) << c.entryCharges << c.slotCharges << c.cursed << c.idLeft;
    }
    slot(1).Equipped = 1;
    redraw(1);
    EXPECT_EQ(w.imgItem(1).BorderStyle(), 1);
    EXPECT_EQ(w.lblItem(1).BackStyle(), vb::vbOpaque);
}

TEST_F(Objects, EveryPageFitsTheWindowAtItsStoredSize) {
    openWindows({carrying(0)});
    frmCharStat3Form& w = window();
    EXPECT_EQ(w.Height(), gudtWindowSlots(2).DefaultHeight);
    EXPECT_LE(w.tabItemTab.Top() + w.tabItemTab.Height(), w.ScaleHeight());
    EXPECT_LE(w.tabItemTab.Left() + w.tabItemTab.Width(), w.ScaleWidth());
    // These controls are measured against the tab control, whose own fit in the window is checked
    // just above; the two checks together keep them inside the window.
    for (vb::Control* c : std::initializer_list<vb::Control*>{
             &w.picItems, &w.vsbItems, &w.picSpells, &w.vsbSpells, &w.txtSpell, &w.cmdCast, &w.cmdInfo, &w.picPicture,
             &w.cmdCompanion(3), &w.lblCarryInfo, &w.picClasses, &w.vsbClasses}) {
        EXPECT_LE(c->Top() + c->Height(), w.tabItemTab.Height()) << c->Name();
        EXPECT_LE(c->Left() + c->Width(), w.tabItemTab.Width()) << c->Name();
    }
    EXPECT_EQ(vb::testing::captionsThatDoNotFit(w), std::vector<std::string>{});
}

// A newly placed item lands with its icon and its centred label inside the item frame, wherever the
// random place falls.
TEST_F(Objects, ANewItemLandsInsideTheItemFrame) {
    openWindows({carrying(0)});
    frmCharStat3Form& w = window();
    for (int seed = 1; seed <= 40; ++seed) {
        // A fixed seed makes each random place repeatable, and the seed in the failure text tells
        // which place to look at.
        vb::Randomize(seed);
        // Placing only chooses the coordinates; the drawing that follows moves the icon and the
        // label there.
        kelcharPlaceItem(0, 0);
        kelcharShowItem(0, 0, 0);
        // The place is the icon's middle: the icon and the label centred under it stay inside.
        for (const vb::Control* c :
             {static_cast<const vb::Control*>(&w.imgItem(0)), static_cast<const vb::Control*>(&w.lblItem(0))}) {
            EXPECT_GE(c->Left(), 0) << seed << " " << c->Name();
            EXPECT_LE(c->Left() + c->Width(), w.picItemFrame.Width()) << seed << " " << c->Name();
        }
    }
}

// Free slots are 39 less the occupied ones among 1 to 40; slot 0 is not counted. With 38 filled
// one is free, and an item in slot 40 takes that one away.
TEST_F(Objects, TheCaptionCountsFreeSlotsSlotFortyIncluded) {
    struct Case {
        Integer filled;
        bool slotForty;
        const char* caption;
    } cases[] = {{39, false, "Objects & Spells (no item slots free!)"},
                 {38, false, "Objects & Spells (1 slots free)"},
                 {38, true, "Objects & Spells (no item slots free!)"},
                 {0, false, "Objects & Spells (39 slots free)"}};
    openWindows({carrying(0)});
    for (const Case& c : cases) {
        Character& ann = gudtCharacters(0);
        // Clears all forty slots first, since the cases share one character and would otherwise
        // inherit each other's items.
        for (Integer s = 1; s <= 40; ++s) ann.Items(s).Item = 0;
        for (Integer s = 1; s <= c.filled; ++s) ann.Items(s).Item = 1;
        if (c.slotForty) ann.Items(40).Item = 1;
        kelShowFreeSlots();
        EXPECT_EQ(window().Caption(), c.caption) << c.filled << c.slotForty;
    }
}

// The bar starts at 1, so the frame's top is minus twice the value less one: 11 gives -20 and 6
// gives -10.
TEST_F(Objects, TheScrollBarMovesTheFrameTwoPixelsAStep) {
    openWindows({carrying(3)});
    frmCharStat3Form& w = window();
    EXPECT_EQ(w.picItemFrame.Top(), 0);
    w.vsbItems.setValue(11);
    EXPECT_EQ(w.picItemFrame.Top(), -20);
    w.vsbItems.setValue(6);
    EXPECT_EQ(w.picItemFrame.Top(), -10);
    EXPECT_EQ(w.vsbItems.Tag(), "6");
}

// Six carried items with the odd slots equipped, so both groups of the equipped orderings have
// members. The two menu check marks act as switches for the arrangement: 6 lists vertically and 5
// starts at the bottom.
class Arrange : public Objects {
protected:
    // The check marks are cleared here and again in TearDown, because they would change how later
    // arrangements are laid out.
    void SetUp() override {
        Objects::SetUp();
        Character ann = carrying(6);
        for (Integer s = 1; s <= 6; ++s) ann.Items(s).Equipped = s % 2;
        ann.Items(0).X = 1;  // arranged already: loading keeps the places
        openWindows({ann});
        frmMain->BaseItemMenuSub(5).setChecked(false);
        frmMain->BaseItemMenuSub(6).setChecked(false);
    }
    void TearDown() override {
        frmMain->BaseItemMenuSub(5).setChecked(false);
        frmMain->BaseItemMenuSub(6).setChecked(false);
        Objects::TearDown();
    }
    void arrange(Integer method) { window().ArrangeItems(method, window()); }
};

// Method 1 puts equipped items first, 2 the unequipped ones, and 3 those with identification left
// to do.
TEST_F(Arrange, TwoPassMethodsPutTheirFirstGroupInEarlierRows) {
    struct Case {
        Integer method;
        std::function<bool(const CharItem&)> first;
    } cases[] = {{1, [](const CharItem& s) { return s.Equipped == 1; }},
                 {2, [](const CharItem& s) { return s.Equipped == 0; }},
                 {3, [](const CharItem& s) { return s.IDLevel != 0; }}};
    // Gives the third method a first group, slots 2 and 5.
    slot(2).IDLevel = 3;
    slot(5).IDLevel = 1;
    for (const Case& c : cases) {
        arrange(c.method);
        // Starts at the two ends of the 16-bit range, so the first slot of each group replaces
        // them. The strict comparison then fails if the groups share even one row. A group without
        // members would leave its start value and pass unnoticed.
        Integer lastFirst = -32768, firstSecond = 32767;
        for (Integer s = 0; s <= 6; ++s) {
            if (c.first(slot(s))) lastFirst = std::max(lastFirst, slot(s).Y);
            else firstSecond = std::min(firstSecond, slot(s).Y);
        }
        EXPECT_LT(lastFirst, firstSecond) << "method " << c.method << ": a row apart";
    }
}

TEST_F(Arrange, GeneralArrangementFillsRowsLeftToRightAndWraps) {
    arrange(0);
    frmCharStat3Form& w = window();
    const Integer firstRow = slot(0).Y;
    // The points mark icon middles, so the first row starts below the top edge by one and a
    // quarter times the combined height of icon and label.
    EXPECT_EQ(firstRow, vb::CInt(1.25 * (w.imgItem(0).Height() + w.lblItem(0).Height())));
    bool wrapped = false;
    for (Integer s = 1; s <= 6; ++s) {
        EXPECT_LE(slot(s).X, w.picItemFrame.Width()) << s;
        // Neighbouring slots either share a row, with X growing, or the later one starts a lower
        // row; slot order is kept either way.
        if (slot(s).Y == slot(s - 1).Y) {
            EXPECT_GT(slot(s).X, slot(s - 1).X) << s;
        } else {
            EXPECT_GT(slot(s).Y, slot(s - 1).Y) << s;
            wrapped = true;
        }
    }
    EXPECT_TRUE(wrapped) << "seven items do not fit one row of this frame";
    EXPECT_TRUE(w.imgItem(3).Visible()) << "every placed slot is redrawn";
}

TEST_F(Arrange, VerticallyAndFromTheBottom) {
    frmCharStat3Form& w = window();
    frmMain->BaseItemMenuSub(6).setChecked(true);
    arrange(0);
    for (Integer s = 0; s <= 6; ++s) {
        const std::string caption = w.lblItem(s).Caption();
        // The point is the label's middle, so adding half the caption's width lines the left edges
        // up at 5. A caption 60 wide gets X 35.
        EXPECT_EQ(slot(s).X, vb::CInt(5 + w.picItemFrame.TextWidth(caption) / 2)) << s;
        if (s > 0) { EXPECT_GT(slot(s).Y, slot(s - 1).Y) << s; }
    }
    frmMain->BaseItemMenuSub(6).setChecked(false);
    frmMain->BaseItemMenuSub(5).setChecked(true);
    arrange(0);
    // The first row stands one and a half icon heights above the frame's bottom: in a frame 300
    // high with icons of 32 that is 252.
    EXPECT_EQ(slot(0).Y, vb::CInt(w.picItemFrame.Height() - 1.5 * w.imgItem(0).Height()));
    for (Integer s = 1; s <= 6; ++s) EXPECT_LE(slot(s).Y, slot(0).Y) << "rows grow upwards: " << s;
}

TEST_F(Objects, KeysArePassedOnAtMostEveryTenthOfASecond) {
    openWindows({carrying(0)});
    frmCharStat3Form& w = window();
    // The handler takes the key by reference and sets it to zero when it has used it, so a zero
    // afterwards means the key was passed on.
    auto press = [&](Integer key) {
        Integer code = key, shift = 0;
        w.Form_KeyDown(code, shift);
        return code == 0;
    };
    // Moves well past the interval first, so that the first press cannot be held back by an
    // earlier time stamp.
    vb::clock::advanceMs(1000);
    EXPECT_TRUE(press(vb::vbKeyF5)) << "handled by the game's key handler";
    vb::clock::advanceMs(50);
    EXPECT_FALSE(press(vb::vbKeyF5)) << "too soon";
    // The ignored press must not restart the wait. Only 70 milliseconds have passed since it, but
    // 120 since the last accepted one, which is enough.
    vb::clock::advanceMs(70);
    EXPECT_TRUE(press(vb::vbKeyF5)) << "0.12 seconds after the first";
}

TEST_F(Objects, TheSpellRequestOpensTheSpellPageWithTheNameSelected) {
    openWindows({carrying(0)});
    frmCharStat3Form& w = window();
    w.txtSpell.setText("Heal");
    // Neither the lower-case word nor a call without a word may change the page.
    w.UpdateCharData("spell");
    w.UpdateCharData();
    EXPECT_EQ(w.tabItemTab.Tab(), 0) << "only the exact word";
    w.UpdateCharData("SPELL");
    EXPECT_EQ(w.tabItemTab.Tab(), 1);
    EXPECT_EQ(w.txtSpell.SelStart(), 0);
    EXPECT_EQ(w.txtSpell.SelLength(), 4);
}

class Mouse : public Objects {
protected:
    void SetUp() override {
        Objects::SetUp();
        Character ann = carrying(4);
        ann.Items(0).X = 1;
        openWindows({ann});
        frmMain->Show();
    }
    // Gives the window the focus and lets the pending events run, so that activation is finished
    // before a test clicks. Without this a right click would be spent on activating the window.
    frmCharStat3Form& activeWindow() {
        frmCharStat3Form& w = window();
        w.SetFocus();
        vb::testing::flush();
        return w;
    }
};

TEST_F(Mouse, ClickSelectsAndMovingWithTheLeftButtonDragsTheItem) {
    frmCharStat3Form& w = window();
    vb::testing::click(w.lblItem(2));
    EXPECT_EQ(w.miSelectedItem, 2);
    EXPECT_EQ(w.lblItem(2).ForeColor(), vb::QBColor(9));
    vb::testing::click(w.imgItem(3));
    EXPECT_EQ(w.lblItem(2).ForeColor(), vb::QBColor(0));
    EXPECT_EQ(w.lblItem(3).ForeColor(), vb::QBColor(9));

    vb::testing::mouseMove(w.imgItem(1), 3, 3);
    EXPECT_FALSE(vb::DragController::instance().isDragging()) << "no button, no drag";
    vb::testing::mouseMove(w.imgItem(1), 4, 3, vb::vbLeftButton);
    EXPECT_TRUE(vb::DragController::instance().isDragging());
    EXPECT_EQ(w.miSelectedItem, 1);
    // Ends the drag begun by the bare mouse move, so that the simulated drag below starts from
    // rest.
    vb::DragController::instance().cancel();

    vb::simulateDrag(w.imgItem(1), w.picItemFrame, 120, 40);
    // The drop point becomes the icon's middle, so its left edge lies half an icon width before
    // 120.
    EXPECT_EQ(slot(1).X, 120);
    EXPECT_EQ(slot(1).Y, 40);
    EXPECT_EQ(w.imgItem(1).Left(), 120 - w.imgItem(1).Width() / 2);
    // On another item the point is in twips of that control.
    vb::simulateDrag(w.lblItem(2), w.lblItem(1), 300, 150);
    // The 300 twips make 20 pixels, added to the left edge of the label that received the drop.
    EXPECT_EQ(slot(2).X, vb::CInt(w.lblItem(1).Left() + 20)) << "15 twips a pixel";
}

TEST_F(Mouse, TheRightButtonActivatesThenOpensTheMenuOrUsesWithAModifier) {
    frmCharStat3Form& w = window();
    // Focus goes to another window first, so that the next right click finds this one inactive.
    frmCharStat1->SetFocus();
    vb::testing::flush();
    const std::size_t before = dialogs->shown.size();
    vb::testing::mouseDown(w.lblItem(2), vb::vbRightButton, 2, 2);
    EXPECT_EQ(dialogs->shown.size(), before) << "the first right click only activates";
    activeWindow();
    // Picture only, which the menu must show as entry 5 checked and entry 6 unchecked.
    slot(2).Display = 1;
    vb::testing::mouseDown(w.imgItem(2), vb::vbRightButton, 2, 2);
    ASSERT_GT(dialogs->shown.size(), before);
    EXPECT_EQ(dialogs->shown.back().kind, "PopupMenu");
    EXPECT_EQ(dialogs->shown.back().prompt, "ItemMenu");
    EXPECT_EQ(frmMain->ItemMenu.Tag(), "2");
    EXPECT_TRUE(frmMain->ItemMenuSub(5).Checked());
    EXPECT_FALSE(frmMain->ItemMenuSub(6).Checked());
    messages();
    // With Shift held the item is used at once instead of opening the menu. The refusal proves the
    // use was attempted, as the character is not in the dungeon.
    vb::testing::mouseDown(w.imgItem(2), vb::vbRightButton, 2, 2, vb::vbShiftMask);
    EXPECT_EQ(messages(), std::vector<std::string>{"Must be in Dungeon to Use items."});
    vb::testing::mouseDown(w.picItemFrame, vb::vbRightButton, 200, 200);
    EXPECT_EQ(dialogs->shown.back().prompt, "BaseItemMenu");
    EXPECT_TRUE(frmMain->BaseItemMenuSub(1).Enabled());
}

TEST_F(Mouse, DraggingNearAnEdgeScrollsButNeverTheLastFiveSteps) {
    frmCharStat3Form& w = window();
    // A drag near the top scrolls by five steps, from 7 to 2. From 4 the same step would pass the
    // bar's first value, so nothing moves.
    struct Case {
        Integer from, to;
    } cases[] = {{4, 4}, {7, 2}};
    for (const Case& c : cases) {
        w.vsbItems.setValue(c.from);
        // The point is given in the frame's coordinates, so the part scrolled out of sight is
        // added. At 7 the frame's top is -12, and a Y of 17 lies 5 pixels below the visible edge.
        w.picItemFrame.DragOver(w.imgItem(1), 10, -w.picItemFrame.Top() + 5, vb::vbOver);
        EXPECT_EQ(w.vsbItems.Value(), c.to) << c.from;
    }
    const Integer bottom = w.vsbItems.Max() - 10;
    w.vsbItems.setValue(bottom);
    // The same near the lower edge: the visible height is turned from twips into pixels, and the
    // point lies 5 pixels above it.
    w.picItemFrame.DragOver(w.imgItem(1), 10, -w.picItemFrame.Top() + w.picItems.Height() / 15 - 5, vb::vbOver);
    EXPECT_EQ(w.vsbItems.Value(), bottom + 5);
}

TEST_F(Mouse, ABankedItemDroppedOnThePageMovesIntoTheFirstFreeSlot) {
    frmCharStat3Form& w = window();
    Character& ann = gudtCharacters(0);
    // Fills slots 1 to 39 and leaves slot 40 alone; that already counts as full, in line with the
    // caption's count of free slots.
    for (Integer s = 1; s <= 39; ++s) give(ann, s, 1);
    give(ann, 0, 1);
    ann.BankItems(3).Item = 5;
    ann.BankItems(3).Code = gudtItems(5).Code;
    ann.BankItems(3).X = ann.BankItems(3).Y = 30;
    frmCityBankForm& bank = *frmCityBank;
    ASSERT_EQ(bank.imgItem(3).Tag(), "BANK");
    messages();
    vb::simulateDrag(bank.imgItem(3), w.picItemFrame, 50, 60);
    EXPECT_EQ(messages(), std::vector<std::string>{"Not enough room on your character for the Bank Item!"});
    EXPECT_EQ(ann.BankItems(3).Item, 5);

    // Slot 7 becomes the only gap, so the item must land there with the drop point as its place.
    ann.Items(7).Item = 0;
    vb::simulateDrag(bank.imgItem(3), w.picItemFrame, 50, 60);
    EXPECT_EQ(ann.Items(7).Item, 5);
    EXPECT_EQ(ann.Items(7).X, 50);
    EXPECT_EQ(ann.Items(7).Y, 60);
    // The bank slot is reset completely, code and place included, so the item exists only once.
    EXPECT_EQ(ann.BankItems(3), CharItem{});
    EXPECT_TRUE(w.imgItem(7).Visible());
    EXPECT_FALSE(bank.imgItem(3).Visible()) << "the bank window is redrawn";
}

// Kind 1 asks to identify and 2 to uncurse. While a kind is pending, a click on an item answers it
// and a right click cancels it instead of opening a menu.
TEST_F(Mouse, ASpellWaitsForAPickAndARightClickCancelsIt) {
    frmCharStat3Form& w = activeWindow();
    w.modEnableSelection(2, 5);
    EXPECT_EQ(w.lblSelect.Caption(), "Uncurse this Item?");
    const std::size_t before = dialogs->shown.size();
    messages();
    vb::testing::mouseDown(w.picItemFrame, vb::vbRightButton, 200, 200);
    EXPECT_EQ(w.miSelectionType, 0);
    EXPECT_EQ(messages(), std::vector<std::string>{"Item Selection Cancelled."});
    EXPECT_EQ(dialogs->shown.size(), before) << "no menu";

    // Uncurse on an item that is not cursed leaves the choice open.
    slot(2).Cursed = 0;
    w.modEnableSelection(2, 5);
    vb::testing::click(w.lblItem(2));
    EXPECT_EQ(w.miSelectionType, 2);
    // Identify settles with any outcome.
    w.modEnableSelection(1, 5);
    EXPECT_EQ(w.lblSelect.Caption(), "Identify this Item?");
    vb::testing::click(w.lblItem(2));
    EXPECT_EQ(w.miSelectionType, 0);
    // An unknown kind keeps the caption and ends with the next pick.
    w.modEnableSelection(3, 1);
    EXPECT_EQ(w.lblSelect.Caption(), "Identify this Item?");
    // A copy taken before the pick, to prove that an unknown kind ends without touching the item.
    const CharItem unchanged = slot(3);
    vb::testing::click(w.lblItem(3));
    EXPECT_EQ(w.miSelectionType, 0);
    EXPECT_EQ(slot(3), unchanged);
}

TEST_F(Mouse, ThePromptFollowsThePointerAndFlipsAtTheRightEdge) {
    frmCharStat3Form& w = window();
    w.modEnableSelection(1, 1);
    slot(1).X = 40;
    redraw(1);
    vb::testing::mouseMove(w.imgItem(1), 2, 3);
    ASSERT_TRUE(w.lblSelect.Visible());
    // The prompt stands 15 pixels right of and below the pointer, clear of it.
    EXPECT_EQ(w.lblSelect.Left(), w.imgItem(1).Left() + 2 + 15);
    EXPECT_EQ(w.lblSelect.Top(), w.imgItem(1).Top() + 3 + 15);
    // Only 20 pixels from the right edge the prompt would run out of the frame, so it turns round
    // and its right side takes the place 15 pixels past the pointer.
    slot(1).X = static_cast<Integer>(w.picItemFrame.Width()) - 20;
    redraw(1);
    vb::testing::mouseMove(w.imgItem(1), 4, 3);
    EXPECT_EQ(w.lblSelect.Left() + w.lblSelect.Width(), w.imgItem(1).Left() + 4 + 15);
    vb::testing::mouseMove(w.picItemFrame, 150, 600);
    EXPECT_FALSE(w.lblSelect.Visible());
    EXPECT_EQ(w.miSelectionType, 1) << "moving away leaves the choice open";
}

TEST_F(Mouse, ShowingAnotherMemberEndsAPendingPick) {
    // Enlarges the party while keeping the first member, whose window is already open.
    gudtCharacters.ReDimPreserve(1);
    gudtCharacters(1) = carrying(1);
    frmCharStat3Form& w = window();
    w.modEnableSelection(1, 1);
    kelmulSwitchChar(1);
    EXPECT_EQ(w.miSelectionType, 0);
    EXPECT_EQ(gudtWindowSlots(2).ShownChar, 1);
}

class QuickSlots : public Mouse {
protected:
    // Redraws the slot before reading it, since drawing is also what clears an entry whose item is
    // gone. The bar separates the caption from the status label.
    std::string shown(Integer q) {
        kelcharShowBuffer(q);
        return frmCharStat1->lblBuffer(q).Caption() + "|" + frmCharStat1->lblBufferStat(q).Caption();
    }
};

TEST_F(QuickSlots, EachSlotShowsItsItemOrSpellAndAnEmptiedItemClearsIt) {
    Character& ann = gudtCharacters(0);
    const std::string sword = kelItemName(ann.Items(3).Item, 0, 0, 0);
    const long spells = gudtSpells.UBound();
    // An entry of -1 is empty, a small number is a carried slot, and 40 plus n is spell n, so 42
    // is spell 2. Captions count from one: quick slot 2 reads "3." and carried slot 3 "Item #4".
    // An emptied carried slot resets the entry to -1, whereas a spell number past the table shows
    // nothing but stays stored.
    struct Case {
        Integer entry;
        std::string shows;
        Integer after;
    } cases[] = {{-1, "3. (Nothing)|", -1},
                 {3, "3. Item #4. " + sword + "|", 3},
                 {9, "3. (Nothing)|", -1},
                 {40 + 2, "3. \"" + gudtSpells(2).Name + "\"|?", 42},
                 {static_cast<Integer>(spells + 41), "3. (Nothing)|", static_cast<Integer>(spells + 41)}};
    for (const Case& c : cases) {
        ann.QuickSlots(2) = c.entry;
        EXPECT_EQ(shown(2), c.shows) << c.entry;
        EXPECT_EQ(ann.QuickSlots(2), c.after) << c.entry;
    }
}

TEST_F(QuickSlots, DroppingAnItemOrASpellRowFillsTheSlot) {
    frmCharStat1Form& sheet = *frmCharStat1;
    frmCharStat3Form& w = window();
    Character& ann = gudtCharacters(0);
    give(ann, 7, 2);
    redraw(7);
    sheet.lblBuffer(0).DragOver(w.lblItem(7), 5, 5, vb::vbEnter);
    EXPECT_EQ(sheet.lblBuffer(0).BackColor(), vb::RGB(0, 128, 128));
    sheet.lblBuffer(0).DragOver(w.lblItem(7), 5, 5, vb::vbLeave);
    EXPECT_NE(sheet.lblBuffer(0).BackColor(), vb::RGB(0, 128, 128));
    vb::simulateDrag(w.lblItem(7), sheet.lblBuffer(0), 5, 5);
    EXPECT_EQ(ann.QuickSlots(0), 7);
    EXPECT_EQ(sheet.lblBuffer(0).Caption(), "1. Item #8. " + kelItemName(2, 0, 0, 0));
    ann.Items(7).Item = 0;
    kelcharShowBuffer(0);
    EXPECT_EQ(ann.QuickSlots(0), -1) << "the slot follows the carried slot, not the item";

    // A spell row carries the spell's name.
    vb::Label& row = w.lblName(0);
    row.setTag("SPELL");
    row.setCaption(gudtSpells(4).Name);
    vb::simulateDrag(row, sheet.lblBuffer(9), 5, 5);
    EXPECT_EQ(ann.QuickSlots(9), 44);
    row.setCaption("No Such Spell");
    vb::simulateDrag(row, sheet.lblBuffer(9), 5, 5);
    EXPECT_EQ(ann.QuickSlots(9), 44) << "an unknown name changes nothing";
    EXPECT_EQ(sheet.lblBuffer(9).Caption().substr(0, 4), "10. ");
}

TEST_F(QuickSlots, AClickFiresTheSlotAsShiftWithItsDigitInTheDungeonOnly) {
    frmCharStat1Form& sheet = *frmCharStat1;
    sheet.tabStatTab.setTab(5);
    Character& ann = gudtCharacters(0);
    ann.Items(5).Item = 1;  // an item that does nothing
    const std::string nothing = "\"Ann\", the Item doesn't appear to do much of anything.";
    messages();
    // Every slot holds the item, so silence in the city cannot come from having clicked an empty
    // one.
    for (Integer q = 0; q <= 9; ++q) ann.QuickSlots(q) = 5;
    vb::testing::click(sheet.lblBuffer(9));
    EXPECT_TRUE(messages().empty()) << "nothing in the city";
    ann.DungeonLevel = 1;
    for (Integer q : {9, 0}) {
        // Only the clicked slot is filled, so the message proves that this slot was fired and not
        // a neighbour. The last and the first slot are tried.
        for (Integer k = 0; k <= 9; ++k) ann.QuickSlots(k) = k == q ? 5 : -1;
        vb::testing::click(sheet.lblBuffer(q));
        EXPECT_EQ(messages(), std::vector<std::string>{nothing}) << q;
    }
}

class ItemClasses : public Mouse {
protected:
    // The first item (from 1) whose type's class is cls.
    static Integer itemOfClass(Integer cls) {
        for (Integer i = 1; i < giNumItems; ++i)
            if (gudtItemTypes(gudtItems(i).ItemType).Value == cls) return i;
        return -1;
    }
    // Two listed classes A before B that have items.
    std::pair<Integer, Integer> twoClasses() {
        std::vector<Integer> found;
        for (Integer c = 1; c < giNumItemClasses && found.size() < 2; ++c)
            if (gudtItemClasses(c).Value != 0 && itemOfClass(c) > 0) found.push_back(c);
        // With fewer than two such classes the checked access throws, and the test fails here
        // rather than going on with a wrong class.
        return {found.at(0), found.at(1)};
    }
};

TEST_F(ItemClasses, EntriesStandUnderTheirClassesAndNameTheirSlots) {
    frmCharStat3Form& w = window();
    const auto [a, b] = twoClasses();
    Character& ann = gudtCharacters(0);
    for (Integer s = 0; s <= 40; ++s) ann.Items(s) = CharItem{};
    ann.Items(0).Item = 0;
    // Slot 0 is listed even with item 0, so its type is fixed to make its heading predictable.
    gudtItems(0).ItemType = 0;
    const Integer zeroClass = gudtItemTypes(0).Value;
    // The later class gets its item first and the higher slot number, so a list that merely
    // followed the giving order would fail.
    give(ann, 9, itemOfClass(b));
    give(ann, 4, itemOfClass(a));
    give(ann, 6, itemOfClass(a));
    // The class list is filled only while its page shows; choosing tab 3 below builds it.
    w.UpdateClassInfo(0);
    EXPECT_EQ(w.GetItemFromClass(0), 0) << "another page shows: nothing is listed";
    w.tabItemTab.setTab(3);
    // The expected order follows the class table, with slots ascending inside a class. If slot 0's
    // class came first, the list would be 0, 4, 6, 9.
    std::vector<Integer> expected;
    for (Integer c = 0; c < giNumItemClasses; ++c) {
        if (gudtItemClasses(c).Value == 0) continue;
        if (c == zeroClass) expected.push_back(0);
        if (c == a) expected.insert(expected.end(), {4, 6});
        if (c == b) expected.push_back(9);
    }
    for (std::size_t n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(w.GetItemFromClass(static_cast<Integer>(n)), expected[n]) << n;
        EXPECT_EQ(w.lblClassItem(static_cast<Integer>(n)).Tag(), "CLASSITEM");
    }
    EXPECT_EQ(w.GetItemFromClass(static_cast<Integer>(expected.size())), 0);
    EXPECT_GT(w.imgClassItem(static_cast<Integer>(expected.size()) - 1).Top(), w.lblClassName(a).Top());
    EXPECT_GT(w.lblClassName(b).Top(), w.imgClassItem(0).Top());

    // Fewer items: the surplus entries go.
    ann.Items(6).Item = 0;
    ann.Items(9).Item = 0;
    w.UpdateClassInfo(0);
    // Two entries are gone and the upper bound is one less than the count, hence three less: four
    // entries become two, with bound 1.
    EXPECT_EQ(w.imgClassItem.UBound(), static_cast<Integer>(expected.size()) - 3);
    EXPECT_EQ(kelGetItemFromClass(static_cast<Integer>(expected.size()) - 3), 4);
}

TEST_F(ItemClasses, ShowingAnotherMemberListsItsItemsWithItsOwnPictures) {
    // Supplies pictures for the icons, which this test compares image by image.
    test::connectGraphicServer();
    frmCharStat3Form& w = window();
    const auto [a, b] = twoClasses();
    // Both items must look different, or the comparison below could not tell a stale picture from
    // a fresh one.
    ASSERT_NE(gudtItems(itemOfClass(a)).Picture, gudtItems(itemOfClass(b)).Picture);
    gudtCharacters.ReDimPreserve(1);
    gudtCharacters(1) = character("Bo");
    for (Integer m = 0; m <= 1; ++m) {
        Character& c = gudtCharacters(m);
        for (Integer s = 1; s <= 40; ++s) c.Items(s) = CharItem{};
        give(c, 1, itemOfClass(m == 0 ? a : b));
    }
    // The class page is opened before the switch, so it is the change of member that has to
    // refresh the list.
    w.tabItemTab.setTab(3);
    kelmulSwitchChar(0);
    const QImage annsItem = w.imgItem(1).Picture();
    kelmulSwitchChar(1);
    ASSERT_FALSE(annsItem == w.imgItem(1).Picture());
    // Walks the list to the entry for slot 1. The limit of 40 stops the search if that slot is not
    // listed, because positions past the end answer 0 and would never match.
    Integer n = 0;
    while (w.GetItemFromClass(n) != 1) ASSERT_LT(++n, 40);
    EXPECT_GT(w.imgClassItem(n).Top(), w.lblClassName(b).Top());
    EXPECT_TRUE(w.imgClassItem(n).Picture() == w.imgItem(1).Picture()) << "the class list shows Bo's item";
    test::releaseGraphicServer();
}

}  // namespace
}  // namespace keldar
