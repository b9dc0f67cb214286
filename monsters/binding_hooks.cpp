// The binding words and the turning check, stand-ins until the binding checks land.
#include "monsters/binding_hooks.h"

#include "startup/character_record.h"

namespace keldar {

std::string monBindingText(vb::Integer owner, vb::Integer& slot) {
    return gudtCharacters(owner).Companions(slot).Binding == 100 ? "Bound for Life" : "";
}

vb::Integer monCheckCompAttack(vb::Integer, vb::Integer&, vb::Integer&) { return 0; }

}  // namespace keldar
