// The objects window's Spells page: which classes and spells a character's guild levels list, the
// rows and their highlight while scrolling, a dragged row, and casting in town or queueing it.
#include "characters/game_state.h"
#include "charwindows/frmCharStat3.h"
#include "charwindows/objects_window.h"
#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "monsters/room_groups.h"
#include "platform/forms/colors.h"
#include "platform/forms/drag.h"
#include "spells/spell_lookups.h"
#include "startup/game_tables.h"
#include "startup/vocabulary.h"
#include "tests/charwindows/character_windows_fixture.h"

namespace keldar {
namespace {

using vb::Integer;

// Fills the global spell and guild tables, opens the windows for two characters and drives the
// Spells page through its own controls. SetUp loads the objects window last, so the first listing
// already reflects the tables and guild levels set before it. One test walks through the class
// list, rows, scroll bar, a drag and a change of character; the other tries a cast in the city and
// then among monsters. Results are read back from captions, visibility and colours, with row and
// lit condensing the five rows into values that are easy to compare.
class SpellPage : public test::CharacterWindowsTest {
protected:
    void SetUp() override {
        test::CharacterWindowsTest::SetUp();
        giNumGuilds = 3;
        gsSpellClasses.ReDim(0, 22);
        gsSpellClasses(0) = "Zap";
        gsSpellClasses(1) = "Aura";
        gsSpellClasses(2) = "Mind";
        gsSpellClasses(5) = "Hidden";
        giNumSpells = 12;
        gudtSpells.ReDim(0, 11);
        // Class 0: taught at 3 by guild 0 and at 2 by guild 1; only above spell level 2.
        spell(0, "Bolt", 0, {{0, 3}, {1, 2}});
        spell(1, "Blast", 0, {{0, 3}});
        spell(2, "Burn", 0, {{0, 2}});
        gudtSpells(2).GuildCosts(0) = 600;  // 1140 points
        spell(3, "Glow", 1, {{0, 5}});      // its class is listed, the spell is not
        for (Integer s = 4; s <= 10; ++s) spell(s, "Mind " + std::to_string(s), 2, {{1, 1}});
        spell(11, "Secret", 5, {{2, 1}});  // a guild the character is not in
        Character ann = character("Ann");
        Character bob = character("Bob");
        // Guild slots 0 to 15 are cleared for both, so only the two levels given to Ann below
        // count and Bob has none.
        for (Integer g = 0; g <= 15; ++g) ann.Guilds(g).Level = bob.Guilds(g).Level = 0;
        ann.Guilds(0).Level = 4;  // spell level 2 in both
        ann.Guilds(1).Level = 4;
        openWindows({ann, bob});
        kelLoadObjectsWindow();
    }
    static void spell(Integer s, const std::string& name, Integer cls,
                      std::vector<std::pair<Integer, Integer>> taught) {
        SpellRecord& r = gudtSpells(s);
        // A blank record first, so guilds missing from the taught list keep the default level and
        // cost.
        r = SpellRecord{};
        r.Name = name;
        r.Class = cls;
        for (auto [g, t] : taught) {
            r.GuildLevels(g) = t;
            r.GuildCosts(g) = 10;
        }
    }
    frmCharStat3Form& w() { return *frmCharStat3.instance(); }
    // Joins name, guild, level and points with bars. A hidden column becomes a dash, and a hidden
    // name turns the whole row into a single dash.
    std::string row(Integer r) {
        frmCharStat3Form& f = w();
        if (!f.lblName(r).Visible()) return "-";
        std::string s = f.lblName(r).Caption();
        for (auto* column : {&f.lblGuild, &f.lblLevel, &f.lblPoints})
            s += "|" + ((*column)(r).Visible() ? (*column)(r).Caption() : std::string("-"));
        return s;
    }
    // The highlight is recognised by text colour 9 alone; -1 means that none of the five rows has
    // it.
    Integer lit() {
        Integer n = -1;
        for (Integer r = 0; r <= 4; ++r)
            if (w().lblName(r).ForeColor() == vb::QBColor(9)) n = r;
        return n;
    }
};

TEST_F(SpellPage, ClassesRowsHighlightAndDragFollowTheGuildLevels) {
    frmCharStat3Form& f = w();
    // Zap, Aura and Mind are listed. Hidden is not, because its one spell is taught by guild 2,
    // where Ann has no level. The list is sorted by name, so index 0 is Aura, 1 is Mind and 2 is
    // Zap.
    ASSERT_EQ(f.cmbClass.ListCount(), 3);
    EXPECT_EQ(f.cmbClass.List(0) + f.cmbClass.List(1) + f.cmbClass.List(2), "AuraMindZap");
    EXPECT_TRUE(f.cmbClass.Enabled());
    EXPECT_EQ(row(0), "No Spells Yet|-|-|-") << "Aura's spell is taught above the spell level";
    EXPECT_FALSE(f.picSpells.Enabled());

    f.cmbClass.setListIndex(2);
    const std::string g0 = vb::Left(gudtGuilds(0).Name, 3), g1 = vb::Left(gudtGuilds(1).Name, 3);
    EXPECT_EQ(row(0), "Bolt|" + g1 + "|2|" + std::to_string(kelcharGetSpellPoints(0, 0)))
        << "the lower teaching level wins; a later guild of the same spell level still counts";
    // Blast needs spell level 3 in guild 0 and Ann has 2, so it is left out without a gap and Burn
    // moves up to row 1. Its 1140 points appear as stars.
    EXPECT_EQ(row(1), "Burn|" + g0 + "|2|***");
    EXPECT_EQ(row(2), "-");
    EXPECT_FALSE(f.vsbSpells.Visible());
    EXPECT_TRUE(f.picSpells.Enabled());

    f.cmbClass.setListIndex(1);
    EXPECT_TRUE(f.vsbSpells.Visible());
    // Mind has seven spells, 4 to 10, and five rows show at once, so the last offset is 7 - 5 = 2.
    EXPECT_EQ(f.vsbSpells.Max(), 2);
    f.lblName.MouseDown(2, vb::vbLeftButton, 0, 5, 5);
    EXPECT_EQ(f.txtSpell.Text(), "Mind 6");
    EXPECT_EQ(lit(), 2);
    struct Step {
        Integer value, lit;
    } steps[] = {{1, 1}, {2, 0}, {0, 2}};
    // The highlight belongs to the spell, not to the row. Mind 6 is the third of its class, so
    // offset 1 puts it on row 1, offset 2 on row 0 and offset 0 on row 2 again.
    for (const Step& s : steps) {
        f.vsbSpells.setValue(s.value);
        EXPECT_EQ(lit(), s.lit) << s.value;
        EXPECT_EQ(f.lblName(0).Caption(), "Mind " + std::to_string(4 + s.value));
    }
    f.vsbSpells.setValue(1);
    f.cmbClass.setListIndex(0);
    EXPECT_EQ(lit(), -1) << "another class selects nothing";

    f.cmbClass.setListIndex(1);
    // Row 3 holds Mind 7 only when the list starts at Mind 4, so choosing the class again must
    // also have undone the scroll offset of 1.
    vb::simulateDrag(f.lblName(3), f.txtSpell, 5, 5);
    EXPECT_EQ(f.txtSpell.Text(), "Mind 7");

    // Bob has no guild level, so the page falls back to one placeholder class, a disabled list and
    // an empty spell box; going back to Ann must undo all of that.
    giActiveChar = 1;
    kelShowMemberInCharacterWindows(1);
    ASSERT_EQ(f.cmbClass.ListCount(), 1);
    EXPECT_EQ(f.cmbClass.List(0), "NO SPELLS");
    EXPECT_FALSE(f.cmbClass.Enabled());
    EXPECT_EQ(f.txtSpell.Text(), "");
    giActiveChar = 0;
    kelShowMemberInCharacterWindows(0);
    EXPECT_TRUE(f.cmbClass.Enabled());
    EXPECT_EQ(f.cmbClass.ListCount(), 3);
}

TEST_F(SpellPage, InTownNothingIsCastAndAmongHostileMonstersTheSpellIsQueued) {
    frmCharStat3Form& f = w();
    gudtCharacters(0).DungeonLevel = 0;
    f.txtSpell.setText("mind 5");
    f.cmdCast.Click();
    EXPECT_EQ(messages(), std::vector<std::string>{"Cannot cast spells while in the city!"});

    gudtCharacters(0).DungeonLevel = 1;
    gudtRoomGroups(0).Count = 2;
    gudtRoomGroups(0).Hostile = 1;
    giChestCountdown.ReDim(0, 4);
    giChestCountdown(0) = 3;
    // Case is ignored and the start of a name is enough: "bu" fits Burn but neither Bolt nor
    // Blast. The key is passed by reference, and 0 afterwards means the Enter was used up.
    f.txtSpell.setText("bu");
    Integer enter = 13;
    f.txtSpell.KeyPress(enter);
    EXPECT_EQ(enter, 0);
    EXPECT_EQ(f.txtSpell.Text(), "Burn");
    EXPECT_EQ(giChestCountdown(0), 0) << "the chest opening is given up";
    // The room groups are global, so the monsters are taken away again before another test runs.
    gudtRoomGroups(0).Count = 0;
}

}  // namespace
}  // namespace keldar
