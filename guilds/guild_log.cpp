#include "guilds/guild_log.h"

#include <cstdlib>

#include "platform/vb/vb.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/globals.h"

namespace keldar {

namespace {

void putEntry(int f, const GuildLogEntry& e) {
    vb::Put(f, e.Guild);
    vb::Put(f, e.Day);
    vb::Put(f, static_cast<vb::Integer>(e.Text.size()));
    vb::Put(f, e.Text);
}

std::vector<GuildLogEntry> parse(const std::string& bytes) {
    std::vector<GuildLogEntry> out;
    std::size_t p = 2;
    auto take = [&](void* dst, std::size_t n) {
        if (p + n > bytes.size()) return false;
        std::memcpy(dst, bytes.data() + p, n);
        p += n;
        return true;
    };
    while (p < bytes.size()) {
        GuildLogEntry e;
        vb::Integer len = 0;
        if (!take(&e.Guild, 2) || !take(&e.Day, 4) || !take(&len, 2) || len < 0 ||
            p + static_cast<std::size_t>(len) > bytes.size())
            break;
        e.Text.assign(bytes.data() + p, static_cast<std::size_t>(len));
        p += static_cast<std::size_t>(len);
        out.push_back(std::move(e));
    }
    return out;
}

std::string guildName(vb::Integer g) {
    if (gudtGuilds.inBounds(g)) return gudtGuilds(g).Name;
    return "Guild " + vb::CStr(g);
}

}  // namespace

void kelcharWriteGuildLogEntry(vb::Integer guild, const std::string& text) {
    int f = 0;
    kelTry(
        [&] {
            if (text.size() > 32767) vb::raise(vb::errOverflow);
            f = vb::FreeFile();
            vb::Open(kelDataPath("KDATA9.KEL"), vb::Mode::Binary, f);
            vb::Integer count = 0;
            if (vb::LOF(f) >= 2) vb::Get(f, 1, count);
            // The count is 16-bit: at its limit the entry is refused rather than the count wrapped.
            if (count >= 32767) vb::raise(vb::errOverflow, "Overflow (the guild log is full)");
            if (count < 0) count = 0;
            long end = vb::LOF(f) < 2 ? 3 : vb::LOF(f) + 1;
            vb::Seek(f, end);
            putEntry(f, GuildLogEntry{guild, vb::DayNumber(vb::Today()), text});
            vb::Put(f, 1, static_cast<vb::Integer>(count + 1));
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
    if (old.size() >= 2) std::memcpy(&oldCount, old.data(), 2);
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
            p.put(e.Guild);
            p.put(e.Day);
            p.put(static_cast<vb::Integer>(e.Text.size()));
            p.putBytes(e.Text.data(), e.Text.size());
            kept.append(p.out.begin(), p.out.end());
            ++keptCount;
        } else if (exportRemoved) {
            exported += "GUILD: " + guildName(e.Guild) + "\r\n";
            exported += " DATE: " + vb::Format(vb::DateTime{static_cast<double>(e.Day)}, "Short Date") + "\r\n";
            exported += "  LOG: " + e.Text + "\r\n";
        }
    }
    std::string header(2, '\0');
    std::memcpy(header.data(), &keptCount, 2);
    if (exportRemoved) {
        int t = vb::FreeFile();
        vb::Open(kelDataPath("GUILDLOG.TXT"), vb::Mode::Append, t);
        vb::PrintPart(t, exported);
        vb::Close(t);
    }
    vb::writeFileAtomically(logFile, header + kept);
}

}  // namespace keldar
