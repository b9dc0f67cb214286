#include "startup/data_files.h"

#include <algorithm>

#include "city/store_files.h"
#include "guilds/guild_masters.h"
#include "platform/vb/dialogs.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"

namespace keldar {

Integer giNumRaces = 0;
vb::Array<RaceRecord> gudtRaces;
Integer giNumGuilds = 0;
vb::Array<GuildRecord> gudtGuilds;
Integer giNumItemTypes = 0;
vb::Array<NameEntry> gudtItemTypes;
Integer giNumItemClasses = 0;
vb::Array<NameEntry> gudtItemClasses;
Integer giNumMonsterTypes = 0;
vb::Array<NameEntry> gudtMonsterTypes;
Integer giNumMonsterClasses = 0;
vb::Array<NameEntry> gudtMonsterClasses;
Integer giNumSpells = 0;
vb::Array<SpellRecord> gudtSpells;
Integer giItemFileStamp = 0;
Integer giNumItems = 0;
vb::Array<ItemRecord> gudtItems;
Integer giMonsterFileStamp = 0;
Integer giNumMonsters = 0;
vb::Array<MonsterRecord> gudtMonsters;

bool IsDifferentVersion(const std::string& stamp) { return vb::Left(stamp, 3) != vb::Left(kelVersionStamp, 3); }

bool isOtherVersion(const std::string& stamp) { return !stamp.empty() && IsDifferentVersion(stamp); }

bool isDamagedStamp(const std::string& stamp) {
    if (stamp.size() > std::char_traits<char>::length(kelVersionStamp)) return true;
    return std::any_of(stamp.begin(), stamp.end(), [](char c) { return c < 0x20 || c > 0x7E; });
}

void raiseDamagedFile(const std::string& what) {
    vb::raise(vb::errInvalidFileFormat, vb::standardDescription(vb::errInvalidFileFormat) + " (" + what + ")");
}

const std::string& checkedStamp(const std::string& stamp) {
    if (isDamagedStamp(stamp)) raiseDamagedFile("a stamp that is not a version text");
    return stamp;
}

std::string readByteFileStamp(FileImage& in) {
    const std::size_t start = in.position();
    Integer n = in.read<Integer>();
    if (n < 0) vb::raise(vb::errInvalidCall, "Invalid procedure call (a stamp of negative length)");
    if (n > static_cast<Integer>(std::char_traits<char>::length(kelVersionStamp)))
        raiseDamagedFile("a stamp of " + std::to_string(n) + " characters");
    in.seek(start);
    return checkedStamp(in.read<std::string>());
}

namespace {

// The fixed tables' version message: "FILE_... versions are different! <stamp>,0.97b" + CR + "Aborting!".
void tableVersionMessage(const char* word, const std::string& stamp) {
    vb::MsgBox(std::string(word) + " versions are different! " + stamp + "," + kelVersionStamp + "\r" + "Aborting!",
               vb::vbExclamation | vb::vbOKOnly, "ERROR!");
}
// The other files' version message.
void fileVersionMessage(const char* word, const std::string& stamp) {
    vb::MsgBox(std::string(word) + " versions are different! " + stamp + "," + kelVersionStamp,
               vb::vbQuestion | vb::vbOKOnly, "ERROR!");
}

// Reads a stamped byte file whole and hands the values after its stamp to read, which fills the
// tables only once all is read; a refused stamp shows the file's version message and gives False.
// These files end with their last value: bytes after it (expectEnd) mean a count that is not the
// file's, and the tables are left as they were.
template <class Read>
bool readStampedFile(const char* fileName, void (*versionMessage)(const char*, const std::string&), const char* word,
                     Read&& read) {
    std::string bytes = vb::readWholeFile(kelDataPath(fileName));
    FileImage in(bytes);
    std::string stamp = readByteFileStamp(in);
    if (isOtherVersion(stamp)) {
        versionMessage(word, stamp);
        return false;
    }
    read(in);
    return true;
}

// Called once the last value is read, before a table is filled.
void expectEnd(const FileImage& in) {
    if (!in.atEnd()) raiseDamagedFile(std::to_string(in.remaining()) + " bytes after the last entry");
}

// A count below 0 refuses its file as damaged, in every table alike. The table files are written
// with counts of 0 or more; taking a negative one as the empty table would rebuild the stores and
// the library from no items or monsters, or silence every sound, without a word, and the guild
// columns would leave a negative spell count.
Integer tableCount(FileImage& in) {
    Integer count = in.read<Integer>();
    if (count < 0) raiseDamagedFile("a count of " + std::to_string(count));
    return count;
}

// Reads count entries into a table dimensioned 0 To count. The file must hold at least the
// smallest size of that many entries before anything is sized.
template <class Rec>
vb::Array<Rec> readTable(FileImage& in, Integer count) {
    if (count < 0) vb::raise(vb::errSubscript);
    if (static_cast<std::size_t>(count) * minTableEntrySize<Rec>() > in.remaining()) vb::raise(vb::errInputPastEnd);
    vb::Array<Rec> table(0, count);
    for (long i = 0; i < count; ++i) readTableEntry(in, table(i));
    return table;
}

bool readRaceGuildFile() {
    return readStampedFile("KDATA1.KEL", tableVersionMessage, "FILE_DATA", [&](FileImage& in) {
        Integer counts[6];
        for (Integer& c : counts) c = tableCount(in);
        auto races = readTable<RaceRecord>(in, counts[0]);
        auto guilds = readTable<GuildRecord>(in, counts[1]);
        auto itemTypes = readTable<NameEntry>(in, counts[2]);
        auto itemClasses = readTable<NameEntry>(in, counts[3]);
        auto monsterTypes = readTable<NameEntry>(in, counts[4]);
        auto monsterClasses = readTable<NameEntry>(in, counts[5]);
        expectEnd(in);
        giNumRaces = counts[0];
        gudtRaces = std::move(races);
        giNumGuilds = counts[1];
        gudtGuilds = std::move(guilds);
        giNumItemTypes = counts[2];
        gudtItemTypes = std::move(itemTypes);
        giNumItemClasses = counts[3];
        gudtItemClasses = std::move(itemClasses);
        giNumMonsterTypes = counts[4];
        gudtMonsterTypes = std::move(monsterTypes);
        giNumMonsterClasses = counts[5];
        gudtMonsterClasses = std::move(monsterClasses);
    });
}

bool readSpellFile() {
    return readStampedFile("KDATA2.KEL", tableVersionMessage, "FILE_SPELLS", [&](FileImage& in) {
        Integer count = tableCount(in);
        auto spells = readTable<SpellRecord>(in, count);
        expectEnd(in);
        giNumSpells = count;
        gudtSpells = std::move(spells);
    });
}

// The item and monster files: the identity stamp, the count, the entries; a count of 0 gives the
// one-element table.
template <class Rec>
bool readStampedTable(const char* fileName, const char* word, Integer& fileStamp, Integer& num, vb::Array<Rec>& table) {
    return readStampedFile(fileName, tableVersionMessage, word, [&](FileImage& in) {
        Integer identity = in.read<Integer>();
        Integer count = tableCount(in);
        auto read = readTable<Rec>(in, count);
        expectEnd(in);
        fileStamp = identity;
        num = count;
        table = std::move(read);
    });
}

bool readSoundFile() {
    return readStampedFile("KDATA29.KEL", tableVersionMessage, "FILE_SOUNDINFO", [&](FileImage& in) {
        // A count of 0 gives the single empty entry.
        Integer count = tableCount(in);
        vb::Array<SoundInfo> sounds;
        vb::Array<Integer> handles;
        if (count > 0) {
            if (static_cast<std::size_t>(count) * minTableEntrySize<SoundInfo>() > in.remaining())
                vb::raise(vb::errInputPastEnd);
            sounds.ReDim(0, count - 1);
            handles.ReDim(0, count - 1);
            for (long i = 0; i < count; ++i) readTableEntry(in, sounds(i));
        } else {
            sounds.ReDim(0, 0);
            handles.ReDim(0, 0);
        }
        expectEnd(in);
        giNumSounds = count;
        gudtSounds = std::move(sounds);
        giWaveHandles = std::move(handles);
    });
}

// The guild columns of the spell table. A count larger than the spell table, or more guilds than
// the columns hold, is a subscript error.
bool readGuildSpellFile() {
    return readStampedFile("KDATA22.KEL", fileVersionMessage, "FILE_GSPELLS", [&](FileImage& in) {
        Integer count = tableCount(in);
        vb::Array<SpellRecord> spells = gudtSpells;
        for (long s = 0; s < count; ++s) {
            SpellRecord& sp = spells(s);
            for (long g = 0; g < giNumGuilds; ++g) {
                in.read(sp.GuildLevels(g));
                in.read(sp.GuildCosts(g));
            }
        }
        expectEnd(in);
        giNumSpells = count;
        gudtSpells = std::move(spells);
    });
}

bool readGuildMasterFile() {
    int f = vb::FreeFile();
    vb::Open(kelDataPath("KDATA7.KEL"), vb::Mode::Random, f, kGuildMasterRecordLength, vb::Access::Read);
    struct Closer {
        int f;
        ~Closer() { vb::Close(f); }
    } closer{f};
    std::string stamp;
    vb::Get(f, 1, stamp);
    if (isOtherVersion(checkedStamp(stamp))) {
        fileVersionMessage("FILE_GUILDMASTERS", stamp);
        // The guild window reads a master for every guild: without the file's, none.
        gudtGuildMasters.ReDim(0, giNumGuilds - 1L);
        return false;
    }
    vb::Array<NameEntry> masters(0, giNumGuilds - 1);
    for (long g = 0; g < giNumGuilds; ++g) vb::Get(f, g + 2, masters(g));
    gudtGuildMasters = std::move(masters);
    return true;
}

// A store stock file, re-mapped by identity code when the table it was written against changed.
template <class Rec>
bool readStoreFile(const std::string& fileName, bool items, const vb::Array<Rec>& table, Integer tableStamp,
                   Integer numEntries, vb::Array<StoreEntry>& target) {
    int f = vb::FreeFile();
    vb::Open(kelDataPath(fileName), vb::Mode::Random, f, kStoreRecordLength);
    struct Closer {
        int f;
        ~Closer() {
            if (f) vb::Close(f);
        }
    } closer{f};
    std::string stamp;
    vb::Get(f, 1, stamp);
    if (isOtherVersion(checkedStamp(stamp))) {
        fileVersionMessage(items ? "FILE_STORE" : "FILE_CSTORE", stamp);
        return false;
    }
    Integer fileStamp = 0, stored = 0;
    vb::Get(f, 2, fileStamp);
    vb::Get(f, 3, stored);
    // A negative count is not an empty store: the file is refused as it is, never rewritten.
    if (stored < 0) raiseDamagedFile("a count of " + std::to_string(stored));
    vb::Array<StoreEntry> stock(0, numEntries);
    const bool sameTable = fileStamp == tableStamp;
    if (sameTable) {
        for (long c = 0; c < numEntries; ++c) {
            if (vb::Eof(f)) continue;  // the file ended before its count
            if (c < stored) vb::Get(f, c + 4, stock(c));
            else vb::Put(f, c + 4, StoreEntry{});
        }
    } else {
        // Every stored record, bounded by what the file holds, goes to each entry of its code:
        // read only up to the new table's count, a table that shrank would lose the stock held in
        // the records past it, even of items it still holds. An empty record (code 0) is no stock
        // and belongs to no entry. The file is rewritten whole below, so no record is blanked here.
        const long records = vb::LOF(f) / kStoreRecordLength + (vb::LOF(f) % kStoreRecordLength ? 1 : 0);
        for (long c = 0; c < stored && c + 4 <= records; ++c) {
            StoreEntry rec;
            vb::Get(f, c + 4, rec);
            if (rec.Code == 0) continue;
            for (long j = 0; j < numEntries; ++j) {
                if (table(j).Code != rec.Code) continue;
                stock(j) = rec;
                stock(j).TableIndex = static_cast<Integer>(j);
            }
        }
    }
    vb::Put(f, 3, numEntries);
    vb::Close(f);
    closer.f = 0;
    target = std::move(stock);
    if (!sameTable && !kelSaveStoreFile(fileName)) {
        vb::MsgBox(items ? "Error saving re-mapped store file!" : "Error saving re-mapped companion store file!",
                   vb::vbInformation | vb::vbOKOnly, "ERROR!");
        vb::End();
    }
    return true;
}

}  // namespace

bool kelReadDataFile(const std::string& fileName) {
    try {
        if (fileName == "KDATA1.KEL") return readRaceGuildFile();
        if (fileName == "KDATA2.KEL") return readSpellFile();
        if (fileName == "KDATA3.KEL")
            return readStampedTable("KDATA3.KEL", "FILE_ITEMS", giItemFileStamp, giNumItems, gudtItems);
        if (fileName == "KDATA5.KEL")
            return readStampedTable("KDATA5.KEL", "FILE_MONSTERS", giMonsterFileStamp, giNumMonsters, gudtMonsters);
        if (fileName == "KDATA29.KEL") return readSoundFile();
        if (fileName == "KDATA22.KEL") return readGuildSpellFile();
        if (fileName == "KDATA7.KEL") return readGuildMasterFile();
        if (fileName == "KDATA6.KEL")
            return readStoreFile(fileName, true, gudtItems, giItemFileStamp, giNumItems, gudtStoreStock);
        if (fileName == "KDATA15.KEL")
            return readStoreFile(fileName, false, gudtMonsters, giMonsterFileStamp, giNumMonsters, gudtCStoreStock);
        return false;
    } catch (const vb::ProgramEnd&) { throw; } catch (...) {
        vb::Err().set(vb::toError(std::current_exception()));
        return false;
    }
}

namespace {

bool stampIsDamaged(int f) {
    std::string stamp;
    try {
        vb::Get(f, 1, stamp);
    } catch (const vb::Error& e) {
        if (e.Number == vb::errBadRecordLength) return true;  // a length beyond its record
        throw;
    }
    return isDamagedStamp(stamp);
}

}  // namespace

void kelBetaUpdate() {
    static const struct {
        const char* name;
        int recLen;
    } files[] = {{"KDATA7.KEL", kGuildMasterRecordLength}, {"KDATA8.KEL", 10}, {"KDATA6.KEL", 16}, {"KDATA15.KEL", 16}};
    int f = 0;
    kelTry(
        [&] {
            for (const auto& file : files) {
                f = vb::FreeFile();
                vb::Open(kelDataPath(file.name), vb::Mode::Random, f, file.recLen);
                // A damaged stamp stays as it is, so the file's reader still sees the damage.
                if (!stampIsDamaged(f)) vb::Put(f, 1, std::string(kelVersionStamp));
                vb::Close(f);
                f = 0;
            }
            gudtCharacters(0).Name = std::string(30, ' ');
        },
        [&](const vb::Error& e) {
            if (f) vb::Close(f);
            vb::MsgBox(kelErrorText(e, "MAINMOD:kelBetaUpdate", "!"), vb::vbExclamation, "Error!");
        });
}

// ------------------------------------------------------------------------------------------------

namespace {

void putStamp(vb::Packer& p, const std::string& stamp) { p.put(stamp); }

template <class Rec>
void putTable(vb::Packer& p, const std::vector<Rec>& table) {
    for (const Rec& r : table) putTableEntry(p, r);
}

vb::Integer countOf(std::size_t n) {
    if (n > 32767) vb::raise(vb::errOverflow);
    return static_cast<vb::Integer>(n);
}

std::string bytesOf(const vb::Packer& p) { return std::string(p.out.begin(), p.out.end()); }

}  // namespace

std::string packRaceGuildFile(const std::vector<RaceRecord>& races, const std::vector<GuildRecord>& guilds,
                              const std::vector<NameEntry>& itemTypes, const std::vector<NameEntry>& itemClasses,
                              const std::vector<NameEntry>& monsterTypes, const std::vector<NameEntry>& monsterClasses,
                              const std::string& stamp) {
    vb::Packer p;
    putStamp(p, stamp);
    for (std::size_t n : {races.size(), guilds.size(), itemTypes.size(), itemClasses.size(), monsterTypes.size(),
                          monsterClasses.size()})
        p.put(countOf(n));
    putTable(p, races);
    putTable(p, guilds);
    putTable(p, itemTypes);
    putTable(p, itemClasses);
    putTable(p, monsterTypes);
    putTable(p, monsterClasses);
    return bytesOf(p);
}

std::string packSpellFile(const std::vector<SpellRecord>& spells, const std::string& stamp) {
    vb::Packer p;
    putStamp(p, stamp);
    p.put(countOf(spells.size()));
    putTable(p, spells);
    return bytesOf(p);
}

std::string packItemFile(vb::Integer fileStamp, const std::vector<ItemRecord>& items, const std::string& stamp) {
    vb::Packer p;
    putStamp(p, stamp);
    p.put(fileStamp);
    p.put(countOf(items.size()));
    putTable(p, items);
    return bytesOf(p);
}

std::string packMonsterFile(vb::Integer fileStamp, const std::vector<MonsterRecord>& monsters,
                            const std::string& stamp) {
    vb::Packer p;
    putStamp(p, stamp);
    p.put(fileStamp);
    p.put(countOf(monsters.size()));
    putTable(p, monsters);
    return bytesOf(p);
}

std::string packSoundFile(const std::vector<SoundInfo>& sounds, const std::string& stamp) {
    vb::Packer p;
    putStamp(p, stamp);
    p.put(countOf(sounds.size()));
    putTable(p, sounds);
    return bytesOf(p);
}

namespace {

// The guild spell file's values in order; spell(s) gives spell s. A guild beyond the columns
// raises "Subscript out of range" with the values before it packed.
template <class SpellAt>
void packGuildColumns(vb::Packer& p, std::size_t numSpells, long numGuilds, SpellAt&& spell, const std::string& stamp) {
    putStamp(p, stamp);
    p.put(countOf(numSpells));
    for (std::size_t s = 0; s < numSpells; ++s)
        for (long g = 0; g < numGuilds; ++g) {
            p.put(spell(s).GuildLevels(g));
            p.put(spell(s).GuildCosts(g));
        }
}

}  // namespace

std::string packGuildSpellFile(const std::vector<SpellRecord>& spells, int numGuilds, const std::string& stamp) {
    if (numGuilds < 0 || numGuilds > 16) vb::raise(vb::errSubscript);
    vb::Packer p;
    packGuildColumns(
        p, spells.size(), numGuilds, [&](std::size_t s) -> const SpellRecord& { return spells[s]; }, stamp);
    return bytesOf(p);
}

void writeGuildSpellFile(const std::string& path) {
    vb::Packer p;
    packGuildColumns(
        p, static_cast<std::size_t>(std::max<Integer>(giNumSpells, 0)), giNumGuilds,
        [](std::size_t s) -> const SpellRecord& { return gudtSpells(static_cast<long>(s)); }, kelVersionStamp);
    vb::writeFileAtomically(path, bytesOf(p));
}

}  // namespace keldar
