/*
 * Builds the guild quest file from lists in memory and prints such a file as text. Packing
 * computes where the records begin before it writes the slots that point to them; dumping follows
 * those positions back to the records.
 */
#include "guilds/guild_quest_file.h"

#include "platform/vb/archive_text.h"
#include "platform/vb/vb.h"
#include "startup/file_image.h"

namespace keldar {

std::string packGuildQuestFile(const std::vector<std::vector<GuildQuest>>& quests) {
    if (quests.size() > 32767) vb::raise(vb::errOverflow);
    std::size_t slots = 0;
    // Each guild takes 2 bytes for its count and 4 per quest. One guild with one quest gives 6, so
    // its record starts at offset 14 and its slot holds position 15.
    for (const auto& g : quests) slots += 2 + 4 * g.size();
    // Header of 8 bytes, the guilds' blocks, then the records one after another.
    std::size_t next = 8 + slots;
    vb::Packer head;
    head.put(static_cast<vb::Integer>(quests.size()));
    // Pads the 2-byte guild count with zeros to the full header.
    head.out.resize(8, 0);
    vb::Packer records;
    for (const auto& g : quests) {
        head.put(static_cast<vb::Integer>(g.size()));
        for (const GuildQuest& q : g) {
            // Positions are stored in 16 bits, so the end of the record is checked before its slot
            // is written.
            if (next + 22 > 32767) vb::raise(vb::errOverflow);
            head.put(static_cast<vb::Integer>(next + 1));
            head.put(vb::Integer(0));
            records("", q);
            next += 22;
        }
    }
    std::string bytes(head.out.begin(), head.out.end());
    bytes.append(records.out.begin(), records.out.end());
    return bytes;
}

void dumpGuildQuestFile(const std::string& bytes, const DumpContext&, std::string& out) {
    FileImage in(bytes);
    vb::Integer guilds = in.read<vb::Integer>();
    out += vb::dumpText(guilds, "GuildCount");
    in.seek(8);
    for (long g = 0; g < guilds; ++g) {
        std::string prefix = "Guilds(" + std::to_string(g) + ")";
        vb::Integer count = in.read<vb::Integer>();
        out += vb::dumpText(count, prefix + ".QuestCount");
        for (long k = 0; k < count; ++k) {
            std::string q = prefix + ".Quests(" + std::to_string(k) + ")";
            vb::Integer position = in.read<vb::Integer>();
            in.read<vb::Integer>();
            out += vb::dumpText(position, q + ".Position");
            // Positions count from 1 and the image from 0; a position below 1 would become a huge
            // unsigned offset after the subtraction.
            if (position < 1) vb::raise(vb::errBadRecordNumber);
            FileImage rec(bytes, static_cast<std::size_t>(position) - 1);
            out += vb::dumpText(rec.read<GuildQuest>(), q);
        }
    }
}

}  // namespace keldar
