#pragma once
// A form's design: the form's own settings and one table of control entries, written in the form's
// source file the way Visual Basic's form files hold them. The layer turns the table into
// widgets when the form loads. Places and sizes are twips, as designed, whatever the scale mode of
// the container; colours are &H00BBGGRR& values.
//
//   const vb::FormDesign kDesign = vb::form("frmTopmostInfo", "Combat Paused...", 3600, 1050)
//       .fixedDialog().noControlBox().keyPreviewOn()
//       .controls({
//           vb::label("lblInfo", 75, 60, 3480, 630, "Combat has been paused..."),
//           vb::button("cmdOK", 2355, 720, 1185, 315, "&OK").isDefault(),
//       });
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/colors.h"
#include "platform/forms/fonts.h"
#include "platform/vb/constants.h"
#include "platform/vb/types.h"

namespace vb {

enum class Kind {
    Form,
    Label,
    CommandButton,
    CheckBox,
    OptionButton,
    Frame,
    TextBox,
    ListBox,
    ComboBox,
    HScrollBar,
    VScrollBar,
    PictureBox,
    Image,
    Shape,
    Line,
    Timer,
    SSTab,
    CommonDialog,
    DriveListBox,
    DirListBox,
    Menu,
};
const char* kindName(Kind k);

struct ControlDesign {
    std::string name;
    Kind kind = Kind::Label;
    std::string caption;  // Caption, Text or the menu entry's text
    Single left = 0, top = 0, width = 0, height = 0;
    Integer arrayIndex = -1;                   // element of a control array; -1 for a single control
    std::string container;                     // a picture box, frame, tab control or menu; empty for the form
    Integer containerIndex = -1;               // the container's element when it is an array
    Integer tab = -1;                          // page of a tab control container
    std::optional<FontDesc> font;              // unset: the form's font
    std::optional<bool> fontBold, fontItalic;  // on top of the font
    std::optional<Long> foreColor, backColor;
    std::string tag;
    bool visible = true, enabled = true;
    Integer alignment = 0;
    Integer borderStyle = -1;  // -1: the kind's default
    Integer backStyle = -1;
    bool autoSize = false, autoRedraw = false, stretch = false, wordWrap = false;
    bool defaultButton = false, cancelButton = false, checked = false;
    bool multiLine = false, locked = false, sorted = false, integralHeight = true;
    Integer scrollBars = 0, maxLength = 0, style = 0;
    char passwordChar = 0;
    Integer scaleMode = vbTwips;
    Integer value = 0, min = 0, max = 32767, smallChange = 1, largeChange = 1;
    Long interval = 0;
    std::vector<std::string> tabs;
    Single tabHeight = 300;
    Integer alignEdge = vbAlignNone;
    Integer mousePointer = 0;
    Integer dragMode = vbManual;
    Integer shape = vbShapeRectangle, borderWidth = 1, fillStyle = vbFSTransparent;
    Long borderColor = vbBlack, fillColor = vbBlack;
    Single x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    // Laid out by hand: one modifier a line.
    // clang-format off
    // Modifiers, each returning the entry so they chain in the table.
    ControlDesign& index(Integer element) { arrayIndex = element; return *this; }
    ControlDesign& in(std::string containerName, Integer containerElement = -1) {
        container = std::move(containerName);
        containerIndex = containerElement;
        return *this;
    }
    ControlDesign& onTab(std::string tabControl, Integer page) {
        container = std::move(tabControl);
        tab = page;
        return *this;
    }
    ControlDesign& withFont(std::string fontName, Single size, bool isBold = false, bool isItalic = false) {
        font = FontDesc{std::move(fontName), size, isBold, isItalic};
        return *this;
    }
    ControlDesign& bold(bool b = true) { fontBold = b; return *this; }
    ControlDesign& italic(bool b = true) { fontItalic = b; return *this; }
    ControlDesign& fore(Long c) { foreColor = c; return *this; }
    ControlDesign& back(Long c) { backColor = c; return *this; }
    ControlDesign& transparent() { backStyle = vbTransparent; return *this; }
    ControlDesign& opaque() { backStyle = vbOpaque; return *this; }
    ControlDesign& align(Integer a) { alignment = a; return *this; }
    ControlDesign& centred() { alignment = vbCenter; return *this; }
    ControlDesign& rightAligned() { alignment = vbRightJustify; return *this; }
    ControlDesign& border(Integer b = vbFixedSingle) { borderStyle = b; return *this; }
    ControlDesign& noBorder() { borderStyle = 0; return *this; }
    ControlDesign& hidden() { visible = false; return *this; }
    ControlDesign& disabled() { enabled = false; return *this; }
    ControlDesign& withTag(std::string t) { tag = std::move(t); return *this; }
    ControlDesign& isDefault() { defaultButton = true; return *this; }
    ControlDesign& isCancel() { cancelButton = true; return *this; }
    ControlDesign& isChecked(bool c = true) { checked = c; return *this; }
    ControlDesign& autoSized() { autoSize = true; return *this; }
    ControlDesign& keepsDrawing() { autoRedraw = true; return *this; }
    ControlDesign& pixels() { scaleMode = vbPixels; return *this; }
    ControlDesign& stretched() { stretch = true; return *this; }
    ControlDesign& wraps() { wordWrap = true; return *this; }
    ControlDesign& multiLined(Integer bars = vbSBNone) {
        multiLine = true;
        scrollBars = bars;
        return *this;
    }
    ControlDesign& readOnly() { locked = true; return *this; }
    ControlDesign& isSorted() { sorted = true; return *this; }
    ControlDesign& noIntegralHeight() { integralHeight = false; return *this; }
    ControlDesign& withMaxLength(Integer n) { maxLength = n; return *this; }
    ControlDesign& password(char c = 'X') { passwordChar = c; return *this; }
    ControlDesign& withStyle(Integer s) { style = s; return *this; }
    ControlDesign& withValue(Integer v) { value = v; return *this; }
    ControlDesign& range(Integer lo, Integer hi) { min = lo; max = hi; return *this; }
    ControlDesign& steps(Integer small, Integer large) { smallChange = small; largeChange = large; return *this; }
    ControlDesign& every(Long ms) { interval = ms; return *this; }
    ControlDesign& withTabHeight(Single h) { tabHeight = h; return *this; }
    ControlDesign& aligned(Integer a) { alignEdge = a; return *this; }
    ControlDesign& pointer(Integer p) { mousePointer = p; return *this; }
    ControlDesign& automaticDrag() { dragMode = vbAutomatic; return *this; }
    ControlDesign& withShape(Integer s) { shape = s; return *this; }
    ControlDesign& withBorder(Integer styleOfBorder, Integer widthOfBorder, Long colour) {
        borderStyle = styleOfBorder;
        borderWidth = widthOfBorder;
        borderColor = colour;
        return *this;
    }
    ControlDesign& filled(Long colour) { fillStyle = vbFSSolid; fillColor = colour; return *this; }
    // clang-format on
};

// Control entries by kind: name, then place and size in twips, then the caption or text.
ControlDesign label(std::string name, Single left, Single top, Single width, Single height, std::string caption = "");
ControlDesign button(std::string name, Single left, Single top, Single width, Single height, std::string caption);
ControlDesign checkBox(std::string name, Single left, Single top, Single width, Single height, std::string caption);
ControlDesign optionButton(std::string name, Single left, Single top, Single width, Single height, std::string caption);
ControlDesign frame(std::string name, Single left, Single top, Single width, Single height, std::string caption = "");
ControlDesign textBox(std::string name, Single left, Single top, Single width, Single height, std::string text = "");
ControlDesign listBox(std::string name, Single left, Single top, Single width, Single height);
ControlDesign comboBox(std::string name, Single left, Single top, Single width, Single height,
                       Integer style = vbComboDropDown, std::string text = "");
ControlDesign hScrollBar(std::string name, Single left, Single top, Single width, Single height);
ControlDesign vScrollBar(std::string name, Single left, Single top, Single width, Single height);
ControlDesign pictureBox(std::string name, Single left, Single top, Single width, Single height);
ControlDesign image(std::string name, Single left, Single top, Single width, Single height);
ControlDesign shape(std::string name, Single left, Single top, Single width, Single height,
                    Integer kind = vbShapeRectangle);
ControlDesign line(std::string name, Single x1, Single y1, Single x2, Single y2);
ControlDesign timer(std::string name, Long intervalMs, bool enabled = true);
ControlDesign tabControl(std::string name, Single left, Single top, Single width, Single height,
                         std::vector<std::string> tabs);
ControlDesign commonDialog(std::string name);
ControlDesign driveList(std::string name, Single left, Single top, Single width, Single height);
ControlDesign dirList(std::string name, Single left, Single top, Single width, Single height);
// A menu entry: a top-level menu without container, an entry .in() its menu; "-" is a separator.
ControlDesign menu(std::string name, std::string caption);

struct FormDesign {
    std::string name;
    std::string caption;
    // The client area's size in twips, as the design gives it; the window adds its frame.
    Single width = 4800, height = 3600;
    std::optional<Single> left, top;  // unset: centred (top-level) or at the corner (child)
    bool mdiChild = false;
    bool isMDIForm = false;
    Integer borderStyle = vbSizable;
    bool controlBox = true, minButton = true, maxButton = true, showInTaskbar = true;
    bool keyPreview = false;
    Long backColor = vbButtonFace;
    Long foreColor = vbButtonText;
    FontDesc font;
    Integer scaleMode = vbTwips;
    bool autoRedraw = false;
    Integer windowState = vbNormal;
    Long helpContextID = 0;
    Integer mousePointer = 0;
    std::vector<ControlDesign> entries;

    // Laid out by hand: one modifier a line.
    // clang-format off
    FormDesign& at(Single l, Single t) { left = l; top = t; return *this; }
    FormDesign& mdiChildWindow() { mdiChild = true; return *this; }
    FormDesign& border(Integer b) { borderStyle = b; return *this; }
    FormDesign& fixedSingle() { borderStyle = vbFixedSingle; return *this; }
    FormDesign& fixedDialog() { borderStyle = vbFixedDialog; minButton = maxButton = false; return *this; }
    FormDesign& noBorder() { borderStyle = vbBSNone; return *this; }
    FormDesign& noControlBox() { controlBox = false; minButton = maxButton = false; return *this; }
    FormDesign& noMinMax() { minButton = maxButton = false; return *this; }
    FormDesign& notInTaskbar() { showInTaskbar = false; return *this; }
    FormDesign& keyPreviewOn() { keyPreview = true; return *this; }
    FormDesign& back(Long c) { backColor = c; return *this; }
    FormDesign& fore(Long c) { foreColor = c; return *this; }
    // clang-format on
    FormDesign& withFont(std::string fontName, Single size, bool isBold = false, bool isItalic = false) {
        font = FontDesc{std::move(fontName), size, isBold, isItalic};
        return *this;
    }
    FormDesign& pixels() {
        scaleMode = vbPixels;
        return *this;
    }
    FormDesign& keepsDrawing() {
        autoRedraw = true;
        return *this;
    }
    FormDesign& state(Integer s) {
        windowState = s;
        return *this;
    }
    FormDesign& helpContext(Long id) {
        helpContextID = id;
        return *this;
    }
    FormDesign& controls(std::vector<ControlDesign> list) {
        entries = std::move(list);
        return *this;
    }
};

// A form (name, caption, client width and height in twips), an MDI child window, and the MDI frame.
FormDesign form(std::string name, std::string caption, Single width, Single height);
FormDesign childForm(std::string name, std::string caption, Single width, Single height);
FormDesign mdiForm(std::string name, std::string caption);

}  // namespace vb
