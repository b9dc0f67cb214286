// List boxes, combo boxes, and the drive and folder lists.
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTimer>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/forms/form.h"
#include "platform/forms/runtime.h"
#include "platform/forms/screen.h"
#include "platform/forms/widgets.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"

namespace vb {

using detail::cp;
using detail::HandlerScope;
using detail::qs;

namespace {
// Being noreturn, this lets List and its like end a branch here without a return value after it.
[[noreturn]] void badIndex() { raise(381, "Invalid property array index"); }

// The cast gives null for a null pointer as well as for a widget of another class, so callers test
// the result once instead of testing widget_ first.
QListWidget* asList(QWidget* w) { return qobject_cast<QListWidget*>(w); }
QComboBox* asCombo(QWidget* w) { return qobject_cast<QComboBox*>(w); }

// File names between the program's byte strings and Qt's.
QString qpath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string fspath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A folder as the lists name it: a game path's "\" as "/", without "." and ".." parts or a
// trailing separator, "/" for the root.
std::string cleanFolder(const std::string& path) {
    // hostPath goes first so that cleanPath sees "/" as the separator. From there "/a/./b/../c/"
    // becomes "/a/c". An empty result turns into "/", so the returned string has at least one
    // character, which setDrive relies on when it reads path[0].
    QString q = QDir::cleanPath(qpath(hostPath(path)));
    return q.isEmpty() ? std::string("/") : fspath(q);
}
}  // namespace

// --- The shared list ---

void ListControl::readListDesign(const ControlDesign& entry) { sorted_ = entry.sorted; }

// The cast is unchecked, so the caller must pass a control of the same kind. This copies the
// stored state alone; the rows reach a widget when applyKindState runs fillWidget.
void ListControl::copyFrom(const Control& other) {
    Control::copyFrom(other);
    const auto& o = static_cast<const ListControl&>(other);
    items_ = o.items_;
    listIndex_ = o.listIndex_;
    newIndex_ = o.newIndex_;
    sorted_ = o.sorted_;
}

// Valid entries run from 0 to ListCount() - 1, so an empty list refuses any index.
void ListControl::checkIndex(Integer index) const {
    if (index < 0 || index >= ListCount()) badIndex();
}

// Rebuilds the widget's rows from items_, which is the master copy. The selection goes last
// because its row must exist before it can be chosen.
void ListControl::fillWidget() {
    if (!widget_) return;
    // applying_ is raised around the program's own writes to the widget. The makeWidget methods
    // give its address to onSignal, so that a row signal caused by such a write is not taken for
    // the player's choice.
    applying_ = true;
    widgetClear();
    for (size_t i = 0; i < items_.size(); ++i) widgetInsert(static_cast<int>(i), items_[i].text);
    widgetSelect(listIndex_);
    applying_ = false;
}

void ListControl::applyKindState() { fillWidget(); }

// A negative index means that no place was given: the item goes to the end, or to its sorted place
// if the list is sorted. An explicit index is used as it stands, even in a sorted list. The checks
// come before the insertion, so a refused item leaves the list as it was.
void ListControl::AddItem(const std::string& item, Integer index) {
    int pos;
    if (index < 0) {
        pos = static_cast<int>(items_.size());
        if (sorted_) {
            pos = 0;
            // Steps past entries that compare lower or equal, so a duplicate lands after its
            // equals. With "Apple" and "Cherry" held, "Banana" passes the first, stops at the
            // second and gets place 1.
            while (pos < static_cast<int>(items_.size()) &&
                   StrCompText(items_[static_cast<size_t>(pos)].text, item) <= 0)
                ++pos;
        }
    } else {
        // An index equal to the count is allowed and appends.
        if (index > ListCount()) raise(errInvalidCall);
        pos = index;
    }
    // Keeps the count within 32767, the largest value of the language's 16-bit Integer, in which
    // positions are reported.
    if (items_.size() >= 32767) raise(errOutOfMemory);
    items_.insert(items_.begin() + pos, Item{item, 0});
    newIndex_ = static_cast<Integer>(pos);
    // The same entry stays selected when something is put at or before its place: with entry 2
    // selected, an insertion at 2 makes it entry 3. No selection is -1, which is below any pos and
    // stays so.
    if (listIndex_ >= pos) ++listIndex_;
    if (widget_) {
        applying_ = true;
        widgetInsert(pos, item);
        // Qt may move its current row by itself on an insertion; a combo box makes the first row
        // it receives current. Writing listIndex_ back undoes that.
        widgetSelect(listIndex_);
        applying_ = false;
    }
}

// Removing the selected entry leaves nothing selected, and removing an earlier one moves the
// selection down with its entry: with 3 selected, removing 1 gives 2. Neither runs Click.
void ListControl::RemoveItem(Integer index) {
    if (index < 0 || index >= ListCount()) raise(errInvalidCall);
    items_.erase(items_.begin() + index);
    if (listIndex_ == index) listIndex_ = -1;
    else if (listIndex_ > index) --listIndex_;
    if (widget_) {
        applying_ = true;
        widgetRemove(index);
        widgetSelect(listIndex_);
        applying_ = false;
    }
}

void ListControl::Clear() {
    items_.clear();
    listIndex_ = -1;
    newIndex_ = -1;
    if (widget_) {
        applying_ = true;
        widgetClear();
        applying_ = false;
    }
}

// The two ends differ: a negative index raises an error, while one past the last entry reads as an
// empty string.
std::string ListControl::List(Integer index) const {
    if (index < 0) badIndex();
    if (index >= ListCount()) return "";
    return items_[static_cast<size_t>(index)].text;
}

// Replaces the text in place; a sorted list is not put in order again.
void ListControl::setList(Integer index, const std::string& item) {
    checkIndex(index);
    items_[static_cast<size_t>(index)].text = item;
    if (widget_) {
        applying_ = true;
        widgetSetText(index, item);
        applying_ = false;
    }
}

Long ListControl::ItemData(Integer index) const {
    checkIndex(index);
    return items_[static_cast<size_t>(index)].data;
}

void ListControl::setItemData(Integer index, Long data) {
    checkIndex(index);
    items_[static_cast<size_t>(index)].data = data;
}

// Selects for the program, with -1 for no selection. The state, the widget and selectionChanged
// come before Click, so a handler reads the new entry and its text.
void ListControl::setListIndex(Integer index) {
    if (index < -1 || index >= ListCount()) raise(errInvalidPropertyValue);
    Integer before = listIndex_;
    listIndex_ = index;
    if (widget_) {
        applying_ = true;
        widgetSelect(index);
        applying_ = false;
    }
    selectionChanged();
    // Choosing the same entry again still runs Click. The one case left out is going from no
    // selection to no selection.
    if (index != before || index >= 0) {
        HandlerScope scope;
        Click();
    }
}

// Takes a choice made in the widget, which already shows it, so nothing is written back. A row
// that does not match the stored list is ignored, except -1, which clears the selection.
void ListControl::userSelected(int row) {
    if (row < -1 || row >= ListCount()) return;
    listIndex_ = static_cast<Integer>(row);
    selectionChanged();
    Click();
}

// --- ListBox ---

namespace {

// A Qt list view lays all its rows out again after an insertion as soon as a row's place is asked
// for (a selection, a scroll): a list filled row by row, each selected, cost the square of its
// length. Changes to a list longer than this wait, and the widget takes them in one piece before it
// next handles an event, when the program next waits, or on a Refresh that paints.
constexpr std::size_t kRowsChangedAtOnce = 64;

// Brings a waiting list box's widget up to date before the widget handles anything.
class StaleListFilter : public QObject {
public:
    explicit StaleListFilter(ListBox* box, QObject* parent) : QObject(parent), box_(box) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The filter's parent is the list widget. The box is touched only after fromWidget shows
        // that the widget still belongs to it, and a widget about to be deleted is not filled any
        // more.
        if (e->type() != QEvent::DeferredDelete && Control::fromWidget(static_cast<QWidget*>(parent())) == box_)
            box_->syncWidget();
        // The event itself goes on to the widget, which by now has its rows.
        return QObject::eventFilter(watched, e);
    }

private:
    ListBox* box_;
};

}  // namespace

// A new widget starts empty and owes nothing, so changes noted for an earlier one are dropped
// here. fillWidget supplies the rows later from items_.
QWidget* ListBox::makeWidget(QWidget* parent) {
    auto* l = new QListWidget(parent);
    stale_ = syncPosted_ = rebuild_ = false;
    waiting_.clear();
    auto* filter = new StaleListFilter(this, l);
    // Keys and focus reach the list itself while painting and the mouse reach its viewport, so
    // both need the filter.
    l->installEventFilter(filter);
    l->viewport()->installEventFilter(filter);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    // Uniform sizes let Qt measure one row for the whole list, which holds only while entries do
    // not wrap onto several lines.
    l->setUniformItemSizes(!wrapEntries_);
    l->setWordWrap(wrapEntries_);
    if (wrapEntries_) l->setTextElideMode(Qt::ElideNone);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    detail::onSignal(
        l, &QListWidget::currentRowChanged, this, "Click", [this](int row) { userSelected(row); }, &applying_);
    detail::onSignal(l, &QListWidget::itemDoubleClicked, this, "DblClick", [this](QListWidgetItem*) { DblClick(); });
    detail::relayMouse(l);
    return l;
}

void ListBox::readDesign(const ControlDesign& entry) {
    readListDesign(entry);
    integralHeight_ = entry.integralHeight;
    wrapEntries_ = entry.wordWrap;
}

void ListBox::copyFrom(const Control& other) {
    ListControl::copyFrom(other);
    const auto& o = static_cast<const ListBox&>(other);
    integralHeight_ = o.integralHeight_;
    wrapEntries_ = o.wrapEntries_;
}

std::string ListBox::Text() const { return listIndex_ >= 0 ? List(listIndex_) : std::string(); }

// Asks the widget which row lies just inside its upper left corner, so waiting changes must go in
// first. That alters the widget but not the list's contents, hence the const_cast. Without a
// widget or entries the answer is 0.
Integer ListBox::TopIndex() const {
    const_cast<ListBox*>(this)->syncWidget();
    auto* l = asList(widget_);
    if (!l || items_.empty()) return 0;
    QModelIndex i = l->indexAt(QPoint(2, 2));
    return static_cast<Integer>(i.isValid() ? i.row() : 0);
}

void ListBox::setTopIndex(Integer index) {
    // The max lets 0 through on an empty list, where item(0) is null and nothing scrolls.
    if (index < 0 || index >= std::max<Integer>(1, ListCount())) raise(errInvalidPropertyValue);
    syncWidget();
    if (auto* l = asList(widget_); l && l->item(index))
        l->scrollToItem(l->item(index), QAbstractItemView::PositionAtTop);
}

bool ListBox::Selected(Integer index) const {
    checkIndex(index);
    return listIndex_ == index;
}

// With single selection, turning an entry on replaces the former one. Turning one off matters only
// if it is the selected one.
void ListBox::setSelected(Integer index, bool on) {
    checkIndex(index);
    if (on) setListIndex(index);
    else if (listIndex_ == index) setListIndex(-1);
}

// Tells the caller whether its change must wait, and if so marks the widget stale and arranges a
// sync. Once one change waits, later ones must too, or they would reach the widget out of order.
bool ListBox::deferred() {
    auto* l = asList(widget_);
    if (!l) return true;
    // Both counts are tested because items_ changes before the widget does. Adding the 65th entry
    // finds 65 in items_ and 64 in the widget; removing it again finds 64 and 65. Both wait.
    if (!stale_ && items_.size() <= kRowsChangedAtOnce && static_cast<std::size_t>(l->count()) <= kRowsChangedAtOnce)
        return false;
    stale_ = true;
    if (!syncPosted_) {
        syncPosted_ = true;
        // One zero-length timer serves a whole run of changes, guarded by syncPosted_. With l as
        // its context it dies with the widget, and the fromWidget test comes before any member is
        // used.
        QTimer::singleShot(0, l, [this, l] {
            if (Control::fromWidget(l) != this) return;
            syncPosted_ = false;
            syncWidget();
        });
    }
    return true;
}

// Pays the widget what it is owed, either by replaying the noted changes or by loading the rows
// afresh, then shows the current selection. Does nothing when the widget is up to date.
void ListBox::syncWidget() {
    auto* l = asList(widget_);
    if (!stale_ || !l) return;
    // Cleared before the widget is touched: the changes below can send it events, whose filter
    // calls back here and must find nothing to do.
    stale_ = false;
    // The caller may already have applying_ raised, so the old value is put back at the end
    // instead of false.
    const bool quiet = applying_;
    applying_ = true;
    // The rows come from items_ as it is now, which covers every change made so far.
    if (rebuild_) {
        QStringList rows;
        rows.reserve(static_cast<qsizetype>(items_.size()));
        for (const Item& item : items_) rows.append(qs(item.text));
        l->clear();
        l->addItems(rows);
    } else {
        // Rows were numbered as the list stood at each change, so the replay must keep their
        // order. Removing row 0 twice takes out two different entries.
        for (const Change& c : waiting_) {
            // takeItem hands the item over to the caller, hence the delete.
            if (c.insert) l->insertItem(c.row, qs(c.text));
            else if (c.remove) delete l->takeItem(c.row);
            else if (QListWidgetItem* item = l->item(c.row)) item->setText(qs(c.text));
        }
    }
    waiting_.clear();
    rebuild_ = false;
    // Called directly, not through widgetSelect, whose deferred() would find a long list and mark
    // it stale again.
    showSelected(listIndex_);
    applying_ = quiet;
}

// Notes one change for syncWidget. With neither insert nor remove set it is a change of text.
void ListBox::wait(int row, bool insert, bool remove, const std::string& text) {
    if (rebuild_) return;
    // Sixty-four changes are kept. The next one drops them in favour of a full rebuild, after
    // which nothing more needs noting, since items_ holds the result. Filling a widget with 100
    // entries therefore ends as one addItems.
    if (waiting_.size() >= kRowsChangedAtOnce) {
        waiting_.clear();
        rebuild_ = true;
        return;
    }
    waiting_.push_back({row, insert, remove, text});
}

void ListBox::widgetInsert(int row, const std::string& text) {
    if (!widget_) return;
    if (deferred()) return wait(row, true, false, text);
    asList(widget_)->insertItem(row, qs(text));
}
void ListBox::widgetRemove(int row) {
    if (!widget_) return;
    if (deferred()) return wait(row, false, true, {});
    delete asList(widget_)->takeItem(row);
}
// Clearing does not wait. Changes still noted refer to rows that are now gone, so they are
// dropped, and a timer already posted finds nothing to do unless new changes follow.
void ListBox::widgetClear() {
    auto* l = asList(widget_);
    if (!l) return;
    stale_ = rebuild_ = false;
    waiting_.clear();
    l->clear();
}
void ListBox::widgetSetText(int row, const std::string& text) {
    if (!widget_) return;
    if (deferred()) return wait(row, false, false, text);
    if (auto* l = asList(widget_); l->item(row)) l->item(row)->setText(qs(text));
}
void ListBox::widgetSelect(int row) {
    // When the change waits, the row need not be noted: deferred() has marked the widget stale,
    // and syncWidget reads listIndex_ when it runs.
    if (!widget_ || deferred()) return;
    showSelected(row);
}

void ListBox::showSelected(int row) {
    auto* l = asList(widget_);
    if (!l) return;
    if (row < 0) {
        l->setCurrentRow(-1);
        // Taking away the current row and taking away the highlight are separate things in Qt, so
        // both are done.
        l->clearSelection();
    } else {
        l->setCurrentRow(row);
        l->scrollToItem(l->item(row));
    }
}

// --- ComboBox ---

namespace {

// A combo box whose list opens with an entry highlighted: the chosen one, or the first when none
// is chosen yet, so that the player sees where the arrow keys move from.
class ComboWidget : public QComboBox {
public:
    using QComboBox::QComboBox;
    // The base call comes first because it opens the list and sets its highlight, which is then
    // replaced. A currentIndex of -1 becomes row 0, for the highlight alone; the combo box's own
    // choice stays empty.
    void showPopup() override {
        QComboBox::showPopup();
        QAbstractItemView* list = view();
        if (!list || count() == 0) return;
        const QModelIndex row = model()->index(std::max(0, currentIndex()), modelColumn(), rootModelIndex());
        list->setCurrentIndex(row);
        if (list->selectionModel()) list->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect);
    }
};

}  // namespace

QWidget* ComboBox::makeWidget(QWidget* parent) {
    auto* c = new ComboWidget(parent);
    c->setMaxVisibleItems(8);
    if (style_ != vbComboDropDownList) {
        c->setEditable(true);
        // Enter must not add the typed text to the list, and without a completer the text stays as
        // typed.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr);
        // Qt sends textEdited for the player's typing and not for setEditText, so this connection
        // needs no applying_ flag.
        detail::onSignal(c->lineEdit(), &QLineEdit::textEdited, this, "Change",
                         [this](const QString&) { userEdited(); });
    }
    detail::onSignal(
        c, &QComboBox::activated, this, "Click", [this](int row) { userSelected(row); }, &applying_);
    detail::relayMouse(c);
    return c;
}

void ComboBox::readDesign(const ControlDesign& entry) {
    readListDesign(entry);
    style_ = entry.style;
    text_ = entry.caption;
}

void ComboBox::copyFrom(const Control& other) {
    ListControl::copyFrom(other);
    const auto& o = static_cast<const ComboBox&>(other);
    style_ = o.style_;
    text_ = o.text_;
}

// Filling the list also writes the selected entry into the edit field. Typing changes text_
// without touching listIndex_, so the two can differ, and text_ goes in last to win.
void ComboBox::applyKindState() {
    ListControl::applyKindState();
    if (auto* c = asCombo(widget_); c && c->isEditable()) {
        applying_ = true;
        c->setEditText(qs(text_));
        applying_ = false;
    }
}

// Losing the selection empties a pure drop-down list but leaves the text of an editable box alone.
void ComboBox::selectionChanged() {
    if (listIndex_ >= 0) text_ = List(listIndex_);
    else if (style_ == vbComboDropDownList) text_.clear();
}

std::string ComboBox::Text() const {
    if (style_ == vbComboDropDownList) return listIndex_ >= 0 ? List(listIndex_) : std::string();
    return text_;
}

// A pure drop-down list has no free text: the first entry that matches by StrCompText is selected,
// which runs Click rather than Change, and text without a match is an error. An editable box takes
// any text and runs Change, leaving listIndex_ as it was.
void ComboBox::setText(const std::string& text) {
    if (style_ == vbComboDropDownList) {
        for (Integer i = 0; i < ListCount(); ++i)
            if (StrCompText(List(i), text) == 0) {
                setListIndex(i);
                return;
            }
        raise(383, "'Text' property is read-only");
    }
    text_ = text;
    if (auto* c = asCombo(widget_)) {
        applying_ = true;
        c->setEditText(qs(text));
        applying_ = false;
    }
    HandlerScope scope;
    Change();
}

void ComboBox::userEdited() {
    // Stored before Change runs, so the handler reads the new text.
    if (auto* c = asCombo(widget_)) text_ = cp(c->currentText());
    Change();
}

void ComboBox::widgetInsert(int row, const std::string& text) {
    if (auto* c = asCombo(widget_)) c->insertItem(row, qs(text));
}
void ComboBox::widgetRemove(int row) {
    if (auto* c = asCombo(widget_)) c->removeItem(row);
}
void ComboBox::widgetClear() {
    if (auto* c = asCombo(widget_)) {
        c->clear();
        // Emptying the list can blank the edit field with it, so the text is put back.
        if (c->isEditable()) c->setEditText(qs(text_));
    }
}
void ComboBox::widgetSetText(int row, const std::string& text) {
    if (auto* c = asCombo(widget_)) c->setItemText(row, qs(text));
}
void ComboBox::widgetSelect(int row) {
    auto* c = asCombo(widget_);
    if (!c) return;
    c->setCurrentIndex(row);
    // Setting the index overwrites the edit field. With no row chosen, the free text is restored.
    if (c->isEditable()) c->setEditText(qs(row >= 0 ? List(static_cast<Integer>(row)) : text_));
}

// --- DriveListBox ---

namespace {

// An empty list here means that the machine's real drives are used.
std::vector<std::string>& drivesForTesting() {
    static std::vector<std::string> d;
    return d;
}

// A mount table field with its octal escapes ("\040" for a blank) undone.
std::string mountField(const std::string& f) {
    // In "/mnt/my\040disk" the digits 040 are octal for 32, a blank, giving "/mnt/my disk". A
    // backslash without three octal digits after it is copied as it is.
    std::string out;
    for (std::size_t i = 0; i < f.size(); ++i) {
        auto octal = [&](std::size_t k) { return f[k] >= '0' && f[k] <= '7'; };
        if (f[i] == '\\' && i + 3 < f.size() && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            out.push_back(static_cast<char>(std::stoi(f.substr(i + 1, 3), nullptr, 8)));
            i += 3;
        } else {
            out.push_back(f[i]);
        }
    }
    return out;
}

struct Mount {
    std::string folder;
    std::string type;
    bool readWrite = false;
};

// Reads the process's mount table. A line with fewer than four fields is skipped, and if the table
// cannot be opened the result is empty.
std::vector<Mount> mounts() {
    std::vector<Mount> out;
    std::ifstream in("/proc/self/mounts");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string device, folder, type, options;
        if (!(fields >> device >> folder >> type >> options)) continue;
        Mount m{mountField(folder), type, false};
        // Options are compared whole, so "rw,relatime" counts as writable while
        // "ro,errors=remount-rw" does not.
        std::istringstream opts(options);
        for (std::string o; std::getline(opts, o, ',');)
            if (o == "rw") m.readWrite = true;
        out.push_back(std::move(m));
    }
    return out;
}

// File systems of the kernel's own and folders of the system's, which hold no files of a user's.
bool systemMount(const Mount& m) {
    static const char* const kinds[] = {"proc",     "sysfs",    "devpts",    "devtmpfs",   "cgroup",      "cgroup2",
                                        "mqueue",   "debugfs",  "tracefs",   "securityfs", "pstore",      "bpf",
                                        "configfs", "fusectl",  "hugetlbfs", "autofs",     "binfmt_misc", "rpc_pipefs",
                                        "nsfs",     "efivarfs", "ramfs",     "squashfs"};
    for (const char* k : kinds)
        if (m.type == k) return true;
    // The added "/" keeps a folder such as "/devel" from counting as part of "/dev".
    auto under = [&](const std::string& top) { return m.folder == top || m.folder.rfind(top + "/", 0) == 0; };
    if (under("/proc") || under("/sys") || under("/dev") || under("/boot")) return true;
    return under("/run") && !under("/run/media") && !under("/media");
}

// Compares whole path parts: "/mnt/a" holds "/mnt/a/b" but not "/mnt/ab". The root needs its own
// case, since adding "/" to it would look for "//".
bool holds(const std::string& drive, const std::string& path) {
    if (drive == "/") return !path.empty() && path[0] == '/';
    return path == drive || path.rfind(drive + "/", 0) == 0;
}

// A single file can be a mount point too, so the folder test is needed beside the permission test.
bool writableFolder(const std::string& folder) {
    QFileInfo fi(qpath(folder));
    return fi.isDir() && ::access(folder.c_str(), W_OK) == 0;
}

}  // namespace

// The home folder goes first, which makes it the drive a new DriveListBox starts on. The list is
// never empty, and readDesign depends on that when it takes the front.
std::vector<std::string> systemDrives() {
    if (!drivesForTesting().empty()) return drivesForTesting();
    std::vector<std::string> out;
    auto add = [&](const std::string& folder) {
        // A folder can turn up twice, as when home is itself a mount point or several mounts share
        // one place.
        for (const auto& d : out)
            if (d == folder) return;
        out.push_back(folder);
    };
    std::string home = cleanFolder(fspath(QDir::homePath()));
    if (writableFolder(home)) add(home);
    for (const Mount& m : mounts())
        if (m.readWrite && !systemMount(m) && writableFolder(m.folder)) add(m.folder);
    if (out.empty()) add("/");
    return out;
}

void setDrivesForTesting(std::vector<std::string> drives) { drivesForTesting() = std::move(drives); }

QWidget* DriveListBox::makeWidget(QWidget* parent) {
    auto* c = new QComboBox(parent);
    detail::onSignal(c, &QComboBox::activated, this, "Change", [this](int row) { userChose(row); });
    detail::relayMouse(c);
    return c;
}

void DriveListBox::readDesign(const ControlDesign&) {
    drives_ = systemDrives();
    drive_ = drives_.front();
}

void DriveListBox::applyKindState() {
    auto* c = asCombo(widget_);
    if (!c) return;
    QSignalBlocker block(c);
    c->clear();
    for (const auto& d : drives_) c->addItem(qpath(d));
    c->setCurrentIndex(ListIndex());
}

void DriveListBox::copyFrom(const Control& other) {
    Control::copyFrom(other);
    const auto& o = static_cast<const DriveListBox&>(other);
    drives_ = o.drives_;
    drive_ = o.drive_;
}

// The position is not stored but found by name, so it stays right when setDrive adds to drives_.
// With no match it is -1, which shows an empty box.
Integer DriveListBox::ListIndex() const {
    for (std::size_t i = 0; i < drives_.size(); ++i)
        if (drives_[i] == drive_) return static_cast<Integer>(i);
    return -1;
}

// Unlike in a list box, -1 is refused: a drive box cannot be set to nothing.
void DriveListBox::setListIndex(Integer index) {
    if (index < 0 || index >= ListCount()) raise(errInvalidPropertyValue);
    choose(drives_[static_cast<std::size_t>(index)]);
}

std::string DriveListBox::List(Integer index) const {
    if (index < 0 || index >= ListCount()) badIndex();
    return drives_[static_cast<std::size_t>(index)];
}

// Takes any existing absolute path and chooses the drive it lies on. The longest match wins:
// "/mnt/disk/a" lies under both "/" and "/mnt/disk", and the second is chosen.
void DriveListBox::setDrive(const std::string& drive) {
    if (drive.empty()) raise(errDeviceUnavailable);
    std::string path = cleanFolder(drive);
    QFileInfo fi(qpath(path));
    if (path[0] != '/' || !fi.exists()) raise(errDeviceUnavailable);
    std::string best;
    for (const auto& d : drives_)
        if (holds(d, path) && d.size() > best.size()) best = d;
    if (best.empty()) {
        // No listed drive holds the path, so the mount table is searched without the filters of
        // systemDrives, and the mount found joins the list.
        for (const Mount& m : mounts())
            if (holds(m.folder, path) && m.folder.size() > best.size()) best = m.folder;
        if (best.empty()) best.push_back('/');
        drives_.push_back(best);
        applyKindState();
    }
    choose(best);
}

// Change runs only if the drive differs, and after both drive_ and the widget have taken it.
// Signals are blocked so that the widget does not report the program's choice.
void DriveListBox::choose(const std::string& drive) {
    bool changed = drive != drive_;
    drive_ = drive;
    if (auto* c = asCombo(widget_)) {
        QSignalBlocker block(c);
        c->setCurrentIndex(ListIndex());
    }
    if (changed) {
        HandlerScope scope;
        Change();
    }
}

void DriveListBox::userChose(int row) {
    if (row < 0 || row >= ListCount()) return;
    std::string drive = drives_[static_cast<std::size_t>(row)];
    if (drive == drive_) return;
    drive_ = drive;
    Change();
}

// --- DirListBox ---

QWidget* DirListBox::makeWidget(QWidget* parent) {
    auto* l = new QListWidget(parent);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    // A single click just highlights a row; opening a folder takes a double click.
    detail::onSignal(l, &QListWidget::itemDoubleClicked, this, "Change",
                     [this, l](QListWidgetItem* item) { userOpened(l->row(item)); });
    detail::relayMouse(l);
    return l;
}

void DirListBox::applyKindState() { fill(); }

void DirListBox::copyFrom(const Control& other) {
    Control::copyFrom(other);
    const auto& o = static_cast<const DirListBox&>(other);
    path_ = o.path_;
    ancestors_ = o.ancestors_;
    subfolders_ = o.subfolders_;
}

// A path that fails the check leaves the old one in place. The rows are read again even for the
// same path, which picks up folders made since, but Change runs only for a different one.
void DirListBox::setPath(const std::string& path) {
    std::string p = cleanFolder(path);
    QFileInfo fi(qpath(p));
    if (!fi.exists() || !fi.isDir()) raise(errPathNotFound);
    bool changed = p != path_;
    path_ = p;
    listIndex_ = -1;
    fill();
    if (changed) {
        HandlerScope scope;
        Change();
    }
}

// Rebuilds both vectors from path_, then the rows. For "/srv/data" the ancestors are "/", "/srv"
// and "/srv/data", indented by 0, 2 and 4 blanks, and the subfolders follow with 6.
void DirListBox::fill() {
    ancestors_.clear();
    subfolders_.clear();
    if (path_.empty()) {
        if (auto* l = qobject_cast<QListWidget*>(widget_.data())) l->clear();
        return;
    }
    QString cur = qpath(path_);
    QStringList parts = cur.split('/', Qt::SkipEmptyParts);
    ancestors_.push_back("/");
    QString acc;
    for (const QString& part : parts) {
        acc += "/" + part;
        ancestors_.push_back(fspath(acc));
    }
    QDir dir(cur);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        // Below the root the joining "/" is already there; adding another would give "//name".
        QString full = cur == "/" ? "/" + name : cur + "/" + name;
        subfolders_.push_back(fspath(full));
    }
    if (auto* l = qobject_cast<QListWidget*>(widget_.data())) {
        l->clear();
        for (size_t i = 0; i < ancestors_.size(); ++i) {
            QString name = i == 0 ? QString("/") : qpath(ancestors_[i]).section('/', -1);
            l->addItem(QString(static_cast<int>(i) * 2, ' ') + name);
        }
        int depth = static_cast<int>(ancestors_.size());
        for (const auto& s : subfolders_) l->addItem(QString(depth * 2, ' ') + qpath(s).section('/', -1));
        // The last ancestor is the open folder itself, so its row becomes the current one.
        l->setCurrentRow(depth - 1);
    }
}

// Counts from 0 through the subfolders and backwards from -1 through the open folder and its
// parents. With "/srv/data" open, -1 takes ancestors_[2], the folder itself, and -3 takes
// ancestors_[0], the root; -4 is an error.
std::string DirListBox::List(Integer index) const {
    if (index >= 0) {
        if (index >= ListCount()) return "";
        return subfolders_[static_cast<size_t>(index)];
    }
    long back = -static_cast<long>(index);  // -1 the current folder, -2 its parent ...
    if (back > static_cast<long>(ancestors_.size())) badIndex();
    return ancestors_[ancestors_.size() - static_cast<size_t>(back)];
}

// Moves the index alone; the folder at that place is not opened.
void DirListBox::setListIndex(Integer index) {
    if (index < -static_cast<Integer>(ancestors_.size()) || index >= ListCount()) raise(errInvalidPropertyValue);
    listIndex_ = index;
}

// Rows list the ancestors first and then the subfolders, so with 3 ancestors row 4 is
// subfolders_[1].
void DirListBox::userOpened(int row) {
    int depth = static_cast<int>(ancestors_.size());
    // A copy, because fill() empties both vectors.
    std::string target =
        row < depth ? ancestors_[static_cast<size_t>(row)] : subfolders_[static_cast<size_t>(row - depth)];
    if (target == path_) return;
    path_ = target;
    listIndex_ = -1;
    fill();
    Change();
}

}  // namespace vb
