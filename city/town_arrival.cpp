/*
 * Brings a member's record into its town state and sets the leader at the start of the maze. On
 * arrival the record is checked and aged first, then restored, then freed of any carried body, and
 * only then saved, so the file gets the restored state. Both entry points change the shared party
 * records in place.
 */
#include "city/town_arrival.h"

#include "characters/ageing.h"
#include "characters/attack_defence.h"
#include "characters/companions.h"
#include "characters/guild_abilities.h"
#include "characters/item_slots.h"
#include "characters/party.h"
#include "guilds/hall_of_records.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/messages.h"

namespace keldar {

namespace {

using vb::Integer;

// These are indexes into a character's Conditions.
constexpr Integer kPoisoned = 0;
constexpr Integer kDiseased = 1;
constexpr Integer kParalyzed = 2;

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

void layDownCarriedBody(Integer member) {
    Character& c = gudtCharacters(member);
    if (c.Carrying < 4) return;
    // Values from 4 up hold a roster number plus 4, so 6 means the body of roster entry 2. Lower
    // values are left alone.
    const Integer roster = static_cast<Integer>(c.Carrying - 4);
    kelcharUpdateCarried(roster, 0, 0);
    const std::string body = quoted(gudtCharRoster(roster).Name);
    if (gudtCharacters.UBound() == 0) kelAddMessage("You are no longer carrying " + body + ".");
    else kelAddMessage(quoted(vb::RTrim(c.Name.str())) + " is no longer carrying " + body + ".");
    c.Carrying = -1;
}

}  // namespace

void kelArriveMember(Integer i) {
    kelhalCheckRecord(7, i, vb::Currency(0));
    kelcharAddAge(-1, i, 0, -1);
    Character& c = gudtCharacters(i);
    c.SpellPoints = kelcharGetMaxSpellPoints(i);
    c.EffectBits = 0;
    c.Area = -1;
    c.Conditions(kPoisoned) = 0;
    c.Conditions(kDiseased) = 0;
    // Paralysis is not zeroed directly like the two above but goes through monSetTempModifiers.
    if (c.Conditions(kParalyzed) != 0) monSetTempModifiers(i, 1, 0);
    for (long s = 0; s <= 3; ++s) {
        CharCompanion& comp = c.Companions(s);
        // Companions at 0 hits are dead and stay so; one with 3 of 20 hits gets 20.
        if (comp.Hits > 0) comp.Hits = comp.MaxHits;
    }
    // A body that cannot be rewritten is told by the rewrite itself; the link goes all the same.
    kelResumeNext([&] { layDownCarriedBody(i); });
    // Repeats the reset for the case where laying the body down broke off early, so the link is
    // not saved.
    c.Carrying = c.Carrying >= 4 ? Integer{-1} : c.Carrying;
    kelcharClearEffects(i);
    if (!kelcharSave(i)) kelReportError("Error saving character in FRMCTYM:Form_Load!");
    c.Area = -1;
    kelcharRechargeGuildItems(i);
}

void kelEnterDungeonLevelOne() {
    // The leader is member 0; in a party of one no switch is needed.
    if (gudtCharacters.UBound() > 0) kelmulSwitch(0);
    Character& leader = gudtCharacters(0);
    leader.DungeonLevel = 1;
    leader.X = 17;
    leader.Y = 19;
    leader.Facing = 1;
}

}  // namespace keldar
