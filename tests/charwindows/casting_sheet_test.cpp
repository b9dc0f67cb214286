// A cast seen on the character sheet: the companion page shows a binding the spell has raised.
#include "charwindows/character_windows.h"
#include "charwindows/information_pages.h"
#include "tests/spells/casting_fixture.h"

using namespace keldar;
using test::Casting;

namespace {

TEST_F(Casting, ARaisedBindingReachesTheSheetsCompanionPage) {
    gudtTempCompanion = c(0).Companions(0);
    gudtTempCompanion.Code = 0;
    kelcharSetInfo(8, 0, 0, 0, 0, 0);
    ASSERT_TRUE(kelSheetMiscRequestIs('8', true));
    spell(41, 22, 0);
    answer({"#0"});
    cast();
    EXPECT_EQ(gudtTempCompanion.Binding, 6);
}

}  // namespace
