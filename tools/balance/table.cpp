/*
 * Reduces the outcomes of many scripted games to a table and to pass-or-fail checks. tableRows and
 * checks supply rows that hold a plan but no runs, and the runs and failed count must be filled in
 * before the rows are formatted or judged. figuresOf does the counting for the table and for the
 * rules on survival, deaths and guild levels, so a change there moves both. judge then puts the
 * row's title before each fault.
 */
#include "tools/balance/table.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

namespace keldar::balance {

namespace {

const Member kWanderer{"Human", "Wanderer"}, kFighter{"Dwarf", "Fighter"}, kThief{"Halfling", "Thief"},
    kMagician{"Human", "Magician"};

// The optional numbers run warm-up, trips, fights: plan({m}, Gear::Armour, 2, 3, 6) warms up to
// guild level 3, then makes six trips to level 2 with no limit on fights.
Plan plan(std::vector<Member> party, Gear gear, int level, int warmUp = 0, int trips = 12, int fights = 0) {
    Plan p;
    p.party = std::move(party);
    p.gear = gear;
    p.level = level;
    p.warmUp = warmUp;
    p.trips = trips;
    p.fights = fights;
    return p;
}

std::string fixed(double v, int decimals) {
    char b[32];
    std::snprintf(b, sizeof b, "%.*f", decimals, v);
    return b;
}

// The median of the fights at which the runs made a level; -1 when fewer than half did.
int median(std::vector<int> at, int runs) {
    // Doubling the count avoids rounding a half: of 5 runs, 2 that made it (4 < 5) give -1, while
    // 3 give a median.
    if (runs == 0 || static_cast<int>(at.size()) * 2 < runs) return -1;
    std::sort(at.begin(), at.end());
    // The runs that never made it count as the latest.
    const std::size_t mid = static_cast<std::size_t>((runs - 1) / 2);
    // With 10 runs mid is 4, the lower of the two middle places, so five runs that made it are
    // just enough and the latest of them is the answer.
    return mid < at.size() ? at[mid] : -1;
}

}  // namespace

// Rows of one section must stay next to each other, because formatTable starts a new heading
// whenever the section text changes.
std::vector<Row> tableRows() {
    std::vector<Row> rows;
    const std::string one = "Dungeon level 1: twelve trips of four beginner rooms, back to town after each";
    for (const Member& m : {kFighter, kWanderer, kThief, kMagician})
        for (Gear g : {Gear::None, Gear::Weapon, Gear::Armour}) rows.push_back({one, plan({m}, g, 1), {}, 0});
    rows.push_back({one, plan({kFighter, kMagician}, Gear::Armour, 1), {}, 0});
    rows.push_back({one, plan({kFighter, kWanderer, kThief, kMagician}, Gear::Armour, 1), {}, 0});
    for (int level : {2, 3}) {
        const int warm = level == 2 ? 3 : 5;
        const std::string s = "Dungeon level " + std::to_string(level) + ": after the guild levels up to " +
                              std::to_string(warm) + " on the levels above, six trips of four of its rooms";
        for (const Member& m : {kFighter, kWanderer, kThief, kMagician})
            rows.push_back({s, plan({m}, Gear::Armour, level, warm, 6), {}, 0});
        rows.push_back({s, plan({kFighter, kMagician}, Gear::Armour, level, warm, 6), {}, 0});
        rows.push_back({s, plan({kFighter, kWanderer, kThief, kMagician}, Gear::Armour, level, warm, 6), {}, 0});
    }
    return rows;
}

Figures figuresOf(const Row& row) {
    Figures f;
    f.runs = static_cast<int>(row.runs.size());
    std::map<std::string, int> places;
    long gold = 0, exp = 0;
    // Slot l - 2 gathers the fights at which runs made guild level l, from slot 0 for level 2 to
    // slot 8 for level 10. A run adds at most one entry to a slot, so the slot's size is also the
    // number of runs that made the level.
    std::vector<std::vector<int>> at(9);
    std::map<int, std::pair<int, int>> quests;  // guild level -> met, given
    for (const Outcome& o : row.runs) {
        f.fights += o.fights;
        gold += o.gold;
        exp += o.experience;
        if (o.died) {
            ++f.deaths;
            // Only the text before the colon is the key, so "level 1 area 20: 2 Hobgoblins" and a
            // death there to other monsters count as one place. A text without a colon is kept
            // whole.
            places[o.death.substr(0, o.death.find(':'))]++;
        } else {
            ++f.survived;
        }
        for (int l = 2; l <= 10; ++l)
            if (auto it = o.levelAt.find(l); it != o.levelAt.end())
                at[static_cast<std::size_t>(l - 2)].push_back(it->second);
        for (const QuestRecord& q : o.quests) {
            // A guild level seen for the first time starts at 0 met of 0 given. The names refer to
            // the pair inside the map, so the increments change the stored counts.
            auto& [met, given] = quests[q.level];
            ++given;
            if (q.met) ++met;
        }
    }
    // The map yields places in text order, not by number or frequency: "level 1 area 20" comes
    // before "level 1 area 5".
    for (const auto& [place, n] : places)
        f.diedAt += (f.diedAt.empty() ? "" : ", ") + place + (n > 1 ? " x" + std::to_string(n) : "");
    // The averages are weighted by fights, not by run: 100 gold in 10 fights and 500 in 30 give
    // 600 / 40 = 15. Without any fight both stay 0 instead of dividing by zero.
    if (f.fights > 0) {
        f.goldPerFight = static_cast<double>(gold) / f.fights;
        f.expPerFight = static_cast<double>(exp) / f.fights;
    }
    for (const auto& a : at) {
        const int m = median(a, f.runs);
        f.toLevel.push_back(m < 0 ? "-" : std::to_string(m));
        f.reached.push_back(static_cast<int>(a.size()));
    }
    for (const auto& [level, mg] : quests)
        f.quests += (f.quests.empty() ? "" : ", ") + std::to_string(level) + ": " + std::to_string(mg.first) + "/" +
                    std::to_string(mg.second);
    return f;
}

std::string formatTable(const std::vector<Row>& rows) {
    std::ostringstream o;
    std::string section;
    for (const Row& r : rows) {
        if (r.section != section) {
            section = r.section;
            o << "\n" << section << "\n\n";
            o << "| Party, gear | runs | fights | deaths | died at | gold/fight | exp/fight | fights to guild level 2, 3, 4, 5, 6, 7, 8, 9, 10 (runs that made it) | quests met (guild level: met/given) |\n";
            o << "|---|---|---|---|---|---|---|---|---|\n";
        }
        const Figures f = figuresOf(r);
        std::string plan = r.plan.title();
        // The section heading already tells the level, so "Dwarf Fighter, armour, level 2 after
        // guild level 3" is cut to "Dwarf Fighter, armour".
        plan = plan.substr(0, plan.find(", level"));
        std::string levels;
        for (std::size_t l = 0; l < f.toLevel.size(); ++l) {
            levels += (l ? ", " : "") + f.toLevel[l];
            // The count appears only when some run missed the level: of 10 runs, 7 that made it
            // with a median of 14 show as "14 (7)", and 3 show as "- (3)".
            if (f.reached[l] < f.runs) levels += " (" + std::to_string(f.reached[l]) + ")";
        }
        o << "| " << plan << " | " << f.runs << (r.failed ? " (+" + std::to_string(r.failed) + " failed)" : "") << " | "
          << f.fights << " | " << f.deaths << " | " << (f.diedAt.empty() ? "-" : f.diedAt) << " | "
          << fixed(f.goldPerFight, 0) << " | " << fixed(f.expPerFight, 0) << " | " << levels << " | "
          << (f.quests.empty() ? "-" : f.quests) << " |\n";
    }
    return o.str();
}

namespace {

// The rules a check's rows are held to: what their outcomes must show, each empty when it holds.
std::string survives(const Row& r, int atLeast) {
    const Figures f = figuresOf(r);
    return f.survived >= atLeast ? ""
                                 : "survived " + std::to_string(f.survived) + " of " + std::to_string(f.runs) + "\n";
}
std::string losesNoOne(const Row& r) {
    const Figures f = figuresOf(r);
    return f.deaths == 0 ? "" : std::to_string(f.deaths) + " games lost a member (" + f.diedAt + ")\n";
}
std::string makesLevel(const Row& r, int level, int atLeast) {
    // The level must lie between 2 and 10, since reached has nine places and is indexed by level -
    // 2.
    const Figures f = figuresOf(r);
    const int made = f.reached[static_cast<std::size_t>(level - 2)];
    return made >= atLeast ? ""
                           : "guild level " + std::to_string(level) + " made in " + std::to_string(made) + " of " +
                                 std::to_string(f.runs) + "\n";
}
// Reports games that stopped short of the planned fights although nobody died; deaths are left to
// survives. A plan with fights at 0 can't fail this rule.
std::string fightsAll(const Row& r) {
    std::string out;
    for (const Outcome& o : r.runs)
        if (!o.died && o.fights < r.plan.fights)
            out += "a game ended after " + std::to_string(o.fights) + " fights (" + o.stopped + ")\n";
    return out;
}

}  // namespace

// The thresholds are plain counts, not shares, so "8 of 10" means what it says only when the row
// is given ten runs.
std::vector<Check> checks() {
    // Every new character starts as a Wanderer: the lone check plays one as it is made.
    return {{"lone-level1",
             "an armed new Human Wanderer alone survives twelve trips of level 1 on at least 8 of 10 seeds and makes "
             "guild level 6 on at least 6",
             {{"", plan({kWanderer}, Gear::Weapon, 1), {}, 0}},
             [](const Row& r) { return survives(r, 8) + makesLevel(r, 6, 6); }},
            {"party-level1",
             "a party of four loses no one in twelve trips of level 1",
             {{"", plan({kFighter, kWanderer, kThief, kMagician}, Gear::Armour, 1), {}, 0}},
             [](const Row& r) { return losesNoOne(r); }},
            {"party-level2",
             "a party of four at guild level 3 survives ten fights of level 2 on at least 8 of 10 seeds",
             {{"", plan({kFighter, kWanderer, kThief, kMagician}, Gear::Armour, 2, 3, 12, 10), {}, 0}},
             [](const Row& r) { return survives(r, 8) + fightsAll(r); }}};
}

std::string judge(const Check& check) {
    std::string faults;
    for (const Row& r : check.rows) {
        // Failed games are reported beside the rule's own findings, because the figures cover only
        // the games in runs.
        std::string row = r.failed > 0 ? std::to_string(r.failed) + " games did not run to their end\n" : "";
        row += check.rule(r);
        // Splitting at line ends gives each fault the row's title, so a rule must end each finding
        // with a newline. An empty text yields no lines and so no fault.
        std::istringstream lines(row);
        for (std::string line; std::getline(lines, line);) faults += r.plan.title() + ": " + line + "\n";
    }
    return faults;
}

}  // namespace keldar::balance
