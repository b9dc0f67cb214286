// The list wrapping and the message line: texts broken at blanks to the list's width, every line
// after the first beginning with " --"; the message list keeps at most 250 lines, one dropped per
// message.
#include "shell/message_line.h"
#include "platform/sound/recording_backend.h"
#include "shell/sound_library.h"
#include "tests/shell/menu_fixture.h"

namespace keldar {
namespace {

using test::MenuTest;
using Lines = std::vector<std::string>;

// A list as wide as `width` characters of one cell each.
std::function<bool(const std::string&)> cells(std::size_t width) {
    // The width is captured by value, so the returned predicate stays valid after this call ends.
    // With width 0 just the empty piece fits, which the last case below uses.
    return [width](const std::string& piece) { return piece.size() <= width; };
}

TEST(ListWrapping, BreaksAtBlanksAndAlwaysEnds) {
    // The last field holds the exact lines expected, the marker counted in their width. For "You
    // hit the orc" in 10 cells, "You hit th" fits and its last blank gives "You hit"; the rest, "
    // -- the orc", is 11 cells and breaks again.
    struct Case {
        const char* what;
        std::string text;
        std::size_t width;
        Lines lines;
    } cases[] = {
        {"fits whole", "Hello", 10, {"Hello"}},
        {"empty", "", 10, {}},
        {"last blank of the fitting part", "You hit the orc", 10, {"You hit", " -- the", " -- orc"}},
        {"second word fits once alone", "abcd efghij", 10, {"abcd", " -- efghij"}},
        {"a blank just where it stops fitting", "abcd efg", 4, {"abcd", " -- ", " --e", " --f", " --g"}},
        {"first word wider than the list: one character fewer than fit",
         "abcdefghijkl",
         5,
         {"abcd", " --e", " --f", " --g", " --h", " --i", " --j", " --kl"}},
        // The marker's own blank is no break: " -- abcdefghij" would come back unchanged for ever.
        {"word wider than the list after a break",
         "go abcdefghij",
         6,
         {"go", " -- a", " --bc", " --de", " --fg", " --hij"}},
        {"nothing fits at all", "ab cd", 0, {"a", " --b", " -- ", " --c", " --d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The wrapping asks a predicate whether a piece fits, so these cases run without a window
        // or a font.
        EXPECT_EQ(kelWrapText(c.text, cells(c.width)), c.lines);
    }
}

// A window with a list to wrap into, measured in its own device context.
const vb::FormDesign kListForm = vb::form("frmLists", "Lists", 6000, 4000)
                                     .withFont("MS Sans Serif", 8.25f, true)
                                     .controls({vb::listBox("lstLines", 120, 120, 2400, 3000).noIntegralHeight()});
class frmListsForm : public vb::Form {
public:
    frmListsForm() : vb::Form(kListForm) {}
    vb::ListBox lstLines{this, "lstLines"};
};
vb::DefaultForm<frmListsForm> frmLists;

// Puts the text back together from rows `from` to `to`, both included. No blank is added between
// rows: the blank a line was broken at stays behind the marker of the next one, as in " -- the",
// so cutting three characters restores the text exactly.
std::string joined(const vb::ListBox& l, vb::Integer from, vb::Integer to) {
    std::string s;
    for (vb::Integer i = from; i <= to; ++i) {
        std::string line = l.List(i);
        if (i > from) {
            EXPECT_EQ(line.substr(0, 3), " --") << line;
            line = line.substr(3);
        }
        s += line;
    }
    return s;
}

// Must wrap to at least three lines in lstLines, or the order of the middle lines would go
// untested.
const std::string kLong =
    "The ancient door creaks open and a cold wind from the depths below carries the smell of old stone";

TEST_F(MenuTest, LinesOfATextStandInReadingOrderAtTheEndOrAtTheTop) {
    frmListsForm& f = *frmLists;
    f.Show();
    vb::ListBox& l = f.lstLines;
    kelAddStringToList(f, l, "first", false, false);
    kelAddStringToList(f, l, kLong, false, false);
    // One row belongs to "first", so the wrapped text takes rows 1 to `lines`.
    const vb::Integer lines = static_cast<vb::Integer>(l.ListCount() - 1);
    ASSERT_GE(lines, 3) << "the list is narrow enough to wrap the long text";
    EXPECT_EQ(joined(l, 1, lines), kLong);
    EXPECT_EQ(l.ListIndex(), l.ListCount() - 1);

    // With both flags true the lines go in at the top, still in reading order and not reversed,
    // and row 0 is selected. "first" moves down from row 0 to row `lines`.
    kelAddStringToList(f, l, kLong, true, true);
    EXPECT_EQ(joined(l, 0, static_cast<vb::Integer>(lines - 1)), kLong);
    EXPECT_EQ(l.List(lines), "first");
    EXPECT_EQ(l.ListIndex(), 0);

    // An empty text adds nothing, but the selection still moves.
    const vb::Integer count = l.ListCount();
    // Row 0 was selected before this call, so finding the last row selected proves the move.
    kelAddStringToList(f, l, "", false, false);
    EXPECT_EQ(l.ListCount(), count);
    EXPECT_EQ(l.ListIndex(), count - 1);
}

TEST_F(MenuTest, TheMessageListDropsOneLinePerMessageAboveItsLimit) {
    kelInitializeSound();
    kelInitializeFX();
    frmListsForm& f = *frmLists;
    f.Show();
    vb::ListBox& l = f.lstLines;
    // Fills the list exactly to its limit, so the very next message has to drop a line.
    for (int i = 0; i < 250; ++i) l.AddItem("old " + std::to_string(i));
    auto* rec = dynamic_cast<dws::RecordingBackend*>(&dws::backend());
    ASSERT_NE(rec, nullptr);
    // Taking the recording also empties it; what is taken later comes from the message alone.
    rec->take();

    gbNoDing = false;
    kelPostMessage(f, l, "You found 12 gold.");
    // 250 lines, one added and one dropped, leave 250, with "old 0" gone from the top.
    EXPECT_EQ(l.ListCount(), 250);
    EXPECT_EQ(l.List(0), "old 1");
    EXPECT_EQ(l.ListIndex(), 249);
    const auto played = rec->take();
    EXPECT_FALSE(played.empty()) << "the message sound plays";

    kelPostMessage(f, l, kLong);
    EXPECT_GT(l.ListCount(), 250) << "a wrapped message leaves more than 250 lines";
    // The long text adds several lines but costs a single old one, "old 1", so the list grows past
    // its limit.
    EXPECT_EQ(l.List(0), "old 2");
    rec->take();

    gbNoDing = true;
    kelPostMessage(f, l, "Quietly.");
    const auto quiet = rec->take();
    EXPECT_TRUE(quiet.empty());
    // The flag is global and would silence the tests that follow.
    gbNoDing = false;
}

TEST_F(MenuTest, NoMessageIsPostedOutsideAGame) {
    kelInitializeSound();
    kelInitializeFX();
    auto* rec = dynamic_cast<dws::RecordingBackend*>(&dws::backend());
    ASSERT_NE(rec, nullptr);
    rec->take();
    gbNoDing = false;
    // Kept so that the global can be put back at the end.
    const bool debugFile = gbDebugFile;
    gbDebugFile = true;
    // No game: nothing is shown, played, opened or reported.
    gbInGame = false;
    // Unlike kelPostMessage this call names no form or list, so the check on vb::Forms shows that
    // it did not load a window to write into.
    kelAddMessage("Lost in the void");
    EXPECT_TRUE(rec->take().empty()) << "no message sound";
    EXPECT_TRUE(vb::Forms().empty()) << "no window is loaded for it";
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_FALSE(exists("KERROR.TXT")) << "dropping a line is no error";
    gbDebugFile = debugFile;
}

}  // namespace
}  // namespace keldar
