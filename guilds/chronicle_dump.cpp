/*
 * Turns the raw bytes of the chronicle files into text appended to out, each value under a path
 * such as Entries(3). The dumps read through a FileImage, so the order and types of the reads are
 * the file's layout and must not be rearranged. Counts stored in a file are compared with what the
 * file holds, and a mismatch becomes a note in the output. The news index is also checked against
 * the news file in the same folder, when that can be read.
 */
#include "guilds/chronicle_dump.h"

#include <algorithm>
#include <cstdint>

#include "guilds/bounty_list.h"
#include "guilds/guild_log.h"
#include "guilds/hall_of_records.h"
#include "guilds/library_file.h"
#include "guilds/news.h"
#include "platform/vb/archive_text.h"
#include "platform/vb/vb.h"
#include "startup/file_image.h"

namespace keldar {

namespace {

std::string at(const char* table, long i) { return std::string(table) + "(" + std::to_string(i) + ")"; }

template <class T>
void line(std::string& out, const std::string& path, const T& v) {
    out += vb::dumpText(v, path);
}

void trailing(const FileImage& in, std::string& out) {
    if (in.remaining()) out += "# " + std::to_string(in.remaining()) + " bytes after the last entry\n";
}

}  // namespace

// Entries are read to the end of the file whatever Count says, so a wrong count hides none of
// them; the two are compared afterwards.
void dumpGuildLogFile(const std::string& bytes, const DumpContext&, std::string& out) {
    FileImage in(bytes);
    vb::Integer count = in.read<vb::Integer>();
    line(out, "Count", count);
    long i = 0;
    for (; !in.atEnd(); ++i) line(out, at("Entries", i), in.read<GuildLogEntry>());
    if (count != i)
        damagedNote(out, "Count is " + std::to_string(count) + " but the file holds " + std::to_string(i) + " entries");
}

void dumpLibraryFile(const std::string& bytes, const DumpContext&, std::string& out) {
    FileImage in(bytes);
    vb::Integer monsters = in.read<vb::Integer>(), items = in.read<vb::Integer>();
    line(out, "MonsterSlots", monsters);
    line(out, "ItemSlots", items);
    vb::Integer recordedMonsters = in.read<vb::Integer>(), recordedItems = in.read<vb::Integer>();
    line(out, "MonstersRecorded", recordedMonsters);
    line(out, "ItemsRecorded", recordedItems);
    checkCount(out, "MonsterSlots", monsters, in.remaining(), 58);
    // The items can use only what the monsters leave, at 58 bytes each: with 10 monsters and 870
    // bytes remaining, 290 are left, enough for 5 items. std::min keeps the unsigned subtraction
    // from wrapping when the monsters claim more than there is, and std::max counts a negative
    // number of monsters as 0.
    checkCount(out, "ItemSlots", items,
               in.remaining() - std::min<std::size_t>(in.remaining(), 58 * std::max<long>(monsters, 0)), 58);
    // The two recorded numbers have no entries of their own in the file, so they are not measured
    // against the bytes remaining.
    checkCount(out, "MonstersRecorded", recordedMonsters, SIZE_MAX, 0);
    checkCount(out, "ItemsRecorded", recordedItems, SIZE_MAX, 0);
    for (long s = 0; s < monsters; ++s) line(out, at("Monsters", s), in.read<LibraryEntry>());
    for (long s = 0; s < items; ++s) line(out, at("Items", s), in.read<LibraryEntry>());
    trailing(in, out);
}

void dumpHallFile(const std::string& bytes, const DumpContext&, std::string& out) {
    FileImage in(bytes);
    for (long c = 0; !in.atEnd(); ++c) line(out, at("Records", c), in.read<HallRecord>());
}

void dumpPredefinedBounties(const std::string& bytes, const DumpContext&, std::string& out) {
    FileImage in(bytes);
    vb::Integer count = in.read<vb::Integer>();
    line(out, "Count", count);
    checkCount(out, "Count", count, in.remaining(), 4);
    for (long n = 0; n < count; ++n) {
        // Offsets count from 0: bounty 0 has its position at byte 6, bounty 1 at byte 10.
        in.seek(static_cast<std::size_t>(4 * n + 6));
        vb::Integer position = in.read<vb::Integer>();
        line(out, at("Bounties", n) + ".Position", position);
        // Positions count from 1, so 31 means offset 30. Zero or less is refused first, as taking
        // 1 from an unsigned 0 would give a huge offset.
        if (position < 1) vb::raise(vb::errBadRecordNumber);
        FileImage rec(bytes, static_cast<std::size_t>(position) - 1);
        line(out, at("Bounties", n), rec.read<PredefinedBounty>());
    }
}

// There is no count in front, so numbers of two bytes are read while they last: 7 bytes give three
// numbers and a note about 1 byte left over.
void dumpIndexList(const std::string& bytes, const DumpContext&, std::string& out) {
    FileImage in(bytes);
    for (long k = 0; in.remaining() >= 2; ++k) line(out, at("Listed", k), in.read<vb::Integer>());
    trailing(in, out);
}

void dumpNewsFile(const std::string& bytes, const DumpContext&, std::string& out) {
    FileImage in(bytes);
    vb::Integer count = in.read<vb::Integer>();
    line(out, "Count", count);
    long k = 1;
    for (; !in.atEnd(); ++k) {
        std::string p = at("Entries", k);
        // Counted from 1 and taken before the entry is read. The first entry begins at 3, behind
        // the two-byte count, and the index file's positions are compared with numbers made the
        // same way.
        line(out, p + ".Position", static_cast<long long>(in.position() + 1));
        line(out, p, in.read<NewsEntry>());
    }
    if (count != k - 1)
        damagedNote(out,
                    "Count is " + std::to_string(count) + " but the file holds " + std::to_string(k - 1) + " entries");
}

// The byte positions (from 1) at which the entries of the news file beside begin; false when
// there is no news file beside or it does not read whole.
bool newsEntriesBeside(const DumpContext& context, std::vector<long long>& starts) {
    if (context.folder.empty()) return false;
    // After a read error starts can already hold some positions, so a caller must go by the
    // returned value and not by the list.
    try {
        const std::string news = vb::readWholeFile(context.folder + "/KDATA24.KEL");
        FileImage in(news);
        in.read<vb::Integer>();
        while (!in.atEnd()) {
            starts.push_back(static_cast<long long>(in.position() + 1));
            in.read<NewsEntry>();
        }
        return true;
    } catch (const vb::Error&) { return false; }
}

void dumpNewsIndex(const std::string& bytes, const DumpContext& context, std::string& out) {
    FileImage in(bytes);
    vb::Integer count = in.read<vb::Integer>();
    line(out, "Count", count);
    checkCount(out, "Count", count, in.remaining(), 4);
    std::vector<long long> starts;
    const bool beside = newsEntriesBeside(context, starts);
    if (beside && count >= 0 && static_cast<std::size_t>(count) != starts.size())
        damagedNote(out, "Count is " + std::to_string(count) + " but KDATA24.KEL holds " +
                             std::to_string(starts.size()) + " entries");
    for (long k = 1; k <= count; ++k) {
        // Two bytes of count come first, then four for each position: k = 1 lies at offset 2, k =
        // 3 at offset 10.
        in.seek(static_cast<std::size_t>(4 * k - 2));
        const vb::Long position = in.read<vb::Long>();
        line(out, at("Positions", k), position);
        if (beside && std::find(starts.begin(), starts.end(), position) == starts.end())
            damagedNote(out, at("Positions", k) + " is not where an entry of KDATA24.KEL begins");
    }
}

void dumpBountyFile(const std::string& bytes, const DumpContext&, std::string& out) {
    FileImage in(bytes);
    line(out, "LastSerial", in.read<vb::Long>());
    vb::Integer count = in.read<vb::Integer>();
    line(out, "Count", count);
    checkCount(out, "Count", count, SIZE_MAX, 0);
    for (long i = 0; i < count; ++i) {
        vb::Integer mark = in.read<vb::Integer>();
        // A wrong mark is noted but does not stop the dump; the bounty behind it is still read.
        if (mark != 30) damagedNote(out, at("Bounties", i) + ": the mark in front is " + std::to_string(mark));
        line(out, at("Bounties", i), in.read<Bounty>());
    }
    trailing(in, out);
}

}  // namespace keldar
