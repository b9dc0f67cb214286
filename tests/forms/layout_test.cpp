// Child-window placement: a new character's default window places, the place a window takes from
// the party leader when it loads, keeping windows on the screen, the window the focus returns to,
// and the pause.
#include "characters/game_state.h"
#include "shell/form_helpers.h"
#include "shell/window_layout.h"
#include "startup/character_record.h"
#include "tests/forms/forms_fixture.h"

namespace {

using keldar::gudtCharacters;
using keldar::test::FormsTest;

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
};

// The windows a game opens together (sheet, objects, messages, city or dungeon, party, automap)
// fit the client area at every supported size without covering one another, at a scale that grows
// with the screen.
TEST_F(LayoutTest, ANewCharactersWindowsFitTheScreenWithoutOverlapping) {
    struct Case {
        int w, h;
        double minScale, maxScale;
    } cases[] = {{800, 600, 0.8, 0.9}, {1024, 768, 1.0, 1.28}, {1280, 960, 1.25, 1.6}, {1920, 1080, 1.5, 2.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        vb::Screen.setSizePixels(c.w, c.h);
        const keldar::ClientArea area{c.w * 15.0, (c.h - 25) * 15.0};
        auto& pos = gudtCharacters(0).WindowPos;
        const double scale = keldar::kelLayOutWindows(pos, area);
        EXPECT_GE(scale, c.minScale);
        EXPECT_LE(scale, c.maxScale);
        for (long together : {10L, 13L}) {
            const std::vector<long> open = {0, 2, 3, 17, 18, together};
            for (long a : open) {
                const auto& p = pos(a);
                SCOPED_TRACE("slot " + std::to_string(a));
                EXPECT_GT(p.Width, 0);
                EXPECT_GE(p.Left, 0);
                EXPECT_GE(p.Top, 0);
                EXPECT_LE(p.Left + p.Width, area.width);
                EXPECT_LE(p.Top + p.Height, area.height);
                EXPECT_EQ(p.WindowState, vb::vbNormal);
                for (long b : open) {
                    const auto& q = pos(b);
                    if (b <= a) continue;
                    const bool apart = p.Left + p.Width <= q.Left || q.Left + q.Width <= p.Left ||
                                       p.Top + p.Height <= q.Top || q.Top + q.Height <= p.Top;
                    EXPECT_TRUE(apart) << "slots " << a << " and " << b << " overlap";
                }
            }
        }
        // The automap is at least a quarter of its full size, the buildings centre themselves.
        EXPECT_GE(pos(18).Width, 458 / 4 * 15);
        EXPECT_GE(pos(18).Height, 493 / 4 * 15);
        EXPECT_EQ(pos(11).Left, 0);
        EXPECT_EQ(pos(11).Top, 0);
        EXPECT_EQ(pos(11).Width, std::lround(7290 / 15.0 * scale) * 15);
    }
}

// Places saved in one client area follow the game to another: places by each side's change, sizes
// by the smaller one; places kept in the area; a character whose area was never recorded keeps
// its places, only brought inside.
TEST_F(LayoutTest, SavedPlacesFollowTheClientAreaTheyOpenIn) {
    auto& pos = gudtCharacters(0).WindowPos;
    const keldar::ClientArea small{12000, 8625}, large{19200, 14025};
    pos(0) = keldar::CharWindowPos{0, 0, 4110, 5520, 0};
    pos(13) = keldar::CharWindowPos{4485, 0, 7500, 5400, 0};
    pos(11) = keldar::CharWindowPos{0, 0, 7290, 4785, 0};  // a building that centres itself
    pos(3) = keldar::CharWindowPos{30000, 9000, 7125, 1560, 0};
    keldar::kelRecordPlacesArea(pos, small);
    keldar::kelFitWindowPlaces(pos, large);
    const double fx = 19200.0 / 12000, fy = 14025.0 / 8625, f = std::min(fx, fy);
    EXPECT_EQ(pos(13).Left, std::lround(4485 * fx));
    EXPECT_EQ(pos(13).Top, 0);
    EXPECT_EQ(pos(13).Width, std::lround(7500 * f));
    EXPECT_EQ(pos(13).Height, std::lround(5400 * f));
    EXPECT_EQ(pos(0).Width, std::lround(4110 * f));
    EXPECT_EQ(pos(11).Left, 0);
    EXPECT_EQ(pos(11).Top, 0);
    // Beyond the area: brought back so that the whole window shows.
    EXPECT_EQ(pos(3).Left, std::lround(19200 - 7125 * f));
    EXPECT_EQ(pos(3).Top + pos(3).Height, 14025);
    EXPECT_EQ(pos(keldar::kPlacesAreaSlot).Left, 19200);
    EXPECT_EQ(pos(keldar::kPlacesAreaSlot).Top, 14025);

    // Fitting again in the same area changes nothing.
    const auto before = pos;
    keldar::kelFitWindowPlaces(pos, large);
    for (long s = 0; s <= 20; ++s) EXPECT_EQ(pos(s), before(s)) << "slot " << s;

    // No area recorded: sizes stay, places come inside.
    pos(keldar::kPlacesAreaSlot) = keldar::CharWindowPos{};
    pos(3) = keldar::CharWindowPos{30000, 9000, 7125, 1560, 0};
    keldar::kelFitWindowPlaces(pos, small);
    EXPECT_EQ(pos(3).Width, 7125);
    EXPECT_EQ(pos(3).Left, 12000 - 7125);
    EXPECT_EQ(pos(3).Top, 8625 - 1560);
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

// One path for every stored place: sizes from 0 to the area's, the window inside the area, a state
// a window can have; a damaged record's values neither overflow nor ask for gigabytes.
TEST_F(LayoutTest, AStoredPlaceOutOfAllReasonIsClampedToTheScreenBeforeTheWindowTakesIt) {
    const vb::Long sw = static_cast<vb::Long>(vb::Screen.Width()), sh = static_cast<vb::Long>(vb::Screen.Height());
    const keldar::ClientArea area{static_cast<double>(sw), static_cast<double>(sh)};
    const vb::Long big = 2147483647, small = -2147483647 - 1;
    struct Case {
        const char* what;
        keldar::CharWindowPos stored, want;
    } cases[] = {
        {"a sane place is kept", {300, 450, 7320, 4080, 2}, {300, 450, 7320, 4080, 2}},
        {"huge width", {0, 0, big, 4080, 0}, {0, 0, sw, 4080, 0}},
        {"huge height", {0, 0, 7320, big, 0}, {0, 0, 7320, sh, 0}},
        {"negative sizes", {0, 0, small, -5, 0}, {0, 0, 0, 0, 0}},
        {"far off every edge", {big, small, 100, 100, 0}, {sw - 100, 0, 100, 100, 0}},
        {"partly past the right and bottom", {sw - 50, sh - 50, 100, 100, 0}, {sw - 100, sh - 100, 100, 100, 0}},
        {"a state no window has", {10, 10, 100, 100, 77}, {10, 10, 100, 100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keldar::CharWindowPos place = c.stored;
        keldar::kelKeepPlaceInArea(place, area);
        EXPECT_EQ(place, c.want);
    }
    // The fitting to another screen's area at game start goes the same way, a damaged area too.
    auto& pos = gudtCharacters(0).WindowPos;
    pos(1) = keldar::CharWindowPos{1, 1, 0, 0, 0};
    pos(3) = keldar::CharWindowPos{big, big, big, big, 0};
    keldar::kelFitWindowPlaces(pos, area);
    EXPECT_EQ(pos(3), (keldar::CharWindowPos{0, 0, sw, sh, 0}));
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
    keldar::views::kelPause(0);
    keldar::views::kelPause(-1);
    keldar::gbMazeBusy = true;
    keldar::views::kelPause(30);
    keldar::gbMazeBusy = false;
    vb::clock::setManual(vb::DateSerial(1997, 6, 28));
    const vb::Single before = vb::Timer();
    keldar::views::kelPause(30);
    EXPECT_EQ(vb::Timer(), before);  // the pause does not move the test's clock (nor fire its timers)
}

}  // namespace
