// Guild titles, his/her, "You were" and the statistic message.
#include <gtest/gtest.h>

#include <set>

#include "characters/wording.h"
#include "tests/characters/rules_fixture.h"

using namespace keldar;

namespace {

using Lines = std::vector<std::string>;

// Pins the exact texts built from a character's record: guild titles, pronouns, subjects and
// statistic messages. Titles depend on the current guild and the level held in it, so one helper
// sets both before asking. The other wordings also depend on the size of the party: a lone
// character is addressed as "you", while in a larger party the name is quoted. Functions that
// return text are compared directly, and the statistic message is read from the fixture's recorded
// messages.
class Wording : public test::RulesTest {
protected:
    // Sets both the current guild and the level in that same guild, as the title is taken from the
    // pair. The member keeps these values, so calls may come in any order.
    std::string title(vb::Integer guild, vb::Integer level) {
        member(0).Guild = guild;
        member(0).Guilds(guild).Level = level;
        return kelcharGetTitle(0);
    }
};

// Mostly levels at or just below a rung: guild 0 is still "Vagrant" at 9 and "Drifter" from 10. A
// negative level falls to the lowest rung.
TEST_F(Wording, TitleLadderBoundaries) {
    struct Case {
        vb::Integer guild, level;
        const char* title;
        // clang-format off
    } cases[] = {
        {0, -5, "Vagrant"},    {0, 9, "Vagrant"},        {0, 10, "Drifter"},         {0, 220, "Master Nomad"},
        {1, 229, "Master Swordsman"}, {1, 230, "Warlord"}, {2, 49, "Defender"},      {2, 210, "Master of the Guard"},
        {3, 219, "Weapons Master"}, {3, 220, "Death Master"}, {4, 69, "Criminal"},   {4, 210, "Master Villain"},
        {5, 229, "Seeker"},    {5, 230, "Master Seeker"}, {6, 239, "Master Thief"},   {6, 240, "Master of Shadows"},
        {7, 284, "Scavenger"}, {7, 285, "Master Scavenger"}, {8, 259, "Arch-Mage"},   {8, 260, "Master of Magic"},
        {9, 239, "Master Sorcerer"}, {9, 240, "Master of Elements"}, {10, 69, "SoothSayer"}, {10, 230, "Master Adept"},
        {11, 249, "Raiser of the Dead"}, {11, 250, "Master Healer"},
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.guild) + "/" + std::to_string(k.level));
        EXPECT_EQ(title(k.guild, k.level), k.title);
    }
    // The number of different titles per guild. A set ignores order and repeats, so this catches a
    // missing or surplus title, and the ladder comparison below catches one at the wrong level.
    const size_t rungs[12] = {13, 13, 10, 9, 12, 14, 15, 11, 10, 10, 9, 9};
    for (vb::Integer g = 0; g < 12; ++g) {
        std::set<std::string> seen;
        // 400 lies well above the highest rung, 285 in guild 7, so the top title of every guild is
        // reached.
        for (vb::Integer L = 0; L <= 400; ++L) seen.insert(title(g, L));
        EXPECT_EQ(seen.size(), rungs[g]) << "guild " << g;
    }
    // The fixture's guild table runs to index 12, but the ladders end at guild 11, so the title is
    // empty.
    EXPECT_EQ(title(12, 50), "");

    // Every rung, by the first level that bears it.
    const char* ladders[12] = {
        "0 Vagrant|10 Drifter|20 Vagabond|30 Wanderer|40 Traveller|50 Wayfarer|60 Rover|80 Pioneer|100 Pilgrim|"
        "130 Journeyor|150 Voyager|190 Nomad|220 Master Nomad",
        "0 Bravo|10 Soldier|20 Fighter|30 Mercenary|50 Swordsman|70 Duelist|90 Gladiator|120 Combatant|140 Hero|"
        "160 Swashbuckler|180 Master Hero|200 Master Swordsman|230 Warlord",
        "0 Guard|10 Sentry|20 Defender|50 Protector|80 Sentinel|100 Guardian|120 Knight|150 Champion|180 Paladin|"
        "210 Master of the Guard",
        "0 Apprentice|10 Student|20 Mentor|40 Teacher|70 Instructor|90 Assassin|120 Shogun|150 Weapons Master|"
        "220 Death Master",
        "0 Rascal|10 Knave|20 Trickster|30 Scoundrel|40 Miscreant|50 Criminal|70 Ruffian|90 Convict|120 Murderer|"
        "150 Villain|180 Evil Being|210 Master Villain",
        "0 Apprentice|10 Journeyman|20 Guide|30 Searcher|40 Tracer|60 Hunter|80 Navigator|100 Explorer|"
        "120 Infiltrator|140 Adventurer|160 Delver|180 Questor|200 Seeker|230 Master Seeker",
        "0 Footpad|10 Sneak|20 Pickpocket|30 Trickster|40 Cutpurse|50 Robber|60 Swindler|80 Shyster|100 Convict|"
        "120 Criminal|140 Thief|160 Racketeer|180 Kingpin|200 Master Thief|240 Master of Shadows",
        "0 Rogue|10 Scrounger|20 Forager|30 Acquirer|40 Plunderer|70 Pillager|100 Ransacker|140 Marauder|180 Mugger|"
        "220 Scavenger|285 Master Scavenger",
        "0 Apprentice|10 Enchanter|30 Charmer|50 Conjuror|80 Illusionist|120 Magician|150 Mage|180 Spellbinder|"
        "230 Arch-Mage|260 Master of Magic",
        "0 Alchemist|10 Warlock|30 Sorcerer|50 Necromancer|70 Element Mage|90 Fire Master|120 Master of Electricity|"
        "150 Earth Shaker|170 Master Sorcerer|240 Master of Elements",
        "0 Prophet|10 Diviner|40 SoothSayer|70 Theurgist|100 Thaumaturgist|130 Wizard|160 Adept|190 Master Wizard|"
        "230 Master Adept",
        "0 Apprentice|10 Medic|30 Benefactor|60 Altruist|90 Healer|120 Shaman|150 Magus|200 Raiser of the Dead|"
        "250 Master Healer",
    };
    for (vb::Integer g = 0; g < 12; ++g) {
        // The empty start value differs from the title at level 0, so the first rung is always
        // written.
        std::string ladder, last;
        for (vb::Integer L = 0; L <= 400; ++L) {
            const std::string t = title(g, L);
            // Levels within a rung are skipped. For guild 0, levels 1 to 9 add nothing and level
            // 10 adds "|10 Drifter". A title that came back at a higher level would be written
            // again and break the match.
            if (t == last) continue;
            ladder += (ladder.empty() ? "" : "|") + std::to_string(L) + " " + t;
            last = t;
        }
        EXPECT_EQ(ladder, ladders[g]) << "guild " << g;
    }
}

TEST_F(Wording, PossessiveAndSubject) {
    member(0).Sex = 0;
    EXPECT_EQ(kelcharHisHer(0), "his");
    // 2 gives "her", and so does 1 in the statistic messages below; 0 gives "his".
    member(0).Sex = 2;
    EXPECT_EQ(kelcharHisHer(0), "her");
    EXPECT_EQ(kelcharYouWere(0), "You were");
    // A second member is enough to change the subject from "You were" to the quoted name, for the
    // same character.
    partyOf(2);
    EXPECT_EQ(kelcharYouWere(0), "\"Ann\" was");
}

// The sign of the change picks "increased" or "decreased" and the number is printed without it: -3
// reads "decreased by 3".
TEST_F(Wording, StatisticMessages) {
    struct Case {
        int members;
        vb::Integer sex, stat, change;
        const char* line;
        // clang-format off
    } cases[] = {
        {1, 0, 0, 2, "Your Strength has increased by 2."},
        {1, 0, 5, -3, "Your Dexterity has decreased by 3."},
        {2, 1, 2, -1, "\"Ann\" had her Wisdom decreased by 1."},
        {2, 0, 3, 4, "\"Ann\" had his Constitution increased by 4."},
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        // Sets the party size each time, since it decides between "Your" and the quoted name with
        // his or her.
        partyOf(k.members);
        member(0).Sex = k.sex;
        // Messages pile up over the cases, and the comparison expects a single line.
        messages.clear();
        kelcharStatRaiseMessage(0, k.stat, k.change);
        EXPECT_EQ(messages, (Lines{k.line}));
    }
    messages.clear();
    // A change of 0 says nothing at all, not "increased by 0".
    kelcharStatRaiseMessage(0, 1, 0);
    EXPECT_TRUE(messages.empty());
    // There is no statistic 9. The subscript error is trapped inside the call, so no half-built
    // message appears and the error log is the one place where it shows.
    kelcharStatRaiseMessage(0, 9, 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_NE(errorLog().find("Error 'Subscript out of range' occurred in MAINMOD2:kelcharStatRaiseMessage."),
              std::string::npos);
}

}  // namespace
