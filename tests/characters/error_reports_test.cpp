// A run-time error inside a character rule is reported under that rule's own name and ending, and
// the rule gives its failure value instead of passing the error on.
#include <gtest/gtest.h>

#include <functional>

#include "characters/ageing.h"
#include "characters/companions.h"
#include "characters/guild_abilities.h"
#include "characters/guild_costs.h"
#include "characters/item_slots.h"
#include "characters/item_use.h"
#include "characters/party.h"
#include "tests/characters/party_fixture.h"

using namespace keldar;

namespace {

class ErrorReports : public test::PartyTest {};

// Each row passes an index outside its array and checks the handler's ending letter for letter.
// The quotation marks put around the text make the search cover the message to its end, so a
// changed capital, full stop or exclamation mark fails the row. Where a row expects a return
// value, it is 0 or false.
TEST_F(ErrorReports, EachHandlerNamesItsProcedure) {
    constexpr vb::Integer beyond = 5;  // no such party slot
    struct Case {
        const char* text;  // what follows "Error 'Subscript out of range'"
        std::function<void()> call;
    } cases[] = {
        {" occurred in MAINMOD2:kelcharGetPenalty!", [] { EXPECT_EQ(kelcharGetPenalty(beyond, 0), 0.0f); }},
        {" occurred in MAINMOD2:kelcharGetMaxGuildLevel!", [] { EXPECT_EQ(kelcharGetMaxGuildLevel(beyond), 0); }},
        {" occurred in MAINMOD2:kelcharGetCarry.", [] { kelcharGetCarry(beyond); }},
        {" occurred in MAINMOD2:kelcharAddAge!", [] { kelcharAddAge(-1, beyond, 3, 0); }},
        {" occurred in MAINMOD2:kelcharFindItem!", [] { EXPECT_FALSE(kelcharFindItem(0, 1, 99)); }},
        {" occurred in MAINMOD2:kelcharPlaceItem!", [] { kelcharPlaceItem(0, 41); }},
        {" occurred in MAINMOD2:kelcharRemoveItem giCurrentChar,.", [] { kelcharRemoveItem(0, 41); }},
        {" occurred in MAINMOD2:kelcharSubtractItemUse", [] { kelcharSubtractItemUse(0, 41); }},
        {" Occurred in MAINMOD2:kelcharUseItem.  Please Report.",
         [] {
             vb::Integer slot = 1;
             kelcharUseItem(beyond, slot);
         }},
        {" updating Character Carried!", [] { kelcharUpdateCarried(99, 0, 0); }},
        {" occurred in MULTIMOD:kelmulSwitch", [] { kelmulSwitch(beyond); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        // Emptied for each row, so that a report left by an earlier one cannot satisfy the search.
        writeFile("KERROR.TXT", "");
        EXPECT_NO_THROW(k.call());
        EXPECT_NE(errorLog().find(std::string("\"Error 'Subscript out of range'") + k.text + "\""), std::string::npos)
            << errorLog();
        // The slot numbers are shared by the whole program, so they go back to 0 and no row starts
        // from what another left behind.
        giActiveChar = giLoopChar = giCurrentChar = 0;
    }
    // 9 is Visual Basic's number for "Subscript out of range". No row may add a message after this
    // one.
    EXPECT_EQ(messages.back(), "Drop and pick up again. Err= 9");
}

}  // namespace
