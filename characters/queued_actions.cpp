/*
 * Writes and reads a slot's entry in gudtCombatActions: one call queues a plain action over any
 * spell, the other turns the entry into display text.
 */
#include "characters/queued_actions.h"

#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/vocabulary.h"

namespace keldar {

void kelmulSetCombatAction(vb::Integer slot, vb::Integer action) {
    CombatAction& a = gudtCombatActions(slot);
    // Has to run before Spell is reset: action 0 or 1 with no spell turns into 2, while anything
    // else, a queued spell included, turns into 1.
    if (action == -1) action = (a.Action == 0 || a.Action == 1) && a.Spell == -1 ? 2 : 1;
    a.Spell = -1;
    a.ItemSlot = -1;
    a.Action = action;
}

std::string kelcharGetCombatStatus(vb::Integer slot) {
    std::string text;
    kelGuard("MAINMOD2:kelcharGetCombatStatus", "!", [&] {
        const CombatAction& a = gudtCombatActions(slot);
        if (a.Spell < 1) {
            text = giChestCountdown(slot) >= 1 ? std::string("Open") : gsCombatActionNames(a.Action);
            return;
        }
        // An item's spell is stored with kItemSpellBase added, which comes off again to give the
        // index into gudtSpells.
        const vb::Integer spell =
            a.Spell >= kItemSpellBase ? static_cast<vb::Integer>(a.Spell - kItemSpellBase) : a.Spell;
        text = "\"" + gudtSpells(spell).Name + "\"";
    });
    return text;
}

}  // namespace keldar
