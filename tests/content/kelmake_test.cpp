// The content compiler as the build runs it: the shipped content passes and compiles to the files
// of the build; broken content is refused, naming file, line and field, and nothing is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/vb/vb.h"
#include "tests/content/content_support.h"
#include "tests/support/rules/folder_test.h"

namespace fs = std::filesystem;

namespace keldar::test {
namespace {

// Quotes a path for the shell that runs the tool, so that a path with spaces stays one argument.
// The path itself must hold no single quote.
std::string q(const std::string& path) { return "'" + path + "'"; }

TEST(Kelmake, TheShippedContentPassesAndCompilesToTheBuiltFiles) {
    ToolRun check = runKelmake("--check " + q(contentFolder()));
    EXPECT_EQ(check.status, 0) << check.out;
    ContentCopy copy;
    ToolRun run = runKelmake(q(copy.folder()) + " " + q(copy.data()));
    // ASSERT rather than EXPECT: after a failed run the output folder may not exist, and the
    // directory iterator below would throw.
    ASSERT_EQ(run.status, 0) << run.out;
    int files = 0;
    for (const auto& e : fs::directory_iterator(copy.data())) {
        ++files;
        std::string name = e.path().filename().string();
        SCOPED_TRACE(name);
        // Compares the whole contents, so the compiler must give the same bytes for the same
        // sources on every run.
        EXPECT_EQ(vb::readWholeFile(e.path().string()), vb::readWholeFile(builtData() + "/" + name));
    }
    // The loop visits just the files this run wrote, so a file the compiler left out would pass
    // unseen without the count. Adding or dropping an output file means changing this number.
    EXPECT_EQ(files, 16);
}

// One way to spoil a copy and the complaint it must cause. `expected` is called after `apply` and
// reads the spoilt copy, so its line numbers are those the tool sees, even where rows were added,
// removed or swapped.
struct Breakage {
    const char* what;
    std::function<void(const ContentCopy&)> apply;
    std::function<std::string(const ContentCopy&)> expected;  // the start of the problem line
};

// Each case breaks one thing in its own copy and then asks for a full compile with an output
// folder, so that it can also check that a refusal leaves no output behind.
TEST(Kelmake, RefusesBrokenContentNamingFileLineAndField) {
    // clang-format off
    const std::vector<Breakage> cases = {
        {"an item code used twice",
         [](const ContentCopy& c) { c.setCell("items.csv", 40, "Code", c.cell("items.csv", 12, "Code")); },
         [](const ContentCopy& c) { return "items.csv:" + std::to_string(c.line("items.csv", 40)) + ": Code: is the identity code of item 12"; }},
        {"a monster code used twice",
         [](const ContentCopy& c) { c.setCell("monsters.csv", 30, "Code", c.cell("monsters.csv", 12, "Code")); },
         [](const ContentCopy& c) { return "monsters.csv:" + std::to_string(c.line("monsters.csv", 30)) + ": Code: is the identity code of monster 12"; }},
        {"a monster type out of order",
         [](const ContentCopy& c) {
             auto rows = c.rows("monsters.csv");
             int type = column(rows, "MonsterType");
             // Starts at 1 to pass the header, and looks one row ahead so that it stops on the row
             // before the type changes.
             std::size_t k = 1;
             while (rows[k + 1].cells[static_cast<std::size_t>(type)] == "0") ++k;  // the last row of type 0
             // Just the cells trade places. Types 0, 0, 1, 1 in rows 1 to 4 stop k at 2 and become
             // 0, 1, 0, 1.
             std::swap(rows[k].cells, rows[k + 1].cells);
             c.writeRows("monsters.csv", rows);
         },
         [](const ContentCopy& c) {
             auto rows = c.rows("monsters.csv");
             int type = column(rows, "MonsterType");
             std::size_t k = 1;
             while (rows[k].cells[static_cast<std::size_t>(type)] != "1") ++k;
             // The first row of type 1 is in order; the 0 that follows it breaks the sorting and
             // is the one reported. In the example above k is 2 and the complaint names row 3.
             return "monsters.csv:" + std::to_string(rows[k + 1].line) + ": MonsterType: the table must be sorted by monster type";
         }},
        {"a monster picture the server does not hold",
         [](const ContentCopy& c) { c.setCell("monsters.csv", 7, "Picture", "99"); },
         [](const ContentCopy& c) { return "monsters.csv:" + std::to_string(c.line("monsters.csv", 7)) + ": Picture: picture 99 is not"; }},
        {"an item picture the server does not hold",
         [](const ContentCopy& c) { c.setCell("items.csv", 3, "Picture", "0"); },
         [](const ContentCopy& c) { return "items.csv:" + std::to_string(c.line("items.csv", 3)) + ": Picture: picture 0 is not"; }},
        {"a monster type with no monster",
         [](const ContentCopy& c) {
             auto rows = c.rows("monster_types.csv");
             // The 0 is a placeholder line number: writeRows uses the cells alone, and the
             // expected text reads the table again to learn the real line.
             rows.push_back(vb::TextRow{0, {"Golemkin", "0"}});
             c.writeRows("monster_types.csv", rows);
         },
         [](const ContentCopy& c) {
             return "monster_types.csv:" + std::to_string(c.rows("monster_types.csv").back().line) + ": MonsterType: type 20 has no monster";
         }},
        {"a weapon without a swing",
         [](const ContentCopy& c) { c.setCell("items.csv", 1, "Swings", "0"); },
         [](const ContentCopy& c) { return "items.csv:" + std::to_string(c.line("items.csv", 1)) + ": Swings: a weapon needs at least 1 swing"; }},
        {"a monster level whose blows would pass the Integer range",
         [](const ContentCopy& c) { c.setCell("monsters.csv", 9, "Level", "1000"); },
         [](const ContentCopy& c) { return "monsters.csv:" + std::to_string(c.line("monsters.csv", 9)) + ": Level: must be 999 or less"; }},
        {"a cell that is not a number",
         [](const ContentCopy& c) { c.setCell("spells.csv", 5, "Level", "high"); },
         [](const ContentCopy& c) { return "spells.csv:" + std::to_string(c.line("spells.csv", 5)) + ": Level: 'high' is not a value"; }},
        {"a bounty naming a monster that does not exist",
         [](const ContentCopy& c) { c.setCell("bounties.csv", 0, "Target", "31000"); },
         [](const ContentCopy& c) { return "bounties.csv:" + std::to_string(c.line("bounties.csv", 0)) + ": Target: names no monster code"; }},
        {"a talk list naming a talk text that does not exist",
         [](const ContentCopy& c) {
             std::string f = c.folder() + "/texts/talk_lists.txt";
             // The leading newline puts @99 on a line of its own whether or not the file ends with
             // one. The expected text names the file but no line.
             vb::writeFileAtomically(f, vb::readWholeFile(f) + "\n@99\nLost--7000\n");
         },
         [](const ContentCopy&) { return "texts/talk_lists.txt:"; }},
        {"a maze level source the maze builder refuses",
         [](const ContentCopy& c) {
             std::string f = c.folder() + "/maze/level01.txt";
             vb::writeFileAtomically(f, vb::readWholeFile(f) + "bogus line\n");
         },
         [](const ContentCopy& c) {
             std::string text = vb::readWholeFile(c.folder() + "/maze/level01.txt");
             long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n'));
             return "maze/level01.txt:" + std::to_string(lines) + ": 'bogus' starts no known line";
         }},
    };
    // clang-format on
    for (const Breakage& b : cases) {
        SCOPED_TRACE(b.what);
        // Made anew for each case, so no breakage carries over to the next, and removed at the end
        // of the loop body.
        ContentCopy copy;
        b.apply(copy);
        std::string expected = b.expected(copy);
        ToolRun run = runKelmake(q(copy.folder()) + " " + q(copy.data()));
        // Exactly 1, not just nonzero: a shell that cannot find the tool gives 127 and a crash
        // gives another value, and neither counts as a refusal.
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.out.find(expected), std::string::npos) << "wanted: " << expected << "\ngot:\n" << run.out;
        EXPECT_NE(run.out.find("nothing written"), std::string::npos);
        // The copy's constructor removed any folder of this name, so if it exists now this run
        // made it.
        EXPECT_FALSE(fs::exists(copy.data()));
    }
}

// The data row of a table whose Name is `name`.
std::size_t rowNamed(const ContentCopy& c, const std::string& table, const std::string& name) {
    // Gives the index that cell, setCell and line take, which counts from the first row after the
    // header; so a match in rows[5] returns 4.
    auto rows = c.rows(table);
    int col = column(rows, "Name");
    for (std::size_t r = 1; r < rows.size(); ++r)
        if (rows[r].cells[static_cast<std::size_t>(col)] == name) return r - 1;
    ADD_FAILURE() << name << " is not in " << table;
    // The failure is already recorded; row 0 just lets the caller go on to the end of the case.
    return 0;
}

// Builds the start of a problem line, "table:line: field: ", to which a case adds the message. The
// row is looked up by name in the copy as it is now, so the name must still be there after the
// edit.
std::string at(const ContentCopy& c, const std::string& table, const std::string& name, const std::string& field) {
    return table + ":" + std::to_string(c.line(table, rowNamed(c, table, name))) + ": " + field + ": ";
}

// Finds the row by name instead of by number, so rows added to or moved within the shipped table
// do not redirect the edit to another entry.
void setNamed(const ContentCopy& c, const std::string& table, const std::string& name, const std::string& field,
              const std::string& v) {
    c.setCell(table, rowNamed(c, table, name), field, v);
}

// What the game's draws make of the content: each rule the content must keep for bounties,
// quests, the generator, the seer and the chests' treasure, broken once.
TEST(Kelmake, RefusesContentTheGamesDrawsCannotUse) {
    // clang-format off
    const std::vector<Breakage> cases = {
        {"a level-2 creature that no room of level 2 brings",
         [](const ContentCopy& c) { setNamed(c, "monsters.csv", "Crow", "Frequency", "0"); },
         [](const ContentCopy& c) { return at(c, "monsters.csv", "Crow", "Level") + "the bounty generator names it in"; }},
        {"a monster random quests name that nothing brings",
         [](const ContentCopy& c) { setNamed(c, "monsters.csv", "Hyena", "Frequency", "0"); },
         [](const ContentCopy& c) { return at(c, "monsters.csv", "Hyena", "Frequency") + "random kill quests of level 3"; }},
        {"a drawable monster only the random type could bring",
         [](const ContentCopy& c) { setNamed(c, "monsters.csv", "Thunderbird", "PowerLevel", "18"); },
         [](const ContentCopy& c) { return at(c, "monsters.csv", "Thunderbird", "Frequency") + "no room's types or class bring it"; }},
        {"a power level where the monster does not live",
         [](const ContentCopy& c) { setNamed(c, "monsters.csv", "Lizard King", "PowerLevel", "13"); },
         [](const ContentCopy& c) { return at(c, "monsters.csv", "Lizard King", "PowerLevel") + "the seer searches level 13"; }},
        {"a power beyond the maze",
         [](const ContentCopy& c) { setNamed(c, "monsters.csv", "Asmodeus", "PowerLevel", "19"); },
         [](const ContentCopy& c) { return at(c, "monsters.csv", "Asmodeus", "PowerLevel") + "lies beyond the maze's 18 levels"; }},
        {"a treasure run of rarity 0",
         [](const ContentCopy& c) { setNamed(c, "items.csv", "Staff of Sparks", "Rarity", "0"); },
         [](const ContentCopy& c) { return at(c, "monsters.csv", "Warlock", "Treasure(7)") + "draws item type 6 at store levels 5 to 7"; }},
        {"a room without a class that brings no Human",
         [](const ContentCopy& c) {
             std::string f = c.folder() + "/maze/level09.txt";
             std::string text = vb::readWholeFile(f);
             // The newline anchors the match to the start of a line, and the space after the 1
             // keeps areas such as 10 from matching.
             std::size_t a = text.find("\narea 1 ");
             std::size_t k = text.find(" class ", a);
             // "sometimes" has 9 letters, so e lies just past it and the erase below takes
             // everything from " class " through that word. Neither search stops at the end of the
             // area, so area 1 must hold both words itself.
             std::size_t e = text.find("sometimes", k) + 9;
             vb::writeFileAtomically(f, text.erase(k, e - k));
         },
         [](const ContentCopy&) { return std::string("maze/level09.txt: class: area 1: the seer takes it for every monster of class 0"); }},
    };
    // clang-format on
    for (const Breakage& b : cases) {
        SCOPED_TRACE(b.what);
        ContentCopy copy;
        b.apply(copy);
        std::string expected = b.expected(copy);
        // With --check no output folder is passed, so this test looks at the status and the
        // message alone.
        ToolRun run = runKelmake("--check " + q(copy.folder()));
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.out.find(expected), std::string::npos) << "wanted: " << expected << "\ngot:\n" << run.out;
    }
}

// The art's item manifest gives each item picture a kind; item_pictures.csv names the kinds that fit
// each item type, under its class. The build runs the check with the manifest.
std::string itemManifest() { return sourceFolder() + "/tools/artgen/items.manifest"; }

// Like at(), but finds the row by its first cell and leaves the field name to the caller, since a
// complaint may name any column of the row. A missing row fails the test before the empty string
// is returned.
std::string row(const ContentCopy& c, const std::string& table, const std::string& first) {
    auto rows = c.rows(table);
    for (std::size_t r = 1; r < rows.size(); ++r)
        if (rows[r].cells[0] == first) return table + ":" + std::to_string(rows[r].line) + ": ";
    ADD_FAILURE() << first << " is not in " << table;
    return "";
}

TEST(Kelmake, ItemPicturesMustBeOfAKindTheirTypeShows) {
    // The shipped tables must pass with the manifest first; otherwise the refusals below could
    // come from the content itself and not from the edits.
    ToolRun shipped = runKelmake("--check --pictures " + q(itemManifest()) + " " + q(contentFolder()));
    EXPECT_EQ(shipped.status, 0) << shipped.out;
    // A table shifted against the pictures (by more than the longest run of one kind): the potion
    // shows a flask of oil, the ring a rod, the belt a potion.
    {
        ContentCopy copy;
        auto rows = copy.rows("items.csv");
        const auto pic = static_cast<std::size_t>(column(rows, "Picture"));
        // Moves each picture on by 9, wrapping within 1 to 79: picture 1 becomes 10, 70 becomes 79
        // and 71 becomes 1. Subtracting 1 before the remainder and adding it after keeps 0 from
        // arising.
        for (std::size_t r = 1; r < rows.size(); ++r)
            rows[r].cells[pic] = std::to_string((std::stoi(rows[r].cells[pic]) - 1 + 9) % 79 + 1);
        copy.writeRows("items.csv", rows);
        ToolRun run = runKelmake("--pictures " + q(itemManifest()) + " " + q(copy.folder()) + " " + q(copy.data()));
        EXPECT_EQ(run.status, 1);
        // All five must appear in the output of one run, so the tool has to go on after its first
        // bad picture.
        for (const char* item :
             {"Bare Hands", "Potion of Healing", "Copper Ring", "Scroll of Identify", "Leather Belt"})
            EXPECT_NE(run.out.find(at(copy, "items.csv", item, "Picture")), std::string::npos) << item << "\n"
                                                                                               << run.out;
        EXPECT_FALSE(fs::exists(copy.data()));
    }
    // clang-format off
    const std::vector<Breakage> cases = {
        {"a ring showing a sword",
         [](const ContentCopy& c) { setNamed(c, "items.csv", "Copper Ring", "Picture", "2"); },
         [](const ContentCopy& c) {
             return at(c, "items.csv", "Copper Ring", "Picture") +
                    "picture 2 shows short sword (kind sword), but items of type Ring show only: ring";
         }},
        {"a type moved to another class",
         [](const ContentCopy& c) { setNamed(c, "item_types.csv", "Circlet", "Value", "8"); },
         [](const ContentCopy& c) {
             // The edit is in item_types.csv, but the complaint points to the row of
             // item_pictures.csv that still gives the old class.
             return row(c, "item_pictures.csv", "Circlet") + "ItemClass: item type Circlet is of class Amulet, not Headgear";
         }},
        {"a type without kinds",
         [](const ContentCopy& c) {
             auto rows = c.rows("item_pictures.csv");
             // Drops the rows whose first cell is Lyre; the header stays. With no row left to
             // point at, the complaint names the type's own line in item_types.csv.
             rows.erase(std::remove_if(rows.begin(), rows.end(), [](const vb::TextRow& r) { return r.cells[0] == "Lyre"; }), rows.end());
             c.writeRows("item_pictures.csv", rows);
         },
         [](const ContentCopy& c) { return at(c, "item_types.csv", "Lyre", "Name") + "item type Lyre has no row in item_pictures.csv"; }},
        {"a kind no picture shows",
         [](const ContentCopy& c) {
             auto rows = c.rows("item_pictures.csv");
             for (auto& r : rows)
                 if (r.cells[0] == "Belt") r.cells[2] = "girdle";
             c.writeRows("item_pictures.csv", rows);
         },
         [](const ContentCopy& c) { return row(c, "item_pictures.csv", "Belt") + "Kinds: no item picture of"; }},
        {"a picture that changed what it shows",
         [](const ContentCopy& c) {
             std::string text = vb::readWholeFile(itemManifest());
             // This local `at` hides the function at() inside the lambda. The match begins with
             // the newline, so the kind starts 6 characters on: newline, four digits and a space.
             std::size_t at = text.find("\n1058 potion ");
             // "boots " is padded to the 6 letters of "potion", so the text keeps its length. The
             // result goes into the copy's folder and the manifest in the source tree stays as it
             // is.
             vb::writeFileAtomically(c.folder() + "/items.manifest", text.replace(at + 6, 6, "boots "));
         },
         [](const ContentCopy& c) { return at(c, "items.csv", "Potion of Healing", "Picture") + "picture 59 shows red potion (kind boots)"; }},
    };
    // clang-format on
    for (const Breakage& b : cases) {
        SCOPED_TRACE(b.what);
        ContentCopy copy;
        b.apply(copy);
        std::string expected = b.expected(copy);
        // A case chooses its own manifest just by leaving items.manifest in the copy. The shipped
        // content folder must therefore hold no file of that name, or every case would use it.
        const std::string manifest =
            fs::exists(copy.folder() + "/items.manifest") ? copy.folder() + "/items.manifest" : itemManifest();
        ToolRun run = runKelmake("--check --pictures " + q(manifest) + " " + q(copy.folder()));
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.out.find(expected), std::string::npos) << "wanted: " << expected << "\ngot:\n" << run.out;
    }
}

TEST(Kelmake, TheReportShowsTheShippedContentsFigures) {
    ToolRun run = runKelmake("--report " + q(contentFolder()));
    ASSERT_EQ(run.status, 0) << run.out;
    // These are figures of the shipped content, so a change to the content that moves one of them,
    // such as the Fighter's fee, needs the text here changed too. The newline at the end of most
    // entries makes sure nothing follows the figure.
    for (const char* line : {"  level 1: 100.0 % completable\n", "  level 2: 100.0 % completable\n",
                             "  quest level 10: 100.0 % completable\n", "Treasure runs of total rarity 0: 0\n",
                             "  powers beyond the maze: 0\n", "  1 Fighter: 5 spells taught, fee 4,820,400"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    EXPECT_EQ(run.out.find("(not:"), std::string::npos) << run.out;
}

// The report's line of one required quest, and the share it gives a dungeon level ("level 1 4.7 %"
// reads 4.7); -1 when the level is not named.
double questShare(const std::string& report, const std::string& start, const std::string& level) {
    const std::size_t a = report.find(start);
    if (a == std::string::npos) return -1;
    // Cuts the report down to the one line, so that a level named in another quest's line is not
    // taken. A last line without a newline also works, as substr stops at the end of the text.
    const std::string line = report.substr(a, report.find('\n', a) - a);
    // The spaces on both sides keep "level 1" from matching "level 10". The quest level at the
    // head of the line has the same form, so the level asked for must differ from it.
    const std::size_t l = line.find(" " + level + " ");
    // The 2 stands for the spaces around the level. In " level 1 4.7 %" the level has 7
    // characters, so reading starts at offset 9, on the 4, and atof stops at the space before the
    // percent sign.
    return l == std::string::npos ? -1 : std::atof(line.c_str() + l + level.size() + 2);
}

// Each required quest of guild levels 1-10 once, with the guilds that give it and how its target is
// met; a kill quest's share follows the monster's frequency and lairs.
TEST(Kelmake, TheReportShowsHowTheRequiredQuestsAreMet) {
    ToolRun run = runKelmake("--report " + q(contentFolder()));
    ASSERT_EQ(run.status, 0) << run.out;
    // Used twice: as text the report must contain, and as the start by which questShare finds the
    // line. The order of the guilds counts as well.
    const std::string captain =
        "  level 5 Goblin Captain (Wanderer, Fighter, Knight, Monk, Blackguard, Pathfinder, Healer):";
    for (const std::string& line :
         {captain, std::string("  level 5 Raven as a companion (Magician): a basic creature of the Confinement;"),
          std::string("  level 10 Wolf Pelt, an item (Thief): in chests from store level 1, rarity 12\n")})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    EXPECT_EQ(run.out.find("no room brings it"), std::string::npos) << run.out;
    const double shipped = questShare(run.out, captain, "level 1");
    // Stops here when the line does not name level 1 (-1) or gives it no share, because the
    // comparison at the end needs a positive figure to divide.
    ASSERT_GT(shipped, 0) << run.out;

    // As rare as a goblin captain once was: its share of level 1's beginner rooms falls.
    ContentCopy copy;
    setNamed(copy, "monsters.csv", "Goblin Captain", "Frequency", "3");
    ToolRun rarer = runKelmake("--report " + q(copy.folder()));
    ASSERT_EQ(rarer.status, 0) << rarer.out;
    const double rare = questShare(rarer.out, captain, "level 1");
    // Above 0 shows that level 1 is still named, so the fall below is a smaller share and not a
    // missing one.
    EXPECT_GT(rare, 0);
    // With a shipped share of 4.5, for example, the rarer captain must come out below 1.5.
    EXPECT_LT(rare, shipped / 3);
}

TEST(Kelmake, TheIdentityNumberFollowsTheOrderOfTheTable) {
    ContentCopy copy;
    ToolRun first = runKelmake(q(copy.folder()) + " " + q(copy.data()));
    ASSERT_EQ(first.status, 0) << first.out;
    // Read before the second run, which writes to the same data folder.
    std::string before = vb::readWholeFile(copy.data() + "/KDATA3.KEL");
    // Two gems of the same type swap places (the table stays sorted): the stamp after the version changes.
    auto rows = copy.rows("items.csv");
    int name = column(rows, "Name");
    // Starting at the header does no harm, as its cell reads "Name". The row after Quartz is the
    // one it trades places with.
    std::size_t a = 0;
    while (rows[a].cells[static_cast<std::size_t>(name)] != "Quartz") ++a;
    int level = column(rows, "Level");
    // Gives the next row the level of Quartz first, so that both rows hold the same level and the
    // swap leaves the Level column unchanged.
    rows[a + 1].cells[static_cast<std::size_t>(level)] = rows[a].cells[static_cast<std::size_t>(level)];
    std::swap(rows[a].cells, rows[a + 1].cells);
    copy.writeRows("items.csv", rows);
    ToolRun second = runKelmake(q(copy.folder()) + " " + q(copy.data()));
    ASSERT_EQ(second.status, 0) << second.out;
    std::string after = vb::readWholeFile(copy.data() + "/KDATA3.KEL");
    // Compares just the two bytes at offsets 7 and 8. The whole files would differ anyway because
    // the items moved, which would say nothing about the stamp.
    EXPECT_NE(before.substr(7, 2), after.substr(7, 2));
}

}  // namespace
}  // namespace keldar::test
