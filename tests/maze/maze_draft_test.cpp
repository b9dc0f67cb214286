// The seeded draft of a level: the same seed draws the same level square for square (stored under
// tests/fixtures/maze/, KELDAR_UPDATE_FIXTURES=1 rewrites it), and every draft is a level the
// check accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/vb/vb.h"
#include "tests/support/rules/folder_test.h"
#include "tools/mazebuild/maze_check.h"
#include "tools/mazebuild/maze_draft.h"
#include "tools/mazebuild/maze_source.h"

namespace keldar {
namespace {

using namespace mazetools;

DraftRequest entranceLevel(unsigned seed) {
    DraftRequest r;
    r.level = 1;
    r.seed = seed;
    r.up = {{kEntranceX, kEntranceY}};
    r.downCount = 0;
    return r;
}

// Where two drafts first differ: the square (x, y) whose symbol or side differs, or the line; ""
// when they are the same.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::vector<std::string> la, lb;
    for (const std::string* s : {&a, &b}) {
        std::vector<std::string>& out = s == &a ? la : lb;
        std::size_t from = 0;
        for (std::size_t at; (at = s->find('\n', from)) != std::string::npos; from = at + 1)
            out.push_back(s->substr(from, at - from));
    }
    std::size_t map = std::find(la.begin(), la.end(), "map") - la.begin();
    for (std::size_t i = 0; i < std::max(la.size(), lb.size()); ++i) {
        std::string x = i < la.size() ? la[i] : "", y = i < lb.size() ? lb[i] : "";
        if (x == y) continue;
        std::size_t c = 0;
        while (c < x.size() && c < y.size() && x[c] == y[c]) ++c;
        long r = static_cast<long>(i) - static_cast<long>(map) - 1;
        if (r >= 0 && r <= 2 * kLevelSize && c <= 2 * kLevelSize) {
            long sx = static_cast<long>(c + 1) / 2, sy = kLevelSize - (r - 1) / 2;
            std::string what = r % 2 == 1 && c % 2 == 1 ? "square" : "a side of square";
            return what + " (" + std::to_string(std::max(sx, 1L)) + ", " +
                   std::to_string(std::min<long>(sy, kLevelSize)) + ")";
        }
        return "line " + std::to_string(i + 1) + ": \"" + x + "\" against \"" + y + "\"";
    }
    return "";
}

TEST(MazeDraft, ASeedDrawsTheStoredLevel) {
    std::string stored = test::sourceFolder() + "/tests/fixtures/maze/draft-level1-seed7.txt";
    std::string made = draftLevel(entranceLevel(7));
    if (std::getenv("KELDAR_UPDATE_FIXTURES")) vb::writeFileAtomically(stored, made);
    EXPECT_EQ(firstDifference(made, vb::readWholeFile(stored)), "");
}

TEST(MazeDraft, EveryDraftPassesTheCheck) {
    for (unsigned seed : {1u, 7u, 99u, 2024u}) {
        SCOPED_TRACE(seed);
        std::vector<LevelSource> levels;
        levels.push_back(parseLevelSource(draftLevel(entranceLevel(seed)), "draft"));
        std::string all;
        for (const Problem& p : checkMaze(assembleMaze(std::move(levels)))) all += describe(p) + "\n";
        EXPECT_EQ(all, "");
    }
}

}  // namespace
}  // namespace keldar
