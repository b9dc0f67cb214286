// Stand-in for the companions' count, until the companions land.
#include "characters/companion_hooks.h"

#include "startup/character_record.h"

namespace keldar {

vb::Integer kelcharCountCompanions() {
    int n = 0;
    for (long c = 0; c <= gudtCharacters.UBound(); ++c) {
        ++n;
        for (vb::Integer s = 0; s <= 3; ++s) {
            const CharCompanion& k = gudtCharacters(c).Companions(s);
            if (k.Monster >= 0 && k.Hits > 0) ++n;
        }
    }
    return static_cast<vb::Integer>(n);
}

}  // namespace keldar
