#include "shell/form_helpers.h"

#include "platform/forms/screen.h"

namespace keldar {

void CenterForm(vb::Form& form) {
    form.Move(vb::Screen.Width() / 2 - form.Width() / 2, vb::Screen.Height() / 2 - form.Height() / 2);
}

bool IsFormLoaded(const vb::Form* form) {
    for (vb::Form* f : vb::Forms())
        if (f == form) return true;
    return false;
}

bool IsFormLoaded(const vb::Form& form) { return IsFormLoaded(&form); }

bool IsFormLoaded(const vb::detail::DefaultFormBase& form) { return form.isLoaded(); }

}  // namespace keldar
