// The binding words, a stand-in until the binding checks land.
#include "monsters/binding_hooks.h"

#include "startup/character_record.h"

namespace keldar {

std::string monBindingText(vb::Integer owner, vb::Integer& slot) {
    return gudtCharacters(owner).Companions(slot).Binding == 100 ? "Bound for Life" : "";
}

}  // namespace keldar
