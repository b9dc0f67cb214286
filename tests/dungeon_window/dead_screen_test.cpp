// The dead character's screen in the dungeon window, and the wait button.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>

#include "characters/dead_choices.h"
#include "characters/death.h"
#include "city/windows/frmCityMain.h"
#include "dungeon/windows/dungeon_windows.h"
#include "dungeon/windows/frmDungeonMain.h"
#include "platform/forms/testing.h"
#include "tests/dungeon_window/dungeon_fixture.h"

namespace keldar::test {
namespace {

// Puts the first member into a fixed state before the dungeon window is loaded. Each test then
// changes the status to what it needs.
class DeadScreen : public InDungeonTest {
protected:
    void SetUp() override {
        InDungeonTest::SetUp();
        Character& c = member(0);
        c.Guilds(0).Level = 7;
        c.Gold = vb::Currency(90000);
        c.Stats(3) = 12;  // the morgue's chance: 98
        kelLoadDungeonWindow();
    }
};

TEST_F(DeadScreen, ALoneDeadCharacterWaitsIsRaisedAndPlaysOn) {
    frmDungeonMainForm& w = *frmDungeonMain;
    // The status has to be set first: kelcharIsDead reacts to it and puts up the screen that the
    // checks below examine.
    kelcharSetDead(0, kStatusDead);
    kelcharIsDead(0);
    EXPECT_TRUE(w.lblDead.Visible());
    EXPECT_GT(w.lblDead.Width(), 150);  // across the view (pixels)
    EXPECT_EQ(w.lblDead.Caption(), "Dead");
    EXPECT_TRUE(w.cmdWait.Visible());
    EXPECT_EQ(w.cmdWait.Caption(), "&Wait for Rescue");
    EXPECT_FALSE(w.picMonsters.Visible());
    EXPECT_FALSE(w.timCombat.Enabled());
    EXPECT_EQ(w.txtSquareInfo.Text(),
              "You are Dead.  You may be resurrected by the morgue or a character, wait for rescue, or run another "
              "character.");
    // Lets pending events run, so that a snapshot shows the finished window. The picture is saved
    // only if the variable names a file.
    vb::testing::flush();
    if (const char* out = std::getenv("KELDAR_DEAD_SCREEN_SNAPSHOT"))
        vb::testing::grab(w).save(QString::fromLocal8Bit(out));

    // Drops the boxes recorded so far, so that boxes[0] is the first one after the click. The
    // answers are queued beforehand because the whole rescue runs inside that click, and they are
    // used in order.
    dialogs->clear();
    dialogs->answer(vb::vbOK);
    dialogs->answer(vb::vbYes);
    // Found on the first day; the days passing in the world and the morgue's rolls draw from a fixed seed.
    vb::Randomize(7);
    vb::ScriptRnd({0.0f});
    vb::testing::click(w.cmdWait);
    // Keeps the message boxes only, each as "title: prompt", so that other kinds of dialog do not
    // shift the positions checked below.
    std::vector<std::string> boxes;
    for (const vb::ShownBox& b : dialogs->shown)
        if (b.kind == "MsgBox") boxes.push_back(b.title + ": " + b.prompt);
    // On failure the list of boxes is printed, which shows how far the rescue got.
    EXPECT_EQ(member(0).Status, 0) << ::testing::PrintToString(boxes);
    EXPECT_EQ(member(0).Hits, member(0).MaxHits);
    EXPECT_EQ(member(0).DungeonLevel, 0);
    // The click has unloaded the dungeon window, so w must not be used from here on.
    EXPECT_FALSE(kelIsDungeonWindowLoaded());
    EXPECT_TRUE(frmCityMain.isLoaded());
    // ASSERT, because the lines below index into the list and would otherwise read past its end.
    ASSERT_GE(boxes.size(), 3u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0], "Wait for Rescue: You have been found after 1 day(s)!");
    // The 23 characters are the title, which has 22, and the colon. The prompt after it is left
    // open.
    EXPECT_EQ(boxes[1].substr(0, 23), "Welcome to the morgue!:");
    // How many boxes come before this one is not fixed, so it is searched for instead of read at a
    // position.
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), "Raise Info: Success!"), boxes.end());
}

TEST_F(DeadScreen, AnAcceptedOfferResumesPlayInTheDungeon) {
    frmDungeonMainForm& w = *frmDungeonMain;
    Character& c = member(0);
    // The offer must already be stored when kelcharIsDead runs, since it is asked about there and
    // answered with the queued Yes.
    c.RaiseKind = 20;
    c.RaiseChance = 50;
    c.RaiserName = std::string("Cid");
    kelcharSetDead(0, kStatusDead);
    dialogs->clear();
    dialogs->answer(vb::vbYes);
    vb::ScriptRnd({0.1f});  // the roll: 10, not above 50
    kelcharIsDead(0);
    EXPECT_EQ(c.Status, 0);
    // This raise leaves a single hit point, where the morgue restored all of them, and the
    // character stays on the dungeon level.
    EXPECT_EQ(c.Hits, 1);
    EXPECT_EQ(c.DungeonLevel, 1);
    EXPECT_TRUE(kelIsDungeonWindowLoaded());
    // The normal view has to come back completely: the label and button go away, the monsters are
    // shown again and both timers run.
    EXPECT_FALSE(w.lblDead.Visible());
    EXPECT_FALSE(w.cmdWait.Visible());
    EXPECT_TRUE(w.picMonsters.Visible());
    EXPECT_TRUE(w.timCombat.Enabled());
    EXPECT_TRUE(w.timAilment.Enabled());
}

TEST_F(DeadScreen, RockOffersNoWaiting) {
    frmDungeonMainForm& w = *frmDungeonMain;
    // The same call shows the screen, but this status gives another caption and text, and no
    // button to wait with.
    kelcharSetDead(0, kStatusRock);
    kelcharIsDead(0);
    EXPECT_EQ(w.lblDead.Caption(), "Rock");
    EXPECT_FALSE(w.cmdWait.Visible());
    EXPECT_EQ(w.txtSquareInfo.Text(),
              "You are Dead.  You must be summoned out of the Rock before you can be resurrected.");
}

}  // namespace
}  // namespace keldar::test
