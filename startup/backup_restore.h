#pragma once
// Backup and restore of the world: the 21 game-state files of DATA copied to or from a folder of
// the player's choosing. Each copy is written beside its target and renamed over it, so an
// interrupted run leaves every file either old or new.
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// The game-state files, in the order they are always handled.
extern const char* const gsBackupFiles[21];

// mode not 0 backs DATA up into folder; 0 restores DATA from it. True when the copying ran (the
// game's files were closed, so the caller shuts the program down); False when the request was
// refused, declined or failed before copying.
bool kelBackupRestore(vb::Integer mode, const std::string& folder);

// The length of the file in bytes; opening it creates an empty file when there is none. 0 on any
// error.
vb::Long kelGetFileLength(const std::string& path);

}  // namespace keldar
