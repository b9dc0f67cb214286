/*
 * Answers where a monster, an item or a character may be found, for a seer's fee or, for the first
 * two, by a caster's spell. The monster and item searches share one path: set up the speaker,
 * match the typed name, check the reach, settle the fee, roll for success, then search and show
 * the text. The monster search loads the monster's level with the acting character moved there for
 * the scan, and may generate groups in the chosen room. The item search looks through the
 * monsters' treasure instead. Locating a character works from the roster record with its own
 * rolls.
 */
#include "guilds/locating.h"

#include <cmath>
#include <string>
#include <vector>

#include "characters/game_state.h"
#include "characters/payment.h"
#include "characters/questions.h"
#include "characters/wording.h"
#include "dungeon/maze_file.h"
#include "monsters/group_generation.h"
#include "monsters/monster_lookups.h"
#include "monsters/room_groups.h"
#include "platform/vb/constants.h"
#include "platform/vb/dialogs.h"
#include "platform/vb/vb.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"

namespace keldar {

namespace {

using vb::Integer;
using vb::Long;

const std::string Q = "\"";

std::string quoted(const std::string& s) { return Q + s + Q; }

// Tells a spell from the seer's paid service. The caster and reach have meaning only when spell is
// true.
struct Mode {
    bool spell = false;
    Integer caster = 0;
    Integer reach = 0;
    std::string S;  // who speaks: "I am", "You are" or the caster "is"
};

Mode modeOf(std::optional<Integer> caster, std::optional<Integer> spellLevel) {
    Mode m;
    m.spell = caster.has_value();
    if (!m.spell) {
        m.S = "I am";
        return m;
    }
    m.caster = *caster;
    // A missing spell level counts as 0 and gives a reach of 0.
    m.reach = kelLocateReach(spellLevel.value_or(0));
    m.S = kelPartyOfOne() ? "You are" : quoted(gudtCharacters(m.caster).Name.trimmed()) + " is";
    return m;
}

// An empty start matches any text, so callers return on an empty answer before they search.
bool startsWith(const std::string& text, const std::string& start) {
    return vb::UCase(vb::Left(text, static_cast<long>(start.size()))) == vb::UCase(start);
}
bool same(const std::string& a, const std::string& b) { return vb::UCase(a) == vb::UCase(b); }

// The one entry whose name (or, for monsters, plural) the answer begins; an exact name wins at
// once. Nothing for no match (-1) or several (-2).
template <class Names>
Integer findByName(const std::string& answer, Integer first, Integer last, Names&& names) {
    Integer found = -1;
    int matches = 0;
    for (Integer k = first; k <= last; ++k) {
        for (const std::string& n : names(k)) {
            // An exact name beats earlier partial matches: for "Orc", an "Orc Chief" met first is
            // counted, but a later "Orc" is returned.
            if (same(n, answer)) return k;
            if (startsWith(n, answer)) {
                ++matches;
                found = k;
                // Ends the names of this entry, so one monster whose singular and plural both
                // begin with the answer counts as one match and not as ambiguous.
                break;
            }
        }
    }
    return matches == 0 ? Integer(-1) : matches == 1 ? found : Integer(-2);
}

// The fee, question and payment, then the roll of the attempt. False when the payment failed;
// `go` tells whether the search runs (a declined fee or a failed roll has told its message).
struct Attempt {
    // Stays true when the fee is declined or the roll fails; just a failed payment makes it false.
    bool result = true;
    bool go = false;
};

Attempt attempt(const Mode& mode, Integer level, const std::string& title, const std::string& question,
                const std::string& partly, const std::string& nothing) {
    Attempt a;
    const Long base = kelSeerFee(level);
    // Half the base fee plus up to an eighth of it: a base of 1000 asks from 500 to about 625.
    Long fee = vb::CLng((base + vb::Rnd() * base / 4.0) / 2);
    if (mode.spell) {
        fee = 0;
    } else if (vb::MsgBox(question + "' somewhere in the depths below.  A small fee of " +
                              FormatMoney(vb::Currency(fee), 0) + " will be required to do the search.\rDo you accept?",
                          vb::vbYesNo | vb::vbQuestion, title) == vb::vbNo) {
        return a;
    }
    // Paid before the roll, so a failed attempt costs the fee too.
    if (!kelcharPayGold(fee)) {
        vb::MsgBox("Not enough gold!", vb::vbExclamation, title);
        a.result = false;
        return a;
    }
    // A roll from 1 to 100 that must reach five times the level. Level 1 succeeds on 5 or more, 96
    // times in 100; level 12, the seer's last, on 60 or more, 41 times in 100.
    const Integer r = static_cast<Integer>(vb::Int(vb::Rnd() * 100) + 1);
    if (r >= 5 * level) {
        a.go = true;
        return a;
    }
    // A second, separate roll decides how much a failure reveals. At level 4 the partial hint
    // comes about 80 times in 100.
    const std::string text =
        vb::Rnd() * 100 >= 5 * level ? partly + "\rAnother try may reveal more information." : nothing;
    vb::MsgBox(text, vb::vbInformation, title);
    return a;
}

struct Place {
    Integer x = 0, y = 0, area = 0;
};

// The acting character stands on the monster's level for the scan and comes back on every path,
// an error's too; maze files this search opened in town are closed again. A character left on the
// level, or a maze left open, while the party is in town would be saved with a wrong place.
class OnLevel {
public:
    // opened_ must be noted before the scan loads a level, since afterwards it could not tell
    // whether the maze was already open.
    explicit OnLevel(Integer level) : saved_(gudtCharacters(giActiveChar).DungeonLevel), opened_(giMazeFile == 0) {
        gudtCharacters(giActiveChar).DungeonLevel = level;
        kelSetBusyPointer(true);
    }
    ~OnLevel() {
        // Must come before the test below: when the acting character is the leader, the leader's
        // level is the borrowed one until it is restored.
        restore();
        if (opened_ && gudtCharacters(0).DungeonLevel <= 0) kelmazCloseMazeFiles();
        kelSetBusyPointer(false);
    }
    // May run more than once, since it writes back the same saved level.
    void restore() { gudtCharacters(giActiveChar).DungeonLevel = saved_; }

private:
    Integer saved_;
    bool opened_;
};

std::string monsterSearch(const Mode& mode, Integer monster) {
    const MonsterRecord& M = gudtMonsters(monster);
    const Integer L = M.PowerLevel;
    const std::string& S = mode.S;
    // Has to stand before the load, which is given the character and not a level.
    OnLevel onLevel(L);
    kelmazLoadLevel(giActiveChar);
    // The placeholder has area 0, so squares of area 0 count as already listed and do not become
    // candidates.
    std::vector<Place> candidates(1);  // entry 0: no room
    std::optional<Place> lair;
    Integer previous = 0;
    for (Integer x = 1; x <= gudtLevelHeader.Columns && !lair; ++x) {
        for (Integer y = 1; y <= gudtLevelHeader.Rows && !lair; ++y) {
            const Integer area = kelmazGetSquareArea(kelmazGetSquareIndex(x, y));
            // Neighbouring squares often share a room, and this skips reading its record again. A
            // room left and met again is read again; the list check below keeps it from being
            // added twice.
            if (area == previous) continue;
            previous = area;
            MazeArea record;
            kelmazGetArea(area, record);
            // A lair is noticed 75 times in 100 and then ends both loops. When the roll misses,
            // the room can still qualify by the test below.
            if (record.Lair > 0 && record.Lair == M.Code && vb::Rnd() * 100 < 75) {
                lair = Place{x, y, area};
                break;
            }
            // A room qualifies when its mask has the monster's type, or when its special class is
            // the monster's group code.
            if (!TestBit(M.MonsterType, vb::Currency(record.TypeMask)) && record.SpecialClass != M.GroupCode) continue;
            bool listed = false;
            for (const Place& p : candidates) listed = listed || p.area == area;
            if (!listed) candidates.push_back(Place{x, y, area});
        }
    }
    // The scan is over and the calls below take the level as an argument, so the character goes
    // back at once; the destructor repeats this without effect.
    onLevel.restore();
    const std::string name = M.Name;
    if (!lair && candidates.size() == 1)
        return S + " unable to detect the creature " + quoted(name) + " in the depths... ";

    const Integer n = static_cast<Integer>(candidates.size() - 1);
    // Rnd stays below 1, so three candidates give an index from 1 to 3 and not the placeholder at
    // 0.
    const Place at = lair ? *lair : candidates[static_cast<std::size_t>(vb::Int(vb::Rnd() * n) + 1)];
    Integer tx = at.x, ty = at.y;
    // Shifts the coordinates told to the player by up to 4 squares each way, while the calls below
    // use the true room.
    modBlurLocation(tx, ty, 5);
    std::string text = S + " fairly sure you may be able to find the creature known as '" + name + "' in the area of " +
                       vb::CStr(tx) + "," + vb::CStr(ty) + "," + vb::CStr(L) + ".";

    RoomGroups groups;
    RoomHeader header;
    monLoadRoomGroups(at.area, groups, header, L);
    bool present = false;
    for (long g = 0; g <= 3; ++g) present = present || (groups(g).MonsterIndex == monster && groups(g).Count > 0);
    GenerateRequest request;
    request.x = at.x;
    request.y = at.y;
    request.level = L;
    if (!present && monCheckGroupRegen(at.area, L)) {
        // Both rolls are drawn and either one is enough. A Frequency of 20 gives 1 - 0.8 * 0.95,
        // or 24 in 100.
        const bool common = vb::Rnd() * 100 < M.Frequency;
        const bool lucky = vb::Rnd() * 100 < 5;
        if (common || lucky) {
            GenerateRequest with = request;
            with.monster = monster;
            present = monGenerateGroups(at.area, with);
        }
    }
    // When the monster was not placed and the room is still due, it is filled by a request that
    // names no monster.
    if (!present && monCheckGroupRegen(at.area, L)) monGenerateGroups(at.area, request);
    // Certainty drops by 10 in 100 with each level: about 70 at level 3, and from level 10 on the
    // line is not told.
    if (vb::Rnd() * 100 > 10 * L)
        text += "\r" + S +
                (present ? " almost certain that this creature is currently at the location specified."
                         : " almost certain that this creature is not currently at the location specified.");
    if (vb::Rnd() * 100 < 75)
        text += "\r" + S + " also detecting that this creature is " + kelFrequencyWord(M.Frequency) +
                " seen among its type.";
    return text;
}

std::string itemSearch(const Mode& mode, Integer item) {
    const ItemRecord& I = gudtItems(item);
    const std::string name = I.Name;
    struct Carrier {
        Integer monster;
        bool picked;
        bool specific;
    };
    // Entry 0 is a placeholder, so a size of 1 means no carrier and the draws run from 1.
    std::vector<Carrier> carriers(1, Carrier{0, false, false});
    // Drawn once, so one search judges the whole monster table by the same width. With item level
    // 3 and a band of 2, treasure levels 3 to 5 fit.
    const Integer band = static_cast<Integer>(vb::Int(vb::Rnd() * 3));
    for (Integer m = 1; m <= giNumMonsters - 1; ++m) {
        const MonsterRecord& M = gudtMonsters(m);
        for (long s = 0; s <= 9; ++s) {
            const Integer v = M.Treasure(s);
            const bool ofType =
                v == I.ItemType && I.Rarity > 0 && M.TreasureLevel >= I.Level && M.TreasureLevel <= I.Level + band;
            // Values of -2 and below name a single item, shifted by 2: -7 means code 5. Other
            // values are compared as item types.
            bool specific = v <= -2 && -v - 2 == I.Code;
            if (specific)
                specific = mode.spell
                               ? std::abs(M.PowerLevel - gudtCharacters(mode.caster).DungeonLevel) <= mode.reach + 1
                               : I.Level < 13;
            // Added once per matching treasure slot, so a monster with several such slots is more
            // likely to be drawn.
            if (ofType || specific) carriers.push_back(Carrier{m, false, specific});
        }
    }
    if (carriers.size() == 1)
        return mode.S + " unable to sense the presense of a creature who specifically carries the item known as " +
               quoted(name) + ".";
    const Integer n = static_cast<Integer>(carriers.size() - 1);
    // Gives 0 to n, which the next lines bring to between 1 and 3 and no more than n.
    Integer k = vb::CInt(n - n * static_cast<double>(vb::Rnd()));
    if (k > 3) k = 3;
    if (k > n) k = n;
    if (k < 1) k = 1;
    std::string text = "The creature(s) known as ";
    for (Integer j = 0; j < k; ++j) {
        Carrier& c = carriers[static_cast<std::size_t>(vb::Int(vb::Rnd() * n) + 1)];
        // A repeated draw is skipped and not replaced, so fewer than k names may appear. The first
        // draw is always new, so at least one name is there.
        if (c.picked) continue;
        c.picked = true;
        text += gudtMonsters(c.monster).Name + (c.specific ? " (very strong) and " : " and ");
    }
    // Takes off the last " and ", which is five characters long.
    text = text.substr(0, text.size() - 5);
    return text + (mode.spell ? " come to you" : " come to me") + " as possible carriers for the item known as " +
           quoted(name) + ".";
}

}  // namespace

// Scales a spell level of 0 to 255 to a reach of 0 to 5; 100 gives 1.96 and rounds to 2. Callers
// allow one level more than the reach.
Integer kelLocateReach(Integer spellLevel) { return vb::CInt(spellLevel / 255.0 * 5); }

// Level 0 costs nothing and level 1 costs 91,889. The level must be above -1, because the
// logarithm of 0 has no finite value.
Long kelSeerFee(Integer level) { return vb::CLng(std::log(level + 1.0) * 132567.52 * level); }

// The bounds are inclusive: 15 is still "rarely", 16 is "uncommonly", and anything above 50 is
// "very commonly".
std::string kelFrequencyWord(Integer f) {
    if (f <= 2) return "almost never";
    if (f <= 8) return "very rarely";
    if (f <= 15) return "rarely";
    if (f <= 35) return "uncommonly";
    if (f <= 50) return "commonly";
    return "very commonly";
}

void modBlurLocation(Integer& x, Integer& y, Integer radius) {
    auto blur = [radius](Integer v) {
        // Tosses a coin for the direction, then draws a distance from 0 to radius - 1, anew for x
        // and for y.
        const bool down = vb::Int(2 * vb::Rnd()) == 1;
        const double by = vb::Int(vb::Rnd() * radius);
        return vb::CInt(down ? v - by : v + by);
    };
    x = blur(x);
    y = blur(y);
    // Keeps the result inside the level whose header is loaded, so that must be the level meant: 3
    // shifted down by 4 gives -1 and becomes 1.
    if (x < 1) x = 1;
    if (x > gudtLevelHeader.Columns) x = gudtLevelHeader.Columns;
    if (y < 1) y = 1;
    if (y > gudtLevelHeader.Rows) y = gudtLevelHeader.Rows;
}

// Returns false when no name is given, none or several match, or the payment fails. A refusal for
// distance, a declined fee and a failed roll return true. The second parameter is not used.
bool modLocateMonster(std::optional<Integer> pvCharIndex, std::optional<Integer>, std::optional<Integer> pvSpellLevel) {
    bool result = false;
    kelGuard("FRMCITYSEER:modLocateMonster", "!", [&] {
        const Mode mode = modeOf(pvCharIndex, pvSpellLevel);
        const std::string answer = kelAskQuestion("LOCATE MONSTER", "Name of the Monster?", "", QuestionMode::Inquiry);
        if (answer.empty()) return;
        // The search starts at 1, so monster 0 cannot be asked for. The plural is offered as a
        // second name.
        const Integer m = findByName(answer, 1, static_cast<Integer>(giNumMonsters - 1), [](Integer k) {
            MonsterGroup two;
            two.MonsterIndex = two.ShownIndex = k;
            return std::vector<std::string>{gudtMonsters(k).Name, monGroupName(giActiveChar, 2, two)};
        });
        if (m == -1) {
            vb::MsgBox(mode.S + " unable to locate a creature called '" + answer + "'.", vb::vbInformation, "Sorry!");
            return;
        }
        if (m == -2) {
            vb::MsgBox("The name provided is shared by more than one creature.", vb::vbInformation, "Sorry!");
            return;
        }
        result = true;
        const MonsterRecord& M = gudtMonsters(m);
        const Integer L = M.PowerLevel;
        // A caster on level 5 with reach 2 covers levels 2 to 8; the seer covers levels up to 12.
        const bool refused =
            mode.spell ? std::abs(L - gudtCharacters(mode.caster).DungeonLevel) > mode.reach + 1 : L > 12;
        if (refused) {
            vb::MsgBox(mode.spell
                           ? "Unfortunately, the creature " + quoted(M.Name) +
                                 " dwells beyond the reach of your powers.  Maybe if you were closer to the "
                                 "creature's level?"
                           : "Unfortunately, this creatur " + quoted(M.Name) + " dwells beyond the reach of my powers.",
                       vb::vbInformation, "Sorry!");
            return;
        }
        // The question ends with an opened quote and the bare name, because attempt() adds the
        // closing quote and the rest of the sentence.
        const Attempt a =
            attempt(mode, L, "Locate Monster", "I can sense the general presense of a creature known as '" + M.Name,
                    mode.S + " able to detect the presense of the creature " + quoted(M.Name) +
                        " starting somewhere on level " + vb::CStr(L) + ", but that is all.",
                    mode.S + " unable to locate a general place for the creature " + quoted(M.Name) +
                        ".  Another try may work, though.");
        result = a.result;
        if (!a.go) return;
        const std::string text = monsterSearch(mode, m);
        vb::MsgBox(text, vb::vbInformation, "Locate Monster");
        // The search left the monster's level loaded, so after a spell the caster's own level is
        // loaded again.
        if (mode.spell) kelmazLoadLevel(mode.caster);
    });
    return result;
}

bool modLocateItem(std::optional<Integer> pvCharIndex, std::optional<Integer>, std::optional<Integer> pvSpellLevel) {
    bool result = false;
    kelGuard("FRMCITYSEER:modLocateItem", "!", [&] {
        const Mode mode = modeOf(pvCharIndex, pvSpellLevel);
        const std::string answer = kelAskQuestion("LOCATE ITEM", "Name of the Item?", "", QuestionMode::Inquiry);
        if (answer.empty()) return;
        const Integer i = findByName(answer, 0, static_cast<Integer>(giNumItems - 1),
                                     [](Integer k) { return std::vector<std::string>{gudtItems(k).Name}; });
        if (i == -1) {
            vb::MsgBox(mode.S + " unable to locate an item by the name of '" + answer + "'.", vb::vbInformation,
                       "Sorry!");
            return;
        }
        if (i == -2) {
            vb::MsgBox("The name provided is shared by more than one item.", vb::vbInformation, "Sorry!");
            return;
        }
        result = true;
        const ItemRecord& I = gudtItems(i);
        const Integer L = I.Level;
        // Items of level 0 or below are not refused for distance; those of level -1 get their own
        // answer further down.
        const bool refused =
            mode.spell ? std::abs(L - gudtCharacters(mode.caster).DungeonLevel) > mode.reach + 1 && L > 0 : L > 12;
        if (refused) {
            vb::MsgBox(
                "Unfortunately, the item known as " + quoted(I.Name) + " is found on a level beyond the reach of " +
                    (mode.spell ? "your powers.  Maybe if you were closer to the starting level for finding this "
                                  "item..."
                                : "my powers."),
                vb::vbInformation, "Sorry!");
            return;
        }
        // Must come before the attempt, whose fee would take the logarithm of 0 for level -1.
        if (L == -1) {
            vb::MsgBox(mode.S + " sure that the item known as " + quoted(I.Name) +
                           " does exist, but where it is found is a mystery...",
                       vb::vbInformation, "Sorry!");
            return;
        }
        const Attempt a =
            attempt(mode, L, "Locate Item",
                    "I can sense the general presense of a creature who may carry the item known as '" + I.Name,
                    mode.S + " able to detect the item known as " + quoted(I.Name) +
                        " starting to be found somewhere on level " + vb::CStr(L) + ", but that is all.",
                    mode.S + " unable to locate a creature who may have the item known as " + quoted(I.Name) +
                        ".  Another try may work, though.");
        result = a.result;
        if (!a.go) return;
        kelSetBusyPointer(true);
        const std::string text = itemSearch(mode, i);
        vb::MsgBox(text, vb::vbInformation, "Locate Item");
        kelSetBusyPointer(false);
    });
    return result;
}

void kelSeerLocateCharacter() {
    // The answer comes back as a roster number in text form, with -1 for no character.
    const Integer roster =
        vb::CInt(vb::Val(kelAskQuestion("LOCATE CHARACTER", "Character's Name?", "", QuestionMode::Locate)));
    if (roster == -1) return;
    const Character found = kelReadRosterCharacter(roster);
    const Integer L = found.DungeonLevel;
    const std::string name = found.Name.trimmed();
    if (L == 0) {
        vb::MsgBox("Do you mock my abilities?!\rThey are here in the city!", vb::vbExclamation, "Seer");
        return;
    }
    // The full fee, without the halving and the random part used for monsters and items.
    Long fee = kelSeerFee(L);
    if (vb::MsgBox("I can feel their presense.  I will need " + FormatMoney(vb::Currency(fee), 0) +
                       " to attempt to locate " + name + ".\rIs this acceptable?",
                   vb::vbYesNo | vb::vbQuestion, "Try to Locate") == vb::vbNo)
        return;
    if (!kelcharPayGold(fee)) {
        vb::MsgBox("Not enough gold!", vb::vbExclamation, "Locate Character");
        return;
    }
    const Integer r = static_cast<Integer>(vb::Int(vb::Rnd() * 100) + 1);
    std::string text;
    // On level 10 a roll of 30 or more gives the exact place (71 in 100), 20 to 29 gives just the
    // level (10 in 100), and below 20 gives nothing (19 in 100).
    if (r >= 3 * L) {
        text = "I have detected " + quoted(name) + " at: " + vb::CStr(found.X) + "," + vb::CStr(found.Y) + "," +
               vb::CStr(L) + ".";
        if (found.Status > 0) text += "\rI also feel that they are among the dead.";
    } else if (r + 10 < 3 * L) {
        text = "I cannot locate " + quoted(name) + ".  Another try may work, though.";
    } else {
        text = "I can detect them somewhere on level " + vb::CStr(L) + ", but I've lost connection.";
    }
    vb::MsgBox(text, vb::vbInformation, "Seer");
}

}  // namespace keldar
