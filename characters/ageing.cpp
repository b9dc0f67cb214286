/*
 * Turns healing, or a plain number of days, into a character's age and, when the leader heals or
 * waits, lets the same days pass for the stores, the bounties and the placed items. kelcharAddAge
 * first settles one day count; the world steps, the message and the sheet redraw follow only when
 * it is above 0. kelcharClearEffects wipes conditions, resistances and spell effects, but hands
 * paralysis to monSetTempModifiers because that one also changes attack and defence.
 */
#include "characters/ageing.h"

#include "characters/attack_defence.h"
#include "characters/character_notices.h"
#include "characters/wording.h"
#include "city/restocking.h"
#include "dungeon/placed_items.h"
#include "guilds/bounty_generator.h"
#include "platform/vb/vb.h"
#include "spells/spell_effects.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/messages.h"

namespace keldar {

std::string kelAgeSpanText(long days) {
    if (days <= 7) return std::to_string(days) + " day(s)";
    const long weeks = days / 7;
    if (days % 7 == 0) return std::to_string(weeks) + " week(s)";
    return std::to_string(weeks) + " week(s) and " + std::to_string(days - 7 * weeks) + " day(s)";
}

void kelcharAddAge(vb::Integer show, vb::Integer character, vb::Integer days, vb::Integer healing) {
    // Each statement runs on after a reported error, as the rest still makes sense.
    auto step = [](auto&& body) {
        kelTry(body, [](const vb::Error& e) { kelReportError(kelErrorText(e, "MAINMOD2:kelcharAddAge", "!")); });
    };
    long d = 0;
    step([&] {
        Character& c = gudtCharacters(character);
        // With healing -1 and days given, nobody is healed, yet the leader's days still pass in
        // the world, as the test further down looks at healing alone.
        if (healing != -1 || days != 0) {
            c.Age += days;
            d = days;
            return;
        }
        if (c.Hits < c.MaxHits) {
            const vb::Single share = static_cast<vb::Single>(vb::Divide(c.Hits, c.MaxHits));
            // 30 of 40 hits is a share of 0.75, so 25 / 3.25 = 7.69 rounds to 8 days; 0 hits costs
            // 31. At 99 of 100 the cost rounds to 0, so the hits are filled with no ageing,
            // message or redraw.
            d = vb::CInt((100 - share * 100.0) / 3.25);
            c.Hits = c.MaxHits;
        }
        c.Age += static_cast<vb::Single>(d);
    });
    if (d <= 0) return;
    if (healing == -1 && character == 0) {
        const vb::Integer passed = static_cast<vb::Integer>(d);
        step([&] { kelReplenishStore(passed); });
        step([&] { kelReplenishCStore(passed); });
        step([&] { kelGenerateBounties(passed); });
        step([&] { kelmazPlaceItems(passed); });
    }
    if (show != 0) {
        step([&] {
            const std::string T = kelAgeSpanText(d);
            const bool alone = kelPartyOfOne();
            const std::string name = gudtCharacters(character).Name.trimmed();
            if (healing == -1)
                kelAddMessage(alone ? "Your healing added " + T + " of age."
                                    : "\"" + name + "'s\" healing added " + T + " of age.");
            else
                kelAddMessage(alone ? "You are now " + T + " older."
                                    : kelQuotedName(character) + " is now " + T + " older.");
        });
    }
    step([] { kelcharStats(SheetForce::WhenActing, SheetSection::Age); });
}

void kelcharClearEffects(vb::Integer character) {
    Character& c = gudtCharacters(character);
    // Writing 0 straight into condition 2 would leave attack and defence without the statistics'
    // share, so the loop below leaves 2 out.
    if (c.Conditions(2) != 0) monSetTempModifiers(character, 1, 0);
    for (long k : {0L, 1L, 3L, 4L, 5L, 6L}) c.Conditions(k) = 0;
    for (long r = 0; r <= 10; ++r) c.SpellResistances(r) = 0;
    kelcharClearSpellEffects(character);
}

}  // namespace keldar
