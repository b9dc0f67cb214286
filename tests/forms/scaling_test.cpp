// Fitting windows to the display: a dialog grows by the screen against 800 x 600 and its controls
// follow (positions and sizes by the factor, fonts from the chosen sizes, ":n" tags kept); the
// design fonts give way to the chosen ones.
#include "platform/vb/strings.h"
#include "shell/form_scaling.h"
#include "startup/globals.h"
#include "tests/forms/forms_fixture.h"

namespace {

using keldar::test::FormsTest;

const vb::FormDesign kDialog =
    vb::form("frmDialog", "Options", 6000, 4000)
        .fixedDialog()
        .withFont("MS Sans Serif", 8.25, true)
        .controls({
            vb::label("lblPlain", 600, 300, 1500, 255, "Volume"),
            vb::label("lblPinned", 600, 700, 1500, 255, "Welcome").withTag(":12"),
            vb::label("lblOther", 600, 1100, 1500, 255, "Times").withFont("Times New Roman", 10),
            vb::textBox("txtFixed", 2400, 300, 1500, 315).withFont("Courier New", 9),
            vb::comboBox("cmbKind", 2400, 700, 1500, 315, vb::vbComboDropDownList),
            vb::image("imgStill", 2400, 1200, 600, 600),
            vb::image("imgStretch", 3100, 1200, 600, 600).stretched(),
            vb::line("linRule", 100, 2000, 5900, 2000),
            vb::tabControl("tabPages", 100, 2200, 5800, 1600, {"A", "B"}).withTabHeight(300),
            vb::label("lblOnB", 200, 500, 1000, 255, "on B").onTab("tabPages", 1),
            vb::timer("timTick", 1000),
            vb::menu("mnuHidden", "mnuHidden").hidden(),
        });
class frmDialogForm : public vb::Form {
public:
    frmDialogForm() : vb::Form(kDialog) {}
    vb::Label lblPlain{this, "lblPlain"};
    vb::Label lblPinned{this, "lblPinned"};
    vb::Label lblOther{this, "lblOther"};
    vb::TextBox txtFixed{this, "txtFixed"};
    vb::ComboBox cmbKind{this, "cmbKind"};
    vb::Image imgStill{this, "imgStill"};
    vb::Image imgStretch{this, "imgStretch"};
    vb::Line linRule{this, "linRule"};
    vb::SSTab tabPages{this, "tabPages"};
};
vb::DefaultForm<frmDialogForm> frmDialog;

class ScalingTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        keldar::kelInitWindowLayout();
        keldar::gbNoResize = false;
        keldar::gsProFont = "Courier New";
        keldar::gsngProFontSize = 9;
        keldar::gsNonProFont = "MS Sans Serif";
        keldar::gsngNonProFontSize = 8;
    }
    void TearDown() override {
        SetUp();
        FormsTest::TearDown();
    }
};

TEST_F(ScalingTest, ADialogGrowsAt1024By768WithItsControls) {
    vb::Screen.setSizePixels(1024, 768);
    auto& f = *frmDialog;
    const vb::Single w = f.Width(), h = f.Height();
    EXPECT_EQ(w, 6000 + 6 * 15);  // a fixed dialog's frame: 3 pixels a side, a 19-pixel caption
    keldar::kelSizeDialog(f);
    EXPECT_FLOAT_EQ(f.Width(), w * 1.28f);
    EXPECT_FLOAT_EQ(f.Height(), h * 1.28f);
    EXPECT_FLOAT_EQ(f.Left(), vb::Screen.Width() / 2 - f.Width() / 2);  // centred
    EXPECT_EQ(keldar::gudtWindowSlots(20).DefaultWidth, vb::CInt(w));
    EXPECT_EQ(keldar::gudtWindowSlots(20).ScaledWidth, vb::CInt(f.Width()));

    // The controls follow the client area, which grows by more than the outer size: the frame
    // keeps its pixels.
    const float kx = f.ScaleWidth() / 6000, ky = f.ScaleHeight() / 4000;
    const float kPixel = 15;  // the client area is whole pixels
    EXPECT_GT(kx, 1.28f);
    EXPECT_NEAR(kx, (w * 1.28f - (w - 6000)) / 6000, 0.002);
    EXPECT_NEAR(f.lblPlain.Left(), 600 * kx, kPixel);
    EXPECT_NEAR(f.lblPlain.Top(), 300 * ky, kPixel);
    EXPECT_NEAR(f.lblPlain.Width(), 1500 * kx, kPixel);
    // The NonPro size times the client's width ratio, down to a whole pixel (10.26 points are
    // 13.68 pixels).
    EXPECT_FLOAT_EQ(f.lblPlain.FontSize(), 9.75f);
    EXPECT_FLOAT_EQ(f.lblPinned.FontSize(), 12);
    // Neither design font: from the NonPro size, and a size designed above the usual 8.25 keeps
    // its proportion (10 / 8.25 of 10.26 points: 12.43 points, 16.6 pixels).
    EXPECT_FLOAT_EQ(f.lblOther.FontSize(), 12);
    EXPECT_EQ(f.lblOther.FontName(), "Times New Roman");
    EXPECT_FLOAT_EQ(f.txtFixed.FontSize(), 11.25f);  // the Pro font: 11.54 points, 15.39 pixels
    EXPECT_FLOAT_EQ(f.cmbKind.Height(), 315);        // a combo box keeps its height
    EXPECT_NEAR(f.cmbKind.Width(), 1500 * kx, kPixel);
    EXPECT_FLOAT_EQ(f.imgStill.Width(), 600);
    EXPECT_NEAR(f.imgStretch.Height(), 600 * ky, kPixel);
    EXPECT_NEAR(f.linRule.X2(), 5900 * kx, kPixel);
    EXPECT_NEAR(f.linRule.Y1(), 2000 * ky, kPixel);
    EXPECT_NEAR(f.tabPages.TabHeight(), 300 * ky, kPixel);
    EXPECT_NEAR(f.controlNamed("lblOnB").Left(), 200 * kx, kPixel);
    // The tab control still ends where it did against the client area's right edge.
    EXPECT_NEAR(f.ScaleWidth() - f.tabPages.Left() - f.tabPages.Width(), 100 * kx, kPixel);
    EXPECT_FALSE(keldar::gbScalingForm);
}

TEST_F(ScalingTest, ADialogKeepsItsDesignAt800By600) {
    vb::Screen.setSizePixels(800, 600);
    auto& f = *frmDialog;
    const vb::Single w = f.Width();
    keldar::kelSizeDialog(f);
    EXPECT_FLOAT_EQ(f.Width(), w);
    EXPECT_FLOAT_EQ(f.lblPlain.Left(), 600);
    EXPECT_FLOAT_EQ(f.lblPlain.FontSize(), 8.25f);  // kelScaleForm returned at once
}

TEST_F(ScalingTest, ScalingIsSkippedWhenTheSlotWasNeverSetOrTheWindowHasItsDesignSize) {
    auto& f = *frmDialog;
    keldar::WindowSlot slot;
    slot.DefaultWidth = 4000;
    slot.DefaultHeight = 3000;
    f.Move(0, 0, 8000, 6000);
    keldar::kelScaleForm(f, slot);  // ScaledWidth 0: never set
    EXPECT_FLOAT_EQ(f.lblPlain.Left(), 600);
    slot.ScaledWidth = 4000;
    slot.ScaledHeight = 3000;
    f.Move(0, 0, 4000, 3000);
    keldar::kelScaleForm(f, slot);  // at its design size
    EXPECT_FLOAT_EQ(f.lblPlain.Left(), 600);
    keldar::gbRestoringWindow = true;
    slot.ScaledWidth = 2000;
    keldar::kelScaleForm(f, slot);  // a reset scales it all the same
    keldar::gbRestoringWindow = false;
    // By the client area's growth: the frame's width is the same at both sizes.
    const vb::Single frame = f.Width() - f.ScaleWidth();
    const vb::Single moved = 600 * f.ScaleWidth() / (2000 - frame);
    EXPECT_FLOAT_EQ(f.lblPlain.Left(), moved);
    EXPECT_EQ(slot.ScaledWidth, 4000);
    keldar::gbNoResize = true;
    f.Move(0, 0, 8000, 6000);
    keldar::kelScaleForm(f, slot);
    EXPECT_FLOAT_EQ(f.lblPlain.Left(), moved);
}

TEST_F(ScalingTest, ChosenFontsReplaceTheDesignFontsAndTheOrderMatters) {
    keldar::gsProFont = "MS Sans Serif";
    keldar::gsngProFontSize = 10;
    keldar::gsNonProFont = "Arial";
    keldar::gsngNonProFontSize = 9;
    {
        auto& f = *frmDialog;
        keldar::kelApplyFonts(f);
        EXPECT_EQ(f.txtFixed.FontName(), "MS Sans Serif");  // designed in Courier New: the Pro choice
        EXPECT_FLOAT_EQ(f.txtFixed.FontSize(), 10);
        EXPECT_EQ(f.lblPlain.FontName(), "Arial");  // designed in MS Sans Serif: the NonPro choice
        EXPECT_FLOAT_EQ(f.lblPlain.FontSize(), 9);
        EXPECT_EQ(f.lblOther.FontName(), "Times New Roman");
        EXPECT_FLOAT_EQ(f.lblOther.FontSize(), 10);
        EXPECT_EQ(f.FontName(), "Arial");
    }
    vb::Unload(*frmDialog);
    vb::Screen.setSizePixels(1024, 768);
    {
        // Fonts first, then scaling: the chosen sizes times the ratio.
        auto& f = *frmDialog;
        keldar::kelApplyFonts(f);
        keldar::kelSizeDialog(f);
        EXPECT_FLOAT_EQ(f.lblPlain.FontSize(), 11.25f);  // 1.28 x 9 down to a whole pixel
    }
    vb::Unload(*frmDialog);
    {
        // Scaling first, then fonts: the chosen sizes unscaled.
        auto& f = *frmDialog;
        keldar::kelSizeDialog(f);
        keldar::kelApplyFonts(f);
        EXPECT_FLOAT_EQ(f.lblPlain.FontSize(), 9);
    }
}

}  // namespace
