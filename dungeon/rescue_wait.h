#pragma once
// Waiting for rescue: a lone dead character in the maze lies until a rescue party finds the body,
// then lies in the city, older by the days waited, and is offered the morgue. The dungeon window's
// "Wait for Rescue" / "Visit the Morgue" button (cmdWait_Click) calls this.
#include "platform/vb/types.h"

namespace keldar {

// The longest wait: a body not found by then is found on that day.
constexpr long kLongestRescueWait = 32767;

// The days until the body of the acting character is found (drawing one number a day).
long kelmazRescueDays(vb::Integer level, vb::Integer area, bool visited);
void kelmazWaitForRescue();

}  // namespace keldar
