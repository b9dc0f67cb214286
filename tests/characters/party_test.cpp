// The shown and acting member, the party's place and break-up, leaving, queued actions, play time
// and the end of a game.
#include <gtest/gtest.h>

#include "characters/game_flow.h"
#include "characters/party.h"
#include "characters/party_position.h"
#include "characters/queued_actions.h"
#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "monsters/room_groups.h"
#include "platform/vb/vb.h"
#include "startup/registry_settings.h"
#include "startup/screen_state.h"
#include "startup/vocabulary.h"
#include "tests/characters/party_fixture.h"

using namespace keldar;

namespace {

using Names = std::vector<std::string>;

// Drives the party rules through the globals they share: the member array gudtCharacters and the
// slots giActiveChar, giLoopChar and giCurrentChar. The fixture leaves the leader Ann saved in
// slot 0; join then stores each further character in the file and loads it into the next slot, so
// slots follow the order of the call. A test sets the three slots by hand, makes the call and
// looks at the names left, the messages, the dialogs or the records read back from the file. Slots
// close up when a member goes, so the same number may afterwards mean somebody else.
class Party : public test::PartyTest {};

TEST_F(Party, BreakUpRemovesMembersAwayFromTheLeader) {
    Character b = character("B"), c = character("C"), d = character("D");
    b.X = 6;
    c.Y = 7;
    c.Hits = 0;    // removed while at 0 hits: declared dead first
    d.Facing = 3;  // on the square, facing elsewhere: stays
    join({b, c, d});
    // D's slot. With B and C gone the party ends at slot 1, so 3 has to come down to 1, which is
    // again D.
    giActiveChar = giLoopChar = 3;
    kelmulBreakUpParty();
    EXPECT_EQ(partyNames(), (Names{"Ann", "D"}));
    EXPECT_EQ(messages, (Names{"\"B\" has disappeared from view!", "\"C\" has disappeared from view!"}));
    EXPECT_EQ(giActiveChar, 1);  // lowered to the new upper bound: D still acts
    // Read back from the file, so this also shows that the death was recorded before the record
    // was written; B, removed with hits left, keeps status 0.
    EXPECT_EQ(stored("C").Status, 1);
    EXPECT_EQ(stored("B").Status, 0);
    EXPECT_EQ(stored("B").X, 6);  // left behind where it stood

    // The acting member removed: the leader is shown, in focus and acting.
    gudtCharacters(1).DungeonLevel = 2;
    // D now sits in slot 1 and shares the leader's square, so the changed dungeon level alone
    // parts them.
    giCurrentChar = 0;
    giActiveChar = giLoopChar = 1;
    kelmulBreakUpParty();
    EXPECT_EQ(partyNames(), (Names{"Ann"}));
    EXPECT_EQ(giActiveChar, 0);
    EXPECT_EQ(giCurrentChar, 0);
    EXPECT_EQ(giLoopChar, 0);
}

// Removing slot 1 moves C from 2 to 1 and D from 3 to 2. The acting slot 2 is still within the
// party and is left as it is, so the turn passes from C to D.
TEST_F(Party, AMemberBeforeTheActingOneLeavesItsSlotToTheNext) {
    Character b = character("B");
    b.X = 9;
    join({b, character("C"), character("D")});
    giActiveChar = giLoopChar = 2;
    kelmulBreakUpParty();
    EXPECT_EQ(partyNames(), (Names{"Ann", "C", "D"}));
    EXPECT_EQ(giActiveChar, 2);  // now D
}

TEST_F(Party, AMemberThatCannotBeSavedIsNotExaminedAgain) {
    Character b = character("B");
    b.X = 9;
    join({b});
    std::string file = readFile("DATA/KDATA4.KEL");
    // The stamp is the string in record 1. A string put into a random file is preceded by two
    // bytes of length, hence offset 2, and the new text has the same five characters, so nothing
    // after it shifts.
    file.replace(2, 5, "1.20a");  // another version's stamp: nothing can be saved
    writeFile("DATA/KDATA4.KEL", file);
    // An answer is queued for the box that the failed save brings up.
    dialogs->answer(vb::vbOK);
    kelmulBreakUpParty();
    // B stays in the party although it is away from the leader: a member whose save fails is not
    // dropped, or its latest state would be lost.
    EXPECT_EQ(partyNames(), (Names{"Ann", "B"}));
    const std::string log = errorLog();
    const auto first = log.find("Error Saving Character");
    ASSERT_NE(first, std::string::npos);
    // The second search starts just past the first hit. Since B keeps slot 1, a loop that looked
    // at the same slot again would fail again and log a second entry.
    EXPECT_EQ(log.find("Error Saving Character", first + 1), std::string::npos);
}

TEST_F(Party, SwitchingShowsTheMemberOnlyInTown) {
    join({character("B")});
    struct Case {
        vb::Integer level, status;
        bool shown;
    } cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}};  // a dead leader is never in town
    for (const Case& k : cases) {
        // Level and status in one number: 0 is the living leader in town, 10 the one at level 1, 1
        // the dead one.
        SCOPED_TRACE(k.level * 10 + k.status);
        leader().DungeonLevel = k.level;
        leader().Status = k.status;
        // Each case leaves the acting and loop slots at 1, so all three go back to the leader
        // before the next switch.
        giCurrentChar = giActiveChar = giLoopChar = 0;
        kelmulSwitch(1);
        EXPECT_EQ(giActiveChar, 1);
        EXPECT_EQ(giLoopChar, 1);
        EXPECT_EQ(giCurrentChar, k.shown ? 1 : 0);
    }
    // After the last case the shown slot is already 0 and the other two are 1, so the sum has to
    // fall from 2 to 0.
    kelmulSwitchChar(0);
    EXPECT_EQ(giCurrentChar + giActiveChar + giLoopChar, 0);
}

TEST_F(Party, PositionAndLostFlagsFollowTheLeader) {
    join({character("B"), character("C")});
    gudtCharacters(2).Area = 9;
    leader().X = 12;
    leader().Facing = 4;
    leader().DungeonLevel = 3;
    leader().Area = 7;
    // Fills the roster from the file, since the update has to reach C's entry there as well as the
    // members in memory.
    kelmazGetChars();
    kelmulUpdatePosition(true);
    for (long i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gudtCharacters(i).X, 12);
        EXPECT_EQ(gudtCharacters(i).Facing, 4);
        EXPECT_EQ(gudtCharacters(i).DungeonLevel, 3);
    }
    // The member's own area is not overwritten, while its roster entry below takes the leader's 7:
    // the two copies differ on purpose after this call.
    EXPECT_EQ(gudtCharacters(2).Area, 9);  // kept
    for (long r = 0; r <= gudtCharRoster.UBound(); ++r)
        if (gudtCharRoster(r).Name == "C") {
            EXPECT_EQ(gudtCharRoster(r).Area, 7);
            EXPECT_EQ(gudtCharRoster(r).DungeonLevel, 3);
        }

    leader().LostFlags(0) = leader().LostFlags(2) = -1;
    // With True, B's flag 0 stays 0 although the leader's is -1, while flag 2 is copied, as seen
    // on C. The later call with 0 brings flag 0 across too; flag 1, unset in the leader, stays 0.
    kelmulCopyPartyOptions(vb::True);
    EXPECT_EQ(gudtCharacters(1).LostFlags(0), 0);
    EXPECT_EQ(gudtCharacters(2).LostFlags(2), -1);
    kelmulCopyPartyOptions(0);
    EXPECT_EQ(gudtCharacters(1).LostFlags(0), -1);
    EXPECT_EQ(gudtCharacters(1).LostFlags(1), 0);
}

TEST_F(Party, LeavingAsksAndRefusesTheLeader) {
    join({character("B")});
    leader().DungeonLevel = 0;  // in town no monsters are counted
    giActiveChar = giLoopChar = 0;
    kelmulLeaveParty(0);
    EXPECT_EQ(messages, (Names{"Leader cannot leave Party!"}));

    giActiveChar = giLoopChar = 1;
    // No leaves the party as it was; the same call answered with Yes further down removes B and
    // hands the turn back to the leader.
    dialogs->answer(vb::vbNo);
    kelmulLeaveParty(1);
    // Stops the test here if no box came up, as the next lines index the first one.
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].title, "Leave");
    EXPECT_EQ(dialogs->shown[0].prompt, "Ask \"B\" to Leave?");
    EXPECT_EQ(partyNames(), (Names{"Ann", "B"}));
    dialogs->answer(vb::vbYes);
    kelmulLeaveParty(1);
    EXPECT_EQ(partyNames(), (Names{"Ann"}));
    EXPECT_EQ(giActiveChar, 0);
    EXPECT_EQ(giCurrentChar, 0);

    // Below the city, monsters in the room keep everybody, the leader included, and nothing is asked.
    join({character("C")});
    leader().DungeonLevel = 1;
    gudtRoomGroups(0).Count = 2;
    messages.clear();
    // Forgets the two questions asked above, so that an empty list at the end means that none was
    // asked this time.
    dialogs->clear();
    // The leader comes second and gets the monster message, not "Leader cannot leave Party!", so
    // the monsters are checked before the leader's own refusal.
    for (vb::Integer slot : {1, 0}) {
        giActiveChar = giLoopChar = slot;
        kelmulLeaveParty(slot);
    }
    // The room groups are global, so the count is put back before the expectations.
    gudtRoomGroups(0).Count = 0;
    EXPECT_EQ(messages, (Names{"\"C\" cannot leave while monsters are in the area!",
                               "\"Ann\" cannot leave while monsters are in the area!"}));
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_TRUE(notices->questions.empty());
    EXPECT_EQ(partyNames(), (Names{"Ann", "C"}));
}

TEST_F(Party, QueuedActionsToggleAndShow) {
    CombatAction& a = gudtCombatActions(1);
    a = CombatAction{};
    a.Action = 1;
    a.TargetGroup = 2;
    // -1 toggles the queued action between 1 and 2; the second call returns it to 1.
    kelmulSetCombatAction(1, -1);
    EXPECT_EQ(a.Action, 2);
    kelmulSetCombatAction(1, -1);
    EXPECT_EQ(a.Action, 1);
    // With a spell queued the toggle gives 1 where a plain 1 would have become 2. Spell and item
    // slot go back to -1 and the target group survives.
    a.Spell = 1005;
    a.ItemSlot = 4;
    kelmulSetCombatAction(1, -1);  // a queued spell toggles to fight and goes
    EXPECT_EQ(a.Action, 1);
    EXPECT_EQ(a.Spell, -1);
    EXPECT_EQ(a.ItemSlot, -1);
    EXPECT_EQ(a.TargetGroup, 2);

    giNumSpells = 6;
    gudtSpells.ReDim(0, 6);
    gudtSpells(5).Name = "Fire Bolt";
    // The fixture sizes the countdowns for slot 0 alone, and the status of slot 1 reads its own
    // entry. The entry is 0 after the ReDim, which still reads as "Fight"; 2 reads as "Open".
    giChestCountdown.ReDim(0, 4);
    EXPECT_EQ(kelcharGetCombatStatus(1), "Fight");
    giChestCountdown(1) = 2;
    EXPECT_EQ(kelcharGetCombatStatus(1), "Open");
    // A queued spell wins over the running countdown. 1005 and 5 both name entry 5 of the spell
    // table, so the added 1000 does not change the name.
    a.Spell = 1005;
    EXPECT_EQ(kelcharGetCombatStatus(1), "\"Fire Bolt\"");
    a.Spell = 5;
    EXPECT_EQ(kelcharGetCombatStatus(1), "\"Fire Bolt\"");
    // Past the table's upper bound of 6: the error is trapped and logged, and the caller gets an
    // empty text.
    a.Spell = 40;
    EXPECT_EQ(kelcharGetCombatStatus(1), "");
    EXPECT_NE(errorLog().find("occurred in MAINMOD2:kelcharGetCombatStatus!"), std::string::npos);
}

TEST_F(Party, PlayTimeCountsAcrossMidnightAndNotWhileMinimized) {
    join({character("B"), character("C")});
    // Ten seconds before midnight, when Timer stands at 86390. After 15 seconds it reads 5, and 5
    // - 86390 + 86400 gives the 15 expected for Ann.
    vb::clock::setManual(vb::DateTime{vb::DateSerial(2026, 12, 21).serial + (86400.0 - 10) / 86400.0});
    gsngSessionStart(0) = vb::Timer();
    // A start of 0 means that counting has not begun. The first pass sets B's start and ends
    // there, so C's start stays at 86390 and the second pass gives C its 20 seconds in one go.
    gsngSessionStart(1) = 0;  // starts counting: C is not visited in this pass
    gsngSessionStart(2) = vb::Timer();
    vb::clock::advanceMs(15000);
    kelcharUpdatePlayTime();
    EXPECT_EQ(gudtCharacters(0).Counters(kPlayTimeCounter), vb::Currency(15));
    EXPECT_EQ(gudtCharacters(1).Counters(kPlayTimeCounter), vb::Currency(0));
    vb::clock::advanceMs(5000);
    kelcharUpdatePlayTime();
    EXPECT_EQ(gudtCharacters(0).Counters(kPlayTimeCounter), vb::Currency(20));
    EXPECT_EQ(gudtCharacters(1).Counters(kPlayTimeCounter), vb::Currency(5));
    EXPECT_EQ(gudtCharacters(2).Counters(kPlayTimeCounter), vb::Currency(20));

    gbMinimized = true;
    vb::clock::advanceMs(60000);
    // While minimized the call adds nothing but moves the start forward. Without that the next
    // pass would count the minute too and give 81 instead of 21.
    kelcharUpdatePlayTime();
    gbMinimized = false;
    vb::clock::advanceMs(1000);
    kelcharUpdatePlayTime();
    EXPECT_EQ(gudtCharacters(0).Counters(kPlayTimeCounter), vb::Currency(21));
    // Gives the clock back to the system, or later tests would run on the stopped one.
    vb::clock::useSystem();
}

}  // namespace
