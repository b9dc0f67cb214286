/*
 * Fills one room with up to four monster groups and decides when a filled room is due again. A
 * generation loads the stored room, works out a power window from the area and square, picks a
 * first monster by weighted chance, rolls the treasure from it, then derives each further group
 * from a reference monster. A dead end discards the attempt and starts afresh with new rolls,
 * within a time and restart limit. Gold gathers in the header while groups are filled and is
 * scaled by the head count afterwards. Saving comes last, so a failed generation stores no groups.
 */
#include "monsters/group_generation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "characters/companions.h"
#include "characters/game_state.h"
#include "characters/identification.h"
#include "dungeon/maze_file.h"
#include "monsters/bounty_marks.h"
#include "monsters/monster_lookups.h"
#include "monsters/room_groups.h"
#include "monsters/room_notices.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"

namespace keldar {

bool gbGeneratingMonsters = false;
int giCompanionLow = 0;
int giCompanionHigh = 0;

namespace {

// An index into giMonsterTypeIndex, used as the type for every guardian request that does not name
// its monster.
constexpr vb::Integer kGuardianType = 12;
// This and the next constant are positions in the gudtMonsters table, not Code values, so they
// depend on the order of that table.
constexpr vb::Integer kSlaves = 4;
constexpr vb::Integer kDisciples = 5;
// The last room, inclusive, that gets the gentler choice while the active character is on dungeon
// level 1.
constexpr vb::Integer kBeginnerRooms = 17;

// Turns an area's chance rule into a percentage. Any value outside 1 to 3, 0 included, means 100,
// so an area without a rule always uses its lair or special class.
int chanceOf(vb::Integer rule) {
    switch (rule) {
    case 1: return 65;
    case 2: return 35;
    case 3: return 0;
    default: return 100;
    }
}

// Gives 1 to 100 inclusive, so "roll <= p" succeeds in exactly p percent of cases and "roll < p"
// in one percent less.
int roll100() { return static_cast<int>(vb::Int(vb::Rnd() * 100)) + 1; }

const MonsterRecord& monsterAt(long m) { return gudtMonsters(m); }
// A non-zero value keeps the monster out of the choice of a first monster, except for a guardian
// request.
vb::Integer rare(const MonsterRecord& m) { return m.Aux224; }
vb::Integer talkMark(const MonsterRecord& m) { return m.Aux296; }
// First and last table positions of a type, both inclusive. A first position of -1 marks a type
// without monsters.
int typeFirst(long type) { return giMonsterTypeIndex(type, 0); }
int typeLast(long type) { return giMonsterTypeIndex(type, 1); }

struct Candidate {
    int monster;
    double weight;
};

// The monster whose running share (candidates in the given order) first reaches the roll; -1.
int pickByShare(const std::vector<Candidate>& list, double total, double roll, int passOver = -1) {
    double sum = 0;
    for (const Candidate& c : list) {
        sum += c.weight * 100 / total;
        if (sum >= roll && c.monster != passOver) return c.monster;
    }
    return -1;
}

// The companion group's reference: the monster the next group is derived from.
struct Reference {
    int monster = 0;
    int likeType = 0;
    int rule = 0;
    int likeClass = 0;
    int power = 0;
    static Reference of(int m) {
        const MonsterRecord& r = monsterAt(m);
        return {m, r.EscortType, r.EscortMode, r.EscortCode, r.PowerLevel};
    }
};

// Holds the state of a single generation. Make a new one for each run: groupsBuilt_ and
// likeErrors_ are not reset between attempts.
class Generator {
public:
    Generator(vb::Integer room, const GenerateRequest& req) : room_(room), req_(req) {}

    bool run() {
        const Character& leader = gudtCharacters(0);
        const vb::Integer x = req_.x.value_or(leader.X);
        const vb::Integer y = req_.y.value_or(leader.Y);
        level_ = req_.level.value_or(leader.DungeonLevel);
        const std::int64_t start = vb::clock::tickMs();

        // The load comes before the groups are cleared because it also brings in the header, which
        // a noTreasure request must keep, and shows whether the room was empty.
        monLoadRoomGroups(room_, groups_, header_, level_);
        bool wasEmpty = true;
        for (const MonsterGroup& g : groups_)
            if (g.Count > 0) wasEmpty = false;
        zeroGroups();

        square_ = kelmazGetSquareFlags(kelmazGetSquareIndex(x, y));
        if (SquareFlags::has(square_, SquareFlags::Rock)) return true;
        kelmazGetArea(room_, area_);
        // An area level of 0 or 1 counts as unset, and the dungeon level takes its place. A Stud
        // square then raises the result by one.
        top_ = area_.MonsterLevel <= 1 ? level_ : area_.MonsterLevel;
        if (SquareFlags::has(square_, SquareFlags::Stud)) ++top_;
        const Character& actor = gudtCharacters(giActiveChar);
        beginner_ = room_ <= kBeginnerRooms && actor.DungeonLevel == 1;

        int first = req_.monster ? *req_.monster : -1;
        // A requested monster skips the choice on the first pass only. If its companions force a
        // restart, first becomes -1 and the next pass chooses at random like any other.
        for (int restarts = 0; first < 0 || !groupsBuilt_; ++restarts) {
            if (first < 0) {
                // A fresh start: the time limit is measured on the steady clock, and the number of
                // starts is capped as well, so a room no monster fits cannot hold the game.
                if (vb::clock::tickMs() - start > kGenerationLimitMs || restarts > kGenerationRestarts) return false;
                // Groups filled by an abandoned attempt must go, or a shorter second attempt would
                // keep some of them.
                zeroGroups();
                if (nothingLivesHere()) return true;
                first = chooseFirst();
                if (first < 0) continue;
            }
            // Runs again on every attempt, because chest, trap and seal depend on the first
            // monster.
            treasure(first);
            const Outcome o = buildGroups(first);
            if (o == Outcome::Failed) return false;
            if (o == Outcome::Restart) {
                first = -1;
                continue;
            }
            groupsBuilt_ = true;
        }

        vb::Long total = 0;
        for (MonsterGroup& g : groups_) {
            // Clears the serial on every group before monCheckBountyRecognize is given them.
            g.BountySerial = -1;
            if (g.Count > 0) total += g.Count;
        }
        if (!req_.noTreasure) {
            // Half the gathered gold for each monster in the room: 100 gold and 6 monsters give
            // 300, and a sealed chest makes that 450. This has to wait until all group sizes are
            // known.
            double gold = header_.Gold.toDouble() * total / 2;
            header_.Gold = vb::CCur(gold);
            if (header_.Sealed == 1) header_.Gold = vb::CCur(header_.Gold.toDouble() * 1.5);
        }
        // Counts only rooms that go from empty to filled, not refills of an occupied one.
        // monCheckGroupRegen uses the counter to shorten or lengthen the wait.
        if (wasEmpty) monPutLevelCounter(static_cast<vb::Integer>(monGetLevelCounter() + 1));
        monCheckBountyRecognize(-1, groups_);
        monSaveRoomGroups(room_, groups_, header_, level_);
        return true;
    }

private:
    enum class Outcome { Done, Restart, Failed };

    void zeroGroups() {
        for (MonsterGroup& g : groups_) g = MonsterGroup{};
    }

    bool nothingLivesHere() const {
        return area_.TypeMask == 0 && area_.Lair <= 0 && area_.SpecialClass < 1 && !req_.guardian;
    }

    // Decides whether a monster may lead the room and sets its weight. A special class replaces
    // the frequency rule with a class match. Guardian requests use the absolute frequency, so
    // monsters with a negative one, barred from ordinary draws, can appear. The weight may be set
    // even when the result is false, so use it only after true.
    bool counts(const MonsterRecord& m, int low, int high, double& weight) const {
        if (m.PowerLevel < low || m.PowerLevel > high) return false;
        if (rare(m) != 0 && !req_.guardian) return false;
        if (special_) {
            weight = m.Frequency;
            return m.GroupCode == area_.SpecialClass && m.Frequency > 0;
        }
        weight = req_.guardian ? std::abs(m.Frequency) : m.Frequency;
        return weight >= 1;
    }

    // The first group's monster, or -1 for a fresh start.
    int chooseFirst() {
        special_ = false;
        if (!req_.guardian && area_.Lair > 0 && vb::Rnd() * 100 <= chanceOf(area_.LairChance)) {
            const vb::Integer m = monFindByNumber(area_.Lair);
            // Error 9 is Basic's "subscript out of range". It ends the whole generation through
            // the handler in monGenerateGroups instead of causing a restart.
            if (m < 0) vb::Err().Raise(9);
            return m;
        }
        if (!req_.guardian && area_.SpecialClass > 0 && vb::Rnd() * 100 <= chanceOf(area_.SpecialChance))
            special_ = true;

        std::vector<int> types;
        int type = -1;
        if (!special_) {
            if (req_.guardian) {
                type = kGuardianType;
            } else {
                const int r = roll100();
                // One roll in a hundred ignores the area's type mask and takes any type, except in
                // beginner rooms. The same fallback serves a mask that yields no type with
                // monsters.
                if (r >= 2 || beginner_) {
                    for (int t = 0; t < giNumMonsterTypes && t <= 30; ++t)
                        if (TestBit(static_cast<vb::Integer>(t), vb::Currency(static_cast<long>(area_.TypeMask))) &&
                            typeFirst(t) != -1)
                            types.push_back(t);
                }
                if (types.empty()) type = static_cast<int>(vb::Int(vb::Rnd() * giNumMonsterTypes));
            }
        }

        const int r = roll100();
        // The extra spread is 3 in 9% of rolls, 2 in 20%, 1 in 20% and 0 in the rest. With top_ 7
        // and a roll of 25, 7 / 5 + 2 = 3.4 rounds to 3, giving powers 4 to 7.
        const int x = r < 10 ? 3 : r < 30 ? 2 : r < 50 ? 1 : 0;
        spread_ = vb::CInt(top_ / 5.0 + x);
        if (SquareFlags::has(square_, SquareFlags::Stud) && vb::Rnd() * 75 < 50) spread_ = 1;
        // Keeps the spread within the active character's dungeon level; the next line then keeps
        // the window's lower end from falling below power 1.
        spread_ = std::min<int>(spread_, gudtCharacters(giActiveChar).DungeonLevel);
        if (top_ - spread_ < 1) spread_ = top_ - 1;

        // Has to follow the spread calculation, since chooseType weighs each type by its monsters
        // inside the window.
        if (!types.empty()) type = chooseType(types);

        std::vector<Candidate> list;
        double total = 0;
        auto gather = [&] {
            list.clear();
            total = 0;
            const int low = top_ - spread_;
            const int from = special_ ? 0 : typeFirst(type);
            const int to = special_ ? giNumMonsters - 1 : typeLast(type);
            for (int m = from; m <= to; ++m) {
                // Stopping here relies on a type's monsters being stored by rising power. A
                // special class is searched through the whole table, where that order does not
                // hold, so counts does the filtering alone.
                if (!special_ && monsterAt(m).PowerLevel > top_) break;
                double w = 0;
                if (!counts(monsterAt(m), low, top_, w)) continue;
                list.push_back({m, w});
                total += w;
            }
        };
        gather();
        while (total == 0) {
            // An empty window is widened downwards one power at a time, up to a spread of 3. A
            // spread already at 3 or more gives up at once, and the fresh start rolls a new one.
            if (++spread_ > 3) return -1;
            gather();
        }
        const int m = pickByShare(list, total, vb::Rnd() * 100);
        if (m < 0) return -1;
        if (beginner_ && monsterAt(m).Level > 2 && m != kSlaves && !req_.guardian) return -1;
        return m;
    }

    // Weighs each type by the summed frequency of its monsters in the window, so a type with many
    // common monsters comes up more often.
    int chooseType(const std::vector<int>& types) {
        const int low = top_ - spread_;
        std::vector<double> weights;
        double total = 0;
        int counted = 0;
        for (int t : types) {
            double w = 0;
            for (int m = typeFirst(t); m <= typeLast(t); ++m) {
                const MonsterRecord& r = monsterAt(m);
                if (r.PowerLevel < low) continue;
                if (r.PowerLevel > top_) break;
                if (r.Frequency > 0) {
                    w += r.Frequency;
                    ++counted;
                }
            }
            weights.push_back(w);
            total += w;
        }
        if (total > 0 && counted > 0) {
            // The roll can pass 100, where no share reaches it; the last type then takes the
            // remainder.
            const double roll = vb::Rnd() * 101;
            double sum = 0;
            for (std::size_t i = 0; i < types.size(); ++i) {
                sum += weights[i];
                if (sum * 100 / total >= roll) return types[i];
            }
            return types.back();
        }
        // Reached when no type has a monster in the window. Rounding gives the two end types half
        // the chance of an inner one; the caller then widens the window.
        return types[static_cast<std::size_t>(vb::CInt(vb::Rnd() * (static_cast<double>(types.size()) - 1)))];
    }

    void treasure(int first) {
        if (req_.noTreasure) return;
        const MonsterRecord& m = monsterAt(first);
        header_.ChestMonster = static_cast<vb::Integer>(first);
        header_.ChestKind = 0;
        // A lair's own monster gets 25 points more on both chest chances, but only if it can have
        // the second kind at all.
        const int b = (area_.Lair == m.Code && m.ContainerChances(1) > 0) ? 25 : 0;
        const double r = vb::Rnd() * 99;
        // One roll serves both tests, and the second overrides the first. With chances 60 and 20
        // and no bonus, 70 gives no chest, 45 gives kind 1 and 10 gives kind 2.
        if (r < m.ContainerChances(0) + b) header_.ChestKind = 1;
        if (r < m.ContainerChances(1) + b) header_.ChestKind = 2;

        header_.TrapKind = 0;
        const int bonus = (m.TrapChance != 0 && header_.ChestKind == 2) ? 25 : 0;
        if (header_.ChestKind > 0 && m.TrapMask > 0 && roll100() < m.TrapChance + bonus) {
            // Draws kinds 0 to 18 until one is set in the mask, which makes the allowed kinds
            // equally likely. The cap ends the search when none of those bits is set.
            for (int i = 0; i <= 500; ++i) {
                const auto t = static_cast<vb::Integer>(vb::Int(vb::Rnd() * 19));
                if (TestBit(t, vb::Currency(static_cast<long>(m.TrapMask)))) {
                    header_.TrapKind = t;
                    break;
                }
            }
            // A mask with no trap kind found leaves the chest untrapped: a kind of -1 would make it
            // unopenable.
        }

        header_.Sealed = 0;
        if (!SquareFlags::has(square_, SquareFlags::Extinguish) && !SquareFlags::has(square_, SquareFlags::AntiMagic)) {
            // Kind 1 rolls up to 125, so the same bonus chance works less often: a GoldBonusChance
            // of 10 gives 8% there and 10% otherwise.
            const int roll = header_.ChestKind == 1 ? static_cast<int>(vb::Int(vb::Rnd() * 125)) + 1 : roll100();
            if (roll <= m.GoldBonusChance) header_.Sealed = 1;
        }
    }

    Outcome buildGroups(int first) {
        const MonsterRecord& lead = monsterAt(first);
        const int companions = kelcharCountCompanions();
        int n = lead.GroupCount;
        if (lead.PartyScaled != 0) {
            const double outer = vb::Rnd();  // drawn before the inner roll
            n += vb::CInt(outer * (vb::CInt(vb::Rnd() * companions) + 1) / 5);
            n = std::min(n, 4);
        }
        // The more groups, the likelier a cut: 4 groups are cut half the time. With a GroupCount
        // of 4, Int(3 * Rnd) takes off 0 to 2. The clamp below keeps at least one group and no
        // more than the four slots.
        if (vb::Int(vb::Rnd() * 100) < n / 8.0 * 100)
            n -= static_cast<int>(vb::Int((lead.GroupCount / 2.0 + 1) * vb::Rnd()));
        n = std::clamp(n, 1, 4);

        const Character& actor = gudtCharacters(giActiveChar);
        vb::Integer hostile = 1;
        if (lead.NeverHostile != 0) hostile = 0;
        else if (lead.Alignment == 0 && actor.Alignment == 0) hostile = 0;
        else if (lead.Alignment == 1 && vb::Int(vb::Rnd() * 100) < 40) hostile = 0;
        // Must be set before fillGroup runs, because offerToJoin reads it. Only the first group
        // gets a rolled value; the provisional count of 1 is replaced by fillGroup.
        groups_(0).Hostile = hostile;
        groups_(0).Count = 1;
        const Character& leader = gudtCharacters(0);
        if (room_ == leader.Area && leader.DungeonLevel > 0) monShowMood();

        Reference ref = Reference::of(first);
        for (int g = 0; g < n; ++g) {
            int m = first;
            if (g > 0) {
                if (likeErrors_ > 10000) {
                    kelAddMessage("MONGEN:piTry>10000");
                    return Outcome::Failed;
                }
                m = companionMonster(ref, first);
                if (m == -2) return Outcome::Restart;
            }
            fillGroup(g, m, companions);
        }
        return Outcome::Done;
    }

    // The monster of a companion group; -2 for a fresh start.
    int companionMonster(Reference& ref, int first) {
        const int p = ref.power;
        const int rule = ref.rule;
        switch (rule) {
        case 0:
            giCompanionLow = p - 3;
            giCompanionHigh = p - 1;
            break;
        case 1:
            giCompanionLow = p - 3;
            giCompanionHigh = p;
            break;
        case 2:
            // Starts at exactly the reference's power and reaches one lower for each failed draw
            // so far in this generation.
            giCompanionLow = p - likeErrors_;
            giCompanionHigh = p;
            break;
        case 3: return ref.monster;
        case 4:
        case 6: return kSlaves;
        case 5: return kDisciples;
        default:
            // The rule number itself carries the table position: 8 gives monster 1, 9 gives
            // monster 2.
            if (rule >= 8) return rule - 7;
            break;  // 7 and below 0: the window last used
        }
        // A weak reference can push the window below 1: power 1 under rule 0 gives -2 to 0, and
        // the upper end then becomes 1.
        if (giCompanionHigh < 1) giCompanionHigh = p;
        // The candidates are already of the like class, so a chosen one never fails on its class
        // and no tries need counting. A like type without monsters has no candidates: a fresh start.
        for (;;) {
            std::vector<Candidate> list;
            double total = 0;
            for (int m = typeFirst(ref.likeType); m >= 0 && m <= typeLast(ref.likeType); ++m) {
                const MonsterRecord& r = monsterAt(m);
                if (r.PowerLevel > giCompanionHigh) break;
                // Leaves out monsters with a group size of 1 and the reference itself, so a drawn
                // companion always differs from the monster it derives from.
                if (r.PowerLevel < giCompanionLow || r.GroupSize == 1 || m == ref.monster || r.Frequency <= 0) continue;
                // A like class of 0 accepts every class, 1 or more demands a match, and a negative
                // one accepts none, which leads to a fresh start.
                if (ref.likeClass < 0 || (ref.likeClass >= 1 && r.GroupCode != ref.likeClass)) continue;
                list.push_back({m, static_cast<double>(r.Frequency)});
                total += r.Frequency;
            }
            if (total == 0) return -2;
            std::reverse(list.begin(), list.end());  // from the strongest down
            // The first group's monster is passed over, so a draw can fail although candidates
            // exist, for example when that monster is the only one left.
            const int m = pickByShare(list, total, vb::Rnd() * 99, first);
            if (m >= 0) {
                ref = Reference::of(m);
                return m;
            }
            kelAddMessage("Error finding like-types for '" + monsterAt(first).Name + "'.");
            // The count carries over between attempts. Once past 100, each further failure
            // restarts at once, and past 10000 buildGroups gives up entirely.
            if (++likeErrors_ > 100) return -2;
        }
    }

    void fillGroup(int g, int m, int companions) {
        const MonsterRecord& r = monsterAt(m);
        MonsterGroup& grp = groups_(g);
        int n = r.GroupSize;
        // Five companions make a group size of 4 into 6. The next line then takes off up to about
        // half at random.
        if (r.PartyScaled != 0) n = vb::CInt((companions / 10.0 + 1) * n);
        n -= vb::CInt(vb::Rnd() * n / 2);
        n = std::max(n, 1);

        if (!req_.noTreasure) {
            // The first group resets the gold, dropping both the room's stored amount and whatever
            // an abandoned attempt had added; later groups add to it.
            if (g == 0) header_.Gold = vb::Currency(0);
            const vb::Integer g0 = vb::CInt(static_cast<double>(r.GoldLevel));
            vb::Long u = vb::CLng(std::pow(10.0, g0 - 0.5) * g0 / 4);
            const double r1 = vb::Rnd();
            const double r2 = vb::Rnd();
            // The two rolls spread the base between a quarter and five quarters of itself, with
            // middling values likeliest, before the power factor. Results under 500 are replaced
            // by a random 2 to 501.
            u = vb::CLng((u / 4.0 + u / 2.0 * r1 + u / 2.0 * r2) * vb::Log((r.PowerLevel + 1) / std::log(2.0)));
            if (u < 500) u = vb::CLng(vb::Int(vb::Rnd() * 500) + 2);
            // Gold grows slowly with group size: the factor ln(n + 1) squared, halved, is about
            // 0.24 for one monster and 0.96 for three.
            const double ln = vb::Log(n + 1.0);
            header_.Gold += vb::CCur(ln / 2 * ln * static_cast<double>(u));
        }

        grp.Attack = r.Attack;
        grp.Defence = r.Defence;
        // Moves the hits up or down by at least 1 and by about a quarter at most. An average of 20
        // gives 15 to 19 or 21 to 25, and a very low average is held at 1.
        const double d = vb::Int(vb::Rnd() * (r.AverageHits * 0.5) / 2) + 1;
        const bool up = vb::Int(2 * vb::Rnd()) != 0;
        grp.Hits = std::max<vb::Integer>(vb::CInt(up ? r.AverageHits + d : r.AverageHits - d), 1);
        grp.MaxHits = grp.Hits;
        grp.Alignment = r.Alignment;
        grp.MonsterIndex = static_cast<vb::Integer>(m);
        grp.ShownIndex = static_cast<vb::Integer>(m);
        grp.Count = static_cast<vb::Integer>(n);
        grp.CreatedAt = vb::Timer();
        grp.TalkMark = talkMark(r);
        grp.IdLevel = SquareFlags::has(square_, SquareFlags::Fog) ? 1 : 0;
        // Comes after the other fields because shownAs passes the group on to monPower.
        grp.ShownIndex = shownAs(grp, m);
        offerToJoin(grp);
    }

    // The monster the party takes the group for: itself, or another of its class and type.
    vb::Integer shownAs(const MonsterGroup& grp, int m) {
        const MonsterRecord& r = monsterAt(m);
        // The chance in percent to recognise the group: 50 when skill equals power, 10 points for
        // each step of difference, held between 5 and 95. A skill 3 below the power gives 20.
        const double q = std::clamp((kelcharGetIDSkill(0) - monPower(grp)) * 10.0 + 50, 5.0, 95.0);
        std::vector<int> list;
        int k = 0;
        for (int i = 0; i < giNumMonsters; ++i) {
            if (monsterAt(i).GroupCode != r.GroupCode) continue;
            // Remembers the monster's own place in the class list, from which the false identity
            // is counted.
            if (i == m) k = static_cast<int>(list.size());
            list.push_back(i);
        }
        if (roll100() <= q || list.size() <= 1) return static_cast<vb::Integer>(m);
        // A power of 0 (the basic creatures) has no logarithm: it spreads as power 1 does,
        // instead of failing the room's whole generation.
        const int spread = vb::CInt(vb::Rnd() * (vb::Log(std::max<int>(r.PowerLevel, 1)) + 2.5));
        const int lo = typeFirst(r.MonsterType), hi = typeLast(r.MonsterType);
        for (int tries = 0; tries < 100; ++tries) {
            // A good chance of recognition also tilts a mistake towards later entries in the list,
            // a poor one towards earlier entries.
            const bool upward = roll100() < q;
            // Offsets run from 0 to spread + 1, so even a failed recognition can land on the true
            // monster.
            const int o = static_cast<int>(vb::Int(vb::Rnd() * (spread + 1.5)));
            const int at = upward ? k + o : k - o;
            if (at < 0 || at >= static_cast<int>(list.size())) continue;
            const int c = list[static_cast<std::size_t>(at)];
            // The list holds the whole class, so entries outside the monster's own type are
            // rejected and drawn again. After 100 misses the group is shown as itself.
            if (c < lo || c > hi) continue;
            return static_cast<vb::Integer>(c);
        }
        return static_cast<vb::Integer>(m);
    }

    void offerToJoin(MonsterGroup& grp) {
        grp.Joiners = 0;
        const MonsterRecord& r = monsterAt(grp.MonsterIndex);
        const Character& actor = gudtCharacters(giActiveChar);
        if (grp.Hostile != 0 || req_.guardian) return;
        if (r.Alignment != actor.Alignment && r.Alignment != 1) return;
        if (actor.Guilds(actor.Guild).Level < r.Level) return;
        // Chances out of 3000: a stat of 18 against power 5 gives 180 - 40 = 140, under 5%. A stat
        // of 4 against the same power gives 0, so no offer is possible.
        const int need = std::max(0, actor.Stats(4) * 10 - (r.PowerLevel * 10 - 10));
        if (static_cast<int>(vb::Int(vb::Rnd() * 3000)) + 1 <= need)
            grp.Joiners = static_cast<vb::Integer>(vb::Int(vb::Rnd() * std::min<int>(grp.Count, 4)) + 1);
    }

    vb::Integer room_;
    GenerateRequest req_;
    vb::Integer level_ = 0;
    RoomGroups groups_;
    RoomHeader header_;
    MazeArea area_;
    vb::Long square_ = 0;
    int top_ = 0;
    int spread_ = 0;
    // Set by chooseFirst when the area's special class is used; gather and counts then ignore
    // monster types.
    bool special_ = false;
    bool beginner_ = false;
    bool groupsBuilt_ = false;
    int likeErrors_ = 0;
};

}  // namespace

bool monGenerateGroups(vb::Integer room, const GenerateRequest& request) {
    if (gbGeneratingMonsters) return false;
    gbGeneratingMonsters = true;
    bool result = false;
    kelTry([&] { result = Generator(room, request).run(); },
           [&](const vb::Error& e) {
               kelAddMessage("Base Error '" + e.Description + "' Generating Monsters!");
               result = false;
           });
    // Placed after kelTry so that a raised error, once handled, also releases the flag; otherwise
    // every later call would be refused.
    gbGeneratingMonsters = false;
    return result;
}

bool monCheckGroupRegen(vb::Integer room, std::optional<vb::Integer> level) {
    bool due = false;
    kelGuard("MONSMOD:monCheckGroupRegen", "!", [&] {
        const vb::Integer l = level.value_or(gudtCharacters(0).DungeonLevel);
        MazeArea area;
        kelmazGetArea(room, area);
        RoomGroups groups;
        RoomHeader header;
        // A room whose groups cannot be loaded is due at once, whatever its number or the time
        // passed.
        if (!monLoadRoomGroups(room, groups, header, l)) {
            due = true;
            return;
        }
        bool holding = false;
        for (const MonsterGroup& g : groups)
            if (g.Count > 0) holding = true;
        // Rooms that still hold monsters wait twice as long as empty ones.
        const double m = holding ? 2 : 1;
        const double base = area.RegenMinutes > 0 ? area.RegenMinutes * 60.0 : 2400.0;
        // The wait in seconds is 90 per dungeon level plus the area's own time, or 40 minutes if
        // it has none. Level 4 with the default gives 360 + 2400 = 2760.
        auto t = static_cast<vb::Single>(l / 2.0 * 3 * 60 + base);
        // Each step the level counter lies below HighestArea takes off 5 seconds, so emptier
        // levels refill sooner. A gap of 100 turns 2760 into 2260. The wait never drops below a
        // tenth of the base.
        t = static_cast<vb::Single>(t - (gudtLevelHeader.HighestArea - monGetLevelCounter()) * 5.0);
        if (base / 10 > t) t = static_cast<vb::Single>(base / 10);
        // Timer counts seconds since midnight and starts again at 0, so the absolute value keeps
        // the age from turning negative. A creation time of 0 counts as never generated.
        const double elapsed = std::fabs(vb::Timer() - groups(0).CreatedAt);
        due = (m * t < elapsed || groups(0).CreatedAt == 0) && room > 0;
    });
    return due;
}

}  // namespace keldar
