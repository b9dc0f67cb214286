#include "guilds/guild_log.h"

#include <cstdlib>
#include <exception>

#include "platform/vb/vb.h"
#include "startup/error_reporter.h"
#include "startup/file_image.h"
#include "startup/game_tables.h"
#include "startup/globals.h"

namespace keldar {

namespace {

// The entries after the count; a file cut short ends the list at the last whole entry.
std::vector<GuildLogEntry> parse(const std::string& bytes) {
    std::vector<GuildLogEntry> out;
    FileImage in(bytes, 2);
    try {
        while (!in.atEnd()) out.push_back(in.read<GuildLogEntry>());
    } catch (const vb::Error&) {}
    return out;
}

// An entry of a guild the table does not hold is exported under its number: one odd entry
// should not stop the whole cleaning.
std::string guildName(vb::Integer g) {
    if (gudtGuilds.inBounds(g)) return gudtGuilds(g).Name;
    return "Guild " + vb::CStr(g);
}

}  // namespace

void kelcharWriteGuildLogEntry(vb::Integer guild, const std::string& text) {
    kelAppendGuildLogEntries({GuildLogEntry{guild, vb::DayNumber(vb::Today()), text}});
}

void kelAppendGuildLogEntries(const std::vector<GuildLogEntry>& entries) {
    int f = 0;
    kelTry(
        [&] {
            f = vb::FreeFile();
            vb::Open(kelDataPath("KDATA9.KEL"), vb::Mode::Binary, f);
            vb::Integer count = 0;
            if (vb::LOF(f) >= 2) vb::Get(f, 1, count);
            if (count < 0) count = 0;
            const long end = vb::LOF(f) < 2 ? 3 : vb::LOF(f) + 1;
            vb::Packer added;
            vb::Integer next = count;
            std::exception_ptr failure;
            try {
                for (const GuildLogEntry& e : entries) {
                    if (e.Text.size() > 32767) vb::raise(vb::errOverflow);
                    // The count is 16-bit: at its limit the entry is refused rather than the count wrapped.
                    if (next >= 32767) vb::raise(vb::errOverflow);
                    added("", e);
                    ++next;
                }
            } catch (const vb::Error&) { failure = std::current_exception(); }
            // The entries go first and the count after them: a write that fails between the two
            // leaves a count that never names an entry the file lacks.
            if (next > count) {
                vb::Put(f, end, std::string(added.out.begin(), added.out.end()));
                vb::Put(f, 1, next);
            }
            if (failure) std::rethrow_exception(failure);
        },
        [](const vb::Error& e) { kelReportError("Error '" + e.Description + "' in HALL:kelcharWriteGuildLogEntry"); });
    if (f) vb::Close(f);
}

std::vector<GuildLogEntry> kelReadGuildLog() {
    std::string path = kelDataPath("KDATA9.KEL");
    if (!FileExists(path)) return {};
    return parse(vb::readWholeFile(path));
}

std::string kelGuildLogLine(const GuildLogEntry& e) {
    long d = std::labs(static_cast<long>(e.Day) - vb::DayNumber(vb::Today()));
    if (d == 0) return "TODAY: " + e.Text;
    if (d == 1) return "1 DAY AGO: " + e.Text;
    return vb::CStr(d) + " DAYS AGO: " + e.Text;
}

void kelCleanGuildLog(bool exportRemoved, const std::string& doneBy) {
    std::string logFile = kelDataPath("KDATA9.KEL");
    std::string copyFile = kelDataPath("KDATA9B.KEL");
    vb::FileCopy(logFile, copyFile);
    std::string old = vb::readWholeFile(copyFile);
    vb::Integer oldCount = 0;
    if (old.size() >= 2) FileImage(old).read(oldCount);
    std::vector<GuildLogEntry> entries = parse(old);

    std::string kept;
    vb::Integer keptCount = 0;
    std::string exported;
    if (exportRemoved) {
        exported += " \r\n";
        exported += "BEGIN GUILD LOG CLEAN (" + vb::Format(vb::Today(), "Short Date") + ")\r\n";
        exported += "Done By: \"" + vb::RTrim(doneBy) + "\"\r\n";
        exported += " \r\n";
    }
    for (std::size_t k = 0; k < entries.size(); ++k) {
        long i = static_cast<long>(k) + 1;
        const GuildLogEntry& e = entries[k];
        // The last 50 of the old count stay, whatever their guild.
        if (oldCount - i < kGuildLogKept) {
            vb::Packer p;
            p("", e);
            kept.append(p.out.begin(), p.out.end());
            ++keptCount;
        } else if (exportRemoved) {
            exported += "GUILD: " + guildName(e.Guild) + "\r\n";
            exported += " DATE: " + vb::Format(vb::DateTime{static_cast<double>(e.Day)}, "Short Date") + "\r\n";
            exported += "  LOG: " + e.Text + "\r\n";
        }
    }
    // The count written is the number of entries kept, not a fixed 50: an old count that disagreed
    // with the entries would otherwise carry over into the new log.
    vb::Packer header;
    header.put(keptCount);
    if (exportRemoved) {
        int t = vb::FreeFile();
        vb::Open(kelDataPath("GUILDLOG.TXT"), vb::Mode::Append, t);
        vb::PrintPart(t, exported);
        vb::Close(t);
    }
    vb::writeFileAtomically(logFile, std::string(header.out.begin(), header.out.end()) + kept);
}

}  // namespace keldar
