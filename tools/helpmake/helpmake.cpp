// helpmake: builds the game's help file from the pages in content/help/ (read in name order) and
// the race and guild tables, whose figures it writes where a page holds a line "@@races" or
// "@@guilds", so the help tells the statistics the game really uses.
//
//   helpmake PAGES_DIR RACES_CSV GUILDS_CSV OUT_FILE
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/vb/archive_text.h"
#include "platform/vb/files.h"

namespace fs = std::filesystem;

namespace {

using Row = std::map<std::string, std::string>;

// The rows of a table by the names of its header, in file order.
std::vector<Row> readTable(const std::string& path) {
    std::vector<vb::TextRow> lines;
    // A read or parse error is rethrown with the path in its text, which main prints before it
    // exits with 1.
    try {
        lines = vb::parseDelimited(vb::readWholeFile(path), ',');
    } catch (const vb::Error& e) { throw std::runtime_error("cannot read " + path + " (" + e.Description + ")"); }
    if (lines.empty()) throw std::runtime_error(path + " has no header row");
    const std::vector<std::string>& header = lines[0].cells;
    std::vector<Row> rows;
    for (std::size_t n = 1; n < lines.size(); ++n) {
        Row r;
        // Cells are matched to the header by position. A short line leaves its last fields out of
        // the row, and cells beyond the header are dropped.
        for (std::size_t i = 0; i < header.size() && i < lines[n].cells.size(); ++i) r[header[i]] = lines[n].cells[i];
        rows.push_back(r);
    }
    return rows;
}

// A field that is absent, empty or doesn't start with a number counts as 0, so optional columns
// can be left blank.
int number(const Row& r, const std::string& field) {
    auto it = r.find(field);
    return it == r.end() || it->second.empty() ? 0 : std::atoi(it->second.c_str());
}

// The order is tied to the tables: place i names the columns MinStats(i) and MaxStats(i), so
// swapping two names would mislabel their figures.
const char* const kStats[6] = {"Strength", "Intelligence", "Wisdom", "Constitution", "Charisma", "Dexterity"};
// The order follows the bits of AlignmentMask: 1 is Good, 2 Neutral, 4 Evil.
const char* const kAlignments[3] = {"Good", "Neutral", "Evil"};

// A mask of 5 has bits 0 and 2 set and gives "Good, Evil"; 0 gives "none".
std::string alignments(int mask) {
    std::string s;
    for (int a = 0; a < 3; ++a)
        if (mask & (1 << a)) s += (s.empty() ? "" : ", ") + std::string(kAlignments[a]);
    return s.empty() ? "none" : s;
}

std::string raceTable(const std::vector<Row>& races) {
    std::ostringstream out;
    for (const Row& r : races) {
        // A row without a Name field makes at() throw, which ends the build before the help file
        // is written.
        out << r.at("Name") << ": ";
        for (int i = 0; i < 6; ++i) {
            out << kStats[i] << " " << number(r, "MinStats(" + std::to_string(i) + ")") << "-"
                << number(r, "MaxStats(" + std::to_string(i) + ")") << (i < 5 ? ", " : ".");
        }
        out << " " << number(r, "CreationPoints")
            << " points to share out. Alignments: " << alignments(number(r, "AlignmentMask")) << ".\n\n";
    }
    return out.str();
}

// The races are needed to turn the bits of a guild's RaceMask into names.
std::string guildTable(const std::vector<Row>& guilds, const std::vector<Row>& races) {
    std::ostringstream out;
    for (const Row& g : guilds) {
        out << g.at("Name") << ": needs ";
        std::string needs;
        for (int i = 0; i < 6; ++i) {
            int m = number(g, "MinStats(" + std::to_string(i) + ")");
            // A minimum of 0, or a blank one, is no requirement and isn't listed.
            if (m > 0) needs += (needs.empty() ? "" : ", ") + std::string(kStats[i]) + " " + std::to_string(m);
        }
        out << (needs.empty() ? "no statistic above the ordinary" : needs)
            << ". Alignments: " << alignments(number(g, "AlignmentMask")) << ". Races: ";
        const int mask = number(g, "RaceMask");
        std::string admitted;
        int count = 0;
        // Bit r stands for the race in row r of the race table, so moving rows there changes what
        // every guild's mask means. A mask of 5 admits the races in rows 0 and 2.
        for (std::size_t r = 0; r < races.size(); ++r)
            if (mask & (1 << r)) {
                admitted += (admitted.empty() ? "" : ", ") + races[r].at("Name");
                ++count;
            }
        // The names give way to "all" only when each race in the table has its bit set: with eight
        // races, 255 gives "all" and 254 lists seven names.
        out << (count == static_cast<int>(races.size()) ? std::string("all")
                : admitted.empty()                      ? "none"
                                                        : admitted)
            << ".\n\n";
    }
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: helpmake PAGES_DIR RACES_CSV GUILDS_CSV OUT_FILE\n";
        return 2;
    }
    try {
        // Both tables are read before any page, so a bad table stops the build even when no page
        // asks for it.
        const std::vector<Row> races = readTable(argv[2]);
        const std::vector<Row> guilds = readTable(argv[3]);
        std::vector<fs::path> pages;
        for (const auto& e : fs::directory_iterator(argv[1]))
            if (e.path().extension() == ".txt") pages.push_back(e.path());
        // Directory entries come in no fixed order, so the sort decides the order of the pages.
        // Names compare as text: "10.txt" comes before "2.txt".
        std::sort(pages.begin(), pages.end());
        std::ostringstream help;
        for (const fs::path& p : pages) {
            std::ifstream in(p);
            std::string line;
            while (std::getline(in, line)) {
                // getline may leave the carriage return of a CRLF page. It has to go, or the
                // markers wouldn't match and the line end written below would double it.
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (line == "@@races") help << raceTable(races);
                else if (line == "@@guilds") help << guildTable(guilds, races);
                else help << line << "\r\n";
            }
            help << "\r\n";
        }
        // Written whole under another name first, so a failed build leaves no half file.
        try {
            vb::writeFileAtomically(argv[4], help.str());
        } catch (const vb::Error& e) {
            throw std::runtime_error(std::string("cannot write ") + argv[4] + " (" + e.Description + ")");
        }
    } catch (const std::exception& e) {
        std::cerr << "helpmake: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
