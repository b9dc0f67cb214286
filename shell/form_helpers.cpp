#include "shell/form_helpers.h"

#include "shell/window_layout.h"

#include "platform/forms/screen.h"

namespace keldar {

void CenterForm(vb::Form& form) {
    if (form.isMDIChild()) {
        // Centred on the screen, a child stood lower than the middle of what the main window shows
        // by its caption, and moved whenever the main window centred it again.
        const ClientArea area = kelClientArea();
        form.Move(static_cast<vb::Single>(area.width / 2 - form.Width() / 2),
                  static_cast<vb::Single>(area.height / 2 - form.Height() / 2));
        return;
    }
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
