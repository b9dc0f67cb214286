#pragma once
// The built game's tables as the start-up reads them, for a fixture that has copied the built game
// into its folder: the clock stopped at noon, the settings' key, no music and no message ding (the
// tests start no sound library), the roster, and a party of one blank character.
#include "platform/vb/vb.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/data_loader.h"
#include "startup/game_tables.h"
#include "startup/globals.h"

namespace keldar::test {

inline void loadBuiltTables() {
    vb::clock::setManual(vb::DateTime{vb::DateSerial(2026, 12, 21).serial + 0.5});
    gsRegKey = "SOFTWARE\\Harrowgate\\Keldar II";
    gbNoMusic = true;
    gbNoDing = true;
    gbEnding = false;
    gbNoTiling = false;
    kelReadAllData();
    kelmazGetChars();
    gudtCharacters.ReDim(0, 0);
    gudtCharacters(0) = Character{};
    gudtCharacters(0).Name = " ";
    giActiveChar = 0;
    giCurrentChar = 0;
}

}  // namespace keldar::test
