#pragma once
// What the two stores' windows share: the four list rows made from row 0, a row emptied, the
// read-only drop boxes, and the modal wait of the alignment picker.
#include <initializer_list>
#include <string>

#include "platform/forms/forms.h"

namespace keldar {

constexpr int kStoreRows = 4;

// Rows 1-3 as copies of row 0, each picture under the one before, the labels centred on it and in
// front; without graphics the name takes the picture's place.
void kelStoreMakeRows(vb::ControlArray<vb::Image>& pictures, vb::ControlArray<vb::Label>& names,
                      vb::ControlArray<vb::Label>& infos);
// A row past the end of the list shows nothing.
void kelStoreClearRow(vb::Image& picture, vb::Label& name, vb::Label& info);
// Row `row` shows picture `number` (server picture number + offset). A scroll step hands pictures
// between neighbouring rows: the row above, the row below and the row itself are looked at in that
// order, the last holding that number winning; the server is asked only when none holds it.
void kelStoreShowRowPicture(vb::ControlArray<vb::Image>& pictures, int row, vb::Integer number, vb::Integer offset);
// The box a run-time error in a row click shows; no line number is known here, so it says 0.
void kelStoreRowClickError(const vb::Error& e, const std::string& where);
// Filled by dragging only: every key is swallowed.
void kelStoreReadOnlyBox(vb::TextBox& box);
// Shows the picker and freezes the given controls until `chosen` is no longer -1; false when the
// window was closed meanwhile (then nothing is touched again).
bool kelStoreWaitForChoice(vb::Form& form, vb::PictureBox& picker, const vb::Integer& chosen,
                           std::initializer_list<vb::Control*> frozen);

}  // namespace keldar
