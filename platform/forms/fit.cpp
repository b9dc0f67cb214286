#include "platform/forms/fit.h"

#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QWidget>

#include <algorithm>

#include "platform/forms/controls.h"
#include "platform/forms/fonts.h"
#include "platform/forms/form.h"
#include "platform/forms/runtime.h"

namespace vb {

std::vector<std::string> textsThatDoNotFit(const Form& f) {
    std::vector<std::string> out;
    for (Control* c : f.Controls()) {
        if (!c->widget() || c->is<Menu>()) continue;
        std::string caption;
        try {
            caption = c->Caption();
        } catch (const Error&) {
            continue;
        }
        std::string name = c->Name() + (c->Index() >= 0 ? "(" + std::to_string(c->Index()) + ")" : "");
        if (auto* tab = dynamic_cast<SSTab*>(c)) {
            QFontMetrics tm(makeFont(c->font()));
            for (Integer i = 0; i < tab->Tabs(); ++i) {
                if (!tab->TabVisible(i)) continue;
                const int need = tm.horizontalAdvance(detail::captionText(tab->TabCaption(i)).remove('&')) + 8;
                const int has = tab->tabRect(i).width();
                if (need > has)
                    out.push_back(name + " tab " + std::to_string(i) + ": needs " + std::to_string(need) +
                                  " pixels of width, has " + std::to_string(has));
            }
            continue;
        }
        if (caption.empty()) continue;
        QFontMetrics fm(makeFont(c->font()));
        QString text = detail::captionText(caption);
        int w = c->widget()->width(), h = c->widget()->height();
        if (auto* l = dynamic_cast<Label*>(c)) {
            int border = l->BorderStyle() ? 4 : 0;
            int flags = Qt::TextWordWrap | (l->UseMnemonic() ? Qt::TextShowMnemonic : 0);
            QRect need = fm.boundingRect(QRect(0, 0, std::max(1, w - border), 100000), flags, text);
            // A caption on one line, drawn from the top, fits when its glyphs do: the line's
            // spacing below the lowest glyph may be cut.
            int needH = need.height();
            if (needH <= fm.lineSpacing() && !text.contains('\n'))
                needH = std::min(needH, fm.ascent() + std::max(0, fm.tightBoundingRect(QString(text).remove('&')).bottom()) + 1);
            if (needH > h - border)
                out.push_back(name + ": needs " + std::to_string(needH) + " pixels of height, has " + std::to_string(h - border) +
                              " (" + c->font().name + " " + std::to_string(fm.height()) + " pixels high)");
            continue;
        }
        int pad = c->is<CommandButton>() ? 8 : c->is<CheckBox>() || c->is<OptionButton>() ? 20 : c->is<Frame>() ? 16 : 0;
        if ((c->is<CheckBox>() || c->is<OptionButton>()) && h >= 2 * fm.height()) {
            // A box tall enough for two lines wraps its caption at spaces.
            QRect need = fm.boundingRect(QRect(0, 0, std::max(1, w - pad), 100000), Qt::TextWordWrap, QString(text).remove('&'));
            if (need.height() > h || need.width() > w - pad)
                out.push_back(name + ": needs " + std::to_string(need.width() + pad) + " x " + std::to_string(need.height()) +
                              " pixels, has " + std::to_string(w) + " x " + std::to_string(h));
            continue;
        }
        int need = fm.horizontalAdvance(QString(text).remove('&')) + pad;
        if (need > w) out.push_back(name + ": needs " + std::to_string(need) + " pixels of width, has " + std::to_string(w));
    }
    return out;
}

std::vector<std::string> overlappingWindows() {
    std::vector<std::pair<Form*, QRect>> shown;
    for (Form* f : Forms()) {
        QMdiSubWindow* sub = f->isMDIChild() ? f->subWindow() : nullptr;
        if (!sub || !sub->isVisible() || sub->isMinimized()) continue;
        shown.emplace_back(f, sub->geometry());
    }
    std::vector<std::string> out;
    for (std::size_t a = 0; a < shown.size(); ++a)
        for (std::size_t b = a + 1; b < shown.size(); ++b)
            if (shown[a].second.intersects(shown[b].second))
                out.push_back(shown[a].first->Name() + " " + shown[b].first->Name());
    return out;
}

}  // namespace vb
