/*
 * Turns the bytes of a data file into readable text and notes where they contradict themselves.
 * dumpDataFile looks the name up in the fileDumpers table, runs the dumper found there and then
 * gathers the marked damage lines from the text. Stamped byte files are read front to back through
 * a FileImage, so the reads must follow the file's order; record files are addressed by record
 * number through a RecordImage. A damage note lets the dump go on, while an exception ends it and
 * keeps the text written so far.
 */
#include "startup/data_dump.h"

#include <algorithm>
#include <sstream>

#include "characters/party_file.h"
#include "city/store_files.h"
#include "dungeon/maze_dump.h"
#include "dungeon/maze_side_dump.h"
#include "guilds/chronicle_dump.h"
#include "guilds/guild_masters.h"
#include "guilds/guild_quest_file.h"
#include "monsters/room_file_dump.h"
#include "platform/vb/archive_text.h"
#include "platform/vb/vb.h"
#include "startup/character_file.h"
#include "startup/data_files.h"
#include "startup/file_image.h"
#include "startup/password_hash.h"

namespace keldar {

namespace {

// Builds the path of a table element: indexed("Races", 2) gives "Races(2)".
std::string indexed(const char* table, long i) { return std::string(table) + "(" + std::to_string(i) + ")"; }

// Appends one value as text under its path; whole records go to vb::dumpText directly, with the
// path as prefix.
template <class T>
void line(std::string& out, const std::string& path, const T& v) {
    out += vb::dumpText(v, path);
}

// The stamp of a stamped byte file.
std::string stampLine(FileImage& in, std::string& out) {
    // Reading the stamp also moves the image past it, so the next read starts at the first count.
    std::string stamp = readByteFileStamp(in);
    line(out, "Stamp", stamp);
    return stamp;
}

// Reads a two-byte count and shows it unchecked; judging it is left to the caller, which knows
// what follows.
vb::Integer countLine(FileImage& in, std::string& out, const char* name) {
    vb::Integer n = in.read<vb::Integer>();
    line(out, name, n);
    return n;
}

// The count of a table of fixed-table entries, checked against the smallest size of its entries.
template <class Rec>
vb::Integer tableCountLine(FileImage& in, std::string& out, const char* name) {
    vb::Integer n = countLine(in, out, name);
    // Taken after the count is read, so remaining covers just the entries. A bad count is noted
    // but returned unchanged, and entries still tries to read that many.
    checkCount(out, name, n, in.remaining(), minTableEntrySize<Rec>());
    return n;
}

// Reads and prints count entries one after the other; a negative count reads nothing. Notes about
// an entry come out just before its text.
template <class Rec>
void entries(FileImage& in, std::string& out, const char* table, long count) {
    for (long i = 0; i < count; ++i) {
        Rec r;
        std::vector<vb::Integer> lengths = readTableEntry(in, r);
        std::string prefix = indexed(table, i);
        // Counts the string members as they are visited, so that the k-th string is held against
        // the k-th length from readTableEntry. It must advance on strings alone, or later lengths
        // would be compared with the wrong members.
        std::size_t k = 0;
        vb::forEachField(r, [&](const std::string& path, auto& m, auto) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(m)>, std::string>) {
                if (k < lengths.size() && lengths[k] != static_cast<vb::Integer>(m.size()))
                    damagedNote(out, prefix + "." + path + ": the length in front of the entry is " +
                                         std::to_string(lengths[k]));
                ++k;
            }
        });
        out += vb::dumpText(r, prefix);
    }
}

// The tables end with their last entry; the game refuses a table file with bytes after it.
void trailing(const FileImage& in, std::string& out) {
    if (in.remaining()) damagedNote(out, std::to_string(in.remaining()) + " bytes after the last entry");
}

// The guild count of the KDATA1.KEL beside a file, or -1.
long guildCountBeside(const DumpContext& context) {
    // Without a folder there is nowhere to look. The caller takes -1 as not known and tries
    // another way.
    if (context.folder.empty()) return -1;
    try {
        std::string bytes = vb::readWholeFile(context.folder + "/KDATA1.KEL");
        FileImage in(bytes);
        readByteFileStamp(in);
        // Steps over RaceCount, which stands before GuildCount in that file. Whatever goes wrong
        // here ends as -1, so trouble in the neighbouring file does not break the dump of this
        // one.
        in.read<vb::Integer>();
        return in.read<vb::Integer>();
    } catch (...) { return -1; }
}

}  // namespace

void dumpRaceGuildFile(const std::string& bytes, const DumpContext&, std::string& out) {
    FileImage in(bytes);
    stampLine(in, out);
    static const char* names[6] = {"RaceCount",      "GuildCount",       "ItemTypeCount",
                                   "ItemClassCount", "MonsterTypeCount", "MonsterClassCount"};
    vb::Integer counts[6];
    // The six counts stand together ahead of the six tables, so they are read before the first
    // entry. The bytes behind them are shared by the tables, so the counts are tested for sign
    // alone.
    for (int i = 0; i < 6; ++i) counts[i] = countLine(in, out, names[i]);
    for (int i = 0; i < 6; ++i)
        if (counts[i] < 0) damagedNote(out, std::string(names[i]) + " is below 0");
    // The tables must be read in the order of their counts, since nothing in the file marks where
    // one ends and the next begins.
    entries<RaceRecord>(in, out, "Races", counts[0]);
    entries<GuildRecord>(in, out, "Guilds", counts[1]);
    entries<NameEntry>(in, out, "ItemTypes", counts[2]);
    entries<NameEntry>(in, out, "ItemClasses", counts[3]);
    entries<NameEntry>(in, out, "MonsterTypes", counts[4]);
    entries<NameEntry>(in, out, "MonsterClasses", counts[5]);
    trailing(in, out);
}

void dumpSpellFile(const std::string& bytes, const DumpContext&, std::string& out) {
    FileImage in(bytes);
    stampLine(in, out);
    vb::Integer n = tableCountLine<SpellRecord>(in, out, "SpellCount");
    entries<SpellRecord>(in, out, "Spells", n);
    trailing(in, out);
}

void dumpItemFile(const std::string& bytes, const DumpContext&, std::string& out) {
    FileImage in(bytes);
    stampLine(in, out);
    // A separate Integer between the stamp and the count; without reading it, the count would be
    // taken from the wrong bytes.
    countLine(in, out, "ItemFileStamp");
    vb::Integer n = tableCountLine<ItemRecord>(in, out, "ItemCount");
    entries<ItemRecord>(in, out, "Items", n);
    trailing(in, out);
}

void dumpMonsterFile(const std::string& bytes, const DumpContext&, std::string& out) {
    FileImage in(bytes);
    stampLine(in, out);
    countLine(in, out, "MonsterFileStamp");
    vb::Integer n = tableCountLine<MonsterRecord>(in, out, "MonsterCount");
    entries<MonsterRecord>(in, out, "Monsters", n);
    trailing(in, out);
}

void dumpSoundFile(const std::string& bytes, const DumpContext&, std::string& out) {
    FileImage in(bytes);
    stampLine(in, out);
    vb::Integer n = tableCountLine<SoundInfo>(in, out, "SoundCount");
    entries<SoundInfo>(in, out, "Sounds", n);
    trailing(in, out);
}

// The file holds a level and a cost per spell and guild but not the number of guilds, which has to
// come from KDATA1.KEL or from the length of the file.
void dumpGuildSpellFile(const std::string& bytes, const DumpContext& context, std::string& out) {
    FileImage in(bytes);
    stampLine(in, out);
    vb::Integer n = countLine(in, out, "SpellCount");
    if (n < 0) damagedNote(out, "SpellCount is below 0");
    long guilds = guildCountBeside(context);
    if (guilds >= 0) {
        out += "# " + std::to_string(guilds) + " guilds, from the KDATA1.KEL beside it\n";
    } else if (n > 0 && in.remaining() % (4 * static_cast<std::size_t>(n)) == 0) {
        // Each pair takes 4 bytes, so 100 spells with 6400 bytes left give 6400 / 400 = 16 guilds.
        // This is tried only when the bytes divide evenly among the spells.
        guilds = static_cast<long>(in.remaining() / (4 * static_cast<std::size_t>(n)));
        out += "# " + std::to_string(guilds) + " guilds, from the file's length\n";
    } else {
        out += "# the guild count is not known (no KDATA1.KEL beside the file)\n";
        // Without a guild count the pairs cannot be told apart by spell, so the dump stops after
        // the header.
        return;
    }
    // One spell's row is the entry here: 64 bytes for 16 guilds. With 0 guilds the size is 0 and
    // the capacity test is left out.
    checkCount(out, "SpellCount", n, in.remaining(), 4 * static_cast<std::size_t>(guilds));
    for (long s = 0; s < n; ++s)
        for (long g = 0; g < guilds; ++g) {
            vb::Integer level = in.read<vb::Integer>();
            vb::Integer cost = in.read<vb::Integer>();
            // Comes after both reads, so the position still advances and the test for trailing
            // bytes stays right when only damage is wanted.
            if (context.damageOnly) continue;
            line(out, indexed("Spells", s) + "." + indexed("GuildLevels", g), level);
            line(out, indexed("Spells", s) + "." + indexed("GuildCosts", g), cost);
        }
    trailing(in, out);
}

// Record 1 is the stamp, record 2 the count, and characters start at record 3; the record number
// itself is the index shown.
void dumpCharacterFile(const std::string& bytes, const DumpContext& context, std::string& out) {
    const RecordImage file(kCharRecordLength, bytes);
    std::string stamp;
    file.get(1, stamp);
    line(out, "Stamp", stamp);
    vb::Integer count = 0;
    file.get(2, count);
    line(out, "Count", count);
    long last = file.records();
    long stored = 0;
    for (long r = 3; r <= last; ++r) {
        Character c;
        file.get(r, c);
        std::string prefix = indexed("Records", r);
        // A record with a blank name holds no character: it gets a remark but is not added to
        // stored.
        if (kelIsBlankName(c.Name)) {
            out += "# " + prefix + ": blank\n";
            continue;
        }
        // Counted before the damageOnly test, because the comparison with Count at the end needs
        // it in both modes.
        ++stored;
        if (context.damageOnly) continue;
        std::string text = vb::dumpText(c, prefix);
        if (!c.Password.isBlank() && !kelIsHashedPassword(c.Password)) {
            // A password kept as typed by an older file is never shown.
            std::string key = prefix + ".Password=";
            std::size_t at = text.find(key);
            // The replacement runs up to the line's newline but leaves it in place, so the other
            // fields keep their own lines.
            std::size_t end = text.find('\n', at);
            text.replace(at, end - at, "# " + prefix + ".Password: kept as typed, not shown");
        }
        out += text;
    }
    // With records of 2900 bytes, a file of 8750 bytes has three whole records and 50 bytes over.
    if (bytes.size() % kCharRecordLength)
        damagedNote(out,
                    "the last record is cut short (" + std::to_string(bytes.size() % kCharRecordLength) + " bytes)");
    if (count != stored)
        damagedNote(
            out, "Count is " + std::to_string(count) + " but the file holds " + std::to_string(stored) + " characters");
}

void dumpStoreFile(const std::string& bytes, const DumpContext&, std::string& out) {
    const RecordImage file(kStoreRecordLength, bytes);
    std::string stamp;
    file.get(1, stamp);
    line(out, "Stamp", stamp);
    vb::Integer tableStamp = 0, count = 0;
    file.get(2, tableStamp);
    line(out, "TableStamp", tableStamp);
    file.get(3, count);
    line(out, "Count", count);
    long last = file.records();
    // Three records precede the entries; the lower limit of 0 serves a file too short to have them
    // all.
    long held = std::max(0L, last - 3);
    // Shows no more than the file holds and nothing for a negative count. With 10 records there
    // are 7 entries: a count of 9 shows 7 and a damage note, a count of 5 shows 5 and a remark
    // about 2 more.
    long shown = std::min<long>(std::max<long>(count, 0), held);
    for (long i = 0; i < shown; ++i) {
        StoreEntry e;
        file.get(i + 4, e);
        out += vb::dumpText(e, indexed("Entries", i));
    }
    if (count < 0) damagedNote(out, "Count is below 0");
    if (count > held) damagedNote(out, "the file ends after " + std::to_string(held) + " of its entries");
    // Records past the count are a plain remark, not damage, so they do not reach the damage list.
    if (held > shown) out += "# " + std::to_string(held - shown) + " records after the counted entries\n";
}

void dumpGuildMasterFile(const std::string& bytes, const DumpContext&, std::string& out) {
    const RecordImage file(kGuildMasterRecordLength, bytes);
    std::string stamp;
    file.get(1, stamp);
    line(out, "Stamp", stamp);
    long last = file.records();
    // Masters start at record 2, so r - 2 is the guild number, the reverse of the g + 2 used by
    // kelCreateGMFile.
    for (long r = 2; r <= last; ++r) {
        NameEntry m;
        file.get(r, m);
        out += vb::dumpText(m, indexed("Masters", r - 2));
    }
}

void dumpPartyFile(const std::string& bytes, const DumpContext&, std::string& out) {
    // An empty file is a valid state here and must be caught before the count is read from record
    // 1.
    if (bytes.empty()) {
        out += "# no party remembered\n";
        return;
    }
    const RecordImage file(kPartyRecordLength, bytes);
    const vb::Integer count = file.value<vb::Integer>(1);
    line(out, "Count", count);
    if (count < 0) damagedNote(out, "Count is below 0");
    const long last = file.records();
    for (long k = 0; k < count; ++k) {
        // An entry is four records, 2 to 5 for the first and 6 to 9 for the second, and its last
        // one must exist. With 9 records and a count of 3, the third would need record 13, so the
        // loop ends after 2.
        if (2 + 4 * k + 3 > last) {
            damagedNote(out, "the file ends after " + std::to_string(k) + " of its entries");
            break;
        }
        for (long i = 0; i <= 3; ++i)
            line(out, indexed("Entries", k) + "." + indexed("Members", i), file.value<std::string>(2 + 4 * k + i));
    }
    if (bytes.size() % kPartyRecordLength)
        damagedNote(out,
                    "the last record is cut short (" + std::to_string(bytes.size() % kPartyRecordLength) + " bytes)");
}

// The file is a count, a table of four-byte positions and then the texts, each with its length in
// front. Texts are reached through their positions, so their order in the file does not matter.
void dumpInfoFile(const std::string& bytes, const DumpContext& context, std::string& out) {
    FileImage in(bytes);
    vb::Integer n = countLine(in, out, "Count");
    checkCount(out, "Count", n, in.remaining(), 4);
    for (long i = 0; i < n; ++i) {
        vb::Long position = 0;
        // Two bytes of count come first, so position 0 is at byte 2 and position 3 at byte 14.
        in.seek(static_cast<std::size_t>(2 + 4 * i));
        in.read(position);
        if (!context.damageOnly) line(out, indexed("Texts", i) + ".Position", position);
        try {
            // Positions count from 1. A 0 must be refused before the subtraction below, which
            // would wrap round to a huge unsigned offset. The try covers a single text, so a bad
            // one is noted and the next is still read.
            if (position < 1) vb::raise(vb::errBadRecordNumber);
            FileImage at(bytes, static_cast<std::size_t>(position) - 1);
            vb::Integer length = at.read<vb::Integer>();
            if (length < 0) vb::raise(vb::errInvalidCall);
            // The length was read just to refuse a negative one; going back lets the string read
            // start at its length again.
            at.seek(static_cast<std::size_t>(position) - 1);
            const std::string text = at.read<std::string>();
            // The text has been read by now even if it is not shown, so a faulty one is noted in
            // both modes.
            if (!context.damageOnly) line(out, indexed("Texts", i) + ".Text", text);
        } catch (const vb::Error& e) { damagedNote(out, indexed("Texts", i) + ": " + e.Description); }
    }
}

// dumpDataFile finds damage by this exact line start, so the two must change together.
void damagedNote(std::string& out, const std::string& text) { out += "# damaged: " + text + "\n"; }

// Compares by division, so a large count cannot overflow a product: 10 entries of at least 10
// bytes in 90 bytes fail, since 90 / 10 = 9. Where entryBytes is a smallest size, passing does not
// prove that the entries fit.
void checkCount(std::string& out, const std::string& name, long count, std::size_t bytesLeft, std::size_t entryBytes) {
    if (count < 0) damagedNote(out, name + " is below 0");
    else if (entryBytes && static_cast<std::size_t>(count) > bytesLeft / entryBytes)
        damagedNote(out, name + " is " + std::to_string(count) + " but the " + std::to_string(bytesLeft) +
                             " bytes after it hold at most " + std::to_string(bytesLeft / entryBytes));
}

const std::vector<FileDumperEntry>& fileDumpers() {
    // Built on the first call and kept for the life of the program, so pointers to its entries
    // stay valid. Files of the same form share a dumper.
    static const std::vector<FileDumperEntry> table = {
        {"KDATA1.KEL", "races, guilds, item and monster types and classes", &dumpRaceGuildFile},
        {"KDATA2.KEL", "spells", &dumpSpellFile},
        {"KDATA3.KEL", "items", &dumpItemFile},
        {"KDATA4.KEL", "characters", &dumpCharacterFile},
        {"KDATA5.KEL", "monsters", &dumpMonsterFile},
        {"KDATA6.KEL", "General Store stock", &dumpStoreFile},
        {"KDATA7.KEL", "guild masters", &dumpGuildMasterFile},
        {"KDATA8.KEL", "automap", &dumpAutoMapFile},
        {"KDATA9.KEL", "guild log", &dumpGuildLogFile},
        {"KDATA9B.KEL", "guild log before its last cleaning", &dumpGuildLogFile},
        {"KDATA10.KEL", "monster rooms", &dumpRoomFile},
        {"KDATA11.KEL", "the maze", &dumpMazeFile},
        {"KDATA12.KEL", "parties remembered with their leaders", &dumpPartyFile},
        {"KDATA13.KEL", "library", &dumpLibraryFile},
        {"KDATA14.KEL", "hall of records", &dumpHallFile},
        {"KDATA15.KEL", "confinement-store stock", &dumpStoreFile},
        {"KDATA16.KEL", "story and quest texts", &dumpInfoFile},
        {"KDATA17.KEL", "guild quests", &dumpGuildQuestFile},
        {"KDATA18.KEL", "victory texts", &dumpInfoFile},
        {"KDATA19.KEL", "monster descriptions", &dumpInfoFile},
        {"KDATA20.KEL", "item descriptions", &dumpInfoFile},
        {"KDATA21.KEL", "predefined bounties", &dumpPredefinedBounties},
        {"KDATA22.KEL", "guild spell columns", &dumpGuildSpellFile},
        {"KDATA23.KEL", "stories told", &dumpIndexList},
        {"KDATA24.KEL", "news", &dumpNewsFile},
        {"KDATA25.KEL", "news index", &dumpNewsIndex},
        {"KDATA26.KEL", "predefined bounties issued", &dumpIndexList},
        {"KDATA27.KEL", "unique items in the world", &dumpIndexList},
        {"KDATA28.KEL", "bounty list", &dumpBountyFile},
        {"KDATA29.KEL", "sound table", &dumpSoundFile},
        {"KDATA31.KEL", "spell descriptions", &dumpInfoFile},
        {"KDATA32.KEL", "texts of maze squares and areas", &dumpInfoFile},
        {"KDATA33.KEL", "bounty and quest texts", &dumpInfoFile},
        {"KDATA34.KEL", "automap note texts", &dumpAutoMapNoteTexts},
        {"KDATA35.KEL", "automap note index", &dumpAutoMapNoteIndex},
        {"KDATA36.KEL", "maze mirror: the changing squares", &dumpMirrorFile},
        {"KDATA37.KEL", "placed items", &dumpPlacedItemFile},
        {"KDATA38.KEL", "monster talk lists", &dumpInfoFile},
        {"KDATA39.KEL", "monster talk texts", &dumpInfoFile},
    };
    return table;
}

const FileDumperEntry* findFileDumper(std::string_view fileName) {
    // The given name is raised to upper case and the table's is not, so table names must be in
    // upper case. The whole name must match; one with a folder in front finds nothing.
    std::string wanted = vb::UCase(fileName);
    for (const FileDumperEntry& e : fileDumpers())
        if (wanted == e.fileName) return &e;
    return nullptr;
}

// Does not let errors of the standard or vb kind out: they become an error line and complete is
// false. Damage notes alone leave complete as it was.
DumpResult dumpDataFile(std::string_view fileName, const std::string& bytes, const DumpContext& context) {
    DumpResult r;
    const FileDumperEntry* e = findFileDumper(fileName);
    if (!e) {
        r.text = "# error: no dump for a file named " + vb::quote(fileName) + "\n";
        r.complete = false;
        return r;
    }
    r.text = "# " + std::string(e->fileName) + ": " + e->what + "\n";
    try {
        // The dumper appends straight to r.text, so the lines written before an error survive it.
        e->dump(bytes, context, r.text);
    } catch (const vb::Error& err) {
        r.text += "# error: " + err.Description + "\n";
        r.complete = false;
    } catch (const std::exception& err) {
        r.text += "# error: " + std::string(err.what()) + "\n";
        r.complete = false;
    }
    // Collects the notes from the finished text, which spares the dumpers a second output. Cutting
    // two characters turns "# damaged: x" into "damaged: x".
    std::istringstream lines(r.text);
    for (std::string l; std::getline(lines, l);)
        if (l.rfind("# damaged: ", 0) == 0 || l.rfind("# error: ", 0) == 0) r.damage.push_back(l.substr(2));
    return r;
}

}  // namespace keldar
