/*
 * Holds the queue of combat actions and keeps it in step with the party when an encounter begins
 * or a member leaves.
 */
#include "combat/combat_actions.h"

#include "startup/character_record.h"
#include "startup/error_reporter.h"

namespace keldar {

vb::FixedArray<CombatAction, 0, 4> gudtCombatActions;
bool gbLoadingFight = false;

void kelmulClearCombatActions() {
    kelGuard("MULTIMOD:kelmulClearCombatActions", "", [] {
        for (long i = 0; i <= gudtCharacters.UBound(); ++i) {
            CombatAction& a = gudtCombatActions(i);
            a.Action = 0;
            a.Spell = -1;
            a.ItemSlot = -1;
            a.GoldStolen = 0;
        }
    });
}

void kelMoveCombatActionsDown(vb::Integer piSlot, vb::Integer piUpper) {
    // With piSlot 1 and piUpper 3, slot 2 moves to 1 and slot 3 to 2. The second bound keeps i + 1
    // inside the array.
    for (long i = piSlot; i < piUpper && i < gudtCombatActions.UBound(); ++i)
        gudtCombatActions(i) = gudtCombatActions(i + 1);
}

}  // namespace keldar
