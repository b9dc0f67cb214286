// Child-window placement: a new character's default window places, the place a window takes from
// the party leader when it loads, keeping windows on the screen, the window the focus returns to,
// and the pause.
#include "characters/game_state.h"
#include "shell/form_helpers.h"
#include "shell/window_layout.h"
#include "startup/character_record.h"
#include "tests/forms/forms_fixture.h"

namespace {

using keldar::test::FormsTest;
using keldar::gudtCharacters;

class LayoutTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        keldar::kelInitWindowLayout();
        gudtCharacters.ReDim(0, 0);
        keldar::giActiveChar = 0;
        keldar::gbMazeBusy = false;
        keldar::kelSetCurrentForm(nullptr);
    }
    // The sizes the creation window gives a character at the design scale.
    void designSizes() {
        for (long s = 0; s <= 20; ++s) {
            auto& p = gudtCharacters(0).WindowPos(s);
            p.Width = keldar::gudtWindowSlots(s).DefaultWidth;
            p.Height = keldar::gudtWindowSlots(s).DefaultHeight;
        }
        gudtCharacters(0).WindowPos(18).Width = 3053;  // 458 pixels / 2.25, in twips
        gudtCharacters(0).WindowPos(18).Height = 3287;
        gudtCharacters(0).WindowPos(13).WindowState = vb::vbMaximized;
    }
    vb::Long L(long s) { return gudtCharacters(0).WindowPos(s).Left; }
    vb::Long T(long s) { return gudtCharacters(0).WindowPos(s).Top; }
};

TEST_F(LayoutTest, ANewCharactersWindowsAt1024By768) {
    vb::Screen.setSizePixels(1024, 768);
    keldar::giMainWidth = 15360;
    keldar::giMainHeight = 11000;
    designSizes();
    keldar::kelcharDefaultWindows();
    // B = 1.5 x 15 x (19 + 4) = 517.5, rounded to 518.
    struct Case {
        long slot;
        vb::Long left, top;
    } cases[] = {
        {0, 15, 15},        {10, 4140, 15},    {13, 6045, 15},   {2, 11025, 11520 - 3510 - 518},
        {17, 15, 30 + 5520}, {3, 8115, 8922}, {18, 7822, 6715},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        EXPECT_EQ(L(c.slot), c.left);
        EXPECT_EQ(T(c.slot), c.top);
    }
    EXPECT_EQ(gudtCharacters(0).WindowPos(13).WindowState, vb::vbMaximized);  // left as it was
    EXPECT_EQ(L(5), 0);  // the city sub-windows centre themselves
}

TEST_F(LayoutTest, OnAShortScreenTheAutomapMovesUp) {
    vb::Screen.setSizePixels(800, 600);
    keldar::giMainWidth = 12000;
    keldar::giMainHeight = 9000;
    designSizes();
    keldar::kelcharDefaultWindows();
    EXPECT_EQ(T(18), 9000 - 3287 - 518);
}

const vb::FormDesign kCity = vb::childForm("frmCityMain", "The City", 7200, 3675).controls({});
class frmCityMainForm : public vb::Form {
public:
    frmCityMainForm() : vb::Form(kCity) {}
    void Form_Load() override { keldar::kelTakeWindowPlace(*this, 10); }
    void Form_Resize() override { tags.push_back(Tag()); }
    std::vector<std::string> tags;
};
vb::DefaultForm<frmCityMainForm> frmCityMain;

const vb::FormDesign kBank = vb::childForm("frmCityBank", "Bank", 6195, 3945).controls({});
class frmCityBankForm : public vb::Form {
public:
    frmCityBankForm() : vb::Form(kBank) {}
    void Form_Load() override { keldar::kelTakeWindowPlace(*this, 15, true, true); }
};
vb::DefaultForm<frmCityBankForm> frmCityBank;

TEST_F(LayoutTest, AWindowTakesTheLeadersPlaceForItsSlot) {
    gudtCharacters(0).WindowPos(10) = keldar::CharWindowPos{300, 450, 7320, 4080, 0};
    keldar::gudtWindowSlots(10).ScaledWidth = 1;
    auto& city = *frmCityMain;
    EXPECT_EQ(city.Left(), 300);
    EXPECT_EQ(city.Top(), 450);
    EXPECT_EQ(city.Width(), 7320);
    EXPECT_EQ(city.Height(), 4080);
    EXPECT_EQ(city.Tag(), "");
    EXPECT_EQ(city.tags.front(), "NEW");  // resizes while it places itself see Tag "NEW"
    const keldar::WindowSlot& slot = keldar::gudtWindowSlots(10);
    EXPECT_EQ(slot.ScaledWidth, 7320);
    EXPECT_EQ(slot.ScaledHeight, 4080);
    EXPECT_EQ(slot.WindowHandle, static_cast<vb::Long>(city.hWnd()));
    keldar::kelLeaveWindowSlot(10);
    EXPECT_EQ(slot.WindowHandle, 0);

    // No saved place: centred, at the slot's default size.
    auto& bank = *frmCityBank;
    EXPECT_EQ(bank.Width(), 6315);
    EXPECT_EQ(bank.Height(), 4350);
    EXPECT_FLOAT_EQ(bank.Left(), vb::Screen.Width() / 2 - 6315 / 2.0f);
}

TEST_F(LayoutTest, AStoredPlaceOutOfAllReasonIsClampedToTheScreenBeforeTheWindowTakesIt) {
    const vb::Long sw = static_cast<vb::Long>(vb::Screen.Width()), sh = static_cast<vb::Long>(vb::Screen.Height());
    const vb::Long big = 2147483647, small = -2147483647 - 1;
    struct Case {
        const char* what;
        keldar::CharWindowPos stored, want;
    } cases[] = {
        {"a sane place is kept", {300, 450, 7320, 4080, 2}, {300, 450, 7320, 4080, 2}},
        {"huge width", {0, 0, big, 4080, 0}, {0, 0, sw, 4080, 0}},
        {"huge height", {0, 0, 7320, big, 0}, {0, 0, 7320, sh, 0}},
        {"negative sizes", {0, 0, small, -5, 0}, {0, 0, 0, 0, 0}},
        {"far off every edge", {big, small, 100, 100, 0}, {sw, -sh, 100, 100, 0}},
        {"a state no window has", {10, 10, 100, 100, 77}, {10, 10, 100, 100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keldar::kelClampWindowPlace(c.stored, sw, sh), c.want);
    }
    // A window loading from such a record opens at the screen's size, not at gigabytes.
    gudtCharacters(0).WindowPos(10) = keldar::CharWindowPos{big, big, big, big, 0};
    auto& city = *frmCityMain;
    EXPECT_LE(city.Width(), sw);
    EXPECT_LE(city.Height(), sh);
}

TEST_F(LayoutTest, AWindowBeyondTheScreenComesBackButOneAtTheEdgeStays) {
    auto& city = *frmCityMain;
    const vb::Single sw = vb::Screen.Width(), sh = vb::Screen.Height();
    struct Case {
        vb::Single left, top, wantLeft, wantTop;
    } cases[] = {{sw + 15, 100, 0, 100}, {100, sh + 15, 100, 0}, {sw, sh, sw, sh}};
    for (const Case& c : cases) {
        city.Move(c.left, c.top);
        keldar::kelKeepFormOnScreen(city);
        EXPECT_EQ(city.Left(), c.wantLeft);
        EXPECT_EQ(city.Top(), c.wantTop);
    }
}

TEST_F(LayoutTest, TheFocusReturnsToTheRememberedWindowWhileItIsLoaded) {
    keldar::kelFocusCurrentForm();  // nothing remembered: nothing happens
    auto& city = *frmCityMain;
    auto& bank = *frmCityBank;
    keldar::kelSetCurrentForm(&city);
    bank.SetFocus();
    EXPECT_EQ(vb::theMDIForm()->ActiveForm(), &bank);
    keldar::kelFocusCurrentForm();
    EXPECT_EQ(vb::theMDIForm()->ActiveForm(), &city);
    vb::Unload(city);
    EXPECT_EQ(keldar::gfrmCurrentForm.get(), nullptr);
    keldar::kelFocusCurrentForm();
    EXPECT_EQ(vb::theMDIForm()->ActiveForm(), &bank);
    frmCityMain->Hide();  // touching the default instance loads it again, hidden as asked
    keldar::kelSetCurrentForm(&*frmCityMain);
    keldar::kelFocusCurrentForm();  // a hidden window cannot take the focus: ignored
    EXPECT_FALSE(frmCityMain->Visible());
}

TEST_F(LayoutTest, ThePauseReturnsAtOnceWhileTheMazeIsDrawnAndOnATestClock) {
    keldar::kelPause(0);
    keldar::kelPause(-1);
    keldar::gbMazeBusy = true;
    keldar::kelPause(30);
    keldar::gbMazeBusy = false;
    vb::clock::setManual(vb::DateSerial(1997, 6, 28));
    const vb::Single before = vb::Timer();
    keldar::kelPause(30);
    EXPECT_EQ(vb::Timer(), before);  // the pause does not move the test's clock (nor fire its timers)
}

}  // namespace
