// Every file the build made reads back, through the game's own dumps, as the sources say: each
// cell of each table and each text.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/vb/vb.h"
#include "startup/data_dump.h"
#include "tests/content/content_support.h"
#include "tools/kelmake/content_model.h"

namespace keldar::test {
namespace {

// The values of a dump by path (strings unquoted).
std::map<std::string, std::string> dumpOf(const std::string& file) {
    DumpContext context;
    context.folder = builtData();
    DumpResult r = dumpDataFile(file, vb::readWholeFile(builtData() + "/" + file), context);
    // An incomplete dump is reported but does not stop the helper, so the cells that were dumped
    // are still compared.
    EXPECT_TRUE(r.complete) << file;
    std::map<std::string, std::string> values;
    std::size_t at = 0;
    while (at < r.text.size()) {
        std::size_t end = r.text.find('\n', at);
        std::string line = r.text.substr(at, end - at);
        at = end + 1;
        if (line.empty() || line[0] == '#') continue;
        // The split is at the first '=', so a value may hold more of them: a=b=c gives the path a
        // and the value b=c.
        std::size_t eq = line.find('=');
        std::string v = line.substr(eq + 1);
        // Only a value that opens with a quote is unquoted; numbers and hexadecimal blocks stay as
        // they were written. The empty check has to come before v[0]. If a path came twice, the
        // later line would win.
        values[line.substr(0, eq)] = !v.empty() && v[0] == '"' ? vb::unquote(v) : v;
    }
    return values;
}

// Equal text passes at once. Otherwise both sides must be numbers to their last character, so
// "0.50" matches "0.5" but "12a" matches nothing except itself.
bool sameValue(const std::string& cell, const std::string& dumped) {
    if (cell == dumped) return true;
    char* e1 = nullptr;
    char* e2 = nullptr;
    double a = std::strtod(cell.c_str(), &e1), b = std::strtod(dumped.c_str(), &e2);
    // strtod reads an empty text as 0 and leaves its end pointer on the terminator, so without the
    // first test an empty cell would pass for a dumped 0.
    if (cell.empty() || *e1 || *e2) return false;
    // The tolerance is relative with a floor: a cell of 5000 may differ by 0.005, while a cell of
    // 0.5 may differ by 0.000001.
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a));
}

// The Integer at a byte offset of a dumped block (hexadecimal, trailing zero bytes left out).
std::string blockInteger(const std::string& hex, int offset) {
    // Byte k is the pair of digits at 2k. A pair past the end of the text reads as 0, which puts
    // back the zero bytes the dump left out.
    auto byte = [&](int k) {
        return 2 * k + 1 < static_cast<int>(hex.size()) ? std::stoi(hex.substr(2 * k, 2), nullptr, 16) : 0;
    };
    // The low byte comes first and the cast restores the sign: "2C01" at offset 0 gives 300, and
    // "FFFF" gives -1.
    return std::to_string(static_cast<std::int16_t>(byte(offset) | (byte(offset + 1) << 8)));
}

// Compares every cell of a table with the dump lines prefix(i).path; `place` gives a row's prefix.
void compareTable(const std::string& table, const std::map<std::string, std::string>& dump,
                  const std::function<std::string(std::size_t, const std::vector<std::string>&)>& place) {
    SCOPED_TRACE(table);
    auto rows = vb::parseDelimited(vb::readWholeFile(contentFolder() + "/" + table), ',');
    std::string stem = table.substr(0, table.find('.'));
    int compared = 0;
    // Row 0 holds the column names, so data row r describes record r - 1.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        // `place` is called exactly once per data row, in file order; the guild quests depend on
        // this, because their callback counts as it goes.
        std::string prefix = place(r - 1, rows[r].cells);
        for (std::size_t k = 0; k < rows[0].cells.size() && k < rows[r].cells.size(); ++k) {
            std::string column = rows[0].cells[k];
            std::string path = column;
            int offset = -1;
            // Some columns stand in the dump under another path, and some of those are two bytes
            // inside a hexadecimal block. An offset that stays at -1 means the dumped value is
            // compared whole.
            for (const auto& a : kelmake::aliasColumns())
                if (stem == a.table && column == a.name) {
                    path = a.path;
                    offset = a.offset;
                }
            // In guild_quests.csv this cell chooses the record and is already part of the prefix,
            // so it is not looked up as a field.
            if (column == "Guild") continue;
            auto it = dump.find(prefix + "." + path);
            if (it == dump.end()) {
                ADD_FAILURE() << prefix << "." << path << " is not in the dump";
                continue;
            }
            std::string dumped = offset >= 0 ? blockInteger(it->second, offset) : it->second;
            std::string cell = vb::Trim(rows[r].cells[k]);
            if (!sameValue(cell, dumped))
                ADD_FAILURE() << "line " << rows[r].line << " " << column << ": " << cell << " vs " << dumped;
            ++compared;
        }
    }
    // A table without data rows would otherwise pass with nothing compared.
    EXPECT_GT(compared, 0);
}

// Gives the prefix for a table whose rows lie in record order: indexed("Races") turns row 0 into
// "Races(0)". The lambda keeps only the pointer, so the name must outlive it, as a string literal
// does.
auto indexed(const char* table) {
    return [table](std::size_t i, const std::vector<std::string>&) {
        return std::string(table) + "(" + std::to_string(i) + ")";
    };
}

TEST(ReadBack, TheTablesReadBackCellForCell) {
    auto kdata1 = dumpOf("KDATA1.KEL");
    compareTable("races.csv", kdata1, indexed("Races"));
    compareTable("guilds.csv", kdata1, indexed("Guilds"));
    compareTable("item_types.csv", kdata1, indexed("ItemTypes"));
    compareTable("item_classes.csv", kdata1, indexed("ItemClasses"));
    compareTable("monster_types.csv", kdata1, indexed("MonsterTypes"));
    compareTable("monster_classes.csv", kdata1, indexed("MonsterClasses"));
    compareTable("spells.csv", dumpOf("KDATA2.KEL"), indexed("Spells"));
    compareTable("items.csv", dumpOf("KDATA3.KEL"), indexed("Items"));
    compareTable("monsters.csv", dumpOf("KDATA5.KEL"), indexed("Monsters"));
    compareTable("sounds.csv", dumpOf("KDATA29.KEL"), indexed("Sounds"));
    compareTable("bounties.csv", dumpOf("KDATA21.KEL"), indexed("Bounties"));
    // Quests are numbered within their guild, not through the file. The count is used before it is
    // raised, so the first row of guild 2 becomes Guilds(2).Quests(0) and its next row Quests(1),
    // even with rows of other guilds between them.
    std::map<std::string, int> perGuild;
    auto quests = dumpOf("KDATA17.KEL");
    auto rows = vb::parseDelimited(vb::readWholeFile(contentFolder() + "/guild_quests.csv"), ',');
    int guild = column(rows, "Guild");
    compareTable("guild_quests.csv", quests, [&](std::size_t, const std::vector<std::string>& cells) {
        std::string g = cells[static_cast<std::size_t>(guild)];
        return "Guilds(" + g + ").Quests(" + std::to_string(perGuild[g]++) + ")";
    });
    // The comparison walks the rows of the source and would not notice extra records in the built
    // file, so the count is checked by itself, less the heading row.
    EXPECT_EQ(dumpOf("KDATA3.KEL").at("ItemCount"),
              std::to_string(vb::parseDelimited(vb::readWholeFile(contentFolder() + "/items.csv"), ',').size() - 1));
}

TEST(ReadBack, TheTextFilesReadBackEntryForEntry) {
    kelmake::Problems problems;
    kelmake::Content c = kelmake::loadContent(contentFolder(), problems);
    ASSERT_TRUE(problems.empty());
    for (const kelmake::TextFile* t : {&c.stories, &c.victories, &c.monsterTexts, &c.itemTexts, &c.spellTexts,
                                       &c.mazeTexts, &c.bountyTexts, &c.talkLists, &c.talk}) {
        SCOPED_TRACE(t->dataName);
        auto dump = dumpOf(t->dataName);
        // Must hold before the loop, which looks up one path per source entry; at() throws on a
        // path the dump lacks.
        ASSERT_EQ(dump.at("Count"), std::to_string(t->texts.size()));
        for (std::size_t n = 0; n < t->texts.size(); ++n)
            EXPECT_EQ(dump.at("Texts(" + std::to_string(n) + ").Text"), t->texts[n]) << "entry " << n;
    }
    // Two empty sides would agree with each other, so one entry is required to hold text.
    EXPECT_FALSE(c.stories.text(0).empty());
}

}  // namespace
}  // namespace keldar::test
