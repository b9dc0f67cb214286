// The rules' half of the world reset: no window or Qt header here.
#include "tests/support/rules/world_reset.h"

#include <memory>

#include "characters/attack_defence.h"
#include "characters/game_state.h"
#include "characters/guild_abilities.h"
#include "city/store_files.h"
#include "combat/character_attack.h"
#include "combat/combat_actions.h"
#include "combat/combat_round.h"
#include "combat/combat_state.h"
#include "dungeon/automap_file.h"
#include "dungeon/dungeon_notices.h"
#include "dungeon/maze_file.h"
#include "dungeon/room_change.h"
#include "dungeon/square_arrival.h"
#include "guilds/bounty_list.h"
#include "guilds/guild_masters.h"
#include "guilds/hall_of_records.h"
#include "guilds/library_file.h"
#include "guilds/library_texts.h"
#include "monsters/group_generation.h"
#include "monsters/monster_lookups.h"
#include "monsters/monster_state.h"
#include "monsters/room_groups.h"
#include "platform/vb/dialogs.h"
#include "platform/vb/program.h"
#include "platform/vb/vb.h"
#include "platform/win32/registry.h"
#include "spells/casting.h"
#include "spells/spell_lookups.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/messages.h"
#include "startup/notices.h"
#include "startup/screen_state.h"
#include "startup/sound_table.h"
#include "startup/vocabulary.h"
#include "startup/worth.h"

namespace keldar::test {

namespace {

// Undoes what fixtures set and don't put back themselves: FolderTest::SetUp changes gsBasePath and
// gbDebugFile, and loadBuiltTables changes gsRegKey, gbNoMusic, gbNoDing, gbEnding and gbNoTiling.
// A setting missing from this list could carry its value into the next test.
void settings() {
    fresh<gbDebug>();
    fresh<gbDebugFile>();
    fresh<gbEnding>();
    fresh<gsBasePath>();
    fresh<gsRegKey>();
    fresh<gbNoResize>();
    fresh<gbNoMusic>();
    fresh<gbNoFX>();
    fresh<gbNoPartyFX>();
    fresh<gbNoTiling>();
    fresh<gbNoDing>();
    fresh<gbNoLoadAutomap>();
    fresh<gbNoHelpSound>();
    fresh<gbNoAutoSave>();
    fresh<gbNoGraphics>();
    fresh<gbNoBlinkCursor>();
    fresh<gbSoundCanvas>();
    fresh<gbMIDIVolume>();
    fresh<giMusicVolume>();
    fresh<giFXVolume>();
    fresh<giMIDICaps>();
    fresh<gsProFont>();
    fresh<gsngProFontSize>();
    fresh<gsNonProFont>();
    fresh<gsngNonProFontSize>();
}

// Counts go back together with their tables, so that giNumItems, for one, can't go on describing a
// gudtItems that an earlier test loaded. A new table needs both its lines here.
void tables() {
    fresh<giNumRaces>();
    fresh<gudtRaces>();
    fresh<giNumGuilds>();
    fresh<gudtGuilds>();
    fresh<giNumItemTypes>();
    fresh<gudtItemTypes>();
    fresh<giNumItemClasses>();
    fresh<gudtItemClasses>();
    fresh<giNumMonsterTypes>();
    fresh<gudtMonsterTypes>();
    fresh<giNumMonsterClasses>();
    fresh<gudtMonsterClasses>();
    fresh<giNumSpells>();
    fresh<gudtSpells>();
    fresh<giItemFileStamp>();
    fresh<giNumItems>();
    fresh<gudtItems>();
    fresh<giMonsterFileStamp>();
    fresh<giNumMonsters>();
    fresh<gudtMonsters>();
    fresh<giNumSounds>();
    fresh<gudtSounds>();
    fresh<giWaveHandles>();
    fresh<gudtStoreStock>();
    fresh<gudtCStoreStock>();
    fresh<gudtGuildMasters>();
    fresh<gudtBounties>();
    fresh<glBountySerial>();
    fresh<gcMaxItemWorth>();
    fresh<gcMaxMonsterWorth>();
    fresh<giMonsterTypeIndex>();
}

// What kelInitialize builds.
void vocabulary() {
    // FolderTest::SetUp calls kelInitialize after the reset, so its tests find these filled. A
    // plain TEST that calls resetRules alone finds them at their starting values.
    fresh<gcPowersOf2>();
    fresh<giViewGeometry>();
    fresh<gsDeathVerbs>();
    fresh<gsTraps>();
    fresh<gsCombatActionNames>();
    fresh<gsContainers>();
    fresh<gsCounts>();
    fresh<gsConditions>();
    fresh<gsDeathStates>();
    fresh<gsSpellClasses>();
    fresh<gsSizes>();
    fresh<gsStatNames>();
    fresh<gsResistances>();
    fresh<gsAbilities>();
    fresh<gsMonsterProtections>();
    fresh<gsItemSpecials>();
    fresh<gsMonsterAttacks>();
    fresh<gsSexes>();
    fresh<gsDirections>();
    fresh<gsAlignments>();
    fresh<gsAlignMarks>();
    fresh<gsMazeFeatures>();
}

// The party indexes are put back along with gudtCharacters, since an index left from a larger
// party could point past the end of a smaller one. InGameOn lowers gbInGame itself but leaves
// giActiveChar to this.
void party() {
    fresh<gudtCharacters>();
    fresh<gudtCharRoster>();
    fresh<giNumCharRecords>();
    fresh<gbInGame>();
    fresh<giActiveChar>();
    fresh<giCurrentChar>();
    fresh<giLoopChar>();
    fresh<gsngSessionStart>();
    fresh<gbSettingAD>();
    fresh<giAbilityGuild>();
    fresh<giAbilityGuildLevel>();
    fresh<gsngAbilityFactor>();
}

// Flags such as gbInCombatRound and gbCastingSpell need this most: a test may end the program
// halfway through, and the vb::ProgramEnd thrown then leaves the running code before any later
// line could lower them.
void dungeonAndFights() {
    // The file numbers only: vb::Reset has closed the files.
    fresh<giMazeFile>();
    fresh<giMirrorFile>();
    fresh<giRoomFile>();
    fresh<giAutoMapFile>();
    fresh<giHallFile>();
    fresh<glLevelBase>();
    fresh<gudtLevelHeader>();
    fresh<giLoadedLevel>();
    fresh<giMazeLevelCount>();
    fresh<giPrevRoom>();
    fresh<giPrevX>();
    fresh<giPrevY>();
    fresh<giLastRoom>();
    fresh<gsAreaText>();
    fresh<gudtRoomGroups>();
    fresh<gudtRoomHeader>();
    fresh<giLoadedRoom>();
    fresh<giPrevLevel>();
    fresh<gbOpeningChest>();
    fresh<gbShowingMonsters>();
    fresh<gbShowingMood>();
    fresh<gbShowingChest>();
    // What the rules know of the screen.
    fresh<gbMazeBusy>();
    fresh<gbMinimized>();
    fresh<gbPaused>();
    fresh<gbAutoMapOpen>();
    fresh<gbGeneratingMonsters>();
    fresh<giCompanionLow>();
    fresh<giCompanionHigh>();
    fresh<gudtCombatActions>();
    fresh<gbLoadingFight>();
    fresh<gbInCombatRound>();
    fresh<giChestCountdown>();
    fresh<gbAttackErrorShown>();
    fresh<gbCastingSpell>();
    fresh<giSpellLevelGuild>();
    fresh<giLibraryMonster>();
}

}  // namespace

// Runs once from main before the tests, then at the start and end of each FolderTest. Because it
// also replaces drivers, paths and hooks, a fixture has to call it before it installs its own.
void resetRules() {
    kelResetLibraryState();
    // Before dungeonAndFights, which forgets the file numbers: the files are closed first, so none
    // is left open with its number lost.
    vb::Reset();
    settings();
    tables();
    vocabulary();
    party();
    dungeonAndFights();

    vb::Err().Clear();
    // loadBuiltTables stops the clock at noon; without this, later tests would run on the stopped
    // clock.
    vb::clock::useSystem();
    // The same seed at each reset, so the random numbers a test draws don't depend on which tests
    // ran before it.
    vb::SeedRnd(0x50000);
    // FolderTest::SetUp turns this on again after its reset; the other order would lose it.
    vb::FixRandomizeSeed(false);
    vb::ScriptRnd({});
    vb::setCommand("");
    vb::App::setPath("");
    vb::App::setTitle("Keldar II");
    vb::App::setHelpFile("");
    // Boxes only; the windows' half puts a driver for the windows' dialogs over it.
    vb::setDialogDriver(std::make_shared<vb::ScriptedBoxes>());
    // The store lets go of the test's temporary folder here, before TearDown deletes that folder.
    win32::registry::setStoreFolder("");
    win32::registry::setWarningSink(nullptr);
    // Ending the program becomes an exception, so the test process lives on and endsTheProgram can
    // catch it and return true.
    vb::setEndHandler([] { throw vb::ProgramEnd{}; });
    // No receiver of notices, as before the game installs the windows', and no test's taps.
    kelSetNotices(nullptr);
    // InGameOn's recorder captures its fixture's this. A recorder left in place after its test
    // would write into a destroyed object at the next message.
    kelSetMessageRecorder({});
    kelSetCombatMessageRecorder({});
}

}  // namespace keldar::test
