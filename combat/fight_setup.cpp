/*
 * Walks one slot or the whole party through prepare, which repairs the target group and then turns
 * the member's option into an action, an item use or a spell. Members with something queued keep
 * it. gbLoadingFight is set for the length of the walk, so a nested call returns at once.
 */
#include "combat/fight_setup.h"

#include "characters/game_state.h"
#include "characters/item_use.h"
#include "characters/queued_actions.h"
#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "monsters/room_groups.h"
#include "spells/cast_check.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"

namespace keldar {

namespace {

constexpr vb::Integer kDefaultOption = 5;  // the party option word of the default combat action
constexpr vb::Integer kFirstBuffer = 3;    // options from here use quick button option - 3
constexpr vb::Integer kQuickSpellBase = 40;

void prepare(vb::Integer i, vb::Integer savedLoop) {
    CombatAction& a = gudtCombatActions(i);
    // The negative case must go first, because the next line uses the value as an index.
    if (a.TargetGroup < 0) a.TargetGroup = 0;
    if (gudtRoomGroups(a.TargetGroup).Count == 0) a.TargetGroup = 0;
    if (a.Action != 0 || a.Spell != -1) return;
    giChestCountdown(i) = 0;
    if (!(monCountMonsters() > 0 && gudtRoomGroups(0).Hostile == 1)) return;
    const vb::Integer o = gudtCharacters(i).Options(kDefaultOption);
    if (o > 0) {
        a.Action = o;
        gudtRoomGroups(0).Hostile = 1;
    }
    // Options 1 and 2 stay as the action. Higher ones are cleared again and read a quick slot:
    // option 4 reads slot 1, where 43 means spell 3 and a value below 40 goes to kelcharUseItem.
    if (o < kFirstBuffer) return;
    a.Action = 0;
    const vb::Integer q = gudtCharacters(i).QuickSlots(o - kFirstBuffer);
    if (q < kQuickSpellBase) {
        vb::Integer carried = q;
        kelcharUseItem(i, carried);
        return;
    }
    if (monCountMonsters() <= 0) return;
    giLoopChar = i;
    a.Spell = static_cast<vb::Integer>(q - kQuickSpellBase);
    if (kelcharCheckCast(i, a.Spell, 0, 0) == 0) kelmulSetCombatAction(i, 1);
    giLoopChar = savedLoop;
}

}  // namespace

void kelmulLoadFight(vb::Integer slot) {
    if (gbLoadingFight) return;
    const MonsterCount n = monCountMonsters();
    if (n.IsEmpty() || n == 0) return;
    gbLoadingFight = true;
    const vb::Integer saved = giLoopChar;
    kelTry(
        [&] {
            const long first = slot == -1 ? 0 : slot;
            const long last = slot == -1 ? gudtCharacters.UBound() : slot;
            for (long i = first; i <= last; ++i) prepare(static_cast<vb::Integer>(i), saved);
            giLoopChar = saved;
        },
        [](const vb::Error& e) { kelReportError("Error " + e.Description + " occured in MULTIMOD:kelmulLoadFight"); });
    // Cleared outside the guarded block, so an error reported there doesn't block later calls.
    gbLoadingFight = false;
}

}  // namespace keldar
