/*
 * Decides whether companions stay with their owner. The tick in monCheckBinding may move a binding
 * by one, then weighs the leave chance; a companion that fails it either becomes a hostile group
 * in the room or simply leaves. The same turning code serves an owner who strikes a companion. The
 * sign of Binding carries meaning throughout: above 0 is bound, below 0 is content, and 100 is
 * bound for life. Monster -1 marks an empty slot, so names and stats must be read before it is
 * set.
 */
#include "combat/companion_loyalty.h"

#include <cmath>
#include <cstdlib>

#include "characters/character_notices.h"
#include "characters/companions.h"
#include "characters/game_state.h"
#include "characters/guild_abilities.h"
#include "characters/party.h"
#include "characters/wording.h"
#include "combat/fight_setup.h"
#include "combat/monster_attack.h"
#include "dungeon/dungeon_notices.h"
#include "monsters/room_groups.h"
#include "monsters/room_notices.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"

namespace keldar {

namespace {

using vb::Integer;
using vb::Single;

constexpr Integer kForLife = 100, kEvil = 2, kNeutral = 1, kTrue = -1, kFalse = 0;

// The result refers into the character record, so changes made through it are changes to the party
// itself.
CharCompanion& companion(Integer owner, Integer slot) { return gudtCharacters(owner).Companions(slot); }
Integer levelOf(const CharCompanion& k) { return gudtMonsters(k.Monster).Level; }
bool shown(Integer owner) { return owner == giCurrentChar; }

// The share of its hits the companion has lost; a companion without maximum hits counts as unhurt
// rather than dividing by zero.
Single wounds(const CharCompanion& k) {
    if (k.MaxHits == 0) return 0;
    return static_cast<Single>(k.MaxHits - k.Hits) / static_cast<Single>(k.MaxHits);
}

// "You..." for the shown character, else the owner named with the given joint.
std::string toOwner(Integer owner, const std::string& joint, const std::string& text) {
    return shown(owner) ? text : kelQuotedName(owner) + joint + text;
}

void leave(Integer owner, Integer slot) {
    const std::string name = kelcharCompanionName(owner, slot);
    companion(owner, slot).Monster = -1;
    kelAddMessage(shown(owner) ? name + " Left!" : kelQuotedName(owner) + ": " + name + " Left!");
    kelcharShowCompanions(owner);
}

// The first group slot with no monsters, or -1.
Integer freeGroupSlot() {
    for (Integer g = 0; g <= 3; ++g)
        if (gudtRoomGroups(g).Count == 0) return g;
    return -1;
}

// The companion as a fresh hostile group. It is nobody's bounty and carries none of the old
// group's marks.
void becomeGroup(MonsterGroup& grp, const CharCompanion& k) {
    grp.MonsterIndex = k.Monster;
    grp.ShownIndex = k.Monster;
    grp.IdLevel = 0;
    grp.Count = 1;
    grp.Joiners = 0;
    grp.Attack = k.Attack;
    grp.Defence = k.Defence;
    grp.Hits = k.Hits;
    grp.MaxHits = k.MaxHits;
    grp.Alignment = k.Alignment;
    grp.CreatedAt = vb::Timer();
    grp.BountySerial = -1;
    grp.Sighted = 0;
    grp.NoTalk = 0;
    grp.TalkMark = 0;
    gudtRoomGroups(0).Hostile = 1;
}

Integer checkCompAttack(Integer owner, Integer slot, bool attacked) {
    CharCompanion& k = companion(owner, slot);
    // A content companion, or one whose binding has run out, doesn't turn on the party unless it
    // was attacked; the tick then lets it leave.
    if (!attacked && k.Binding <= 0) return kFalse;
    const Integer m = k.Monster;
    const Integer alignment = gudtMonsters(m).Alignment;
    // Alignments 0 and 2 are too far apart, so such a pair turns without luck. Otherwise an evil
    // companion turns on 75 percent of draws and a neutral one on 15. Both draws are made whatever
    // the alignment.
    bool turn = std::abs(alignment - gudtCharacters(owner).Alignment) > 1;
    const double evilDraw = vb::Rnd() * 100;
    const double neutralDraw = vb::Rnd() * 100;
    if (evilDraw < 75 && alignment == kEvil) turn = true;
    if (neutralDraw < 15 && alignment == kNeutral) turn = true;
    if (attacked) turn = true;

    Integer none = -1;
    // Must be found out before becomeGroup fills a slot, or the new group itself would count as
    // present.
    const bool present = monFirstLiveGroup(none) > -1;
    if (present && std::abs(gudtRoomGroups(0).Alignment - alignment) > 1) {
        kelAddMessage(toOwner(owner, " - ", "Your companion refuses to join the current monsters!"));
        return kFalse;
    }
    // With all four group slots occupied the companion can't turn either, and the caller gets
    // False.
    const Integer g = turn ? freeGroupSlot() : -1;
    if (g < 0) return kFalse;
    becomeGroup(gudtRoomGroups(g), k);

    const std::string name = kelcharCompanionName(owner, slot);
    k.Monster = -1;
    if (!shown(owner)) kelAddMessage(kelQuotedName(owner) + ": " + name + " has turned on the party!");
    else kelAddMessage(attacked ? "You've attacked " + name + "!" : name + " has turned on you!");

    kelcharShowCompanions(owner);
    monShowMood();
    monShowChest(giLoadedRoom);
    monShowMonsters(giLoadedRoom);
    monShowCursor();
    // With no live group there before, the turned companion opens the fight at once, and the
    // combat timer is switched off around that attack.
    if (!present) {
        kelDungeonEnableCombatTimer(false);
        kelmulMonsterAttack(1);
        kelDungeonEnableCombatTimer(true);
    }
    kelmulLoadFight(-1);
    kelmulUpdatePartyStats();
    return kTrue;
}

}  // namespace

// The slot must hold a companion, since its monster's level is looked up. Level 19, binding 2,
// guild level 10 and Charisma 18 without wounds: 71.9 - (2.8 + 18) - 9 = 42.1, then halved twice
// to about 10.5 percent. The size of a binding counts, not its sign.
Single monLeaveChance(Integer owner, Integer& slot) {
    const CharCompanion& k = companion(owner, slot);
    if (k.Binding == kForLife) return 0;
    const Character& c = gudtCharacters(owner);
    const Single guild = static_cast<Single>(kelcharGetMaxGuildLevel(owner));
    const Single a = static_cast<Single>(vb::CInt(std::abs(k.Binding) * 4.5));
    Single x = static_cast<Single>(vb::Log(levelOf(k) + 1.0) * 6 * 4 - (vb::Log(guild / 10 + 1.0) * 4 + a * 2));
    x -= static_cast<Single>(c.Stats(4) + c.StatMods(4)) / 2;
    x = x / 200 * 100;
    // Wounds add at most 15 here, which the next halving turns into 7.5 percent.
    x = wounds(k) * 15 + x;
    x /= 2;
    if (x > 90) return 90;
    if (x < 0) return 0;
    return x;
}

std::string monBindingText(Integer owner, Integer& slot) {
    const Single x = monLeaveChance(owner, slot);
    // The bands include their upper ends: 10 still reads "Fairly", 10.5 reads "Marginally".
    const Integer binding = companion(owner, slot).Binding;
    if (binding == kForLife) return "Bound for Life";
    const char* word = x == 0    ? "Completely"
                       : x <= 3  ? "Excellently"
                       : x <= 10 ? "Fairly"
                       : x <= 15 ? "Marginally"
                       : x <= 20 ? "Weakly"
                                 : "Very Weakly";
    return std::string(word) + (binding < 0 ? " content" : " bound");
}

Integer monCheckCompAttack(Integer owner, Integer& slot, Integer& attacked) {
    // Only a completed check overwrites this, so an error inside leaves the answer at False.
    Integer turned = kFalse;
    kelGuard("MONSMOD:monCheckCompAttack", ".", [&] { turned = checkCompAttack(owner, slot, attacked != 0); });
    return turned;
}

void monCheckBinding(Integer owner) {
    for (Integer s = 0; s <= 3; ++s) {
        CharCompanion& k = companion(owner, s);
        if (k.Monster <= -1 || k.Hits <= 0 || k.Binding >= kForLife) continue;
        Single h = 0;
        if (k.Binding < 0) {
            // The draw below runs to 200, so a content companion at half its hits gets 7.5, a
            // chance of 3.75 percent, and an unhurt one 0.25 percent.
            h = std::max<Single>(wounds(k) * 15, 0.5f);
        } else {
            const double g = kelcharGetMaxGuildLevel(owner);
            // High level strains the binding, while guild level and the binding itself hold it.
            // Level 11, guild level 5 and binding 4 give 20.0 - 4.0 = 16, a chance of 8 percent;
            // the floor of 1 gives half a percent.
            h = std::max<Single>(
                static_cast<Single>(2.0 * levelOf(k) / vb::Log(3) - g / vb::Log(12) * std::abs(k.Binding / 2.0)), 1);
        }
        if (vb::Rnd() * 200 < h) {
            k.Binding = static_cast<Integer>(k.Binding > 0 ? k.Binding - 1 : k.Binding + 1);
            const std::string news = k.Binding < 0 ? " is becoming restless!" : " has broken a level of binding!";
            kelAddMessage(kelQuotedName(owner) + " - " + kelcharCompanionName(owner, s) + news);
            kelcharShowCompanions(owner);
        }
        // Against a draw up to 200, the highest leave chance of 90 means 45 percent per tick. A
        // binding of 0 goes regardless of the draw.
        if (monLeaveChance(owner, s) > vb::Rnd() * 200 || k.Binding == 0) {
            Integer attacked = kFalse;
            if (monCheckCompAttack(owner, s, attacked) == kFalse) leave(owner, s);
        }
    }
}

}  // namespace keldar
