#include "startup/backup_restore.h"

#include <filesystem>
#include <vector>

#include "platform/vb/constants.h"
#include "platform/vb/dialogs.h"
#include "platform/vb/vb.h"
#include "platform/win32/registry.h"
#include "startup/data_files.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"
#include "startup/messages.h"
#include "startup/open_files.h"
#include "startup/registry_settings.h"

namespace keldar {

const char* const gsBackupFiles[21] = {
    "KDATA4.KEL",  "KDATA6.KEL",  "KDATA7.KEL",  "KDATA8.KEL",  "KDATA9.KEL",  "KDATA10.KEL", "KDATA12.KEL",
    "KDATA13.KEL", "KDATA14.KEL", "KDATA15.KEL", "KDATA22.KEL", "KDATA23.KEL", "KDATA24.KEL", "KDATA25.KEL",
    "KDATA26.KEL", "KDATA27.KEL", "KDATA28.KEL", "KDATA34.KEL", "KDATA35.KEL", "KDATA36.KEL", "KDATA37.KEL"};

namespace {

// The files that begin with the version stamp (an Integer length, then the text).
bool isStamped(const std::string& name) {
    for (const char* s : {"KDATA4.KEL", "KDATA6.KEL", "KDATA7.KEL", "KDATA8.KEL", "KDATA15.KEL", "KDATA22.KEL"})
        if (name == s) return true;
    return false;
}

// True when the game would read the file's stamp as this version's (an empty stamp included).
bool stampAccepted(const std::string& path) {
    bool ok = false;
    kelTry(
        [&] {
            std::string bytes = vb::readWholeFile(path);
            FileImage in(bytes);
            ok = !isOtherVersion(readByteFileStamp(in));
        },
        [](const vb::Error&) {});
    return ok;
}

// A folder as the file system sees it, for comparing: "\" as "/", no trailing separator,
// absolute, in upper case.
std::string comparable(const std::string& folder) {
    std::filesystem::path p = std::filesystem::absolute(vb::hostPath(folder)).lexically_normal();
    std::string s = p.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return vb::UCase(s);
}

std::string joined(const std::vector<std::string>& names) {
    std::string t;
    for (const std::string& n : names) t += (t.empty() ? "" : ", ") + n;
    return t;
}

void addLine(std::string& text, const std::string& label, const std::vector<std::string>& names) {
    if (names.empty()) return;
    text += "\r" + label + " (" + std::to_string(names.size()) + "): " + joined(names);
}

}  // namespace

Long kelGetFileLength(const std::string& path) {
    Long length = 0;
    int f = 0;
    kelTry(
        [&] {
            f = vb::FreeFile();
            vb::Open(path, vb::Mode::Binary, f);
            length = static_cast<Long>(vb::LOF(f));
        },
        [&](const vb::Error&) { length = 0; });
    if (f != 0 && vb::IsOpen(f)) vb::Close(f);
    return length;
}

bool kelBackupRestore(Integer mode, const std::string& folder) {
    bool result = false;
    kelTry(
        [&] {
            // The folder keeps its own letter case: file names on this system depend on it.
            const std::string dir = AddBackslash(folder);
            const std::string shown = dir.substr(0, dir.size() - 1);
            const std::string base = AddBackslash(gsBasePath);
            const std::string data = base + "DATA\\";
            const std::string target = comparable(dir);
            if (target == comparable(base) || target == comparable(data)) {
                vb::MsgBox("You cannot backup or restore from the Base Keldar directory or the Keldar Data directory!",
                           vb::vbOKOnly);
                return;
            }
            const bool backup = mode != 0;
            if (backup) {
                // Every file exists before the copy, a missing one as an empty file, so a backup
                // always holds all of them.
                for (const char* name : gsBackupFiles) kelGetFileLength(data + name);
                int answer =
                    FileExists(dir + "KDATA4.KEL")
                        ? vb::MsgBox("Backup files already exist in " + shown + ".\rOverwrite?",
                                     vb::vbQuestion | vb::vbYesNo, "Overwrite Files?")
                        : vb::MsgBox("Backup files to " + shown + "?", vb::vbQuestion | vb::vbYesNo, "Backup Files?");
                if (answer != vb::vbYes) return;
            } else {
                if (!FileExists(dir + "KDATA4.KEL")) {
                    vb::MsgBox("Backup files not found in " + shown + "!", vb::vbExclamation, "Restore Files");
                    return;
                }
                int answer =
                    vb::MsgBox("WARNING!\r\rRestoring these backup files from '" + shown +
                                   "' will overwrite your current game files.  Are you sure you wish to proceed?",
                               vb::vbQuestion | vb::vbYesNo, "Overwrite Files?");
                if (answer != vb::vbYes) return;
            }

            kelCloseAllFiles();
            kelSetBusyPointer(true);
            std::vector<std::string> copied, missing, otherVersion, failed;
            for (const char* name : gsBackupFiles) {
                const std::string from = (backup ? data : dir) + name;
                const std::string to = (backup ? dir : data) + name;
                // A restore takes only files this version can read: a file missing from the folder
                // keeps the game's own copy, and one another version wrote, read as this version's,
                // would hand the game values laid out for another.
                if (!backup) {
                    if (!FileExists(from)) {
                        missing.push_back(name);
                        continue;
                    }
                    if (isStamped(name) && !stampAccepted(from)) {
                        otherVersion.push_back(name);
                        continue;
                    }
                }
                bool ok = kelTry([&] { vb::FileCopy(from, to); }, [](const vb::Error&) {});
                (ok ? copied : failed).push_back(name);
            }

            kelSetBusyPointer(false);
            regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "LastBackup", REG_SZ,
                        vb::Format(vb::Today(), "Short Date"));
            const std::string word = backup ? "Backup" : "Restore";
            if (copied.size() == 21) {
                vb::MsgBox(word + " of Game files successful!", vb::vbInformation, word + " Game Files");
            } else {
                // A partial copy says what it did rather than claiming success.
                std::string text = word + " of Game files incomplete.\r";
                addLine(text, backup ? "Backed up" : "Restored", copied);
                addLine(text, "Missing from " + shown, missing);
                addLine(text, "Not restored, made by another version", otherVersion);
                addLine(text, "Could not be copied", failed);
                if (!backup) text += "\rThe other game files were left as they were.";
                vb::MsgBox(text, vb::vbExclamation, word + " Game Files");
            }
            result = true;
        },
        [&](const vb::Error& e) {
            kelSetBusyPointer(false);
            vb::MsgBox("Error '" + e.Description + "' occurred while attempting to Backup/Restore Game Files.",
                       vb::vbExclamation, "Error!");
            result = false;
        });
    return result;
}

}  // namespace keldar
