#pragma once
// The town with the built game's data and its windows: stored characters written to the character
// file, a party standing in town, the message lines recorded.
#include <string>

#include "charwindows/message_window.h"
#include "shell/message_line.h"
#include "shell/window_layout.h"
#include "tests/city/city_party.h"
#include "tests/shell/menu_fixture.h"

namespace keldar::test {

class CityTest : public CityParty<MenuTest> {
protected:
    void SetUp() override {
        CityParty::SetUp();
        notFirstRun();
        kelInitWindowLayout();
    }

    // A new character standing in town, its windows at their default sizes.
    static Character character(const std::string& name) {
        Character c = CityParty::character(name);
        for (long s = 0; s <= 20; ++s) {
            c.WindowPos(s).Width = gudtWindowSlots(s).DefaultWidth;
            c.WindowPos(s).Height = gudtWindowSlots(s).DefaultHeight;
        }
        return c;
    }
};

}  // namespace keldar::test
