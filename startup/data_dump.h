#pragma once
// Text dumps of the game's data files, through the same field lists the game reads them with
// (keldump prints them; tests compare them with the stored dumps of the fixtures).
//
// A dump is one "Path=value" line per value in file order (vb::dumpText's form: strings quoted,
// numbers as cell text), with "# ..." comment lines for what is not a value: blank records, a
// length in front of a table entry that differs from the entry's own, bytes after the last entry.
// A file that ends early or holds nonsense ends its dump with "# error: <description>" after the
// values read up to there.
//
// Adding a file: write a FileDumper (bytes in, dump text out; throw vb::Error when the file cannot
// be read further) next to the code that owns the file, declare it in that subsystem's header, and
// add one line to the table in data_dump.cpp.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace keldar {

namespace mazeimage {
struct Maze;
}

struct DumpContext {
    // The folder the file was read from (no trailing separator), for the files whose layout
    // depends on another file there (the guild spell file needs the guild count of KDATA1.KEL).
    std::string folder;
    // Only the damage is wanted (the start-up's checks): a dumper may leave out the lines of
    // entries that are whole. The character file's dump does: writing out a thousand characters
    // made the start several times slower.
    bool damageOnly = false;
    // The maze beside, read once for every file dumped with this context (see mazeBeside).
    mutable std::shared_ptr<const mazeimage::Maze> maze{};
    mutable bool mazeRead = false;
};

using FileDumper = void (*)(const std::string& bytes, const DumpContext& context, std::string& out);

struct FileDumperEntry {
    const char* fileName;  // upper case, as the game names the file
    const char* what;      // one line saying what the file holds
    FileDumper dump;
};

// Every file keldump knows, in file-number order.
const std::vector<FileDumperEntry>& fileDumpers();
// The entry for a file name (letter case ignored), or nullptr.
const FileDumperEntry* findFileDumper(std::string_view fileName);

struct DumpResult {
    std::string text;
    bool complete = true;  // false when the dump ended in "# error: ..."
    // The "# damaged: ..." and "# error: ..." notes of the dump, without their "# ".
    std::vector<std::string> damage;
};

// A note that the file is damaged (a count that cannot be right, a file cut short, a length that
// disagrees with its entry), written "# damaged: text"; keldump repeats every such note on its
// error stream and ends non-zero.
void damagedNote(std::string& out, const std::string& text);
// Notes a count below 0, or one larger than the bytes left can hold at entryBytes each.
void checkCount(std::string& out, const std::string& name, long count, std::size_t bytesLeft, std::size_t entryBytes);
// Dumps the bytes of the file named fileName. An unknown name gives one error line.
DumpResult dumpDataFile(std::string_view fileName, const std::string& bytes, const DumpContext& context = {});

// The dumpers of the record and table files.
void dumpRaceGuildFile(const std::string& bytes, const DumpContext& context, std::string& out);    // KDATA1
void dumpSpellFile(const std::string& bytes, const DumpContext& context, std::string& out);        // KDATA2
void dumpItemFile(const std::string& bytes, const DumpContext& context, std::string& out);         // KDATA3
void dumpCharacterFile(const std::string& bytes, const DumpContext& context, std::string& out);    // KDATA4
void dumpMonsterFile(const std::string& bytes, const DumpContext& context, std::string& out);      // KDATA5
void dumpStoreFile(const std::string& bytes, const DumpContext& context, std::string& out);        // KDATA6, 15
void dumpGuildMasterFile(const std::string& bytes, const DumpContext& context, std::string& out);  // KDATA7
void dumpPartyFile(const std::string& bytes, const DumpContext& context, std::string& out);        // KDATA12
void dumpGuildSpellFile(const std::string& bytes, const DumpContext& context, std::string& out);   // KDATA22
void dumpSoundFile(const std::string& bytes, const DumpContext& context, std::string& out);        // KDATA29
void dumpInfoFile(const std::string& bytes, const DumpContext& context, std::string& out);         // the text files

}  // namespace keldar
