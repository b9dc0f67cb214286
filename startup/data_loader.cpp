#include "startup/data_loader.h"

#include <string>

#include "guilds/bounty_list.h"
#include "guilds/library_file.h"
#include "monsters/monster_lookups.h"
#include "platform/vb/dialogs.h"
#include "platform/vb/end.h"
#include "platform/vb/program.h"
#include "platform/vb/vb.h"
#include "platform/win32/registry.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/chronicle_creators.h"
#include "startup/data_files.h"
#include "startup/error_reporter.h"
#include "startup/file_image.h"
#include "startup/globals.h"
#include "startup/maze_store_creators.h"
#include "startup/registry_settings.h"
#include "startup/sound_table.h"
#include "startup/world_files.h"

namespace keldar {

namespace {

// A run killed in the middle of a whole-file rewrite leaves its "<name>.tmp" beside the file; the
// file itself is whole (the old one or the new one), so the leftover goes.
void removeStaleTemporaryFiles() {
    try {
        if (!vb::Dir(kelDataPath("*.tmp")).empty()) vb::Kill(kelDataPath("*.tmp"));
    } catch (const vb::Error& e) {
        kelReportError("A temporary file in " + kelDataPath("") + " could not be removed: " + e.Description);
    }
}

// A file is made when it is missing; a damaged one the start-up check has set aside is missing
// by then.
bool missing(const std::string& name) { return !FileExists(kelDataPath(name)); }

void fatalReadError(const std::string& name, bool folderLine) {
    std::string text = "Error reading " + kelDataPath(name) + "!";
    // A refusal of the file system is the cause the player can mend: it is named.
    const vb::ErrObject& cause = vb::Err();
    if (cause.Number == vb::errPermissionDenied || cause.Number == vb::errDiskFull)
        text += "\r" + cause.Description + ".";
    // The hint names where the game really reads its files and settings from: it keeps no
    // KELDAR.INI and no BasePath setting, so asking after one would send the player nowhere.
    if (folderLine)
        text += "\rThe game reads its files from the program's folder and its settings from " +
                win32::registry::storeFile(win32::HKEY_LOCAL_MACHINE) + ".";
    vb::MsgBox(text, vb::vbInformation | vb::vbOKOnly, "ERROR!");
    vb::End();
}

// A required table that cannot be read ends the program; the first tables also say where the
// game's files and settings are read from.
void readRequired(const std::string& name, bool folderLine = false) {
    if (!kelReadDataFile(name)) fatalReadError(name, folderLine);
}

// The character file heads every save with its stamp: one that no version writes is a damaged
// file, into which no character could be saved, so the start ends before play.
void checkCharacterFile() {
    bool damaged = false;
    int f = 0;
    try {
        f = vb::FreeFile();
        vb::Open(kelDataPath("KDATA4.KEL"), vb::Mode::Random, f, kCharRecordLength, vb::Access::Read);
        std::string stamp;
        vb::Get(f, 1, stamp);
        damaged = isDamagedStamp(stamp);
    } catch (const vb::Error& e) {
        damaged = e.Number == vb::errBadRecordLength;  // a stamp longer than its record
    }
    vb::Close(f);
    if (damaged) fatalReadError("KDATA4.KEL", false);
}

// The sound table is not required: without it the game runs with no sound effects. The box names
// the file where it lies, in DATA like every table, not beside the program.
void readSoundTable() {
    if (kelReadDataFile("KDATA29.KEL")) return;
    vb::MsgBox("Error reading " + kelDataPath("KDATA29.KEL") + "!", vb::vbExclamation | vb::vbOKOnly, "ERROR!");
    giNumSounds = 0;
    gudtSounds.ReDim(0, 0);
    giWaveHandles.ReDim(0, 0);
}

void createCharacterFile() {
    RecordImage file(kCharRecordLength);
    file.put(1, std::string(kelVersionStamp));
    file.put(2, Integer{0});
    vb::writeFileAtomically(kelDataPath("KDATA4.KEL"), file.bytes());
}

std::string setting(const std::string& name, Integer type) {
    return regGetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, name, type);
}

void readFont(const char* nameValue, const char* sizeValue, const char* defaultFont, const char* defaultSize,
              std::string& font, Single& size) {
    font = setting(nameValue, REG_SZ);
    size = static_cast<Single>(vb::Val(setting(sizeValue, REG_DWORD)));
    if (!font.empty()) return;
    regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, nameValue, REG_SZ, defaultFont);
    regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, sizeValue, REG_DWORD, defaultSize);
    font = defaultFont;
    size = static_cast<Single>(vb::Val(defaultSize));
}

void loadRememberedCharacter() {
    std::string name = setting("Character", REG_SZ);
    if (name.empty()) return;
    if (kelcharLoad(name, "", 0, true) != 0) return;
    gudtCharacters(0).Name = vb::Space(30);
    gudtCharacters(0).RecordNo = -1;
}

}  // namespace

void kelReadAllData() {
    kelTry(
        [] {
            removeStaleTemporaryFiles();
            // Damage is found before any creator or reader meets it: a damaged file is set aside
            // here, so the creators below make it again as a missing one.
            kelCheckWorldFiles();
            if (missing("KDATA24.KEL")) kelCreateNewsFile();
            if (missing("KDATA8.KEL")) kelCreateAutoMapFile();
            if (missing("KDATA10.KEL")) kelCreateMazeRefFile();
            if (missing("KDATA36.KEL")) kelCreateMazeMirrorFile();
            if (missing("KDATA37.KEL")) kelCreateMazeItemIndexFile();
            if (missing("KDATA14.KEL")) kelCreateHallFile();
            readRequired("KDATA1.KEL", true);
            if (missing("KDATA7.KEL")) kelCreateGMFile(0);
            readSoundTable();
            readRequired("KDATA3.KEL", true);
            if (missing("KDATA6.KEL")) kelCreateStoreFile();
            readRequired("KDATA5.KEL");
            monIndexMonsterTypes();
            if (missing("KDATA15.KEL")) kelCreateCStoreFile();
            readRequired("KDATA2.KEL");
            if (missing("KDATA22.KEL")) kelCreateGuildSpellFile();
            readRequired("KDATA22.KEL");
            if (missing("KDATA4.KEL")) createCharacterFile();
            checkCharacterFile();
            kelBetaUpdate();
            readRequired("KDATA6.KEL");
            readRequired("KDATA15.KEL");
            readRequired("KDATA7.KEL");
            vb::App::setHelpFile(gsBasePath + "KELDAR II.HLP");
            if (missing("KDATA11.KEL")) {
                vb::MsgBox("Maze File (KDATA11.KEL) not found.  Please re-install.", vb::vbExclamation | vb::vbOKOnly,
                           "ERROR!");
                vb::End();
            }
            if (missing("KDATA13.KEL")) kelCreateLibraryFile();
            if (!kelOpenLibraryFile()) vb::MsgBox("Error opening Library File.", vb::vbExclamation, "Error!");
            if (missing("KDATA28.KEL")) kelCreateBountyFile();
            kelReadBountyFile();
            readFont("Pro", "ProSize", "Courier New", "9", gsProFont, gsngProFontSize);
            readFont("NonPro", "NonProSize", "MS Sans Serif", "8", gsNonProFont, gsngNonProFontSize);
            // Once the tables are read, so the records can be checked against them, and before
            // the remembered character, which such a record could be.
            kelReportUnusableCharacters();
            loadRememberedCharacter();
        },
        [](const vb::Error& e) {
            vb::MsgBox("Error '" + e.Description + "' occurred in MAINMOD:kelReadAllData", vb::vbExclamation, "Error!");
        });
}

}  // namespace keldar
