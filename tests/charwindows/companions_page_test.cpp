// The objects window's Companions page: the panel and the carrying line, renaming, reordering,
// kicking out, attacking one's own companion and opening the detail page, all through the window.
#include "characters/game_state.h"
#include "charwindows/frmCharStat1.h"
#include "charwindows/frmCharStat3.h"
#include "charwindows/frmInteract.h"
#include "charwindows/information_pages.h"
#include "charwindows/objects_window.h"
#include "monsters/room_groups.h"
#include "platform/forms/drag.h"
#include "startup/character_file.h"
#include "startup/game_tables.h"
#include "tests/charwindows/character_windows_fixture.h"

namespace keldar {
namespace {

using vb::Integer;

// Works the Companions page through the window, with clicks, drags and scripted answers, and
// checks both the controls and the character's record. A companion slot links to the monster table
// twice, by index and by code, and redrawing the page repairs the index when the two disagree.
// adopt() fills a slot without drawing, so redraw() has to follow before the controls are looked
// at. Refusals arrive as lines in the message window and questions as message boxes; messages()
// and boxes() read the two separately and empty them. Ann starts in the city, and inDungeon()
// moves her out of it for the actions the city forbids.
class Companions : public test::CharacterWindowsTest {
protected:
    void SetUp() override {
        test::CharacterWindowsTest::SetUp();
        gudtMonsters.ReDim(0, 2);
        const char* names[3] = {"Orc", "Troll", "Imp"};
        for (Integer m = 0; m <= 2; ++m) {
            gudtMonsters(m) = MonsterRecord{};
            gudtMonsters(m).Name = names[m];
            // Codes start at 500 so that they cannot be mistaken for table indexes: monster 1 has
            // code 501.
            gudtMonsters(m).Code = static_cast<Integer>(500 + m);
            gudtMonsters(m).Picture = static_cast<Integer>(m + 1);
        }
        giNumMonsters = 3;
        openWindows({character("Ann")});
        window().tabItemTab.setTab(2);
    }
    frmCharStat3Form& window() { return *frmCharStat3.instance(); }
    Character& ann() { return gudtCharacters(0); }
    CharCompanion& comp(Integer slot) { return ann().Companions(slot); }
    // The slot is cleared first, so nothing of an earlier companion remains. Code is taken from
    // the monster table because a mismatch would make the next redraw relink the slot. Zero hits
    // make a dead companion.
    void adopt(Integer slot, Integer monster, const std::string& name = "", Integer hits = 12) {
        CharCompanion& c = comp(slot);
        c = CharCompanion{};
        c.Name = name;
        c.Monster = monster;
        c.Code = gudtMonsters(monster).Code;
        c.Hits = hits;
        c.MaxHits = 20;
    }
    void redraw() { kelcharShowCompanions(0); }
    void inDungeon() { ann().DungeonLevel = 1; }
    // The message boxes shown since the last call, as "title: text".
    std::vector<std::string> boxes() {
        std::vector<std::string> out;
        // Other dialogs, such as the naming form, are left out of the result but are cleared from
        // the list along with the rest.
        for (const vb::ShownBox& b : dialogs->shown)
            if (b.kind == "MsgBox") out.push_back(b.title + ": " + b.prompt);
        dialogs->shown.clear();
        return out;
    }
};

TEST_F(Companions, ThePanelShowsEachSlotAndSaysWhenThereAreNone) {
    frmCharStat3Form& w = window();
    comp(1).Name = "Stale";
    redraw();
    // The name has a fixed length of 15 and is padded with blanks, which is why the other tests
    // trim it before comparing.
    EXPECT_EQ(comp(1).Name.str(), std::string(15, ' ')) << "a free slot's name is blanked";
    EXPECT_TRUE(w.lblCompName(0).Visible());
    EXPECT_EQ(w.lblCompName(0).Caption(), "No Companions");
    for (Integer i = 0; i <= 3; ++i) {
        EXPECT_FALSE(w.imgCompanion(i).Visible()) << i;
        EXPECT_FALSE(w.cmdCompanion(i).Enabled()) << i;
        EXPECT_EQ(w.imgCompanion(i).Tag(), "INVIS") << i;
        EXPECT_EQ(w.cmdCompanion(i).Caption(), std::to_string(i + 1));
    }

    adopt(2, 0);
    redraw();
    // Slot 0's label carried the "No Companions" notice; once another slot is filled it has to
    // disappear like those of the other free slots.
    for (Integer i : {0, 1, 3}) {
        EXPECT_FALSE(w.lblCompName(i).Visible()) << i;
        EXPECT_FALSE(w.lblCompHits(i).Visible()) << i;
        EXPECT_FALSE(w.cmdCompanion(i).Enabled()) << i;
    }
    // The number is the slot plus 1. Without a name the monster's name stands in parentheses; a
    // name of its own stands in quotes.
    EXPECT_EQ(w.lblCompName(2).Caption(), "3. (Orc)");
    // The doubled backslash is C++ escaping; the label shows a single one between hits and
    // maximum.
    EXPECT_EQ(w.lblCompHits(2).Caption(), "12\\20");
    EXPECT_TRUE(w.imgCompanion(2).Visible());
    EXPECT_TRUE(w.cmdCompanion(2).Enabled());
    for (vb::Control* c : {static_cast<vb::Control*>(&w.imgCompanion(2)), static_cast<vb::Control*>(&w.lblCompName(2)),
                           static_cast<vb::Control*>(&w.lblCompHits(2))})
        EXPECT_EQ(c->Tag(), "COMP");
    // Monster 0 has picture 1, so this is the picture number and not the monster's index.
    EXPECT_EQ(giCompPicShown(2), 1);
    comp(2).Name = "Grub";
    redraw();
    EXPECT_EQ(w.lblCompName(2).Caption(), "3. \"Grub\"");
    EXPECT_TRUE(messages().empty());
}

TEST_F(Companions, ACompanionWhoseMonsterMovedIsRelinkedByCode) {
    adopt(0, 1);
    adopt(1, 2);
    // After the swap code 501 sits on entry 2 and code 502 on entry 1. Slot 0 still holds 501, so
    // it must move from monster 1 to monster 2, and slot 1 the other way.
    std::swap(gudtMonsters(1).Code, gudtMonsters(2).Code);
    redraw();
    EXPECT_EQ(comp(0).Monster, 2);
    EXPECT_EQ(comp(1).Monster, 1);
    EXPECT_EQ(messages(), (std::vector<std::string>{"COMPANION SORTER: Remapping Companion #0",
                                                    "COMPANION SORTER: Remapping Companion #1"}));
    EXPECT_EQ(window().lblCompName(0).Caption(), "1. (Imp)");

    // A link past the end of the table is broken too; a code no entry has keeps the index.
    comp(0).Monster = 40;
    redraw();
    EXPECT_EQ(comp(0).Monster, 2);
    // No monster has code 999, so the slot keeps index 1 but is still reported. Together with the
    // repair of slot 0 that makes the two messages counted below.
    comp(1).Code = 999;
    redraw();
    EXPECT_EQ(comp(1).Monster, 1);
    EXPECT_EQ(messages().size(), 2u);
}

TEST_F(Companions, TheCarryingLineNamesTheBodyAndDropsARaisedCharacter) {
    adopt(1, 0, "Grub", 0);
    adopt(2, 1, "", 0);
    gudtCharRoster.ReDim(0, 1);
    gudtCharRoster(1).Name = "Bob";
    gudtCharRoster(1).DeadStatus = 2;
    // Carrying is -1 for nothing, 0 to 3 for a companion slot and 4 upwards for a roster entry: 5
    // - 4 = 1 is Bob. An unnamed companion is given by its number, again counted from 1.
    struct Case {
        Integer carrying;
        std::string line;
    } cases[] = {{-1, ""}, {1, "Carrying \"Grub\"."}, {2, "Carrying Companion #3."}, {5, "Carrying \"Bob\""}};
    for (const Case& c : cases) {
        ann().Carrying = c.carrying;
        redraw();
        EXPECT_EQ(window().lblCarryInfo.Caption(), c.line) << c.carrying;
    }
    // Bob is alive again. Drawing the line does more than empty the caption here: it also resets
    // Carrying to -1.
    gudtCharRoster(1).DeadStatus = 0;
    kelcharShowCharry();
    EXPECT_EQ(window().lblCarryInfo.Caption(), "");
    EXPECT_EQ(ann().Carrying, -1);
}

TEST_F(Companions, ClickingTheNameRenamesUnlessMonstersStandInTheRoom) {
    frmCharStat3Form& w = window();
    adopt(1, 0, "Grub");
    redraw();
    struct Case {
        std::string typed;
        std::string name;
    } cases[] = {{"Fang", "Fang"}, {"", "Fang"}};
    for (const Case& c : cases) {
        // The handler must be in place before the click, since the form is modal and the click
        // does not return until the form is closed. In the second round nothing is typed, and OK
        // leaves the name from the first round.
        dialogs->onModal("frmInteract", [&c](vb::Form& f) {
            auto& q = static_cast<frmInteractForm&>(f);
            EXPECT_EQ(q.Caption(), "Name \"" + vb::RTrim(gudtCharacters(0).Companions(1).Name.str()) + "\"");
            if (!c.typed.empty()) vb::testing::type(q.txtQuestion, c.typed);
            vb::testing::click(q.cmdOK);
        });
        vb::testing::click(w.lblCompName(1));
        EXPECT_EQ(vb::RTrim(comp(1).Name.str()), c.name) << c.typed;
        EXPECT_EQ(w.lblCompName(1).Caption(), "2. \"" + c.name + "\"");
    }
    inDungeon();
    gudtRoomGroups(0).Count = 2;
    // Drops the boxes of the two renamings, so that an empty list speaks for the next click alone.
    dialogs->shown.clear();
    vb::testing::click(w.lblCompName(1));
    EXPECT_TRUE(dialogs->shown.empty()) << "no question while monsters are about";
    gudtRoomGroups(0).Count = 0;
}

TEST_F(Companions, DraggingAPictureOntoAnotherSwapsLivingCompanions) {
    frmCharStat3Form& w = window();
    adopt(0, 0, "Grub");
    adopt(2, 1, "Fang");
    // Carrying holds a slot number, not a companion. After the swap it still says 0, and slot 0 is
    // now Fang's.
    ann().Carrying = 0;
    redraw();
    vb::simulateDrag(w.imgCompanion(0), w.imgCompanion(2), 5, 5);
    EXPECT_EQ(vb::RTrim(comp(0).Name.str()), "Fang");
    EXPECT_EQ(vb::RTrim(comp(2).Name.str()), "Grub");
    EXPECT_EQ(w.lblCompName(0).Caption(), "1. \"Fang\"");
    EXPECT_EQ(ann().Carrying, 0) << "the carrying link stays";
    // Dropping a picture on itself changes nothing and gives no message.
    vb::simulateDrag(w.imgCompanion(2), w.imgCompanion(2), 5, 5);
    EXPECT_EQ(vb::RTrim(comp(2).Name.str()), "Grub");
    EXPECT_TRUE(messages().empty());

    // The companion in the target slot is dead while the dragged one lives; one dead partner is
    // enough to refuse the swap.
    comp(2).Hits = 0;
    vb::simulateDrag(w.imgCompanion(0), w.imgCompanion(2), 5, 5);
    EXPECT_EQ(messages(), std::vector<std::string>{"No use re-arranging a dead companion!"});
    EXPECT_EQ(vb::RTrim(comp(0).Name.str()), "Fang");
}

TEST_F(Companions, KickingOutAsksAndFreesTheSlot) {
    frmCharStat3Form& w = window();
    adopt(1, 0, "Grub");
    adopt(3, 2, "", 0);
    // Points at the slot that is kicked out at the end, so that the loss of the link can be
    // checked.
    ann().Carrying = 1;
    redraw();
    vb::testing::click(w.cmdCompanion(1));
    EXPECT_EQ(messages(), std::vector<std::string>{"You cannot kick out companions in the city!"});
    inDungeon();
    vb::testing::click(w.cmdCompanion(3));
    EXPECT_EQ(messages(),
              std::vector<std::string>{"You must drop a dead companion you're carrying - not kick them out!"});
    // Both refusals, in the city and for the dead companion, come before the question is asked.
    EXPECT_TRUE(boxes().empty());

    // A binding above zero adds the warning to the question; with 0, further down, the question
    // stands alone.
    comp(1).Binding = 40;
    dialogs->answer(vb::vbNo);
    vb::testing::click(w.cmdCompanion(1));
    EXPECT_EQ(boxes(),
              std::vector<std::string>{"Kick Out Companion: Kick out \"Grub\"?\r\rWARNING: Since the companion is "
                                       "bound, you will risk them turning on you!"});
    // 0 is the Orc's index, so the slot is still taken. A free slot holds -1.
    EXPECT_EQ(comp(1).Monster, 0);

    comp(1).Binding = 0;
    dialogs->answer(vb::vbYes);
    vb::testing::click(w.cmdCompanion(1));
    EXPECT_EQ(boxes(), std::vector<std::string>{"Kick Out Companion: Kick out \"Grub\"?"});
    EXPECT_EQ(comp(1).Monster, -1);
    EXPECT_EQ(ann().Carrying, -1);
    EXPECT_FALSE(w.imgCompanion(1).Visible());
    EXPECT_FALSE(w.cmdCompanion(1).Enabled());
}

TEST_F(Companions, ARightClickAttacksOnlyInTheDungeonAndNotAGoodCompanionWhenGood) {
    frmCharStat3Form& w = window();
    adopt(0, 0, "Grub");
    redraw();
    vb::testing::mouseDown(w.imgCompanion(0), vb::vbRightButton, 5, 5);
    EXPECT_TRUE(boxes().empty()) << "not in the city";
    inDungeon();
    // Alignment 0 is Good. The question is asked first and the refusal follows only after a Yes,
    // so the No round leaves no message.
    ann().Alignment = 0;
    comp(0).Alignment = 0;
    dialogs->answer(vb::vbNo);
    vb::testing::mouseDown(w.imgCompanion(0), vb::vbRightButton, 5, 5);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Attack Companion: Attack your companion?"});
    EXPECT_TRUE(messages().empty());
    dialogs->answer(vb::vbYes);
    vb::testing::mouseDown(w.imgCompanion(0), vb::vbRightButton, 5, 5);
    EXPECT_EQ(messages(), std::vector<std::string>{"It is against your ways to attack a Good companion."});
    comp(0).Alignment = 2;
    // Throws away the box of the refused attack, so that the count below covers the next click
    // only.
    boxes();
    dialogs->answer(vb::vbYes);
    vb::testing::mouseDown(w.imgCompanion(0), vb::vbRightButton, 5, 5);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(messages(), std::vector<std::string>{"You've attacked \"Grub\"!"});
    EXPECT_EQ(comp(0).Monster, -1) << "it turned on the party";
    EXPECT_FALSE(w.imgCompanion(0).Visible());
}

TEST_F(Companions, ADoubleClickOpensTheDetailPageForThatSlot) {
    frmCharStat3Form& w = window();
    adopt(2, 1, "Fang");
    comp(2).IDLevel = 3;
    redraw();
    vb::testing::dblClick(w.imgCompanion(2));
    // Code holds the slot number in this record, not the monster's code, which would be 501.
    EXPECT_EQ(gudtTempCompanion.Code, 2);
    EXPECT_EQ(gudtTempCompanion.Monster, 1);
    // Ann, without guild levels, tells a level-0 monster no better than level 2.
    EXPECT_EQ(gudtTempCompanion.IDLevel, 2);
    EXPECT_EQ(comp(2).IDLevel, 2);
    // The request is read from the start of the tag, where kind 8 stands for the companion page.
    EXPECT_EQ(frmCharStat1->lblCall.Tag().substr(0, 1), "8");
}

}  // namespace
}  // namespace keldar
