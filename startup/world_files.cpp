#include "startup/world_files.h"

#include <algorithm>
#include <vector>

#include "platform/vb/dialogs.h"
#include "platform/vb/end.h"
#include "platform/vb/vb.h"
#include "startup/character_file.h"
#include "startup/data_dump.h"
#include "startup/data_files.h"
#include "startup/error_reporter.h"
#include "startup/file_image.h"
#include "startup/globals.h"

namespace keldar {

namespace {

enum class Kind {
    Characters,  // repaired to its whole records
    World,       // set aside and made again (by the loader's creator, or empty on first use)
    Fixed,       // made by the build: the start ends
};

struct Checked {
    const char* name;
    Kind kind;
    long header;          // the bytes of the smallest whole file; 0: empty, or any length its dump accepts
    const char* partner;  // a file kept in step with it, set aside with it; nullptr for none
    bool remade = true;   // made again by the loader; else begun afresh by its first entry
};

// The files the game writes, with the bytes of the header its creator writes, and the fixed files
// read only in play. The loader's own tables (races, spells, items, monsters, sounds) are checked
// by their readers, which refuse them with their own messages.
const std::vector<Checked>& checkedFiles() {
    static const std::vector<Checked> files = {
        {"KDATA4.KEL", Kind::Characters, 2 * kCharRecordLength, nullptr},
        {"KDATA6.KEL", Kind::World, 3 * 16, nullptr},
        {"KDATA7.KEL", Kind::World, 2, nullptr},
        {"KDATA8.KEL", Kind::World, 3 * 10, nullptr},
        {"KDATA9.KEL", Kind::World, 0, nullptr, false},
        {"KDATA10.KEL", Kind::World, 2, nullptr},
        {"KDATA12.KEL", Kind::World, 0, nullptr, false},
        {"KDATA13.KEL", Kind::World, 8, nullptr},
        {"KDATA14.KEL", Kind::World, 546, nullptr},
        {"KDATA15.KEL", Kind::World, 3 * 16, nullptr},
        {"KDATA22.KEL", Kind::World, 4, nullptr},
        {"KDATA23.KEL", Kind::World, 0, nullptr, false},
        {"KDATA24.KEL", Kind::World, 2, "KDATA25.KEL"},
        {"KDATA25.KEL", Kind::World, 0, "KDATA24.KEL"},
        {"KDATA26.KEL", Kind::World, 0, nullptr, false},
        {"KDATA27.KEL", Kind::World, 0, nullptr, false},
        {"KDATA28.KEL", Kind::World, 0, nullptr},  // read before any bounty is written, it is made empty
        {"KDATA34.KEL", Kind::World, 0, "KDATA35.KEL", false},
        {"KDATA35.KEL", Kind::World, 0, "KDATA34.KEL", false},
        {"KDATA36.KEL", Kind::World, 2, "KDATA37.KEL"},
        {"KDATA37.KEL", Kind::World, 2, "KDATA36.KEL"},
        {"KDATA11.KEL", Kind::Fixed, 0, nullptr},
        {"KDATA16.KEL", Kind::Fixed, 0, nullptr},
        {"KDATA17.KEL", Kind::Fixed, 0, nullptr},
        {"KDATA18.KEL", Kind::Fixed, 0, nullptr},
        {"KDATA19.KEL", Kind::Fixed, 0, nullptr},
        {"KDATA20.KEL", Kind::Fixed, 0, nullptr},
        {"KDATA21.KEL", Kind::Fixed, 0, nullptr},
        {"KDATA31.KEL", Kind::Fixed, 0, nullptr},
        {"KDATA32.KEL", Kind::Fixed, 0, nullptr},
        {"KDATA33.KEL", Kind::Fixed, 0, nullptr},
        {"KDATA38.KEL", Kind::Fixed, 0, nullptr},
        {"KDATA39.KEL", Kind::Fixed, 0, nullptr},
    };
    return files;
}

const Checked* checkedFile(const std::string& name) {
    for (const Checked& c : checkedFiles())
        if (name == c.name) return &c;
    return nullptr;
}

std::string dataFolder() {
    std::string folder = vb::hostPath(kelDataPath(""));
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

void damagedBox(const std::string& text) { vb::MsgBox(text, vb::vbExclamation | vb::vbOKOnly, "Damaged Game File"); }

// Moves a damaged file out of the game's way, keeping its bytes for whoever mends it.
void setAside(const std::string& name) {
    const std::string path = kelDataPath(name);
    if (!FileExists(path) && !vb::pathIsDirectory(path)) return;
    const std::string aside = path + ".damaged";
    if (FileExists(aside)) vb::Kill(aside);
    vb::Name(path, aside);
}

// Out of line: inlined into its caller, GCC takes a packed Integer for an overflow.
[[gnu::noinline]] void writeCount(vb::Integer count) {
    CharFile file;
    file.setCount(count);
}

// The character file keeps every record it holds whole; its count is set to the characters among
// them. A file without even its stamp record holds nothing to keep and is made again.
void checkCharacterFile(const std::string& bytes, const std::string& fault) {
    const std::string path = kelDataPath("KDATA4.KEL");
    const std::size_t whole = bytes.size() / kCharRecordLength;
    std::string kept = bytes;
    kept.resize(std::max<std::size_t>(whole, 2) * kCharRecordLength, '\0');
    RecordImage file(kCharRecordLength, std::move(kept));
    std::string stamp;
    if (whole >= 1) {
        try {
            stamp = file.value<std::string>(1);
        } catch (const vb::Error&) {
            return;  // a stamp longer than its record: the loader refuses the file
        }
        if (isDamagedStamp(stamp)) return;  // the loader refuses it with its own message
    }
    if (whole < 1) {
        setAside("KDATA4.KEL");
        damagedBox("The character file " + path + " is damaged: " + fault +
                   ".\rIt holds no whole record and has "
                   "been set aside as KDATA4.KEL.damaged; an empty character file is made.");
        return;
    }
    long stored = 0;
    for (long r = 3; r <= static_cast<long>(whole); ++r)
        if (!kelIsBlankName(file.value<Character>(r).Name)) ++stored;
    // The whole records first, then the count through the file's own code; a run killed between
    // the two is repaired again at the next start.
    vb::writeFileAtomically(path, file.bytes());
    writeCount(static_cast<vb::Integer>(std::min<long>(stored, 32767)));
    vb::syncWrittenFiles();
    damagedBox("The character file " + path + " is damaged: " + fault + ".\rIt has been repaired: the " +
               std::to_string(stored) + (stored == 1 ? " character" : " characters") + " it holds whole " +
               (stored == 1 ? "is" : "are") + " kept.");
}

DumpContext checkContext() {
    DumpContext context{dataFolder()};
    context.damageOnly = true;
    return context;
}

}  // namespace

std::string kelWorldFileFault(const std::string& fileName, const std::string& bytes) {
    return kelWorldFileFault(fileName, bytes, checkContext());
}

std::string kelWorldFileFault(const std::string& fileName, const std::string& bytes, const DumpContext& beside) {
    const Checked* c = checkedFile(fileName);
    if (c && static_cast<long>(bytes.size()) < c->header)
        return "it holds only " + std::to_string(bytes.size()) + " bytes";
    // A list the game makes empty before it writes the first entry (the readers open it so).
    if (c && c->kind == Kind::World && c->header == 0 && bytes.empty()) return {};
    if (fileName == "KDATA4.KEL" && bytes.size() % kCharRecordLength)
        return "its last record is cut short (" + std::to_string(bytes.size() % kCharRecordLength) + " bytes)";
    const DumpResult dump = dumpDataFile(fileName, bytes, beside);
    if (dump.damage.empty()) return {};
    const std::string note = dump.damage.front().substr(dump.damage.front().find(": ") + 2);
    // A read that ran past the end is a file cut short, said in the player's words.
    return note == vb::standardDescription(vb::errInputPastEnd) ? "it is cut short in the middle of an entry" : note;
}

void kelCheckWorldFiles() {
    const DumpContext beside = checkContext();
    for (const Checked& c : checkedFiles()) {
        const std::string path = kelDataPath(c.name);
        std::string fault;
        std::string bytes;
        if (vb::pathIsDirectory(path)) {
            fault = "it is a folder, not a file";
        } else if (!FileExists(path)) {
            continue;
        } else {
            try {
                bytes = vb::readWholeFile(path);
                fault = kelWorldFileFault(c.name, bytes, beside);
            } catch (const vb::Error& e) { fault = e.Description; }
        }
        if (fault.empty()) continue;
        switch (c.kind) {
        case Kind::Characters: checkCharacterFile(bytes, fault); break;
        case Kind::World: {
            std::string text = "The game file " + path + " is damaged: " + fault + ".\rIt has been set aside as " +
                               c.name + ".damaged";
            try {
                setAside(c.name);
                if (c.partner && FileExists(kelDataPath(c.partner))) {
                    setAside(c.partner);
                    text += std::string(", with ") + c.partner + ", which is kept in step with it,";
                }
            } catch (const vb::Error& e) {
                // Played on, the damage would surface in the middle of play.
                vb::MsgBox("The game file " + path + " is damaged: " + fault + ".\rIt could not be set aside (" +
                               e.Description + ").  Aborting.",
                           vb::vbExclamation | vb::vbOKOnly, "ERROR!");
                vb::End();
                return;
            }
            damagedBox(text + (c.remade ? " and is made again." : "; the game begins it afresh."));
            break;
        }
        case Kind::Fixed:
            vb::MsgBox("The game file " + path + " is damaged: " + fault + ".\rPlease re-install.  Aborting.",
                       vb::vbExclamation | vb::vbOKOnly, "ERROR!");
            vb::End();
            return;
        }
    }
}

void kelReportUnusableCharacters() {
    std::string listed;
    kelTry(
        [&] {
            CharFile file;
            const std::vector<MazeLevelSize> levels = kelStoredMazeLevelSizes();
            file.walkStored(std::max<vb::Integer>(file.count(), 0), [&](long, const Character& c) {
                const std::string fault = kelcharRecordFault(c, levels);
                if (!fault.empty()) listed += "\r" + c.Name.trimmed() + ": " + fault;
                return false;
            });
        },
        [](const vb::Error&) {});
    if (listed.empty()) return;
    damagedBox("These characters in " + kelDataPath("KDATA4.KEL") +
               " hold values the game cannot use; they are left out and stay in the file as they are:" + listed);
}

}  // namespace keldar
