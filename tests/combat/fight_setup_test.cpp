// Readying the party for a fight: targets and the default combat actions.
#include "combat/fight_setup.h"

#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "tests/monsters/room_fixture.h"

using namespace keldar;

namespace {

class FightSetup : public test::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        giChestCountdown.ReDim(0, 4);
        gudtCombatActions = {};
        gudtCharacters.ReDimPreserve(3);
        for (long i = 1; i <= 3; ++i) gudtCharacters(i) = gudtCharacters(0);
        gudtRoomGroups(0) = group(1, 2);
        gudtRoomGroups(0).Hostile = 1;
        gudtRoomGroups(1) = group(2, 0);
        giNumSpells = 2;
        gudtSpells.ReDim(0, 2);
        gudtSpells(1).Name = "Fire Bolt";
        gudtSpells(1).DamageBase = 5;
        gudtSpells(1).GuildLevels(0) = 9;  // beyond the members
    }
};

TEST_F(FightSetup, DefaultActionsWhenTheMonstersAreHostile) {
    // Nothing, Fight, Defend, Buffer 3 (quick button 2) holding a spell the member cannot cast.
    const vb::Integer options[] = {0, 1, 2, 5};
    for (long i = 0; i <= 3; ++i) {
        gudtCharacters(i).Options(5) = options[i];
        gudtCharacters(i).QuickSlots(2) = 40 + 1;
        giChestCountdown(i) = 3;
    }
    gudtCharacters(3).Name = "Dee";
    gudtCharacters(3).Guilds(0).Level = 1;
    gudtCombatActions(1).TargetGroup = 1;  // an emptied group
    gudtCombatActions(2).TargetGroup = -1;
    giLoopChar = 2;
    kelmulLoadFight(-1);
    const vb::Integer actions[] = {0, 1, 2, 1};
    for (long i = 0; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gudtCombatActions(i).Action, actions[i]);
        EXPECT_EQ(gudtCombatActions(i).TargetGroup, 0);
        EXPECT_EQ(gudtCombatActions(i).Spell, -1);
        EXPECT_EQ(giChestCountdown(i), 0);  // nothing was queued: no opening goes on
    }
    EXPECT_EQ(messages, std::vector<std::string>{"\"Dee\", your Spell Level is too low to cast \"Fire Bolt\"!"});
    EXPECT_EQ(giLoopChar, 2);
    EXPECT_FALSE(gbLoadingFight);
}

TEST_F(FightSetup, ABufferHoldingAnItemUsesItAtOnce) {
    // Buffer 2 (option 4) is quick button 1: Ann's holds carried slot 7, Bob's is empty.
    gudtItems.ReDim(0, 1);
    gudtItems(1) = ItemRecord{};
    gudtItems(1).SpecialKind = 1;
    gudtItems(1).Charges = 1;
    const char* names[] = {"Ann", "Bob"};
    for (long i = 0; i <= 1; ++i) {
        Character& c = gudtCharacters(i);
        c.Name = names[i];
        c.Options(5) = 4;
        c.QuickSlots(1) = i == 0 ? 7 : -1;
    }
    gudtCharacters(0).Items(7).Item = 1;
    gudtCharacters(0).Items(7).Charges = 0;
    gudtCharacters.ReDimPreserve(1);
    kelmulLoadFight(-1);
    // The item is used at once, here to find it spent; nothing is queued for either.
    EXPECT_EQ(messages, std::vector<std::string>{"\"Ann\", the Item is out of charges!"});
    for (long i = 0; i <= 1; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gudtCombatActions(i).Action, 0);
        EXPECT_EQ(gudtCombatActions(i).Spell, -1);
    }
}

TEST_F(FightSetup, PeaceQueuedActionsAndTheCity) {
    gudtCharacters(0).Options(5) = 1;
    gudtCharacters(1).Options(5) = 1;
    gudtCombatActions(1).Action = 2;  // already queued: kept, and its opening goes on
    giChestCountdown(1) = 3;
    gudtRoomGroups(0).Hostile = 0;
    kelmulLoadFight(-1);
    EXPECT_EQ(gudtCombatActions(0).Action, 0);
    EXPECT_EQ(gudtCombatActions(1).Action, 2);
    EXPECT_EQ(giChestCountdown(1), 3);

    gudtRoomGroups(0).Hostile = 1;
    gudtCharacters(0).DungeonLevel = 0;
    gudtCombatActions(0).TargetGroup = -1;
    kelmulLoadFight(-1);
    EXPECT_EQ(gudtCombatActions(0).Action, 0);
    EXPECT_EQ(gudtCombatActions(0).TargetGroup, -1);
}

}  // namespace
