// The character list: one line per stored character in file order, holes skipped.
#include "charwindows/frmCharList.h"
#include "startup/game_tables.h"
#include "tests/shell/menu_fixture.h"

namespace keldar {
namespace {

using Lines = std::vector<std::string>;

// Builds a character file by hand, opens the list window on it and looks at what the window shows.
// The window runs modally, so a handler registered before Show reads the controls while it is open
// and copies them into locals, which are compared after it has closed. The count is written
// separately from the records, so a test can make the two disagree.
class CharList : public test::MenuTest {
protected:
    // Writes the character file: the count in record 2 and the characters from record 3 on (a
    // blank name leaves a hole).
    void storeCharacters(vb::Integer count, const std::vector<Character>& records) {
        int f = vb::FreeFile();
        vb::Open(gsBasePath + "DATA\\KDATA4.KEL", vb::Mode::Random, f, kCharRecordLength);
        vb::Put(f, 1, std::string("0.97b"));
        // The count is the caller's and need not match the number of records: the tests use it for
        // a file with a hole and for one that ends early.
        vb::Put(f, 2, count);
        for (std::size_t i = 0; i < records.size(); ++i) vb::Put(f, static_cast<long>(i + 3), records[i]);
        vb::Close(f);
    }
    static Character character(const std::string& name, vb::Integer status = 0) {
        Character c;
        c.Name = name;
        c.Guild = 1;
        c.Guilds(1).Level = 4;
        c.Hits = 20;
        c.MaxHits = 20;
        // The list shows hand and bank gold as one sum: 1500 + 250 reads "owns 1,750 gold".
        c.Gold = vb::Currency(1500);
        c.BankGold = vb::Currency(250);
        c.Status = status;
        return c;
    }
    // The list's entries, each wrapped line joined back to its first.
    static Lines entries(const vb::ListBox& l) {
        Lines out;
        for (vb::Integer i = 0; i < l.ListCount(); ++i) {
            // A line starting with " --" continues the one before it; the marker is cut off and
            // the rest appended. With nothing before it, such a line is kept as an entry of its
            // own.
            const std::string line = l.List(i);
            if (line.compare(0, 3, " --") == 0 && !out.empty()) out.back() += line.substr(3);
            else out.push_back(line);
        }
        return out;
    }
    std::string guild1() const { return gudtGuilds(1).Name; }
};

TEST_F(CharList, StoredCharactersAreListedInFileOrderWithTheirState) {
    Character down = character("Cora", 1);
    down.DungeonLevel = 3;
    down.Hits = 0;
    // The blank record sits in record 4, so Bryn is in 5 and Cora in 6. A count of 3 therefore
    // means characters, not records: reading has to go on past the hole to find Cora, and the list
    // numbers run on without a gap.
    storeCharacters(3, {character("Aldric"), Character{}, character("Bryn"), down});
    Lines got;
    std::string number;
    // Neither an index nor the -1 of a list without a selection, so a handler that never ran
    // cannot pass for a result.
    vb::Integer selected = -2;
    dialogs->onModal("frmCharList", [&](vb::Form& f) {
        auto& l = static_cast<frmCharListForm&>(f);
        got = entries(l.lstCharacters);
        number = l.lblNumber.Caption();
        selected = l.lstCharacters.ListIndex();
    });
    frmCharList->Show(vb::vbModal);
    const std::string tail = " (Level 4 " + guild1() + "), in the City, 20/20 Hits, owns 1,750 gold.";
    EXPECT_EQ(got, (Lines{"1) Aldric" + tail, "2) Bryn" + tail,
                          "3) Cora (Level 4 " + guild1() + "), in Dungeon, 0/20 Hits, owns 1,750 gold. [DEAD]"}));
    EXPECT_EQ(number, "3");
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(giNumCharRecords, 3);
}

TEST_F(CharList, AnEmptyFileShowsNoneAndACountBeyondTheFileStopsAtItsEnd) {
    storeCharacters(0, {});
    Lines got;
    std::string number;
    auto look = [&](vb::Form& f) {
        auto& l = static_cast<frmCharListForm&>(f);
        got = entries(l.lstCharacters);
        number = l.lblNumber.Caption();
        // Closes the window through its own button once the controls have been read.
        vb::testing::click(l.cmdExit);
    };
    dialogs->onModal("frmCharList", look);
    frmCharList->Show(vb::vbModal);
    EXPECT_EQ(got, (Lines{"<NONE>"}));
    EXPECT_EQ(number, "0");

    // Five are promised but the file ends after one. The list holds what could be read, while the
    // label repeats the stored count of 5.
    storeCharacters(5, {character("Aldric")});
    dialogs->onModal("frmCharList", look);
    frmCharList->Show(vb::vbModal);
    // Ends the test before got[0] is read from an empty list.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].substr(0, 9), "1) Aldric");
    EXPECT_EQ(number, "5");
}

}  // namespace
}  // namespace keldar
