#pragma once
// The Misc page's "Talk With..." button.
namespace keldar {

// The acting character talks with the creature the companion detail page shows.
void kelcharTalkWithCreature();

}  // namespace keldar
