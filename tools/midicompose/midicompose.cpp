// Writes the game's twenty songs: midicompose <MUSIC folder>.
#include <filesystem>
#include <iostream>

#include "platform/vb/files.h"
#include "songs.h"

namespace {

// 32-bit FNV-1a, with the multiplication wrapping as unsigned arithmetic does. The seed depends on
// the name alone, so a song gets the same seed in each run, and renaming its file changes it.
unsigned seedOf(const std::string& name) {
    unsigned h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: midicompose <output folder>\n";
        // 2 marks a wrong call, 1 a failure while working.
        return 2;
    }
    try {
        std::filesystem::create_directories(argv[1]);
        for (const auto& song : midicompose::songs()) {
            double seconds = midicompose::songSeconds(song.plan);
            // Checked before either file of the song is written; exactly 60 or 180 seconds passes.
            // A failure here leaves the files of earlier songs in the folder.
            if (seconds < 60 || seconds > 180) {
                std::cerr << "midicompose: " << song.file << " would last " << seconds << " seconds\n";
                return 1;
            }
            // Both settings share the tune (the same seed); the arrangement makes them differ.
            unsigned seed = seedOf(song.file);
            vb::writeFileAtomically((std::filesystem::path(argv[1]) / song.file).string(),
                                    midicompose::midiFile(midicompose::compose(song.plan, song.normal, seed)));
            vb::writeFileAtomically((std::filesystem::path(argv[1]) / song.scFile).string(),
                                    midicompose::midiFile(midicompose::compose(song.plan, song.sc, seed)));
        }
    } catch (const std::exception& e) {
        std::cerr << "midicompose: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
