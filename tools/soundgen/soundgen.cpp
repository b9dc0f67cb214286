// Synthesises the WAV files the sound table names: soundgen <sounds.csv> <MUSIC folder>.
// Every run makes the same bytes: each sound's noise is seeded from its file name.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "platform/vb/archive_text.h"
#include "platform/vb/files.h"
#include "recipes.h"

namespace {

// Xors each byte in and then multiplies, wrapping modulo 2^64, so the order of the characters
// matters and an empty name yields the starting constant. The unsigned char keeps bytes above 127
// from being sign-extended. Changing either constant changes every sound's seed.
std::uint64_t seedOf(const std::string& name) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}

// The WaveFile column of the sound table (the header names the columns).
std::vector<std::string> waveFiles(const std::string& csvPath) {
    std::vector<vb::TextRow> rows;
    try {
        // Read and parse failures become a runtime_error carrying the path, which main prints
        // before returning 1.
        rows = vb::parseDelimited(vb::readWholeFile(csvPath), ',');
    } catch (const vb::Error& e) { throw std::runtime_error("cannot read " + csvPath + " (" + e.Description + ")"); }
    if (rows.empty()) throw std::runtime_error(csvPath + ": no header row");
    const std::vector<std::string>& header = rows[0].cells;
    std::size_t col = 0;
    while (col < header.size() && header[col] != "WaveFile") ++col;
    if (col == header.size()) throw std::runtime_error(csvPath + ": no WaveFile column");
    std::vector<std::string> files;
    // Row 0 is the header. Rows too short to reach the column, or with an empty cell there, are
    // skipped; repeated names stay in and main drops them.
    for (std::size_t r = 1; r < rows.size(); ++r)
        if (col < rows[r].cells.size() && !rows[r].cells[col].empty()) files.push_back(rows[r].cells[col]);
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: soundgen <sounds.csv> <output folder>\n";
        return 2;
    }
    namespace fs = std::filesystem;
    try {
        std::vector<std::string> files = waveFiles(argv[1]);
        const auto& book = soundgen::recipes();
        std::set<std::string> done;
        int bad = 0;
        // Reports every missing recipe before anything is written, so an incomplete table leaves
        // the output folder untouched.
        for (const auto& f : files) {
            if (!book.count(f)) {
                std::cerr << argv[1] << ": no recipe for " << f << "\n";
                ++bad;
            }
        }
        if (bad) return 1;
        fs::create_directories(argv[2]);
        for (const auto& f : files) {
            if (!done.insert(f).second) continue;
            // A fresh generator per file keeps one sound's noise independent of the table's order
            // and of the other sounds.
            soundgen::Rng rng(seedOf(f));
            soundgen::Wave w = soundgen::normalize(soundgen::trim(soundgen::dcBlocked(book.at(f)(rng))), 0.2, 0.89);
            std::string bytes = soundgen::wavFile(w);
            vb::writeFileAtomically((fs::path(argv[2]) / f).string(), bytes);
        }
        // Unused recipes only earn a note; the exit code stays 0.
        for (const auto& [name, recipe] : book)
            if (!done.count(name)) std::cerr << "soundgen: note: " << name << " is not named by the sound table\n";
    } catch (const std::exception& e) {
        std::cerr << "soundgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
