#pragma once
// A form's design: the form's own settings and one table of control specs, written in the form's
// source file the way the original platform's form files hold them. The layer turns the table into
// widgets when the form loads. Places and sizes are twips, as designed, whatever the scale mode of
// the container; colours are &H00BBGGRR& values.
//
//   const vb::FormDesign kDesign = vb::form("frmTopmostInfo", "Combat Paused...", 3600, 1050)
//       .fixedDialog().noControlBox().keyPreview()
//       .controls({
//           vb::label("lblInfo", 75, 60, 3480, 630, "Combat has been paused..."),
//           vb::button("cmdOK", 2355, 720, 1185, 315, "&OK").isDefault(),
//       });
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/colors.h"
#include "platform/forms/constants.h"
#include "platform/forms/fonts.h"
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

struct ControlSpec {
    std::string name;
    Kind kind = Kind::Label;
    std::string caption;  // Caption, Text or the menu entry's text
    Single left = 0, top = 0, width = 0, height = 0;
    Integer arrayIndex = -1;  // element of a control array; -1 for a single control
    std::string container;  // a picture box, frame, tab control or menu; empty for the form
    Integer containerIndex = -1;  // the container's element when it is an array
    Integer tab = -1;  // page of a tab control container
    std::optional<FontSpec> font;  // unset: the form's font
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
    Integer tabIndex = -1;
    bool tabStop = true;

    // Modifiers, each returning the spec so they chain in the table.
    ControlSpec& index(Integer element) { arrayIndex = element; return *this; }
    ControlSpec& in(std::string containerName, Integer containerElement = -1) {
        container = std::move(containerName);
        containerIndex = containerElement;
        return *this;
    }
    ControlSpec& onTab(std::string tabControl, Integer page) {
        container = std::move(tabControl);
        tab = page;
        return *this;
    }
    ControlSpec& withFont(std::string fontName, Single size, bool isBold = false, bool isItalic = false) {
        font = FontSpec{std::move(fontName), size, isBold, isItalic};
        return *this;
    }
    ControlSpec& bold(bool b = true) { fontBold = b; return *this; }
    ControlSpec& italic(bool b = true) { fontItalic = b; return *this; }
    ControlSpec& fore(Long c) { foreColor = c; return *this; }
    ControlSpec& back(Long c) { backColor = c; return *this; }
    ControlSpec& transparent() { backStyle = vbTransparent; return *this; }
    ControlSpec& opaque() { backStyle = vbOpaque; return *this; }
    ControlSpec& align(Integer a) { alignment = a; return *this; }
    ControlSpec& centred() { alignment = vbCenter; return *this; }
    ControlSpec& rightAligned() { alignment = vbRightJustify; return *this; }
    ControlSpec& border(Integer b = vbFixedSingle) { borderStyle = b; return *this; }
    ControlSpec& noBorder() { borderStyle = 0; return *this; }
    ControlSpec& hidden() { visible = false; return *this; }
    ControlSpec& disabled() { enabled = false; return *this; }
    ControlSpec& withTag(std::string t) { tag = std::move(t); return *this; }
    ControlSpec& isDefault() { defaultButton = true; return *this; }
    ControlSpec& isCancel() { cancelButton = true; return *this; }
    ControlSpec& isChecked(bool c = true) { checked = c; return *this; }
    ControlSpec& autoSized() { autoSize = true; return *this; }
    ControlSpec& keepsDrawing() { autoRedraw = true; return *this; }
    ControlSpec& pixels() { scaleMode = vbPixels; return *this; }
    ControlSpec& stretched() { stretch = true; return *this; }
    ControlSpec& wraps() { wordWrap = true; return *this; }
    ControlSpec& multiLined(Integer bars = vbSBNone) {
        multiLine = true;
        scrollBars = bars;
        return *this;
    }
    ControlSpec& readOnly() { locked = true; return *this; }
    ControlSpec& isSorted() { sorted = true; return *this; }
    ControlSpec& noIntegralHeight() { integralHeight = false; return *this; }
    ControlSpec& withMaxLength(Integer n) { maxLength = n; return *this; }
    ControlSpec& password(char c = 'X') { passwordChar = c; return *this; }
    ControlSpec& withStyle(Integer s) { style = s; return *this; }
    ControlSpec& withValue(Integer v) { value = v; return *this; }
    ControlSpec& range(Integer lo, Integer hi) { min = lo; max = hi; return *this; }
    ControlSpec& steps(Integer small, Integer large) { smallChange = small; largeChange = large; return *this; }
    ControlSpec& every(Long ms) { interval = ms; return *this; }
    ControlSpec& withTabHeight(Single h) { tabHeight = h; return *this; }
    ControlSpec& aligned(Integer a) { alignEdge = a; return *this; }
    ControlSpec& pointer(Integer p) { mousePointer = p; return *this; }
    ControlSpec& automaticDrag() { dragMode = vbAutomatic; return *this; }
    ControlSpec& withShape(Integer s) { shape = s; return *this; }
    ControlSpec& withBorder(Integer styleOfBorder, Integer widthOfBorder, Long colour) {
        borderStyle = styleOfBorder;
        borderWidth = widthOfBorder;
        borderColor = colour;
        return *this;
    }
    ControlSpec& filled(Long colour) { fillStyle = vbFSSolid; fillColor = colour; return *this; }
    ControlSpec& noTabStop() { tabStop = false; return *this; }
};

// Control specs by kind: name, then place and size in twips, then the caption or text.
ControlSpec label(std::string name, Single left, Single top, Single width, Single height, std::string caption = "");
ControlSpec button(std::string name, Single left, Single top, Single width, Single height, std::string caption);
ControlSpec checkBox(std::string name, Single left, Single top, Single width, Single height, std::string caption);
ControlSpec optionButton(std::string name, Single left, Single top, Single width, Single height, std::string caption);
ControlSpec frame(std::string name, Single left, Single top, Single width, Single height, std::string caption = "");
ControlSpec textBox(std::string name, Single left, Single top, Single width, Single height, std::string text = "");
ControlSpec listBox(std::string name, Single left, Single top, Single width, Single height);
ControlSpec comboBox(std::string name, Single left, Single top, Single width, Single height,
                     Integer style = vbComboDropDown, std::string text = "");
ControlSpec hScrollBar(std::string name, Single left, Single top, Single width, Single height);
ControlSpec vScrollBar(std::string name, Single left, Single top, Single width, Single height);
ControlSpec pictureBox(std::string name, Single left, Single top, Single width, Single height);
ControlSpec image(std::string name, Single left, Single top, Single width, Single height);
ControlSpec shape(std::string name, Single left, Single top, Single width, Single height, Integer kind = vbShapeRectangle);
ControlSpec line(std::string name, Single x1, Single y1, Single x2, Single y2);
ControlSpec timer(std::string name, Long intervalMs, bool enabled = true);
ControlSpec tabControl(std::string name, Single left, Single top, Single width, Single height, std::vector<std::string> tabs);
ControlSpec commonDialog(std::string name);
ControlSpec driveList(std::string name, Single left, Single top, Single width, Single height);
ControlSpec dirList(std::string name, Single left, Single top, Single width, Single height);
// A menu entry: a top-level menu without container, an entry .in() its menu; "-" is a separator.
ControlSpec menu(std::string name, std::string caption);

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
    FontSpec font;
    Integer scaleMode = vbTwips;
    bool autoRedraw = false;
    Integer windowState = vbNormal;
    Long helpContextID = 0;
    Integer mousePointer = 0;
    std::vector<ControlSpec> specs;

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
    FormDesign& withFont(std::string fontName, Single size, bool isBold = false, bool isItalic = false) {
        font = FontSpec{std::move(fontName), size, isBold, isItalic};
        return *this;
    }
    FormDesign& pixels() { scaleMode = vbPixels; return *this; }
    FormDesign& keepsDrawing() { autoRedraw = true; return *this; }
    FormDesign& state(Integer s) { windowState = s; return *this; }
    FormDesign& helpContext(Long id) { helpContextID = id; return *this; }
    FormDesign& controls(std::vector<ControlSpec> list) { specs = std::move(list); return *this; }
};

// A form (name, caption, client width and height in twips), an MDI child window, and the MDI frame.
FormDesign form(std::string name, std::string caption, Single width, Single height);
FormDesign childForm(std::string name, std::string caption, Single width, Single height);
FormDesign mdiForm(std::string name, std::string caption);

}  // namespace vb
