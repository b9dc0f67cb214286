#pragma once
// The balance table: the plans it plays, the games' outcomes gathered by plan, the figures of each
// row, and the checks the tests hold the shipped content to.
#include <functional>
#include <string>
#include <vector>

#include "tools/balance/plan.h"

namespace keldar::balance {

struct Row {
    std::string section;  // "Dungeon level 1: twelve trips of four beginner rooms"
    Plan plan;
    std::vector<Outcome> runs;
    int failed = 0;  // games that did not run to their end (the player or the program failed)
};

// The rows of the whole table, each without its runs.
std::vector<Row> tableRows();

// The figures of a row.
struct Figures {
    int runs = 0, fights = 0, deaths = 0, survived = 0;
    std::string diedAt;  // "level 1 area 20 x3, level 1 area 5"
    double goldPerFight = 0, expPerFight = 0;
    std::vector<std::string> toLevel;  // levels 2-10: the median fight, "-" when fewer than half made it
    std::vector<int> reached;          // levels 2-10: the runs that made it
    std::string quests;                // "5: 8/9, 10: 1/3"
};
Figures figuresOf(const Row& row);

// The table as text (a Markdown table per section).
std::string formatTable(const std::vector<Row>& rows);

// A check the tests run: its rows, and what their outcomes must show. Empty when it holds.
struct Check {
    std::string name;
    std::string what;  // the rule, in words
    std::vector<Row> rows;
    std::function<std::string(const Row&)> rule;  // what falls short, a line each; empty when it holds
};
std::vector<Check> checks();
std::string judge(const Check& check);

}  // namespace keldar::balance
