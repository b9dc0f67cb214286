#pragma once
// The drawn pages of the character sheet: every information request is served here, by its kind,
// on the tab picture that shows it.
#include "characters/character_notices.h"
#include "platform/vb/types.h"
#include "startup/character_record.h"

namespace keldar {

// The creature being shown, identified or bound. While its page is asked for, Code holds the
// creature's place: 0 to 4 for the acting character's companion slot, -1 for the confinement store.
extern CharCompanion gudtTempCompanion;

// The detail pages of an item (kind 1) and of a companion (kind 8); other kinds do nothing.
void kelcharShowInfo2(vb::Integer kind, vb::Integer a, vb::Integer b, vb::Integer c, vb::Integer d, vb::Integer e);

}  // namespace keldar

// The windows' side of kelcharShowInfo (characters/character_notices.h).
namespace keldar::views {

// Kinds 1 to 12; other kinds do nothing.
void kelcharShowInfo(vb::Integer kind, vb::Integer a, vb::Integer b, vb::Integer c, vb::Integer d, vb::Integer e);

}  // namespace keldar::views
