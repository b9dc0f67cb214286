/*
 * Runs guild quests from assignment to reward or forfeit. After a level is made, the old quest is
 * cleared, the quest file is searched for one required at that level, and failing that a random
 * monster or item may be chosen. The quest lives in the character's record for the guild as a kind
 * (0 none, 1 defeat, 2 bring an item, 3 bring a companion) and an identity code. Required quests
 * work on the acting character and its current guild, so callers that pass a character and guild
 * must pass those same two.
 */
#include "guilds/guild_quests.h"

#include <cmath>
#include <string>

#include "characters/attack_defence.h"
#include "characters/character_notices.h"
#include "characters/companions.h"
#include "characters/equipping.h"
#include "characters/game_state.h"
#include "characters/guild_costs.h"
#include "characters/identification.h"
#include "characters/item_slots.h"
#include "characters/party.h"
#include "guilds/guild_log.h"
#include "guilds/guild_notices.h"
#include "guilds/guild_quest_file.h"
#include "guilds/guild_raises.h"
#include "guilds/library_file.h"
#include "guilds/news.h"
#include "guilds/once_only_indexes.h"
#include "guilds/story_tags.h"
#include "monsters/monster_lookups.h"
#include "monsters/room_groups.h"
#include "platform/vb/dialogs.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/info_files.h"
#include "startup/messages.h"
#include "startup/sound_cues.h"

namespace keldar {

namespace {

using vb::Integer;

// Draws a random choice may take before it gives up: the tables may hold nothing that fits.
constexpr int kMaxDraws = 1000;

const char* const kQuestTexts = "KDATA33.KEL";

// Str puts a space before a number that is not negative, and Trim removes it so that the number
// fits into a sentence.
std::string num(long n) { return vb::Trim(vb::Str(n)); }
std::string quoted(const std::string& s) { return "\"" + s + "\""; }
std::string nameOf(const Character& c) { return vb::RTrim(c.Name.str()); }

bool holdsCursedEquipped(const Character& c) {
    for (Integer s = 0; s <= 39; ++s)
        if (c.Items(s).Item >= 1 && c.Items(s).Equipped != 0 && c.Items(s).Cursed != 0) return true;
    return false;
}

// The assignment of a required quest: 1 assigned, 0 no target, -1 blocked by its tags.
int assignQuest(const GuildQuest& r, bool& blocked) {
    Character& c = gudtCharacters(giActiveChar);
    std::string phrase;
    if (r.Kind == 0 || r.Kind == 2) {
        // The target is looked up before the text is read, so a quest for a monster missing from
        // the table ends with 0 and leaves the character's quest fields alone.
        const Integer m = monFindByNumber(r.Target);
        if (m < 0) return 0;
        phrase = "defeat one " + vb::RTrim(gudtMonsters(m).Name);
        if (r.Kind == 2) phrase = "return with one " + vb::RTrim(gudtMonsters(m).Name) + " as a companion";
    } else if (r.Kind == 1) {
        const Integer i = kelFirstItemWithCode(r.Target);
        if (i < 0) return 0;
        phrase = "return with one " + vb::RTrim(gudtItems(i).Name);
    } else {
        return 0;
    }
    // The player reads the text without its tags: they are marks for the game, not words to show.
    std::string text = kelReadInfoFile(kQuestTexts, r.AssignText);
    const Integer needs = kelGetStoryTag(0, text);
    const Integer unless = kelGetStoryTag(1, text);
    // The first tag names a story that must have been told, the second one that must not have
    // been. A negative number means the text carries no such tag.
    if (needs >= 0 && !kelCheckStoryIndex(needs)) blocked = true;
    if (unless >= 0 && kelCheckStoryIndex(unless)) blocked = true;
    if (blocked) return -1;
    kelcharWriteGuildLogEntry(
        c.Guild, quoted(nameOf(c)) + " was assigned the required level " + num(r.Level) + " quest to " + phrase + ".");
    CharGuild& q = c.Guilds(c.Guild);
    // Stored one higher than in the file, so that 0 can mean no quest: the file's kind 1, an item,
    // becomes 2 here. Completion compares with the same shift.
    q.QuestKind = static_cast<Integer>(r.Kind + 1);
    q.QuestTarget = r.Target;
    std::string box = "You have been assigned the required level " + num(r.Level) + " quest for this guild.\r\r";
    if (r.AssignText >= 0) box += quoted(text) + "\r\r";
    vb::MsgBox(box + "You must " + phrase + ".", vb::vbInformation | vb::vbOKOnly, "Required Quest Information");
    return 1;
}

// The slot must be free, because the new companion overwrites it. m is an index into the monster
// table, already resolved from the identity code in the quest record.
void giveCompanion(Character& c, Integer slot, Integer m) {
    const MonsterRecord& mon = gudtMonsters(m);
    CharCompanion& k = c.Companions(slot);
    k = kelcharNewCompanion(m);
    k.Binding = 5;
    MonsterGroup group;
    group.MonsterIndex = m;
    group.IdLevel = 0;
    monRecordSighting(group, 0, -1, 0, giActiveChar);
    kelcharShowCompanions(giActiveChar);
    kelAddMessage("You have received a " + vb::RTrim(mon.Name) + " for a companion as reward.");
    kelPlayWave(Sound::ItemTaken);
}

void giveItem(Character& c, Integer slot, Integer i) {
    const ItemRecord& it = gudtItems(i);
    CharItem& s = c.Items(slot);
    s.Item = i;
    s.Alignment = 0;
    if (it.AlignmentMask > 1) {
        // A mask without any of the four alignment bits would never end the draw.
        for (int tries = 0; tries < kMaxDraws; ++tries) {
            const Integer a = static_cast<Integer>(vb::Int(vb::Rnd() * 4));
            if (TestBit(a, vb::Currency(it.AlignmentMask))) {
                s.Alignment = a;
                break;
            }
        }
    }
    s.Charges = 0;
    if (it.Charges > 0) {
        s.Charges = it.Charges;
        // Varies the charges by less than half either way. With 10 in the table, d is 0 to 4 and
        // the item gets 6 to 14; with 2, d is 0 and the number stays. The result therefore cannot
        // fall to zero.
        if (it.Charges > 1) {
            const bool plus = vb::Int(2 * vb::Rnd()) == 0;
            const Integer d = static_cast<Integer>(vb::Int(it.Charges * vb::Rnd() / 2));
            s.Charges = static_cast<Integer>(plus ? s.Charges + d : s.Charges - d);
        }
    }
    s.IDLevel = 0;
    s.Code = it.Code;
    s.Cursed = it.Cursed;
    Integer source = -2, counted = -1;
    kelcharRecordItemFind(giActiveChar, i, 0, source, counted);
    kelcharShowItem(giActiveChar, 0, slot);
    kelPlayWave(Sound::ItemTaken);
    kelAddMessage("You have received one " + kelItemName(s.Item, s.IDLevel, s.Alignment, s.Charges) + " as reward.");
}

void completeQuest(const GuildQuest& r) {
    Character& c = gudtCharacters(giActiveChar);
    if (r.DoneText > -1)
        vb::MsgBox(kelReadInfoFile(kQuestTexts, r.DoneText), vb::vbExclamation | vb::vbOKOnly, "Quest Completed!");
    // A place is sought before anything is given, so a full character gets a message instead of
    // having a slot overwritten. Companions use slots 0 to 3, where -1 marks a free one; items use
    // slots 1 to 39. Gold alone needs no room, so kind 3 sets place to 0 just to pass the test
    // below.
    Integer place = -1;
    if (r.RewardKind == 1) {
        for (Integer k = 0; k <= 3 && place < 0; ++k)
            if (c.Companions(k).Monster == -1) place = k;
    } else if (r.RewardKind == 2) {
        for (Integer s = 1; s <= 39 && place < 0; ++s)
            if (c.Items(s).Item < 1) place = s;
    } else if (r.RewardKind == 3) {
        place = 0;
    }
    if (place < 0) kelAddMessage("You do not have room to receive the reward!");
    if (place >= 0 && r.RewardKind == 1) {
        const Integer m = monFindByNumber(r.Reward);
        if (m >= 0) giveCompanion(c, place, m);
    }
    if (place >= 0 && r.RewardKind == 2) {
        const Integer i = kelGetItemIndex(r.Reward);
        if (i >= 1) giveItem(c, place, i);
    }
    // Gold does not depend on place: a character without room for the companion or item is still
    // paid, and the news below is still posted.
    if (r.Gold > 0) {
        c.Gold = c.Gold + vb::Currency(static_cast<long>(r.Gold));
        kelAddMessage("You have received " + FormatMoney(vb::Currency(static_cast<long>(r.Gold)), 0) +
                      " gold as reward.");
        kelcharStats(SheetForce::WhenActing, SheetSection::Gold);
    }
    if (r.Story > -1) {
        std::string news = "GUILD NEWS:  " + kelReadInfoFile(kQuestTexts, r.Story);
        kelAddNewsEntry(news);
    }
}

}  // namespace

// Finds the current guild's required quest for the character's level. Option 0 asks whether there
// is one, option 1 assigns it, and both return -1 for yes. Option 2 pays the quest the character
// holds and returns 0 even then, so its result tells the caller nothing.
Integer modCheckQuest(Integer option) {
    Integer result = 0;
    // Declared outside the guard so that the close at the end covers the early returns and the
    // errors too.
    int f = -1;
    kelGuard("FRMCTYG:modCheckQuest", "!", [&] {
        Character& c = gudtCharacters(giActiveChar);
        const Integer g = c.Guild;
        const Integer L = c.Guilds(g).Level;
        f = vb::FreeFile();
        vb::Open(kelDataPath("KDATA17.KEL"), vb::Mode::Binary, f);
        Integer G = 0;
        if (vb::LOF(f) >= 2) vb::Get(f, 1, G);
        // A file made for another number of guilds could pair a guild with the wrong block, so the
        // search stops before it reads one.
        if (G != giNumGuilds) {
            kelReportError("Number of guilds in quest file differs from number of guilds in data file!");
            return;
        }
        // File positions count from 1, so 9 is the first byte after the 8-byte header. If guild 0
        // has 3 quests, its block takes 2 + 12 bytes and guild 1's count is at 23.
        long p = 9;
        bool blocked = false;
        for (Integer b = 0; b < G; ++b) {
            Integer Q = 0;
            vb::Get(f, p, Q);
            p += 2;
            if (b != g) {
                p += 4L * Q;
                continue;
            }
            for (Integer k = 0; k < Q; ++k) {
                Integer position = 0;
                vb::Get(f, p, position);
                p += 4;
                GuildQuest r;
                vb::Get(f, position, r);
                // Relies on the records being in ascending order of level: once one lies above the
                // character's, none further on can match. A record out of order would hide those
                // after it.
                if (r.Level > L) return;
                if (r.Level != L) continue;
                // A quest tied to a story already told ends the search, so later records of the
                // same level are not tried.
                if (r.StoryOnce == 1 && kelCheckStoryIndex(r.Story)) return;
                if (option == 0) {
                    result = -1;
                    return;
                }
                if (option == 1) {
                    const int assigned = assignQuest(r, blocked);
                    if (assigned == 1) result = -1;
                    // Both an assigned quest and one with no target end the search, but only the
                    // first sets the result; with no target the caller sees 0 and may pick a
                    // random quest. A record blocked by its tags lets the loop go on.
                    if (assigned >= 0) return;
                    continue;
                }
                if (option == 2) {
                    // Only the quest the character was given, and only once: every record of the
                    // level would pay for quests never assigned (a record blocked by its tags, one of
                    // level 1, a second for the same level).
                    const CharGuild& q = c.Guilds(g);
                    if (q.QuestKind != r.Kind + 1 || q.QuestTarget != r.Target) continue;
                    completeQuest(r);
                    return;
                }
            }
            return;
        }
    });
    if (f >= 0 && vb::IsOpen(f)) vb::Close(f);
    return result;
}

// Turns an identity code into a table index. If several items share the code the lowest index
// wins, and -1 means there is none.
Integer kelFirstItemWithCode(Integer code) {
    for (Integer i = 0; i < giNumItems; ++i)
        if (gudtItems(i).Code == code) return i;
    return -1;
}

// Picks a monster type at random, then a monster in it no stronger than level, and starts over
// when nothing fits. The first argument is ignored. The walk counts on a type's monsters standing
// together in rising order of power. Returns -1 when every draw fails or an error is caught.
Integer modGetQuestMonster(Integer, Integer level) {
    Integer result = -1;
    kelGuard("FRMCITYGUILD:modGetQuestMonster", "!", [&] {
        const Integer P = level;
        for (int draw = 0; draw < kMaxDraws; ++draw) {
            const Integer t = static_cast<Integer>(vb::Int(vb::Rnd() * giNumMonsterTypes));
            const Integer first = giMonsterTypeIndex(t, 0), last = giMonsterTypeIndex(t, 1);
            Integer pick = -1;
            // About four draws in ten start from the type's first monster, which opens the whole
            // range up to the limit. The others start at the first monster that reaches the limit,
            // or at the first of the type when none does.
            if (vb::Int(vb::Rnd() * 100) < 40) pick = first;
            Integer upper = -1;
            if (first >= 0) {
                // The pick stays inside the type and at most P: upper is the last monster of the
                // type's run from its first that is not above P. Ending the walk one before the
                // first monster above P could reach into the type before, or a quest for monster 0.
                for (Integer i = first; i <= last; ++i) {
                    const Integer power = gudtMonsters(i).PowerLevel;
                    if (pick == -1 && power >= P) pick = i;
                    if (power > P) break;
                    upper = i;
                }
            }
            if (pick == -1) pick = first;
            const vb::Single offset = vb::Rnd();
            if (upper < 0 || pick < 0) continue;
            // The start can lie one past the limit. With powers 2, 4, 5, 9 and a level of 6, the
            // start is the 9 and upper is the 5, so the pick is pulled back to the 5.
            if (pick > upper) pick = upper;
            pick = static_cast<Integer>(pick + vb::CInt(offset * (upper - pick)));
            // A monster with a Frequency below 10 is kept in only about a quarter of the draws;
            // the others are accepted at once.
            if (vb::Rnd() * 100 > 25 && gudtMonsters(pick).Frequency < 10) continue;
            result = pick;
            return;
        }
    });
    return result;
}

// Takes the levels back one at a time, undoing hits and ability raises for each, then sets the new
// level and recomputes what hangs on it. The cursed-item test comes first, so a refusal changes
// nothing.
void modForfeitQuest(Integer guild, Integer levels) {
    Character& c = gudtCharacters(giActiveChar);
    const GuildRecord& g = gudtGuilds(guild);
    if (holdsCursedEquipped(c)) {
        vb::MsgBox("Your Aura is Tainted!\rCnanot forfeit quest until cursed items are removed.",
                   vb::vbExclamation | vb::vbOKOnly, "forfeit Quest");
        return;
    }
    const Integer L0 = c.Guilds(guild).Level;
    for (Integer L = L0; L >= L0 - levels + 1; --L) {
        // Hits are taken back only for a level that no other guild also reaches. Falling from 20
        // by two levels with another guild at 19, level 20 costs hits and level 19 does not.
        bool top = true;
        for (Integer j = 0; j < giNumGuilds; ++j)
            if (j != c.Guild && c.Guilds(j).Level >= L) top = false;
        if (top && L <= g.LevelLimit) {
            const Integer k = static_cast<Integer>(vb::Int(vb::Rnd() * 3) + 1);
            // Kept as the guild has always done it: the bonus comes back two short.
            if (k == 1 || k == 2)
                c.MaxHits = static_cast<Integer>(c.MaxHits - vb::Int(g.HitsPerLevel * vb::Rnd() / 5) + 1);
            c.MaxHits = static_cast<Integer>(c.MaxHits - g.HitsPerLevel);
        } else if (top) {
            c.MaxHits = static_cast<Integer>(c.MaxHits - g.HitsAfterLimit);
        }
        // Maximum hits never drop below 15, and current hits are set to the maximum, so a wounded
        // character comes out healed.
        if (c.MaxHits < 15) c.MaxHits = 15;
        c.Hits = c.MaxHits;
        // Looks downward for the nearest lower level whose interval is no larger than L. The value
        // serves the raise test below; after the loop it is replaced by the interval for the final
        // level.
        for (Integer j = static_cast<Integer>(L - 1); j >= 0; --j) {
            const Integer interval = kelcharGetADInterval(guild, j);
            if (interval <= L) {
                c.ADInterval = interval;
                break;
            }
        }
        if (L <= g.RaiseThreshold) {
            bool raise = false;
            if (L <= g.LevelLimit) {
                const Integer n = static_cast<Integer>(vb::Int(g.RaiseDivisor));
                // A remainder by zero is undefined in C++, so the division error is raised
                // explicitly. The divisor is cut to a whole number first: 3.5 acts as 3, which
                // takes a raise back at level 12 but not at 11.
                if (n == 0) throw vb::Error(11);
                raise = L % n == 0;
            } else if (c.ADInterval != 0) {
                raise = L % c.ADInterval == 0;
            }
            if (raise) modSetNewAD(c.Guild, -1);
        }
    }
    for (Integer q = 0; q <= 9; ++q) kelcharShowBuffer(q);
    kelmulUpdatePartyStats();
    kelPlayWave(Sound::SicklyFailure);
    const Integer newLevel = static_cast<Integer>(L0 - levels);
    // The stored level changes only here, after the loop. The calls below that receive just the
    // character depend on it being in place.
    c.Guilds(guild).Level = newLevel;
    c.ADInterval = kelcharGetADInterval(guild, newLevel);
    c.PinExperience = kelcharGetPinExp(giActiveChar);
    // Swings come from the best single guild, not from a sum. Guilds the character has not joined
    // or whose factor is not positive are passed over, and with none left the count is 0.
    Integer count = 0;
    for (Integer j = 0; j < giNumGuilds; ++j) {
        if (c.Guilds(j).Level <= 0 || gudtGuilds(j).AbilityFactors(3) <= 0) continue;
        const Integer n = kelGuildAttackCount(gudtGuilds(j).AbilityFactors(3), c.Guilds(j).Level);
        if (n > count) count = n;
    }
    c.Swings = count;
    bool unequipped = false;
    // Done after the level and abilities have dropped, since gear that was allowed before may now
    // be out of reach.
    for (Integer s = 0; s <= 39; ++s) {
        const CharItem& it = c.Items(s);
        if (it.Item < 1 || it.Equipped == 0 || kelcharCanUseItem(giActiveChar, it.Item, 0, 0)) continue;
        kelcharEquipItem(giActiveChar, s);
        unequipped = true;
    }
    // kelcharGetExp takes no level, so the record is lowered by one for the call and put back
    // right after. For a new level of 18 it is read at 17, and the character's experience is reset
    // to that figure.
    c.Guilds(guild).Level = static_cast<Integer>(newLevel - 1);
    const vb::Long threshold = kelcharGetExp(giActiveChar);
    c.Guilds(guild).Level = newLevel;
    c.Experience = vb::Currency(static_cast<long>(threshold));
    CharGuild& quest = c.Guilds(guild);
    quest.QuestKind = quest.QuestTarget = quest.QuestDone = 0;
    kelcharFillSpellClasses();
    kelRefreshGuildWindow(kGuildWindowList | kGuildWindowEligibility);
    kelcharStats(SheetForce::WhenActing, SheetSection::All);
    kelcharWriteGuildLogEntry(
        c.Guild, quoted(nameOf(c)) + " was demoted by " + num(levels) +
                     (c.Sex != 0 ? " levels for not completing her quest." : " levels for not completing his quest."));
    std::string box = "You have been demoted to level " + num(newLevel) + ".";
    if (unequipped) box += "\r\rOne or more items were unequipped when you were demoted...";
    vb::MsgBox(box, vb::vbInformation | vb::vbOKOnly, "Demotion Complete");
}

// Picks an item type at random, then an item from the run of that type up to a level limit. The
// run is only complete if items of a type stand together in rising order of level. Returns -1 when
// no draw succeeds.
Integer kelChooseQuestItem(Integer questLevel) {
    // Turns the quest level into an item level: 1 gives 1, 4 gives 3 and 10 gives 7.
    const Integer v = static_cast<Integer>(vb::Int(questLevel / 1.5) + 1);
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const Integer t = static_cast<Integer>(vb::Int(vb::Rnd() * giNumItemTypes));
        Integer f = -1;
        for (Integer i = 0; i < giNumItems && f < 0; ++i)
            if (gudtItems(i).ItemType == t) f = i;
        if (f < 0 || gudtItems(f).Level > v) continue;
        Integer e = f;
        while (e + 1 < giNumItems && gudtItems(e + 1).ItemType == t && gudtItems(e + 1).Level <= v) ++e;
        const Integer pick = static_cast<Integer>(f + vb::Int(vb::Rnd() * (e - f + 1)));
        const ItemRecord& it = gudtItems(pick);
        // Cheap, cursed and level-0 items are turned down. Of the rest, those with a Rarity below
        // 5 pass in about a quarter of the draws.
        if (it.BasePrice < 100 || it.Cursed != 0 || it.Level < 1) continue;
        if (it.Rarity >= 5 || static_cast<vb::Single>(vb::Rnd() * 100) <= 25) return pick;
    }
    return -1;
}

void kelGuildQuestAfterLevel(Integer character, Integer guild, Integer level) {
    Character& c = gudtCharacters(character);
    Integer R = vb::CInt(vb::Rnd() * 100);
    // Below level 5 the roll is forced to 100, so a random quest follows only if the guild's
    // chance is at least 100. Required quests are not affected.
    if (level < 5) R = 100;
    CharGuild& q = c.Guilds(guild);
    // Cleared before the search, so the character is left with no quest when nothing is assigned.
    q.QuestKind = q.QuestTarget = q.QuestDone = 0;
    if (modCheckQuest(1) == 0) {
        if (R > gudtGuilds(guild).QuestChance) return;
        kelAddMessage("Questmaster is going through his books...");
        // CInt rounds to the nearest whole number: level 60 gives 2 and level 250 gives 10. Level
        // 12 would give 0, so it is raised to 1, and higher results are capped at 10.
        Integer ql = vb::CInt(level / 25.0);
        if (ql < 1) ql = 1;
        if (ql > 10) ql = 10;
        if (vb::CInt(vb::Rnd() * 100) <= 5) {
            kelAddMessage("Questmaster lets you off the hook.");
            return;
        }
        // An item quest needs both a low roll and a level above 15; otherwise it is a monster. A
        // random quest never asks for a companion.
        q.QuestKind = vb::CInt(vb::Rnd() * 100) < 25 && level > 15 ? 2 : 1;
        if (q.QuestKind == 2) {
            const Integer i = kelChooseQuestItem(ql);
            if (i < 0) {
                // Nothing in the item table fits: no quest this time.
                q.QuestKind = 0;
                return;
            }
            const std::string item = vb::RTrim(gudtItems(i).Name);
            // The identity code is stored, not the table index, to match the targets of required
            // quests.
            q.QuestTarget = gudtItems(i).Code;
            kelAddMessage("You must return one " + item + ".");
            kelcharWriteGuildLogEntry(c.Guild,
                                      quoted(nameOf(c)) + " was assigned a quest to return with " + item + ".");
        } else {
            const Integer m = modGetQuestMonster(1, ql);
            if (m == -1) {
                kelAddMessage("Error assigning Quest Monster.  You got lucky!");
                q.QuestKind = 0;
                return;
            }
            const std::string monster = vb::RTrim(gudtMonsters(m).Name);
            q.QuestTarget = gudtMonsters(m).Code;
            kelAddMessage("You must defeat one " + monster + ".");
            kelcharWriteGuildLogEntry(c.Guild,
                                      quoted(nameOf(c)) + " was assigned a quest to kill one " + monster + ".");
        }
    }
    // Reached only when a quest was given, required or random; the paths that end without one
    // return earlier.
    kelShowQuestLinesIfShown();
}

}  // namespace keldar
