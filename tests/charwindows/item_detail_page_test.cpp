// The item detail page: what each identification level shows, its picture and its errors.
#include <filesystem>

#include <QImage>

#include "characters/game_state.h"
#include "charwindows/information_pages.h"
#include "charwindows/stats_report.h"
#include "shell/drawing_surfaces.h"
#include "shell/window_layout.h"
#include "startup/game_tables.h"
#include "startup/vocabulary.h"
#include "startup/worth.h"
#include "tests/charwindows/character_windows_fixture.h"
#include "tools/viewsheet/view_rig.h"

namespace keldar {
namespace {

using vb::Integer;

// Supplies one item, at index 0, filled so that nearly every optional line of the page has
// something to print. Both tests depend on the exact values set here, because the expected text is
// compared whole or by long fragments.
class ItemPage : public test::PrintedPageTest {
protected:
    void SetUp() override {
        PrintedPageTest::SetUp();
        openWindows({character("Ann")});
        giNumGuilds = 3;
        gudtGuilds.ReDim(0, 3);
        gudtGuilds(0).Name = "Fighter";
        gudtGuilds(1).Name = "Mage";
        gudtGuilds(2).Name = "Thief";
        gudtItemTypes.ReDim(0, 2);
        // The second value is the index of the type's class, so a Sword belongs to class 0,
        // "Weapon". The page falls back to that class name once the type itself is no longer
        // known.
        gudtItemTypes(1) = {"Sword", 0};
        gudtItemClasses.ReDim(0, 2);
        gudtItemClasses(0).Name = "Weapon";
        giNumMonsterTypes = 3;
        gudtMonsterTypes.ReDim(0, 3);
        gudtMonsterTypes(0).Name = "Giant";
        gudtMonsterTypes(1).Name = "Undead";
        gudtMonsterTypes(2).Name = "Dragon";
        gudtSpells.ReDim(0, 2);
        gudtSpells(1).Name = "Light";
        giNumItems = 1;
        gudtItems.ReDim(0, 1);
        ItemRecord& i = gudtItems(0);
        i = ItemRecord{};
        i.Name = "Rune Blade";
        i.Attack = 7;
        i.Defence = -1;
        i.DamageFactor = 1.5f;
        i.ItemType = 1;
        i.ClassRestricted = -1;
        i.MinStats(0) = 12;
        i.StatMods(5) = 2;
        i.SpecialKind = 15;
        i.Hands = 1;
        i.Swings = 2;
        // The spell number counts from one: 2 names gudtSpells(1), "Light".
        i.Spell = 2;
        i.SpellLevel = 0;
        i.GuildMask = 5;  // Fighter and Thief
        i.Specials(3) = 1;
        // A factor of 1 prints no line, so only the three types set below appear: 1.5 gives "+
        // 50%", 0.75 gives "- 25%" and 0 gives "NA".
        for (long t = 0; t <= 20; ++t) i.TypeFactors(t) = 1;
        i.TypeFactors(0) = 1.5f;
        i.TypeFactors(1) = 0.75f;
        i.TypeFactors(2) = 0;
        i.Resistances(0) = 20;
        i.Cursed = 1;
        i.InfoText = 0;
        i.Picture = 1;
        std::string problem;
        // A failed assertion in SetUp makes the test framework skip the test body, so no page is
        // drawn without surfaces.
        ASSERT_TRUE(viewrig::makeSurfaces(test::builtGameFolder(), &problem)) << problem;
        printToFile();
    }
};

TEST_F(ItemPage, EachIdentificationLevelShowsLess) {
    frmCharStat1Form& s = sheet();
    const std::string req =
        "Req\r\nStr\r\n\t12\r\nInt\r\n\t0\r\nWis\r\n\t0\r\nCon\r\n\t0\r\nCha\r\n\t0\r\nDex\r\n\t0\r\n";
    const std::string guilds = "Allowed Guilds\r\n\tFighter\r\n\t";
    struct Case {
        Integer b, steps;
        std::string lines;
        bool more;
    };
    // The steps are the identification levels still to go. Steps 3 and 4 share the wording "Barely
    // identified" and differ only in the class line, "Weapon" against "Unknown". Guild prices are
    // asked from the pricing function, so the expected text holds for whatever it charges; with
    // one step to go they print as "?".
    const Case cases[] = {
        {2, 0,
         "Item\r\n\tRune Blade (n) (cursed)\r\nAtt/Def\r\n\t7/-1 [1.5]\r\nClass\r\n\tSword (Class Restricted)\r\n" +
             req +
             "Mod\r\n\t0\r\n\t0\r\n\t0\r\n\t0\r\n\t0\r\n\t2\r\n\tHolds Spell Knowledge\r\n\tOne-handed Item, 2 swings\r\n"
             "\tCasts \"Light\"\r\n\tat the casters Spell Level\r\n" +
             guilds + " " + std::to_string(kelGetGuildItemPrice(0, 0)) + "\r\n\tThief\r\n\t " +
             std::to_string(kelGetGuildItemPrice(0, 2)) + "\r\n\t" + gsItemSpecials(3) +
             "(1)\r\n\t+ 50% on Giants\r\n\t- 25% on Undeads\r\n\tNA on Dragons\r\n"
             "\t20% Fire Res\r\nID Lev:\r\n\tCompletely Identified\r\nThis is a Guild Interest Item\r\n",
         true},
        {0, 1,
         "Item\r\n\tRune Blade\r\nAtt/Def\r\n\t7/-1\r\nClass\r\n\tSword\r\n" + req + "\tOne-handed Item, 2 swings\r\n" +
             guilds + "?\r\n\tThief\r\n\t?\r\nID Lev:\r\n\tMostly identified\r\n",
         false},
        {0, 2, "Item\r\n\t<Unknown>\r\nClass\r\n\tSword\r\nID Lev:\r\n\tPartially identified\r\n", false},
        {0, 3, "Item\r\n\t<Unknown>\r\nClass\r\n\tWeapon\r\nID Lev:\r\n\tBarely identified\r\n", false},
        {0, 4, "Item\r\n\t<Unknown>\r\nClass\r\n\tUnknown\r\nID Lev:\r\n\tBarely identified\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        // Hidden before each call, so that the full case proves the call shows the button and its
        // result does not carry over into the later cases.
        s.cmdInfo.setVisible(false);
        kelcharShowInfo(1, 0, c.b, c.steps, 0, 0);
        EXPECT_EQ(printed(), c.lines);
        EXPECT_EQ(s.cmdInfo.Visible(), c.more);
    }
    EXPECT_FALSE(exists("KERROR.TXT"));
    // The picture stands in the page's top right corner.
    const QImage page = s.picTabPicture(6).persistentImage();
    // The picture grows with the window: its nominal size is multiplied by the actual width over
    // the default width.
    const double side = s.Width() / static_cast<double>(gudtWindowSlots(0).DefaultWidth) * giItemPicSize;
    ASSERT_GT(side, 8);
    // A point inside the picture, measured from the top right corner. With a side of 32 it lies 24
    // pixels from the right edge and 56 down; the bare point tested afterwards lies 16 down.
    const int x = static_cast<int>(page.width() - 0.75 * side), y = static_cast<int>(1.75 * side);
    // The page's own background there: its tiles, or its colour.
    const QImage& tiles = s.picTabPicture(6).Picture();
    // A tiled page is compared with the tile image at the same coordinates, so the point must lie
    // within that image. A plain page is compared with a pixel near its bottom right corner.
    auto paper = [&](int px, int py) {
        return tiles.isNull() ? page.pixel(page.width() - 2, page.height() - 2) : tiles.pixel(px, py);
    };
    EXPECT_NE(page.pixel(x, y), paper(x, y));
    const int above = static_cast<int>(0.5 * side);
    EXPECT_EQ(page.pixel(x, above), paper(x, above)) << "nothing above the picture";
}

// Works through one shared item, changing a few fields before each printing; a field not set again
// keeps its value from the step before.
TEST_F(ItemPage, HandsGuildIssueAndErrors) {
    ItemRecord& i = gudtItems(0);
    i.SpecialKind = 501;
    i.Hands = 2;
    // With no swings the line ends after the hands, without the comma and the count.
    i.Swings = 0;
    i.GuildMask = 0;
    kelcharShowInfo(1, 0, 0, 3, 0, 0);
    EXPECT_NE(printed().find("This is a Guild-Issued Item"), std::string::npos) << "at every level";
    kelcharShowInfo(1, 0, 0, 1, 0, 0);
    EXPECT_NE(printed().find("\tTwo-handed Item\r\n"), std::string::npos);
    i.Hands = 0;
    kelcharShowInfo(1, 0, 0, 1, 0, 0);
    EXPECT_NE(printed().find("\tRequires no hands\r\n"), std::string::npos);

    // A fully known item names its special use, a single swing and its own spell level; the
    // guild-issued line stands for codes 500 to 499 plus the guild count.
    i.Hands = 1;
    i.Swings = 1;
    i.SpellLevel = 3;
    i.ClassRestricted = 0;
    // The codes sit on the edges of their ranges. With three guilds the issued codes are 500 to
    // 502, so 499 and 503 are the nearest ones that must not print the line.
    const struct {
        Integer code;
        const char* use;
        bool issued;
    } uses[] = {{1, "Modifies Stat(s)", false},
                {10, "Modifies Stat(s)", false},
                {11, "Adds 50 Spell Points", false},
                {12, "Adds 200 Spell Points", false},
                {13, "Subtracts Age", false},
                {14, "Subtracts Age", false},
                {16, "", false},
                {499, "", false},
                {500, "", true},
                {502, "", true},
                {503, "", false}};
    for (const auto& u : uses) {
        SCOPED_TRACE(u.code);
        i.SpecialKind = u.code;
        kelcharShowInfo(1, 0, 0, 0, 0, 0);
        const std::string page = printed();
        EXPECT_NE(page.find("\tSword (Not Class Restricted)\r\n"), std::string::npos);
        // The use line is printed even when the code has no text, as a lone tab. The "2" before it
        // is the last stat modifier, and one swing is written in the singular.
        EXPECT_NE(page.find("\t2\r\n\t" + std::string(u.use) +
                            "\r\n\tOne-handed Item, 1 swing\r\n\tCasts \"Light\"\r\n\tat a Spell Level of 3\r\n"),
                  std::string::npos);
        EXPECT_EQ(page.find("This is a Guild-Issued Item") != std::string::npos, u.issued);
    }

    kelcharShowInfo(1, 5, 0, 0, 0, 0);
    EXPECT_EQ(printed(), "") << "an item beyond the table leaves the page empty";
    EXPECT_FALSE(exists("KERROR.TXT"));
    // Counted from one, 9 means entry 8, beyond the table's last index of 2. The lookup fails, the
    // error is logged under the procedure's name, and the spell line never reaches the page.
    i.Spell = 9;
    kelcharShowInfo(1, 0, 0, 0, 0, 0);
    ASSERT_TRUE(exists("KERROR.TXT"));
    EXPECT_NE(readFile("KERROR.TXT").find("occurred in MAINMOD2:kelcharShowInfo2!"), std::string::npos);
    EXPECT_EQ(printed().find("Casts"), std::string::npos);
}

}  // namespace
}  // namespace keldar
