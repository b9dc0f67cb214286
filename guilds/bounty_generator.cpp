/*
 * Draws new bounties at random from the item and monster tables and adds them to the shared list
 * gudtBounties. kelGenerateBounties picks a level from the deepest one known, and makeBounty
 * chooses a target, a reward of similar worth and the wording. Both choices go through search,
 * which repeats random passes over a table until an entry fits. The item and monster tables, their
 * largest worths and the bounty list must be loaded first. Saving comes last, after the list is
 * trimmed.
 */
#include "guilds/bounty_generator.h"

#include <optional>

#include "city/store_prices.h"
#include "dungeon/automap_file.h"
#include "guilds/bounty_list.h"
#include "guilds/once_only_indexes.h"
#include "platform/vb/vb.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/notices.h"
#include "startup/worth.h"

namespace keldar {

namespace {

using vb::Integer;
using vb::Single;

// A bounty or reward search gives up after this many passes over a table.
constexpr int kMaxPasses = 1000;

// The numbers matter: makeBounty draws both kinds as 0 to 2, stores them in the bounty and uses
// them as indexes into its phrase tables.
enum Kind : Integer { BringItem = 0, Kill = 1, BringLive = 2 };
enum RewardKind : Integer { ItemReward = 0, CompanionReward = 1, GoldReward = 2 };

std::string serverString(Integer n) { return kelNotices().serverString(n); }

// A random phrase of group base (200 to 1300); string base / 100 + 6 holds the group's size.
std::string phrase(Integer base) {
    // Base 200 reads its size from string 8 and base 1300 from string 19. With a size of 12, base
    // 200 gives one of strings 200 to 211.
    const Integer size = vb::CInt(serverString(static_cast<Integer>(base / 100 + 6)));
    return serverString(static_cast<Integer>(base + vb::Int(vb::Rnd() * size)));
}

// The share is rounded to a whole percent: a worth of 300 against a largest of 8000 is 3.75 and
// gives 4. The largest worth must be set before the first call, since zero raises an error.
Integer ratio(vb::Currency worth, vb::Currency max) {
    if (max == vb::Currency(0)) vb::raise(vb::errDivisionByZero);
    return vb::CInt(worth / max * 100);
}

// One pass: a random start, then the first entry from there on that qualifies; nothing when the
// scan finds none or picks entry 0.
template <class Qualifies>
std::optional<Integer> pass(Integer count, Qualifies&& qualifies) {
    // The start runs from 0 to count, and a start equal to count scans nothing. The scan does not
    // wrap round, so an entry after a long run of unfit ones is chosen more often than its
    // neighbours.
    const Integer start = static_cast<Integer>(vb::Int(vb::Rnd() * (count + 1)));
    for (Integer k = start; k < count; ++k) {
        if (!qualifies(k)) continue;
        if (k == 0) return std::nullopt;
        return k;
    }
    return std::nullopt;
}

// Passes until one chooses an entry that `keep` accepts; nothing after kMaxPasses.
template <class Qualifies, class Keep>
std::optional<Integer> search(Integer count, Qualifies&& qualifies, Keep&& keep) {
    // An entry that keep refuses uses up the whole pass; the next pass starts from a new random
    // place instead of scanning on.
    for (int n = 0; n < kMaxPasses; ++n)
        if (std::optional<Integer> k = pass(count, qualifies); k && keep(*k)) return k;
    return std::nullopt;
}

// The index is asked only about unique items; ordinary ones can be asked for or offered
// repeatedly.
bool listedUnique(Integer item) { return gudtItems(item).Unique != 0 && kelCheckItemIndex(gudtItems(item).Code); }

// The result is 1 or 2 however deep the record goes: a stored 5 gives 2. Without an open automap
// file the starting value 1 stands.
Integer deepestLevel() {
    Integer deepest = 1;
    if (kelmazOpenAutoMap()) vb::Get(giAutoMapFile, kAutoMapDeepestKnownRecord, deepest);
    // A file not written yet by the dungeon counts as the first level.
    return deepest >= 2 ? Integer(2) : Integer(1);
}

// The share compared with u falls as e rises, so the last level still above u wins. With d = 2 the
// shares are about 66.7 and 33.3: u up to 33 gives level 2, 34 to 66 gives level 1, and 67 or more
// passes no level and falls back to d, again 2.
Integer drawLevel(Integer d) {
    const Integer u = static_cast<Integer>(vb::Int(vb::Rnd() * 100) + 1);
    Integer level = 0;
    for (Integer e = 1; e <= d; ++e) {
        if (Single(100) - static_cast<Single>(e) / static_cast<Single>(d + 1) * Single(100) > u) level = e;
        else break;
    }
    if (level == 0) level = d;
    if (level < 1) level = 1;
    if (level > d) level = d;
    return level;
}

struct Made {
    bool ok = false;       // a bounty was made
    bool aborted = false;  // a reward search ran out: the call ends without trimming or saving
};

Made makeBounty(Integer d, Bounty& b) {
    Made made;
    const Integer level = drawLevel(d);
    b.Kind = static_cast<Integer>(vb::Int(vb::Rnd() * 3));
    Single threshold = vb::Rnd() * 100;
    // The threshold never falls below 1, so entries numbered 1 pass this test on every draw, while
    // one numbered 50 passes about half the time.
    if (threshold < 2) threshold = vb::Rnd() * 100 < 25 ? 1 : 2;

    const bool itemTarget = b.Kind == BringItem;
    Integer target = 0;
    Integer n = 0;
    vb::Currency value;  // the target's value in gold
    if (itemTarget) {
        // An item may come from any level from 1 up to the drawn one, but a monster must be of
        // exactly that level.
        std::optional<Integer> t = search(
            giNumItems,
            [&](Integer k) {
                const ItemRecord& it = gudtItems(k);
                return it.Rarity <= threshold && it.Level > 0 && it.Level <= level;
            },
            [](Integer k) { return !listedUnique(k); });
        if (!t) return made;
        target = *t;
        n = kelItemWorthRatio(target);
        value = vb::Currency(gudtItems(target).BasePrice);
        b.Target = gudtItems(target).Code;
    } else {
        std::optional<Integer> t = search(
            giNumMonsters,
            [&](Integer k) {
                const MonsterRecord& m = gudtMonsters(k);
                return m.Frequency <= threshold && m.Level == level;
            },
            [](Integer) { return true; });
        if (!t) return made;
        target = *t;
        n = kelMonsterWorthRatio(target);
        value = modBaseCompCost(target);
        b.Target = gudtMonsters(target).Code;
        // Only a kill names its level; the other kinds keep 0.
        if (b.Kind == Kill) b.Level = gudtMonsters(target).Level;
    }

    b.RewardKind = static_cast<Integer>(vb::Int(vb::Rnd() * 3));
    Integer reward = 0;
    if (b.RewardKind == ItemReward) {
        std::optional<Integer> r = search(
            giNumItems,
            [&](Integer k) {
                const ItemRecord& it = gudtItems(k);
                const Integer m = kelItemWorthRatio(k);
                // The reward's worth must lie within 2 points of the target's: a target at 4
                // accepts 2 to 6.
                if (m < n - 2 || m > n + 2 || it.Rarity <= 0) return false;
                // Between two items the levels may differ by 2 either way. Against a monster only
                // the upper side is limited, so a lower-level item of fitting worth passes.
                if (itemTarget)
                    return it.Code != gudtItems(target).Code && std::abs(it.Level - gudtItems(target).Level) <= 2;
                return it.Level - gudtMonsters(target).Level <= 2;
            },
            [&](Integer k) { return gudtItems(k).Code != b.Target && !listedUnique(k); });
        if (!r) {
            made.aborted = true;
            return made;
        }
        reward = *r;
        b.Reward = gudtItems(reward).Code;
    } else if (b.RewardKind == CompanionReward) {
        std::optional<Integer> r = search(
            giNumMonsters,
            [&](Integer k) {
                const MonsterRecord& m = gudtMonsters(k);
                const Integer w = kelMonsterWorthRatio(k);
                if (w < n - 2 || w > n + 2 || m.Frequency <= 0) return false;
                // The level rule is the same as for item rewards: two-sided when the target is of
                // the other table, one-sided between monsters.
                if (itemTarget) return std::abs(m.Level - gudtItems(target).Level) <= 2;
                return m.Code != gudtMonsters(target).Code && m.Level - gudtMonsters(target).Level <= 2;
            },
            [](Integer) { return true; });
        if (!r) {
            made.aborted = true;
            return made;
        }
        reward = *r;
        b.Reward = gudtMonsters(reward).Code;
    }

    if (b.RewardKind == GoldReward) {
        // Gold alone pays from half the target's value to one and a half times it: a value of 1000
        // gives 500 to 1500.
        b.Gold = vb::Currency::fromDouble(vb::CLng(value.toDouble() / 2) + vb::Rnd() * value.toDouble());
    } else if (vb::Rnd() * 100 > 75) {
        // About one bounty in four may add gold, and only to make up a cheaper reward: a target of
        // 1000 and a reward of 700 add 0 to 300.
        const vb::Currency r =
            b.RewardKind == ItemReward ? vb::Currency(gudtItems(reward).BasePrice) : modBaseCompCost(reward);
        if (r < value) b.Gold = vb::Currency(vb::CLng(vb::Rnd() * (value - r).toDouble()));
    }

    // The first three tables are indexed by Kind and kOffer by RewardKind, so their order must
    // follow the enums.
    static const Integer kAsker[] = {200, 400, 300};
    static const Integer kRequest[] = {500, 700, 600};
    static const Integer kReason[] = {800, 1000, 900};
    static const Integer kOffer[] = {1100, 1200, 1300};
    std::string text = phrase(kAsker[b.Kind]);
    text += " " + phrase(kRequest[b.Kind]);
    text += " " + (itemTarget ? gudtItems(target).Name : gudtMonsters(target).Name);
    if (b.Kind == Kill) text += " on level " + vb::CStr(b.Level);
    text += " " + phrase(kReason[b.Kind]) + ".";
    text += "  " + phrase(kOffer[b.RewardKind]);
    if (b.RewardKind == ItemReward) text += " " + gudtItems(reward).Name;
    if (b.RewardKind == CompanionReward) text += " " + gudtMonsters(reward).Name;
    // Gold that rounded to 0 is left out of the text, which then ends at the reward.
    if (b.Gold > vb::Currency(0)) {
        if (b.RewardKind != GoldReward) text += " and";
        text += " " + FormatMoney(b.Gold, 0) + " gold.";
    } else {
        text += ".";
    }
    b.Text = text;
    made.ok = true;
    return made;
}

bool isCompleted(long k) { return !gudtBounties(k).CompletedBy.empty(); }

}  // namespace

Integer kelItemWorthRatio(Integer item) { return ratio(kelcharGetItemWorth(item), gcMaxItemWorth); }
Integer kelMonsterWorthRatio(Integer monster) { return ratio(kelcharGetMonsterWorth(monster), gcMaxMonsterWorth); }

void kelGenerateBounties(Integer days) {
    vb::Randomize();
    const Integer d = deepestLevel();
    const Single chance = days < 1 ? Single(1) : days > 50 ? Single(50) : static_cast<Single>(days);
    // Each further bounty needs another lucky draw, so at the top chance of 50 a call averages
    // about one attempt.
    while (vb::Rnd() * 100 <= chance) {
        Bounty b;
        const Made made = makeBounty(d, b);
        // Bounties added earlier in this call stay in the list in memory.
        if (made.aborted) return;
        // No fitting target on the drawn level: no bounty this time.
        if (!made.ok) continue;
        kelAddBountyEntry(b);
    }
    while (gudtBounties.UBound() > 30) {
        long oldest = -1;
        // New bounties go in at index 0, so the search for the oldest open one runs from the end.
        // If all are completed the list stays longer than 31.
        for (long k = gudtBounties.UBound(); k >= 0 && oldest < 0; --k)
            if (!isCompleted(k)) oldest = k;
        if (oldest < 0) break;
        kelRemoveBountyEntry(static_cast<Integer>(oldest));
    }
    kelWriteBountyFile();
}

}  // namespace keldar
