// The dialog driver of the running game: real message boxes, input boxes, modal windows, pop-up
// menus and the font chooser.
#include <QApplication>
#include <QEventLoop>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/runtime.h"
#include "platform/forms/screen.h"

namespace vb {

namespace {

QWidget* ownerWindow() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    if (QWidget* w = QApplication::activeWindow()) return w;
    if (MDIForm* m = theMDIForm()) return m->windowWidget();
    return nullptr;
}

// A dialog blocks the windows of the game (its owner and the owner's owners), not the help
// windows, which are top-level windows of their own. Without an owner it blocks everything.
void makeModal(QWidget* dialog) {
    dialog->setWindowModality(dialog->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
}

// Room for the whole title in the window's caption: the text (in a window manager's caption font,
// which runs wider than the dialog's own), the icon and the caption buttons.
int widthForTitle(const QWidget* w, const QString& title) {
    QFont f = w->font();
    f.setBold(true);
    return QFontMetrics(f).horizontalAdvance(title) * 13 / 10 + 110;
}

// Runs a dialog; it is deleted afterwards, or earlier by its owner, which the guard notices.
template <class D>
int runDialog(QPointer<D>& dialog) {
    makeModal(dialog);
    detail::HandlerScope scope;
    int result = dialog->exec();
    return dialog ? result : QDialog::Rejected;
}

class QtDialogs : public WindowDialogDriver {
public:
    int msgBox(const std::string& prompt, int buttons, const std::string& title) override {
        QPointer<QMessageBox> box = new QMessageBox(ownerWindow());
        detail::keepFromMinimizing(box);
        box->setAttribute(Qt::WA_DeleteOnClose, false);
        box->setWindowTitle(detail::qs(title));
        box->setText(detail::captionText(prompt));
        switch (buttons & 0x70) {
        case vbCritical: box->setIcon(QMessageBox::Critical); break;
        case vbQuestion: box->setIcon(QMessageBox::Question); break;
        case vbExclamation: box->setIcon(QMessageBox::Warning); break;
        case vbInformation: box->setIcon(QMessageBox::Information); break;
        default: box->setIcon(QMessageBox::NoIcon); break;
        }
        struct B {
            const char* text;
            int answer;
            QMessageBox::ButtonRole role;
        };
        static const std::vector<B> sets[6] = {
            {{"OK", vbOK, QMessageBox::AcceptRole}},
            {{"OK", vbOK, QMessageBox::AcceptRole}, {"Cancel", vbCancel, QMessageBox::RejectRole}},
            {{"&Abort", vbAbort, QMessageBox::RejectRole},
             {"&Retry", vbRetry, QMessageBox::AcceptRole},
             {"&Ignore", vbIgnore, QMessageBox::AcceptRole}},
            {{"&Yes", vbYes, QMessageBox::YesRole},
             {"&No", vbNo, QMessageBox::NoRole},
             {"Cancel", vbCancel, QMessageBox::RejectRole}},
            {{"&Yes", vbYes, QMessageBox::YesRole}, {"&No", vbNo, QMessageBox::NoRole}},
            {{"&Retry", vbRetry, QMessageBox::AcceptRole}, {"Cancel", vbCancel, QMessageBox::RejectRole}},
        };
        int set = buttons & 7;
        if (set > 5) set = 0;
        std::vector<std::pair<QPushButton*, int>> made;
        for (const B& b : sets[set]) made.push_back({box->addButton(b.text, b.role), b.answer});
        int which = (buttons >> 8) & 3;
        if (which >= static_cast<int>(made.size())) which = 0;
        box->setDefaultButton(made[static_cast<size_t>(which)].first);
        // Esc answers Cancel (or the only button); a box without Cancel cannot be closed otherwise.
        for (auto& [btn, answer] : made)
            if (answer == vbCancel || made.size() == 1) box->setEscapeButton(btn);
        if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
            grid->addItem(
                new QSpacerItem(widthForTitle(box, box->windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
        runDialog(box);
        int result = defaultAnswer(buttons);
        if (box) {
            for (auto& [btn, answer] : made)
                if (box->clickedButton() == btn) result = answer;
            delete box;
        }
        return result;
    }

    std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override {
        QPointer<QInputDialog> box = new QInputDialog(ownerWindow());
        detail::keepFromMinimizing(box);
        box->setWindowTitle(detail::qs(title));
        box->setLabelText(detail::captionText(prompt));
        box->setTextValue(detail::qs(defaultText));
        // The dialog's layout sets its own least width, from its text field: the field is widened.
        box->sizeHint();
        if (auto* field = box->findChild<QLineEdit*>())
            field->setMinimumWidth(widthForTitle(box, box->windowTitle()) - 24);
        bool ok = runDialog(box) == QDialog::Accepted;
        std::string text = ok && box ? detail::cp(box->textValue()) : std::string();
        delete box;
        return text;
    }

    void showModal(Form& form) override {
        QPointer<QWidget> w = form.windowWidget();
        if (!w) return;
        QEventLoop loop;
        detail::FormState& st = form.state();
        st.endModal = [&loop] { loop.quit(); };
        // The window that opened this one may take the activation back as a box of its closes;
        // the modal window is the one the player types into.
        QTimer::singleShot(150, w, [w] {
            if (w && w->isVisible() && QApplication::activeModalWidget() == w && QApplication::activeWindow() != w)
                w->activateWindow();
        });
        if (form.Visible() && isLoaded(&form)) loop.exec();
        if (isLoaded(&form)) st.endModal = nullptr;
    }

    Menu* popupMenu(Menu& menu, int flags, int x, int y) override {
        QMenu qm;
        std::map<QAction*, Menu*> actions;
        build(qm, menu, actions);
        QPoint at(x, y);
        QSize size = qm.sizeHint();
        if (flags & vbPopupMenuCenterAlign) at.rx() -= size.width() / 2;
        else if (flags & vbPopupMenuRightAlign) at.rx() -= size.width();
        detail::HandlerScope scope;
        QAction* chosen = qm.exec(at);
        auto it = actions.find(chosen);
        return it == actions.end() ? nullptr : it->second;
    }

    bool chooseFont(const std::string& title, long flags, FontChoice& font) override {
        (void)flags;
        FontDesc entry{font.name, font.size, font.bold, font.italic, font.underline, font.strikethrough};
        QFont start = makeFont(entry);
        start.setPointSizeF(font.size);
        QPointer<QFontDialog> box = new QFontDialog(start, ownerWindow());
        detail::keepFromMinimizing(box);
        box->setWindowTitle(detail::qs(title));
        bool ok = runDialog(box) == QDialog::Accepted;
        QFont f = box ? box->selectedFont() : QFont();
        delete box;
        if (!ok) return false;
        font.name = detail::cp(f.family());
        font.size = static_cast<float>(f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 0.75);
        font.bold = f.bold();
        font.italic = f.italic();
        font.underline = f.underline();
        font.strikethrough = f.strikeOut();
        return true;
    }

    void beep() override { QApplication::beep(); }

private:
    void build(QMenu& qm, Menu& menu, std::map<QAction*, Menu*>& actions) {
        for (Menu* m : menu.entries()) {
            if (!m->Visible()) continue;
            if (m->isSeparator()) {
                qm.addSeparator();
                continue;
            }
            if (!m->entries().empty()) {
                QMenu* sub = qm.addMenu(detail::captionText(m->Caption()));
                sub->setEnabled(m->Enabled());
                build(*sub, *m, actions);
                continue;
            }
            QAction* a = qm.addAction(detail::captionText(m->Caption()));
            a->setCheckable(m->Checked());
            a->setChecked(m->Checked());
            a->setEnabled(m->Enabled());
            actions[a] = m;
        }
    }
};

}  // namespace

std::shared_ptr<WindowDialogDriver> windowDialogs() { return std::make_shared<QtDialogs>(); }

}  // namespace vb
