/*
 * Measures the texts of a form with the same fonts makeFont builds and lists those that need more
 * room than their control has; a second check lists child windows that overlap. textsThatDoNotFit
 * takes each control in turn, first asks cutByContainer whether it sticks out of its container,
 * then picks a measure by the kind of control. Both checks return readable lines and change
 * nothing, and an empty list means nothing was found. The sizes are those of the live widgets, so
 * controls without a widget are passed over.
 */
#include "platform/forms/fit.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QWidget>

#include <algorithm>

#include "platform/forms/controls.h"
#include "platform/forms/fonts.h"
#include "platform/forms/form.h"
#include "platform/forms/runtime.h"

namespace vb {

namespace {

// Why a shown control that holds text lies partly outside what its container shows (the
// container's client area, or the form's), or "" when it lies inside. Of a label only its text
// counts, unless it has a border: a heading's box may run on past the edge of the panel it stands
// in.
std::string cutByContainer(const Form& f, const Control& c) {
    if (!c.Visible()) return "";
    QWidget* area = c.Container() ? c.Container()->clientWidget() : f.clientWidget();
    // mapTo needs area to be an ancestor of the widget; where it is not, no place can be worked
    // out and nothing is reported.
    if (!area || !area->isAncestorOf(c.widget())) return "";
    QRect box(c.widget()->mapTo(area, QPoint(0, 0)), c.widget()->size());
    if (const auto* l = dynamic_cast<const Label*>(&c); l && l->BorderStyle() == 0) {
        const int align = l->Alignment() == vbRightJustify ? Qt::AlignRight
                          : l->Alignment() == vbCenter     ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
        // The height of 100000 is just room enough for the text to wrap freely; only the width
        // limits it.
        const QRect ink = QFontMetrics(makeFont(c.font()))
                              .boundingRect(QRect(0, 0, std::max(1, box.width()), 100000), Qt::TextWordWrap | align,
                                            detail::captionText(l->Caption()).remove('&'));
        // Text running past the label's own box is not shown anyway, so only the part inside the
        // box is held against the container. Text height is checked separately by the caller.
        box = ink.translated(box.topLeft()).intersected(box);
    }
    // A pixel over is the rounding of a scaled place and size, not a cut text.
    if (box.isEmpty() || area->rect().adjusted(-1, -1, 1, 1).contains(box)) return "";
    auto text = [](const QRect& r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    };
    return "lies at " + text(box) + ", outside " + (c.Container() ? c.Container()->Name() : f.Name()) + " (" +
           text(area->rect()) + ")";
}

}  // namespace

std::vector<std::string> textsThatDoNotFit(const Form& f) {
    std::vector<std::string> out;
    for (Control* c : f.Controls()) {
        if (!c->widget() || c->is<Menu>()) continue;
        // Lists and text boxes have a Text where the others have a Caption.
        const bool field = c->is<ListBox>() || c->is<TextBox>() || c->is<ComboBox>();
        std::string caption;
        // Reading the text of a control can throw Error; such a control is skipped altogether, its
        // place included.
        try {
            caption = field ? c->Text() : c->Caption();
        } catch (const Error&) { continue; }
        // Only an Index of 0 or more is added, in brackets, so members sharing a name can be told
        // apart.
        std::string name = c->Name() + (c->Index() >= 0 ? "(" + std::to_string(c->Index()) + ")" : "");
        if (auto* tab = dynamic_cast<SSTab*>(c)) {
            QFontMetrics tm(makeFont(c->font()));
            for (Integer i = 0; i < tab->Tabs(); ++i) {
                if (!tab->TabVisible(i)) continue;
                // Adds 8 pixels for the space around the caption: one 50 pixels wide needs 58, so
                // a tab of 55 is listed.
                const int need = tm.horizontalAdvance(detail::captionText(tab->TabCaption(i)).remove('&')) + 8;
                const int has = tab->tabRect(i).width();
                if (need > has)
                    out.push_back(name + " tab " + std::to_string(i) + ": needs " + std::to_string(need) +
                                  " pixels of width, has " + std::to_string(has));
            }
            continue;
        }
        // Without a text nothing can be cut off, except for fields and bordered labels, whose box
        // itself must be visible.
        if (caption.empty() && !field && !(c->is<Label>() && c->as<Label>().BorderStyle() != 0)) continue;
        // The control goes on to the size checks as well, so it can be listed twice, once for its
        // place and once for its size.
        if (const std::string cut = cutByContainer(f, *c); !cut.empty()) out.push_back(name + ": " + cut);
        if (auto* list = dynamic_cast<ListBox*>(c); list && !list->wrapsEntries()) {
            // Each entry on its one row, inside what the list shows beside its scroll bar.
            const auto* area = qobject_cast<const QAbstractScrollArea*>(c->widget());
            // The viewport leaves out the scroll bar and the frame; the full width is used only
            // for a widget without one.
            const int room = area ? area->viewport()->width() : c->widget()->width();
            const QFontMetrics lm(makeFont(c->font()));
            for (Integer i = 0; i < list->ListCount(); ++i) {
                const int need = lm.horizontalAdvance(detail::captionText(list->List(i))) + 4;
                if (need > room)
                    out.push_back(name + " entry " + std::to_string(i) + ": needs " + std::to_string(need) +
                                  " pixels of width, has " + std::to_string(room));
            }
            continue;
        }
        if (const auto* edit = qobject_cast<const QPlainTextEdit*>(c->widget()); edit && !caption.empty()) {
            // A text of several lines shows whole, without scrolling.
            const int margin = static_cast<int>(edit->document()->documentMargin());
            const QSize room = edit->viewport()->size() - QSize(2 * margin, 2 * margin);
            const QFontMetrics tm(makeFont(c->font()));
            // Pairs are replaced first; otherwise each "\r\n" would become two line breaks and the
            // text would measure too high.
            const QString text = detail::captionText(caption).replace("\r\n", "\n").replace('\r', '\n');
            const int needH =
                tm.boundingRect(QRect(0, 0, std::max(1, room.width()), 100000), Qt::TextWordWrap, text).height();
            if (needH > room.height())
                out.push_back(name + ": needs " + std::to_string(needH) + " pixels of height, shows " +
                              std::to_string(room.height()) + " (" + c->font().name + " " +
                              std::to_string(tm.height()) + " pixels high)");
            continue;
        }
        // Fields still here, such as combo boxes, one-line text boxes and lists that wrap, are
        // checked for their place only.
        if (caption.empty() || field) continue;
        QFontMetrics fm(makeFont(c->font()));
        QString text = detail::captionText(caption);
        int w = c->widget()->width(), h = c->widget()->height();
        if (auto* l = dynamic_cast<Label*>(c)) {
            int border = l->BorderStyle() ? 4 : 0;
            // With UseMnemonic the '&' marks a letter and takes no room; without it, it is
            // measured as a character.
            int flags = Qt::TextWordWrap | (l->UseMnemonic() ? Qt::TextShowMnemonic : 0);
            QRect need = fm.boundingRect(QRect(0, 0, std::max(1, w - border), 100000), flags, text);
            // A caption on one line, drawn from the top, fits when its glyphs do: the line's
            // spacing below the lowest glyph may be cut.
            int needH = need.height();
            const QString bare = QString(text).remove('&');
            // With an ascent of 12 and the lowest glyph reaching 3 below the baseline, 12 + 3 + 1
            // = 16 pixels do, even if the full line takes 18. Glyphs that stay above the baseline
            // count as 0 below it.
            if (fm.horizontalAdvance(bare) <= std::max(1, w - border) && !text.contains('\n') && !text.contains('\r'))
                needH = std::min(needH, fm.ascent() + std::max(0, fm.tightBoundingRect(bare).bottom()) + 1);
            if (needH > h - border)
                out.push_back(name + ": needs " + std::to_string(needH) + " pixels of height, has " +
                              std::to_string(h - border) + " (" + c->font().name + " " + std::to_string(fm.height()) +
                              " pixels high)");
            continue;
        }
        // Pixels of width taken by the border or the mark beside the caption: a check box with a
        // caption of 60 needs 80.
        int pad = c->is<CommandButton>()                       ? 8
                  : c->is<CheckBox>() || c->is<OptionButton>() ? 20
                  : c->is<Frame>()                             ? 16
                                                               : 0;
        if ((c->is<CheckBox>() || c->is<OptionButton>()) && h >= 2 * fm.height()) {
            // A box tall enough for two lines wraps its caption at spaces.
            QRect need =
                fm.boundingRect(QRect(0, 0, std::max(1, w - pad), 100000), Qt::TextWordWrap, QString(text).remove('&'));
            // The width is tested too, because a single word longer than the line cannot wrap and
            // sticks out.
            if (need.height() > h || need.width() > w - pad)
                out.push_back(name + ": needs " + std::to_string(need.width() + pad) + " x " +
                              std::to_string(need.height()) + " pixels, has " + std::to_string(w) + " x " +
                              std::to_string(h));
            continue;
        }
        // These captions stay on one line, so only the width is checked.
        int need = fm.horizontalAdvance(QString(text).remove('&')) + pad;
        if (need > w)
            out.push_back(name + ": needs " + std::to_string(need) + " pixels of width, has " + std::to_string(w));
    }
    return out;
}

std::vector<std::string> overlappingWindows() {
    std::vector<std::pair<Form*, QRect>> shown;
    for (Form* f : Forms()) {
        // Only shown, unminimised child windows are compared; other forms have no subwindow and
        // are skipped.
        QMdiSubWindow* sub = f->isMDIChild() ? f->subWindow() : nullptr;
        if (!sub || !sub->isVisible() || sub->isMinimized()) continue;
        shown.emplace_back(f, sub->geometry());
    }
    std::vector<std::string> out;
    // Starting b after a gives each pair once and never a window with itself. Frames that merely
    // touch do not intersect.
    for (std::size_t a = 0; a < shown.size(); ++a)
        for (std::size_t b = a + 1; b < shown.size(); ++b)
            if (shown[a].second.intersects(shown[b].second))
                out.push_back(shown[a].first->Name() + " " + shown[b].first->Name());
    return out;
}

}  // namespace vb
