// The queued combat actions of the party slots.
#include <gtest/gtest.h>

#include "combat/combat_actions.h"
#include "startup/character_record.h"
#include "tests/support/rules/folder_test.h"

using namespace keldar;

namespace {

class CombatActions : public test::FolderTest {
protected:
    // Every field but the action comes from n, so a slot that receives another's entry shows up in
    // the comparison. The target is n % 4: slot 4 gets 0, like slot 0, but differs in the rest.
    static CombatAction queued(vb::Integer n) {
        return CombatAction{1, static_cast<vb::Integer>(kItemSpellBase + n), static_cast<vb::Integer>(n % 4),
                            static_cast<vb::Integer>(n), vb::Currency(100 * n)};
    }
};

TEST_F(CombatActions, ANewEncounterClearsThePartysSlotsButKeepsTargets) {
    // Upper bound 1 means two members, so slots 2 to 4 are filled only to show that clearing stops
    // at the party's end.
    gudtCharacters.ReDim(0, 1);
    for (vb::Integer i = 0; i <= 4; ++i) gudtCombatActions(i) = queued(i);
    kelmulClearCombatActions();
    for (vb::Integer i = 0; i <= 1; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gudtCombatActions(i), (CombatAction{0, -1, static_cast<vb::Integer>(i % 4), -1, vb::Currency(0)}));
    }
    for (vb::Integer i = 2; i <= 4; ++i) EXPECT_EQ(gudtCombatActions(i), queued(i));
}

TEST_F(CombatActions, ActionsFollowTheirMembersDown) {
    for (vb::Integer i = 0; i <= 4; ++i) gudtCombatActions(i) = queued(i);
    // Slots 2 and 3 shift into 1 and 2; slot 4 lies past the range and must stay put.
    kelMoveCombatActionsDown(1, 3);  // member 1 of four left
    EXPECT_EQ(gudtCombatActions(0), queued(0));
    EXPECT_EQ(gudtCombatActions(1), queued(2));
    EXPECT_EQ(gudtCombatActions(2), queued(3));
    EXPECT_EQ(gudtCombatActions(4), queued(4));
    kelMoveCombatActionsDown(3, 4);
    EXPECT_EQ(gudtCombatActions(3), queued(4));
}

}  // namespace
