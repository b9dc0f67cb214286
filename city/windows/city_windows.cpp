/*
 * Lets other parts of the program show, update and send keys to the city windows without handling
 * the form classes themselves. Updates go out to the service windows, and for the morgue and the
 * bank instance() gives null when the window is not loaded, so an update never opens them.
 */
#include "city/windows/city_windows.h"

#include "city/windows/frmCityBank.h"
#include "city/windows/frmCityCStore.h"
#include "city/windows/frmCityMain.h"
#include "city/windows/frmCityMorgue.h"
#include "city/windows/frmCityStore.h"
#include "guilds/windows/frmCityGuild.h"
#include "platform/forms/forms.h"
#include "shell/key_handler.h"
#include "shell/window_layout.h"

namespace keldar {

vb::Form* kelCityWindow() { return frmCityMain.instance(); }

void kelCityWindowKeyDown(vb::Form& form, vb::Integer& KeyCode, vb::Integer& Shift) {
    const vb::Control* focus = form.ActiveControl();
    // Typing in a text or combo box must not set off game commands, so only the tab-page keys are
    // tried there.
    if (focus && (focus->is<vb::TextBox>() || focus->is<vb::ComboBox>())) {
        if (kelcharProcessTabKey(KeyCode, Shift)) {
            // Both values are references, and zeroing them keeps the box from acting on the key as
            // well.
            KeyCode = 0;
            Shift = 0;
        }
        return;
    }
    kelcharProcessKey(KeyCode, Shift);
}

}  // namespace keldar

namespace keldar::views {

void kelShowCityWindow() { frmCityMain->Show(); }

void kelMakeCityWindowCurrent() { kelSetCurrentForm(kelCityWindow()); }

// The morgue and the bank take the request as a word, so it is converted with kelCharDataWord for
// them.
void kelUpdateCityServiceWindows(CharDataRequest request) {
    kelUpdateStoreWindow(request);
    kelUpdateCompanionStoreWindow(request);
    if (frmCityMorgueForm* morgue = frmCityMorgue.instance()) morgue->UpdateCharData(kelCharDataWord(request));
    kelUpdateGuildWindow(request);
    views::kelUpdateBankWindow(request);
}

void kelUpdateBankWindow(CharDataRequest request) {
    if (frmCityBankForm* bank = frmCityBank.instance()) bank->UpdateCharData(kelCharDataWord(request));
}

}  // namespace keldar::views
