#pragma once
// What the guild rules ask of the guild window after they change the acting character: the parts
// to show again. The window installs the refresh while it is loaded; without it nothing is drawn.
#include <functional>

namespace keldar {

enum GuildWindowParts : int {
    kGuildWindowInfo = 1,         // the visited guild's name, master, statistics and welcome
    kGuildWindowList = 2,         // the list of guilds
    kGuildWindowEligibility = 4,  // the Join button and what the character may do
    kGuildWindowMakeButton = 8,   // Make Level off when the next level is out of reach, and then the focus on Exit
};

void kelRefreshGuildWindow(int parts);
void kelSetGuildWindowRefresh(std::function<void(int)> refresh);

}  // namespace keldar
