/*
 * Works out the odds and averages of the game's draws by walking their branches over the table
 * rows and adding up probabilities, with no random numbers. The constructor stores the deepest
 * level, then each monster type's row range, then the monsters each room can bring; roomDraws
 * reads the ranges, so that order matters. roomDraws is the centre: roomSet feeds the per-level
 * sets behind broughtOn, while roomGold and fightShare average its shares over a level's rooms.
 * bountyTargets, questTargets and zeroRuns read the tables directly, and report turns the results
 * into text. The Content is held by reference, so it must outlive the object and stay unchanged.
 */
#include "tools/kelmake/content_measures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "platform/vb/vb.h"

namespace keldar::kelmake {

namespace {

constexpr int kBeginnerRooms = 17;  // rooms 1-17 of level 1
// Compared with a monster's Code, not with its row number.
constexpr int kFinalAdversary = 277;

// VB's CInt: to the nearest whole number, halves to even.
int cint(double x) { return static_cast<int>(std::nearbyint(x)); }

// The chance rules of a lair or special class, in percent.
double chanceOf(int rule) { return rule == 1 ? 65 : rule == 2 ? 35 : rule == 3 ? 0 : 100; }

}  // namespace

Measures::Measures(const Content& c) : c_(c) {
    for (const MazeRoom& r : c_.mazeRooms) levels_ = std::max(levels_, r.level);
    const long types = static_cast<long>(c_.monsterTypes.rows.size());
    // -1 marks a type without monsters. The loops over a type's rows rely on it to skip such a
    // type.
    first_.assign(static_cast<std::size_t>(std::max(types, 0L)), -1);
    last_ = first_;
    for (long t = 0; t < types; ++t) {
        first_[static_cast<std::size_t>(t)] = typeFirst(t);
        last_[static_cast<std::size_t>(t)] = typeLast(t);
    }
    // One slot more than there are levels, because index 0 holds the whole maze.
    onLevel_.resize(static_cast<std::size_t>(levels_) + 1);
    for (const MazeRoom& r : c_.mazeRooms) {
        std::set<long> brought = roomSet(r);
        onLevel_[0].insert(brought.begin(), brought.end());
        // A room with a level below 1 counts for the whole maze only.
        if (r.level >= 1) onLevel_[static_cast<std::size_t>(r.level)].insert(brought.begin(), brought.end());
    }
}

// The search starts at row 1, so row 0 belongs to no type's range.
long Measures::typeFirst(long t) const {
    for (std::size_t i = 1; i < c_.monsters.rows.size(); ++i)
        if (c_.monsters.rows[i].rec.MonsterType == t) return static_cast<long>(i);
    return -1;
}

// The draws walk from the first to the last row of a type without testing MonsterType again, so
// the rows of one type must lie together in the table.
long Measures::typeLast(long t) const {
    long last = -1;
    for (std::size_t i = 1; i < c_.monsters.rows.size(); ++i)
        if (c_.monsters.rows[i].rec.MonsterType == t) last = static_cast<long>(i);
    return last;
}

// The row is looked up before m > 0 is tested, so m must be a valid row number even when the
// answer is false.
bool Measures::drawable(long m) const {
    const MonsterRecord& r = c_.monsters.rows[static_cast<std::size_t>(m)].rec;
    return m > 0 && r.Frequency > 0 && rare(r) == 0;
}

// Splits a probability of 1 over the lair, the special class and the type mask, then over four
// window widths, and adds up what reaches each monster. Branches that end in nothing simply drop
// their part, and the division at the end spreads it over the rest in proportion, which equals
// drawing again until something is accepted.
std::map<long, double> Measures::roomDraws(const MazeRoom& room) const {
    const auto& ms = c_.monsters.rows;
    std::map<long, double> out;
    double accepted = 0;
    // A monster reached along several branches, say as the lair and again by its type, collects
    // the sum of its parts.
    auto take = [&](long m, double p) {
        if (p <= 0) return;
        out[m] += p;
        accepted += p;
    };
    const double lair = room.lair > 0 ? chanceOf(room.lairChance) / 100 : 0;
    // The first row with the lair's code takes the whole lair part. If no row has that code, the
    // part is lost here and made up by the final division.
    if (lair > 0)
        for (std::size_t i = 0; i < ms.size(); ++i)
            if (ms[i].rec.Code == room.lair) {
                take(static_cast<long>(i), lair);
                break;
            }
    const bool beginner = room.level == 1 && room.area <= kBeginnerRooms;
    const int top = room.monsterLevel;
    // Special mode draws from the whole table by class; the type mode from one type of the mask.
    const double special = (1 - lair) * (room.monsterClass > 0 ? chanceOf(room.classChance) / 100 : 0);
    const double typed = 1 - lair - special;
    // Both ends of the power window are included. The class draw asks only for the group code and
    // a frequency, so it can bring monsters that the rare test keeps out of the type draw.
    auto counts = [&](bool bySpecial, long i, int low) {
        const MonsterRecord& r = ms[static_cast<std::size_t>(i)].rec;
        if (r.PowerLevel < low || r.PowerLevel > top) return false;
        if (bySpecial) return r.GroupCode == room.monsterClass && r.Frequency > 0;
        return rare(r) == 0 && r.Frequency >= 1;
    };
    // The sum of a type's frequencies inside the window. The rows of a type must rise in
    // PowerLevel, since the first one above top ends the loop. The rare test of counts is not made
    // here, so a type can have weight and still yield no monster; its part then falls to the final
    // division.
    auto weight = [&](long t, int low) {
        double w = 0;
        for (long i = first_[static_cast<std::size_t>(t)]; i >= 0 && i <= last_[static_cast<std::size_t>(t)]; ++i) {
            const MonsterRecord& r = ms[static_cast<std::size_t>(i)].rec;
            if (r.PowerLevel < low) continue;
            if (r.PowerLevel > top) break;
            if (r.Frequency > 0) w += r.Frequency;
        }
        return w;
    };
    // The monsters of one type (-1: the special class) by their shares, the window widening while empty.
    auto pickIn = [&](long t, int spread, double p) {
        const bool bySpecial = t < 0;
        // The first pass runs whatever the spread; later ones only up to 3. A spread of 1 tries 1,
        // 2 and 3, while a spread of 5 is tried once. If every window is empty, nothing is taken.
        for (int sp = spread; sp == spread || sp <= 3; ++sp) {
            std::vector<long> found;
            double total = 0;
            long from = bySpecial ? 0 : first_[static_cast<std::size_t>(t)];
            long to = bySpecial ? static_cast<long>(ms.size()) - 1 : last_[static_cast<std::size_t>(t)];
            for (long i = from; i <= to; ++i) {
                // Only a type's own rows are in order of power. The class draw scans the whole
                // table, where a strong monster may stand before a weaker one, so it must not stop
                // early.
                if (!bySpecial && ms[static_cast<std::size_t>(i)].rec.PowerLevel > top) break;
                if (!counts(bySpecial, i, top - sp)) continue;
                found.push_back(i);
                total += ms[static_cast<std::size_t>(i)].rec.Frequency;
            }
            if (found.empty()) continue;
            // In a beginner room, monsters of Level above 2 are refused, except row 4. They still
            // count in total: with frequencies 30 and 10 and the second refused, the first takes
            // 0.75 of p and the other quarter is dropped until the final division. The window does
            // not widen when all of its monsters are refused.
            for (long i : found)
                if (!beginner || ms[static_cast<std::size_t>(i)].rec.Level <= 2 || i == 4)
                    take(i, p * ms[static_cast<std::size_t>(i)].rec.Frequency / total);
            return;
        }
    };
    const double spreads[] = {0.5, 0.2, 0.2, 0.1};  // x = 0 to 3
    for (int x = 0; x <= 3; ++x) {
        // The room's level caps the width. For top 12 on level 3 the four values are 2, 3, 4 and 5
        // before the cap and 2, 3, 3 and 3 after it, so powers 10-12 and 9-12 each get half of the
        // draws.
        int spread = std::min(cint(top / 5.0 + x), room.level);
        // Keeps the low end of the window at 1, so creatures of power 0 stay out. With top 0 the
        // spread becomes -1 and the window 1-0 is empty; pickIn then widens it to 0-0, which is
        // how a room of monster level 0 gets its creatures.
        if (top - spread < 1) spread = top - 1;
        if (special > 0) pickIn(-1, spread, special * spreads[x]);
        if (typed <= 0) continue;
        // The types the mask lists, chosen by the weight of their monsters in the window.
        std::vector<long> kinds;
        // Type numbers outside the table and types without monsters are left out, so the row
        // ranges read below are valid.
        for (int t : room.types)
            if (t >= 0 && t < static_cast<int>(first_.size()) && first_[static_cast<std::size_t>(t)] >= 0)
                kinds.push_back(t);
        double total = 0;
        for (long t : kinds) total += weight(t, top - spread);
        for (long t : kinds) {
            // Weights 30 and 10 give 0.75 and 0.25. When no type has weight in this window, all
            // get an equal part, because pickIn may still find monsters in a wider one. With no
            // kinds at all the loop does not run, so there is no division by zero.
            double pt = total > 0 ? weight(t, top - spread) / total : 1.0 / static_cast<double>(kinds.size());
            if (pt > 0) pickIn(t, spread, typed * spreads[x] * pt);
        }
    }
    // A refused or empty draw starts the choice again.
    if (accepted > 0)
        for (auto& [m, p] : out) p /= accepted;
    // The shares add up to 1, or the map is empty when no draw was accepted. roomGold and
    // fightShare still count such a room, with nothing in it.
    return out;
}

std::set<long> Measures::roomSet(const MazeRoom& room) const {
    std::set<long> out;
    for (const auto& [m, p] : roomDraws(room))
        if (p > 0) out.insert(m);
    return out;
}

// Multiplies three averages taken in turn: the gold unit, the size of a group and the number of
// groups. Rolls are replaced by the midpoints of 64 equal slices, so the result is the same on
// each run.
double Measures::monsterGold(long m) const {
    const MonsterRecord& r = c_.monsters.rows[static_cast<std::size_t>(m)].rec;
    // The gold unit u of one group, over its two rolls; below 500 it is 2 to 501.
    const int g0 = static_cast<int>(r.GoldLevel);
    // GoldLevel 3 gives 10^2.5 x 3 / 4, rounded to 237; each step up raises the gold more than
    // tenfold.
    const double u0 = std::nearbyint(std::pow(10.0, g0 - 0.5) * g0 / 4);
    // The factor for power, about 1.06 at power 1 and 2.67 at power 9. It stays positive down to
    // power 0, where it is about 0.37.
    const double ln = std::log((r.PowerLevel + 1) / std::log(2.0));
    constexpr int kSteps = 64;
    double eu = 0;
    for (int a = 0; a < kSteps; ++a)
        for (int b = 0; b < kSteps; ++b) {
            double r1 = (a + 0.5) / kSteps, r2 = (b + 0.5) / kSteps;
            // The two rolls spread the unit from a quarter to five quarters of u0, with three
            // quarters as the mean, before the power factor.
            double u = std::nearbyint((u0 / 4 + u0 / 2 * r1 + u0 / 2 * r2) * ln);
            // 251.5 is the mean of the whole numbers 2 to 501, which replace a unit below 500.
            eu += u < 500 ? 251.5 : u;
        }
    eu /= kSteps * kSteps;
    // The count n of one group and its gold weight Ln(n + 1)^2 / 2.
    double en = 0, eh = 0, ehn = 0;
    for (int a = 0; a < kSteps; ++a) {
        int n0 = r.GroupSize;
        // Up to half of the group is taken off, but one monster stays: a GroupSize of 10 gives 5
        // to 10.
        int n = std::max(1, n0 - cint((a + 0.5) / kSteps * n0 / 2));
        double h = std::log(n + 1.0) * std::log(n + 1.0) / 2;
        en += n;
        eh += h;
        // Kept apart from eh and en because h grows with n within the same group, so the mean of
        // the product is not the product of the means.
        ehn += h * n;
    }
    en /= kSteps, eh /= kSteps, ehn /= kSteps;
    // The number of groups, lowered now and then; the room's gold is the groups' gold x monsters / 2.
    const int n0 = std::clamp<int>(r.GroupCount, 1, 4);
    // The chance that the number of groups is lowered at all, from 0.125 for one group to 0.5 for
    // four.
    const double lower = std::min(1.0, n0 / 8.0);
    const int steps = static_cast<int>(n0 / 2.0 + 1);
    double gold = 0;
    for (int k = 0; k <= steps; ++k) {
        double pk = k == 0 ? 1 - lower : 0;
        // The amount taken off is the whole part of an even roll from 0 to n0 / 2 + 1. For 3
        // groups that is 0 to 2.5, so k = 0, 1 and 2 have 0.4, 0.4 and 0.2. With lower at 0.375,
        // three groups remain with 0.775, two with 0.15 and one with 0.075.
        double w = std::min(1.0, std::max(0.0, (n0 / 2.0 + 1 - k))) / (n0 / 2.0 + 1);
        pk += lower * w;
        int n = std::clamp(n0 - k, 1, 4);
        // Each group's gold is multiplied by the monsters of all groups. Three groups give 3
        // pairings of a group with its own count, averaged by ehn, and 6 with another group's
        // count, where the two are independent and eh x en holds.
        gold += pk * eu * (n * ehn + n * (n - 1) * eh * en) / 2;
    }
    return gold;
}

double Measures::roomGold(int level) const {
    double sum = 0;
    int rooms = 0;
    for (const MazeRoom& room : c_.mazeRooms) {
        if (room.level != level) continue;
        ++rooms;
        for (const auto& [m, p] : roomDraws(room)) sum += p * monsterGold(m);
    }
    return rooms ? sum / rooms : 0;
}

bool Measures::broughtOn(long m, int level) const {
    // Powers are passed in as levels too, so a number beyond the maze must answer false instead of
    // reading outside the vector.
    if (level < 0 || level >= static_cast<int>(onLevel_.size())) return false;
    return onLevel_[static_cast<std::size_t>(level)].count(m) > 0;
}

// Adds up, for each value of the threshold, its probability times the share of each monster that
// qualifies under it. Low frequencies qualify under more thresholds, so rare monsters are named
// more often than their number suggests.
std::vector<Share> Measures::bountyTargets(int level) const {
    // The threshold T: below 2 it becomes 1 (a quarter) or 2; a frequency counts when at most T.
    std::map<long, double> shares;
    const long count = static_cast<long>(c_.monsters.rows.size());
    for (int k = 1; k <= 99; ++k) {
        // Values below 2 have 0.02 together: a quarter of it, 0.005, goes to 1, and the other
        // 0.015 joins the 0.01 that 2 has of its own. The 99 values add up to 1.
        double pk = k == 1 ? 0.005 : k == 2 ? 0.025 : 0.01;
        std::vector<long> q;
        for (long i = 0; i < count; ++i) {
            const MonsterRecord& r = c_.monsters.rows[static_cast<std::size_t>(i)].rec;
            if (r.Frequency <= k && r.Level == level) q.push_back(i);
        }
        // A pass starts at a random entry 0 to count and takes the first that qualifies from
        // there; entry 0 and an empty scan start a new pass.
        double valid = 0;
        std::vector<std::pair<long, double>> w;
        long prev = -1;
        for (long i : q) {
            if (i > 0) {
                // A monster is hit from each start after the previous qualifying row up to itself.
                // If rows 3 and 10 qualify, row 3 has the 4 starts 0-3 and row 10 the 7 starts
                // 4-10, so their shares are 4/11 and 7/11. If row 0 qualifies too, a start there
                // is void and row 3 keeps 3.
                w.push_back({i, static_cast<double>(i - prev)});
                valid += static_cast<double>(i - prev);
            }
            prev = i;
        }
        // A threshold under which no monster qualifies adds nothing, and the shares are not scaled
        // up for it, so they can add up to less than 1.
        if (valid <= 0) continue;
        for (const auto& [i, n] : w) shares[i] += pk * n / valid;
    }
    std::vector<Share> out;
    for (const auto& [i, s] : shares) out.push_back({i, s});
    return out;
}

// Each type is equally likely, and its range is entered in one of two ways: at its first monster
// (0.4) or at its first monster of power P or more (0.6). The range ends at the last monster of
// power P or less. Refusals and types that give nothing are evened out by the division by total.
std::vector<Share> Measures::questTargets(int P) const {
    const auto& ms = c_.monsters.rows;
    std::map<long, double> w;
    double total = 0;
    const long types = static_cast<long>(c_.monsterTypes.rows.size());
    for (long t = 0; t < types; ++t) {
        const long first = typeFirst(t), last = typeLast(t);
        if (first < 0) continue;
        for (bool firstPick : {true, false}) {
            double pw = (firstPick ? 0.4 : 0.6) / static_cast<double>(types);
            long pick = firstPick ? first : -1, upper = -1;
            for (long i = first; i <= last; ++i) {
                int power = ms[static_cast<std::size_t>(i)].rec.PowerLevel;
                // For powers 1, 3, 5, 8 and P = 6 this picks the 8, while upper stays at the 5;
                // the later cap brings the pick back to the 5. The test must come before the
                // break, or that pick would be missed.
                if (pick == -1 && power >= P) pick = i;
                if (power > P) break;
                upper = i;
            }
            // The whole type is weaker than P, so the range becomes all of it.
            if (pick == -1) pick = first;
            // Even the type's first monster is stronger than P, so the type has nothing to offer.
            if (upper < 0) continue;
            if (pick > upper) pick = upper;
            const long n = upper - pick;
            for (long k = 0; k <= n; ++k) {
                // An even roll rounded to a whole step gives the two ends half the chance of the
                // steps between: for n = 2 it is 0.25, 0.5 and 0.25.
                double pk = n == 0 ? 1 : (k == 0 || k == n) ? 0.5 / static_cast<double>(n) : 1 / static_cast<double>(n);
                long i = pick + k;
                // A monster with a frequency below 10 is kept one time in four.
                double accept = ms[static_cast<std::size_t>(i)].rec.Frequency < 10 ? 0.25 : 1;
                w[i] += pw * pk * accept;
                total += pw * pk * accept;
            }
        }
    }
    std::vector<Share> out;
    if (total <= 0) return out;
    for (const auto& [i, s] : w) out.push_back({i, s / total});
    return out;
}

// For each monster that can leave a container, collects the lowest levels its item search can
// start from, then weighs the run of items for each type and start. Items must be sorted by type
// and by level within it, since a run is read from its first row until the type changes or the
// level passes hi.
std::vector<ZeroRun> Measures::zeroRuns() const {
    const auto& items = c_.items.rows;
    const long nTypes = static_cast<long>(c_.itemTypes.rows.size());
    std::vector<ZeroRun> out;
    // The answer 0 means that nothing was found, so row 0 cannot begin a run.
    auto firstOf = [&](long t, int lo) -> long {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].rec.ItemType == t && items[i].rec.Level >= lo) return static_cast<long>(i);
        return 0;
    };
    for (std::size_t m = 1; m < c_.monsters.rows.size(); ++m) {
        const MonsterRecord& r = c_.monsters.rows[m].rec;
        if (r.TreasureChance <= 0 || (r.ContainerChances[0] <= 0 && r.ContainerChances[1] <= 0)) continue;
        // The slots and the types they draw.
        std::vector<std::pair<int, long>> slots;
        for (int s = 0; s < 10; ++s) {
            long t = r.Treasure[s];
            // -1 stands for any item type and becomes one entry for each of them; lower values
            // draw nothing.
            if (t == -1)
                for (long a = 0; a < nTypes; ++a) slots.push_back({s, a});
            else if (t >= 0) slots.push_back({s, t});
        }
        // The lowest levels an item search can start from: half the treasure level, or one below it
        // by the chest chance; a Chest raises it by one.
        int hi = std::max<int>(r.TreasureLevel, 1);
        std::set<int> lows;
        // A treasure level of 5 starts at cint(2.5) = 2, and with a chest chance also at 4. The
        // chest's extra level adds 3 and 5, so lows becomes 2, 3, 4 and 5.
        std::vector<int> starts = {cint(r.TreasureLevel / 2.0)};
        if (r.ContainerChances[1] > 0) starts.push_back(r.TreasureLevel - 1);
        for (int lo : starts)
            for (int chest : {0, 1}) {
                if (chest && r.ContainerChances[1] <= 0) continue;
                lows.insert(std::min(std::max(lo + chest, 1), hi));
            }
        // This monster's search has one fixed start, two below its treasure level, which replaces
        // the values above.
        if (r.Code == kFinalAdversary) {
            hi = r.TreasureLevel;
            lows = {r.TreasureLevel - 2};
        }
        // A first item at the highest level lowers the lowest by one for the next attempt.
        for (bool grew = true; grew;) {
            grew = false;
            for (int lo : std::set<int>(lows))
                for (const auto& [s, t] : slots) {
                    long f = firstOf(t, lo);
                    if (f != 0 && items[static_cast<std::size_t>(f)].rec.Level == hi && lo > 1 && !lows.count(lo - 1)) {
                        lows.insert(lo - 1);
                        grew = true;
                    }
                }
        }
        // A type drawn by several slots is reported once for each start, under the first slot that
        // draws it.
        std::set<std::pair<long, int>> seen;
        for (int lo : lows)
            for (const auto& [s, t] : slots) {
                long f = firstOf(t, lo);
                if (f == 0) continue;
                int level = items[static_cast<std::size_t>(f)].rec.Level;
                // The first item is too high for the treasure, or it sits at the highest level and
                // sends the search one level lower; that lower start is already in lows.
                if (level > hi || (level == hi && lo > 1)) continue;
                double total = 0;
                for (std::size_t i = static_cast<std::size_t>(f);
                     i < items.size() && items[i].rec.ItemType == t && items[i].rec.Level <= hi; ++i)
                    total += items[i].rec.Rarity;
                if (total <= 0 && seen.insert({t, lo}).second)
                    out.push_back({static_cast<long>(m), s, static_cast<int>(t), lo, hi});
            }
    }
    return out;
}

// Adds up a cost for each ability and spell and squares it. Two ability factors of 3 give 5 each
// and four spells 6, so a is 16 and the fee 5356 x 256 = 1,371,136. The guild's row number also
// indexes a spell's GuildLevels, so the two must use the same order.
double Measures::joinFee(long guild) const {
    const GuildRecord& v = c_.guilds.rows[static_cast<std::size_t>(guild)].rec;
    vb::Currency a;
    for (int k = 0; k <= 5; ++k)
        if (v.AbilityFactors[k] > 0) a = a + vb::Currency::fromDouble((v.AbilityFactors[k] + 1.0) * 1.25);
    for (const auto& s : c_.spells.rows)
        if (s.rec.GuildLevels[guild] > 0) a = a + vb::Currency::fromDouble(1.5);
    return (a * (vb::Currency(5356) * a)).toDouble();
}

double Measures::levelGold(long guild, int levels) const {
    const GuildRecord& v = c_.guilds.rows[static_cast<std::size_t>(guild)].rec;
    double sum = 0;
    // T is the total of the steps up to L, so the first pass costs nothing. The first two steps
    // are 30 and 90; with a GoldFactor of 10 each total is doubled, and three levels cost 0 + 60 +
    // 240 = 300.
    for (int L = 0; L < levels; ++L) {
        double T = 0;
        for (int i = 1; i <= L; ++i) T += std::floor(30.1 * (2 * i - 1) + 0.5);
        sum += std::nearbyint(v.GoldFactor / 10.0 * T + T);
    }
    return sum;
}

namespace {

std::string percent(double share) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f %%", share * 100);
    return buf;
}

std::string gold(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    std::string s = buf, out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 becomes
        // 1,234,567.
        if (i > 0 && (s.size() - i) % 3 == 0) out += ',';
        out += s[i];
    }
    return out;
}

}  // namespace

// Rooms that do not bring the monster count as 0 in the average: a share of 0.5 in one of two
// rooms gives 0.25.
double Measures::fightShare(long m, int level, bool beginners) const {
    double sum = 0;
    int rooms = 0;
    for (const MazeRoom& room : c_.mazeRooms) {
        if (room.level != level || (beginners && room.area > kBeginnerRooms)) continue;
        ++rooms;
        const auto draws = roomDraws(room);
        if (auto it = draws.find(m); it != draws.end()) sum += it->second;
    }
    return rooms ? sum / rooms : 0;
}

std::string Measures::questReport(int upTo) const {
    const auto& ms = c_.monsters.rows;
    const auto& items = c_.items.rows;
    // Each target once, with the guilds that ask for it at that level.
    std::map<std::tuple<int, int, int>, std::string> asked;  // level, kind, target -> guilds
    for (const auto& q : c_.quests.rows) {
        if (q.rec.Level > upTo) continue;
        const auto g = q.extra.find("Guild");
        // A quest without a Guild column gets -1: its target is still listed, but no guild name is
        // added.
        const long guild = g == q.extra.end() ? -1 : std::atol(g->second.c_str());
        std::string& names = asked[{q.rec.Level, q.rec.Kind, q.rec.Target}];
        if (guild >= 0 && guild < static_cast<long>(c_.guilds.rows.size()))
            names += (names.empty() ? "" : ", ") + vb::RTrim(c_.guilds.rows[static_cast<std::size_t>(guild)].rec.Name);
    }
    std::string out =
        "Required quests of guild levels 1-" + std::to_string(upTo) +
        ": the share of a level's fights that its target leads (level 1: its beginner rooms / all its rooms)\n";
    for (const auto& [key, guilds] : asked) {
        const auto [level, kind, target] = key;
        std::string line = "  level " + std::to_string(level) + " ";
        if (kind == 1) {
            long i = -1;
            for (std::size_t k = 0; k < items.size() && i < 0; ++k)
                if (items[k].rec.Code == target) i = static_cast<long>(k);
            // A target code that no row has leaves no line in the report.
            if (i < 0) continue;
            const ItemRecord& it = items[static_cast<std::size_t>(i)].rec;
            line += vb::RTrim(it.Name) + ", an item (" + guilds + "): in chests from store level " +
                    std::to_string(it.Level) + ", rarity " + std::to_string(it.Rarity);
        } else {
            long m = -1;
            for (std::size_t k = 0; k < ms.size() && m < 0; ++k)
                if (ms[k].rec.Code == target) m = static_cast<long>(k);
            if (m < 0) continue;
            line += vb::RTrim(ms[static_cast<std::size_t>(m)].rec.Name) + (kind == 2 ? " as a companion" : "") + " (" +
                    guilds + "):";
            if (ms[static_cast<std::size_t>(m)].rec.PowerLevel == 0) line += " a basic creature of the Confinement;";
            std::string shares;
            for (int d = 1; d <= levels_; ++d) {
                // Levels where the monster leads no fights are left out of the line.
                const double all = fightShare(m, d);
                if (all <= 0) continue;
                shares += (shares.empty() ? " level " : ", level ") + std::to_string(d) + " " +
                          (d == 1 ? percent(fightShare(m, d, true)) + " / " : std::string()) + percent(all);
            }
            line += shares.empty() ? " no room brings it" : shares;
        }
        out += line + "\n";
    }
    return out;
}

std::string Measures::report() const {
    const auto& ms = c_.monsters.rows;
    auto name = [&](long m) { return vb::RTrim(ms[static_cast<std::size_t>(m)].rec.Name); };
    std::string out;
    out += "Kill bounties (the target must come on the bounty's level)\n";
    for (int L = 1; L <= kBountyLevels; ++L) {
        double ok = 0;
        std::string missing;
        // The shares are split into those a room of the same level can meet and those listed by
        // name as missing.
        for (const Share& s : bountyTargets(L)) {
            if (broughtOn(s.monster, L)) ok += s.share;
            else missing += "  " + name(s.monster) + " " + percent(s.share) + ";";
        }
        out += "  level " + std::to_string(L) + ": " + percent(ok) + " completable" +
               (missing.empty() ? "" : " (not:" + missing + ")") + "\n";
    }
    out += "Random kill quests (the monster must come somewhere in the maze)\n";
    for (int P = 1; P <= kQuestLevels; ++P) {
        double ok = 0;
        std::string missing;
        for (const Share& s : questTargets(P)) {
            // A quest names no level, so any room of the maze will do.
            if (broughtOn(s.monster, 0)) ok += s.share;
            else missing += "  " + name(s.monster) + " " + percent(s.share) + ";";
        }
        out += "  quest level " + std::to_string(P) + ": " + percent(ok) + " completable" +
               (missing.empty() ? "" : " (not:" + missing + ")") + "\n";
    }
    int drawn = 0, generated = 0, met = 0, locatable = 0, beyond = 0, basic = 0;
    std::string unlocated, ungenerated;
    for (long m = 1; m < static_cast<long>(ms.size()); ++m) {
        int power = ms[static_cast<std::size_t>(m)].rec.PowerLevel;
        // Counted for the whole table, before the test that skips monsters neither drawn nor
        // brought.
        if (power > levels_) ++beyond;
        bool d = drawable(m), any = broughtOn(m, 0);
        if (d) ++drawn;
        if (d && any) ++generated;
        if (d && !any) ungenerated += " " + name(m) + ";";
        if (!any && !d) continue;
        ++met;
        if (power == 0) ++basic;
        else if (broughtOn(m, power)) ++locatable;
        else unlocated += " " + name(m) + " (" + std::to_string(power) + ");";
    }
    // Row 0 is not counted as a monster, as in the loop above.
    out +=
        "Monsters (" + std::to_string(ms.size() - 1) + " in the table, " + std::to_string(levels_) + " maze levels)\n";
    out += "  drawn by frequency: " + std::to_string(drawn) +
           ", brought by some room's types or class: " + std::to_string(generated) +
           (ungenerated.empty() ? "" : " (not:" + ungenerated + ")") + "\n";
    out += "  met in the maze: " + std::to_string(met) + " (" + std::to_string(basic) +
           " of them the store's basic creatures, of power 0)" +
           ", brought on the level of their power (the seer's level): " + std::to_string(locatable) +
           (unlocated.empty() ? "" : " (not:" + unlocated + ")") + "\n";
    out += "  powers beyond the maze: " + std::to_string(beyond) + "\n";
    std::vector<ZeroRun> zero = zeroRuns();
    out += "Treasure runs of total rarity 0: " + std::to_string(zero.size()) + "\n";
    for (const ZeroRun& z : zero)
        out += "  " + name(z.monster) + ": Treasure(" + std::to_string(z.slot) + ") type " +
               std::to_string(z.itemType) + " at levels " + std::to_string(z.lowest) + "-" + std::to_string(z.highest) +
               "\n";
    out += "Expected gold of a room, by dungeon level:";
    for (int d = 1; d <= levels_; ++d)
        out += " " + std::to_string(d) + ": " + gold(roomGold(d)) + (d < levels_ ? ";" : "\n");
    out += questReport(kQuestLevels);
    out += "Join fees (from the third guild on) and the gold of levels 1-20, by guild\n";
    for (long g = 0; g < static_cast<long>(c_.guilds.rows.size()); ++g) {
        int taught = 0;
        for (const auto& s : c_.spells.rows) taught += s.rec.GuildLevels[g] > 0;
        out += "  " + std::to_string(g) + " " + vb::RTrim(c_.guilds.rows[static_cast<std::size_t>(g)].rec.Name) + ": " +
               std::to_string(taught) + " spells taught, fee " + gold(joinFee(g)) + ", levels 1-20 cost " +
               gold(levelGold(g, 20)) + "\n";
    }
    return out;
}

}  // namespace keldar::kelmake
