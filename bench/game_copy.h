#pragma once
// What the start-up and growth benchmarks stand on: a copy of the built game folder with a
// settings store of its own, and the program's start and ordered end done in-process.
#include <filesystem>

namespace keldar::bench {

// A copy of the built game folder in the temporary folder, removed with the object.
struct GameCopy {
    std::filesystem::path dir;
    GameCopy();
    ~GameCopy();
    GameCopy(const GameCopy&) = delete;
    GameCopy& operator=(const GameCopy&) = delete;
    // Makes this copy the program's folder and settings store.
    void use() const;
};

// Once per benchmark: the application, scripted boxes (each answered with its default button),
// sound on SDL's dummy device, and an end that returns instead of ending the process.
void setUpRun();
// What the ordered shut-down does, short of ending the process.
void tearDownRun();

}  // namespace keldar::bench
