// The party file: saving, rewriting, blanking and reusing entries; auto-loading and its refusals.
#include <gtest/gtest.h>

#include "startup/data_dump.h"
#include "tests/characters/party_fixture.h"

using namespace keldar;

namespace {

using Names = std::vector<std::string>;

class PartyFile : public test::PartyTest {};

TEST_F(PartyFile, EntriesAreWrittenRewrittenBlankedAndReused) {
    ASSERT_TRUE(kelmulSaveParty(vb::True));  // a new file, a lone character
    EXPECT_EQ(partyFile(), (Names{"1", "Ann", "", "", ""}));

    join({character("Bo"), character("Cy")});
    ASSERT_TRUE(kelmulSaveParty(vb::True));  // rewritten in place
    EXPECT_EQ(partyFile(), (Names{"1", "Ann", "Bo", "Cy", ""}));

    partyOf(1);
    leader().Name = "Dee";
    ASSERT_TRUE(kelmulSaveParty(vb::True));  // appended
    EXPECT_EQ(partyFile(), (Names{"2", "Ann", "Bo", "Cy", "", "Dee", "", "", ""}));

    leader().Name = "Ann";
    ASSERT_TRUE(kelmulSaveParty(vb::False));  // blanked
    EXPECT_EQ(partyFile(), (Names{"2", "", "", "", "", "Dee", "", "", ""}));
    const std::string before = readFile("DATA/KDATA12.KEL");
    ASSERT_TRUE(kelmulSaveParty(vb::False));  // no entry: nothing written
    ASSERT_TRUE(kelmulSaveParty(5));          // neither -1 nor 0: nothing written
    EXPECT_EQ(readFile("DATA/KDATA12.KEL"), before);

    leader().Name = "ann";  // a name is matched exactly
    ASSERT_TRUE(kelmulSaveParty(vb::True));
    EXPECT_EQ(partyFile(), (Names{"2", "ann", "", "", "", "Dee", "", "", ""}));
    leader().Name = "Eve";
    ASSERT_TRUE(kelmulSaveParty(vb::True));
    EXPECT_EQ(partyFile(), (Names{"3", "ann", "", "", "", "Dee", "", "", "", "Eve", "", "", ""}));
    EXPECT_EQ(readFile("DATA/KDATA12.KEL").size() % kPartyRecordLength, 0u);

    // keldump reads it back whole, and finds it damaged when it is cut short or counts too many.
    const std::string file = readFile("DATA/KDATA12.KEL");
    DumpResult whole = dumpDataFile("KDATA12.KEL", file);
    EXPECT_TRUE(whole.damage.empty()) << whole.text;
    EXPECT_NE(whole.text.find("Entries(2).Members(0)=\"Eve\""), std::string::npos) << whole.text;
    std::string more = file;
    more[0] = 4;
    for (const std::string& damaged : {file.substr(0, file.size() - 1), more})
        EXPECT_FALSE(dumpDataFile("KDATA12.KEL", damaged).damage.empty());
}

TEST_F(PartyFile, AutoLoadJoinsOnlyMembersThatCanStillJoin) {
    Character dead = character("Cy");
    dead.Status = 1;
    dead.Alignment = 2;  // evil as well: only the first refusal is told
    Character away = character("Dee");
    away.Area = 4;
    Character evil = character("Eve");
    evil.Alignment = 2;
    Character neutral = character("Fay");
    neutral.Alignment = 1;
    for (const Character& c : {character("Bo"), dead, away, evil, neutral}) store(c);
    writePartyFile({"Ann", "Bo", "Cy", "Gone", "Ann2", "", "", ""});
    kelmulLoadParty();
    EXPECT_EQ(partyNames(), (Names{"Ann", "Bo"}));
    EXPECT_EQ(messages, (Names{"AUTOLOAD PARTY: \"Bo\" is now a member of your party.",
                               "AUTOLOAD PARTY: \"Cy\" is dead!  Can't join!",
                               "An error occurred auto-loading \"Gone\".  Has the character been deleted?"}));

    messages.clear();
    partyOf(1);
    writePartyFile({"Ann", "Dee", "Eve", "Fay"});
    kelmulLoadParty();
    EXPECT_EQ(partyNames(), (Names{"Ann", "Fay"}));
    EXPECT_EQ(messages, (Names{"AUTOLOAD PARTY: \"Dee\" is not here anymore!",
                               "AUTOLOAD PARTY: \"Eve\" is oppositely aligned to one or more members of the party!",
                               "AUTOLOAD PARTY: \"Fay\" is now a member of your party."}));

    messages.clear();
    partyOf(1);
    leader().Status = 1;  // a dead leader takes nobody along
    kelmulLoadParty();
    EXPECT_EQ(partyNames(), (Names{"Ann"}));
    EXPECT_TRUE(messages.empty());
}

}  // namespace
