/*
 * Tests loaded game content against the rules the game depends on and adds a problem for each
 * breach, changing no content and usually going on afterwards, so one pass can report many.
 * checkContent builds a Checker whose run method works through the tables, the texts, and then the
 * quests and bounties that refer to both. Two sets carry results between passes: the monster pass
 * gathers the creatures the store stocks, the text pass gathers the stories that get told, and the
 * quest pass reads both, so it must follow them. Questions about the maze and the random draws go
 * to a Measures object built from the same content.
 */
#include "tools/kelmake/content_check.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "platform/vb/strings.h"
#include "tools/kelmake/content_measures.h"

namespace keldar::kelmake {

// Tries the endings from top to bottom and applies the first that fits, so the order of the lines
// is part of the rule. The comparison is case sensitive: "Elf" gives "Elves", while "elf" reaches
// the last line and gives "elfs". pluralOf quotes this result when it refuses a name, so the two
// must be changed together.
std::string gamePlural(const std::string& n) {
    auto ends = [&](const char* e) {
        std::string s(e);
        return n.size() >= s.size() && n.compare(n.size() - s.size(), s.size(), s) == 0;
    };
    // Names with these endings come back unchanged. Without this line they would fall through to
    // the last rule and gain an "s", as in "Incubi" to "Incubis".
    for (const char* e : {"sae", "lex", "ish", "asu", "shi", "toa", "ngi", "ubi", "kul", "yr", "ee"})
        if (ends(e)) return n;
    if (ends("man")) return n.substr(0, n.size() - 3) + "men";
    // Two letters are cut and "i" is added, so "Incubus" gives "Incubi". The same cut on "eet"
    // spoils an English word, which is why pluralOf refuses that ending.
    if (ends("bus") || ends("gus") || ends("eet")) return n.substr(0, n.size() - 2) + "i";
    if (ends("ry") || ends("py")) return n.substr(0, n.size() - 1) + "ies";
    // "Lich" gives "Lichs" and "Leech" gives "Leeches". The exception needs the capital "L", so a
    // name that ends in a small "leech" takes a plain "s".
    if (ends("ch")) return n + (ends("Leech") ? "es" : "s");
    if (ends("sus")) return n.substr(0, n.size() - 1) + "mi";
    // The final "f" is replaced by "ves": "Thief" gives "Thieves" and "Dwarf" gives "Dwarves".
    // "Chief" matches as well and gives "Chieves", a case pluralOf turns away.
    if (ends("ief") || ends("arf") || ends("Elf")) return n.substr(0, n.size() - 1) + "ves";
    if (ends("mmy")) return n.substr(0, n.size() - 1) + "ies";
    if (ends("olf")) return n.substr(0, n.size() - 1) + "ves";
    // A name that already ends in "s" counts as its own plural, so "Boss" stays "Boss"; pluralOf
    // refuses "ss" for that reason.
    return ends("s") ? n : n + "s";
}

namespace {

// Monster types the confinement store, the library and the guardian trap rely on.
constexpr int kGuardianType = 12;
const int kStockedTypes[] = {0, 1, 7, 8, 9, 14};
// Sound numbers the code plays by number.
constexpr int kHighestFixedSound = 182;
// The library keeps a slot per monster and per item at 16-bit byte positions.
constexpr int kLibrarySlots = 565;

// Result of one scanTags call, with the numbers in the order they stand in the text. An upper-case
// flag is counted, so that a repeated one can be noticed, while a lower-case flag is kept as
// written so that it can be quoted in a message. Reading flags with square brackets inserts a zero
// entry, so flags.empty() tells the truth only before such a read.
struct Tags {
    std::vector<long> need, needNot, tell;  // "[n]", "<n>", "{n}"
    std::map<char, int> flags;              // "*A*" ... by letter
    std::vector<std::string> lowerFlags;
};

// Compares with the ASCII digits directly, which also works for negative char values, where
// std::isdigit would be undefined.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Every number tag and flag of a text (not of the talk file's block syntax).
Tags scanTags(const std::string& s) {
    Tags t;
    // The scan moves one character at a time and does not jump over a tag it has found. The
    // closing star of one flag can therefore open the next: "*A*W*" counts both A and W.
    for (std::size_t i = 0; i < s.size(); ++i) {
        char o = s[i];
        // The closing mark that belongs to the opening one, or 0 when this character opens no
        // number tag.
        char z = o == '[' ? ']' : o == '<' ? '>' : o == '{' ? '}' : 0;
        if (z) {
            std::size_t j = i + 1;
            // One minus sign is allowed before the digits, so "[-5]" is read as the number -5.
            if (j < s.size() && s[j] == '-') ++j;
            std::size_t d = j;
            while (j < s.size() && isDigit(s[j])) ++j;
            // At least one digit is required and the closing mark must follow at once. "[]", "[-]"
            // and "[12 ]" therefore stay ordinary text, and std::stol below receives only a number
            // with an optional sign.
            if (j > d && j < s.size() && s[j] == z) {
                long n = std::stol(s.substr(i + 1, j - i - 1));
                (o == '[' ? t.need : o == '<' ? t.needNot : t.tell).push_back(n);
            }
        }
        // The size test comes first so that the look two characters ahead stays inside the text.
        if (o == '*' && i + 2 < s.size() && s[i + 2] == '*') {
            char f = s[i + 1];
            if (std::string("AWXLVN").find(f) != std::string::npos) ++t.flags[f];
            if (std::string("awxlvn").find(f) != std::string::npos) t.lowerFlags.push_back(s.substr(i, 3));
        }
    }
    return t;
}

// One piece of a talk text. A block without conditions is the default, and its conditions string
// stays empty.
struct TalkBlock {
    bool conditional = false;
    std::string conditions;
    std::string text;
};

// The blocks of a talk text that starts with "[" or "{"; false with a reason when it is not made of blocks.
bool parseBlocks(const std::string& s, std::vector<TalkBlock>& blocks, std::string& why) {
    // Reads one block per turn and moves i past it. From "{Hi}[A2 {Hail}]" it makes a default
    // block with the text "Hi" and a conditional one with the conditions "A2 " and the text
    // "Hail". The blank after "A2" is kept, and texts() relies on that when it tests how a
    // condition ends. An empty text gives no blocks and counts as well formed.
    std::size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        // Blanks between blocks are skipped; any other character that opens no block ends the
        // parse with a reason.
        if (c == ' ') {
            ++i;
            continue;
        }
        TalkBlock b;
        if (c == '[') {
            // Everything between "[" and the next "{" is taken as conditions, without judging it
            // here.
            std::size_t open = s.find('{', i);
            if (open == std::string::npos) return why = "a \"[\" block has no \"{\"", false;
            std::size_t close = s.find('}', open);
            // The first "}" ends the text, so a block's text cannot contain one, and "]" must
            // follow it directly. The size test keeps the look at the next character inside the
            // string.
            if (close == std::string::npos || close + 1 >= s.size() || s[close + 1] != ']')
                return why = "a \"[\" block does not end in \"}]\"", false;
            b.conditional = true;
            b.conditions = s.substr(i + 1, open - i - 1);
            b.text = s.substr(open + 1, close - open - 1);
            i = close + 2;
        } else if (c == '{') {
            std::size_t close = s.find('}', i);
            if (close == std::string::npos) return why = "a \"{\" block is not closed", false;
            b.text = s.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            return why = "text stands outside the blocks", false;
        }
        // Blocks read before a failure stay in the vector. The callers use the vector only after a
        // true result.
        blocks.push_back(b);
    }
    return true;
}

// Holds the content under test and the results that one pass leaves for another. The methods add
// problems instead of throwing, and run fixes the order in which they are called.
class Checker {
public:
    Checker(const Content& c, Problems& p) : c_(c), p_(p), measures_(c) {}
    void run();

private:
    template <class Rec>
    void bad(const Table<Rec>& t, std::size_t i, const std::string& field, const std::string& msg) {
        p_.add(t.file, i < t.rows.size() ? t.rows[i].line : 0, field, msg);
    }
    void badText(const TextFile& t, long n, const std::string& msg) {
        // Texts keep their source lines in a list beside them, so the line is looked up by entry
        // number, with 0 for a number outside that list.
        p_.add(t.file, n >= 0 && n < static_cast<long>(t.lines.size()) ? t.lines[static_cast<std::size_t>(n)] : 0, "",
               "entry " + std::to_string(n) + ": " + msg);
    }
    template <class Rec>
    void names(const Table<Rec>& t) {
        // The name is trimmed before the test, so a name made of blanks is refused like an empty
        // one.
        for (std::size_t i = 0; i < t.rows.size(); ++i)
            if (vb::Trim(t.rows[i].rec.Name).empty())
                bad(t, i, "Name", "is empty (a blank name marks an empty record)");
    }
    void plural(const Table<NameEntry>& t, std::size_t i, const std::string& name) {
        pluralOf(t.file, t.rows[i].line, name);
    }
    void pluralOf(const std::string& file, long line, const std::string& name);
    // A reference to text n of a file: -1 (or below, when allowed) is none; else it must exist and not be empty.
    template <class Rec>
    void textRef(const Table<Rec>& t, std::size_t i, const std::string& field, long n, const TextFile& f) {
        // A missing text and an empty one get different messages, because the first is a wrong
        // number and the second a text still to be written. A negative number leaves without a
        // word, as it stands for no text.
        if (n < 0) return;
        if (!f.has(n))
            bad(t, i, field, "names entry " + std::to_string(n) + " of " + f.dataName + ", which has no such entry");
        else if (f.text(n).empty())
            bad(t, i, field, "names entry " + std::to_string(n) + " of " + f.dataName + ", which is empty");
    }
    template <class Rec>
    void sound(const Table<Rec>& t, std::size_t i, const std::string& field, long n) {
        // Unlike textRef, this accepts no negative number: each sound field must name a row of the
        // table.
        if (n < 0 || n >= static_cast<long>(c_.sounds.rows.size()))
            bad(t, i, field,
                "sound " + std::to_string(n) + " is not in the sound table (0 to " +
                    std::to_string(static_cast<long>(c_.sounds.rows.size()) - 1) + ")");
    }
    long itemByCode(long code) const {
        for (std::size_t i = 0; i < c_.items.rows.size(); ++i)
            if (c_.items.rows[i].rec.Code == code) return static_cast<long>(i);
        return -1;
    }
    // Same lookup for monsters. Place 0 is a valid result here, so callers test for less than 0.
    long monsterByCode(long code) const {
        for (std::size_t i = 0; i < c_.monsters.rows.size(); ++i)
            if (c_.monsters.rows[i].rec.Code == code) return static_cast<long>(i);
        return -1;
    }
    // Starts at 1 because monster 0 is a placeholder and belongs to no type's run. Gives -1 when
    // the type has no monster.
    long typeFirst(long t) const {
        for (std::size_t i = 1; i < c_.monsters.rows.size(); ++i)
            if (c_.monsters.rows[i].rec.MonsterType == t) return static_cast<long>(i);
        return -1;
    }
    // Together with typeFirst this bounds the run of a type. The run holds that type alone only
    // while the table is sorted by type, which monsters() checks.
    long typeLast(long t) const {
        long last = -1;
        for (std::size_t i = 1; i < c_.monsters.rows.size(); ++i)
            if (c_.monsters.rows[i].rec.MonsterType == t) last = static_cast<long>(i);
        return last;
    }

    void races();
    void guilds();
    void nameTables();
    void spells();
    void items();
    void itemPictures();
    void monsters();
    void companionRules();
    void draws();
    void sounds();
    void quests();
    void bounties();
    void texts();
    void treasureRuns();
    void mazeDraws();
    // Whether monster m can be met on dungeon level `level` (0: on any level) of the maze.
    bool metInMaze(long m, int level) const { return measures_.broughtOn(m, level); }

    // The content and the problem list are held by reference, so both must outlive the Checker.
    // checkContent meets this by using a Checker that lives for one statement.
    const Content& c_;
    Problems& p_;
    // Built from the same content when the Checker is constructed, before any of the checks has
    // run.
    Measures measures_;
    // Filled by texts() and read by quests(). Numbers from 1000 up are victory texts and talk
    // lists that record themselves; lower ones come from a monster's quest text or from a "{n}"
    // tag.
    std::set<long> tellable_;  // stories some text or record tells
    // Identity codes, not places, since a quest names its target by code. Filled by monsters() and
    // read by quests().
    std::set<long> storeCreatures_;
};

// Collects at most one reason, from the first test that fits, and reports it with the plural
// gamePlural would really make. A name that passes adds nothing. The exceptions in each test
// mirror endings that gamePlural handles, so a new plural rule there needs its exception here.
void Checker::pluralOf(const std::string& file, long line, const std::string& name) {
    // The game's plural rules work on the name's last letters; names whose English plural they
    // cannot make are refused so that "Three ..." reads right.
    std::string why;
    auto ends = [&](const std::string& e) {
        return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    std::string last = name.size() >= 2 ? name.substr(name.size() - 2) : name;
    char l = name.empty() ? ' ' : name.back();
    // The letter before the last decides whether a final "y" follows a vowel. "Monkey" passes and
    // takes a plain "s", while "Lady" is refused because it would become "Ladys". A blank stands
    // in for it in a name of one letter.
    char before = name.size() >= 2 ? name[name.size() - 2] : ' ';
    bool vowel = std::string("aeiouAEIOU").find(before) != std::string::npos;
    if (l == 'y' && !vowel && !ends("ry") && !ends("py") && !ends("mmy")) why = "ends in a consonant and \"y\"";
    else if (l == 'x' || l == 'z' || (ends("sh") && !ends("ish")) || ends("ss")) why = "needs \"es\"";
    else if (ends("ch") && !ends("Leech")) why = "ends in \"ch\" (only Leech takes \"es\")";
    else if (ends("chief") || ends("Chief")) why = "ends in \"chief\", which the \"ief\" rule turns into \"chieves\"";
    else if ((l == 'f' || ends("fe")) && !ends("ief") && !ends("arf") && !ends("Elf") && !ends("olf"))
        why = "ends in \"f\" or \"fe\"";
    else if (ends("ee") || ends("yr")) why = "ends in \"" + last + "\", which never changes";
    else if (ends("Man")) why = "ends in \"Man\" (the rule that makes \"men\" reads a small \"m\")";
    else if (ends("eet")) why = "ends in \"eet\", which becomes \"i\"";
    else if (name.find(" of ") != std::string::npos) why = "names its kind before \"of\"";
    if (!why.empty())
        p_.add(file, line, "Name",
               "'" + name + "' " + why + ": the game would write '" + gamePlural(name) + "' for several");
}

// Checks each race for ranges that character creation and the masks depend on. The guild, spell
// and item checks read this table too, for the number of races and for the highest stats.
void Checker::races() {
    const auto& t = c_.races;
    names(t);
    // Later checks shift a guild's race mask by the number of races, which works as long as that
    // number stays within this limit.
    if (t.rows.empty() || t.rows.size() > 31)
        p_.add(t.file, 0, "", "must hold 1 to 31 races (a race is a bit of a 32-bit mask)");
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const RaceRecord& r = t.rows[i].rec;
        for (int s = 0; s < 6; ++s) {
            std::string f = "MinStats(" + std::to_string(s) + ")";
            if (r.MinStats[s] < 1) bad(t, i, f, "must be at least 1");
            // With a minimum of 8 the maximum must be 13 or more, since 8 + 5 = 13 is where
            // creation starts.
            if (r.MinStats[s] + 5 > r.MaxStats[s])
                bad(t, i, "MaxStats(" + std::to_string(s) + ")",
                    "must be at least the minimum + 5 (creation starts there)");
        }
        // The first half refuses a mask that allows no alignment, the second a mask with a bit
        // outside 0 to 2. The values 1 to 7 pass.
        if ((r.AlignmentMask & 7) == 0 || (r.AlignmentMask & ~7L) != 0)
            bad(t, i, "AlignmentMask", "must hold some of bits 0-2 and no other");
        if (r.Size < -1 || r.Size > 5) bad(t, i, "Size", "must be -1 to 5");
        if (r.MaxAge <= 16) bad(t, i, "MaxAge", "must be above 16 years (the age of a new character)");
        if (!(r.ExperienceFactor > -1)) bad(t, i, "ExperienceFactor", "must be above -1");
        if (r.CreationPoints < 0) bad(t, i, "CreationPoints", "must not be negative");
    }
}

// Checks each guild alone first, then asks two things of the table as a whole: that each ability
// has a guild with a factor above 0, and that guild 0 can take any new character.
void Checker::guilds() {
    const auto& t = c_.guilds;
    names(t);
    long n = static_cast<long>(t.rows.size());
    if (n < 12 || n > 16)
        p_.add(t.file, 0, "", "must hold 12 to 16 guilds (default masters for 0-11, 16 guild columns)");
    long races = static_cast<long>(c_.races.rows.size());
    // Maps the first three letters, in upper case, to the guild that used them first, so names
    // differing only in case still collide and each later guild is reported against the first.
    std::map<std::string, std::size_t> prefixes;
    for (std::size_t g = 0; g < t.rows.size(); ++g) {
        const GuildRecord& r = t.rows[g].rec;
        std::string p = vb::UCase(vb::Left(r.Name, 3));
        if (prefixes.count(p))
            bad(t, g, "Name", "begins with the same three letters as guild " + std::to_string(prefixes[p]));
        else prefixes[p] = g;
        if ((r.AlignmentMask & 7) == 0 || (r.AlignmentMask & ~7L) != 0)
            bad(t, g, "AlignmentMask", "must hold some of bits 0-2 and no other");
        // Shifting away the bits of the existing races leaves those that name no race. With 5
        // races, mask 31 leaves 0 and passes, while mask 32 leaves 1 and is refused. The shift is
        // left out from 31 races on.
        if (r.RaceMask == 0 || (races < 31 && (r.RaceMask >> races) != 0))
            bad(t, g, "RaceMask", "must admit some race and name no race beyond the table");
        for (int a = 0; a < 6; ++a)
            if (r.AbilityFactors[a] < 0) bad(t, g, "AbilityFactors(" + std::to_string(a) + ")", "must not be negative");
        // The logarithm needs an argument above 0, so a factor of exactly 11 is refused as well.
        if (!(r.AbilityFactors[3] < 11))
            bad(t, g, "AbilityFactors(3)", "must be below 11 (the attack count takes Ln(11 - factor))");
        // The whole part is tested because that is what divides: 1.9 counts as 1 and passes, while
        // 0.5 counts as 0 and would divide by zero.
        if (std::floor(r.RaiseDivisor) < 1)
            bad(t, g, "RaiseDivisor", "must be 1 or more (the raise interval's whole part divides)");
        if (r.QuestChance < 0 || r.QuestChance > 100) bad(t, g, "QuestChance", "must be 0 to 100");
        if (!(r.ExperienceFactor > 0)) bad(t, g, "ExperienceFactor", "must be above 0");
        if (r.LevelLimit < 0) bad(t, g, "LevelLimit", "must not be negative");
        if (r.HitsPerLevel < 0 || r.HitsAfterLimit < 0) bad(t, g, "HitsPerLevel", "hit gains must not be negative");
        if (r.ItemLevelFactor < 0) bad(t, g, "ItemLevelFactor", "must not be negative");
    }
    // One guild with a factor above 0 is enough for each of the six abilities. If all were 0,
    // ceiling and floor would coincide and the rating would divide by zero. An empty table is left
    // out, having been reported for its size.
    for (int a = 0; a < 6; ++a) {
        bool some = false;
        for (const auto& row : t.rows) some = some || row.rec.AbilityFactors[a] > 0;
        if (!some && !t.rows.empty())
            p_.add(t.file, 0, "AbilityFactors(" + std::to_string(a) + ")",
                   "some guild needs a factor above 0 (the rating divides by ceiling - floor)");
    }
    if (!t.rows.empty()) {
        const GuildRecord& g0 = t.rows[0].rec;
        // Guild 0 takes each new character, so it is held to stricter rules than the rest: all
        // three alignments, all races, and no entry stat that a race's minimum fails to meet.
        if ((g0.AlignmentMask & 7) != 7)
            bad(t, 0, "AlignmentMask", "guild 0, every new character's guild, must admit every alignment");
        // The mask must equal the lowest bits exactly, one for each race: 5 races need (1 << 5) -
        // 1 = 31.
        if (races < 31 && g0.RaceMask != (1L << races) - 1) bad(t, 0, "RaceMask", "guild 0 must admit every race");
        for (int s = 0; s < 6; ++s)
            for (std::size_t r = 0; r < c_.races.rows.size(); ++r)
                if (g0.MinStats[s] > c_.races.rows[r].rec.MinStats[s])
                    bad(t, 0, "MinStats(" + std::to_string(s) + ")",
                        "guild 0 must not ask more than race " + std::to_string(r) + "'s minimum");
    }
}

// Checks the four small tables of names. Their Value column differs by table: for an item class it
// is how many may be worn, for an item type its item class, and for a monster type its monster
// class.
void Checker::nameTables() {
    names(c_.itemTypes);
    names(c_.itemClasses);
    names(c_.monsterTypes);
    names(c_.monsterClasses);
    long classes = static_cast<long>(c_.itemClasses.rows.size());
    if (classes < 1 || classes > 36)
        p_.add(c_.itemClasses.file, 0, "", "must hold 1 to 36 item classes (the equipped counts per class)");
    for (std::size_t i = 0; i < c_.itemClasses.rows.size(); ++i)
        if (c_.itemClasses.rows[i].rec.Value < 0)
            bad(c_.itemClasses, i, "Value", "the number that may be worn must not be negative");
    // The class is a place in the item class table, so with 10 classes the values 0 to 9 pass.
    for (std::size_t i = 0; i < c_.itemTypes.rows.size(); ++i)
        if (c_.itemTypes.rows[i].rec.Value < 0 || c_.itemTypes.rows[i].rec.Value >= classes)
            bad(c_.itemTypes, i, "Value", "names no item class");
    long mtypes = static_cast<long>(c_.monsterTypes.rows.size());
    long mclasses = static_cast<long>(c_.monsterClasses.rows.size());
    if (mtypes > 21)
        p_.add(c_.monsterTypes.file, 0, "", "must hold at most 21 monster types (an item's damage factors by type)");
    if (mtypes <= kGuardianType)
        p_.add(c_.monsterTypes.file, 0, "",
               "must hold types 0 to 14: type 12 are the guardians, 0, 1, 7, 8, 9 and 14 the stocked companions");
    for (std::size_t i = 0; i < c_.monsterTypes.rows.size(); ++i) {
        if (c_.monsterTypes.rows[i].rec.Value < 0 || c_.monsterTypes.rows[i].rec.Value >= mclasses)
            bad(c_.monsterTypes, i, "Value", "names no monster class");
        // Types and classes are checked for their plurals like the monsters themselves. Item names
        // are not put through this check.
        plural(c_.monsterTypes, i, c_.monsterTypes.rows[i].rec.Name);
    }
    for (std::size_t i = 0; i < c_.monsterClasses.rows.size(); ++i)
        plural(c_.monsterClasses, i, c_.monsterClasses.rows[i].rec.Name);
}

// The modes whose spells work an effect of their own instead of striking or healing by an amount.
// spells() uses this to refuse a damage amount on them. Mode 18 is cut out of the first range
// because it may come with an amount.
bool familyMode(int m) {
    return (m >= 1 && m <= 25 && m != 18) || m == 30 || m == 31 || (m >= 35 && m <= 42) || (m >= 50 && m <= 60) ||
           m == 101 || m == 102 || m == 150;
}
// Adds modes 0 and 18 and the combat range 75 to 100 to the effects above. The caller takes 200
// off a whole-party mode first, so 203 is looked up as 3.
bool knownMode(int m) { return m == 0 || m == 18 || familyMode(m) || (m >= 75 && m <= 100); }

// Checks each spell's ranges, then whether its class, mode and amount fit together, then how
// guilds come by it. Rules tied to i > 0 spare spell 0. The two findings about the whole table,
// that some spell is taught and that some taught spell opens seals, are gathered in the loop and
// reported after it.
void Checker::spells() {
    const auto& t = c_.spells;
    names(t);
    long guilds = static_cast<long>(c_.guilds.rows.size());
    if (t.rows.size() > 301) p_.add(t.file, 0, "", "must hold at most 301 spells (the attack tally's spell counts)");
    std::map<std::string, std::size_t> seen;
    bool sealBreaker = false, anyTaught = false;
    int highestStat[6] = {0, 0, 0, 0, 0, 0};
    // The best value a character of any race can reach in each stat, taken as the race's maximum
    // plus 5. A maximum of 18 gives 23, so a spell that asks for 24 could not be cast by anyone
    // and is refused. items() works out the same figures for equipment.
    for (const auto& r : c_.races.rows)
        for (int s = 0; s < 6; ++s) highestStat[s] = std::max<int>(highestStat[s], r.rec.MaxStats[s] + 5);
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const SpellRecord& s = t.rows[i].rec;
        // Upper case is used as the key because players type the names, so two spells that differ
        // only in case could not be told apart.
        std::string key = vb::UCase(s.Name);
        if (seen.count(key))
            bad(t, i, "Name", "is the name of spell " + std::to_string(seen[key]) + " too (names are typed)");
        else seen[key] = i;
        // Other records name a spell by its number while tables are read by place, and this rule
        // makes the two the same.
        if (s.Number != static_cast<long>(i))
            bad(t, i, "Number", "must equal the spell's place in the table (" + std::to_string(i) + ")");
        if (s.Class < 0 || s.Class > 22) bad(t, i, "Class", "must be a spell class 0 to 22");
        if (s.Level < 0) bad(t, i, "Level", "must not be negative");
        if (deathVerb(s) < 0 || deathVerb(s) > 16) bad(t, i, "DeathVerb", "must be a death verb 0 to 16");
        if (s.Resistance < -1 || s.Resistance > 10)
            bad(t, i, "Resistance", "must be -1 (none) or a resistance 0 to 10");
        textRef(t, i, "InfoText", s.InfoText, c_.spellTexts);
        // A mode of 200 or more is the whole-party form of the mode 200 below it: 253 becomes mode
        // 53 with party set. The tests below use the reduced mode and name the party form
        // separately.
        int mode = s.EffectMode >= 200 ? s.EffectMode - 200 : s.EffectMode;
        bool party = s.EffectMode >= 200;
        bool heal = s.Class == 9 || s.Class == 21;
        if (i > 0 && !knownMode(mode)) bad(t, i, "EffectMode", "is no effect the game knows");
        if (party && !(mode == 0 || mode == 18 || mode == 3 || mode == 4 || mode == 6 || (mode >= 50 && mode <= 60)))
            bad(t, i, "EffectMode",
                "the whole-party form works only for healing, levitation, invisibility, protection and resistances");
        // An amount above 0 decides what the spell does, so it must agree with class and mode.
        // Healing classes may have it with modes 0 and 18 only, effect modes outside those classes
        // and class 22 may not have it, and combat spells that have it must also reach at least
        // one group and one monster.
        if (s.DamageBase > 0) {
            if (heal && !(mode == 0 || mode == 18))
                bad(t, i, "DamageBase", "a healing-class spell with an amount heals: its mode must be 0 or 18");
            if (!heal && s.Class != 22 && familyMode(mode))
                bad(t, i, "DamageBase",
                    "must be 0: with an amount the spell would strike monsters instead of working its effect");
            if (!heal && s.Class != 22 && (mode == 0 || (mode >= 75 && mode <= 100))) {
                if (s.Groups < 1 || s.Groups > 4) bad(t, i, "Groups", "a combat spell reaches 1 to 4 groups");
                if (s.MonstersPerGroup < 1)
                    bad(t, i, "MonstersPerGroup", "a combat spell strikes at least one monster");
            }
        } else if (i > 0 && (mode == 0 || mode == 18 || (mode >= 75 && mode <= 100)) && !heal) {
            bad(t, i, "DamageBase", "a combat spell needs an amount above 0");
        }
        for (int k = 0; k < 6; ++k)
            if (s.MinStats[k] > highestStat[k])
                bad(t, i, "MinStats(" + std::to_string(k) + ")", "no race can reach it");
        bool taughtHere = false, learnable = false;
        // All 16 columns are read, even with fewer guilds, so that values left in a column without
        // a guild are found. A level above 0 means the guild teaches the spell, one below 0 that
        // it can learn it from an item.
        for (int g = 0; g < 16; ++g) {
            std::string f = "GuildLevels(" + std::to_string(g) + ")";
            if (g >= guilds && (s.GuildLevels[g] != 0 || s.GuildCosts[g] != 0)) {
                bad(t, i, f, "names guild " + std::to_string(g) + ", which does not exist");
                // Skips the rest of the column, so a guild that does not exist cannot count as
                // teaching or learning the spell.
                continue;
            }
            if (s.GuildLevels[g] > 0) {
                taughtHere = true;
                if (s.GuildCosts[g] <= 0)
                    bad(t, i, "GuildCosts(" + std::to_string(g) + ")", "a taught spell must cost spell points");
                // Ln(1) is 0, so a spell taught from level 1 would divide by zero at that level.
                // From level 2 on the logarithm is above 0.
                if (mode >= 50 && mode <= 60 && s.GuildLevels[g] < 2)
                    bad(t, i, f,
                        "a resistance spell must be taught from spell level 2 (its strength divides by Ln of the level)");
            }
            if (s.GuildLevels[g] < 0) learnable = true;
        }
        anyTaught = anyTaught || taughtHere;
        // Only a taught spell of this mode counts, since one that is merely in the table would
        // leave sealed chests shut.
        if (mode == 30 && taughtHere) sealBreaker = true;
        if (learnable) {
            bool carried = false;
            // Looks for an item that holds this spell and that guilds take an interest in. The
            // three conditions match what items() asks of an item of kind 15, and they must all be
            // met by the same item.
            for (const auto& it : c_.items.rows)
                carried = carried ||
                          (it.rec.SpecialKind == 15 && it.rec.GuildInterest == -1 && it.rec.KnowledgeSpell == s.Number);
            if (!carried)
                bad(t, i, "GuildLevels", "a guild can learn it only from an item, but no guild-interest item holds it");
        }
    }
    if (!anyTaught) p_.add(t.file, 0, "GuildLevels", "no guild teaches any spell");
    if (!sealBreaker)
        p_.add(t.file, 0, "EffectMode", "no guild teaches a spell of mode 30: sealed chests could never be opened");
}

// Types 23 to 31 without 29. For these, Charges counts the pieces in one unit, which is why
// items() holds it to 1 to 53.
bool stackable(int type) { return type >= 23 && type <= 31 && type != 29; }

// Checks each item by itself and in its order within the table, then item 0, the guild crests and
// the opening stock of the store. The sorting rules matter beyond this method: draws() walks a
// type as one unbroken run of items with rising level.
void Checker::items() {
    const auto& t = c_.items;
    names(t);
    long n = static_cast<long>(t.rows.size());
    long guilds = static_cast<long>(c_.guilds.rows.size());
    long types = static_cast<long>(c_.itemTypes.rows.size());
    long spells = static_cast<long>(c_.spells.rows.size());
    // Leaves at once, because the checks after the loop read item 0.
    if (n < 1) {
        p_.add(t.file, 0, "", "holds no items");
        return;
    }
    if (n + static_cast<long>(c_.monsters.rows.size()) > kLibrarySlots)
        p_.add(t.file, 0, "", "items and monsters together must be at most 565 (the library's 16-bit positions)");
    int highestStat[6] = {0, 0, 0, 0, 0, 0};
    for (const auto& r : c_.races.rows)
        for (int s = 0; s < 6; ++s) highestStat[s] = std::max<int>(highestStat[s], r.rec.MaxStats[s] + 5);
    // Keeps the first item found for each code, so a later duplicate is reported against the
    // first. Several records refer to an item by its code, and itemByCode would find only the
    // first of two.
    std::map<long, std::size_t> codes;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const ItemRecord& it = t.rows[i].rec;
        if (it.Code == 0) bad(t, i, "Code", "must not be 0 (0 marks a freed slot of the unique-item index)");
        if (codes.count(it.Code))
            bad(t, i, "Code", "is the identity code of item " + std::to_string(codes[it.Code]) + " too");
        else codes[it.Code] = i;
        if (it.ItemType < 0 || it.ItemType >= types) bad(t, i, "ItemType", "names no item type");
        if (it.Picture < 1 || it.Picture > 79)
            bad(t, i, "Picture", "picture " + std::to_string(it.Picture) + " is not one of the item pictures 1-79");
        // Order is tested from item 2 on, since item 0 stands apart and item 1 has nothing to
        // follow. Types may repeat but not step back, and levels may repeat within a type. Another
        // item with item 0's type is refused as well, because that item would never reach the
        // store.
        if (i > 0) {
            const ItemRecord& prev = t.rows[i - 1].rec;
            if (i > 1 && it.ItemType < prev.ItemType) bad(t, i, "ItemType", "the table must be sorted by item type");
            else if (i > 1 && it.ItemType == prev.ItemType && it.Level < prev.Level)
                bad(t, i, "Level", "within a type the items must be sorted by rising level");
            if (it.ItemType == t.rows[0].rec.ItemType)
                bad(t, i, "ItemType", "shares item 0's type, which the stores never deliver from");
        }
        if (it.Level < -1) bad(t, i, "Level", "must be -1 or more");
        if (it.Rarity < 0) bad(t, i, "Rarity", "must not be negative");
        // Item 0 is left out here because the rules for it demand the opposite, a rarity of 0.
        if ((it.Level == 1 || it.Level == 2) && it.Rarity < 1 && i > 0)
            bad(t, i, "Rarity", "an item of level 1 or 2 can be asked for by a bounty, so it must be findable");
        if ((it.AlignmentMask & ~15L) != 0 || it.AlignmentMask < 0) bad(t, i, "AlignmentMask", "may use bits 0-3 only");
        if (it.AlignmentMask > 1 && (it.AlignmentMask & 14) == 0)
            bad(t, i, "AlignmentMask", "above 1 it must allow good, neutral or evil");
        // Same shift as for races: with 12 guilds, bits 0 to 11 may be set and anything above them
        // is left over and refused.
        if (it.GuildMask == 0 || (guilds < 31 && (it.GuildMask >> guilds) != 0))
            bad(t, i, "GuildMask", "must name some guild and no guild beyond the table");
        if (it.Hands < 0 || it.Hands > 2) bad(t, i, "Hands", "must be 0 to 2");
        if (it.Swings < 0) bad(t, i, "Swings", "must not be negative");
        // A character's own swings come only from high guild levels: a weapon without one never strikes.
        if (it.ItemType >= 0 && it.ItemType < types &&
            c_.itemTypes.rows[static_cast<std::size_t>(it.ItemType)].rec.Value == 0 && it.Swings < 1)
            bad(t, i, "Swings", "a weapon needs at least 1 swing");
        if (it.Cursed < 0 || it.Cursed > 2) bad(t, i, "Cursed", "must be 0, 1 or 2");
        if (it.GuildInterest != 0 && it.GuildInterest != -1) bad(t, i, "GuildInterest", "must be 0 or -1");
        if (it.Unique != 0 && it.Unique != -1) bad(t, i, "Unique", "must be 0 or -1");
        if (it.ClassRestricted < -1 || it.ClassRestricted > 1) bad(t, i, "ClassRestricted", "must be -1, 0 or 1");
        if (it.DamageFactor < 0) bad(t, i, "DamageFactor", "must not be negative");
        if (grade(it) < 0) bad(t, i, "Grade", "must not be negative");
        for (int k = 0; k < 21; ++k)
            if (it.TypeFactors[k] < 0) bad(t, i, "TypeFactors(" + std::to_string(k) + ")", "must not be negative");
        for (int k = 0; k < 6; ++k)
            if (it.MinStats[k] > highestStat[k])
                bad(t, i, "MinStats(" + std::to_string(k) + ")", "no race can reach it");
        // Spell counts from 1 so that 0 can mean none, while KnowledgeSpell below counts from 0.
        // The spell in place 4 is therefore 5 here and 4 there, which is why one upper bound
        // includes the number of spells and the other does not.
        if (it.Spell < 0 || it.Spell > spells) bad(t, i, "Spell", "must be 0 or a spell's place in the table + 1");
        if (it.Spell > 0 && it.Charges <= 0) bad(t, i, "Charges", "an item that casts a spell needs charges");
        if (it.SpellLevel < 0) bad(t, i, "SpellLevel", "must not be negative");
        if (stackable(it.ItemType) && (it.Charges < 1 || it.Charges > 53))
            bad(t, i, "Charges", "the pieces of one unit of a stackable item must be 1 to 53");
        int k = it.SpecialKind;
        if (!(k == -1 || (k >= 0 && k <= 15) || (k >= 500 && k < 500 + guilds)))
            bad(t, i, "SpecialKind", "must be -1, 0 to 15 or 500 + a guild");
        // Kind 503 is issued by guild 3, so bit 3 of the guild mask, the value 8, must be set. The
        // range test comes first and keeps the shift within the guilds that exist.
        if (k >= 500 && k < 500 + guilds && !(it.GuildMask & (1L << (k - 500))))
            bad(t, i, "GuildMask", "a guild-issued item must be usable by the guild that issues it");
        // Ties the item to spells(), which looks for exactly this combination when a guild can
        // learn a spell only from an item.
        if (k == 15) {
            if (it.GuildInterest != -1)
                bad(t, i, "GuildInterest", "an item that brings a spell to a guild must be a guild-interest item (-1)");
            if (it.KnowledgeSpell < 0 || it.KnowledgeSpell >= spells)
                bad(t, i, "KnowledgeSpell", "names no spell number");
        }
        if (it.Unique == -1 && it.Code == 0) bad(t, i, "Code", "a unique item needs a code other than 0");
        textRef(t, i, "InfoText", it.InfoText, c_.itemTexts);
        for (int s = 0; s < 3; ++s) {
            sound(t, i, "SwingSounds(" + std::to_string(s) + ")", it.SwingSounds[s]);
            sound(t, i, "HitSounds(" + std::to_string(s) + ")", it.HitSounds[s]);
            sound(t, i, "AltHitSounds(" + std::to_string(s) + ")", it.AltHitSounds[s]);
            sound(t, i, "KillSounds(" + std::to_string(s) + ")", it.KillSounds[s]);
        }
    }
    // Item 0 is read wherever a slot is empty, so a value that is harmless on a real item would
    // take effect for each empty slot.
    const ItemRecord& zero = t.rows[0].rec;
    if (zero.Rarity != 0) bad(t, 0, "Rarity", "item 0 stands in every empty slot and must never be found (0)");
    if (zero.GuildInterest != 0 || zero.SpecialKind == 15)
        bad(t, 0, "SpecialKind", "item 0 is read for every empty slot: no guild interest and no spell knowledge");
    // Each guild's crest has code 299 plus the guild's number: 299 for guild 0 and 310 for guild
    // 11. The whole table is counted instead of using itemByCode, because two crests are as wrong
    // as none.
    for (long g = 0; g < guilds; ++g) {
        int found = 0;
        for (std::size_t i = 0; i < t.rows.size(); ++i)
            if (t.rows[i].rec.Code == 299 + g) {
                ++found;
                if (t.rows[i].rec.Cursed)
                    bad(t, i, "Cursed", "a crest is handed to every new guild master: it must not be cursed");
            }
        if (found != 1)
            p_.add(t.file, 0, "Code",
                   "guild " + std::to_string(g) + " needs exactly one crest with identity code " +
                       std::to_string(299 + g));
    }
    // One code of the store's opening stock with the alignment it is stocked as. The bit is the
    // one that the alignment has in an item's mask: 2 for good, 4 for neutral and 8 for evil.
    struct Reserved {
        int code;
        long bit;
        const char* alignment;
    };
    for (Reserved r : {Reserved{356, 4, "neutral"}, Reserved{357, 4, "neutral"}, Reserved{358, 2, "good"},
                       Reserved{359, 8, "evil"}, Reserved{360, 4, "neutral"}, Reserved{361, 4, "neutral"}}) {
        long i = itemByCode(r.code);
        if (i < 0)
            p_.add(t.file, 0, "Code",
                   "the store's opening stock needs an item with identity code " + std::to_string(r.code));
        else if (!(t.rows[static_cast<std::size_t>(i)].rec.AlignmentMask & r.bit))
            bad(t, static_cast<std::size_t>(i), "AlignmentMask",
                "the store stocks this code as " + std::string(r.alignment) + ": its mask must allow it");
    }
}

// Each item type names the kinds of picture that fit it, under the class its items are; an item
// whose picture is of another kind (a table shifted against the pictures) is refused.
void Checker::itemPictures() {
    // Without the table of kinds there is nothing to compare, and the whole check is left out
    // without a problem.
    if (!c_.itemKindsPresent) return;
    const std::string& file = c_.itemKindsFile;
    // The map points into the content's own list, which does not change during the check. When a
    // type is named twice the first row is kept and the second is reported.
    std::map<std::string, const ItemTypeKinds*> byType;
    for (const ItemTypeKinds& k : c_.itemKinds) {
        if (byType.count(k.type)) p_.add(file, k.line, "ItemType", "names " + k.type + " a second time");
        else byType[k.type] = &k;
        if (k.kinds.empty()) p_.add(file, k.line, "Kinds", "names no kind of picture");
    }
    std::set<std::string> typeNames;
    const auto& types = c_.itemTypes.rows;
    for (std::size_t t = 0; t < types.size(); ++t) {
        // Names are the link between the two tables, so blanks around them are removed before the
        // lookup.
        const std::string name = vb::Trim(types[t].rec.Name);
        typeNames.insert(name);
        auto row = byType.find(name);
        if (row == byType.end()) {
            bad(c_.itemTypes, t, "Name",
                "item type " + name + " has no row in " + file + " (the pictures its items may show)");
            continue;
        }
        const long cls = types[t].rec.Value;
        // A class number outside the table gives an empty name instead of a read beyond the rows.
        // The wrong number itself is reported by nameTables().
        const std::string className = cls >= 0 && cls < static_cast<long>(c_.itemClasses.rows.size())
                                          ? vb::Trim(c_.itemClasses.rows[static_cast<std::size_t>(cls)].rec.Name)
                                          : std::string();
        // The class is written down in both places on purpose: when a type moves to another class,
        // the row no longer agrees and the list of fitting pictures has to be looked at again.
        if (row->second->itemClass != className)
            p_.add(file, row->second->line, "ItemClass",
                   "item type " + name + " is of class " + (className.empty() ? "(none)" : className) + ", not " +
                       row->second->itemClass + ": say again which pictures fit it");
    }
    // The reverse direction: a row in the table of kinds whose type no longer exists.
    for (const ItemTypeKinds& k : c_.itemKinds)
        if (!typeNames.count(k.type))
            p_.add(file, k.line, "ItemType", k.type + " is not an item type of item_types.csv");
    // From here on the pictures themselves are needed. Without a manifest only the comparison of
    // the two tables above is made.
    if (c_.pictureManifest.empty()) return;
    // The kinds that at least one picture has, so that a misspelled kind in a row is reported
    // there and not only through the items it fails to match.
    std::set<std::string> shown;
    for (const auto& [n, pk] : c_.pictureKinds) shown.insert(pk.kind);
    for (const ItemTypeKinds& k : c_.itemKinds)
        for (const std::string& kind : k.kinds)
            if (!shown.count(kind))
                p_.add(file, k.line, "Kinds", "no item picture of " + c_.pictureManifest + " is of kind " + kind);
    const auto& t = c_.items;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const ItemRecord& it = t.rows[i].rec;
        // Items with a wrong type or picture number already have a problem from items(), and the
        // lookups below would have nothing to work with.
        if (it.ItemType < 0 || it.ItemType >= static_cast<long>(types.size()) || it.Picture < 1 || it.Picture > 79)
            continue;
        auto pk = c_.pictureKinds.find(it.Picture);
        if (pk == c_.pictureKinds.end()) {
            bad(t, i, "Picture", "picture " + std::to_string(it.Picture) + " is not in " + c_.pictureManifest);
            continue;
        }
        const std::string type = vb::Trim(types[static_cast<std::size_t>(it.ItemType)].rec.Name);
        auto row = byType.find(type);
        // The missing row was reported above for the type, so the message is not repeated for each
        // of its items.
        if (row == byType.end()) continue;
        const auto& kinds = row->second->kinds;
        if (std::find(kinds.begin(), kinds.end(), pk->second.kind) != kinds.end()) continue;
        // Builds the list of accepted kinds for the message, with a comma before each but the
        // first.
        std::string fits;
        for (const std::string& k : kinds) fits += (fits.empty() ? "" : ", ") + k;
        bad(t, i, "Picture",
            "picture " + std::to_string(it.Picture) + " shows " + pk->second.shows + " (kind " + pk->second.kind +
                "), but items of type " + type + " show only: " + fits);
    }
}

// Checks each monster alone, then the table as a whole: the final adversary, the size of each
// type's run, the store's creatures, and whether power levels are covered. The sorting rules must
// hold for the later parts, since typeFirst and typeLast treat a type as one run.
void Checker::monsters() {
    const auto& t = c_.monsters;
    names(t);
    long n = static_cast<long>(t.rows.size());
    long types = static_cast<long>(c_.monsterTypes.rows.size());
    long spells = static_cast<long>(c_.spells.rows.size());
    // Leaves early because the checks below read fixed places near the top of the table.
    // storeCreatures_ then stays empty, so quests() refuses companion targets as well.
    if (n < 6) {
        p_.add(t.file, 0, "",
               "must hold at least monsters 0 to 5 (the placeholder, the slaves at 4 and the disciples at 5)");
        return;
    }
    std::map<long, std::size_t> codes;
    int finals = 0;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const MonsterRecord& m = t.rows[i].rec;
        if (codes.count(m.Code))
            bad(t, i, "Code", "is the identity code of monster " + std::to_string(codes[m.Code]) + " too");
        else codes[m.Code] = i;
        if (m.Code == 277) ++finals;
        if (m.MonsterType < 0 || m.MonsterType >= types) bad(t, i, "MonsterType", "names no monster type");
        if (m.Picture < 1 || m.Picture > 98)
            bad(t, i, "Picture", "picture " + std::to_string(m.Picture) + " is not one of the monster pictures 1-98");
        // Monster 1 has only the placeholder before it, so the order is tested from monster 2 on.
        // Equal power levels may stand side by side.
        if (i >= 2) {
            const MonsterRecord& prev = t.rows[i - 1].rec;
            if (m.MonsterType < prev.MonsterType)
                bad(t, i, "MonsterType", "the table must be sorted by monster type (after monster 0)");
            else if (m.MonsterType == prev.MonsterType && m.PowerLevel < prev.PowerLevel)
                bad(t, i, "PowerLevel", "within a type the monsters must be sorted by rising power level");
        }
        if (i > 0) pluralOf(t.file, t.rows[i].line, m.Name);
        if (m.AverageHits < 1 || m.AverageHits > 6000)
            bad(t, i, "AverageHits", "must be 1 to 6000 (a bigger chunk of damage turns the kill experience negative)");
        if (m.Level < 1) bad(t, i, "Level", "must be 1 or more (the power figure takes its logarithm)");
        if (m.Level > 999)
            bad(t, i, "Level", "must be 999 or less (with the damage base it keeps a blow's damage an Integer)");
        if (m.PowerLevel < 1 && m.Frequency > 0)
            bad(t, i, "PowerLevel", "a monster the generator draws needs a power level of 1 or more");
        if (m.Stats[0] < 1 || m.Stats[0] > 300)
            bad(t, i, "Stats(0)", "the damage base (strength) must be 1 to 300 (the damage is an Integer)");
        if (m.Stats[3] < 1) bad(t, i, "Stats(3)", "the toughness (constitution) must be 1 or more");
        if (m.Stats[5] < 1 || m.Stats[5] > 6000)
            bad(t, i, "Stats(5)", "the attack skill (dexterity) must be 1 to 6000 (the strike chance is an Integer)");
        if (m.AttacksPerRound < 1) bad(t, i, "AttacksPerRound", "must be 1 or more");
        if (m.Size > 5) bad(t, i, "Size", "must be 0 to 5");
        if (m.GroupCount < 1 || m.GroupCount > 4) bad(t, i, "GroupCount", "must be 1 to 4");
        if (m.GroupSize < 1) bad(t, i, "GroupSize", "must be 1 or more");
        if (m.GoldLevel < 0 || m.GoldLevel > 9 || (m.GoldLevel == 9 && m.PowerLevel > 6))
            bad(t, i, "GoldLevel", "must be 0 to 8 (9 only up to power level 6): the gold unit overflows beyond");
        // The mask 0x3FFFE has bits 1 to 17 set, so bit 0 or any bit from 18 up is left over and
        // refused.
        if (m.TrapMask < 0 || (m.TrapMask & ~0x3FFFEL) != 0)
            bad(t, i, "TrapMask", "may use the trap bits 1 to 17 only");
        // The second value is the share of chests within the first, so a chest chance of 30 needs
        // a box chance of at least 30.
        if (m.ContainerChances[1] > m.ContainerChances[0])
            bad(t, i, "ContainerChances(0)",
                "the box chance is the chance of any container and must not be below the chest chance");
        if (m.ContainerChances[0] < 0 || m.ContainerChances[0] > 100 || m.ContainerChances[1] < 0)
            bad(t, i, "ContainerChances(0)", "must be 0 to 100");
        if (m.GoldBonusChance < 0 || m.GoldBonusChance > 100)
            bad(t, i, "GoldBonusChance", "the seal chance must be 0 to 100");
        if (m.TrapChance > 100) bad(t, i, "TrapChance", "must be 0 to 100");
        if (m.CastChance > 100) bad(t, i, "CastChance", "must be 0 to 100");
        if (m.Alignment > 2) bad(t, i, "Alignment", "must be 0 to 2");
        if (m.Courage > 2) bad(t, i, "Courage", "must be 0 to 2");
        if (m.BlockKind > 3) bad(t, i, "BlockKind", "must be 0 to 3");
        if (m.EscortType < 0 || m.EscortType >= types) bad(t, i, "EscortType", "names no monster type");
        if (m.EscortCode < 0) bad(t, i, "EscortCode", "below 0 no companion could ever be found");
        if (m.GroupCode < 0) bad(t, i, "GroupCode", "must not be negative");
        // From 8 on the value names a monster by place: 8 is monster 1 and, in a table of 300, 306
        // is monster 299. 307 would name monster 300 and is refused.
        if (m.EscortMode < 0 || (m.EscortMode >= 8 && m.EscortMode - 7 >= n))
            bad(t, i, "EscortMode", "must be a companion rule 0 to 7 or 7 + a monster of the table");
        if (m.MonsterType == kGuardianType && m.Frequency >= 0)
            bad(t, i, "Frequency", "a guardian (type 12) is summoned only by the trap: its frequency must be negative");
        if (m.MonsterType != kGuardianType && m.Frequency < 0)
            bad(t, i, "Frequency", "only guardians (type 12) may have a negative frequency");
        // A first slot of -2 or below names one item by its code. Only a unique item is a problem
        // here; a code that no item has is left to the loop below.
        if (m.Treasure[0] <= -2 && m.TreasureChance > 0) {
            // a fixed unique item first in the list stops the whole search while it is not in the world
            long it = itemByCode(-m.Treasure[0] - 2);
            if (it >= 0 && c_.items.rows[static_cast<std::size_t>(it)].rec.Unique == -1)
                bad(t, i, "Treasure(0)",
                    "a unique item in the first treasure slot would end every search for treasure");
        }
        // Each slot holds one of three things: an item type from 0 up, -1 for nothing, or a single
        // item as the negative of its code less 2. The value -302 is item code 300, as 302 - 2 =
        // 300.
        for (int k = 0; k < 10; ++k) {
            std::string f = "Treasure(" + std::to_string(k) + ")";
            long v = m.Treasure[k];
            if (v >= 0 && v >= static_cast<long>(c_.itemTypes.rows.size())) bad(t, i, f, "names no item type");
            if (v <= -2 && itemByCode(-v - 2) < 0)
                bad(t, i, f, "names item code " + std::to_string(-v - 2) + ", which no item has");
            if (v >= 0 && m.TreasureChance > 0) {
                // Some item of the type must have a rarity above 0 and a level from 1 up to the
                // monster's treasure level. A treasure level below 1 is taken as 1 here, and gets
                // its own message further down.
                bool findable = false;
                for (const auto& it : c_.items.rows)
                    findable = findable || (it.rec.ItemType == v && it.rec.Rarity > 0 && it.rec.Level >= 1 &&
                                            it.rec.Level <= std::max<int>(1, m.TreasureLevel));
                if (!findable) bad(t, i, f, "no item of that type can be found up to the treasure level");
            }
        }
        if (m.TreasureChance < 0 || m.TreasureChance > 100) bad(t, i, "TreasureChance", "must be 0 to 100");
        if (m.TreasureChance > 0 && m.TreasureLevel < 1)
            bad(t, i, "TreasureLevel", "must be 1 or more when the monster carries treasure");
        if (m.SoleWeaponCode >= 0 && itemByCode(m.SoleWeaponCode) < 0)
            bad(t, i, "SoleWeaponCode", "names no item code");
        if (requiredSpell(m) >= spells || requiredSpell(m) < -1)
            bad(t, i, "RequiredSpell", "must be -1 or a spell number");
        // A value above 0 means the monster casts from that class. Each class must then hold at
        // least one spell that fits the monster's power, or its casting would come to nothing.
        for (int k = 0; k < 26; ++k) {
            if (m.SpellLevels[k] <= 0) continue;
            std::string f = "SpellLevels(" + std::to_string(k) + ")";
            if (k > 22) {
                bad(t, i, f, "monsters draw spell classes 0 to 22 only");
                continue;
            }
            if (k == 9 || k == 21 || k == 22) {
                bad(t, i, f,
                    "a monster casts every spell of its classes at the party: healing and movement classes do not serve");
                continue;
            }
            int p = m.PowerLevel;
            // The window runs from two thirds of the power, rounded and at least 1, to the power
            // plus 1. Power 10 gives 10 - 3.33 = 6.67, rounded to 7, up to 11; power 1 gives 1 to
            // 2.
            int low = std::max(1, static_cast<int>(std::nearbyint(static_cast<float>(p - p / 3.0f))));
            int high = p + 1;
            bool any = false;
            // Level, amount and spread must be right in the same spell. A spell with an amount but
            // no spread does not count.
            for (const auto& s : c_.spells.rows)
                any = any || (s.rec.Class == k && s.rec.Level >= low && s.rec.Level <= high && s.rec.DamageBase > 0 &&
                              s.rec.DamageSpread > 0);
            if (!any)
                bad(t, i, f,
                    "no spell of this class has a casting time " + std::to_string(low) + " to " + std::to_string(high) +
                        " with damage and bonus, so the monster could never cast");
        }
        textRef(t, i, "InfoText", m.InfoText, c_.monsterTexts);
        for (int k = 0; k < 5; ++k) {
            long e = m.TalkEntries[k];
            if (e >= 0 && !c_.talkLists.has(e))
                bad(t, i, "TalkEntries(" + std::to_string(k) + ")", "names no entry of KDATA38.KEL");
        }
        if (m.TalkEntries[1] == 0)
            bad(t, i, "TalkEntries(1)", "must be -1 or above 0 (list 0 never serves when peaceful monsters turn)");
        textRef(t, i, "VictoryText", m.VictoryText, c_.victories);
        textRef(t, i, "QuestText", questText(m), c_.stories);
        // Keeps quest stories apart from the numbers 1000 + n, under which texts() enters victory
        // texts and talk lists.
        if (questText(m) >= 1000)
            bad(t, i, "QuestText", "story numbers must stay below 1000 (1000 and up are victory and talk stories)");
        if (followUpBounty(m) >= static_cast<long>(c_.bounties.rows.size()))
            bad(t, i, "FollowUpBounty", "names no predefined bounty");
        for (int s = 0; s < 3; ++s) {
            sound(t, i, "AttackSounds(" + std::to_string(s) + ")", m.AttackSounds[s]);
            sound(t, i, "DeathSounds(" + std::to_string(s) + ")", m.DeathSounds[s]);
            sound(t, i, "HurtSounds(" + std::to_string(s) + ")", m.HurtSounds[s]);
            sound(t, i, "NoiseSounds(" + std::to_string(s) + ")", m.NoiseSounds[s]);
            sound(t, i, "HitSounds(" + std::to_string(s) + ")", m.HitSounds[s]);
        }
    }
    // Counted over the whole table, so both a missing and a second final adversary are found.
    if (finals != 1) p_.add(t.file, 0, "Code", "exactly one monster must carry identity code 277, the final adversary");
    for (long ty = 0; ty < types; ++ty) {
        long first = typeFirst(ty);
        if (first < 0) {
            p_.add(c_.monsterTypes.file, c_.monsterTypes.rows[static_cast<std::size_t>(ty)].line, "MonsterType",
                   "type " + std::to_string(ty) + " has no monster (the generator's random type would find none)");
            continue;
        }
        // First and last place give the size of the run, which is right only while the type's
        // monsters stand together. A run from place 7 to 9 counts 3.
        long count = typeLast(ty) - first + 1;
        // Type 0 needs six, which together with the rule that it opens at monster 1 makes it cover
        // places 1 to 6. Types 7, 8 and 14 need two because the store stocks the first two of
        // each.
        long need = ty == 0 ? 6 : (ty == 7 || ty == 8 || ty == 14) ? 2 : 1;
        if (count < need)
            p_.add(c_.monsterTypes.file, c_.monsterTypes.rows[static_cast<std::size_t>(ty)].line, "MonsterType",
                   "type " + std::to_string(ty) + " needs at least " + std::to_string(need) +
                       " monsters (the store and library take its first ones)");
    }
    if (typeFirst(0) != 1) bad(t, 1, "MonsterType", "monster 1 must open type 0 (the confinement store stocks it)");
    // Notes the codes of the store's creatures for the companion quests: the first two of types 0,
    // 7, 8 and 14, but only the first of types 1 and 9.
    for (int ty : kStockedTypes) {
        long f = typeFirst(ty);
        if (f < 0) continue;
        storeCreatures_.insert(t.rows[static_cast<std::size_t>(f)].rec.Code);
        if (ty == 0 || ty == 7 || ty == 8 || ty == 14)
            storeCreatures_.insert(t.rows[static_cast<std::size_t>(f) + 1].rec.Code);
    }
    if (t.rows[0].rec.Frequency != 0) bad(t, 0, "Frequency", "monster 0 is a placeholder and must never be drawn");
    // Every power level of the table can be filled by some monster the generator draws.
    int top = 0;
    // The highest power among monsters that are drawn and not rare. Powers above it are not
    // tested, since the draw offers nothing there.
    for (const auto& r : t.rows)
        if (r.rec.Frequency > 0 && !rare(r.rec)) top = std::max<int>(top, r.rec.PowerLevel);
    for (int p = 1; p <= top; ++p) {
        bool any = false;
        // The generator reaches down three levels, so power 5 is filled by a monster of power 2 to
        // 5. A gap of up to three levels in the table is therefore allowed, and a fourth is
        // refused.
        for (const auto& r : t.rows)
            any = any || (r.rec.Frequency > 0 && !rare(r.rec) && r.rec.PowerLevel >= p - 3 && r.rec.PowerLevel <= p);
        if (!any)
            p_.add(t.file, 0, "PowerLevel",
                   "no monster the generator draws has a power level " + std::to_string(std::max(1, p - 3)) + " to " +
                       std::to_string(p));
    }
    // The guardian trap can be sprung at any power level a chest with that trap meets.
    int trapTop = 0;
    // Bit 15 of the trap mask is the guardian trap. The strongest monster that can set it gives
    // the highest power at which guardians are needed.
    for (const auto& r : t.rows)
        if (r.rec.TrapMask & (1L << 15)) trapTop = std::max<int>(trapTop, r.rec.PowerLevel);
    for (int p = 1; p <= trapTop; ++p) {
        bool any = false;
        // Same window of four power levels as above, but among guardians, whose frequency is not
        // asked because the trap summons them directly.
        for (const auto& r : t.rows)
            any = any || (r.rec.MonsterType == kGuardianType && r.rec.PowerLevel >= p - 3 && r.rec.PowerLevel <= p);
        if (!any)
            p_.add(t.file, 0, "TrapMask",
                   "the Guardian trap can spring at power " + std::to_string(p) +
                       " but no guardian has a power level " + std::to_string(std::max(1, p - 3)) + " to " +
                       std::to_string(p));
    }
}

// Makes sure that a monster which brings others can find at least one, by repeating the search
// over the monster type it names. Rules 0 to 2 are searched here and rule 7 is refused; the rest
// are passed over, and monsters() has checked that a rule from 8 up names a monster that exists.
void Checker::companionRules() {
    const auto& t = c_.monsters;
    for (std::size_t i = 1; i < t.rows.size(); ++i) {
        const MonsterRecord& m = t.rows[i].rec;
        int rule = m.EscortMode;
        // The two ways in which a companion comes to be looked for: the monster leads several
        // groups, or it is drawn itself and its group size is not 1. When neither holds, the rule
        // is never put to use and is not tested.
        bool leads = m.GroupCount > 1 || m.PartyScaled;
        bool chained = m.GroupSize != 1 && m.Frequency > 0;
        if (!(leads || chained)) continue;
        if (rule == 7) {
            bad(t, i, "EscortMode",
                "rule 7 keeps whatever window the groups before used; name the monster instead (7 + its place)");
            continue;
        }
        if (rule > 2) continue;
        int p = m.PowerLevel;
        // Rule 0 looks from three below the power to one below it, rule 1 up to the power itself,
        // and rule 2 at the same power only. For power 10 that is 7 to 9, 7 to 10 and 10 to 10.
        int lo = rule == 2 ? p : p - 3;
        int hi = rule == 0 ? p - 1 : p;
        // A monster of power 1 under rule 0 would have an upper end of 0, where nothing can be
        // found, so the monster's own power is used instead.
        if (hi < 1) hi = p;
        long first = typeFirst(m.EscortType), last = typeLast(m.EscortType);
        bool any = false;
        // A type without monsters gives -1 as its first place, and the loop then does not start.
        for (long j = first; j >= 0 && j <= last; ++j) {
            const MonsterRecord& o = t.rows[static_cast<std::size_t>(j)].rec;
            // Leaving here is right because power rises within a type, so no later monster of the
            // run can fit.
            if (o.PowerLevel > hi) break;
            // The monster itself does not count as its own companion, nor does one with a group
            // size of 1 or one that is never drawn.
            if (static_cast<std::size_t>(j) == i || o.PowerLevel < lo || o.GroupSize == 1 || o.Frequency <= 0) continue;
            // A code of 1 or more narrows the search to that group code, while 0 accepts any.
            if (m.EscortCode >= 1 && o.GroupCode != m.EscortCode) continue;
            any = true;
        }
        if (!any)
            bad(t, i, "EscortMode",
                "companion rule " + std::to_string(rule) + " finds no other monster of type " +
                    std::to_string(m.EscortType) + " with power " + std::to_string(lo) + " to " + std::to_string(hi) +
                    ", a group size other than 1 and a frequency above 0");
    }
}

// Repeats three random choices of the game on the item and monster tables and asks whether each
// can succeed: deliveries to the store, targets for generated bounties, and random item quests.
// Item types are walked as sorted runs, so the results mean something only while items() finds the
// order right.
void Checker::draws() {
    const auto& items = c_.items.rows;
    long types = static_cast<long>(c_.itemTypes.rows.size());
    // Deliveries to the store: a type whose run of items up to the band holds a deliverable one.
    for (int band = 1; band <= 2; ++band) {
        bool any = false;
        for (long ty = 0; ty < types && !any; ++ty) {
            // Starts at the size of the table, which stands for not found.
            std::size_t first = items.size();
            for (std::size_t i = 0; i < items.size(); ++i)
                if (items[i].rec.ItemType == ty && items[i].rec.Level <= band) {
                    first = i;
                    break;
                }
            // A run that begins at item 0 is the type the store never delivers from, so it cannot
            // help here.
            if (first == 0 || first == items.size()) continue;
            // Adds up the weights of the whole run, including items that may not be delivered,
            // because they take their part of the draw too. Negative rarities count as 0.
            long total = 0;
            for (std::size_t i = first; i < items.size() && items[i].rec.ItemType == ty && items[i].rec.Level <= band;
                 ++i)
                total += std::max<int>(0, items[i].rec.Rarity);
            for (std::size_t i = first;
                 total > 0 && i < items.size() && items[i].rec.ItemType == ty && items[i].rec.Level <= band; ++i) {
                const ItemRecord& it = items[i].rec;
                // The share is rounded to whole percent, so a scarce item in a large run can
                // vanish: a rarity of 1 in a total of 300 is 0.33 percent, becomes 0, and is never
                // delivered.
                double share = std::nearbyint(static_cast<double>(std::max<int>(0, it.Rarity)) / total * 100);
                // Being drawn is not enough: the item must also have level 1 or more, carry no
                // curse and not be a guild-interest item.
                if (share > 0 && it.Level >= 1 && it.Cursed == 0 && it.GuildInterest != -1) any = true;
            }
        }
        if (!any)
            p_.add(c_.items.file, 0, "Rarity",
                   "no item of level 1 to " + std::to_string(band) + " can be delivered to the store");
    }
    // The bounty generator looks for targets of level 1 and 2 with a weight as small as 1.
    for (int level = 1; level <= 2; ++level) {
        // Items count from level 1 up to the level asked, monsters only at exactly that level. An
        // item of level 1 thus serves both turns, while each level needs a monster of its own.
        // Place 0 is left out in both tables.
        bool item = false, monster = false;
        for (std::size_t i = 1; i < items.size(); ++i)
            item = item || (items[i].rec.Rarity <= 1 && items[i].rec.Level >= 1 && items[i].rec.Level <= level);
        for (std::size_t i = 1; i < c_.monsters.rows.size(); ++i)
            monster = monster || (c_.monsters.rows[i].rec.Level == level && c_.monsters.rows[i].rec.Frequency <= 1);
        if (!item)
            p_.add(c_.items.file, 0, "Rarity",
                   "the bounty generator needs an item of rarity 1 or less at level 1 to " + std::to_string(level));
        if (!monster)
            p_.add(c_.monsters.file, 0, "Level",
                   "the bounty generator needs a monster of level " + std::to_string(level) +
                       " with a frequency of 1 or less");
    }
    // A random item quest of each quest level finds an acceptable item.
    for (int v : {1, 2, 3, 4, 5, 6, 7}) {
        bool any = false;
        for (long ty = 0; ty < types && !any; ++ty) {
            std::size_t f = items.size();
            for (std::size_t i = 0; i < items.size(); ++i)
                if (items[i].rec.ItemType == ty) {
                    f = i;
                    break;
                }
            // Levels rise within a type, so when the first item lies above the quest's level the
            // whole type does.
            if (f == items.size() || items[f].rec.Level > v) continue;
            for (std::size_t i = f; i < items.size() && items[i].rec.ItemType == ty && items[i].rec.Level <= v; ++i) {
                const ItemRecord& it = items[i].rec;
                // Price, curse, level and rarity must all be right in one and the same item.
                if (it.BasePrice >= 100 && it.Cursed == 0 && it.Level >= 1 && it.Rarity >= 5) any = true;
            }
        }
        if (!any)
            p_.add(c_.items.file, 0, "BasePrice",
                   "a random item quest of item level " + std::to_string(v) + " finds no item it accepts");
    }
}

void Checker::sounds() {
    const auto& t = c_.sounds;
    // Sounds are numbered from 0, so reaching number 182 takes 183 rows.
    if (static_cast<long>(t.rows.size()) <= kHighestFixedSound)
        p_.add(t.file, 0, "",
               "the game plays sounds up to number " + std::to_string(kHighestFixedSound) +
                   " by number; the table must reach it");
}

// Checks the required quests of the guilds. It relies on two results from earlier passes:
// storeCreatures_ from monsters() for companion targets and tellable_ from texts() for stories
// told once. Run before them, it would find both sets empty and refuse good quests.
void Checker::quests() {
    const auto& t = c_.quests;
    long guilds = static_cast<long>(c_.guilds.rows.size());
    // The level of the last quest seen for each guild. Guilds may be mixed in the table, because
    // each is followed by itself.
    std::map<long, long> lastLevel;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const GuildQuest& q = t.rows[i].rec;
        // The guild is not part of the quest record and comes from an extra column as text, so it
        // must be found and turned into a number first.
        auto it = t.rows[i].extra.find("Guild");
        long g = -1;
        if (it == t.rows[i].extra.end() || it->second.empty()) {
            bad(t, i, "Guild", "names no guild");
            continue;
        }
        try {
            g = std::stol(it->second);
        } catch (...) { g = -1; }
        if (g < 0 || g >= guilds) {
            bad(t, i, "Guild", "names no guild");
            continue;
        }
        if (q.Level < 2) bad(t, i, "Level", "a required quest of level 1 would be paid at level 2 without being set");
        // Equal levels are refused as well as falling ones, which leaves one quest for each level
        // of a guild.
        if (lastLevel.count(g) && q.Level <= lastLevel[g])
            bad(t, i, "Level", "a guild's quests must be listed by rising level, one per level");
        lastLevel[g] = q.Level;
        if (q.Kind > 2) bad(t, i, "Kind", "must be 0 (kill), 1 (item) or 2 (companion)");
        if (q.StoryOnce > 1) bad(t, i, "StoryOnce", "must be 0 or 1");
        if (q.Kind == 1) {
            if (itemByCode(q.Target) < 0) bad(t, i, "Target", "names no item code");
        } else {
            // For the monster kinds the tests run from the plainest fault to the finest, and a
            // quest gets only the first that applies: no such code, not stocked by the store,
            // never drawn, or not brought by any room. The last needs the maze and is left out
            // when no rooms are loaded.
            long m = monsterByCode(q.Target);
            if (m < 0) bad(t, i, "Target", "names no monster code");
            else if (q.Kind == 2 && !storeCreatures_.count(q.Target))
                bad(t, i, "Target", "a companion quest needs a creature the confinement store stocks");
            else if (q.Kind == 0 && c_.monsters.rows[static_cast<std::size_t>(m)].rec.Frequency <= 0 &&
                     !rare(c_.monsters.rows[static_cast<std::size_t>(m)].rec))
                bad(t, i, "Target", "the monster to kill is never met in the maze");
            else if (q.Kind == 0 && !c_.mazeRooms.empty() && !metInMaze(m, 0))
                bad(t, i, "Target", "no room of the maze is the monster's lair or can bring it");
        }
        if (q.RewardKind < 1 || q.RewardKind > 3)
            bad(t, i, "RewardKind", "must be 1 (companion), 2 (item) or 3 (gold only)");
        if (q.RewardKind == 1 && monsterByCode(q.Reward) < 0) bad(t, i, "Reward", "names no monster code");
        // Asking for a place of 1 or more also refuses item 0 as a reward.
        if (q.RewardKind == 2 && itemByCode(q.Reward) < 1) bad(t, i, "Reward", "names no item code");
        if (q.RewardKind == 3 && q.Gold <= 0) bad(t, i, "Gold", "a gold-only reward needs gold");
        textRef(t, i, "AssignText", q.AssignText, c_.bountyTexts);
        if (q.AssignText >= 0) {
            Tags tags = scanTags(c_.bountyTexts.text(q.AssignText));
            // Only the two tags that make a text wait for a story are looked for; other tags in
            // the text are not refused here.
            if (!tags.need.empty() || !tags.needNot.empty())
                bad(t, i, "AssignText", "its story tags would be shown to the player in the assignment box");
        }
        textRef(t, i, "DoneText", q.DoneText, c_.bountyTexts);
        textRef(t, i, "Story", q.Story, c_.bountyTexts);
        if (q.StoryOnce == 1 && !tellable_.count(q.Story))
            bad(t, i, "Story", "a story-once quest needs a story that some text or victory tells");
    }
}

// Checks the predefined bounties. Their kinds are numbered differently from those of a quest: here
// 0 is an item and 1 a kill, while in quests() 0 is a kill and 1 an item. The reward kinds differ
// in the same way, so a test cannot be carried over as it stands.
void Checker::bounties() {
    const auto& t = c_.bounties;
    if (t.rows.size() < 2) p_.add(t.file, 0, "", "entries 0 and 1 open every new world and must exist");
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const PredefinedBounty& b = t.rows[i].rec;
        if (b.Kind < 0 || b.Kind > 2) bad(t, i, "Kind", "must be 0 (item), 1 (kill) or 2 (live monster)");
        if (b.Kind == 1 && b.Level < 1) bad(t, i, "Level", "a kill bounty names the level where its target is marked");
        if (b.Kind != 1 && b.Level != 0) bad(t, i, "Level", "only kill bounties name a level");
        // The target is an item for kind 0 and a monster otherwise. Item 0 is refused as a target,
        // and a kill bounty's monster must also be met on the very level the bounty names, not
        // just somewhere in the maze.
        if (b.Kind == 0 ? itemByCode(b.Target) < 1 : monsterByCode(b.Target) < 0)
            bad(t, i, "Target", "names no " + std::string(b.Kind == 0 ? "item" : "monster") + " code");
        else if (b.Kind == 1 && !c_.mazeRooms.empty() && !metInMaze(monsterByCode(b.Target), b.Level))
            bad(t, i, "Level",
                "no room of the maze on level " + std::to_string(b.Level) + " is the target's lair or can bring it");
        if (b.RewardKind < 0 || b.RewardKind > 2)
            bad(t, i, "RewardKind", "must be 0 (item), 1 (companion) or 2 (gold only)");
        if (b.RewardKind == 0 && itemByCode(b.Reward) < 1) bad(t, i, "Reward", "names no item code");
        if (b.RewardKind == 1 && monsterByCode(b.Reward) < 0) bad(t, i, "Reward", "names no monster code");
        if (b.RewardKind == 2 && !(b.Gold > vb::Currency(0))) bad(t, i, "Gold", "a gold-only reward needs gold");
        textRef(t, i, "TextNumber", b.TextNumber, c_.bountyTexts);
        const std::string& text = c_.bountyTexts.text(b.TextNumber);
        if (text.find("++") != std::string::npos || text.find("**") != std::string::npos)
            bad(t, i, "TextNumber", "the tavern shows bounty texts as they are: no \"++\" or \"**\"");
        // The first two bounties are issued when a world begins. Each later one must be named as
        // the follow-up of some monster, or it would never appear.
        if (i >= 2) {
            bool issued = false;
            for (const auto& m : c_.monsters.rows) issued = issued || followUpBounty(m.rec) == static_cast<long>(i);
            if (!issued) bad(t, i, "Kind", "no monster's FollowUpBounty issues this bounty");
        }
    }
}

// Works in two stages, because a text may wait for a story that a later text tells. First it
// gathers all stories that monsters, victory texts, talk lists and talk texts can tell, and only
// then does it test the tags that wait for one. quests() uses the gathered set afterwards.
void Checker::texts() {
    // The stories that something tells.
    for (const auto& m : c_.monsters.rows) {
        if (questText(m.rec) >= 0) tellable_.insert(questText(m.rec));
        long v = m.rec.VictoryText;
        if (v >= 0) {
            Tags tg = scanTags(c_.victories.text(v));
            // A victory text becomes a story only when it carries one of these two flags, and its
            // number is then 1000 plus its entry: victory text 12 is story 1012.
            if (tg.flags['W'] || tg.flags['X']) tellable_.insert(1000 + v);
        }
    }
    std::map<long, bool> talkTagged;  // talk list -> one of its texts records itself (*W*, *X*)
    // Reads the talk numbers after the first "--" of a list, so "Guards--3, 7,12" gives 3, 7 and
    // 12. Blank pieces are dropped, and a list without "--" gives no numbers.
    auto listNumbers = [&](long list) {
        std::vector<long> nums;
        const std::string& e = c_.talkLists.text(list);
        std::size_t dash = e.find("--");
        std::string rest = dash == std::string::npos ? std::string() : e.substr(dash + 2);
        std::size_t at = 0;
        while (at < rest.size()) {
            std::size_t comma = rest.find(',', at);
            std::string piece = rest.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
            if (!vb::Trim(piece).empty()) nums.push_back(static_cast<long>(vb::Val(piece)));
            // The last piece has no comma after it and ends the loop here; without this the next
            // start would be worked out from a position that does not exist.
            if (comma == std::string::npos) break;
            at = comma + 1;
        }
        return nums;
    };
    for (long l = 0; l < static_cast<long>(c_.talkLists.texts.size()); ++l) {
        if (!c_.talkLists.has(l)) continue;
        const std::string& e = c_.talkLists.text(l);
        if (e.find("--") == std::string::npos)
            badText(c_.talkLists, l, "a talk list is a label, \"--\" and talk numbers");
        for (long n : listNumbers(l)) {
            if (!c_.talk.has(n))
                badText(c_.talkLists, l, "talk number " + std::to_string(n) + " is not in KDATA39.KEL");
            else {
                Tags tg = scanTags(c_.talk.text(n));
                // One text with the flag is enough to mark the whole list, since the story is
                // recorded under the list's number and not the text's.
                if (tg.flags['W'] || tg.flags['X']) talkTagged[l] = true;
            }
        }
    }
    std::set<long> hostileLists;
    for (const auto& m : c_.monsters.rows) {
        long l = m.rec.TalkEntries[0];
        // A tagged list tells its story only if some monster uses it as its first talk entry.
        if (l >= 0 && talkTagged[l]) tellable_.insert(1000 + l);
        // The second talk entry is the list used when peaceful monsters turn. These lists are kept
        // in a set, so each is examined once, however many monsters share it.
        if (m.rec.TalkEntries[1] > 0) hostileLists.insert(m.rec.TalkEntries[1]);
    }
    // Talk texts: blocks, conditions and the stories they tell.
    for (long n = 0; n < static_cast<long>(c_.talk.texts.size()); ++n) {
        if (!c_.talk.has(n)) continue;
        const std::string& s = c_.talk.text(n);
        if (s.empty()) continue;
        // The first character alone decides the form. A plain text therefore cannot open with a
        // "{n}" tag, because it would be read as a block.
        if (s[0] == '[' || s[0] == '{') {
            std::vector<TalkBlock> blocks;
            std::string why;
            if (!parseBlocks(s, blocks, why)) {
                badText(c_.talk, n, why);
                continue;
            }
            for (std::size_t b = 0; b < blocks.size(); ++b) {
                // A block without conditions is accepted only in first place, which also limits a
                // text to one default.
                if (!blocks[b].conditional && b > 0) badText(c_.talk, n, "the default block must come first");
                if (!scanTags(blocks[b].text).tell.empty())
                    badText(c_.talk, n, "a \"{n}\" tag cannot stand inside a block");
                if (!blocks[b].conditional) continue;
                const std::string& cond = blocks[b].conditions;
                if (!cond.empty() && (cond[0] == ' ' || cond[0] == ','))
                    badText(c_.talk, n, "no blank may follow \"[\"");
                std::size_t k = 0;
                while (k < cond.size()) {
                    char letter = cond[k];
                    if (letter == ' ' || letter == ',') {
                        ++k;
                        continue;
                    }
                    // Leaves the conditions of this block, because after an unknown letter there
                    // is no telling where the next condition begins.
                    if (std::string("ARGSICM").find(letter) == std::string::npos) {
                        badText(c_.talk, n, std::string("'") + letter + "' is no condition letter");
                        break;
                    }
                    // Steps over the letter and remembers where the digits start. If none follow,
                    // the value becomes -1 and is reported below as a missing number.
                    std::size_t d = ++k;
                    while (k < cond.size() && isDigit(cond[k])) ++k;
                    long v = k > d ? std::stol(cond.substr(d, k - d)) : -1;
                    // A part in round brackets after the number is stepped over without being
                    // examined. If it is never closed, the rest of the conditions is taken as part
                    // of it.
                    if (k < cond.size() && cond[k] == '(') {
                        std::size_t close = cond.find(')', k);
                        k = close == std::string::npos ? cond.size() : close + 1;
                    }
                    // The last condition needs its separator as well: "[A2 {Hail}]" passes, while
                    // "[A2{Hail}]" is reported because nothing stands between the number and the
                    // block.
                    if (k >= cond.size() || (cond[k] != ' ' && cond[k] != ','))
                        badText(
                            c_.talk, n,
                            std::string("condition ") + letter + " must be followed by a blank or a comma to count");
                    if (v < 0) badText(c_.talk, n, std::string("condition ") + letter + " needs a number");
                    else if (letter == 'I' && itemByCode(v) < 0) badText(c_.talk, n, "condition I names no item code");
                    else if (letter == 'C' && monsterByCode(v) < 0)
                        badText(c_.talk, n, "condition C names no monster code");
                    else if ((letter == 'G' || letter == 'M') && v >= static_cast<long>(c_.guilds.rows.size()))
                        badText(c_.talk, n, "names no guild");
                    else if (letter == 'R' && v >= static_cast<long>(c_.races.rows.size()))
                        badText(c_.talk, n, "names no race");
                    else if (letter == 'A' && v > 2) badText(c_.talk, n, "names no alignment");
                    else if (letter == 'S' && v > 1) badText(c_.talk, n, "names no sex");
                }
            }
        } else {
            for (long told : scanTags(s).tell) {
                // Only a story text from the file itself can be told this way; numbers from 1000
                // up are recorded by flags instead. A good number joins the told stories, which is
                // why the tests of waiting texts come after this loop.
                if (told >= 1000 || !c_.stories.has(told) || c_.stories.text(told).empty())
                    badText(c_.talk, n, "{" + std::to_string(told) + "} names no story text of KDATA16.KEL");
                else tellable_.insert(told);
            }
        }
    }
    if (c_.talk.has(0)) {
        // A fresh scan is needed for flags.empty(): looking up a flag with square brackets, as the
        // tests above do, would already have put an entry there.
        Tags tg = scanTags(c_.talk.text(0));
        if (!tg.flags.empty() || !tg.tell.empty())
            badText(c_.talk, 0, "entry 0 answers every empty talk list and must be harmless");
    }
    for (long l : hostileLists)
        for (long n : listNumbers(l)) {
            Tags tg = scanTags(c_.talk.text(n));
            const std::string& s = c_.talk.text(n);
            // The text goes out without being interpreted, so anything with a meaning elsewhere
            // would appear to the player as raw characters.
            if (!tg.flags.empty() || !tg.need.empty() || !tg.needNot.empty() || !tg.tell.empty() ||
                (!s.empty() && (s[0] == '[' || s[0] == '{')))
                badText(c_.talk, n,
                        "texts of talk list " + std::to_string(l) +
                            " are posted as they are when peaceful monsters turn: no blocks or tags");
        }
    // Victory and talk stories share the numbers from 1000 up.
    for (const auto& m : c_.monsters.rows) {
        long v = m.rec.VictoryText;
        // The clash arises only when both sides record themselves: with victory text 12 and talk
        // list 12 both flagged, story 1012 would have two sources.
        if (v >= 0 && talkTagged[v] &&
            (scanTags(c_.victories.text(v)).flags['W'] || scanTags(c_.victories.text(v)).flags['X']))
            badText(c_.victories, v,
                    "victory text " + std::to_string(v) + " and talk list " + std::to_string(v) +
                        " would record the same story " + std::to_string(1000 + v));
    }
    // Every story a text waits for must be one that something tells; flags are upper case.
    for (const TextFile* f : {&c_.stories, &c_.victories, &c_.talk, &c_.bountyTexts}) {
        for (long n = 0; n < static_cast<long>(f->texts.size()); ++n) {
            if (!f->has(n)) continue;
            std::string s = f->text(n);
            // For a text made of blocks only the inner texts are scanned, since the braces of a
            // default block holding just a number would look like a tag. The blank put after each
            // piece keeps the ends of two blocks from forming a tag together. If the blocks cannot
            // be parsed the text stays empty, as the fault was reported above.
            if (f == &c_.talk && !s.empty() && (s[0] == '[' || s[0] == '{')) {
                std::vector<TalkBlock> blocks;
                std::string why;
                s.clear();
                if (parseBlocks(f->text(n), blocks, why))
                    for (const auto& b : blocks) s += b.text + " ";
            }
            Tags tg = scanTags(s);
            // A tag that waits for an untold story would hide its text for good, while one that
            // names an untold story as a bar would never take effect. Both are refused against the
            // full set of told stories.
            for (long need : tg.need)
                if (!tellable_.count(need))
                    badText(*f, n, "[" + std::to_string(need) + "] waits for a story that nothing tells");
            for (long need : tg.needNot)
                if (!tellable_.count(need))
                    badText(*f, n, "<" + std::to_string(need) + "> names a story that nothing tells");
            for (const std::string& lf : tg.lowerFlags)
                badText(*f, n, "the flag " + lf + " must be written in upper case");
            // The counts run over all blocks of a talk text together, so the same flag in two
            // blocks counts as two.
            for (const auto& [flag, count] : tg.flags)
                if (count > 1) badText(*f, n, std::string("only the first *") + flag + "* is read");
            if (tg.need.size() > 1 || tg.needNot.size() > 1 || tg.tell.size() > 1)
                badText(*f, n, "only the first tag of each kind is read");
        }
    }
    if (!c_.stories.has(0) || c_.stories.text(0).empty())
        p_.add(c_.stories.file, 0, "", "entry 0 is the first news of every new world and must exist");
    // Entries are counted from 0, so 1000 texts use the numbers 0 to 999 and one more would enter
    // the range of recorded stories.
    if (c_.stories.texts.size() > 1000) p_.add(c_.stories.file, 0, "", "story texts must be numbered below 1000");
}

// The runs are worked out by Measures; this only turns each into a problem at the monster and
// treasure slot it comes from.
void Checker::treasureRuns() {
    for (const ZeroRun& z : measures_.zeroRuns())
        bad(c_.monsters, static_cast<std::size_t>(z.monster), "Treasure(" + std::to_string(z.slot) + ")",
            "draws item type " + std::to_string(z.itemType) + " at store levels " + std::to_string(z.lowest) + " to " +
                std::to_string(z.highest) + ", where every item has rarity 0: the chest's choice has nothing to weigh");
}

namespace {
// Turns a fraction into percent with one decimal: 0.125 becomes "12.5 %". The two percent signs in
// the format print one.
std::string share(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f %%", s * 100);
    return buf;
}
}  // namespace

// Compares what the generators may ask for with what rooms and lairs can bring. Bounties are
// compared level by level, kill quests with the maze as a whole, and the seer's searches with the
// level of the monster's power. run calls it only when maze rooms are loaded, because without them
// each monster would look unreachable.
void Checker::mazeDraws() {
    const Measures& m = measures_;
    const auto& t = c_.monsters;
    // Kill bounties are marked on the level that is the target's Level.
    for (int L = 1; L <= Measures::kBountyLevels; ++L)
        for (const Share& s : m.bountyTargets(L))
            if (!m.broughtOn(s.monster, L))
                bad(t, static_cast<std::size_t>(s.monster), "Level",
                    "the bounty generator names it in " + share(s.share) + " of the kill bounties of level " +
                        std::to_string(L) + ", but no room or lair of level " + std::to_string(L) + " brings it");
    // A random kill quest is done by a kill anywhere.
    std::map<long, std::string> questLevels;
    // Level 0 asks about the whole maze. Findings are gathered by monster, with each quest level
    // and its share added to one text, so a monster named at several levels gets one problem and
    // not one for each.
    for (int P = 1; P <= Measures::kQuestLevels; ++P)
        for (const Share& s : m.questTargets(P))
            if (!m.broughtOn(s.monster, 0))
                questLevels[s.monster] += " " + std::to_string(P) + " (" + share(s.share) + ")";
    for (const auto& [mon, levels] : questLevels)
        bad(t, static_cast<std::size_t>(mon), "Frequency",
            "random kill quests of level" + levels + " name it, but no room or lair of the maze brings it");
    // Power 0 marks the confinement store's basic creatures, whose place is the city.
    for (long i = 1; i < static_cast<long>(t.rows.size()); ++i) {
        const MonsterRecord& r = t.rows[static_cast<std::size_t>(i)].rec;
        // Whether the monster is met anywhere, kept for two tests below: the seer's level matters
        // only for monsters that are met, and the frequency only for those that are not.
        const bool met = m.broughtOn(i, 0);
        // A power deeper than the maze is reported alone, since asking about rooms on a level that
        // does not exist would only repeat it.
        if (r.PowerLevel > m.mazeLevels())
            bad(t, static_cast<std::size_t>(i), "PowerLevel",
                "lies beyond the maze's " + std::to_string(m.mazeLevels()) +
                    " levels (the seer searches the level of the power)");
        else if (met && r.PowerLevel > 0 && !m.broughtOn(i, r.PowerLevel))
            bad(t, static_cast<std::size_t>(i), "PowerLevel",
                "the seer searches level " + std::to_string(r.PowerLevel) + " for it, where no room or lair brings it");
        // Tested apart from the chain above, so a monster may get this problem in addition to one
        // about its power.
        if (m.drawable(i) && !met)
            bad(t, static_cast<std::size_t>(i), "Frequency",
                "no room's types or class bring it at its power: only the generator's one-in-a-hundred random type could");
    }
    // The seer takes a room for every monster of the room's special class (0 when it has none).
    for (const MazeRoom& room : c_.mazeRooms) {
        // Two findings for each room: whether the table has any monster of the room's class at
        // all, and whether the room brings one of them. A class without monsters is not reported
        // here.
        bool classed = false, brought = false;
        std::set<long> brings = m.roomSet(room);
        for (long i = 1; i < static_cast<long>(t.rows.size()); ++i) {
            // Class 0 is compared like any other, so a room without a class is held against the
            // monsters whose group code is 0.
            if (t.rows[static_cast<std::size_t>(i)].rec.GroupCode != room.monsterClass) continue;
            classed = true;
            brought = brought || brings.count(i);
        }
        if (classed && !brought)
            p_.add(room.file, 0, "class",
                   "area " + std::to_string(room.area) + ": the seer takes it for every monster of class " +
                       std::to_string(room.monsterClass) + (room.monsterClass == 0 ? " (a room without a class)" : "") +
                       ", but it brings none of them; give it a class it brings");
    }
}

// Most passes stand alone and could change places, but monsters() and texts() must both come
// before quests(), which reads the sets they fill. No pass stops the ones after it, even when it
// leaves early itself.
void Checker::run() {
    races();
    guilds();
    nameTables();
    spells();
    items();
    itemPictures();
    monsters();
    companionRules();
    draws();
    sounds();
    texts();  // before the quests: it gathers the stories that are told
    quests();
    bounties();
    treasureRuns();
    if (!c_.mazeRooms.empty()) mazeDraws();
}

}  // namespace

// Each call uses a new Checker, so nothing gathered from one set of content reaches the next. The
// caller learns the outcome from the problem list; there is no return value.
void checkContent(const Content& c, Problems& problems) { Checker(c, problems).run(); }

}  // namespace keldar::kelmake
