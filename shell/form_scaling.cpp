#include "shell/form_scaling.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/vb/strings.h"
#include "platform/win32/user32.h"
#include "shell/form_helpers.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"

namespace keldar {

bool gbScalingForm = false;
bool gbRestoringWindow = false;

namespace {

// Each step stands on its own (kelResumeNext): an error skips that step only. A condition whose
// test fails counts as true: the work goes on with the step it guards.
template <class F>
bool condition(F&& f) {
    bool result = true;
    kelResumeNext([&] { result = f(); });
    return result;
}

// How much larger than its design font's usual size a control was designed (at least 1): a
// heading designed large keeps that weight against the texts around it at any window size.
double designWeight(const vb::Form& form, const vb::Control& c) {
    const vb::ControlDesign* entry = nullptr;
    for (const vb::ControlDesign& e : form.design().entries)
        if (e.name == c.Name() && (e.arrayIndex == c.Index() || !entry)) entry = &e;
    if (!entry) return 1;
    const vb::FontDesc& font = entry->font ? *entry->font : form.design().font;
    const double usual = font.name == "Courier New" ? 9 : 8.25;
    return std::max(1.0, font.size / usual);
}

}  // namespace

void kelScaleForm(vb::Form& form, WindowSlot& slot) {
    if (gbNoResize || gbScalingForm) return;
    if (form.WindowState() == vb::vbMinimized) return;
    if (slot.ScaledWidth == 0 || slot.ScaledHeight == 0) return;
    if (form.Width() == slot.DefaultWidth && form.Height() == slot.DefaultHeight && !gbRestoringWindow) return;
    gbScalingForm = true;
    // The controls fill the client area, which the frame's fixed border and caption leave: the
    // factors are those of the client area's sides, not of the outer ones (which would let a
    // shrunk window cut its bottom row and a grown one leave a band empty).
    double frameW = 0, frameH = 0;
    kelResumeNext([&] {
        frameW = std::max(0.0, form.Width() - static_cast<double>(form.ScaleWidth()) * form.scaleUnitTwips());
        frameH = std::max(0.0, form.Height() - static_cast<double>(form.ScaleHeight()) * form.scaleUnitTwips());
    });
    auto inner = [](double outer, double frame) { return std::max(1.0, outer - frame); };
    const vb::Single sx = static_cast<vb::Single>(inner(form.Width(), frameW) / inner(slot.ScaledWidth, frameW));
    const vb::Single sy = static_cast<vb::Single>(inner(form.Height(), frameH) / inner(slot.ScaledHeight, frameH));
    const double fontScale = inner(form.Width(), frameW) / inner(slot.DefaultWidth, frameW);
    const bool visible = form.Visible();
    if (visible) win32::SendMessageA(form.hWnd(), win32::WM_SETREDRAW, 0, 0);
    vb::Screen.setMousePointer(vb::vbHourglass);

    std::vector<vb::Control*> controls = form.Controls();
    for (vb::Control* c : controls) {
        const vb::Kind kind = c->kind();
        if (kind == vb::Kind::SSTab) {
            kelResumeNext([&] {
                auto& tab = c->as<vb::SSTab>();
                tab.setTabHeight(tab.TabHeight() * sy);
            });
        }
        if (kind == vb::Kind::Line) {
            auto& l = c->as<vb::Line>();
            kelResumeNext([&] { l.setX1(l.X1() * sx); });
            kelResumeNext([&] { l.setX2(l.X2() * sx); });
            kelResumeNext([&] { l.setY1(l.Y1() * sy); });
            kelResumeNext([&] { l.setY2(l.Y2() * sy); });
            continue;
        }
        if (condition([&] { return c->Left() < -10000; }))
            kelResumeNext([&] { c->setLeft((c->Left() + 75000) * sx - 75000); });
        else kelResumeNext([&] { c->setLeft(c->Left() * sx); });
        kelResumeNext([&] { c->setTop(c->Top() * sy); });
        // An image that does not stretch keeps its size; combo boxes and drive lists their height.
        bool fixedImage = false;
        kelResumeNext([&] { fixedImage = kind == vb::Kind::Image && !c->as<vb::Image>().Stretch(); });
        if (!fixedImage) kelResumeNext([&] { c->setWidth(c->Width() * sx); });
        if (!fixedImage && kind != vb::Kind::ComboBox && kind != vb::Kind::DriveListBox)
            kelResumeNext([&] { c->setHeight(c->Height() * sy); });
        if (kind != vb::Kind::DriveListBox) {
            kelResumeNext([&] {
                std::string name = c->FontName();
                const std::string& tag = c->Tag();
                vb::Single size;
                if (!tag.empty() && tag[0] == ':') {
                    size = vb::CSng(vb::Mid(tag, 2));
                } else {
                    vb::Single chosen = name == gsProFont ? gsngProFontSize : gsngNonProFontSize;
                    size = static_cast<vb::Single>(fontScale * chosen * designWeight(form, *c));
                    // Down to a whole pixel: a size rounded up to the next pixel would outgrow the
                    // control, whose size is rounded to the pixel too.
                    const double perPixel = 72.0 * vb::Screen.TwipsPerPixelY() / 1440.0;
                    size = static_cast<vb::Single>(std::floor(size / perPixel + 1e-4) * perPixel);
                }
                kelResumeNext([&] { c->setFontSize(size); });
                kelResumeNext([&] { c->setFontName(name); });
                kelResumeNext([&] { c->setFontSize(size); });
            });
        }
    }

    kelResumeNext([&] { slot.ScaledHeight = vb::CInt(form.Height()); });
    kelResumeNext([&] { slot.ScaledWidth = vb::CInt(form.Width()); });
    if (visible) {
        kelResumeNext([&] { win32::SendMessageA(form.hWnd(), win32::WM_SETREDRAW, 1, 0); });
        kelResumeNext([&] { form.Hide(); });
        kelResumeNext([&] { form.Show(); });
    }
    vb::Screen.setMousePointer(vb::vbDefault);
    gbScalingForm = false;
}

namespace {

template <class Target>
void applyDesignFont(Target& t) {
    std::string name = t.FontName();
    std::string next = name;
    if (name == "Courier New") {
        kelResumeNext([&] { t.setFontSize(gsngProFontSize); });
        next = gsProFont;
    } else if (name == "MS Sans Serif") {
        kelResumeNext([&] { t.setFontSize(gsngNonProFontSize); });
        next = gsNonProFont;
    }
    kelResumeNext([&] { t.setFontName(next); });
}

}  // namespace

void kelApplyFonts(vb::Form& form) {
    if (gbNoResize) return;
    if (gsProFont == "Courier New" && gsNonProFont == "MS Sans Serif" && gsngProFontSize == 9 &&
        gsngNonProFontSize == 8)
        return;
    kelResumeNext([&] { applyDesignFont(form); });
    std::vector<vb::Control*> controls = form.Controls();
    for (vb::Control* c : controls) {
        vb::Kind k = c->kind();
        if (k == vb::Kind::Line || k == vb::Kind::HScrollBar || k == vb::Kind::VScrollBar) continue;
        kelResumeNext([&] { applyDesignFont(*c); });
    }
}

void kelSizeForScreen(vb::Form& form, bool keepShape) {
    if (gbNoResize) return;
    WindowSlot& slot = gudtWindowSlots(20);
    slot.ScaledWidth = slot.DefaultWidth = vb::CInt(form.Width());
    slot.ScaledHeight = slot.DefaultHeight = vb::CInt(form.Height());
    slot.WindowHandle = static_cast<vb::Long>(form.hWnd());
    double fx = std::max(1.0, static_cast<double>(vb::Screen.Width()) / vb::Screen.TwipsPerPixelX() / 800.0);
    double fy = std::max(1.0, static_cast<double>(vb::Screen.Height()) / vb::Screen.TwipsPerPixelY() / 600.0);
    if (keepShape) fx = fy = std::min(fx, fy);
    form.setWidth(static_cast<vb::Single>(form.Width() * fx));
    form.setHeight(static_cast<vb::Single>(form.Height() * fy));
    CenterForm(form);
    kelScaleForm(form, slot);
}

void kelSizeDialog(vb::Form& form) { kelSizeForScreen(form, false); }

}  // namespace keldar
