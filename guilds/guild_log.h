#pragma once
// The guild log KDATA9: a count, then entries (guild, day number, length, text) oldest first.
// Cleaning keeps the newest 50, copies the old file to KDATA9B and can export the removed entries
// to GUILDLOG.TXT.
#include <string>
#include <vector>

#include "platform/vb/types.h"

namespace keldar {

constexpr int kGuildLogKept = 50;

// One entry as the file holds it: the guild, the day number, the text's length and the text.
struct GuildLogEntry {
    vb::Integer Guild = 0;
    vb::Long Day = 0;
    std::string Text;
};

template <class A>
void fields(A& a, GuildLogEntry& e) {
    a("Guild", e.Guild);
    a("Day", e.Day);
    a("Text", e.Text);
}

// Appends an entry dated today. Failures are reported, never raised; a full log (32767 entries)
// takes nothing.
void kelcharWriteGuildLogEntry(vb::Integer guild, const std::string& text);
// Appends entries in order with one opening of the log, as kelcharWriteGuildLogEntry does for one:
// the entries before a failure (a text longer than 32767, a full log) are kept, the failure is
// reported.
void kelAppendGuildLogEntries(const std::vector<GuildLogEntry>& entries);

// Every entry of the log in file order (a file cut short ends the list where it breaks).
std::vector<GuildLogEntry> kelReadGuildLog();

// The text an entry shows in the log window: "TODAY: ", "1 DAY AGO: " or "n DAYS AGO: " and the text.
std::string kelGuildLogLine(const GuildLogEntry& e);

// Keeps the newest 50 entries of the whole log; with exportRemoved the others are appended to
// GUILDLOG.TXT under one heading naming doneBy. Raises on failure; KDATA9B then holds the old log.
void kelCleanGuildLog(bool exportRemoved, const std::string& doneBy);

}  // namespace keldar
