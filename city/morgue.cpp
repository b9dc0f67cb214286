/*
 * Sells the recovery of dead or lost characters and companions for gold, asking and answering
 * through its own dialogs and messages. Gold is taken by kelcharPayGold before a roll or a change
 * of state, so a failed roll still costs the price, while a short purse changes nothing. A
 * character's place is held both in the stored record and in the roster, and a rescue updates the
 * two together.
 */
#include "city/morgue.h"

#include <cmath>

#include "characters/character_notices.h"
#include "characters/companions.h"
#include "characters/game_state.h"
#include "characters/payment.h"
#include "characters/questions.h"
#include "characters/raising.h"
#include "platform/vb/dialogs.h"
#include "startup/character_file.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"
#include "startup/sound_cues.h"

namespace keldar {

namespace {

using vb::Integer;
using vb::Long;

constexpr Integer kRock = 8;

// The roster index a character question answered, -1 when it was cancelled.
Integer askForCharacter(const std::string& caption, QuestionMode mode) {
    return vb::CInt(vb::Val(kelAskQuestion(caption, "Character's Name?", "", mode)));
}

// vb::Str puts a space before a number that is not negative; Trim drops it where a digit must
// follow a comma.
std::string number(Integer v) { return vb::Trim(vb::Str(v)); }

// Steps 10 to 13 of a paid search: the rescuers' luck, then what they find at the square.
void search(CharFile& file, Integer roster, Character& found, Integer x, Integer y, Integer level) {
    const std::string name = vb::RTrim(found.Name.str());
    // The risk is about 4 in 100 per level, so about 12 in 100 on level 3.
    if (vb::Rnd() * 100 <= 4 * level) {
        kelAddMessage("Rescuers never returned...  Don't you feel guilty now?");
        return;
    }
    // A miss of up to 7 squares on each axis is accepted: for 15 given, an X from 8 to 22 counts.
    // The level must match exactly.
    if (std::abs(x - found.X) >= 8 || std::abs(y - found.Y) >= 8 || level != found.DungeonLevel) {
        kelAddMessage(name + " was not found at or around the specified location.");
        return;
    }
    if (found.Status == 0) {
        // Above a fifth of full hits the character stays in the maze: with a maximum of 50, 11
        // hits are left alone and 10 are brought back.
        if (found.Hits > found.MaxHits * 0.2) {
            kelAddMessage(name + " was found, but was alive and well!");
            return;
        }
        kelAddMessage(name + " was found alive, and in pretty bad shape, so we healed them and brought them back!");
    } else if (found.Status == kRock) {
        kelAddMessage("The only thing they saw were feet sticking out of rock.");
        return;
    } else {
        kelAddMessage(name + " was found at" + vb::Str(found.X) + "," + number(found.Y) + "," +
                      number(found.DungeonLevel) + " and brought to the morgue!");
    }
    // Level 0 and area -1 take the character out of the maze. The stored record and the roster
    // entry get the same two values, so they agree.
    found.DungeonLevel = 0;
    found.Area = -1;
    CharRosterEntry& entry = gudtCharRoster(roster);
    file.write(entry.RecordNo, found);
    entry.DungeonLevel = 0;
    entry.Area = -1;
}

}  // namespace

void morgueRaiseCharacter() {
    const Integer roster = askForCharacter("RAISE CHARACTER", QuestionMode::PickUp);
    if (roster == -1) return;
    const CharRosterEntry& entry = gudtCharRoster(roster);
    if (entry.DeadStatus == kRock) {
        vb::MsgBox(
            "We are unable to help a rocked character.  You'll need to find somebody who can cast 'resurrect'.  "
            "Sorry!",
            vb::vbExclamation, "Sorry!");
        return;
    }
    // Called once before the price, where 0 ends the service, and again after payment, when its
    // result goes to kelcharUpdateCarried.
    if (kelcharRaiseDead(roster, -1) == 0) return;
    // Here -1 means a raise is already pending; any other answer is used below as the price.
    if (kelcharCheckStored(roster) == -1) {
        vb::MsgBox("Raise already cast on Character!", vb::vbInformation, "SORRY!");
        return;
    }
    if (vb::MsgBox("Cost to raise " + entry.Name + " is " + FormatMoney(vb::Currency(kelcharCheckStored(roster)), 0) +
                       ".\rDo you wish to pay?",
                   vb::vbYesNo | vb::vbQuestion, "RAISE CHARACTER") == vb::vbNo)
        return;
    Long price = kelcharCheckStored(roster);
    if (!kelcharPayGold(price)) {
        vb::MsgBox("Not enough gold!", vb::vbOKOnly, "SORRY!");
        return;
    }
    kelcharUpdateCarried(roster, kelcharRaiseDead(roster, -1), kMorgueRaiseMode);
    vb::MsgBox("Character taken care of!", vb::vbOKOnly, "DONE!");
}

void morgueGrabBody() {
    const Integer roster = askForCharacter("Pickup Character", QuestionMode::PickUp);
    if (roster == -1) return;
    // Values 0 to 3 of Carrying name companion slots, so a body is stored 4 higher: roster index 6
    // becomes 10.
    gudtCharacters(giActiveChar).Carrying = static_cast<Integer>(roster + 4);
    kelcharShowCharry();
}

// The slot belongs to the given character, while morgueRaiseCompanion works on giActiveChar, so
// the two must be the same. A companion with 20 full hits and power level 2 costs 20 * 1244.34 *
// 2, rounded to 49774.
CompanionRaise morgueDeadCompanion(Integer character) {
    CompanionRaise raise;
    const Character& c = gudtCharacters(character);
    for (Integer s = 0; s <= 3; ++s) {
        const CharCompanion& comp = c.Companions(s);
        if (comp.Monster < 0 || comp.Hits != 0) continue;
        raise.slot = s;
        raise.cost = vb::CLng(comp.MaxHits * 1244.34 * gudtMonsters(comp.Monster).PowerLevel);
        break;
    }
    return raise;
}

bool morgueRaiseCompanion(Integer slot, Long cost) {
    if (!kelcharPayGold(cost)) {
        vb::MsgBox("Not enough gold!", vb::vbOKOnly, "RAISE COMPANION");
        return false;
    }
    Character& c = gudtCharacters(giActiveChar);
    CharCompanion& comp = c.Companions(slot);
    // The roll runs from 0 to 99 and fails above the chance. A stat of 10 gives 85, so 14 rolls of
    // 100 fail; the cap of 98 keeps a roll of 99 a failure for the strongest.
    const Integer chance = std::min<Integer>(static_cast<Integer>(gudtMonsters(comp.Monster).Stats(3) + 75), 98);
    const Integer roll = static_cast<Integer>(vb::Int(vb::Rnd() * 100));
    if (roll > chance) {
        kelPlayWave(Sound::SicklyFailure);
        kelAddMessage("Raise Failed!");
        comp.Monster = -1;
    } else {
        kelPlayWave(Sound::SuccessChime);
        kelAddMessage("Raise Was Successful!");
        comp.Hits = comp.MaxHits;
    }
    // Only a link to this companion ends; a body picked up at the morgue stays carried.
    if (c.Carrying == slot) c.Carrying = -1;
    kelcharShowCompanions(giActiveChar);
    kelcharShowCharry();
    return true;
}

// A comma at the end adds no piece, so "15,5," gives two numbers; an empty piece between commas
// counts as 0.
std::vector<Integer> morgueCoordinates(const std::string& answer) {
    std::vector<Integer> numbers;
    std::size_t start = 0;
    for (std::size_t i = 0; i < answer.size(); ++i) {
        if (answer[i] == ',') {
            numbers.push_back(vb::CInt(vb::Val(answer.substr(start, i - start))));
            start = i + 1;
        } else if (i + 1 == answer.size()) {
            numbers.push_back(vb::CInt(vb::Val(answer.substr(start))));
        }
    }
    return numbers;
}

// Level 1 costs 258244 and level 3 about 1.55 million, as both the logarithm and the factor grow.
Long morgueRescueFee(Integer level) { return vb::CLng(std::log(level + 1.0) * 372567.52 * level); }

void morgueHireRescuers() {
    const Integer roster = askForCharacter("FIND CHARACTER", QuestionMode::Locate);
    if (roster == -1) return;
    const std::string answer = kelAskQuestion("Location?", "Last known coords?\r(I.E. \"15,5,3\" for 15,5 Level 3)", "",
                                              QuestionMode::Teleport);
    if (answer.empty() || answer == "0" || answer == "-1") return;
    const std::vector<Integer> coords = morgueCoordinates(answer);
    if (coords.size() != 3) {
        vb::MsgBox("We require proper coordinates (X,Y,Level) before we can dispatch rescuers!", vb::vbOKOnly,
                   "Bad coordinates");
        return;
    }
    const Integer x = coords[0], y = coords[1], level = coords[2];
    if (!(x > 0 && y > 0 && level >= 1 && level <= 3)) {
        vb::MsgBox("Invalid Coordinates!", vb::vbExclamation, "Sorry!");
        return;
    }
    // The search compares with the X, Y and level of the record on disk, so it is read before the
    // offer, which also takes the name from it.
    CharFile file;
    Character found;
    file.read(gudtCharRoster(roster).RecordNo, found);
    Long fee = morgueRescueFee(level);
    if (vb::MsgBox("Cost will be " + FormatMoney(vb::Currency(fee), 0) + " to search for " +
                       vb::RTrim(found.Name.str()) + ".\rDo you accept?",
                   vb::vbYesNo | vb::vbQuestion, "Start Search?") == vb::vbNo)
        return;
    if (!kelcharPayGold(fee)) {
        vb::MsgBox("Not enough gold!", vb::vbExclamation, "HIRE RESCUERS");
        return;
    }
    search(file, roster, found, x, y, level);
}

}  // namespace keldar
