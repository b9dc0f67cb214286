#pragma once
// What the guild rules tell the guild window after they change the acting character: the parts
// to show again. Nothing is drawn while the window is closed.
namespace keldar {

enum GuildWindowParts : int {
    kGuildWindowInfo = 1,         // the visited guild's name, master, statistics and welcome
    kGuildWindowList = 2,         // the list of guilds
    kGuildWindowEligibility = 4,  // the Join button and what the character may do
    kGuildWindowMakeButton = 8,   // Make Level off when the next level is out of reach, and then the focus on Exit
};

void kelRefreshGuildWindow(int parts);

}  // namespace keldar
