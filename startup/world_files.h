#pragma once
// The world's files checked at start-up, before the game reads any of them, so that damage (a file
// cut short, a count it cannot hold, a record half written) shows once, as one box naming the file
// and what the game does about it, and never as a run-time error in the middle of play:
// - the character file is repaired to the records it holds whole, its count set to them;
// - any other file the game writes is set aside as "<name>.damaged" (with the file it is kept in
//   step with) and made again;
// - a fixed file the build made and the game reads only in play (the maze, the texts, the quest
//   and bounty tables) ends the start: it can only be installed again.
#include <string>

#include "startup/data_dump.h"

namespace keldar {

// The first fault the file's checks find in these bytes, "" when none. Reads the files beside it
// (in the DATA folder) where its layout depends on them; a context given is shared by the checks
// of one pass, which then read a file beside only once.
std::string kelWorldFileFault(const std::string& fileName, const std::string& bytes);
std::string kelWorldFileFault(const std::string& fileName, const std::string& bytes, const DumpContext& beside);

// Checks every file above that exists. Missing files are left to the loader's creators.
void kelCheckWorldFiles();

// After the tables are loaded: one box naming every stored character whose record holds a value
// the game cannot use; those characters stay in the file as they are, left out of the roster.
void kelReportUnusableCharacters();

}  // namespace keldar
