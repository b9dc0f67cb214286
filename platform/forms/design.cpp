/*
 * Builds the plain values that describe controls and forms; no widget is created here and no state
 * is shared between calls. Every control function goes through entry(), which sets name, kind,
 * place, size and caption and leaves the other fields at their struct defaults; some then fill in
 * fields particular to their kind. The chained modifiers run on the returned value afterwards, so
 * they override what was set here. childForm() and mdiForm() start from form() in the same way.
 */
#include "platform/forms/design.h"

namespace vb {

namespace {
// Nothing is checked: an empty name or a negative size is stored as given. The strings are taken
// by value and moved, so callers should pass theirs with std::move to avoid a copy.
ControlDesign entry(std::string name, Kind k, Single l, Single t, Single w, Single h, std::string caption = "") {
    ControlDesign s;
    s.name = std::move(name);
    s.kind = k;
    s.left = l;
    s.top = t;
    s.width = w;
    s.height = h;
    s.caption = std::move(caption);
    return s;
}
}  // namespace

ControlDesign label(std::string name, Single left, Single top, Single width, Single height, std::string caption) {
    return entry(std::move(name), Kind::Label, left, top, width, height, std::move(caption));
}
ControlDesign button(std::string name, Single left, Single top, Single width, Single height, std::string caption) {
    return entry(std::move(name), Kind::CommandButton, left, top, width, height, std::move(caption));
}
ControlDesign checkBox(std::string name, Single left, Single top, Single width, Single height, std::string caption) {
    return entry(std::move(name), Kind::CheckBox, left, top, width, height, std::move(caption));
}
ControlDesign optionButton(std::string name, Single left, Single top, Single width, Single height,
                           std::string caption) {
    return entry(std::move(name), Kind::OptionButton, left, top, width, height, std::move(caption));
}
ControlDesign frame(std::string name, Single left, Single top, Single width, Single height, std::string caption) {
    return entry(std::move(name), Kind::Frame, left, top, width, height, std::move(caption));
}
// The text travels in the caption field, since the entry has no separate one for it.
ControlDesign textBox(std::string name, Single left, Single top, Single width, Single height, std::string text) {
    return entry(std::move(name), Kind::TextBox, left, top, width, height, std::move(text));
}
ControlDesign listBox(std::string name, Single left, Single top, Single width, Single height) {
    return entry(std::move(name), Kind::ListBox, left, top, width, height);
}
ControlDesign comboBox(std::string name, Single left, Single top, Single width, Single height, Integer style,
                       std::string text) {
    ControlDesign s = entry(std::move(name), Kind::ComboBox, left, top, width, height, std::move(text));
    s.style = style;
    return s;
}
ControlDesign hScrollBar(std::string name, Single left, Single top, Single width, Single height) {
    return entry(std::move(name), Kind::HScrollBar, left, top, width, height);
}
ControlDesign vScrollBar(std::string name, Single left, Single top, Single width, Single height) {
    return entry(std::move(name), Kind::VScrollBar, left, top, width, height);
}
ControlDesign pictureBox(std::string name, Single left, Single top, Single width, Single height) {
    return entry(std::move(name), Kind::PictureBox, left, top, width, height);
}
ControlDesign image(std::string name, Single left, Single top, Single width, Single height) {
    return entry(std::move(name), Kind::Image, left, top, width, height);
}
// The kind parameter is the figure to draw, not the Kind enum; withShape() writes the same field.
ControlDesign shape(std::string name, Single left, Single top, Single width, Single height, Integer kind) {
    ControlDesign s = entry(std::move(name), Kind::Shape, left, top, width, height);
    s.shape = kind;
    return s;
}
// The end points alone place a line, and the usual rectangle stays zero. With 0, 60, 3000, 60 it
// runs level for 3000 twips, a little over two inches at 1440 to the inch.
ControlDesign line(std::string name, Single x1, Single y1, Single x2, Single y2) {
    ControlDesign s = entry(std::move(name), Kind::Line, 0, 0, 0, 0);
    s.x1 = x1;
    s.y1 = y1;
    s.x2 = x2;
    s.y2 = y2;
    return s;
}
// A later every() replaces the interval and disabled() clears the flag given here.
ControlDesign timer(std::string name, Long intervalMs, bool enabled) {
    ControlDesign s = entry(std::move(name), Kind::Timer, 0, 0, 0, 0);
    s.interval = intervalMs;
    s.enabled = enabled;
    return s;
}
ControlDesign tabControl(std::string name, Single left, Single top, Single width, Single height,
                         std::vector<std::string> tabs) {
    ControlDesign s = entry(std::move(name), Kind::SSTab, left, top, width, height);
    s.tabs = std::move(tabs);
    return s;
}
ControlDesign commonDialog(std::string name) { return entry(std::move(name), Kind::CommonDialog, 0, 0, 0, 0); }
ControlDesign driveList(std::string name, Single left, Single top, Single width, Single height) {
    return entry(std::move(name), Kind::DriveListBox, left, top, width, height);
}
ControlDesign dirList(std::string name, Single left, Single top, Single width, Single height) {
    return entry(std::move(name), Kind::DirListBox, left, top, width, height);
}
// The caption is stored unchanged, even "-", and the container stays empty until in() names a
// parent.
ControlDesign menu(std::string name, std::string caption) {
    return entry(std::move(name), Kind::Menu, 0, 0, 0, 0, std::move(caption));
}

// Left and top stay unset until at(), and entries stays empty until controls(), which replaces the
// whole list rather than adding to it.
FormDesign form(std::string name, std::string caption, Single width, Single height) {
    FormDesign d;
    d.name = std::move(name);
    d.caption = std::move(caption);
    d.width = width;
    d.height = height;
    return d;
}

// Gives the same result as form() followed by mdiChildWindow().
FormDesign childForm(std::string name, std::string caption, Single width, Single height) {
    FormDesign d = form(std::move(name), std::move(caption), width, height);
    d.mdiChild = true;
    return d;
}

FormDesign mdiForm(std::string name, std::string caption) {
    // 9600 by 7200 twips is 640 by 480 pixels at 96 dpi, where a pixel is 15 twips.
    FormDesign d = form(std::move(name), std::move(caption), 9600, 7200);
    d.isMDIForm = true;
    // Replaces the button face default; a chained back() still wins.
    d.backColor = vbApplicationWorkspace;
    return d;
}

}  // namespace vb
