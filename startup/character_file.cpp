#include "startup/character_file.h"

#include <algorithm>

#include "characters/character_notices.h"
#include "characters/game_state.h"
#include "characters/guild_costs.h"
#include "characters/party.h"
#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "dungeon/maze_file.h"
#include "monsters/monster_state.h"
#include "platform/vb/dialogs.h"
#include "startup/data_files.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"
#include "startup/password_hash.h"
#include "startup/screen_state.h"

namespace keldar {

vb::Array<CharRosterEntry> gudtCharRoster;
vb::Integer giNumCharRecords = 0;

namespace {

void oldCharFileMessage() { vb::MsgBox("Old Char file!", vb::vbInformation | vb::vbOKOnly, "ERROR!"); }

vb::Integer nextCount(vb::Integer count) {
    if (count >= 32767) vb::raise(vb::errOverflow);
    return static_cast<vb::Integer>(count + 1);
}

}  // namespace

std::vector<MazeLevelSize> kelStoredMazeLevelSizes() {
    std::vector<MazeLevelSize> sizes;
    int f = 0;
    try {
        f = vb::FreeFile();
        vb::Open(kelDataPath("KDATA11.KEL"), vb::Mode::Random, f, kMazeRecordLength, vb::Access::Read);
        MazeInfo info;
        vb::Get(f, 1, info);
        for (vb::Integer l = 1; l <= info.LevelCount; ++l) {
            vb::Long base = 0;
            vb::Get(f, MazeRecords::levelPointer(l), base);
            LevelHeader h;
            if (base >= 1) vb::Get(f, base, h);
            sizes.push_back({h.Rows, h.Columns});
        }
    } catch (const vb::Error&) {
        sizes.clear();  // the start-up check has said what is wrong with the maze
    }
    if (f) vb::Close(f);
    return sizes;
}

std::string kelcharRecordFault(const Character& c, const std::vector<MazeLevelSize>& levels) {
    auto outside = [](long v, long low, long high) { return v < low || v > high; };
    // A table not loaded (a tool, a test of one subsystem) checks nothing.
    auto outsideTable = [&](long v, long count) { return count > 0 && outside(v, 0, count - 1); };
    auto n = [](long v) { return std::to_string(v); };
    if (outsideTable(c.Race, giNumRaces)) return "race " + n(c.Race) + " is not a race";
    if (outsideTable(c.Guild, std::min<long>(giNumGuilds, 16)) || outside(c.Guild, 0, 15))
        return "guild " + n(c.Guild) + " is not a guild";
    if (outside(c.Sex, 0, 1)) return "sex " + n(c.Sex) + " is not a sex";
    if (outside(c.Alignment, 0, 2)) return "alignment " + n(c.Alignment) + " is not an alignment";
    for (long g = 0; g <= 15; ++g)
        if (c.Guilds(g).Level < 0) return "the level in guild " + n(g) + " is " + n(c.Guilds(g).Level);
    // Items are looked up in a table one longer than its count.
    for (long i = 0; i <= 40; ++i) {
        if (giNumItems > 0 && c.Items(i).Item > gudtItems.UBound())
            return "carried item " + n(c.Items(i).Item) + " is not an item";
        if (giNumItems > 0 && c.BankItems(i).Item > gudtItems.UBound())
            return "bank item " + n(c.BankItems(i).Item) + " is not an item";
    }
    if (!levels.empty() && outside(c.DungeonLevel, 0, static_cast<long>(levels.size())))
        return "dungeon level " + n(c.DungeonLevel) + " is not in the maze";
    return {};
}

bool kelcharExists(const std::string& psName) {
    bool result = false;
    kelTry(
        [&] {
            CharFile file;
            std::string stamp = checkedStamp(file.stamp());
            if (isOtherVersion(stamp)) {
                file.close();
                vb::MsgBox("The character file is stamped with Version '" + stamp +
                               "'.  You will need to convert it before continuing.",
                           vb::vbInformation | vb::vbOKOnly, "Different Version");
                return;
            }
            vb::Integer count = file.count();
            if (count == 0) return;
            result = file.find(count, psName) != 0;
        },
        [](const vb::Error&) {});
    return result;
}

vb::Integer kelcharLoad(const std::string& psName, const std::string& psPassword, vb::Integer piSlot,
                        bool pbNoPassword) {
    vb::Integer result = 0;
    kelTry(
        [&] {
            CharFile file;
            if (isOtherVersion(checkedStamp(file.stamp()))) {
                file.close();
                oldCharFileMessage();
                return;
            }
            vb::Integer count = file.count();
            if (count == 0) return;
            long r = file.find(count, psName);
            if (r == 0) return;

            Character stored;
            file.read(r, stored);
            file.close();
            // A record the game cannot play is left in the file as it is (the start said so).
            const std::vector<MazeLevelSize> levels = kelStoredMazeLevelSizes();
            if (!kelcharRecordFault(stored, levels).empty()) return;

            long m = std::max<long>(gudtCharacters.UBound(), piSlot);
            gudtCharacters.ReDimPreserve(m);
            giPrevLevel.ReDimPreserve(m);
            gsngSessionStart.ReDimPreserve(m);
            giChestCountdown.ReDimPreserve(m);
            Character& c = gudtCharacters(piSlot);
            c = stored;
            // A square off its level is taken to the nearest square of the level: played from
            // there, every step would read the maze outside the level.
            if (c.DungeonLevel > 0 && !levels.empty()) {
                const MazeLevelSize& size = levels[static_cast<std::size_t>(c.DungeonLevel - 1)];
                c.X = std::clamp<vb::Integer>(c.X, 1, std::max<vb::Integer>(size.Columns, 1));
                c.Y = std::clamp<vb::Integer>(c.Y, 1, std::max<vb::Integer>(size.Rows, 1));
            }
            c.RecordNo = static_cast<vb::Integer>(r);
            gsngSessionStart(piSlot) = 0;

            if (!pbNoPassword && !kelPasswordMatches(c.Password, psPassword)) {
                kelcharUnload(piSlot);
                result = -2;
                return;
            }
            // A password an older file kept as typed is stored hashed from now on.
            if (!c.Password.isBlank() && !kelIsHashedPassword(c.Password))
                c.Password = kelHashPassword(c.Password.trimmed());
            if (c.Carrying >= 4) c.Carrying = -1;
            // A facing outside 1 to 4 names no direction word and no turn: it is taken as north.
            if (c.Facing < 1 || c.Facing > 4) c.Facing = 1;
            c.PinExperience = kelcharGetPinExp(piSlot);
            result = -1;
        },
        [](const vb::Error&) {});
    return result;
}

bool kelcharSave(vb::Integer piSlot) {
    bool result = false;
    kelTry(
        [&] {
            Character& c = gudtCharacters(piSlot);
            const std::string name = vb::RTrim(c.Name.str());
            if (kelIsBlankName(c.Name)) return;
            CharFile file;
            if (isOtherVersion(checkedStamp(file.stamp()))) {
                file.close();
                oldCharFileMessage();
                return;
            }
            vb::Put(file.number(), 1, std::string(kelVersionStamp));
            if (c.RecordNo != 0) {
                file.write(c.RecordNo, c);
                result = true;
                return;
            }
            vb::Integer count = file.count();
            // A negative count is a damaged file: the search below would write nothing and the
            // save would still count as done.
            if (count < 0) vb::raise(vb::errBadRecordNumber);
            if (count == 0) {
                c.RecordNo = 3;
                file.write(3, c);
                file.setCount(1);
                result = true;
                return;
            }
            // A stored character of the same name, by the rule kelcharExists uses (letter case
            // ignored, holes skipped), is written over, and the character takes that record as its
            // own: matched by the exact field among the counted records only, a name stored in
            // other case or past a hole would be stored twice.
            if (long r = file.find(count, name)) {
                c.RecordNo = static_cast<vb::Integer>(r);
                file.write(r, c);
                result = true;
                return;
            }
            // Else the first hole among the counted records, or the first free record after them:
            // a run killed between a record and its count leaves a character just past the
            // counted ones, which a new one must not overwrite.
            const long last = file.lastRecord();
            Character stored;
            long target = 0;
            for (long i = 1; i <= count && !target; ++i) {
                file.read(i + 2, stored);
                if (kelIsBlankName(stored.Name)) target = i + 2;
            }
            if (!target) {
                target = count + 3;
                while (target <= last) {
                    file.read(target, stored);
                    if (kelIsBlankName(stored.Name)) break;
                    ++target;
                }
            }
            if (target > 32767) vb::raise(vb::errOverflow);
            // The record first: a run killed between the two writes leaves a character the count
            // does not show yet (the next start counts it), never a count without its character.
            const vb::Integer newCount = nextCount(count);
            c.RecordNo = static_cast<vb::Integer>(target);
            file.write(target, c);
            file.setCount(newCount);
            result = true;
        },
        [](const vb::Error&) {});
    // Every save is a save point: what the trip wrote in place reaches the disk with it.
    if (result) vb::syncWrittenFiles();
    return result;
}

void kelcharUnload(vb::Integer piSlot) {
    kelGuard("MAINMOD:kelcharUnload", "!", [&] {
        if (!kelIsBlankName(gudtCharacters(piSlot).Name) && !kelcharSave(piSlot)) {
            kelReportError("Error Saving Character in MAINMOD:kelcharUnload!");
            return;
        }
        Character& c = gudtCharacters(piSlot);
        c.Name = std::string(30, ' ');
        c.RecordNo = -1;

        long ub = gudtCharacters.UBound();
        if (piSlot < ub) {
            for (long i = piSlot; i < ub; ++i) {
                gudtCharacters(i) = gudtCharacters(i + 1);
                if (giChestCountdown.inBounds(i) && giChestCountdown.inBounds(i + 1))
                    giChestCountdown(i) = giChestCountdown(i + 1);
                if (gsngSessionStart.inBounds(i) && gsngSessionStart.inBounds(i + 1))
                    gsngSessionStart(i) = gsngSessionStart(i + 1);
            }
            kelMoveCombatActionsDown(piSlot, static_cast<vb::Integer>(ub));
        }
        if (ub > 0) gudtCharacters.ReDimPreserve(ub - 1);
        ub = gudtCharacters.UBound();

        if (giLoopChar > ub) {
            if (kelIsPartyWindowLoaded()) {
                kelmulSwitch(static_cast<vb::Integer>(std::min<long>(giActiveChar, ub)));
            } else {
                giLoopChar = 0;
                giActiveChar = 0;
            }
        }
        if (giActiveChar > ub) giActiveChar = static_cast<vb::Integer>(ub);
        if (giLoopChar > ub) giLoopChar = static_cast<vb::Integer>(ub);
        kelUpdateInteractCharacters();
    });
}

void kelmazGetChars() {
    std::vector<CharRosterEntry> found;
    auto commit = [&] {
        if (found.empty()) {
            gudtCharRoster.ReDim(0, 0);
            return;
        }
        gudtCharRoster.ReDim(0, static_cast<long>(found.size()) - 1);
        for (std::size_t i = 0; i < found.size(); ++i) gudtCharRoster(static_cast<long>(i)) = found[i];
    };
    gudtCharRoster.ReDim(0, 0);
    kelGuard("MAZEMOD:kelmazGetChars", ".", [&] {
        CharFile file;
        vb::Integer count = file.count();
        if (count == 0) return;
        if (count < 0) vb::raise(vb::errSubscript);
        file.walkUsable(count, [&](long r, const Character& c) {
            CharRosterEntry e;
            e.RecordNo = static_cast<vb::Integer>(r);
            e.DungeonLevel = c.DungeonLevel;
            e.Area = c.Area;
            e.DeadStatus = c.Hits < 1 ? c.Status : vb::Integer(0);
            e.Name = vb::RTrim(c.Name.str());
            e.GuildLevel = c.Guilds(c.Guild).Level;
            e.Guild = c.Guild;
            e.Hits = c.Hits;
            e.RaiseChance = c.RaiseChance;
            found.push_back(std::move(e));
            return false;
        });
    });
    commit();
}

}  // namespace keldar
