/*
 * Carries out moves through the maze and the acting character's dealings with the monsters and
 * chest of a room. Steps, turns and stairs work on character 0, the leader, while talk, fight,
 * chest, joining and quick slots work on giActiveChar and its entry in gudtCombatActions. Group
 * 0's Hostile flag speaks for the whole encounter, and a MonsterIndex of -1 there means that no
 * encounter is present. Commands change this shared state first and then redraw the maze and
 * automap or the monsters and cursor. kelDungeonReadyToMove has to come before a step or turn,
 * because those do not test for pause or paralysis themselves.
 */
#include "spells/dungeon_commands.h"

#include <cmath>
#include <string>

#include "characters/companions.h"
#include "characters/dead_choices.h"
#include "characters/game_state.h"
#include "characters/guild_abilities.h"
#include "characters/item_use.h"
#include "city/city_notices.h"
#include "combat/combat_actions.h"
#include "combat/combat_round.h"
#include "combat/combat_state.h"
#include "combat/fear_flight.h"
#include "combat/fight_setup.h"
#include "combat/hit_damage.h"
#include "combat/monster_attack.h"
#include "dungeon/automap_file.h"
#include "dungeon/chutes.h"
#include "dungeon/dungeon_notices.h"
#include "dungeon/maze_file.h"
#include "dungeon/square_arrival.h"
#include "guilds/news.h"
#include "guilds/once_only_indexes.h"
#include "guilds/story_tags.h"
#include "monsters/chest.h"
#include "monsters/end_of_battle.h"
#include "monsters/monster_lookups.h"
#include "monsters/monster_state.h"
#include "monsters/monster_talk.h"
#include "monsters/room_groups.h"
#include "monsters/room_notices.h"
#include "platform/vb/dialogs.h"
#include "platform/vb/vb.h"
#include "spells/cast_check.h"
#include "spells/casting.h"
#include "spells/spell_lookups.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/info_files.h"
#include "startup/messages.h"
#include "startup/screen_state.h"
#include "startup/sound_cues.h"

namespace keldar {

namespace {

using vb::Integer;
using vb::Long;

const std::string Q = "\"";

Character& leader() { return gudtCharacters(0); }
Character& acting() { return gudtCharacters(giActiveChar); }
CombatAction& action() { return gudtCombatActions(giActiveChar); }
bool paralyzed() { return acting().Conditions(2) != 0; }
bool automapOpen() { return gbAutoMapOpen != 0; }

// True once kelWriteStoryIndex has recorded n; the talk code uses it both to gate texts and to
// keep news from repeating.
bool told(Integer n) { return kelCheckStoryIndex(n); }

// Negative when no group is left alive. The slot that monFirstLiveGroup fills in is not needed
// here.
Integer firstLiveGroup() {
    Integer slot = -1;
    return monFirstLiveGroup(slot);
}

// Redraws only when a count was running, so it can be called at the start of any command.
void cancelChestOpening() {
    if (giChestCountdown(giActiveChar) > 0) {
        giChestCountdown(giActiveChar) = 0;
        monShowChestCountdown();
    }
}

// The timer is off during the strike so that a timed round cannot start in the middle of it. Mode
// 0 follows talk or a marked step, mode 2 a blocked step.
void attackAtOnce(Integer mode) {
    kelDungeonEnableCombatTimer(false);
    kelmulMonsterAttack(mode);
    kelDungeonEnableCombatTimer(true);
}

// -1 means nothing queued; 0 would be a valid spell or item slot.
void clearQueued() {
    action().Spell = -1;
    action().ItemSlot = -1;
}

// The encounter turns hostile and the monsters strike before the next timed round.
void turnHostileAndAttack() {
    // Set before the strike, and on group 0 whichever group caused the quarrel, since the other
    // commands read the mood there.
    gudtRoomGroups(0).Hostile = 1;
    monShowMood();
    attackAtOnce(0);
    kelmulLoadFight(-1);
    monShowMonsters(0);
    monShowCursor();
}

// The side in front of the leader, as the automap stores it: the square holding it (the east and
// north sides are a square's own), and whether it is a north/south side. False outside the level.
bool facedSide(Integer& x, Integer& y, bool& northSouth) {
    const Character& c = leader();
    x = c.X;
    y = c.Y;
    // Facing runs 1 north, 2 east, 3 south, 4 west. South and west sides belong to the neighbour:
    // from (5,5) facing south gives the north side of (5,4), facing west the east side of (4,5).
    if (c.Facing == 3) --y;
    if (c.Facing == 4) --x;
    northSouth = c.Facing == 1 || c.Facing == 3;
    // Facing west from column 1 gives x = 0, a square with no automap entry, so the caller must
    // not use x and y after false.
    return x >= 1 && x <= gudtLevelHeader.Columns && y >= 1 && y <= gudtLevelHeader.Rows;
}

// set and clear are east-side bits; a north/south side uses the bit above each.
void markSide(Long set, Long clear) {
    Integer x = 0, y = 0;
    bool ns = false;
    if (!facedSide(x, y, ns)) return;
    // A set of 1 writes value 1 on an east side and value 2 on a north side.
    const int shift = ns ? 1 : 0;
    Long v = kelmazGetAutoMapValue(x, y);
    v |= set << shift;
    // Clearing comes last, so a bit named in both set and clear ends up off.
    v &= ~(clear << shift);
    kelmazPutAutoMapValue(x, y, v);
}

bool blocked() {
    // Only a live, hostile encounter can block; otherwise the step goes ahead without a single
    // roll.
    if (firstLiveGroup() < 0 || gudtRoomGroups(0).Hostile != 1) return false;
    for (Integer i = 0; i <= static_cast<Integer>(gudtCharacters.UBound()); ++i) {
        const Integer g = gudtCombatActions(i).TargetGroup;
        // Both rolls run from 1 to 100 and are drawn before the member is judged, so a skipped
        // member uses up two random numbers as well.
        const Integer r1 = static_cast<Integer>(vb::Int(vb::Rnd() * 100)) + 1;
        const Integer r2 = static_cast<Integer>(vb::Int(vb::Rnd() * 100)) + 1;
        // A dead member gives the monsters no chance, nor one without a target: a target of -1 names
        // no group to block with and would only end the key in an error.
        if (g < 0 || gudtCharacters(i).Status != 0) continue;
        const MonsterGroup& group = gudtRoomGroups(g);
        // One success stops the whole party. A block value of 30 passes on r1 of 1 to 29 and a
        // fear value of 20 on r2 of 21 to 100, which makes 29% times 80%, about 23% for that
        // member.
        if (r1 < monGetMonBlockValue(group, i) && r2 > monCheckMonsterAfraid(group, gudtRoomHeader, i)) return true;
    }
    return false;
}

// False when the step ended the key early (blocked).
bool stepForward() {
    const Long side = kelmazGetFacingWall(0);
    // The wall bit is tested first, so bumping gives the monsters no chance to block or strike.
    if ((side & 1) != 0) {
        // On a Fog square the bump itself puts the wall on the automap.
        if (SquareFlags::has(kelmazGetSquareFlags(kelmazGetCharSquare(0)), SquareFlags::Fog)) {
            markSide(1, 0);
            if (automapOpen()) kelAutomapUpdateMap(2);
        }
        kelPlayWave(Sound::Pain);
        if (automapOpen()) kelAutomapUpdateMap(0);
        return true;
    }
    if (blocked()) {
        kelPlayWave(Sound::Pain);
        AddCombatMessage("You way has been blocked!", 0);
        attackAtOnce(2);
        return false;
    }
    // Must run before the coordinates change, because markSide works from the leader's square and
    // facing. The door bit goes in and the plain wall bit, perhaps left by an earlier bump, comes
    // out.
    if ((side & 2) != 0) markSide(1 << SquareFlags::RightDoor, 1);
    else if ((side & 4) != 0) markSide(1 << SquareFlags::RightSDoor, 1);
    Character& c = leader();
    switch (c.Facing) {
    case 1: ++c.Y; break;
    case 2: ++c.X; break;
    case 3: --c.Y; break;
    case 4: --c.X; break;
    default: break;
    }
    // A peaceful group given a TalkMark during talk attacks when the leader keeps walking about in
    // its area. The first marked group decides, so the strike happens at most once a step.
    if (gudtRoomGroups(0).Hostile == 0) {
        for (Integer g = 0; g <= 3; ++g) {
            if (gudtRoomGroups(g).TalkMark == 0) continue;
            // c.Area has not been changed by this step yet, so this compares the entered square
            // with the area the leader came from.
            if (kelmazGetSquareArea(kelmazGetCharSquare(0)) == c.Area) turnHostileAndAttack();
            break;
        }
    }
    kelmazShowMaze();
    kelmazCheckStep(leader().DungeonLevel, 0);
    if (automapOpen()) {
        kelAutomapUpdateMap(2);
        kelAutomapUpdateMap(0);
    }
    return true;
}

void toCity() {
    kelUnloadDungeonWindow();
    leader().DungeonLevel = 0;
    kelShowCityWindow();
}

// A level that cannot be opened sends the party to the city instead of leaving it in a maze that
// was not loaded.
void afterLevelLoad(bool loaded) {
    if (!loaded) {
        vb::MsgBox("Failure opening " + gsBasePath + "KDATA11.KEL" + "!", vb::vbInformation, "ERROR");
        toCity();
        return;
    }
    kelmazCheckStep(giLoadedLevel, 0);
    kelmazShowMaze();
    if (automapOpen()) kelAutomapUpdateMap(0);
}

}  // namespace

bool kelDungeonReadyToMove() {
    if (gbPaused) return false;
    // Comes before the paralysis test, so even a refused move gives up a running chest count.
    cancelChestOpening();
    if (paralyzed() || gbOpeningChest) return false;
    if (gudtRoomGroups(0).MonsterIndex > -1) monShowCursor();
    return true;
}

bool kelDungeonStep() { return stepForward(); }

void kelDungeonTurn(DungeonTurn turn, bool mapFollows) {
    Character& c = leader();
    // Facings wrap within 1 to 4. Right turns 4 into 1, left turns 1 into 4, and about turns 1
    // into 3 and 4 into 2.
    if (turn == DungeonTurn::Right) c.Facing = c.Facing + 1 > 4 ? 1 : c.Facing + 1;
    else if (turn == DungeonTurn::Left) c.Facing = c.Facing - 1 < 1 ? 4 : c.Facing - 1;
    else c.Facing = c.Facing - 2 < 1 ? c.Facing + 2 : c.Facing - 2;
    kelmazShowMaze();
    if (mapFollows && automapOpen()) kelAutomapUpdateMap(0);
}

void kelDungeonFaceWithLeader() {
    // Starts at 1 because the leader is character 0.
    for (Integer i = 1; i <= static_cast<Integer>(gudtCharacters.UBound()); ++i)
        gudtCharacters(i).Facing = leader().Facing;
}

bool kelDungeonStairs() {
    if (gbPaused) return false;
    cancelChestOpening();
    Character& c = leader();
    // Records the level being left, before DungeonLevel changes below.
    giLoadedLevel = c.DungeonLevel;
    const Long flags = kelmazGetSquareFlags(kelmazGetCharSquare(0));
    // Going up needs the acting character free of paralysis and the leader's Status at 0; the way
    // down asks for neither.
    if (SquareFlags::has(flags, SquareFlags::StairsUp) && !paralyzed() && c.Status == 0) {
        // Above level 1 lies the city, which counts as level 0 and has no maze to load.
        if (c.DungeonLevel == 1) {
            c.DungeonLevel = 0;
            kelUnloadDungeonWindow();
            kelShowCityWindow();
            return true;
        }
        --c.DungeonLevel;
        afterLevelLoad(kelmazLoadLevel(0));
    } else if (SquareFlags::has(flags, SquareFlags::StairsDown)) {
        // A refused "up" on a square with both stairs takes the party down.
        if (c.DungeonLevel >= kelmazLevelCount()) return true;
        ++c.DungeonLevel;
        afterLevelLoad(kelmazLoadLevel(0));
    } else if (SquareFlags::has(flags, SquareFlags::Chute)) {
        // Every member falls before the maze is loaded, and the leader's level is read afterwards,
        // not kept from before the fall.
        for (Integer i = 0; i <= static_cast<Integer>(gudtCharacters.UBound()); ++i) kelmazFallChute(i);
        kelmazLoadLevel(0);
        kelmazCheckStep(leader().DungeonLevel, 0);
        kelmazShowMaze();
        if (automapOpen()) kelAutomapUpdateMap(0);
    }
    return true;
}

bool kelDungeonTalk() {
    if (gbPaused) return false;
    const MonsterCount count = monCountMonsters();
    if (count.IsEmpty() || count == 0) {
        kelAddMessage("Nothing here to talk with!");
        return true;
    }
    if (gudtRoomGroups(0).Hostile == 1) {
        AddCombatMessage("Talk? You are being attacked!", 0);
        return true;
    }
    const Integer g = action().TargetGroup;
    // No target, or a target group without a monster: nobody answers, and the key does nothing
    // rather than end in an error over a monster that is not there.
    if (g < 0) return true;
    MonsterGroup& group = gudtRoomGroups(g);
    if (group.MonsterIndex < 0) return true;
    const MonsterRecord& m = gudtMonsters(group.MonsterIndex);
    // Tested before NoTalk, so a monster that attacks when addressed does so even if it has
    // stopped talking.
    if (m.AttacksWhenTalkedTo != 0) {
        turnHostileAndAttack();
        return true;
    }
    if (group.NoTalk != 0) {
        kelAddMessage("This creature is not interested in talking further...");
        return true;
    }
    const Integer entry = m.TalkEntries(0);
    if (entry <= -1) {
        kelAddMessage("You get no response...");
        return true;
    }
    std::string text = monGetTalkTalk(giActiveChar, monGetTalkIndex(entry));
    // Tag 0 names a story that must already be told and tag 1 one that must not be. A text with
    // tag 0 and number 12 gets no response until story 12 is recorded.
    Integer n = kelGetStoryTag(0, text);
    if (n > -1 && !told(n)) text.clear();
    n = kelGetStoryTag(1, text);
    if (n > -1 && told(n)) text.clear();
    n = kelGetStoryTag(5, text);
    // The news item appears once: writing the index makes told(n) true for later talks.
    if (n > -1 && !told(n)) {
        std::string news = Q + kelReadInfoFile("KDATA16.KEL", n) + Q;
        kelAddNewsEntry(news);
        kelWriteStoryIndex(n);
    }
    const bool attack = kelGetStoryTag(2, text) != 0;
    const bool leave = kelGetStoryTag(6, text) != 0;
    // This mark is what stepForward looks for when the leader walks on inside the area.
    if (kelGetStoryTag(7, text) != 0) group.TalkMark = -1;
    if (kelGetStoryTag(8, text) != 0) group.NoTalk = -1;
    // A text emptied by its story gates ends here, before an attack or a departure it asked for
    // can take place.
    if (text.empty()) {
        kelAddMessage("You get no response...");
        return true;
    }
    const std::string name = monGroupName(giActiveChar, group.Count, group);
    // Talk entries are recorded 1000 higher to keep them apart from plain story numbers: entry 7
    // becomes index 1007. Tag 3 also publishes the talk, and tag 4 records it silently.
    if (kelGetStoryTag(3, text) != 0 && !told(entry + 1000)) {
        std::string news = Q + vb::RTrim(acting().Name.str()) + Q + " talked with " + name + ": " + Q + text + Q;
        kelAddNewsEntry(news);
        kelWriteStoryIndex(entry + 1000);
    }
    if (kelGetStoryTag(4, text) != 0 && !told(entry + 1000)) kelWriteStoryIndex(entry + 1000);
    vb::MsgBox(text, vb::vbInformation, "Talking with " + name);
    if (attack) {
        turnHostileAndAttack();
    } else if (m.LeavesAfterTalk != 0 || leave) {
        // Emptying the group is how it leaves. The target must then move on, or the character
        // would go on aiming at nobody.
        group.Count = 0;
        action().TargetGroup = firstLiveGroup();
        if (action().TargetGroup == -1) {
            // The end of battle runs before the encounter is cleared: with group 0's monster already
            // -1 it would stop at once, and the room would be neither saved nor its chest shown nor
            // its gold shared.
            monEndBattle();
            gudtRoomGroups(0).MonsterIndex = -1;
        }
        monShowMonsters(0);
        monShowCursor();
    }
    return true;
}

void kelDungeonFight() {
    cancelChestOpening();
    // Choosing to fight throws away an offer to join, even when the tests below stop the command.
    if (gudtRoomGroups(0).Joiners > 0) gudtRoomGroups(0).Joiners = 0;
    if (acting().Status != 0 || gudtRoomGroups(0).MonsterIndex <= -1) return;
    bool started = false;
    if (gudtRoomGroups(0).Hostile == 0) {
        // A peaceful encounter turns hostile and gets its fight set up before the action is
        // queued. In a running fight the choice simply waits for the next round.
        gudtRoomGroups(0).Hostile = 1;
        kelmulLoadFight(-1);
        started = true;
    }
    action().Action = 1;
    clearQueued();
    monShowMonsters(0);
    monShowCursor();
    // A fight just started plays its first round now, with the timer held off so that two rounds
    // cannot overlap. While paused, only the action is queued.
    if (started && !gbPaused) {
        kelDungeonEnableCombatTimer(false);
        kelmulInitiateCombatRound(leader().Area);
        kelDungeonEnableCombatTimer(true);
    }
}

void kelDungeonCancel() {
    cancelChestOpening();
    if (acting().Status != 0) return;
    // Without monsters the queued action is left as it was.
    if (monCountMonsters() > 0) {
        action().Action = 0;
        clearQueued();
        monShowMonsters(0);
        monShowCursor();
    }
}

void kelDungeonOpenChest() {
    Character& c = acting();
    if (paralyzed() || c.Status != 0 || gudtRoomHeader.Sealed > 0) return;
    const MonsterCount count = monCountMonsters();
    // With no monsters about, the chest is opened directly, provided there is gold in the room.
    if ((count.IsEmpty() || count <= 0) && gudtRoomHeader.ChestKind > 0 && gudtRoomHeader.Gold > 0 &&
        gudtRoomHeader.Sealed < 1) {
        Integer noContainer = 0;
        // With an encounter present, reaching for the chest provokes it, and the opening takes
        // several rounds.
        monOpenChest(giActiveChar, noContainer);
    } else if (gudtRoomGroups(0).MonsterIndex != -1 && gudtRoomHeader.ChestKind > 0) {
        // The fight set-up stops an opening of a member with nothing queued, which an opening
        // member is: read it first, or a second O would start the count again instead of cancelling.
        const bool opening = giChestCountdown(giActiveChar) > 0;
        gudtRoomGroups(0).Hostile = 1;
        kelmulLoadFight(-1);
        action().Action = 0;
        clearQueued();
        monShowMonsters(c.Area);
        monShowCursor();
        // The count starts or stops only while the trap label is shown.
        if (monTrapLabelShown()) {
            Integer& left = giChestCountdown(giActiveChar);
            left = opening ? 0 : kelcharChestRounds(kelcharGetGuildAbility(giActiveChar, 0, false));
            monShowChestCountdown();
        }
    }
    // Tested after either way of opening; the counter goes up before the death is handled.
    if (c.Hits < 1) {
        c.Counters(1) = c.Counters(1) + 1;
        kelcharIsDead(giActiveChar);
    }
}

void kelDungeonJoin() {
    MonsterGroup& g0 = gudtRoomGroups(0);
    const Integer n = g0.Joiners;
    if (n <= 0 || g0.Count <= 0 || gbPaused) return;
    // With no room the offer stays open, so a slot can be freed and the command given again.
    if (kelcharFreeCompanionSlots(giActiveChar) == 0) {
        kelAddMessage("Join - No room for more Companions!");
    } else {
        // The offer ends even for those who find no place. With 3 joiners, 2 free slots and a
        // Count of 5, two join, 3 monsters stay and the third joiner is not asked again.
        g0.Joiners = 0;
        Integer k = 0;
        while (k < n && kelcharFreeCompanionSlots(giActiveChar) > 0 && g0.Count > 0) {
            // Set anew on each pass, so every joiner starts from the same hits and binding
            // whatever the call does with the variables.
            Integer hits = g0.Hits, binding = -10;
            kelcharAddCompanion(giActiveChar, g0, hits, binding);
            g0.Count = g0.Count - 1;
            ++k;
        }
        if (k > 0) {
            AddCombatMessage(std::to_string(k) + " " + monGroupName(giActiveChar, k, g0) +
                                 (k == 1 ? " has joined your company." : " have joined your company."),
                             0);
            kelPlayWave(Sound::MonstersJoin);
        }
        if (g0.Count > 0) {
            // The monster brought forward is group 0's, whichever group the character targets:
            // rolling the targeted group would heal another group's front monster and leave group
            // 0's next one with the hits of the monster that joined.
            monRollHits(0);
        } else {
            // Group 0 is used up: the battle ends if it was the last one, else the character aims
            // at the next live group.
            const Integer left = firstLiveGroup();
            if (left == -1) monEndBattle();
            else {
                action().TargetGroup = left;
                monShowCursor();
            }
        }
    }
    monShowMonsters(acting().Area);
    monShowCursor();
}

void kelDungeonTarget(Integer k) {
    if (k < 1 || k > 4) return;
    // An empty group may be chosen; the next round retargets it.
    if (firstLiveGroup() > -1) {
        // Keys 1 to 4 stand for groups 0 to 3.
        action().TargetGroup = k - 1;
        monShowCursor();
    }
}

void kelDungeonQuickSlot(Integer slot) {
    const Integer q = acting().QuickSlots(slot);
    if (q <= -1) return;
    cancelChestOpening();
    // One number holds both kinds: below 40 is an item slot, from 40 up a spell, so 47 is spell 7.
    // -1 is an empty quick slot.
    if (q < 40) {
        Integer item = q;
        kelcharUseItem(giActiveChar, item);
        return;
    }
    const Integer s = q - 40;
    const Integer cls = kelGetSpellClass(s);
    if (monCountMonsters() > 0 &&
        (gudtRoomGroups(0).Hostile == 1 || (gudtRoomGroups(0).Hostile == 0 && (cls == 0 || cls == 2)))) {
        action().Spell = s;
        // Dropping the queued item leaves the spell as the only thing waiting.
        action().ItemSlot = -1;
        kelcharCheckCast(giActiveChar, s, 0, 0);
        monShowCursor();
        kelDungeonFocus();
    } else {
        kelcharCastSpell(giActiveChar, s, 0, -1);
    }
}

bool kelDungeonMayShowPartyOptions() {
    if (monCountMonsters() == 0) return true;
    kelAddMessage("Cannot set default options while monsters are in the area!");
    return false;
}

Integer kelcharChestRounds(vb::Single chance) {
    // Below a chance of 11 the logarithm has no value: the slowest count then.
    if (chance <= 11) return 10;
    // A better chance shortens the count, but never below 2 rounds. Chance 20 gives 10 - 2 ln 10 =
    // 5.39, so 5; chance 60 gives 2.18, so 2; chance 100 gives about 1 and is lifted to 2.
    return std::max<Integer>(vb::CInt(10 - 2 * std::log(static_cast<double>(chance) - 10)), 2);
}

}  // namespace keldar
