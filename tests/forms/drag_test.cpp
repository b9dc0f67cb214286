// Dragging between controls of two child windows: the target under the pointer gets DragOver with
// vbEnter, vbOver and vbLeave as the drag comes, moves and goes, and DragDrop where it ends; the
// source is the dragged control itself (Tag, Index, Caption, form).
#include <QApplication>

#include "tests/forms/forms_fixture.h"

namespace {

using keldar::test::FormsTest;

// Records drags between two child windows and compares the record with the text expected. Items in
// the source window start a drag when the mouse moves with the left button down; slots in the
// target window, and the target form itself, append a line to gDrag for the events they receive.
// One test steps the drag controller by hand, the other starts from mouse input on an item. Since
// gDrag outlives a single test, a test clears it before its first drag.
std::vector<std::string> gDrag;

// The indexes 0 and 2 leave a gap, so lblItem(2) is found by its design index and not by its place
// in the list: it is the Shield, not a third label.
const vb::FormDesign kSource = vb::childForm("frmSource", "Objects", 3000, 2000)
                                   .controls({
                                       vb::label("lblItem", 100, 100, 1500, 255, "Sword").index(0).withTag("ITEM"),
                                       vb::label("lblItem", 100, 500, 1500, 255, "Shield").index(2).withTag("ITEM"),
                                   });
class frmSourceForm : public vb::Form {
public:
    frmSourceForm() : vb::Form(kSource) {
        lblItem.MouseMove = [this](vb::Integer Index, vb::Integer Button, vb::Integer, vb::Single, vb::Single) {
            // Button is compared for equality, so a move with a second button held as well starts
            // nothing.
            if (Button == vb::vbLeftButton) lblItem(Index).Drag();
        };
    }
    vb::ControlArray<vb::Label> lblItem{this, "lblItem"};
};
vb::DefaultForm<frmSourceForm> frmSource;

// Joins tag, index, caption and form name, as in "ITEM/2/Shield/frmSource", so a source of the
// wrong element or window changes the logged line.
std::string describe(vb::Control& s) {
    return s.Tag() + "/" + std::to_string(s.Index()) + "/" + s.Caption() + "/" + s.Parent().Name();
}

const vb::FormDesign kTarget = vb::childForm("frmTarget", "Bank", 3000, 2000)
                                   .at(4500, 0)
                                   .controls({
                                       vb::label("lblSlot", 100, 100, 1500, 600, "slot 0").index(0),
                                       vb::label("lblSlot", 100, 1000, 1500, 600, "slot 1").index(1),
                                   });
class frmTargetForm : public vb::Form {
public:
    frmTargetForm() : vb::Form(kTarget) {
        lblSlot.DragOver = [this](vb::Integer Index, vb::Control& Source, vb::Single, vb::Single, vb::Integer State) {
            // Indexed by State, so the order must follow Visual Basic's values: vbEnter 0, vbLeave
            // 1, vbOver 2.
            static const char* states[] = {"enter", "leave", "over"};
            gDrag.push_back("slot " + std::to_string(Index) + " " + states[State] + " " + describe(Source));
            // Only a leave restores the button face. A drop sends no leave, so the slot dropped on
            // keeps the teal colour, which the first test checks.
            lblSlot(Index).setBackColor(State == vb::vbLeave ? vb::vbButtonFace : vb::RGB(0, 128, 128));
        };
        lblSlot.DragDrop = [this](vb::Integer Index, vb::Control& Source, vb::Single X, vb::Single Y) {
            gDrag.push_back("slot " + std::to_string(Index) + " drop " + describe(Source) + " at " +
                            std::to_string(static_cast<int>(X)) + "," + std::to_string(static_cast<int>(Y)));
        };
    }
    void Form_DragDrop(vb::Control& Source, vb::Single, vb::Single) override {
        gDrag.push_back("form drop " + describe(Source));
    }
    vb::ControlArray<vb::Label> lblSlot{this, "lblSlot"};
};
vb::DefaultForm<frmTargetForm> frmTarget;

using Log = std::vector<std::string>;

TEST_F(FormsTest, ADragEntersLeavesAndDropsAcrossChildWindows) {
    gDrag.clear();
    auto& src = frmSource->lblItem(2);
    auto& bank = frmTarget->lblSlot;
    vb::DragController& d = vb::DragController::instance();
    d.begin(src);
    // Four calls give five lines: the first enters slot 0, the second moves over it, and the third
    // both leaves slot 0 and enters slot 1. The drop takes no point of its own and reports the
    // last one, 600,300.
    d.moveOver(bank(0), 150, 150);
    d.moveOver(bank(0), 300, 150);
    d.moveOver(bank(1), 600, 300);
    d.drop();
    EXPECT_FALSE(d.isDragging());
    EXPECT_EQ(gDrag, (Log{"slot 0 enter ITEM/2/Shield/frmSource", "slot 0 over ITEM/2/Shield/frmSource",
                          "slot 0 leave ITEM/2/Shield/frmSource", "slot 1 enter ITEM/2/Shield/frmSource",
                          "slot 1 drop ITEM/2/Shield/frmSource at 600,300"}));
    EXPECT_EQ(bank(0).BackColor(), vb::vbButtonFace);
    EXPECT_EQ(bank(1).BackColor(), vb::RGB(0, 128, 128));
    gDrag.clear();
    // The slots end at 1600 across (100 + 1500), so 2000,1500 is bare form and the drop goes to
    // Form_DragDrop.
    vb::simulateDrag(frmSource->lblItem(0), *frmTarget, 2000, 1500);
    EXPECT_EQ(gDrag, (Log{"form drop ITEM/0/Sword/frmSource"}));
}

TEST_F(FormsTest, TheMouseDrivesADragStartedFromMouseMove) {
    gDrag.clear();
    auto& src = frmSource->lblItem(0);
    auto& slot = frmTarget->lblSlot(1);
    vb::testing::mouseDown(src, vb::vbLeftButton, 5, 5);
    vb::testing::mouseMove(src, 8, 6, vb::vbLeftButton);  // the handler starts the drag
    ASSERT_TRUE(vb::DragController::instance().isDragging());
    // The point is in pixels and the log in twips: at 15 twips to the pixel, 10,20 is reported as
    // 150,300.
    QPoint inSlot = slot.widget()->mapToGlobal(QPoint(10, 20));
    vb::DragController::instance().moveTo(inSlot);
    vb::DragController::instance().release(inSlot);
    EXPECT_EQ(gDrag, (Log{"slot 1 enter ITEM/0/Sword/frmSource", "slot 1 drop ITEM/0/Sword/frmSource at 150,300"}));
}

}  // namespace
