#pragma once
// What combat needs of the character rules. The bodies in experience_hooks.cpp stand in until the
// character rules land: they replace them with their own procedures (and then remove this file).
#include "platform/vb/types.h"

namespace keldar {

// Adds the amount less 4 % for each further party member, holds the experience at the pin value
// and announces a level that can be made. Stand-in: adds the amount to the character's experience.
void kelcharAddExperience(vb::Integer character, vb::Long& amount);

}  // namespace keldar
