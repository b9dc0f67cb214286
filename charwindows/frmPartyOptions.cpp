/*
 * Edits one stored number per character, the default combat option, through a list of members,
 * four option buttons and a drop-down. Values 0 to 2 are the first three buttons, and 3 to 12 mean
 * "Buffer" with the numbers 1 to 10. Each choice is written to the character at once, so closing
 * the dialog has nothing to save. mbFilling is set while code changes the controls, so that the
 * click handlers store only what the user picks.
 */
#include "charwindows/frmPartyOptions.h"

#include "charwindows/party_window.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_helpers.h"
#include "shell/form_scaling.h"
#include "shell/frmMain.h"
#include "shell/help_contexts.h"
#include "startup/character_record.h"

namespace keldar {

vb::DefaultForm<frmPartyOptionsForm> frmPartyOptions;

namespace {

using vb::Integer;

// The default combat option's entry among the character's options.
constexpr long kDefaultOption = 5;
// Both the button's index and the lowest stored value that means "Buffer".
constexpr Integer kBufferButton = 3;

vb::ControlDesign option(Integer i, const char* caption) {
    return vb::optionButton("optOption", 90, 75 + i * 300, 1380, 270, caption).index(i).in("frmFrame").back(0x00C0C0C0);
}

const vb::FormDesign kDesign =
    vb::form("frmPartyOptions", "Party Options", 3855, 2325)
        .helpContext(help_contexts::kPartyOptions)
        .fixedDialog()
        .notInTaskbar()
        .back(0x00C0C0C0)
        .withFont("MS Sans Serif", 8.25f, true)
        .controls({
            vb::listBox("lstCharacters", 105, 105, 1920, 1650),
            vb::pictureBox("frmFrame", 2130, 105, 1620, 1650).back(0x00C0C0C0),
            option(0, "Nothing"),
            option(1, "Fight"),
            option(2, "Defend"),
            option(3, "Buffer"),
            vb::comboBox("cmbBuffer", 330, 1275, 1000, 315, vb::vbComboDropDownList).in("frmFrame"),
            vb::button("cmdCommand", 1365, 1860, 1125, 360, "OK").isDefault().isCancel(),
        });

// Returns a reference, so the click handlers assign straight into the character's record.
Integer& storedOption(Integer member) { return gudtCharacters(member).Options(kDefaultOption); }

}  // namespace

frmPartyOptionsForm::frmPartyOptionsForm() : vb::Form(kDesign) {
    lstCharacters.Click = [this] { lstCharacters_Click(); };
    optOption.Click = [this](Integer Index) { optOption_Click(Index); };
    cmbBuffer.Click = [this] { cmbBuffer_Click(); };
    cmdCommand.Click = [this] { cmdCommand_Click(); };
}

void frmPartyOptionsForm::Form_Load() {
    CenterForm(*this);
    for (long i = 0; i <= gudtCharacters.UBound(); ++i) lstCharacters.AddItem(gudtCharacters(i).Name.trimmed());
    for (int n = 1; n <= 10; ++n) cmbBuffer.AddItem(std::to_string(n));
    kelApplyFonts(*this);
    // Selecting the first member comes last, because its click handler needs the drop-down already
    // filled.
    lstCharacters.setListIndex(0);
}

void frmPartyOptionsForm::Form_Paint() { kelTileForm(frmMain->picTile(2), *this); }

void frmPartyOptionsForm::lstCharacters_Click() {
    const Integer member = lstCharacters.ListIndex();
    if (member < 0) return;
    const Integer v = storedOption(member);
    mbFilling = true;
    if (v >= kBufferButton && v <= 12) {
        cmbBuffer.setEnabled(true);
        optOption(kBufferButton).setValue(true);
        // Value 3 is entry 0, so a stored 7 selects entry 4, shown as "5", and 12 selects the last
        // entry, "10".
        cmbBuffer.setListIndex(static_cast<Integer>(v - 3));
    } else {
        // A value no window stores shows "Nothing" and stays as it is.
        optOption(v >= 0 && v <= 2 ? v : Integer(0)).setValue(true);
        cmbBuffer.setEnabled(false);
    }
    mbFilling = false;
}

void frmPartyOptionsForm::optOption_Click(Integer Index) {
    if (mbFilling) return;
    const Integer member = lstCharacters.ListIndex();
    if (member < 0) return;
    // The button index is the stored value. For "Buffer" that is 3, which already means the number
    // 1, so the drop-down is set to entry 0 to match.
    storedOption(member) = Index;
    if (Index < kBufferButton) {
        cmbBuffer.setEnabled(false);
        return;
    }
    mbFilling = true;
    cmbBuffer.setEnabled(true);
    cmbBuffer.setListIndex(0);
    mbFilling = false;
}

void frmPartyOptionsForm::cmbBuffer_Click() {
    if (mbFilling) return;
    const Integer member = lstCharacters.ListIndex();
    if (member < 0 || cmbBuffer.ListIndex() < 0) return;
    mbFilling = true;
    optOption(kBufferButton).setValue(true);
    mbFilling = false;
    // The reverse of the mapping in lstCharacters_Click: entry 4, shown as "5", is stored as 7.
    storedOption(member) = static_cast<Integer>(3 + cmbBuffer.ListIndex());
}

void frmPartyOptionsForm::cmdCommand_Click() { vb::Unload(*this); }

void kelShowPartyOptions() { frmPartyOptions->Show(vb::vbModal); }

}  // namespace keldar
