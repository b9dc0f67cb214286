/*
 * Drafts a level as source text by carving it out of solid rock. Draft::run marks the stairs-up
 * squares, places rectangular rooms, joins them with corridors found by a cheapest-path search,
 * ties the stairs to that network, numbers the rooms by walking distance, picks the stairs down
 * and prints the grid. The steps share arrays with one entry per square, and each step builds on
 * what the earlier ones left there, so their order matters. One Dice feeds all the random choices,
 * so an added or dropped roll changes what is drawn after it.
 */
#include "tools/mazebuild/maze_draft.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <queue>
#include <set>
#include <sstream>

namespace keldar::mazetools {

namespace {

// The generator's own sequence, so a seed drafts the same level everywhere.
class Dice {
public:
    // The multiplication spreads neighbouring seeds far apart, and the addition lets seed 0 start
    // from 1013904223: a state of 0 would stay 0 through all three shifts.
    explicit Dice(unsigned seed) : s_(seed * 2654435761u + 1013904223u) {}
    unsigned next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    // Both ends are included: range(2, 6) takes next() % 5, which is 0 to 4, and adds 2. hi must
    // not be lo - 1, which would make the divisor zero.
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<unsigned>(hi - lo + 1)); }
    bool chance(int percent) { return range(1, 100) <= percent; }

private:
    std::uint32_t s_;
};

enum class Cell { Rock, Room, Corridor };
enum class Edge { Wall, Open, Door, Secret };

struct Room {
    int x0, y0, x1, y1;  // inclusive
    // Stays 0 until numberRooms has run; until then a room is known by its index in rooms_.
    int area = 0;
    bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    int cx() const { return (x0 + x1) / 2; }
    int cy() const { return (y0 + y1) / 2; }
};

class Draft {
public:
    // The level starts as rock with a wall on every stored side; later steps only open sides or
    // put doors in them. The four arrays have the same length and are all indexed through at().
    explicit Draft(const DraftRequest& r) : req_(r), dice_(r.seed), n_(r.size) {
        cells_.assign(static_cast<std::size_t>(n_ * n_), Cell::Rock);
        roomOf_.assign(cells_.size(), -1);
        east_.assign(cells_.size(), Edge::Wall);
        north_.assign(cells_.size(), Edge::Wall);
    }

    std::string run() {
        for (auto [x, y] : req_.up) cell(x, y) = Cell::Corridor;
        placeRooms();
        // Corridors must exist before the stairs are joined, and both before the rooms are
        // numbered, because the numbering walks from the first stairs through the doors and
        // corridors carved here.
        connect();
        for (auto [x, y] : req_.up) joinToNetwork(x, y);
        numberRooms();
        placeStairsDown();
        return text();
    }

private:
    // Squares run west to east, then south to north, from 0. With n_ = 30, (1, 1) is 0, (30, 1) is
    // 29 and (1, 2) is 30. The reverse is x = k % n_ + 1, y = k / n_ + 1.
    std::size_t at(int x, int y) const { return static_cast<std::size_t>((y - 1) * n_ + x - 1); }
    Cell& cell(int x, int y) { return cells_[at(x, y)]; }
    bool inside(int x, int y) const { return x >= 1 && x <= n_ && y >= 1 && y <= n_; }
    // The side between (x, y) and its neighbour in direction d (1 N, 2 E, 3 S, 4 W).
    Edge& side(int x, int y, int d) {
        // A side is stored once, with the square south or west of it, so the south side of (x, y)
        // is the north side of (x, y - 1). On the edges with d 3 or 4 that square does not exist,
        // so callers test inside() on the neighbour first.
        if (d == 1) return north_[at(x, y)];
        if (d == 2) return east_[at(x, y)];
        if (d == 3) return north_[at(x, y - 1)];
        return east_[at(x - 1, y)];
    }
    static void step(int& x, int& y, int d) { d == 1 ? ++y : d == 2 ? ++x : d == 3 ? --y : --x; }

    void placeRooms() {
        int wanted = req_.highestArea;
        // The limit on tries ends the loop on a level too full for more rooms; rooms_ may then
        // hold fewer than wanted, and text() notes the missing numbers.
        for (int tries = 0; tries < 4000 && static_cast<int>(rooms_.size()) < wanted; ++tries) {
            int w = dice_.range(2, 6), h = dice_.range(2, 5);
            if (dice_.chance(10)) w = dice_.range(1, 2), h = dice_.range(1, 2);  // closets and vaults
            // The corner starts at 2 and reaches n_ - w, so with n_ = 30 and w = 6 the room ends
            // at 29 at most. The outermost ring of squares stays free of rooms, and corridors can
            // pass around them. Braces evaluate left to right, which fixes the order of the rolls.
            Room r{dice_.range(2, n_ - w), dice_.range(2, n_ - h), 0, 0};
            r.x1 = r.x0 + w - 1;
            r.y1 = r.y0 + h - 1;
            if (r.x1 > n_ - 1 || r.y1 > n_ - 1) continue;
            bool ok = true;
            // A ring of rock around every room leaves room for corridors.
            for (int y = r.y0 - 1; y <= r.y1 + 1 && ok; ++y)
                for (int x = r.x0 - 1; x <= r.x1 + 1 && ok; ++x)
                    if (inside(x, y) && cell(x, y) != Cell::Rock) ok = false;
            for (auto [ux, uy] : req_.up)
                if (ux >= r.x0 - 1 && ux <= r.x1 + 1 && uy >= r.y0 - 1 && uy <= r.y1 + 1) ok = false;
            if (!ok) continue;
            int id = static_cast<int>(rooms_.size());
            rooms_.push_back(r);
            for (int y = r.y0; y <= r.y1; ++y)
                for (int x = r.x0; x <= r.x1; ++x) {
                    cell(x, y) = Cell::Room;
                    roomOf_[at(x, y)] = id;
                    // Only sides between two squares of the room are opened; its outline stays
                    // walled until a corridor puts a door in it.
                    if (x < r.x1) east_[at(x, y)] = Edge::Open;
                    if (y < r.y1) north_[at(x, y)] = Edge::Open;
                }
        }
    }

    // Carves the cheapest way from a door of room a to the corridors near room b (or the square).
    bool carve(int fromRoom, int tx, int ty, int toRoom) {
        // Dijkstra over squares outside rooms; existing corridors are cheap.
        std::vector<int> dist(cells_.size(), 1 << 29), prev(cells_.size(), -1);
        using Item = std::pair<int, int>;
        // std::greater puts the lowest cost on top; the default order would hand out the dearest
        // square first.
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> pq;
        const Room& a = rooms_[static_cast<std::size_t>(fromRoom)];
        // Start: squares just outside the room's walls.
        std::map<int, std::pair<int, int>> doorOf;  // outside square -> room square it opens from
        for (int y = a.y0; y <= a.y1; ++y)
            for (int x = a.x0; x <= a.x1; ++x)
                for (int d = 1; d <= 4; ++d) {
                    int nx = x, ny = y;
                    step(nx, ny, d);
                    if (!inside(nx, ny)) continue;
                    if (cell(nx, ny) == Cell::Room) continue;
                    int k = static_cast<int>(at(nx, ny));
                    // Rock costs 3 to 5 and a corridor 1, so three squares along an existing
                    // corridor cost as much as the cheapest single square of new digging. That
                    // makes ways merge, while the roll keeps new ones from running dead straight.
                    int cost = cell(nx, ny) == Cell::Corridor ? 1 : 3 + dice_.range(0, 2);
                    if (cost < dist[static_cast<std::size_t>(k)]) {
                        dist[static_cast<std::size_t>(k)] = cost;
                        // prev stays -1 for these starting squares, which is how the walk back
                        // knows where to put the room's own door.
                        doorOf[k] = {x, y};
                        pq.push({cost, k});
                    }
                }
        int goal = -1;
        while (!pq.empty()) {
            auto [d0, k] = pq.top();
            pq.pop();
            // A square is pushed again when a cheaper way to it turns up; the older, dearer entry
            // is dropped here.
            if (d0 != dist[static_cast<std::size_t>(k)]) continue;
            int x = k % n_ + 1, y = k / n_ + 1;
            // With a target room, any square beside that room will do and tx, ty are ignored; with
            // toRoom = -1 the way must end on (tx, ty) itself.
            bool arrived = toRoom >= 0 ? false : (x == tx && y == ty);
            if (toRoom >= 0)
                for (int d = 1; d <= 4 && !arrived; ++d) {
                    int nx = x, ny = y;
                    step(nx, ny, d);
                    if (inside(nx, ny) && roomOf_[at(nx, ny)] == toRoom) arrived = true;
                }
            // Squares leave the queue in order of cost, so the first one that arrives ends the
            // cheapest way and the search can stop.
            if (arrived) {
                goal = k;
                break;
            }
            for (int d = 1; d <= 4; ++d) {
                int nx = x, ny = y;
                step(nx, ny, d);
                if (!inside(nx, ny) || cell(nx, ny) == Cell::Room) continue;
                int nk = static_cast<int>(at(nx, ny));
                int cost = d0 + (cell(nx, ny) == Cell::Corridor ? 1 : 3 + dice_.range(0, 2));
                if (cost < dist[static_cast<std::size_t>(nk)]) {
                    dist[static_cast<std::size_t>(nk)] = cost;
                    prev[static_cast<std::size_t>(nk)] = k;
                    pq.push({cost, nk});
                }
            }
        }
        // Nothing has been carved or counted yet, so a failed search leaves the map as it was,
        // though the dice have moved on.
        if (goal < 0) return false;
        // Walk back, carving and opening the sides between consecutive squares.
        int k = goal;
        int gx = k % n_ + 1, gy = k / n_ + 1;
        if (toRoom >= 0) openDoorInto(gx, gy, toRoom);
        while (true) {
            int x = k % n_ + 1, y = k / n_ + 1;
            cell(x, y) = Cell::Corridor;
            int p = prev[static_cast<std::size_t>(k)];
            if (p < 0) {
                // The start of the way: its last side leads into the room and gets a door, where
                // the sides along the corridor are opened.
                auto [rx, ry] = doorOf[k];
                setSideBetween(rx, ry, x, y, doorEdge(fromRoom));
                break;
            }
            setSideBetween(x, y, p % n_ + 1, p / n_ + 1, Edge::Open);
            k = p;
        }
        return true;
    }

    Edge doorEdge(int room) {
        // A room's second and later doors are sometimes secret.
        int& doors = doorCount_[room];
        // operator[] starts a room at 0. For the first door the count is 1 and the && skips the
        // roll, so it is a plain door; from the second on 18 in 100 are secret.
        ++doors;
        return doors > 1 && dice_.chance(18) ? Edge::Secret : Edge::Door;
    }

    void openDoorInto(int x, int y, int room) {
        std::vector<int> dirs;
        for (int d = 1; d <= 4; ++d) {
            int nx = x, ny = y;
            step(nx, ny, d);
            if (inside(nx, ny) && roomOf_[at(nx, ny)] == room) dirs.push_back(d);
        }
        // dirs must not be empty, as range(0, -1) would divide by zero. carve calls this just for
        // a square it found to touch the room.
        int d = dirs[static_cast<std::size_t>(dice_.range(0, static_cast<int>(dirs.size()) - 1))];
        side(x, y, d) = doorEdge(room);
    }

    void setSideBetween(int x1, int y1, int x2, int y2, Edge e) {
        for (int d = 1; d <= 4; ++d) {
            int nx = x1, ny = y1;
            step(nx, ny, d);
            if (nx == x2 && ny == y2) {
                Edge& s = side(x1, y1, d);
                // Only a wall is replaced, so a new way that crosses an existing door or opening
                // leaves it as it is.
                if (s == Edge::Wall) s = e;
                return;
            }
        }
    }

    void connect() {
        // A spanning tree by nearest neighbours, then a few extra links for loops.
        std::size_t n = rooms_.size();
        // The tree below starts from room 0, which must exist.
        if (n == 0) return;
        std::vector<bool> in(n, false);
        in[0] = true;
        std::vector<std::pair<int, int>> links;
        // Each pass moves one more room into the tree, the one whose centre is nearest to a room
        // already in it, so n rooms need n - 1 passes. Ties keep the pair found first.
        for (std::size_t done = 1; done < n; ++done) {
            int best = 1 << 30, ba = -1, bb = -1;
            for (std::size_t a = 0; a < n; ++a)
                if (in[a])
                    for (std::size_t b = 0; b < n; ++b)
                        if (!in[b]) {
                            int d =
                                std::abs(rooms_[a].cx() - rooms_[b].cx()) + std::abs(rooms_[a].cy() - rooms_[b].cy());
                            if (d < best) best = d, ba = static_cast<int>(a), bb = static_cast<int>(b);
                        }
            in[static_cast<std::size_t>(bb)] = true;
            links.push_back({ba, bb});
        }
        // 24 rooms give 6 draws. A draw that picks the same room twice is dropped, so fewer links
        // may be added.
        int extra = static_cast<int>(n) / 4;
        for (int i = 0; i < extra; ++i) {
            int a = dice_.range(0, static_cast<int>(n) - 1), b = dice_.range(0, static_cast<int>(n) - 1);
            if (a != b) links.push_back({a, b});
        }
        for (auto [a, b] : links) carve(a, 0, 0, b);
    }

    // Joins a lone square (a stairs landing) to the corridors by the cheapest way.
    void joinToNetwork(int x, int y) {
        if (rooms_.empty()) return;
        int best = 0, bd = 1 << 30;
        for (std::size_t r = 0; r < rooms_.size(); ++r) {
            int d = std::abs(rooms_[r].cx() - x) + std::abs(rooms_[r].cy() - y);
            if (d < bd) bd = d, best = static_cast<int>(r);
        }
        cell(x, y) = Cell::Rock;  // so the path may end there
        carve(best, x, y, -1);
        // carve marks the square itself when it succeeds; this also restores it after a search
        // that found no way.
        cell(x, y) = Cell::Corridor;
    }

    // Rooms are numbered by their distance from the first arrival square, nearest first.
    void numberRooms() {
        int sx = req_.up.empty() ? n_ / 2 : req_.up.front().first,
            sy = req_.up.empty() ? n_ / 2 : req_.up.front().second;
        std::vector<int> dist = distances(sx, sy);
        std::vector<std::pair<int, int>> order;
        for (std::size_t r = 0; r < rooms_.size(); ++r) {
            int d = 1 << 29;
            for (int y = rooms_[r].y0; y <= rooms_[r].y1; ++y)
                for (int x = rooms_[r].x0; x <= rooms_[r].x1; ++x) d = std::min(d, dist[at(x, y)]);
            // The pair sorts by distance, then by order of placement. Rooms that cannot be reached
            // carry 1 << 29 and take the last numbers.
            order.push_back({d, static_cast<int>(r)});
        }
        std::sort(order.begin(), order.end());
        for (std::size_t i = 0; i < order.size(); ++i)
            rooms_[static_cast<std::size_t>(order[i].second)].area = static_cast<int>(i) + 1;
    }

    std::vector<int> distances(int sx, int sy) {
        std::vector<int> dist(cells_.size(), 1 << 29);
        std::queue<std::pair<int, int>> q;
        if (!inside(sx, sy)) return dist;
        dist[at(sx, sy)] = 0;
        q.push({sx, sy});
        while (!q.empty()) {
            auto [x, y] = q.front();
            q.pop();
            for (int d = 1; d <= 4; ++d) {
                int nx = x, ny = y;
                step(nx, ny, d);
                // Doors and secret doors count as passable. inside() must come first, since side()
                // has no square to look in beyond the south and west edges.
                if (!inside(nx, ny) || side(x, y, d) == Edge::Wall || cell(nx, ny) == Cell::Rock) continue;
                if (dist[at(nx, ny)] <= dist[at(x, y)] + 1) continue;
                dist[at(nx, ny)] = dist[at(x, y)] + 1;
                q.push({nx, ny});
            }
        }
        return dist;
    }

    void placeStairsDown() {
        int sx = req_.up.empty() ? n_ / 2 : req_.up.front().first,
            sy = req_.up.empty() ? n_ / 2 : req_.up.front().second;
        std::vector<int> dist = distances(sx, sy);
        std::vector<std::pair<int, int>> far;
        // The outermost squares are left out. The negated distance puts the farthest first, and
        // the roll mixes squares of similar distance: distance 40 with a roll of 2 gives -42 and
        // comes before distance 41 with a roll of 0.
        for (int y = 2; y < n_; ++y)
            for (int x = 2; x < n_; ++x)
                if (cell(x, y) != Cell::Rock && dist[at(x, y)] < (1 << 29) &&
                    std::find(req_.up.begin(), req_.up.end(), std::make_pair(x, y)) == req_.up.end())
                    far.push_back({-dist[at(x, y)] - dice_.range(0, 6), static_cast<int>(at(x, y))});
        std::sort(far.begin(), far.end());
        for (const auto& [d, k] : far) {
            if (static_cast<int>(down_.size()) >= req_.downCount) break;
            int x = k % n_ + 1, y = k / n_ + 1;
            bool spaced = true;
            // Stairs down must lie more than 8 steps apart, counted along x and y: (5, 5) and (9,
            // 9) are exactly 8 apart, so the second is passed over. If too few squares qualify,
            // fewer stairs are placed.
            for (auto [dx, dy] : down_) spaced = spaced && std::abs(dx - x) + std::abs(dy - y) > 8;
            if (spaced) down_.push_back({x, y});
        }
    }

    char cellChar(int x, int y) const {
        for (auto [ux, uy] : req_.up)
            if (ux == x && uy == y) return '<';
        for (auto [dx, dy] : down_)
            if (dx == x && dy == y) return '>';
        return cells_[at(x, y)] == Cell::Rock ? '#' : ' ';
    }
    char edgeChar(Edge e, bool vertical, bool rocky) const {
        switch (e) {
        case Edge::Open: return ' ';
        case Edge::Door: return 'D';
        case Edge::Secret: return 'S';
        default: return rocky ? '#' : (vertical ? '|' : '-');
        }
    }
    // Beyond the edge counts as rock, so the border beside rock is drawn as # rather than as a
    // wall line.
    bool rockAt(int x, int y) const { return !inside(x, y) || cells_[at(x, y)] == Cell::Rock; }

    std::string text() {
        std::ostringstream o;
        o << "# Drafted by mazebuild --draft " << req_.level << " --seed " << req_.seed << "; edited by hand since.\n";
        o << "level " << req_.level << " Level " << req_.level << "\n\nmap\n";
        for (int k = 0; k <= 2 * n_; ++k) {
            std::string line;
            for (int c = 0; c <= 2 * n_; ++c) {
                if (k % 2 == 1 && c % 2 == 1) {
                    int x = (c + 1) / 2, y = n_ - (k - 1) / 2;
                    line += cellChar(x, y);
                } else if (k % 2 == 1) {
                    // Column 2x is the east side of x; column 0 and the last column are the outer
                    // edges, drawn as walls without looking in east_.
                    int x = c / 2, y = n_ - (k - 1) / 2;
                    bool rocky = rockAt(x, y) && rockAt(x + 1, y);
                    line += (x == 0 || x == n_) ? edgeChar(Edge::Wall, true, rocky)
                                                : edgeChar(east_[at(x, y)], true, rocky);
                } else if (c % 2 == 1) {
                    int x = (c + 1) / 2, y = n_ - k / 2;
                    bool rocky = rockAt(x, y) && rockAt(x, y + 1);
                    line += (y == 0 || y == n_) ? edgeChar(Edge::Wall, false, rocky)
                                                : edgeChar(north_[at(x, y)], false, rocky);
                } else {
                    int xw = c / 2, ys = n_ - k / 2;
                    line += rockAt(xw, ys) && rockAt(xw + 1, ys) && rockAt(xw, ys + 1) && rockAt(xw + 1, ys + 1) ? '#'
                                                                                                                 : '+';
                }
            }
            o << line << "\n";
        }
        o << "end\n\n";
        std::vector<const Room*> byArea;
        for (const Room& r : rooms_) byArea.push_back(&r);
        // Pointers are sorted, not the rooms, because roomOf_ and doorCount_ refer to rooms by
        // their index.
        std::sort(byArea.begin(), byArea.end(), [](const Room* a, const Room* b) { return a->area < b->area; });
        o << "area 0\n";
        for (const Room* r : byArea)
            o << "area " << r->area << " at " << r->x0 << "," << r->y0 << " level " << req_.level << "\n";
        for (int a = static_cast<int>(rooms_.size()) + 1; a <= req_.highestArea; ++a)
            o << "# area " << a << " could not be placed\n";
        return o.str();
    }

    DraftRequest req_;
    // Initialised from the seed once; the whole draft draws from this one sequence.
    Dice dice_;
    int n_;
    std::vector<Cell> cells_;
    // Index into rooms_, or -1 outside rooms; this is not the area number.
    std::vector<int> roomOf_;
    std::vector<Edge> east_, north_;
    std::vector<Room> rooms_;
    std::map<int, int> doorCount_;
    std::vector<std::pair<int, int>> down_;
};

}  // namespace

std::string draftLevel(const DraftRequest& request) { return Draft(request).run(); }

}  // namespace keldar::mazetools
