/*
 * Chooses what a monster says in two separate steps: one function draws a talk number at random
 * from a list entry, the other reads a talk entry and picks the text whose conditions suit the
 * character best. Both parse the raw text by hand, character by character. The condition tests are
 * kept apart from the parser, which only sees whether a condition holds, fails or does neither.
 */
#include "monsters/monster_talk.h"

#include <vector>

#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/info_files.h"

namespace keldar {

namespace {

enum Code : int { None = 0, Alignment, Race, Guild, Sex, Item, Companion, Member };

Code codeOf(char c) {
    switch (c) {
    case 'A': return Alignment;
    case 'R': return Race;
    case 'G': return Guild;
    case 'S': return Sex;
    case 'I': return Item;
    case 'C': return Companion;
    case 'M': return Member;
    default: return None;
    }
}

// Holds adds a point to the block, Fails rules the block out, and Neither leaves it as it was.
enum class Test { Holds, Fails, Neither };

struct LevelTest {
    bool given = false;
    char op = '<';
    vb::Integer level = 0;
    // The character's level stands on the left: with > and 5, level 6 passes and level 5 does not.
    bool passes(vb::Integer v) const { return op == '<' ? v < level : op == '=' ? v == level : v > level; }
};

// A guild condition whose guild matches but whose level test fails neither scores nor fails.
Test guildTest(bool matches, vb::Integer level, const LevelTest& t) {
    if (!matches) return Test::Fails;
    return !t.given || t.passes(level) ? Test::Holds : Test::Neither;
}

Test test(const Character& c, Code code, vb::Integer n, const LevelTest& t) {
    auto holds = [](bool b) { return b ? Test::Holds : Test::Fails; };
    switch (code) {
    case Alignment: return holds(c.Alignment == n);
    case Race: return holds(c.Race == n);
    case Sex: return holds(c.Sex == n);
    // The guild's level is looked up only when n is the current guild; otherwise the test fails
    // without using n as an index.
    case Guild: return guildTest(c.Guild == n, c.Guild == n ? c.Guilds(n).Level : 0, t);
    case Member: {
        // Membership means a level of at least 1 in guild n, whether or not it is the current
        // guild.
        const vb::Integer level = c.Guilds(n).Level;
        return guildTest(level >= 1, level, t);
    }
    case Item:
        for (long s = 0; s <= 39; ++s)
            if (c.Items(s).Code == n) return Test::Holds;
        return Test::Fails;
    case Companion:
        for (long s = 0; s <= 3; ++s) {
            // A free slot holds no monster to compare.
            const vb::Integer m = c.Companions(s).Monster;
            if (m >= 0 && gudtMonsters(m).Code == n) return Test::Holds;
        }
        return Test::Fails;
    case None: break;
    }
    return Test::Holds;
}

vb::Integer listNumber(const std::string& text) { return vb::CInt(vb::Val(text)); }

}  // namespace

// Example: for Hi--12,7 the dashes are at position 3, so the scan starts at 5. The comma at 7
// closes 12, and the last character at 8 closes 7. The draw is then between those two.
vb::Integer monGetTalkIndex(vb::Integer entry) {
    vb::Integer result = 0;
    kelGuard("MONSMOD:monGetTalkIndex", "!", [&] {
        const std::string e = kelReadInfoFile("KDATA38.KEL", entry);
        const long len = static_cast<long>(e.size());
        const std::size_t dash = e.find("--");
        const long p = dash == std::string::npos ? 0 : static_cast<long>(dash) + 1;  // 1-based, 0 none
        // Positions are 1-based as the scan was written; the first character after "--" is never a separator.
        std::vector<vb::Integer> list;
        long i = p + 2;
        long start = i;
        while (i < len) {
            const long next = i + 1;
            if (e[static_cast<std::size_t>(next - 1)] == ',' || next == len) {
                // At the last character the end is set one past the text, so that the final digit
                // is included in the number.
                const long end = next == len ? i + 2 : next;
                list.push_back(
                    listNumber(e.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - start))));
                start = end + 1;
                i = end;
            } else {
                ++i;
            }
        }
        // A list of one single digit never enters the loop, as the scan already starts on the last
        // character; it is picked up here.
        if (list.empty() && len - (p + 1) == 1) list.push_back(listNumber(e.substr(static_cast<std::size_t>(p + 1))));
        // Rnd stays below 1, so the index stays below the size of the list.
        if (!list.empty()) result = list[static_cast<std::size_t>(vb::Int(vb::Rnd() * list.size()))];
    });
    return result;
}

// Walks the entry once. The variable v collects a condition's number or a block's text, w the
// number of a level test, and score the points of the current block. Example:
// [R2,{Hello}][R2,S1,{Hi}]{Bye} gives a character of race 2 and sex 1 one point for the first
// block and two for the second, so the answer is Hi. For race 5 both blocks fail and the default
// Bye is chosen.
std::string monGetTalkTalk(vb::Integer character, vb::Integer talk) {
    std::string result;
    kelGuard("MONSMOD:monGetTalkTalk", "!", [&] {
        const std::string e = kelReadInfoFile("KDATA39.KEL", talk);
        if (e.empty()) return;
        if (e[0] != '[' && e[0] != '{') {
            result = e;
            return;
        }
        const Character& c = gudtCharacters(character);
        std::vector<std::string> texts(1);
        std::size_t chosen = 0, block = 0;
        int chosenScore = 0, score = 0;
        bool inBrackets = false, inParens = false, inText = false, tested = false, failed = false;
        Code code = None;
        std::string v, w;
        LevelTest level;  // its operator and level carry over from block to block
        for (std::size_t i = 0; i < e.size(); ++i) {
            const char ch = e[i];
            // Inside a text everything up to the closing brace is taken as it is, so brackets and
            // commas in speech are not parsed as conditions.
            if (inText) {
                if (ch == '}') {
                    // Texts are stored by block number; a block without a text leaves an empty
                    // string in its place.
                    if (texts.size() <= block) texts.resize(block + 1);
                    texts[block] = v;
                    inText = false;
                } else {
                    v += ch;
                }
                continue;
            }
            switch (ch) {
            case '[':
                // The first block keeps number 0, so the counter moves only for a bracket further
                // on.
                if (i > 0) ++block;
                score = 0;
                inBrackets = true;
                tested = level.given = failed = false;
                break;
            case ']':
                // The score must be strictly higher, so on a tie the earlier block stays chosen,
                // and a block with no points is not chosen here.
                if (score > chosenScore && !failed) {
                    chosen = block;
                    chosenScore = score;
                }
                inBrackets = false;
                v.clear();
                break;
            case '(':
                inParens = true;
                w.clear();
                // This stays set until the next opening bracket, so a later guild condition in the
                // same block is held to the level test too.
                level.given = true;
                break;
            case ')':
                level.level = vb::CInt(vb::Val(w));
                inParens = false;
                break;
            case '<':
            case '=':
            case '>':
                if (inParens) level.op = ch;
                break;
            case ',':
            case ' ':
                if (!inBrackets) break;
                tested = true;
                if (code == None) break;
                switch (test(c, code, vb::CInt(vb::Val(v)), level)) {
                case Test::Holds: ++score; break;
                case Test::Fails: failed = true; break;
                case Test::Neither: break;
                }
                break;
            case '{':
                // Catches a block whose tests neither scored nor failed, such as a matching guild
                // with too low a level as the only condition.
                if (tested && score == 0) failed = true;
                if (!inBrackets && i > 0) {
                    ++block;
                    // Index 0 stands for nothing chosen as well, so a failed block lets this default in.
                    if (chosen == 0 && failed) chosen = block;
                }
                v.clear();
                inText = true;
                break;
            default:
                if (ch >= '0' && ch <= '9') {
                    (inParens ? w : v) += ch;
                } else if (Code k = codeOf(ch); k != None) {
                    if (tested && score == 0) failed = true;
                    v.clear();
                    code = k;
                }
            }
        }
        // The chosen block may have no stored text, for instance when its closing brace is absent;
        // the answer is then empty.
        result = chosen < texts.size() ? texts[chosen] : "";
    });
    return result;
}

}  // namespace keldar
