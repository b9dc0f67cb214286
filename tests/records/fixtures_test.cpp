// Tiny files of every kind this layer reads and writes, kept under tests/fixtures/records/ with
// their dumps. Each file is made again by the game's own writers and must come out byte for byte
// as stored; the stored file read by the game and written back must not change; its dump must read
// as stored; and every shortened or scrambled copy must fail the way the readers promise, without a
// crash. KELDAR_UPDATE_FIXTURES=1 rewrites the stored files and dumps from the writers.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "city/store_files.h"
#include "guilds/guild_masters.h"
#include "platform/vb/vb.h"
#include "startup/character_file.h"
#include "startup/data_dump.h"
#include "startup/data_files.h"
#include "startup/info_files.h"
#include "startup/password_hash.h"
#include "tests/records/sample_tables.h"
#include "tests/support/rules/folder_test.h"

namespace keldar {
namespace {

namespace fs = std::filesystem;
using namespace test;

// The path starts at the source tree, not the build tree, so an update run rewrites the stored
// files themselves.
std::string fixtureFolder() { return sourceFolder() + "/tests/fixtures/records"; }

// Binary mode keeps line breaks and zero bytes as they are. A file that cannot be opened reads as
// the empty text, so callers that must tell a missing file from an empty one check first.
std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
void spill(const std::string& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
// The name is cut at its first dot: "KDATA3.KEL" gives "KDATA3.txt".
std::string dumpName(const std::string& file) { return file.substr(0, file.find('.')) + ".txt"; }

// The first line where two texts differ, for a readable failure.
std::string firstLineDifference(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string la, lb;
    for (int n = 1;; ++n) {
        // Both texts advance one line on every pass, even when one has already ended, so the line
        // number fits both. The end flags are compared as well as the lines, because an empty line
        // and the end of a text both leave an empty string. A final line break present in only one
        // text is not seen as a difference.
        bool ea = !std::getline(x, la), eb = !std::getline(y, lb);
        if (ea && eb) return "";
        if (ea != eb || la != lb)
            return "line " + std::to_string(n) + ": " + (ea ? "(end)" : la) + "  against  " + (eb ? "(end)" : lb);
    }
}

const std::vector<RaceRecord> kRaces{sampleRace("Human", 0), sampleRace("Highlander", 2)};
const std::vector<GuildRecord> kGuilds{sampleGuild("Fighter", 0), sampleGuild("Mage", 1)};
const std::vector<NameEntry> kItemTypes{sampleName("Sword", 0), sampleName("Robe", 1)};
const std::vector<NameEntry> kItemClasses{sampleName("Weapon", 2), sampleName("Armour", 1)};
const std::vector<NameEntry> kMonsterTypes{sampleName("Animal", 0)};
const std::vector<NameEntry> kMonsterClasses{sampleName("Natural", 0)};
const std::vector<SpellRecord> kSpells{sampleSpell("Flame Dart", 0), sampleSpell("Frost", 1)};
// The item at index 1 has code 102, and the monster at index 1 has code 202. The stock rows filled
// in by generate() refer to both, so a change of order or code here must be made there too. The
// quoted name takes quotation marks through the writers and the dumps.
const std::vector<ItemRecord> kItems{sampleItem("Dagger", 101, 0), sampleItem("Runed \"Blade\"", 102, 1),
                                     sampleItem("Robe", 103, 2)};
const std::vector<MonsterRecord> kMonsters{sampleMonster("Rat", 201, 1), sampleMonster("Giant Bat", 202, 2)};
const std::vector<SoundInfo> kSounds{sampleSound("", "", 0), sampleSound("Swing", "SWING.WAV", 1),
                                     sampleSound("Door", "DOOR.WAV", 0)};

// Holds the game's global tables at known values and turns each kind of file into bytes in two
// ways: generate() goes from the sample tables to a file, and reread() goes from stored bytes
// through the game's reader and back. Both leave their traces in the same globals and the same
// DATA folder, so a test calls generate() first and reread() after it.
class Fixtures : public FolderTest {
protected:
    void SetUp() override {
        FolderTest::SetUp();
        // The tables are globals that other tests change, so they are set again before each test.
        giNumGuilds = static_cast<Integer>(kGuilds.size());
        giItemFileStamp = 1717;
        giNumItems = static_cast<Integer>(kItems.size());
        // The bounds are inclusive: three items give slots 0 to 3, with the last one left blank.
        // Code that copies a table must therefore go by the count, not by the upper bound.
        gudtItems.ReDim(0, giNumItems);
        for (std::size_t i = 0; i < kItems.size(); ++i) gudtItems(static_cast<long>(i)) = kItems[i];
        // A negative stamp checks that the sign survives packing, reading and dumping.
        giMonsterFileStamp = -202;
        giNumMonsters = static_cast<Integer>(kMonsters.size());
        gudtMonsters.ReDim(0, giNumMonsters);
        for (std::size_t i = 0; i < kMonsters.size(); ++i) gudtMonsters(static_cast<long>(i)) = kMonsters[i];
    }
    std::string dataFile(const std::string& name) { return readFile("DATA/" + name); }

    // The file as the game's writers make it.
    std::string generate(const std::string& name) {
        if (name == "KDATA1.KEL")
            return packRaceGuildFile(kRaces, kGuilds, kItemTypes, kItemClasses, kMonsterTypes, kMonsterClasses);
        if (name == "KDATA2.KEL") return packSpellFile(kSpells);
        if (name == "KDATA3.KEL") return packItemFile(giItemFileStamp, kItems);
        if (name == "KDATA5.KEL") return packMonsterFile(giMonsterFileStamp, kMonsters);
        if (name == "KDATA29.KEL") return packSoundFile(kSounds);
        // The 2 is the number of guilds and must stay equal to the size of kGuilds.
        if (name == "KDATA22.KEL") return packGuildSpellFile(kSpells, 2);
        // The three texts cover a plain text, an empty one, and one with quotation marks and a
        // line break. reread() asks for exactly three, so the two change together.
        if (name == "KDATA19.KEL") return packInfoFile({"A rat.", "", "A bat, \"giant\".\r\nIt bites."});
        if (name == "KDATA6.KEL" || name == "KDATA15.KEL") {
            bool items = name == "KDATA6.KEL";
            // kelSaveStoreFile is given only the file name and writes from the matching global
            // table, so the right table is filled before the call. ReDim clears it first, which
            // leaves every row but row 1 blank.
            vb::Array<StoreEntry>& stock = items ? gudtStoreStock : gudtCStoreStock;
            stock.ReDim(0, items ? giNumItems : giNumMonsters);
            stock(1).TableIndex = 1;
            stock(1).Code = items ? 102 : 202;
            stock(1).Counts(0) = 3;
            stock(1).Counts(3) = 1;
            // EXPECT is used here and in reread() because ASSERT needs a function that returns
            // nothing.
            EXPECT_TRUE(kelSaveStoreFile(name));
            return dataFile(name);
        }
        if (name == "KDATA7.KEL") {
            int f = vb::FreeFile();
            // Record 1 holds the version stamp and guild g has record g + 2, so guild 0 is in
            // record 2 and guild 1, which has an empty name, in record 3.
            vb::Open(path("DATA/KDATA7.KEL"), vb::Mode::Random, f, 128);
            vb::Put(f, 1, std::string(kelVersionStamp));
            vb::Put(f, 2, sampleName("Old Grom", 12));
            vb::Put(f, 3, sampleName("", 0));
            vb::Close(f);
            return dataFile(name);
        }
        if (name == "KDATA4.KEL") {
            // The stamp in record 1 and a count of 0 in record 2 make an empty character file for
            // kelcharSave to add to.
            int f = vb::FreeFile();
            vb::Open(path("DATA/KDATA4.KEL"), vb::Mode::Random, f, kCharRecordLength);
            vb::Put(f, 1, std::string(kelVersionStamp));
            vb::Put(f, 2, vb::Integer(0));
            vb::Close(f);
            const char* names[] = {"Aldric", "Brenna", "Corwin"};
            for (int i = 0; i < 3; ++i) {
                gudtCharacters.ReDim(0, 0);
                gudtCharacters(0) = sampleCharacter(names[i], i);
                // Record number 0 marks a character with no place in the file yet, so each save
                // adds a record: Aldric gets 3, Brenna 4 and Corwin 5.
                gudtCharacters(0).RecordNo = 0;
                // Both arguments are fixed, so the hash has the same bytes in every run; a varying
                // one would break the byte comparison. TheStoredCharacterFileLoads relies on this
                // password.
                if (i == 0) gudtCharacters(0).Password = kelHashPassword("swordfish", "ab");
                EXPECT_TRUE(kelcharSave(0));
            }
            // Brenna deleted: a hole at record 4.
            f = vb::FreeFile();
            vb::Open(path("DATA/KDATA4.KEL"), vb::Mode::Random, f, kCharRecordLength);
            vb::Put(f, 4, Character{});
            // The count drops to 2 while Corwin stays in record 5. The count is thus the number of
            // characters and not the place of the last one, and readers have to step over the
            // blank record.
            vb::Put(f, 2, vb::Integer(2));
            vb::Close(f);
            return dataFile(name);
        }
        // A name added to kKinds without a branch above ends here and fails the test.
        ADD_FAILURE() << "no generator for " << name;
        return "";
    }

    // The stored file read by the game and written back by it.
    std::string reread(const std::string& name, const std::string& bytes) {
        // The stored bytes replace whatever generate() left under this name, so the reader works
        // on the stored file.
        writeFile("DATA/" + name, bytes);
        if (name == "KDATA19.KEL") {
            std::vector<std::string> texts;
            for (vb::Integer i = 0; i < 3; ++i) texts.push_back(kelReadInfoFile(name, i));
            return packInfoFile(texts);
        }
        if (name == "KDATA4.KEL") {
            for (const char* who : {"Aldric", "Corwin"}) {
                // An empty slot before each load means that what is saved afterwards came from the
                // file.
                gudtCharacters.ReDim(0, 0);
                // The pin comes from sample number 0 for both names although Corwin was stored
                // from sample number 2, so sampleCharacter must give the same pin for every
                // number.
                const vb::Long storedPin = sampleCharacter(who, 0).PinExperience;
                // The last argument lets the load succeed without the password; -1 is the result
                // for success.
                EXPECT_EQ(kelcharLoad(who, "", 0, true), -1) << who;
                // Loading recomputes the pin from the guild tables; every other byte comes back.
                gudtCharacters(0).PinExperience = storedPin;
                // The loaded character keeps its record number, so it is saved over its own
                // record, and the count and the hole at record 4 stay as they were.
                EXPECT_TRUE(kelcharSave(0));
            }
            return dataFile(name);
        }
        if (name == "KDATA22.KEL") {
            // The table is sized and counted for the two spells before the read. ReDim also clears
            // what an earlier read of KDATA2.KEL left there, so the guild spell values packed
            // below can only come from this file.
            gudtSpells.ReDim(0, 2);
            giNumSpells = 2;
        }
        EXPECT_TRUE(kelReadDataFile(name)) << name;
        // Copies the first n rows of a game table into a vector, leaving out spare slots such as
        // the blank one at the end. The element type is taken from the table's own access call,
        // with reference and const removed so that a vector can hold it.
        auto vec = [](const auto& table, long n) {
            std::vector<std::remove_cvref_t<decltype(table(0))>> out;
            for (long i = 0; i < n; ++i) out.push_back(table(i));
            return out;
        };
        if (name == "KDATA1.KEL")
            return packRaceGuildFile(vec(gudtRaces, giNumRaces), vec(gudtGuilds, giNumGuilds),
                                     vec(gudtItemTypes, giNumItemTypes), vec(gudtItemClasses, giNumItemClasses),
                                     vec(gudtMonsterTypes, giNumMonsterTypes),
                                     vec(gudtMonsterClasses, giNumMonsterClasses));
        if (name == "KDATA2.KEL") return packSpellFile(vec(gudtSpells, giNumSpells));
        if (name == "KDATA3.KEL") return packItemFile(giItemFileStamp, vec(gudtItems, giNumItems));
        if (name == "KDATA5.KEL") return packMonsterFile(giMonsterFileStamp, vec(gudtMonsters, giNumMonsters));
        if (name == "KDATA29.KEL") return packSoundFile(vec(gudtSounds, giNumSounds));
        if (name == "KDATA22.KEL") return packGuildSpellFile(vec(gudtSpells, giNumSpells), giNumGuilds);
        if (name == "KDATA6.KEL" || name == "KDATA15.KEL") {
            EXPECT_TRUE(kelSaveStoreFile(name));
            return dataFile(name);
        }
        if (name == "KDATA7.KEL") {
            int f = vb::FreeFile();
            vb::Open(path("DATA/KDATA7.KEL"), vb::Mode::Random, f, 128);
            // Only the guild records are written again; the stamp in record 1 stays from the
            // stored bytes.
            for (long g = 0; g < giNumGuilds; ++g) vb::Put(f, g + 2, gudtGuildMasters(g));
            vb::Close(f);
            return dataFile(name);
        }
        ADD_FAILURE() << "no reader for " << name;
        return "";
    }
};

// KDATA1.KEL comes before KDATA22.KEL because the dump of the latter finds the guild count in the
// KDATA1.KEL of the fixture folder. In an update run into an empty folder, that file has to be
// there first.
const char* const kKinds[] = {"KDATA1.KEL", "KDATA2.KEL",  "KDATA3.KEL",  "KDATA4.KEL",  "KDATA5.KEL", "KDATA6.KEL",
                              "KDATA7.KEL", "KDATA15.KEL", "KDATA19.KEL", "KDATA22.KEL", "KDATA29.KEL"};

TEST_F(Fixtures, WritersMakeTheStoredFilesAndTheGameKeepsThem) {
    // An update run still goes through all the checks below, so files that do not survive reading
    // and writing back fail at once.
    const bool update = std::getenv("KELDAR_UPDATE_FIXTURES") != nullptr;
    if (update) fs::create_directories(fixtureFolder());
    DumpContext context{fixtureFolder()};
    for (const char* name : kKinds) {
        SCOPED_TRACE(name);
        std::string made = generate(name);
        std::string file = fixtureFolder() + "/" + name;
        if (update) {
            spill(file, made);
            spill(fixtureFolder() + "/" + dumpName(name), dumpDataFile(name, made, context).text);
        }
        ASSERT_TRUE(fs::exists(file)) << "run with KELDAR_UPDATE_FIXTURES=1 to make it";
        const std::string stored = slurp(file);
        DumpResult dumped = dumpDataFile(name, stored, context);
        EXPECT_TRUE(dumped.complete);
        EXPECT_EQ(firstLineDifference(dumped.text, slurp(fixtureFolder() + "/" + dumpName(name))), "");
        // The dumps are compared before the bytes, so a changed writer is reported first as a
        // readable line and then as a byte position.
        EXPECT_EQ(firstLineDifference(dumpDataFile(name, made, context).text, dumped.text), "");
        EXPECT_EQ(firstDifference(made, stored), "");
        EXPECT_EQ(firstDifference(reread(name, stored), stored), "");
    }
}

// The character file of an early build stays loadable, password included.
TEST_F(Fixtures, TheStoredCharacterFileLoads) {
    writeFile("DATA/KDATA4.KEL", slurp(fixtureFolder() + "/KDATA4.KEL"));
    // A wrong password gives -2, while -1 means the character is loaded into the given slot, here
    // 0.
    EXPECT_EQ(kelcharLoad("Aldric", "wrong", 0, false), -2);
    ASSERT_EQ(kelcharLoad("Aldric", "swordfish", 0, false), -1);
    const Character& c = gudtCharacters(0);
    EXPECT_EQ(c.RecordNo, 3);
    EXPECT_EQ(c.Gold, vb::Currency(1500));
    // Currency counts ten-thousandths, so this raw value is 12345.6789; it shows that all four
    // decimal places are kept.
    EXPECT_EQ(c.Experience, vb::Currency::fromRaw(123456789));
    EXPECT_EQ(c.Companions(0).Name.trimmed(), "Fang");
    EXPECT_EQ(c.WindowPos(0).Left, 120);
    EXPECT_EQ(c.Sanctuary.Level, 1);
    kelmazGetChars();
    // An upper bound of 1 means two characters: the blank record 4 is not listed, and Corwin keeps
    // record number 5 although he is second in the roster.
    ASSERT_EQ(gudtCharRoster.UBound(), 1);
    EXPECT_EQ(gudtCharRoster(1).Name, "Corwin");
    EXPECT_EQ(gudtCharRoster(1).RecordNo, 5);
}

// Every shortened copy of each file, and scrambled ones, read and dump without a crash; a stamped
// byte file cut anywhere fails to load and its dump says so.
TEST_F(Fixtures, ShortenedAndScrambledCopiesFailWithoutACrash) {
    DumpContext context{fixtureFolder()};
    // A fixed seed gives the same scrambled copies in every run, so a failure can be repeated.
    vb::SeedRnd(99);
    for (const char* name : kKinds) {
        SCOPED_TRACE(name);
        const std::string stored = slurp(fixtureFolder() + "/" + name);
        ASSERT_FALSE(stored.empty());
        const std::string n = name;
        // These kinds are read from start to end as one run of bytes, so a cut leaves some value
        // unread. The others are reached by record or by index, and a shortened copy may still
        // read without an error; for them only the absence of a crash is checked.
        const bool byteTable = n == "KDATA1.KEL" || n == "KDATA2.KEL" || n == "KDATA3.KEL" || n == "KDATA5.KEL" ||
                               n == "KDATA29.KEL" || n == "KDATA22.KEL";
        // Files of up to 600 bytes are cut at every length. Longer ones are cut at about 150
        // places: 1000 bytes give a step of 6 and cuts at 0, 6, 12 and so on up to 996.
        std::size_t step = stored.size() > 600 ? stored.size() / 150 : 1;
        std::vector<std::string> copies;
        for (std::size_t cut = 0; cut < stored.size(); cut += step) copies.push_back(stored.substr(0, cut));
        for (int k = 0; k < 20; ++k) {
            // Eight bytes are overwritten at random places. Rnd stays below 1, so the place is
            // always inside the text and the value is between 0 and 255.
            std::string s = stored;
            for (int j = 0; j < 8; ++j)
                s[static_cast<std::size_t>(vb::Rnd() * s.size())] =
                    static_cast<char>(static_cast<int>(vb::Rnd() * 256));
            copies.push_back(s);
        }
        for (std::size_t i = 0; i < copies.size(); ++i) {
            const std::string& copy = copies[i];
            DumpResult d = dumpDataFile(name, copy, context);
            writeFile("DATA/" + n, copy);
            if (n == "KDATA4.KEL") {
                // The results are not looked at, since a damaged file may give either answer; the
                // calls only have to return.
                kelcharExists("Aldric");
                kelcharLoad("Corwin", "", 0, true);
                kelmazGetChars();
                gudtCharacters.ReDim(0, 0);
            } else if (n == "KDATA19.KEL") {
                // The file holds texts 0 to 2, so this also asks for one number below them and one
                // above.
                for (vb::Integer t = -1; t < 4; ++t) kelReadInfoFile(name, t);
            } else {
                if (n == "KDATA22.KEL") {
                    gudtSpells.ReDim(0, 2);
                    giNumSpells = 2;
                }
                bool read = kelReadDataFile(name);
                // The shortened copies stand first in the list, and this bound keeps the check to
                // them. A scrambled copy may still be readable, for instance when only letters of
                // a name changed, so nothing is expected of it.
                if (byteTable && i < stored.size() / step && copy.size() < stored.size()) {
                    EXPECT_FALSE(read) << "cut at " << copy.size();
                    EXPECT_FALSE(d.complete) << "cut at " << copy.size();
                }
            }
        }
        // FreeFile hands out the lowest free number, so a reader that failed without closing its
        // file would still hold number 1.
        EXPECT_FALSE(vb::IsOpen(1));
    }
}

// Names are matched without regard to case, as the lower-case entry shows. An unknown name gives
// no dumper, and dumpDataFile then returns an incomplete result with an error line.
TEST(Keldump, KnowsEveryFileOfTheTableByName) {
    for (const char* name : {"KDATA1.KEL", "kdata3.kel", "KDATA4.KEL", "KDATA6.KEL", "KDATA7.KEL", "KDATA15.KEL",
                             "KDATA16.KEL", "KDATA18.KEL", "KDATA19.KEL", "KDATA20.KEL", "KDATA22.KEL", "KDATA29.KEL",
                             "KDATA31.KEL", "KDATA32.KEL", "KDATA33.KEL", "KDATA38.KEL", "KDATA39.KEL"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(findFileDumper(name), nullptr);
    }
    EXPECT_EQ(findFileDumper("KDATA99.KEL"), nullptr);
    DumpResult r = dumpDataFile("README.TXT", "x");
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.text, "# error: no dump for a file named \"README.TXT\"\n");
}

// A password an older file kept as typed is not shown by a dump.
TEST(Keldump, APasswordKeptAsTypedIsNotShown) {
    Character c = sampleCharacter("Aldric", 0);
    c.Password = "hunter2";
    vb::Packer p;
    p.put(std::string(kelVersionStamp));
    // Padding to the record length puts the count at the start of record 2, and the second resize
    // puts the character at the start of record 3. Nothing pads record 3, so it ends after the
    // 2887 bytes of the packed character, which brings out the cut-short note. That note alone
    // does not make the dump incomplete.
    p.out.resize(kCharRecordLength, 0);
    p.put(vb::Integer(1));
    p.out.resize(2 * kCharRecordLength, 0);
    p("", c);
    std::string bytes(p.out.begin(), p.out.end());
    DumpResult r = dumpDataFile("KDATA4.KEL", bytes);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.text.find("hunter2"), std::string::npos);
    EXPECT_NE(r.text.find("# Records(3).Password: kept as typed, not shown\n"), std::string::npos);
    EXPECT_NE(r.text.find("# damaged: the last record is cut short (2887 bytes)\n"), std::string::npos);
}

}  // namespace
}  // namespace keldar

namespace keldar {
namespace {

// The tool itself, run as the build made it (in the build folder's bin).
struct ToolRun {
    // Stays -1 when the tool is missing, cannot be started or is ended by a signal, so it never
    // looks like one of the tool's own exit codes.
    int status = -1;
    std::string out;
    std::string err;
};
// Runs the tool through the shell and collects both of its streams. The arguments are passed on as
// they stand, so callers put quotes around paths.
ToolRun runKeldump(const std::string& args) {
    std::string tool = (fs::path(test::builtGameFolder()).parent_path() / "bin" / "keldump").string();
    ToolRun r;
    if (!fs::exists(tool)) {
        ADD_FAILURE() << "keldump is not built at " << tool;
        return r;
    }
    // popen hands back only the standard output, so the error stream goes to a temporary file. The
    // process number in its name keeps test runs side by side from sharing it.
    const std::string err = (fs::temp_directory_path() / ("keldump-err-" + std::to_string(::getpid()))).string();
    FILE* p = ::popen((tool + " " + args + " 2>'" + err + "'").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // The output is read to its end before this call, and pclose then waits for the tool to
    // finish, so the error file is complete when it is read below.
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.err = slurp(err);
    fs::remove(err);
    return r;
}

TEST(Keldump, TheToolPrintsTheStoredDumps) {
    const std::string dir = fixtureFolder();
    ToolRun r = runKeldump("'" + dir + "/KDATA3.KEL'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(firstLineDifference(r.out, slurp(dir + "/KDATA3.txt")), "");
    r = runKeldump("'" + dir + "/KDATA22.KEL'");  // finds the guild count in the KDATA1.KEL beside it
    EXPECT_EQ(firstLineDifference(r.out, slurp(dir + "/KDATA22.txt")), "");
    // A name without a dump ends with 2, apart from the 1 for a damaged file.
    EXPECT_EQ(runKeldump("'" + dir + "/KDATA3.txt'").status, 2);
    std::string cut =
        (fs::temp_directory_path() / ("keldump-cut-" + std::to_string(::getpid()) + "-KDATA5.KEL")).string();
    spill(cut, slurp(dir + "/KDATA5.KEL").substr(0, 100));
    // The temporary name is not one the tool knows, so --as tells it which kind to read. The error
    // is part of the dump and appears on the standard output.
    r = runKeldump("--as KDATA5.KEL '" + cut + "'");
    fs::remove(cut);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("# error: Input past end of file\n"), std::string::npos) << r.out;
}

// A few damaged bytes in a stored file: the dump says so beside the count that cannot be right,
// and the tool repeats the note on its error stream and ends with 1.
TEST(Keldump, ADamagedFileEndsNonZeroWithItsNoteOnTheErrorStream) {
    const std::string dir = fixtureFolder();
    // Offsets count from 0, and numbers are stored low byte first: FF FF is -1 and FF 7F is 32767.
    // Offset 2900 is the start of record 2 in the character file, where the count is. The bytes
    // are taken from a C string that ends at its first zero, so that case replaces only the low
    // byte of the count, 2 becoming 9.
    struct Case {
        const char* file;
        std::size_t offset;
        std::string bytes;
        std::string note;
    } cases[] = {
        {"KDATA3.KEL", 9, "\xFF\xFF", "damaged: ItemCount is below 0"},
        {"KDATA3.KEL", 9, "\xFF\x7F", "damaged: ItemCount is 32767 but the "},
        {"KDATA6.KEL", 32, "\xFF\xFF", "damaged: Count is below 0"},
        {"KDATA4.KEL", 2900, "\x09\x00", "damaged: Count is 9 but the file holds "},
        {"KDATA19.KEL", 0, "\xFF\xFF", "damaged: Count is below 0"},
        {"KDATA29.KEL", 2, "\x01", "error: Invalid file format (a stamp that is not a version text)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.offset));
        std::string bytes = slurp(dir + "/" + c.file);
        // As many bytes are replaced as are put in, so the length of the file and everything after
        // the damage stay the same.
        bytes.replace(c.offset, c.bytes.size(), c.bytes);
        const std::string copy =
            (fs::temp_directory_path() / ("keldump-damaged-" + std::to_string(::getpid()) + "-" + std::string(c.file)))
                .string();
        spill(copy, bytes);
        ToolRun r = runKeldump("--as " + std::string(c.file) + " '" + copy + "'");
        fs::remove(copy);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find("# " + c.note), std::string::npos) << r.out;
        // The same note stands in the dump after "# " and on the error stream after the tool's
        // name and the path it was given.
        EXPECT_NE(r.err.find("keldump: " + copy + ": " + c.note), std::string::npos) << r.err;
    }
    EXPECT_EQ(runKeldump("'" + dir + "/KDATA3.KEL'").err, "");  // a sound file says nothing there
}

}  // namespace
}  // namespace keldar
