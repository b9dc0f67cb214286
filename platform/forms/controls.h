#pragma once
// The control kinds. Each has a constructor for a form member bound by name and one for the
// layer (array elements and design controls no member names).
#include <QImage>
#include <QPointer>
#include <QRect>

#include <deque>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/drawing.h"

class QTimer;

namespace vb {

namespace detail {
class TabRows;
}

#define VB_CONTROL_KIND(Class, K)                                               \
public:                                                                         \
    static constexpr Kind kKind = Kind::K;                                      \
    Class(Form* owner, std::string name) : Control(owner, std::move(name)) {}   \
    Class(std::string name, Integer index) : Control(std::move(name), index) {} \
    Kind kind() const override { return kKind; }

// A text on the form. Setting Caption raises Change (labels serve as message ports).
class Label : public Control {
    VB_CONTROL_KIND(Label, Label)
    std::string Caption() const override { return caption_; }
    void setCaption(const std::string& caption) override;
    Integer Alignment() const { return alignment_; }
    void setAlignment(Integer a);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    Integer BackStyle() const { return backStyle_; }
    void setBackStyle(Integer s);
    Integer BorderStyle() const { return borderStyle_; }
    void setBorderStyle(Integer s);
    bool UseMnemonic() const { return useMnemonic_; }
    void setUseMnemonic(bool on);
    win32::HWND hWnd() const override { unsupported(); }
    void copyFrom(const Control& other) override;

    Event<> Change;

    // The layer's side.
    void paintLabel(QWidget* w);

protected:
    QWidget* makeWidget(QWidget* parent) override;
    void readDesign(const ControlDesign& entry) override;
    void applyFont() override;

private:
    void fit();
    std::string caption_;
    Integer alignment_ = vbLeftJustify;
    bool autoSize_ = false, wordWrap_ = false, useMnemonic_ = true;
    Integer backStyle_ = vbOpaque, borderStyle_ = 0;
};

// A push button; "&" marks its access key. Enter clicks the Default button, Esc the Cancel one.
class CommandButton : public Control {
    VB_CONTROL_KIND(CommandButton, CommandButton)
    std::string Caption() const override { return caption_; }
    void setCaption(const std::string& caption) override;
    bool Default() const { return default_; }
    void setDefault(bool on);
    bool Cancel() const { return cancel_; }
    void setCancel(bool on) { cancel_ = on; }
    // Setting Value to true clicks the button.
    void setValue(bool on);
    Integer Style() const { return style_; }
    void copyFrom(const Control& other) override;

protected:
    void applyKindState() override;
    QWidget* makeWidget(QWidget* parent) override;
    void readDesign(const ControlDesign& entry) override;
    void applyColors() override;

private:
    std::string caption_;
    bool default_ = false, cancel_ = false;
    Integer style_ = 0;
};

// Value 0 unchecked, 1 checked, 2 grayed; a change of Value, by the user or by code, raises Click.
class CheckBox : public Control {
    VB_CONTROL_KIND(CheckBox, CheckBox)
    std::string Caption() const override { return caption_; }
    void setCaption(const std::string& caption) override;
    Integer Value() const { return value_; }
    void setValue(Integer v);
    Integer Alignment() const { return alignment_; }
    void copyFrom(const Control& other) override;

    // The layer's side: the user toggled the box.
    void userToggled();

protected:
    void applyKindState() override { show(); }
    // A caption too long for one line wraps at spaces when the box is tall enough for two.
    void applyGeometry() override;
    void applyFont() override;
    QWidget* makeWidget(QWidget* parent) override;
    void readDesign(const ControlDesign& entry) override;

private:
    void show();
    std::string caption_;
    Integer value_ = 0, alignment_ = vbLeftJustify;
};

// One of the option buttons of a container: setting Value true, by the user or by code, clears
// the others of the same container and raises Click.
class OptionButton : public Control {
    VB_CONTROL_KIND(OptionButton, OptionButton)
    std::string Caption() const override { return caption_; }
    void setCaption(const std::string& caption) override;
    bool Value() const { return value_; }
    void setValue(bool v);
    Integer Alignment() const { return alignment_; }
    void copyFrom(const Control& other) override;

    void userChose();

protected:
    void applyKindState() override { show(); }
    void applyGeometry() override;
    void applyFont() override;
    QWidget* makeWidget(QWidget* parent) override;
    void readDesign(const ControlDesign& entry) override;

private:
    void show();
    // Sets Value, clearing the other option buttons of the same container and tab page.
    void choose();
    std::string caption_;
    bool value_ = false;
    Integer alignment_ = vbLeftJustify;
};

// A framed group with a caption; a container.
class Frame : public Control {
    VB_CONTROL_KIND(Frame, Frame)
    std::string Caption() const override { return caption_; }
    void setCaption(const std::string& caption) override;
    Integer BorderStyle() const { return borderStyle_; }
    void copyFrom(const Control& other) override;

protected:
    void applyKindState() override;
    QWidget* makeWidget(QWidget* parent) override;
    void readDesign(const ControlDesign& entry) override;

private:
    std::string caption_;
    Integer borderStyle_ = 1;
};

// An edit box. Text set by code or typed raises Change. MaxLength counts bytes of the code page;
// characters the code page cannot hold are not taken.
class TextBox : public Control {
    VB_CONTROL_KIND(TextBox, TextBox)
    std::string Text() const override;
    void setText(const std::string& text) override;
    Integer MaxLength() const { return maxLength_; }
    void setMaxLength(Integer n);
    std::string PasswordChar() const { return passwordChar_ ? std::string(1, passwordChar_) : std::string(); }
    void setPasswordChar(const std::string& c);
    bool MultiLine() const { return multiLine_; }
    bool Locked() const { return locked_; }
    void setLocked(bool on);
    Integer Alignment() const { return alignment_; }
    Long SelStart() const;
    Long SelLength() const;
    std::string SelText() const;
    void setSelStart(Long start);
    void setSelLength(Long length);
    void setSelText(const std::string& text);
    void copyFrom(const Control& other) override;

    Event<> Change;

    void userEdited();

protected:
    void applyKindState() override;
    bool applying_ = false;
    QWidget* makeWidget(QWidget* parent) override;
    void readDesign(const ControlDesign& entry) override;
    void applyColors() override { applyFieldColors(); }

private:
    std::string text_;
    Integer maxLength_ = 0;
    char passwordChar_ = 0;
    bool multiLine_ = false, locked_ = false;
    Integer scrollBars_ = 0, alignment_ = vbLeftJustify;
    Long selStart_ = 0, selLength_ = 0;
};

// The list functions shared by list boxes and combo boxes.
class ListControl : public Control {
public:
    using Control::Control;
    // Adds at the end, at the sorted place, or at index.
    void AddItem(const std::string& item, Integer index = -1);
    void RemoveItem(Integer index);
    void Clear();
    std::string List(Integer index) const;
    void setList(Integer index, const std::string& item);
    Integer ListCount() const { return static_cast<Integer>(items_.size()); }
    Long ItemData(Integer index) const;
    void setItemData(Integer index, Long data);
    Integer NewIndex() const { return newIndex_; }
    Integer ListIndex() const { return listIndex_; }
    // Setting ListIndex from code selects the entry and raises Click, as a choice by the user does.
    void setListIndex(Integer index);
    bool Sorted() const { return sorted_; }
    void copyFrom(const Control& other) override;

    // The layer's side: the user chose an entry.
    void userSelected(int row);

protected:
    void applyKindState() override;
    // The selection changed (by code or by the user), before Click.
    virtual void selectionChanged() {}
    bool applying_ = false;
    struct Item {
        std::string text;
        Long data = 0;
    };
    virtual void widgetInsert(int row, const std::string& text) = 0;
    virtual void widgetRemove(int row) = 0;
    virtual void widgetClear() = 0;
    virtual void widgetSetText(int row, const std::string& text) = 0;
    virtual void widgetSelect(int row) = 0;
    void readListDesign(const ControlDesign& entry);
    void fillWidget();
    void checkIndex(Integer index) const;
    // A deque: lists filled from the top (the newest first) insert at the front.
    std::deque<Item> items_;
    Integer listIndex_ = -1;
    Integer newIndex_ = -1;
    bool sorted_ = false;
};

class ListBox : public ListControl {
public:
    static constexpr Kind kKind = Kind::ListBox;
    ListBox(Form* owner, std::string name) : ListControl(owner, std::move(name)) {}
    ListBox(std::string name, Integer index) : ListControl(std::move(name), index) {}
    Kind kind() const override { return kKind; }
    std::string Text() const override;
    Integer TopIndex() const;
    void setTopIndex(Integer index);
    bool Selected(Integer index) const;
    void setSelected(Integer index, bool on);
    bool IntegralHeight() const { return integralHeight_; }
    // An entry wider than the list goes on over more rows (set in the design with .wraps()).
    bool wrapsEntries() const { return wrapEntries_; }

    // The layer's side: brings the widget up to the entries when changes to a long list are
    // waiting (before anything reads or shows the widget).
    void syncWidget();

protected:
    QWidget* makeWidget(QWidget* parent) override;
    void readDesign(const ControlDesign& entry) override;
    void copyFrom(const Control& other) override;
    void applyColors() override { applyFieldColors(); }
    void widgetInsert(int row, const std::string& text) override;
    void widgetRemove(int row) override;
    void widgetClear() override;
    void widgetSetText(int row, const std::string& text) override;
    void widgetSelect(int row) override;

private:
    // Whether a change goes to the widget later, in one piece; true once it is waiting.
    bool deferred();
    // Selects the row in the widget and scrolls it into view.
    void showSelected(int row);
    // Keeps a change for the widget.
    void wait(int row, bool insert, bool remove, const std::string& text);
    bool integralHeight_ = true;
    bool wrapEntries_ = false;
    bool stale_ = false, syncPosted_ = false;
    // The changes waiting, while few enough to be replayed one by one (else the list is rebuilt).
    struct Change {
        int row;
        bool insert, remove;
        std::string text;
    };
    std::vector<Change> waiting_;
    bool rebuild_ = false;
};

// Style 0 an editable drop-down, 1 a simple combo, 2 a drop-down list without typing. Its height
// follows its font.
class ComboBox : public ListControl {
public:
    static constexpr Kind kKind = Kind::ComboBox;
    ComboBox(Form* owner, std::string name) : ListControl(owner, std::move(name)) {}
    ComboBox(std::string name, Integer index) : ListControl(std::move(name), index) {}
    Kind kind() const override { return kKind; }
    Integer Style() const { return style_; }
    // The edit text (the chosen entry for a drop-down list); settable even while disabled.
    std::string Text() const override;
    void setText(const std::string& text) override;
    void copyFrom(const Control& other) override;

    Event<> Change;

    void userEdited();

protected:
    void applyKindState() override;
    void selectionChanged() override;
    QWidget* makeWidget(QWidget* parent) override;
    void readDesign(const ControlDesign& entry) override;
    void applyColors() override { applyFieldColors(); }
    void widgetInsert(int row, const std::string& text) override;
    void widgetRemove(int row) override;
    void widgetClear() override;
    void widgetSetText(int row, const std::string& text) override;
    void widgetSelect(int row) override;

private:
    Integer style_ = vbComboDropDown;
    std::string text_;
};

// Scroll bars: Change when the value changes (set by code, by a click or at the end of a thumb
// drag), Scroll while the thumb is dragged.
class ScrollBar : public Control {
public:
    using Control::Control;
    Integer Min() const { return min_; }
    Integer Max() const { return max_; }
    Integer Value() const { return value_; }
    Integer SmallChange() const { return small_; }
    Integer LargeChange() const { return large_; }
    void setMin(Integer v);
    void setMax(Integer v);
    // "Invalid property value" (380) outside Min to Max.
    void setValue(Integer v);
    void setSmallChange(Integer v);
    void setLargeChange(Integer v);
    bool hasFont() const override { return false; }
    void copyFrom(const Control& other) override;

    Event<> Change;
    Event<> Scroll;

    void userScrolled(int value, bool tracking);

protected:
    void applyKindState() override;
    bool applying_ = false;
    QWidget* makeScrollBar(QWidget* parent, bool horizontal);
    void readDesign(const ControlDesign& entry) override;
    void applyRange();

private:
    Integer min_ = 0, max_ = 32767, value_ = 0, small_ = 1, large_ = 1;
};

class HScrollBar : public ScrollBar {
public:
    static constexpr Kind kKind = Kind::HScrollBar;
    HScrollBar(Form* owner, std::string name) : ScrollBar(owner, std::move(name)) {}
    HScrollBar(std::string name, Integer index) : ScrollBar(std::move(name), index) {}
    Kind kind() const override { return kKind; }

protected:
    QWidget* makeWidget(QWidget* parent) override { return makeScrollBar(parent, true); }
};

class VScrollBar : public ScrollBar {
public:
    static constexpr Kind kKind = Kind::VScrollBar;
    VScrollBar(Form* owner, std::string name) : ScrollBar(owner, std::move(name)) {}
    VScrollBar(std::string name, Integer index) : ScrollBar(std::move(name), index) {}
    Kind kind() const override { return kKind; }

protected:
    QWidget* makeWidget(QWidget* parent) override { return makeScrollBar(parent, false); }
};

// A picture box: a container with a persistent image of its own (see drawing.h).
class PictureBox : public Control, public Drawable {
    VB_CONTROL_KIND(PictureBox, PictureBox)
    ~PictureBox() override;
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    Integer BorderStyle() const { return borderStyle_; }
    void setBorderStyle(Integer s);
    Integer Align() const { return align_; }
    // The picture; with AutoSize the box takes its size.
    void setPicture(const QImage& picture);
    using Drawable::Picture;
    void Refresh() override { repaintCanvas(); }
    win32::HWND hWnd() const override;
    QWidget* clientWidget() const override;
    Single unitTwips() const override { return scaleUnitTwips(); }
    void setBackColor(Long c) override;
    void setForeColor(Long c) override;
    void copyFrom(const Control& other) override;
    void destroyWidget() override;

    Event<> Paint;
    Event<> Resize;

    void canvasResized();

protected:
    void applyKindState() override;
    int borderPx() const;
    QWidget* makeWidget(QWidget* parent) override;
    void readDesign(const ControlDesign& entry) override;
    void applyGeometry() override;
    void applyFont() override;
    void raisePaint() override { Paint(); }
    Long drawBackColor() const override { return BackColor(); }
    Long drawForeColor() const override { return ForeColor(); }
    QFont drawFont() const override;

private:
    void fitToPicture();
    bool autoSize_ = false;
    Integer borderStyle_ = vbFixedSingle;
    Integer align_ = vbAlignNone;
    QPointer<QWidget> canvasWidget_;
    QSize lastCanvasSize_;
    mutable win32::HWND hwnd_ = 0;
};

// A picture, stretched to the control or giving the control its size.
class Image : public Control {
    VB_CONTROL_KIND(Image, Image)
    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& picture);
    bool Stretch() const { return stretch_; }
    void setStretch(bool on);
    Integer BorderStyle() const { return borderStyle_; }
    void setBorderStyle(Integer s);
    bool hasFont() const override { return false; }
    bool hasColors() const override { return false; }
    win32::HWND hWnd() const override { unsupported(); }
    void copyFrom(const Control& other) override;

    void paintImage(QWidget* w);

protected:
    QWidget* makeWidget(QWidget* parent) override;
    void readDesign(const ControlDesign& entry) override;

private:
    void fit();
    QImage picture_;
    bool stretch_ = false;
    Integer borderStyle_ = 0;
};

class Shape : public Control {
    VB_CONTROL_KIND(Shape, Shape)
    Integer ShapeKind() const { return shape_; }
    void setShapeKind(Integer s);
    Integer BorderStyle() const { return borderStyle_; }
    void setBorderStyle(Integer s);
    Integer BorderWidth() const { return borderWidth_; }
    void setBorderWidth(Integer w);
    Long BorderColor() const { return borderColor_; }
    void setBorderColor(Long c);
    Integer FillStyle() const { return fillStyle_; }
    void setFillStyle(Integer s);
    Long FillColor() const { return fillColor_; }
    void setFillColor(Long c);
    Integer BackStyle() const { return backStyle_; }
    void setBackStyle(Integer s);
    bool hasFont() const override { return false; }
    win32::HWND hWnd() const override { unsupported(); }
    void copyFrom(const Control& other) override;

    void paintShape(QWidget* w);

protected:
    QWidget* makeWidget(QWidget* parent) override;
    void readDesign(const ControlDesign& entry) override;

private:
    Integer shape_ = 0, borderStyle_ = vbBSSolid, borderWidth_ = 1, fillStyle_ = vbFSTransparent,
            backStyle_ = vbTransparent;
    Long borderColor_ = vbBlack, fillColor_ = vbBlack;
};

// A line from (X1, Y1) to (X2, Y2), in the container's scale.
class Line : public Control {
    VB_CONTROL_KIND(Line, Line)
    Single X1() const;
    Single Y1() const;
    Single X2() const;
    Single Y2() const;
    void setX1(Single v);
    void setY1(Single v);
    void setX2(Single v);
    void setY2(Single v);
    Long BorderColor() const { return borderColor_; }
    void setBorderColor(Long c);
    Integer BorderWidth() const { return borderWidth_; }
    void setBorderWidth(Integer w);
    Integer BorderStyle() const { return borderStyle_; }
    // A line has no Left, Top, Width or Height of its own (438).
    Single Left() const override { unsupported(); }
    Single Top() const override { unsupported(); }
    Single Width() const override { unsupported(); }
    Single Height() const override { unsupported(); }
    void setLeft(Single) override { unsupported(); }
    void setTop(Single) override { unsupported(); }
    void setWidth(Single) override { unsupported(); }
    void setHeight(Single) override { unsupported(); }
    bool hasFont() const override { return false; }
    bool hasColors() const override { return false; }
    win32::HWND hWnd() const override { unsupported(); }
    void copyFrom(const Control& other) override;

    void paintLine(QWidget* w);

protected:
    QWidget* makeWidget(QWidget* parent) override;
    void readDesign(const ControlDesign& entry) override;
    void applyGeometry() override;

private:
    Single x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;  // twips
    Long borderColor_ = vbBlack;
    Integer borderWidth_ = 1, borderStyle_ = vbBSSolid;
};

// Raises Tick every Interval milliseconds while enabled (Interval 0 stops it). On a manual
// clock (tests) it ticks as the clock is advanced.
class TimerControl : public Control {
    VB_CONTROL_KIND(TimerControl, Timer)
    ~TimerControl() override;
    Long Interval() const { return interval_; }
    void setInterval(Long ms);
    void setEnabled(bool on) override;
    void setVisible(bool) override { unsupported(); }
    Single Left() const override { unsupported(); }
    Single Top() const override { unsupported(); }
    Single Width() const override { unsupported(); }
    Single Height() const override { unsupported(); }
    void setLeft(Single) override { unsupported(); }
    void setTop(Single) override { unsupported(); }
    void setWidth(Single) override { unsupported(); }
    void setHeight(Single) override { unsupported(); }
    bool hasFont() const override { return false; }
    bool hasColors() const override { return false; }
    win32::HWND hWnd() const override { unsupported(); }
    void copyFrom(const Control& other) override;
    void destroyWidget() override;
    void Refresh() override {}

    Event<> Tick;  // the Timer event

    bool isRunning() const;
    void stop();

protected:
    QWidget* makeWidget(QWidget* parent) override;
    void readDesign(const ControlDesign& entry) override;

private:
    void restart();
    Long interval_ = 0;
    QTimer* qtimer_ = nullptr;
    int manualId_ = 0;
    bool stopped_ = false;
};

// The tabbed dialog control. Its children lie on pages; positions are relative to the control's
// own corner, tab row included. Setting Tab, by code or by a click, raises Click with the tab
// shown before.
class SSTab : public Control {
    VB_CONTROL_KIND(SSTab, SSTab)
    Integer Tab() const { return tab_; }
    void setTab(Integer tab);
    Integer Tabs() const { return static_cast<Integer>(captions_.size()); }
    std::string TabCaption(Integer tab) const;
    void setTabCaption(Integer tab, const std::string& caption);
    bool TabVisible(Integer tab) const;
    void setTabVisible(Integer tab, bool on);
    bool TabEnabled(Integer tab) const;
    void setTabEnabled(Integer tab, bool on);
    Single TabHeight() const;
    void setTabHeight(Single h);
    std::string Caption() const override { return TabCaption(tab_); }
    void setCaption(const std::string& caption) override { setTabCaption(tab_, caption); }
    void copyFrom(const Control& other) override;

    Event<Integer> Click;  // PreviousTab

    // The layer's side.
    QWidget* pageWidget(Integer tab) const;
    void userChoseTab(int tab);
    void layoutPages();
    // The rows the tabs take (more than one when the captions do not fit in one), a tab's place
    // in the strip of tabs, and the strip.
    int tabRows() const;
    QRect tabRect(Integer tab) const;
    QWidget* tabStrip() const;

protected:
    void applyKindState() override;
    bool applying_ = false;
    QWidget* makeWidget(QWidget* parent) override;
    void readDesign(const ControlDesign& entry) override;
    void applyGeometry() override;
    void applyFont() override;
    void applyColors() override;

private:
    void showTab();
    void checkTab(Integer tab) const;
    std::vector<std::string> captions_;
    std::vector<bool> tabVisible_, tabEnabled_;
    std::vector<QPointer<QWidget>> pages_;
    QPointer<detail::TabRows> strip_;
    int rows_ = 1;
    Integer tab_ = 0;
    Single tabHeight_ = 300;
};

// The common dialog control, as the font chooser. ShowFont asks through the dialog driver; a
// cancel raises cdlCancel (32755) when CancelError is set.
class CommonDialog : public Control {
    VB_CONTROL_KIND(CommonDialog, CommonDialog)
    Long Flags() const { return flags_; }
    void setFlags(Long f) { flags_ = f; }
    bool CancelError() const { return cancelError_; }
    void setCancelError(bool on) { cancelError_ = on; }
    const std::string& DialogTitle() const { return title_; }
    void setDialogTitle(std::string t) { title_ = std::move(t); }
    Single Min() const { return min_; }
    Single Max() const { return max_; }
    void setMin(Single v) { min_ = v; }
    void setMax(Single v) { max_ = v; }
    void ShowFont();
    void setVisible(bool) override { unsupported(); }
    Single Left() const override { unsupported(); }
    Single Top() const override { unsupported(); }
    void setLeft(Single) override { unsupported(); }
    void setTop(Single) override { unsupported(); }
    bool hasColors() const override { return false; }
    win32::HWND hWnd() const override { unsupported(); }
    void Refresh() override {}

protected:
    QWidget* makeWidget(QWidget* parent) override;

private:
    Long flags_ = 0;
    bool cancelError_ = false;
    std::string title_;
    Single min_ = 0, max_ = 0;
};

// The drive list. On this system the drives are the places a user keeps files: the home folder
// first, then the mount points of real file systems the user may write to. Drive is the chosen
// drive's folder. Setting Drive to a path chooses the drive holding it (the deepest one; a path
// under none of them adds the mount point that holds it); a path that does not exist raises
// "Device unavailable" (68). A new drive, chosen by code or by the user, raises Change.
class DriveListBox : public Control {
    VB_CONTROL_KIND(DriveListBox, DriveListBox)
    std::string Drive() const { return drive_; }
    void setDrive(const std::string& drive);
    Integer ListCount() const { return static_cast<Integer>(drives_.size()); }
    std::string List(Integer index) const;
    Integer ListIndex() const;
    void setListIndex(Integer index);
    void copyFrom(const Control& other) override;

    Event<> Change;

    // The layer's side: the user chose an entry.
    void userChose(int row);

protected:
    void applyKindState() override;
    QWidget* makeWidget(QWidget* parent) override;
    void readDesign(const ControlDesign& entry) override;

private:
    void choose(const std::string& drive);
    std::vector<std::string> drives_;
    std::string drive_ = "/";
};

// The drives a new drive list offers: the home folder, then the writable mount points.
std::vector<std::string> systemDrives();
// Tests: the drives new drive lists offer instead of the system's; an empty list restores them.
void setDrivesForTesting(std::vector<std::string> drives);

// The folder list: the folders above the current one (List(-1) is the current folder, List(-2)
// its parent, ...) and the folders in it (List(0) to List(ListCount - 1)). A double click opens a
// folder. Setting Path to a folder that does not exist raises "Path not found" (76).
class DirListBox : public Control {
    VB_CONTROL_KIND(DirListBox, DirListBox)
    // The folder, without a trailing separator except at the root.
    std::string Path() const { return path_; }
    void setPath(const std::string& path);
    Integer ListCount() const { return static_cast<Integer>(subfolders_.size()); }
    std::string List(Integer index) const;
    Integer ListIndex() const { return listIndex_; }
    void setListIndex(Integer index);
    void copyFrom(const Control& other) override;

    Event<> Change;

    void userOpened(int row);

protected:
    void applyKindState() override;
    QWidget* makeWidget(QWidget* parent) override;
    void applyColors() override { applyFieldColors(); }

private:
    void fill();
    std::string path_;
    std::vector<std::string> ancestors_;  // root first
    std::vector<std::string> subfolders_;
    Integer listIndex_ = -1;
};

// A menu or menu entry. Top-level menus that are not visible serve as pop-up menus.
class Menu : public Control {
    VB_CONTROL_KIND(Menu, Menu)
    std::string Caption() const override { return caption_; }
    void setCaption(const std::string& caption) override { caption_ = caption; }
    bool Checked() const { return checked_; }
    void setChecked(bool on) { checked_ = on; }
    void setVisible(bool on) override { visible_ = on; }
    void setEnabled(bool on) override { enabled_ = on; }
    bool isSeparator() const { return caption_ == "-"; }
    // The entries inside it, in design order.
    std::vector<Menu*> entries() const;
    Single Left() const override { unsupported(); }
    Single Top() const override { unsupported(); }
    Single Width() const override { unsupported(); }
    Single Height() const override { unsupported(); }
    void setLeft(Single) override { unsupported(); }
    void setTop(Single) override { unsupported(); }
    void setWidth(Single) override { unsupported(); }
    void setHeight(Single) override { unsupported(); }
    bool hasFont() const override { return false; }
    bool hasColors() const override { return false; }
    win32::HWND hWnd() const override { unsupported(); }
    void Refresh() override {}
    void copyFrom(const Control& other) override;

protected:
    QWidget* makeWidget(QWidget* parent) override;
    void readDesign(const ControlDesign& entry) override;

private:
    std::string caption_;
    bool checked_ = false;
};

#undef VB_CONTROL_KIND

// A new control of a kind, for design entries no member names.
std::unique_ptr<Control> makeControl(Kind kind, const std::string& name, Integer index);

}  // namespace vb
