#pragma once
#include <string>
#include <vector>

#include "composer.h"

namespace midicompose {

// One song of the game in its two settings: the plain one and the one for the "SC" file set.
struct Song {
    std::string file;
    std::string scFile;
    SongPlan plan;
    Arrangement normal;
    Arrangement sc;
};

// The ten songs, in the order of the song table.
std::vector<Song> songs();

}  // namespace midicompose
