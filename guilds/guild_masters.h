#pragma once
// The guild masters: one NameEntry per guild (0 To giNumGuilds - 1), the master's name (empty: no
// master) and level; read from KDATA7.KEL.
#include "platform/vb/vb.h"
#include "startup/game_tables.h"

namespace keldar {

extern vb::Array<NameEntry> gudtGuildMasters;

// KDATA7.KEL's records: record 1 the version stamp, record g + 2 guild g's master.
constexpr int kGuildMasterRecordLength = 128;

}  // namespace keldar
