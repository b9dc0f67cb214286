/*
 * Turns the counts of one attack tally into sentences for the combat list. Breath, acid and spell
 * damage are gathered in one line, blows and misses in a second, touch effects in a third, and a
 * line with no text is not posted. The last two are built from Phrases, whose entries end in a
 * comma and a space that is cut off before the full stop.
 */
#include "combat/attack_messages.h"

#include <string>

#include "characters/game_state.h"
#include "dungeon/dungeon_notices.h"
#include "monsters/monster_lookups.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"

namespace keldar {

namespace {

// These values index KindAmount, KindAttackers and KindEvents in the tally, so they must keep the
// order in which the tally is filled.
enum Kind : vb::Integer {
    kPoison = 0,
    kDisease = 1,
    kParalyze = 2,
    kFire = 3,
    kCold = 4,
    kAcid = 5,
    kElectrocute = 6,
    kDrain = 7,
    kStone = 8,
    kAge = 9,
    kCritical = 10,
    kBackstab = 11,
    kDestroyItem = 12,
    kSteal = 13,
    kBehead = 14,
};

// Str puts a space before a number that is not negative, so 12 comes back as " 12" and needs the
// Trim.
std::string num(long long n) { return vb::Trim(vb::Str(n)); }

// Phrases that end in ", "; " and " goes before the last one when there are several.
class Phrases {
public:
    // The start of the newest phrase is noted before the text grows; joined() inserts its
    // conjunction at that offset.
    void add(const std::string& phrase) {
        last_ = text_.size();
        text_ += phrase;
        ++count_;
    }
    std::string& text() { return text_; }
    int count() const { return count_; }
    std::string joined() const {
        std::string t = text_;
        if (count_ > 1) t.insert(last_, " and ");
        return t;
    }

private:
    std::string text_;
    std::size_t last_ = 0;
    int count_ = 0;
};

// Drops the closing comma and space. Callers test for empty text first, since there must be two
// characters to drop.
std::string cutLastTwo(const std::string& s) { return s.substr(0, s.size() - 2); }

}  // namespace

void monProcessAttackString(vb::Integer character, const AttackTally& tally, const MonsterGroup& group) {
    kelGuard("MONSMOD:monProcessAttackString", "!", [&] {
        // An upper bound of 0 means a party of one, who is addressed as "You" instead of by name.
        const bool solo = gudtCharacters.UBound() == 0;
        const std::string name = vb::RTrim(gudtCharacters(character).Name.str());
        const std::string subject = solo ? "You were" : "\"" + name + "\" was";
        const vb::Integer type = character == giActiveChar ? 0 : 1;
        auto monsters = [&](vb::Integer n) { return num(n) + " " + monGroupName(character, n, group); };

        std::string line;
        for (vb::Integer breath : {kFire, kCold})
            if (tally.KindAmount(breath) > 0)
                line += subject + " Breathed on by " + monsters(tally.KindAttackers(breath)) + " for " +
                        num(tally.KindAmount(breath)) + " damage!  ";
        if (tally.KindAmount(kAcid) > 0)
            line += subject + " Spit on by " + monsters(tally.KindAttackers(kAcid)) + " for " +
                    num(tally.KindAmount(kAcid)) + " damage!  ";
        if (tally.SpellDamage > 0) {
            std::string list;
            // SpellCasts ends at index 300, so the loop stops there however many spells the game
            // has.
            for (long i = 0; i < giNumSpells && i <= 300; ++i)
                if (tally.SpellCasts(i) > 0) list += (list.empty() ? "" : " and ") + ("\"" + gudtSpells(i).Name + "\"");
            line += solo ? "You had " + monsters(tally.Casts) + " cast " + list + " on you for "
                         : "\"" + name + "\" had " + monsters(tally.Casts) + " cast " + list + " on them for ";
            line += num(tally.SpellDamage) + " damage!  ";
        }
        if (!line.empty()) AddCombatMessage(line, type);

        Phrases blows;
        if (tally.BlowDamage > 0) {
            const std::pair<vb::Integer, const char*> specials[] = {
                {kCritical, "Critically hit by "}, {kBackstab, "Backstabbed by "}, {kBehead, "Beheaded by "}};
            // Special blows go in before the ordinary ones, because the total for all blows has to
            // close the last hitting phrase.
            for (auto [kind, words] : specials)
                if (tally.KindAttackers(kind) > 0)
                    blows.add(words + monsters(tally.KindAttackers(kind)) + " " + num(tally.KindEvents(kind)) +
                              " time" + (tally.KindEvents(kind) > 1 ? "s" : "") + ", ");
            const std::string total = " for a total of " + num(tally.BlowDamage) + " damage, ";
            // The damage total is given once. With ordinary hits it ends their phrase; with
            // special blows alone it replaces the last two characters of the text, so "Backstabbed
            // by 1 Orc 1 time, " becomes "Backstabbed by 1 Orc 1 time for a total of 12 damage, ".
            // Just the tail changes, so the stored offset of the last phrase stays valid.
            if (tally.Hitters > 0)
                blows.add("hit by " + num(tally.Hitters) + " attacking " +
                          monGroupName(character, tally.Hitters, group) + " " + num(tally.Blows) + " time" +
                          (tally.Blows > 1 ? "s" : "") + total);
            else if (!blows.text().empty()) blows.text() = cutLastTwo(blows.text()) + total;
        }
        // Misses stand outside the damage test, so a group that landed nothing still gets a line.
        if (tally.Missers > 0)
            blows.add("missed by " + num(tally.Missers) + " attacking " +
                      monGroupName(character, tally.Missers, group) + ", ");
        if (!blows.text().empty()) AddCombatMessage(subject + " " + cutLastTwo(blows.joined()) + ".", type);

        Phrases touch;
        if (tally.KindAmount(kElectrocute) > 0)
            touch.add("Electrocuted by " + monsters(tally.KindAttackers(kElectrocute)) + " for " +
                      num(tally.KindAmount(kElectrocute)) + " damage, ");
        if (tally.KindAmount(kAge) > 0)
            touch.add("Aged by " + monsters(tally.KindAttackers(kAge)) + " by " + num(tally.KindAmount(kAge)) +
                      " days, ");
        // For these kinds the amount is a count of events, so it decides whether the phrase
        // appears but is not printed.
        const std::pair<vb::Integer, const char*> simple[] = {{kDrain, "Drained by "},
                                                              {kStone, "turned to stone by "},
                                                              {kPoison, "Poisoned by "},
                                                              {kDisease, "Diseased by "},
                                                              {kParalyze, "Paralyzed by "}};
        for (auto [kind, words] : simple)
            if (tally.KindAmount(kind) > 0) touch.add(words + monsters(tally.KindAttackers(kind)) + ", ");
        // The thieves are counted here, not the gold, so a theft of items alone is still reported.
        if (tally.KindAttackers(kSteal) > 0) {
            std::string p = "Pickpocketed by " + monsters(tally.KindAttackers(kSteal)) + " for " +
                            FormatMoney(vb::Currency(static_cast<long long>(tally.KindAmount(kSteal))), 0) + " gold, ";
            if (tally.ItemsStolen > 0) p += " and " + num(tally.ItemsStolen) + " item(s), ";
            touch.add(p);
        }
        // This too tests the attackers, so an attack that destroyed nothing is reported with 0
        // items.
        if (tally.KindAttackers(kDestroyItem) > 0)
            touch.add("slime attacked by " + monsters(tally.KindAttackers(kDestroyItem)) + " and lost " +
                      num(tally.KindAmount(kDestroyItem)) + " item(s), ");
        if (!touch.text().empty())
            AddCombatMessage(subject + (blows.count() == 1 ? " " : " also ") + cutLastTwo(touch.joined()) + ".", type);
    });
}

}  // namespace keldar
