// Leaving a game for the main menu: the party saved and broken up, the leader remembered for the
// next start; and the closing and the next start when the party file cannot be opened.
#include <gtest/gtest.h>

#include "characters/game_flow.h"
#include "characters/party.h"
#include "characters/party_file.h"
#include "platform/vb/vb.h"
#include "shell/enter_game.h"
#include "shell/frmMenu.h"
#include "startup/registry_settings.h"
#include "startup/vocabulary.h"
#include "tests/characters/party_fixture.h"
#include "tests/support/game_folder.h"

using namespace keldar;

namespace {

using Names = std::vector<std::string>;

class Party : public test::PartyTestOn<test::GameFolderTest> {};

TEST_F(Party, LeavingTheGameSavesAndRemembersTheLeader) {
    auto setting = [] { return regGetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "Character", REG_SZ); };
    auto set = [](const std::string& v) { regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "Character", REG_SZ, v); };
    struct Case {
        bool preload;
        const char* before;
        const char* after;
    } cases[] = {{true, "", "Ann"}, {false, "Ann", ""}, {false, "Bo", "Bo"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.before);
        partyOf(1);
        join({character("B")});
        leader().Options(kPreloadOption) = k.preload ? vb::True : vb::False;
        leader().Gold = vb::Currency(77);
        set(k.before);
        gbInGame = true;
        kelOutOfGame();
        EXPECT_FALSE(gbInGame);
        EXPECT_EQ(setting(), k.after);
        EXPECT_EQ(partyNames(), (Names{"Ann"}));
        EXPECT_TRUE(frmMenu.isLoaded());
        frmMenu.Unload();
        EXPECT_EQ(partyFile(), (Names{"1", "Ann", "B", "", ""}));
        EXPECT_EQ(stored("Ann").Gold, vb::Currency(77));
    }

    // Closing the program with a lone character forgets its party entry.
    gbInGame = true;
    kelDisbandParty();
    EXPECT_EQ(partyFile(), (Names{"1", "", "", "", ""}));

    // A party is remembered and broken up, the leader left alone.
    join({character("B")});
    messages.clear();
    kelDisbandParty();
    EXPECT_EQ(messages, (Names{"Disbanding Party..."}));
    EXPECT_EQ(partyFile(), (Names{"1", "Ann", "B", "", ""}));
    EXPECT_EQ(partyNames(), (Names{"Ann"}));

    // A party file that cannot be opened: the save reports it and the closing says so in a box; the
    // next game starts with nobody loaded and a box of its own.
    vb::Kill(path("DATA/KDATA12.KEL"));
    vb::MkDir(path("DATA/KDATA12.KEL"));
    join({character("B")});
    dialogs->clear();
    kelDisbandParty();
    EXPECT_NE(errorLog().find("' in MULTIMOD:kelmulSaveParty\""), std::string::npos) << errorLog();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].title, "Error!");
    EXPECT_EQ(dialogs->shown[0].prompt, "Error saving party!");
    EXPECT_EQ(dialogs->shown[0].icon(), vb::vbExclamation);
    EXPECT_EQ(partyNames(), (Names{"Ann"}));
    dialogs->clear();
    kelmulLoadParty();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].title, "Error!");
    EXPECT_EQ(dialogs->shown[0].prompt.rfind("Error '", 0), 0u);
    EXPECT_TRUE(dialogs->shown[0].prompt.ends_with("' occurred in MULTIMOD:kelmulLoadParty"))
        << dialogs->shown[0].prompt;
    EXPECT_EQ(partyNames(), (Names{"Ann"}));
    vb::RmDir(path("DATA/KDATA12.KEL"));
}

}  // namespace
