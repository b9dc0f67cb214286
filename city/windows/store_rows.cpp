/*
 * Sets up, fills and empties the list rows both stores show, with row 0 as the pattern the others
 * are loaded from. A picture's Tag holds the number it shows, written as text, and that is how a
 * later call finds an image it can reuse. Clearing a row empties the Tag as well, so a blank row
 * does not match a number.
 */
#include "city/windows/store_rows.h"

#include <QImage>

#include "platform/forms/screen.h"
#include "shell/drawing_surfaces.h"
#include "startup/globals.h"

namespace keldar {

void kelStoreMakeRows(vb::ControlArray<vb::Image>& pictures, vb::ControlArray<vb::Label>& names,
                      vb::ControlArray<vb::Label>& infos) {
    // Row 0 is widened before the loads so that the rows copied from it start with the wide name
    // label.
    if (gbNoGraphics) {
        names(0).setWidth(names(0).Width() + pictures(0).Width());
        names(0).setLeft(pictures(0).Left());
    }
    for (vb::Integer r = 1; r < kStoreRows; ++r) {
        pictures.Load(r);
        names.Load(r);
        infos.Load(r);
        pictures(r).setTop(pictures(r - 1).Top() + pictures(r - 1).Height());
    }
    for (vb::Integer r = 0; r < kStoreRows; ++r) {
        for (vb::Label* l : {&names(r), &infos(r)}) {
            // A picture 40 high at top 100 puts a label 16 high at 112.
            l->setTop(pictures(r).Top() + (pictures(r).Height() - l->Height()) / 2);
            l->setVisible(true);
            l->ZOrder();
        }
        pictures(r).setVisible(!gbNoGraphics);
    }
}

void kelStoreShowRowPicture(vb::ControlArray<vb::Image>& pictures, int row, vb::Integer number, vb::Integer offset) {
    const std::string tag = std::to_string(number);
    int holder = -1;
    for (const int r : {row - 1, row + 1, row}) {
        if (r >= 0 && r <= pictures.UBound() && r < kStoreRows && pictures(r).Tag() == tag) holder = r;
    }
    if (holder >= 0 && holder != row) pictures(row).setPicture(pictures(holder).Picture());
    // The second test also fetches when the holder's tag matched but its image was null.
    if (holder < 0 || pictures(row).Picture().isNull()) {
        pictures(row).setPicture(kelServerPicture(static_cast<vb::Integer>(number + offset)));
    }
    pictures(row).setTag(tag);
}

void kelStoreRowClickError(const vb::Error& e, const std::string& where) {
    vb::MsgBox("Error '" + e.Description + "' occurred at '0' in " + where, vb::vbExclamation, "Error!");
}

void kelStoreClearRow(vb::Image& picture, vb::Label& name, vb::Label& info) {
    name.setCaption("");
    name.setTag("");
    info.setCaption("");
    picture.setPicture(QImage());
    picture.setTag("");
}

void kelStoreReadOnlyBox(vb::TextBox& box) {
    // Both events are needed: keys such as Delete raise KeyDown without a character for KeyPress.
    box.KeyDown = [](vb::Integer& KeyCode, vb::Integer& Shift) { KeyCode = Shift = 0; };
    box.KeyPress = [](vb::Integer& KeyAscii) { KeyAscii = 0; };
}

// The caller sets `chosen` to -1 first; with another value the wait ends at once. Handlers run by
// DoEvents are what change it.
bool kelStoreWaitForChoice(vb::Form& form, vb::PictureBox& picker, const vb::Integer& chosen,
                           std::initializer_list<vb::Control*> frozen) {
    picker.setVisible(true);
    picker.ZOrder();
    for (vb::Control* c : frozen) c->setEnabled(false);
    vb::FormRef self(&form);
    while (chosen == -1 && self) vb::DoEvents();
    if (!self) return false;
    for (vb::Control* c : frozen) c->setEnabled(true);
    picker.setVisible(false);
    return true;
}

}  // namespace keldar
