// The monster area of the dungeon window: groups in a row under their labels, the mood picture,
// the action line, the chest and its trap label, the final adversary's view.
#include <cmath>

#include "monsters/chest.h"
#include "platform/forms/colors.h"
#include "tests/monster_display/area_fixture.h"

using namespace keldar;

namespace {

class MonsterArea : public test::AreaTest {
protected:
    // Each entry: a group slot and its monster x 100 + count.
    using Groups = std::vector<std::pair<vb::Integer, vb::Integer>>;
    // Replaces the whole room, so slots not listed are empty. An entry {3, 306} puts six of
    // monster 3 (306 / 100 and 306 % 100) in slot 3, which limits counts to 99.
    void room(const Groups& groups, vb::Integer hostile = 1) {
        gudtRoomGroups = RoomGroups{};
        for (auto [at, monsterAndCount] : groups)
            gudtRoomGroups(at) =
                group(static_cast<vb::Integer>(monsterAndCount / 100), static_cast<vb::Integer>(monsterAndCount % 100));
        // Set after the loop, because filling slot 0 there would overwrite it. The attitude of the
        // encounter is carried by slot 0 alone.
        gudtRoomGroups(0).Hostile = hostile;
    }
    double centre() { return area().picMonsters.ScaleWidth() / 2.0; }
    // Gives the mean of each colour channel over the whole image, so that two images of different
    // sizes can be compared. The image must not be empty, since the sums are divided by its pixel
    // count.
    static QColor average(const QImage& img) {
        double r = 0, g = 0, b = 0;
        const double n = static_cast<double>(img.width()) * img.height();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                r += qRed(p), g += qGreen(p), b += qBlue(p);
            }
        return QColor(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n));
    }
    bool sameImage(const QImage& a, int picture) { return a == kelServerPicture(static_cast<vb::Integer>(picture)); }
};

// The row is centred on the area and has one box for each group present. Empty slots take no room,
// but a label keeps the number of its slot.
TEST_F(MonsterArea, GroupsStandSideBySideUnderTheirLabels) {
    struct Case {
        const char* shot;
        Groups groups;
        std::vector<std::string> labels;  // "" hidden
    } cases[] = {
        {"one-group", {{0, 104}}, {"1. 4 Zombies", "", "", ""}},
        {"three-groups", {{0, 102}, {1, 201}, {3, 306}}, {"1. 2 Zombies", "2. 1 Orc", "", "4. 6 Rats"}},
        {"four-groups",
         {{0, 102}, {1, 203}, {2, 301}, {3, 305}},
         {"1. 2 Zombies", "2. 3 Orcs", "3. 1 Rat", "4. 5 Rats"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        room(c.groups);
        monShowMonsters(18);
        const double n = static_cast<double>(c.groups.size());
        int k = 0;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(label(i).Visible(), !c.labels[static_cast<std::size_t>(i)].empty()) << i;
            if (c.labels[static_cast<std::size_t>(i)].empty()) continue;
            EXPECT_EQ(label(i).Caption(), c.labels[static_cast<std::size_t>(i)]);
            // k advances only for visible labels. With groups in slots 0, 1 and 3 the left edges
            // are centre - 1.5, - 0.5 and + 0.5 boxes, so slot 3 takes the third place although
            // its label reads "4.".
            const double left = centre() - box() * n / 2 + box() * k++;
            EXPECT_NEAR(label(i).Left(), left, 0.5) << i;
            EXPECT_NEAR(label(i).Width(), box(), 0.5);
            EXPECT_TRUE(drawnAt(left)) << i;
        }
        EXPECT_EQ(giMonsterPicsShown, static_cast<vb::Integer>(n));
        EXPECT_TRUE(area().timCombat.Enabled());
        // Showing the groups also starts the fight: the timer runs and the first group is the
        // target.
        EXPECT_EQ(gudtCombatActions(0).TargetGroup, 0);
        EXPECT_TRUE(area().imgMood.Visible());
        shot(c.shot);
    }
}

// A GroupSize of 1 drops the number from the caption. Without it the same single monster reads "1.
// 1 Orc", as in the three-groups case above.
TEST_F(MonsterArea, LabelsOfSolitaryKindsHaveNoCount) {
    gudtMonsters(2).GroupSize = 1;
    room({{0, 201}});
    monShowMonsters(18);
    EXPECT_EQ(label(0).Caption(), "1. Orc");
}

// Slot 0 holds the adversary and slot 1 the zombies, yet only one picture counts as shown and the
// zombies stand in the middle as if alone. The adversary shows itself in the mood picture and in
// the first-person view instead.
TEST_F(MonsterArea, TheFinalAdversaryTakesNoPlaceInTheRow) {
    gudtMonsters(2).Code = kFinalAdversaryCode;
    room({{0, 201}, {1, 102}});
    monShowMonsters(18);
    EXPECT_EQ(giMonsterPicsShown, 1);
    EXPECT_NEAR(label(1).Left(), centre() - box() / 2, 0.5);
    EXPECT_TRUE(drawnAt(centre() - box() / 2));
    // This is the box directly to the left of the centred one. Anything drawn there would mean
    // that the adversary had been given a place of its own.
    EXPECT_FALSE(drawnAt(centre() - 1.5 * box()));
    EXPECT_TRUE(sameImage(area().imgMood.Picture(), 1500));
    // Its picture stands in for the whole first-person view.
    monShowSpecialView(kFinalAdversaryCode);
    const QImage& view = area().picMaze2.persistentImage();
    // The server's number for a monster's picture is its Picture field plus 499. Averages are
    // compared with a tolerance of 4, so view and picture need not have the same size or match
    // pixel for pixel.
    const QImage picture = kelServerPicture(static_cast<vb::Integer>(gudtMonsters(2).Picture + 499));
    const QColor a = average(view), b = average(picture);
    EXPECT_NEAR(a.red(), b.red(), 4);
    EXPECT_NEAR(a.green(), b.green(), 4);
    EXPECT_NEAR(a.blue(), b.blue(), 4);
}

// Protections(1) makes the monster invisible and the leader's Conditions(5) lets the party see it.
// The label is shown either way; only the picture depends on being seen.
TEST_F(MonsterArea, AnInvisibleMonsterLeavesABlankBoxUnlessItIsSeen) {
    gudtMonsters(3).Protections(1) = 1;
    for (vb::Integer sees : {0, 1}) {
        SCOPED_TRACE(sees);
        gudtCharacters(0).Conditions(5) = sees;
        room({{0, 302}});
        // The area is not cleared while the row stays the same, so each pass wipes it by hand to
        // keep an earlier drawing from being taken for a new one.
        area().picMonsters.Cls();
        monShowMonsters(18);
        EXPECT_TRUE(label(0).Visible());
        EXPECT_EQ(drawnAt(centre() - box() / 2), sees != 0);
    }
}

TEST_F(MonsterArea, TheAreaClearsOnlyWhenTheRowChanges) {
    room({{0, 102}});
    monShowMonsters(18);
    // A white dot serves as the marker. It survives a second call with the same row, and is wiped
    // once a second group changes the row.
    area().picMonsters.PSet(2, 2, vb::vbWhite);
    monShowMonsters(18);
    EXPECT_EQ(area().picMonsters.Point(2, 2), vb::vbWhite);
    room({{0, 102}, {1, 301}});
    monShowMonsters(18);
    EXPECT_EQ(area().picMonsters.Point(2, 2), test::kAreaBack);
}

TEST_F(MonsterArea, NoFightWithoutGroupsOrWithTheLoneLeaderDead) {
    room({{0, 102}});
    // The timer is switched on beforehand, so finding it off shows that the call stopped it. The
    // group is still in the room; the dead leader of a party of one is what hides the labels and
    // ends the fight.
    area().timCombat.setEnabled(true);
    gudtCharacters(0).Status = 1;
    monShowMonsters(18);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(label(i).Visible());
    EXPECT_FALSE(area().timCombat.Enabled());
    EXPECT_EQ(gudtCombatActions(0).TargetGroup, -1);

    // In the city the labels follow the groups, but the fight is left alone.
    gudtCharacters(0).Status = 0;
    // Level 0 is the city. The leader lives again, so the label returns, but the timer stays off
    // and the target stays at the -1 left by the first half.
    gudtCharacters(0).DungeonLevel = 0;
    area().timCombat.setEnabled(false);
    monShowMonsters(18);
    EXPECT_TRUE(label(0).Visible());
    EXPECT_FALSE(area().timCombat.Enabled());
    EXPECT_EQ(gudtCombatActions(0).TargetGroup, -1);
}

// Picture 1501 goes with a peaceful first group and 1505 with a hostile one. An empty room both
// hides the control and drops its picture, so no old mood is left behind.
TEST_F(MonsterArea, TheMoodFollowsTheEncounter) {
    for (vb::Integer hostile : {0, 1}) {
        room({{0, 102}}, hostile);
        monShowMood();
        EXPECT_TRUE(sameImage(area().imgMood.Picture(), hostile ? 1505 : 1501)) << hostile;
    }
    room({});
    monShowMood();
    EXPECT_FALSE(area().imgMood.Visible());
    EXPECT_TRUE(area().imgMood.Picture().isNull());
}

// A party of one is addressed as "You", while a larger one names the leader. A spell number of 0
// or more would be a chosen spell: with spell 2 the line names Fire Bolt even though Action is
// still 1, and -1 leaves the action's own name.
TEST_F(MonsterArea, TheActionLineAndTheTargetBorder) {
    gudtSpells.ReDim(0, 3);
    gudtSpells(2).Name = "Fire Bolt";
    struct Case {
        int members;
        vb::Integer action, spell, target;
        const char* line;
        vb::Integer bordered;
    } cases[] = {
        {1, 1, -1, 1, "You currently have [Fight] selected.", 1},
        {2, 2, -1, 1, "\"Ann\" currently has [Defend] selected.", 1},
        {1, 1, 2, 1, "You currently have [Cast \"Fire Bolt\"] selected.", 1},
        {1, 1, -1, 2, "You currently have [Fight] selected.", 0},   // an emptied group: the first live one
        {1, 1, -1, -1, "You currently have [Fight] selected.", 0},  // none chosen yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The leader's record is kept while the party grows or shrinks, so the second case needs
        // only a blank second member to change the wording.
        gudtCharacters.ReDimPreserve(c.members - 1);
        room({{0, 102}, {1, 301}});
        gudtCombatActions(0).Action = c.action;
        gudtCombatActions(0).Spell = c.spell;
        gudtCombatActions(0).TargetGroup = c.target;
        monShowCursor();
        EXPECT_EQ(area().lblCombat.Caption(), c.line);
        // The cursor call also repairs the target. A target of 2 (an empty slot) or -1 becomes 0,
        // the first live group, and the border follows the corrected value.
        EXPECT_EQ(gudtCombatActions(0).TargetGroup, c.bordered);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(label(i).BorderStyle(), i == c.bordered ? 1 : 0) << i;
    }
    room({});
    monShowCursor();
    EXPECT_EQ(area().lblCombat.Caption(), "");
}

// Sets up a leader whose thieving chance is exactly 45, so that tests can place rolls right on
// either side of a limit.
class ChestDisplay : public MonsterArea {
protected:
    void SetUp() override {
        MonsterArea::SetUp();
        // Thieving 45 at a level-1 chest: guild level 14 and factor 2, Dexterity 40, Wisdom 20.
        giNumGuilds = 1;
        gudtGuilds.ReDim(0, 1);
        gudtGuilds(0).AbilityFactors(0) = 2;
        Character& c = gudtCharacters(0);
        c.Guild = 0;
        c.Guilds(0).Level = 14;
        c.Stats(5) = 40;
        c.Stats(2) = 20;
        gudtRoomHeader = RoomHeader{2, 1, vb::Currency(100), 1, 0};  // a chest with poison gas
        giLoadedRoom = 18;
    }
    // The label sits inside picTrap, so both must be visible for a reading to be on show; an empty
    // string stands for no reading.
    std::string trapLabel() {
        return area().picTrap.Visible() && area().lblTrap.Visible() ? area().lblTrap.Caption() : "";
    }
};

TEST_F(ChestDisplay, TheTrapLabelTellsTheReading) {
    // The reading is 64: good, so the real trap for rolls up to 64; above, a name drawn at random.
    struct Case {
        // The first draw decides whether the reading is right and the second picks a wrong name.
        // There are 18 trap names, so 13.5 / 18 lands in the middle of number 13, Acid Spray,
        // clear of rounding at either edge.
        vb::Single roll, name;
        const char* label;
    } cases[] = {
        {roll(64), 0.0f, "Poison Gas (Good Idea (45%))"},
        {roll(65), 13.5f / 18, "Acid Spray (Good Idea (45%))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        gudtRoomHeader.ChestMonster = c.roll == cases[0].roll ? 1 : 2;  // another chest: read again
        // The second chest belongs to monster 2, which gets level 1 as well, so the chance in the
        // label remains 45%.
        gudtMonsters(2).Level = 1;
        vb::ScriptRnd({c.roll, c.name});
        room({});
        monShowChest(18);
        EXPECT_EQ(trapLabel(), c.label);
        EXPECT_TRUE(area().imgChest.Visible());
        EXPECT_TRUE(sameImage(area().imgChest.Picture(), 1503));
    }
    shot("chest");
    // Repainting shows the same reading without rolling again.
    vb::ScriptRnd({0.99f, 0.0f});
    monPaintMonsterArea();
    EXPECT_EQ(trapLabel(), cases[1].label);
    // Both scripted draws are still there, so the repaint took the stored reading. Had it rolled
    // again, the 0.99 would have given a wrong reading.
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 2u);
}

// The trap roll is compared with a thieving chance of 45: a roll of 45 still disarms and 46 sets
// the trap off. The label is captured inside the message callback because it is hidden again by
// the time monOpenChest returns.
TEST_F(ChestDisplay, OpeningTurnsTheTrapLabelGreenOrRed) {
    // The label as it stands when the opening's first line arrives.
    std::vector<std::pair<std::string, vb::Long>> seen;
    DungeonWindowCalls calls;
    calls.addCombatMessage = [&](const std::string& t, vb::Integer) {
        combatLines.push_back(t);
        if (seen.empty()) {
            seen.emplace_back(area().lblTrap.Caption(), area().lblTrap.ForeColor());
            shot(area().lblTrap.ForeColor() == vb::QBColor(2) ? "opening-disarmed" : "opening-set-off");
        }
    };
    // This replaces the fixture's whole set of callbacks. The new one refers to locals of this
    // test, and TearDown clears it before anything else could call it.
    kelmazSetDungeonWindowCalls(calls);
    gudtCharacters(0).PinExperience = 100000;
    gudtCharacters(0).Hits = gudtCharacters(0).MaxHits = 50;
    struct Case {
        vb::Single roll;
        const char* label;
        vb::Long colour;
        const char* firstLine;
    } cases[] = {
        {roll(45), "DISARMED Poison Gas", vb::QBColor(2), "Your share is 150 Gold!"},
        {roll(46), "Poison Gas", vb::QBColor(4), "Open Chest: Poison Gas!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        seen.clear();
        combatLines.clear();
        // The previous opening removed the chest, so each case needs a new one.
        gudtRoomHeader = RoomHeader{2, 1, vb::Currency(100), 1, 0};
        room({});
        // A reading roll of 1 is a good one, so the label carries the real trap's name before the
        // opening starts.
        vb::ScriptRnd({roll(1), 0.0f});
        monShowChest(18);
        vb::ScriptRnd({c.roll, 0.5f, roll(100)});  // the trap roll, the gas, the treasure roll
        vb::Integer container = 0;
        monOpenChest(0, container);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen[0], (std::pair<std::string, vb::Long>{c.label, c.colour}));
        EXPECT_EQ(combatLines.front(), c.firstLine);
        EXPECT_FALSE(area().imgChest.Visible());  // the chest is gone
        EXPECT_EQ(trapLabel(), "");
    }
}

TEST_F(ChestDisplay, SealsMonstersAndADeadLeader) {
    // A sealed chest shows the seal in place of a trap reading.
    gudtRoomHeader.Sealed = 1;
    monShowChest(18);
    EXPECT_EQ(trapLabel(), "Magically Sealed");
    gudtRoomHeader.Sealed = 0;

    // With monsters about, a monster of great skill keeps the chest from being looked at.
    room({{0, 102}});
    // At 100 the monster's Stats(5) keeps the leader, who has 40, from a reading, though the chest
    // itself stays in view. At 10 the reading appears.
    gudtMonsters(1).Stats(5) = 100;
    monShowChest(18);
    EXPECT_TRUE(area().imgChest.Visible());
    EXPECT_EQ(trapLabel(), "");
    gudtMonsters(1).Stats(5) = 10;
    monShowChest(18);
    EXPECT_NE(trapLabel(), "");

    // A dead leader sees neither the chest nor the trap box, although the chest is still in the
    // room.
    gudtCharacters(0).Status = 1;
    monShowChest(18);
    EXPECT_FALSE(area().imgChest.Visible());
    EXPECT_FALSE(area().picTrap.Visible());
}

}  // namespace
