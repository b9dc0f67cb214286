// The morgue's window: the raise button, and raising and picking up stored characters from it.
#include "characters/party.h"
#include "city/morgue.h"
#include "city/windows/frmCityMorgue.h"
#include "startup/game_tables.h"
#include "tests/city/morgue_fixture.h"
#include "tests/city_windows/city_fixture.h"

namespace keldar {
namespace {

using vb::Currency;
using vb::Integer;

// Opens the morgue window over a party and a stored character, clicks its commands and checks the
// captions, boxes and records that result. A change to stored is followed by reset() before the
// window is used, and the name for the prompt is queued with answers() before the click that asks
// for it.
class Morgue : public test::MorgueOn<test::CityTest> {};

TEST_F(Morgue, TheRaiseButtonFollowsTheActingCharacter) {
    Character bob = character("Bob");
    Character ann = member(0);
    ann.Companions(1).Monster = 1;
    ann.Companions(1).MaxHits = 10;
    gudtMonsters(1).PowerLevel = 1;
    party({ann, bob});
    auto& morgue = *frmCityMorgue;
    EXPECT_TRUE(morgue.cmdCommand(2).Visible());
    EXPECT_EQ(morgue.cmdCommand(2).Caption(), "Raise Companion #2 for 12,443");
    // Companions(1) is the slot shown as #2. Bob was given no companion there, so acting as him
    // hides the button.
    kelmulSwitch(1);
    EXPECT_FALSE(morgue.cmdCommand(2).Visible());
    EXPECT_TRUE(vb::testing::captionsThatDoNotFit(morgue).empty());
}

TEST_F(Morgue, ARaiseWaitsOnTheBodyAndARockIsRefusedBeforeAnyFee) {
    // Dee lies in town, dead; Ann stands there too.
    stored.DungeonLevel = 0;
    stored.Area = -1;
    reset();
    auto& morgue = *frmCityMorgue;
    answers({"=Dee"});
    vb::testing::click(morgue.cmdCommand(0));
    const Character raised = record();
    EXPECT_EQ(raised.RaiseKind, 23);
    EXPECT_EQ(raised.RaiseChance, 80);  // 9 / 4.5 x 35 + 10
    EXPECT_EQ(vb::RTrim(raised.RaiserName.str()), "Ann");
    EXPECT_EQ(raised.Status, 1);
    EXPECT_EQ(shownBoxes().back(), "DONE!|Character taken care of!");

    stored.Status = 8;
    reset();
    dialogs->shown.clear();
    answers({"=Dee"});
    vb::testing::click(morgue.cmdCommand(0));
    // The list holds the name prompt and the refusal alone, so no fee question came between them.
    EXPECT_EQ(shownBoxes(),
              (std::vector<std::string>{"Form|frmInteract",
                                        "Sorry!|We are unable to help a rocked character.  You'll need to "
                                        "find somebody who can cast 'resurrect'.  Sorry!"}));
}

TEST_F(Morgue, AGrabbedBodyIsCarried) {
    stored.DungeonLevel = 0;
    stored.Area = -1;
    reset();
    answers({"=Dee"});
    vb::testing::click(frmCityMorgue->cmdCommand(1));
    // Carrying holds the body's roster index plus 4, not the bare index.
    EXPECT_EQ(member(0).Carrying, rosterIndex("Dee") + 4);
}

}  // namespace
}  // namespace keldar
