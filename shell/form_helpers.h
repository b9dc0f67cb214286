#pragma once
// The window helpers every subsystem shares: centring a window on the screen and asking whether
// a window is loaded.
#include "platform/forms/form.h"

namespace keldar {

// Places the window in the middle of the screen (twips); a child of the main window in the middle
// of its client area, where a child's place is measured.
void CenterForm(vb::Form& form);
// True when the window is in the collection of loaded windows; asking does not load it.
bool IsFormLoaded(const vb::Form* form);
bool IsFormLoaded(const vb::Form& form);
bool IsFormLoaded(const vb::detail::DefaultFormBase& form);

}  // namespace keldar
