#pragma once
// The help file's pages by context number. F1 opens the page of the active window (its
// HelpContextID); the creation window's buttons, the main menu and the about window open their
// own pages. Every number here has a page in content/help/.
#include "platform/vb/types.h"

namespace keldar::help_contexts {

// The manual.
inline constexpr vb::Long kContents = 1;
inline constexpr vb::Long kGettingStarted = 2;
inline constexpr vb::Long kTutorial = 3;  // the creation window's "Tutorial"
inline constexpr vb::Long kRaces = 4;
inline constexpr vb::Long kGuilds = 5;
inline constexpr vb::Long kStatistics = 6;
inline constexpr vb::Long kAlignment = 7;
inline constexpr vb::Long kTheCity = 8;
inline constexpr vb::Long kTheDungeon = 9;
inline constexpr vb::Long kCombat = 10;
inline constexpr vb::Long kSpells = 11;
inline constexpr vb::Long kItems = 12;
inline constexpr vb::Long kKeys = 13;
inline constexpr vb::Long kRaceStats = 14;   // "Race Stats"
inline constexpr vb::Long kGuildStats = 15;  // "Guild Stats"
inline constexpr vb::Long kCompanions = 16;
inline constexpr vb::Long kDeath = 17;
inline constexpr vb::Long kInformation = 1000;  // the about window's information page

// The windows' own pages.
inline constexpr vb::Long kMainMenu = 101;
inline constexpr vb::Long kCreateCharacter = 102;
inline constexpr vb::Long kQuestion = 103;
inline constexpr vb::Long kCharacterList = 104;
inline constexpr vb::Long kHallOfRecords = 105;
inline constexpr vb::Long kAbout = 106;
inline constexpr vb::Long kOptions = 107;
inline constexpr vb::Long kControlPanel = 108;
inline constexpr vb::Long kBackupFolder = 109;
inline constexpr vb::Long kCharacterSheet = 110;
inline constexpr vb::Long kObjects = 111;
inline constexpr vb::Long kMessages = 112;
inline constexpr vb::Long kParty = 113;
inline constexpr vb::Long kPartyOptions = 114;
inline constexpr vb::Long kCityWindow = 120;
inline constexpr vb::Long kStore = 121;
inline constexpr vb::Long kConfinementStore = 122;
inline constexpr vb::Long kBank = 123;
inline constexpr vb::Long kMorgue = 124;
inline constexpr vb::Long kGuildHall = 125;
inline constexpr vb::Long kTavern = 126;
inline constexpr vb::Long kSeer = 127;
inline constexpr vb::Long kLibrary = 128;
inline constexpr vb::Long kGuildLog = 129;
inline constexpr vb::Long kDungeonWindow = 130;
inline constexpr vb::Long kAutomap = 131;
inline constexpr vb::Long kCombatPaused = 132;

// Every page the game opens, for the check that the help file holds them all.
inline constexpr vb::Long kAll[] = {kContents,       kGettingStarted,
                                    kTutorial,       kRaces,
                                    kGuilds,         kStatistics,
                                    kAlignment,      kTheCity,
                                    kTheDungeon,     kCombat,
                                    kSpells,         kItems,
                                    kKeys,           kRaceStats,
                                    kGuildStats,     kCompanions,
                                    kDeath,          kInformation,
                                    kMainMenu,       kCreateCharacter,
                                    kQuestion,       kCharacterList,
                                    kHallOfRecords,  kAbout,
                                    kOptions,        kControlPanel,
                                    kCharacterSheet, kObjects,
                                    kMessages,       kParty,
                                    kPartyOptions,   kCityWindow,
                                    kStore,          kConfinementStore,
                                    kBank,           kMorgue,
                                    kGuildHall,      kTavern,
                                    kSeer,           kLibrary,
                                    kGuildLog,       kDungeonWindow,
                                    kAutomap,        kBackupFolder,
                                    kCombatPaused};

}  // namespace keldar::help_contexts
