#pragma once
// The windows' side of the sound effects: the sound table's level, variation and pitch rules, and
// a sound queued behind the one started last. The rules reach them through kelPlayWave and
// kelQueueWave (startup/sound_cues.h).
#include <optional>

#include "platform/vb/types.h"
#include "startup/sound_cues.h"

namespace keldar::views {

void kelPlayWave(vb::Integer sound, std::optional<vb::Integer> repeat = {}, std::optional<vb::Integer> after = {},
                 std::optional<vb::Integer> left = {}, std::optional<vb::Integer> right = {});
void kelQueueWave(vb::Integer sound, std::optional<vb::Integer> repeat = {});

}  // namespace keldar::views
