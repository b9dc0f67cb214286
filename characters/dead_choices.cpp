/*
 * Takes a character that has died through its ways back to play. kelcharIsDead clears the dungeon
 * view and the character's leftovers and stops there for a party; a lone character gets the dead
 * screen, then an offered raise, then the morgue on level 0. Its steps run through next, so a
 * failing call is reported and the following ones still run. Locals such as status and onward
 * carry results between steps and keep their starting values when the step that fills them fails.
 * Both successful raises end in kelcharResume, which saves first and then picks the window.
 */
#include "characters/dead_choices.h"

#include "characters/ageing.h"
#include "characters/character_notices.h"
#include "characters/death.h"
#include "characters/equipping.h"
#include "characters/game_state.h"
#include "characters/guild_abilities.h"
#include "characters/party.h"
#include "characters/payment.h"
#include "characters/raising.h"
#include "characters/wording.h"
#include "city/city_notices.h"
#include "combat/combat_actions.h"
#include "dungeon/dungeon_notices.h"
#include "dungeon/square_arrival.h"
#include "dungeon/who_is_here.h"
#include "guilds/guild_log.h"
#include "monsters/room_groups.h"
#include "monsters/room_notices.h"
#include "platform/vb/dialogs.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"
#include "startup/screen_state.h"
#include "startup/sound_cues.h"
#include "startup/vocabulary.h"

namespace keldar {

namespace {

constexpr Integer kConstitution = 3;

// Runs one statement of kelcharIsDead: an error is reported and the next statement runs.
template <class Body>
void next(Body&& body) {
    // An error skips the rest of that one body, and what the body had already changed stays
    // changed. Calls that must not happen without each other therefore belong in the same body.
    kelTry(std::forward<Body>(body), [](const vb::Error& e) {
        kelReportError("Error '" + e.Description + "' Occurred in MAINMOD2:kelcharIsDead");
    });
}

// The revival after a raise in the morgue.
void reviveInMorgue(Integer character) {
    Character& c = gudtCharacters(character);
    // A stoned character loses one point of Constitution for certain and is aged with 84 instead
    // of 54. The roll further down can take a second point.
    if (c.Status == kStatusStoned) {
        c.Stats(kConstitution) = static_cast<Integer>(c.Stats(kConstitution) - 1);
        kelcharStatRaiseMessage(character, kConstitution, -1);
        kelcharAddAge(-1, character, 84, 0);
    } else {
        kelcharAddAge(-1, character, 54, 0);
    }
    kelcharWriteGuildLogEntry(c.Guild, kelQuotedName(character) + " was resurrected in the morgue.");
    c.Status = 0;
    c.Hits = c.MaxHits;
    // The higher the Constitution, the smaller the risk: at 15 the limit is 50 - 30 = 20, a loss
    // in about 20 of 100 raises, and from 25 upwards the limit is 0 or less and nothing is lost.
    if (vb::Rnd() * 100 < 50 - 2 * c.Stats(kConstitution)) {
        kelAddMessage("MORGUE: You lost a point of Constitution during the raise.");
        c.Stats(kConstitution) = static_cast<Integer>(c.Stats(kConstitution) - 1);
    }
    // The race's minimum is the floor for both losses together, so it is applied after the last of
    // them.
    const Integer least = gudtRaces(c.Race).MinStats(kConstitution);
    if (c.Stats(kConstitution) < least) c.Stats(kConstitution) = least;
    // Lower Constitution can disqualify worn items, so they are checked once the final value
    // stands. kelcharResume saves the character, so every change has to come before it.
    kelcharCheckItems(character, -1);
    kelcharResume(character);
    kelcharStats(SheetForce::WhenActing, SheetSection::All);
}

// True when the character leaves the morgue without a raise (its room is then listed).
bool visitMorgue(Integer character) {
    Character& c = gudtCharacters(character);
    if (c.Status == kStatusRock) {
        vb::MsgBox("You are in the morgue.  However, since you were pulled from Rock, they can't help you.",
                   vb::vbInformation, "Morgue");
        return false;
    }
    const Long fee = kelMorgueFee(c.MaxHits);
    vb::Beep();
    const std::string cr = vb::Chr(13);
    std::string text = "A small fee of " + FormatMoney(vb::Currency(fee), 0) + " is required for your Resurrection.";
    bool guildPays = false;
    // Three cases: above guild level 5 the character is asked to pay; at 5 or below the guild pays
    // if purse and bank together fall short of the fee; a beginner with enough gold sees just the
    // fee and the chance, and pays.
    if (kelcharGetMaxGuildLevel(character) > 5) {
        text += cr + "Do you wish to pay?";
    } else if (c.Gold + c.BankGold < vb::Currency(fee)) {
        guildPays = true;
        text += cr + "However, since you are just starting out, the guild offers to pay for your resurrection." + cr +
                "Is this acceptable?";
    }
    text += cr + "Chance of success is" + vb::Str(kelcharRaiseDead(-1, -1)) + "%.";
    // Declining is the one answer that returns true. Rock, too little gold, a failed raise and a
    // successful one all return false.
    if (vb::MsgBox(text, vb::vbYesNo | vb::vbQuestion, "Welcome to the morgue!") != vb::vbYes) return true;
    Long price = fee;
    // Payment comes before the roll, so a raise that fails costs the fee too. When the guild pays,
    // kelcharPayGold is not called at all.
    if (!guildPays && !kelcharPayGold(price)) {
        vb::MsgBox("Not Enough Gold!", vb::vbInformation, "SORRY!");
        return false;
    }
    const Integer chance = kelcharRaiseDead(-1, -1);
    // The roll is a whole number from 0 to 99 and fails above the chance: with a chance of 80, the
    // rolls 81 to 99 fail.
    const Integer r = static_cast<Integer>(vb::Int(vb::Rnd() * 100));
    if (r > chance) {
        vb::MsgBox("Raise Failed!", vb::vbExclamation, "Raise Info");
        // A failed roll is not yet final: an outcome of 0 ends the visit, and any other value goes
        // on to the same revival as a success.
        if (kelcharRaiseOutcome(character) == 0) return false;
    } else {
        kelPlayWave(Sound::SuccessChime);
        vb::MsgBox("Success!", vb::vbExclamation, "Raise Info");
    }
    reviveInMorgue(character);
    return false;
}

}  // namespace

// With 30 maximum hits: 30 / 1.5 = 20, times 2912.32 is 58246.4, so the fee is 58246.
Long kelMorgueFee(Integer maxHits) { return static_cast<Long>(vb::Int(maxHits / 1.5 * 2912.32)); }

void kelcharIsDead(Integer character) {
    // The character is looked up inside each statement, so that an unknown one is reported by the
    // statement that needs it and the next statement follows, as for every other error here.
    auto who = [character]() -> Character& { return gudtCharacters(character); };
    next([] {
        kelDungeonClearView();
        gbMazeBusy = false;
    });
    next([] { monShowChest(giLoadedRoom); });
    next([] { monShowMood(); });
    next([] { monShowCursor(); });
    next([&] {
        for (Integer s = 0; s <= 3; ++s) who().Companions(s).Monster = -1;
    });
    next([&] { kelcharShowCompanions(character); });
    next([&] { who().Carrying = -1; });
    next([] { kelcharShowCharry(); });
    next([&] { gudtCombatActions(character).GoldStolen = vb::Currency(0); });
    next([&] { kelcharClearEffects(character); });
    next([&] { kelcharSave(character); });
    // With a second member present, the work ends after the save and the list update. The dead
    // screen and the raises below are for a lone character.
    if (gudtCharacters.UBound() >= 1) {
        next([] { kelPartyUpdateCharacterList(); });
        return;
    }
    next([] {
        kelcharStats(SheetForce::WhenActing, SheetSection::All);
        kelDungeonEnableCombatTimer(false);
        kelDungeonHideTrap();
    });
    bool alive = false;
    next([&] { alive = who().Status == 0; });
    // A character can arrive here without hits but with Status still 0. It is made Dead before the
    // status is read below, because the screen text and the raise depend on that value.
    if (alive) kelcharSetDead(character, kStatusDead);
    Integer status = 0, level = 0, raiseChance = 0;
    next([&] {
        status = who().Status;
        level = who().DungeonLevel;
        raiseChance = who().RaiseChance;
    });
    // Fatal statuses count from 1 and the words from 0, so status 8 shows entry 7.
    next([&] { kelDungeonShowDead(true, gsDeathStates(status - 1)); });
    const std::string caption = level < 1 ? "&Visit the Morgue" : "&Wait for Rescue";
    if (status == kStatusRock) {
        next([&] {
            kelDungeonShowWait(false, caption);
            kelDungeonSetSquareInfo(
                "You are Dead.  You must be summoned out of the Rock before you can be resurrected.");
        });
    } else {
        next([&] {
            kelDungeonShowWait(true, caption);
            kelDungeonSetSquareInfo(
                "You are Dead.  You may be resurrected by the morgue or a character, wait for rescue, or run another "
                "character.");
        });
    }
    next([] {
        kelDungeonShowMonsterArea(false);
        kelDungeonRefresh();
    });
    // A raise offered by another character is tried before the morgue, and on success the morgue
    // is passed over.
    if (status > 0 && raiseChance > 0) {
        Integer revived = 0;
        next([&] { revived = kelcharRaiseByChar(character); });
        if (revived == -1) {
            next([&] { kelcharResume(character); });
            return;
        }
        // The offer is used up whether it failed or ended in an error. Clearing and saving it
        // keeps the same offer from being tried again at the next call.
        next([&] {
            who().RaiseChance = 0;
            who().RaiserName = std::string();
            kelcharSave(character);
        });
    }
    if (level == 0) {
        // The morgue runs as one statement: an error in it leaves the character dead, never
        // raised without its fee or raised half-way.
        bool onward = false;
        next([&] { onward = visitMorgue(character); });
        // onward is also false after an error, so in the city the look around follows a declined
        // offer alone.
        if (!onward) return;
    }
    next([] { kelmazLookAround(0, 0); });
}

void kelcharResume(Integer character) {
    kelcharSave(character);
    kelcharStats(SheetForce::WhenActing, SheetSection::All);
    // The dungeon branch undoes what the dead screen set up: the monster area and the combat timer
    // come back, and the dead panel and the wait button go away. In the city the dungeon window is
    // unloaded instead.
    if (gudtCharacters(character).DungeonLevel < 1) {
        kelUnloadDungeonWindow();
        kelShowCityWindow();
    } else {
        kelDungeonShowMonsterArea(true);
        kelDungeonEnableCombatTimer(true);
        kelDungeonEnableAilmentTimer(true);
        kelDungeonShowDead(false, "");
        kelDungeonShowWait(false, "");
        kelmazLookAround(0, 0);
        kelmazCheckStep(gudtCharacters(0).DungeonLevel, 0);
        kelmazShowMaze();
        kelDungeonFocus();
    }
    kelmazGetChars();
}

}  // namespace keldar
