/*
 * Lets the player browse the monsters or items the library has knowledge of, with a picture and a
 * text for the chosen one. The option buttons decide which table modLoadList reads, and each list
 * row carries the code of its record as item data. lstList_Click goes from that code back to the
 * record for the picture, and asks for the text by name. The search box selects a row when the
 * typed beginning fits exactly one name.
 */
#include "guilds/windows/frmLibrary.h"

#include "characters/identification.h"
#include "guilds/library_file.h"
#include "guilds/library_texts.h"
#include "monsters/monster_lookups.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/screen.h"
#include "platform/vb/vb.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_scaling.h"
#include "shell/frmMain.h"
#include "shell/help_contexts.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"

namespace keldar {

// The shared instance through which other code opens the window.
vb::DefaultForm<frmLibraryForm> frmLibrary;

namespace {

using vb::Integer;

// Red and green at full with no blue, as the colour bytes run blue, green, red.
constexpr vb::Long kYellow = 0x0000FFFF;

// Option 1, the monsters, is checked in the design, so the first load in Form_Load has a definite
// choice to read.
const vb::FormDesign kDesign =
    vb::form("frmLibrary", "The Library", 7710, 4410)
        .helpContext(help_contexts::kLibrary)
        .fixedDialog()
        .noControlBox()
        .noMinMax()
        .notInTaskbar()
        .withFont("MS Sans Serif", 8.25f, true)
        .controls({
            vb::label("Label1", 60, 90, 1245, 225, "Browse").fore(kYellow).transparent(),
            vb::pictureBox("picPicture", 60, 315, 1335, 660),
            vb::optionButton("optOption", 60, 45, 1200, 255, "Monsters").index(1).in("picPicture").isChecked(),
            vb::optionButton("optOption", 60, 330, 1200, 255, "Items").index(0).in("picPicture"),
            vb::image("imgGraphic", 1530, 75, 900, 900).stretched().border(),
            vb::listBox("lstList", 60, 1065, 2370, 2010).isSorted(),
            vb::label("lblLabel", 60, 3315, 1305, 210, "Search For:").fore(kYellow).transparent(),
            vb::textBox("txtSearch", 75, 3570, 2385, 285),
            vb::textBox("txtInfo", 2535, 60, 5070, 3795).multiLined(vb::vbVertical).readOnly(),
            vb::button("cmdCommand", 6135, 3960, 1485, 315, "Exit").index(0).isCancel(),
            vb::label("lblEntries", 45, 4020, 6015, 210).fore(kYellow).rightAligned().transparent(),
        });

}  // namespace

frmLibraryForm::frmLibraryForm() : vb::Form(kDesign) {
    cmdCommand.Click = [this](Integer Index) { cmdCommand_Click(Index); };
    optOption.Click = [this](Integer Index) { optOption_Click(Index); };
    lstList.Click = [this] { lstList_Click(); };
    txtSearch.KeyDown = [this](Integer& KeyCode, Integer& Shift) { txtSearch_KeyDown(KeyCode, Shift); };
    txtSearch.KeyPress = [this](Integer& KeyAscii) { txtSearch_KeyPress(KeyAscii); };
    // Setting the key to 0 discards it, so the description ignores the keyboard entirely and not
    // just typing.
    txtInfo.KeyDown = [](Integer& KeyCode, Integer&) { KeyCode = 0; };
    txtInfo.KeyPress = [](Integer& KeyAscii) { KeyAscii = 0; };
}

void frmLibraryForm::Form_Load() {
    vb::Screen.setMousePointer(vb::vbHourglass);
    modLoadList();
    kelSizeDialog(*this);
    vb::Screen.setMousePointer(vb::vbDefault);
}

void frmLibraryForm::Form_Paint() { kelTileForm(frmMain->picTile(2), *this); }

void frmLibraryForm::cmdCommand_Click(Integer Index) {
    if (Index == 0) vb::Unload(*this);
}

void frmLibraryForm::optOption_Click(Integer) {
    // The index is not needed, because modLoadList reads the state of the buttons itself.
    modLoadList();
    // Setting the focus can raise an error when the control cannot take it, for instance while the
    // form is not yet shown.
    if (lstList.ListCount() > 0 && lstList.Enabled()) kelResumeNext([&] { lstList.SetFocus(); });
}

// Fills the list from one table and shows the number of entries. Clearing the description first
// keeps the text of the former choice from standing beside an empty list.
void frmLibraryForm::modLoadList() {
    lstList.Clear();
    txtInfo.setText("");
    const bool monsters = optOption(1).Value();
    // The library's sections are numbered the other way round from the option buttons: monsters
    // are section 0 but option 1.
    const Integer section = monsters ? 0 : 1;
    const Integer count = monsters ? giNumMonsters : giNumItems;
    for (Integer d = 0; d < count; ++d) {
        LibraryEntry e;
        kelGetLibraryEntry(d, section, e);
        // Records without knowledge are left out, so a row number says nothing about the index in
        // the table.
        if (e.Knowledge <= 0) continue;
        lstList.AddItem(monsters ? gudtMonsters(d).Name : gudtItems(d).Name);
        // The list is sorted, so a new row may land anywhere; NewIndex tells where. Using the last
        // row instead would tie codes to the wrong names.
        lstList.setItemData(lstList.NewIndex(), monsters ? gudtMonsters(d).Code : gudtItems(d).Code);
    }
    lblEntries.setCaption("There are " + vb::CStr(static_cast<long>(kelGetLibraryEntryCount(section))) +
                          (monsters ? " Monster Entries." : " Item Entries."));
    if (lstList.ListCount() > 0) {
        // Enabled before the row is selected, because lstList_Click ignores a disabled list.
        lstList.setEnabled(true);
        lstList.setListIndex(0);
    } else {
        lstList.AddItem("<NO ENTRIES>");
        // Being disabled is what marks the placeholder as no real entry; lstList_Click and
        // optOption_Click both test for it.
        lstList.setEnabled(false);
    }
}

void frmLibraryForm::lstList_Click() {
    if (lstList.ListIndex() < 0 || !lstList.Enabled()) return;
    const std::string line = lstList.List(lstList.ListIndex());
    const Integer code = static_cast<Integer>(lstList.ItemData(lstList.ListIndex()));
    if (optOption(1).Value()) {
        // The text is fetched before giLibraryMonster is tested below; this form never sets that
        // variable, so keep the order.
        txtInfo.setText(kelGetLibraryEntryText(line, 0));
        if (monIsSpecial(1, giLibraryMonster)) {
            imgGraphic.setPicture(kelServerPicture(277));
        } else {
            const Integer m = monFindByNumber(code);
            // Monster pictures are offset by 499, so Picture 1 asks for number 500. A code that is
            // not found clears the image.
            imgGraphic.setPicture(m >= 0 ? kelServerPicture(static_cast<Integer>(gudtMonsters(m).Picture + 499))
                                         : QImage());
        }
        return;
    }
    const Integer i = kelGetItemIndex(code);
    // Item pictures have their own offset: Picture 1 asks for number 1000.
    imgGraphic.setPicture(i >= 0 ? kelServerPicture(static_cast<Integer>(gudtItems(i).Picture + 999)) : QImage());
    txtInfo.setText(kelGetLibraryEntryText(line, 1));
}

void frmLibraryForm::txtSearch_KeyPress(Integer& KeyAscii) {
    // Enter has done its work in KeyDown; dropping the character here avoids the beep of a
    // single-line box.
    if (KeyAscii == vb::vbKeyReturn) KeyAscii = 0;
}

void frmLibraryForm::txtSearch_KeyDown(Integer& KeyCode, Integer&) {
    if (KeyCode != vb::vbKeyReturn) return;
    KeyCode = 0;
    // Both sides are put in capitals and only the beginning is compared, so "gob" finds "Goblin".
    // If another name starts with the same letters, nothing is selected and the player is told so.
    const std::string wanted = vb::UCase(txtSearch.Text());
    Integer matches = 0, last = -1;
    for (Integer k = 0; k < lstList.ListCount(); ++k)
        if (vb::UCase(vb::Left(lstList.List(k), static_cast<long>(wanted.size()))) == wanted) {
            ++matches;
            last = k;
        }
    if (matches == 1) {
        lstList.setListIndex(last);
        txtSearch.setText("");
        return;
    }
    vb::MsgBox(matches == 0 ? "No match was found." : "ambiguous!", vb::vbInformation | vb::vbOKOnly, "Search");
    // Selecting the whole text lets the next key typed replace it.
    txtSearch.setSelStart(0);
    txtSearch.setSelLength(static_cast<vb::Long>(txtSearch.Text().size()));
}

}  // namespace keldar
