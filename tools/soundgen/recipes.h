#pragma once
#include <functional>
#include <map>
#include <string>

#include "dsp.h"

namespace soundgen {

using Recipe = std::function<Wave(Rng&)>;

// Every sound effect the generator can make, by the WAV file name the sound table gives it.
const std::map<std::string, Recipe>& recipes();

}  // namespace soundgen
