#pragma once
// The data files' common rules (the version stamp, the fixed-table entry form) and the loader of
// the fixed tables, the guild spell columns, the two store stocks and the guild masters.
#include <string>
#include <type_traits>
#include <vector>

#include "platform/vb/archive_text.h"
#include "platform/vb/vb.h"
#include "startup/file_image.h"
#include "startup/game_tables.h"
#include "startup/sound_table.h"

namespace keldar {

// The version text every stamped file carries; only its first three characters are compared.
inline constexpr const char* kelVersionStamp = "0.97b";

// True when the first three characters of stamp differ from those of "0.97b". Readers accept an
// empty stamp before asking.
bool IsDifferentVersion(const std::string& stamp);
// The readers' rule: a stamp is refused when it is not empty and IsDifferentVersion.
bool isOtherVersion(const std::string& stamp);
// A stamp no version of the game writes: longer than "0.97b" or holding a byte that is not a
// printable character. The file it heads is damaged, not of another version.
bool isDamagedStamp(const std::string& stamp);
// Raises "Invalid file format" (321) saying what is wrong, so a damaged file fails its reader
// before anything is built or written from it.
[[noreturn]] void raiseDamagedFile(const std::string& what);
// A stamp read from a file: raises for a damaged one and returns it otherwise.
const std::string& checkedStamp(const std::string& stamp);
// The stamp at the start of a stamped byte file: an Integer length, then the characters. A
// negative length is "Invalid procedure call"; a damaged stamp "Invalid file format".
std::string readByteFileStamp(FileImage& in);

// Loads one of "KDATA1.KEL", "KDATA2.KEL", "KDATA3.KEL", "KDATA5.KEL", "KDATA6.KEL", "KDATA7.KEL",
// "KDATA15.KEL", "KDATA22.KEL", "KDATA29.KEL" into its tables; True when it was read. A refused
// version shows its message; a missing, short or corrupt file gives False and leaves the tables
// as they were. Any other name: False. A store file that was re-mapped and cannot be written back
// ends the program after its message.
bool kelReadDataFile(const std::string& fileName);

// Stamps the guild-master, automap and two store files with the current version and blanks the
// name of character slot 0.
void kelBetaUpdate();

// ------------------------------------------------------------------------------------------------
// The fixed-table entry form: one Integer per variable-length String member of the record (that
// member's length), then the packed record.

template <class Rec>
void putTableEntry(vb::Packer& p, const Rec& rec) {
    vb::forEachField(const_cast<Rec&>(rec), [&](const std::string&, auto& m, auto) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(m)>, std::string>) {
            if (m.size() > 32767) vb::raise(vb::errOverflow);
            p.put(static_cast<vb::Integer>(m.size()));
        }
    });
    p("", rec);
}

// How many length Integers precede a record of this kind.
template <class Rec>
int tableEntryLengthCount() {
    // Walking the fields names each of them: counted once, not for every entry read.
    static const int count = [] {
        Rec probe{};
        int n = 0;
        vb::forEachField(probe, [&](const std::string&, auto& m, auto) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(m)>, std::string>) ++n;
        });
        return n;
    }();
    return count;
}

// Reads one fixed-table entry; the lengths in front are returned (they only size buffers; a
// negative one is "Invalid procedure call").
template <class Rec>
std::vector<vb::Integer> readTableEntry(FileImage& in, Rec& rec) {
    std::vector<vb::Integer> lengths(static_cast<std::size_t>(tableEntryLengthCount<Rec>()));
    for (auto& n : lengths) {
        in.read(n);
        if (n < 0) vb::raise(vb::errInvalidCall);
    }
    in.read(rec);
    return lengths;
}

// The smallest number of bytes one entry of this kind takes (all its Strings empty).
template <class Rec>
std::size_t minTableEntrySize() {
    Rec probe{};
    return 2 * static_cast<std::size_t>(tableEntryLengthCount<Rec>()) + vb::packedSize(probe);
}

// ------------------------------------------------------------------------------------------------
// Byte images of the table files exactly as kelReadDataFile reads them (the content compiler
// writes the game's files through these). A table longer than 32767 entries raises "Overflow".

std::string packRaceGuildFile(const std::vector<RaceRecord>& races, const std::vector<GuildRecord>& guilds,
                              const std::vector<NameEntry>& itemTypes, const std::vector<NameEntry>& itemClasses,
                              const std::vector<NameEntry>& monsterTypes, const std::vector<NameEntry>& monsterClasses,
                              const std::string& stamp = kelVersionStamp);
std::string packSpellFile(const std::vector<SpellRecord>& spells, const std::string& stamp = kelVersionStamp);
std::string packItemFile(vb::Integer fileStamp, const std::vector<ItemRecord>& items,
                         const std::string& stamp = kelVersionStamp);
std::string packMonsterFile(vb::Integer fileStamp, const std::vector<MonsterRecord>& monsters,
                            const std::string& stamp = kelVersionStamp);
std::string packSoundFile(const std::vector<SoundInfo>& sounds, const std::string& stamp = kelVersionStamp);
// The guild columns of every spell (GuildLevels, GuildCosts) for guilds 0 to numGuilds - 1. More
// guilds than the columns hold (16) raise "Subscript out of range".
std::string packGuildSpellFile(const std::vector<SpellRecord>& spells, int numGuilds,
                               const std::string& stamp = kelVersionStamp);
// The same file from the loaded tables (gudtSpells 0 to giNumSpells - 1, giNumGuilds), written
// whole beside the file at path and renamed over it. Past 16 guilds it raises "Subscript out of
// range" and writes nothing.
void writeGuildSpellFile(const std::string& path);

}  // namespace keldar
