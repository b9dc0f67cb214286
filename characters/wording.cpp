/*
 * Turns party records into the words that messages and the character sheet use. A title comes from
 * a ladder of level bands per guild, searched from the lowest rung up. Where a phrase can either
 * address the player or name the character, the party's size at that moment decides. The line
 * about a changed statistic is put together from these helpers and posted as a message.
 */
#include "characters/wording.h"

#include <cstdlib>
#include <initializer_list>

#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/messages.h"
#include "startup/vocabulary.h"

namespace keldar {

namespace {

// A rung covers the levels above the previous rung's top up to its own, so the tops of a ladder
// must rise and the last must be kOpen.
struct Rung {
    int top;  // highest level of the title; the last rung has no top
    const char* title;
};

// The largest value of a 16-bit vb::Integer, so no level can lie above it.
constexpr int kOpen = 32767;

// Laid out by hand: the ladders read as tables.
// clang-format off
// One ladder per guild 0-11, lowest rung first.
const std::initializer_list<Rung> kLadders[12] = {
    {{9, "Vagrant"}, {19, "Drifter"}, {29, "Vagabond"}, {39, "Wanderer"}, {49, "Traveller"}, {59, "Wayfarer"},
     {79, "Rover"}, {99, "Pioneer"}, {129, "Pilgrim"}, {149, "Journeyor"}, {189, "Voyager"}, {219, "Nomad"},
     {kOpen, "Master Nomad"}},
    {{9, "Bravo"}, {19, "Soldier"}, {29, "Fighter"}, {49, "Mercenary"}, {69, "Swordsman"}, {89, "Duelist"},
     {119, "Gladiator"}, {139, "Combatant"}, {159, "Hero"}, {179, "Swashbuckler"}, {199, "Master Hero"},
     {229, "Master Swordsman"}, {kOpen, "Warlord"}},
    {{9, "Guard"}, {19, "Sentry"}, {49, "Defender"}, {79, "Protector"}, {99, "Sentinel"}, {119, "Guardian"},
     {149, "Knight"}, {179, "Champion"}, {209, "Paladin"}, {kOpen, "Master of the Guard"}},
    {{9, "Apprentice"}, {19, "Student"}, {39, "Mentor"}, {69, "Teacher"}, {89, "Instructor"}, {119, "Assassin"},
     {149, "Shogun"}, {219, "Weapons Master"}, {kOpen, "Death Master"}},
    {{9, "Rascal"}, {19, "Knave"}, {29, "Trickster"}, {39, "Scoundrel"}, {49, "Miscreant"}, {69, "Criminal"},
     {89, "Ruffian"}, {119, "Convict"}, {149, "Murderer"}, {179, "Villain"}, {209, "Evil Being"},
     {kOpen, "Master Villain"}},
    {{9, "Apprentice"}, {19, "Journeyman"}, {29, "Guide"}, {39, "Searcher"}, {59, "Tracer"}, {79, "Hunter"},
     {99, "Navigator"}, {119, "Explorer"}, {139, "Infiltrator"}, {159, "Adventurer"}, {179, "Delver"},
     {199, "Questor"}, {229, "Seeker"}, {kOpen, "Master Seeker"}},
    {{9, "Footpad"}, {19, "Sneak"}, {29, "Pickpocket"}, {39, "Trickster"}, {49, "Cutpurse"}, {59, "Robber"},
     {79, "Swindler"}, {99, "Shyster"}, {119, "Convict"}, {139, "Criminal"}, {159, "Thief"}, {179, "Racketeer"},
     {199, "Kingpin"}, {239, "Master Thief"}, {kOpen, "Master of Shadows"}},
    {{9, "Rogue"}, {19, "Scrounger"}, {29, "Forager"}, {39, "Acquirer"}, {69, "Plunderer"}, {99, "Pillager"},
     {139, "Ransacker"}, {179, "Marauder"}, {219, "Mugger"}, {284, "Scavenger"}, {kOpen, "Master Scavenger"}},
    {{9, "Apprentice"}, {29, "Enchanter"}, {49, "Charmer"}, {79, "Conjuror"}, {119, "Illusionist"},
     {149, "Magician"}, {179, "Mage"}, {229, "Spellbinder"}, {259, "Arch-Mage"}, {kOpen, "Master of Magic"}},
    {{9, "Alchemist"}, {29, "Warlock"}, {49, "Sorcerer"}, {69, "Necromancer"}, {89, "Element Mage"},
     {119, "Fire Master"}, {149, "Master of Electricity"}, {169, "Earth Shaker"}, {239, "Master Sorcerer"},
     {kOpen, "Master of Elements"}},
    {{9, "Prophet"}, {39, "Diviner"}, {69, "SoothSayer"}, {99, "Theurgist"}, {129, "Thaumaturgist"},
     {159, "Wizard"}, {189, "Adept"}, {229, "Master Wizard"}, {kOpen, "Master Adept"}},
    {{9, "Apprentice"}, {29, "Medic"}, {59, "Benefactor"}, {89, "Altruist"}, {119, "Healer"}, {149, "Shaman"},
     {199, "Magus"}, {249, "Raiser of the Dead"}, {kOpen, "Master Healer"}},
};
// clang-format on

}  // namespace

// Members are numbered from 0, so an upper bound of 0 means one member.
bool kelPartyOfOne() { return gudtCharacters.UBound() == 0; }

std::string kelQuotedName(vb::Integer character) { return "\"" + gudtCharacters(character).Name.trimmed() + "\""; }

std::string kelcharGetTitle(vb::Integer character) {
    const Character& c = gudtCharacters(character);
    // There are twelve ladders, 0 to 11; the test comes before the guild number is used as an
    // index into kLadders.
    if (c.Guild > 11) return std::string();
    const vb::Integer L = c.Guilds(c.Guild).Level;
    // The first rung whose top reaches the level wins: level 25 in guild 0 passes 9 and 19 and
    // stops at 29, "Vagabond". Level 0 gets the lowest title.
    for (const Rung& r : kLadders[c.Guild])
        if (r.top >= L) return r.title;
    return std::string();  // not reached: the last rung is open
}

// Any Sex other than 0 reads as "her".
std::string kelcharHisHer(vb::Integer character) { return gudtCharacters(character).Sex != 0 ? "her" : "his"; }

std::string kelcharYouWere(vb::Integer character) {
    if (kelPartyOfOne()) return "You were";
    return kelQuotedName(character) + " was";
}

void kelcharStatRaiseMessage(vb::Integer character, vb::Integer statistic, vb::Integer change) {
    kelGuard("MAINMOD2:kelcharStatRaiseMessage", ".", [&] {
        if (change == 0) return;
        // The size is taken without its sign, as the words increased and decreased carry the
        // direction; int has room for the absolute value of -32768, which a 16-bit Integer lacks.
        const std::string n = std::to_string(std::abs(static_cast<int>(change)));
        const std::string& S = gsStatNames(statistic);
        // Zero has been turned away above, so a change below 1 is a loss.
        const bool up = change >= 1;
        if (kelPartyOfOne()) {
            kelAddMessage("Your " + S + (up ? " has increased by " : " has decreased by ") + n + ".");
        } else {
            kelAddMessage(kelQuotedName(character) + " had " + kelcharHisHer(character) + " " + S +
                          (up ? " increased by " : " decreased by ") + n + ".");
        }
    });
}

}  // namespace keldar
