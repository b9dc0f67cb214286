/*
 * Builds the context that a maze is checked against by reading three files of one data folder.
 * Each file is tried on its own: an absent one leaves its optional empty, while one that was read
 * fills it, even if with an empty set or list. The two table files go through readTable, which
 * must take the stamp, the optional Integer and the count in stored order before it reaches the
 * entries.
 */
#include "tools/mazebuild/maze_context.h"

#include <filesystem>

#include "platform/vb/vb.h"
#include "startup/data_files.h"
#include "startup/file_image.h"
#include "startup/game_tables.h"
#include "startup/sound_table.h"
#include "tools/mazebuild/maze_source.h"

namespace fs = std::filesystem;

namespace keldar::mazetools {

namespace {

// A stamped table file's entries, read as the game reads them; nothing when it cannot be read.
template <class Rec>
std::optional<std::vector<Rec>> readTable(const fs::path& file, bool identityStamp) {
    if (!fs::exists(file)) return std::nullopt;
    try {
        std::string bytes = vb::readWholeFile(file.string());
        FileImage in(bytes);
        std::string stamp = in.read<std::string>();
        // An empty stamp passes without comparison; a stamp of a different version gives nothing,
        // just as an absent file does.
        if (!stamp.empty() && IsDifferentVersion(stamp)) return std::nullopt;
        if (identityStamp) in.read<Integer>();
        Integer count = in.read<Integer>();
        // A negative count would turn into a huge size in the cast, so it yields an empty table
        // instead.
        std::vector<Rec> out(static_cast<std::size_t>(count > 0 ? count : 0));
        for (Rec& r : out) readTableEntry(in, r);
        return out;
    } catch (const vb::Error&) { return std::nullopt; }
}

}  // namespace

CheckContext contextFromData(const std::string& dataFolder) {
    CheckContext ctx;
    fs::path dir(dataFolder);
    if (fs::exists(dir / "KDATA32.KEL"))
        ctx.texts = indexedTextNumbers(vb::readWholeFile((dir / "KDATA32.KEL").string()));
    if (auto sounds = readTable<SoundInfo>(dir / "KDATA29.KEL", false)) {
        // Made present before the loop, so a table without a single wave name gives an empty set,
        // not an absent one.
        ctx.sounds.emplace();
        for (std::size_t i = 0; i < sounds->size(); ++i)
            if (!(*sounds)[i].WaveFile.empty()) ctx.sounds->insert(static_cast<int>(i));
    }
    if (auto monsters = readTable<MonsterRecord>(dir / "KDATA5.KEL", true)) {
        ctx.monsters.emplace();
        for (std::size_t i = 0; i < monsters->size(); ++i) {
            const MonsterRecord& m = (*monsters)[i];
            MonsterInfo info;
            info.index = static_cast<int>(i);
            info.code = m.Code;
            info.type = m.MonsterType;
            info.level = m.Level;
            info.powerLevel = m.PowerLevel;
            info.cls = m.GroupCode;
            info.frequency = m.Frequency;
            info.rare = m.Aux224 != 0;  // the generator's "rare": only summoned as a guardian (content/README.md)
            // Index 0 is the table's placeholder; the generator never picks it.
            if (i == 0) info.frequency = 0;
            ctx.monsters->push_back(info);
        }
    }
    return ctx;
}

}  // namespace keldar::mazetools
