/*
 * Takes a dead character from a raise offer back to life, or to a costly failure. The offer
 * (RaiserName, RaiseChance, RaiseKind) waits in the character record until the character answers,
 * and a roll against RaiseChance then decides. A failed roll goes through kelcharRaiseOutcome,
 * which either ends the attempt or weakens the character and lets the revival run on. Both endings
 * of an accepted offer clear it and save the character.
 */
#include "characters/raising.h"

#include <algorithm>

#include "characters/ageing.h"
#include "characters/attack_defence.h"
#include "characters/character_notices.h"
#include "characters/death.h"
#include "characters/equipping.h"
#include "characters/game_state.h"
#include "characters/wording.h"
#include "guilds/guild_log.h"
#include "platform/vb/dialogs.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "startup/messages.h"
#include "startup/sound_cues.h"

namespace keldar {

namespace {

constexpr vb::Integer kConstitution = 3;
constexpr vb::Integer kComplicationsCounter = 2;

// A RaiseChance above 0 is what marks a waiting offer for kelcharCheckStored, so zeroing it ends
// the offer. RaiseKind is left as it is.
void clearOffer(Character& c) {
    c.RaiserName = std::string();
    c.RaiseChance = 0;
}

}  // namespace

Long kelcharCheckStored(Integer rosterIndex) {
    const Character c = kelReadRosterCharacter(rosterIndex);
    if (c.RaiseChance > 0) return -1;
    return vb::CLng(c.MaxHits / 1.5 * 2912.32);
}

Integer kelcharRaiseDead(Integer rosterIndex, Integer mode) {
    Integer constitution = 0;
    bool rock = false;
    if (rosterIndex < 0) {
        const Character& c = gudtCharacters(giActiveChar);
        // The mode passed in is replaced here: the kind of the waiting offer counts, or 23 when
        // there is none.
        mode = c.RaiseChance >= 1 ? c.RaiseKind : Integer{23};
        constitution = c.Stats(kConstitution);
    } else {
        const Character c = kelReadRosterCharacter(rosterIndex);
        // A stoned character is open to mode 21 and the morgue's -1; a Rock one, below, to mode 22
        // alone.
        if (c.Status == kStatusStoned && mode >= 0 && mode != 21) {
            kelAddMessage("Character is stoned!  This Spell will not work!");
            return 0;
        }
        if (c.Status == kStatusRock && mode == -1) {
            vb::MsgBox("The morgue cannot help characters pulled from Rock.", vb::vbInformation, "Raise Character");
            return 0;
        }
        if (c.Status == kStatusRock && mode != 22) {
            kelAddMessage("Character is Rock!  This spell will not work!");
            return 0;
        }
        constitution = c.Stats(kConstitution);
        rock = c.Status == kStatusRock;
    }
    const Integer k = std::max<Integer>(1, static_cast<Integer>(mode - 19));
    // Modes 20 to 23 give k 1 to 4, and -1 also gives 1. Constitution 9 with mode 21 makes 70 + 20
    // = 90; Constitution 10 with mode 23 makes 118, which the clamp below cuts to 98.
    const Integer chance = vb::CInt(constitution / 4.5 * 35 + 10.0 * k);
    if (rock) return 10;
    return std::clamp<Integer>(chance, 10, 98);
}

Integer kelcharRaiseByChar(Integer character) {
    Character& c = gudtCharacters(character);
    Integer ageing = 54;
    if (c.Status == kStatusRock) {
        ageing = 124;
        // With the chance at 0 a Rock character succeeds only on a roll of 0, and
        // kelcharRaiseOutcome never leaves it dead, so the usual result is a revival with
        // complications.
        c.RaiseChance = 0;
    }
    vb::Beep();
    const std::string cr = vb::Chr(13);
    const std::string raiser = "\"" + c.RaiserName.trimmed() + "\"";
    const std::string chance = "Chance of success is" + vb::Str(c.RaiseChance) + "%.";
    std::string question;
    if (gudtCharacters.UBound() >= 1)
        question = raiser + " has initiated a raise on " + kelQuotedName(character) + "." + cr + chance + cr + "Does " +
                   kelQuotedName(character) + " accept?";
    else question = raiser + " has initiated a raise on your character." + cr + chance + cr + "Do you accept?";
    if (vb::MsgBox(question, vb::vbYesNo | vb::vbQuestion, "RAISE") != vb::vbYes) return 0;
    const Integer r = static_cast<Integer>(vb::Int(vb::Rnd() * 100));
    if (r > c.RaiseChance) {
        vb::MsgBox("Raise Failed!", vb::vbExclamation, "Raise Info");
        // On 0 the outcome has already aged, cleared and saved the character. Otherwise the code
        // below revives it as after a success.
        if (kelcharRaiseOutcome(character) == 0) return 0;
    } else {
        kelPlayWave(Sound::SuccessChime);
        vb::MsgBox("Success!", vb::vbInformation, "RAISE");
    }
    // Status is still the old one here; resetting it before this test would skip the lost
    // Constitution point and the different ageing.
    if (c.Status == kStatusStoned) {
        c.Stats(kConstitution) = static_cast<Integer>(c.Stats(kConstitution) - 1);
        kelcharStatRaiseMessage(character, kConstitution, -1);
        ageing = 84;
    }
    // The risk in percent is 50 less twice Constitution: 30 at Constitution 10, none from 25 up.
    if (c.RaiseKind == 23 && vb::Rnd() * 100 < 50 - 2 * c.Stats(kConstitution)) {
        // No floor here: a raise of this kind may take Constitution below the race's minimum.
        kelAddMessage("MORGUE: " + kelQuotedName(character) + " lost a point of Constution during the raise.");
        c.Stats(kConstitution) = static_cast<Integer>(c.Stats(kConstitution) - 1);
    }
    kelcharAddAge(-1, character, ageing, 0);
    c.Status = 0;
    // Complications may just have cut MaxHits, so a full heal uses the new value; kinds other than
    // 22 and 23 wake with a single hit.
    c.Hits = c.RaiseKind == 22 || c.RaiseKind == 23 ? c.MaxHits : Integer{1};
    kelcharWriteGuildLogEntry(c.Guild, kelQuotedName(character) + " was resurrected by " + raiser + ".");
    clearOffer(c);
    kelcharStats(SheetForce::WhenActing, SheetSection::All);
    kelcharCheckItems(character, -1);
    kelcharSave(character);
    kelmazGetChars();
    return -1;
}

Integer kelcharRaiseOutcome(Integer character) {
    Character& c = gudtCharacters(character);
    const RaceRecord& race = gudtRaces(c.Race);
    const Integer r = static_cast<Integer>(vb::Int(vb::Rnd() * 100));
    // Age is in days and p is the percentage of half the race's lifespan. At 20 years with a
    // MaxAge of 80, p is 50: rolls 0 to 49 bring complications, 50 to 99 leave the character dead.
    // From half the lifespan on, complications are certain.
    const Single p = c.Age / 365.0f / (race.MaxAge / 2.0f) * 100.0f;
    if (!(p > r) && c.Status != kStatusRock) {
        kelcharAddAge(-1, character, 54, 0);
        c.RaiseKind = 0;
        clearOffer(c);
        kelcharStats(SheetForce::WhenActing, SheetSection::Age);
        kelcharSave(character);
        return 0;
    }
    kelPlayWave(Sound::SicklyFailure);
    vb::MsgBox("There are complications...", vb::vbExclamation, "Raise Info");
    c.Counters(kComplicationsCounter) = c.Counters(kComplicationsCounter) + vb::Currency(1);
    kelcharSetAD(character, 0);
    for (Integer i = 0; i < 6; ++i) {
        // Each statistic loses 0 to 4 points but ends no lower than the race's minimum; one
        // already below it is lifted to it.
        c.Stats(i) = vb::CInt(c.Stats(i) - vb::Int(vb::Rnd() * 5));
        if (c.Stats(i) < race.MinStats(i)) c.Stats(i) = race.MinStats(i);
    }
    kelcharSetAD(character, 1);
    kelcharAddAge(-1, character, 5475, 0);
    c.MaxHits = static_cast<Integer>(vb::Int(c.MaxHits / 1.2));
    c.Hits = c.MaxHits;
    if (kelcharCheckItems(character, -1))
        vb::MsgBox("One or more items were unequipped due to lack of stats...", vb::vbInformation, "Notice!");
    return -1;
}

}  // namespace keldar
