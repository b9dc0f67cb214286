/*
 * Settles bounties: it words a bounty for the board, takes in what a bounty asks for and pays
 * rewards to party members. Handing something in and collecting a finished kill both go through
 * kelRewardCharacter, which checks for room before it changes anything, then pays, writes the
 * news, removes the entry and saves the list. Bounties are addressed by their position in the
 * shared gudtBounties, so a position may mean another entry once one has been removed.
 */
#include "guilds/bounty_rewards.h"

#include "characters/character_notices.h"
#include "characters/companions.h"
#include "characters/game_state.h"
#include "characters/identification.h"
#include "characters/item_slots.h"
#include "characters/wording.h"
#include "guilds/library_file.h"
#include "guilds/news.h"
#include "guilds/once_only_indexes.h"
#include "monsters/monster_lookups.h"
#include "platform/vb/dialogs.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"
#include "startup/sound_cues.h"

namespace keldar {

namespace {

using vb::Integer;

// An alignment draw that finds no bit of the item's mask gives up after this many draws.
constexpr int kAlignmentDraws = 100;

// An empty list still has entry 0, with Kind -1, so UBound alone cannot tell it from a list of one
// bounty.
bool emptyList() { return gudtBounties.UBound() == 0 && gudtBounties(0).Kind == -1; }

std::string name(Integer c) { return gudtCharacters(c).Name.trimmed(); }

// "You have" in a party of one, else the member's name in quotes and " has".
std::string who(Integer c) { return kelPartyOfOne() ? "You have" : "\"" + name(c) + "\" has"; }

const ItemRecord& itemOf(Integer code) { return gudtItems(kelGetItemIndex(code)); }
const MonsterRecord& monsterOf(Integer code) { return gudtMonsters(monFindByNumber(code)); }

// The member itself, or its companion, completed the bounty: a companion's kill is paid to its
// owner, so such a bounty does not stay in the list for good.
bool completedBy(const Bounty& b, Integer c) {
    return b.CompletedBy == name(c) || b.CompletedBy == name(c) + "' companion";
}

// An Item below 1 means free; slot 0 is not offered. The -1 for a full pack is what
// kelRewardCharacter takes as no room.
Integer freeItemSlot(const Character& ch) {
    for (Integer s = 1; s <= 39; ++s)
        if (ch.Items(s).Item < 1) return s;
    return -1;
}

// Companion slots start at 0, so 0 is a valid answer here and a caller must test for less than
// zero.
Integer freeCompanionSlot(const Character& ch) {
    for (Integer s = 0; s <= 3; ++s)
        if (ch.Companions(s).Monster == -1) return s;
    return -1;
}

// Draws 0 to 3 until one passes TestBit against the mask, so the permitted alignments are equally
// likely. A mask of 0 or 1 gives 0 without a draw, and 0 is also the answer when the draws run
// out.
Integer drawAlignment(vb::Long mask) {
    if (mask <= 1) return 0;
    for (int n = 0; n < kAlignmentDraws; ++n) {
        const Integer a = static_cast<Integer>(vb::Int(vb::Rnd() * 4));
        if (TestBit(a, vb::Currency(mask))) return a;
    }
    return 0;
}

// Varies the charges by less than half either way: for 10 the change is 0 to 4, so the item
// arrives with 6 to 14. Two charges stay two, because the change rounds down to 0.
Integer drawCharges(Integer charges) {
    if (charges < 1) return 0;
    if (charges == 1) return 1;
    const bool down = vb::Int(vb::Rnd() * 2) != 0;
    const Integer change = static_cast<Integer>(vb::Int(vb::Rnd() * charges / 2));
    return static_cast<Integer>(down ? charges - change : charges + change);
}

// Here monster is an index into gudtMonsters, not the code a bounty holds, and slot must be free,
// since the new companion overwrites what is there.
void giveCompanion(Integer c, Integer slot, Integer monster) {
    const MonsterRecord& m = gudtMonsters(monster);
    CharCompanion& comp = gudtCharacters(c).Companions(slot);
    comp = kelcharNewCompanion(monster);
    comp.Binding = 5;
    MonsterGroup seen;
    seen.MonsterIndex = seen.ShownIndex = monster;
    monRecordSighting(seen, 0, -1, 0, c);
    kelcharShowCompanions(c);
    kelAddMessage(who(c) + " received a " + m.Name + " for a companion as reward.");
    kelPlayWave(Sound::ItemTaken);
}

// Takes the item's table index and stores its code beside it. Alignment and charges are drawn
// before the message, because the item's name is built from them.
void giveItem(Integer c, Integer slot, Integer item) {
    const ItemRecord& it = gudtItems(item);
    CharItem& s = gudtCharacters(c).Items(slot);
    s.Item = item;
    s.Code = it.Code;
    s.Alignment = drawAlignment(it.AlignmentMask);
    s.Charges = drawCharges(it.Charges);
    s.IDLevel = 0;
    s.Cursed = it.Cursed;
    // A reward arrives unequipped, whatever flag the free slot kept from what it held before.
    s.Equipped = 0;
    kelcharRecordItemFind(c, item, 0, -2, -1);
    kelcharPlaceItem(c, slot);
    kelcharShowItem(c, 0, slot);
    kelPlayWave(Sound::ItemTaken);
    kelAddMessage(who(c) + " received one " + kelItemName(s.Item, s.IDLevel, s.Alignment, s.Charges) + " as reward.");
}

}  // namespace

// A Level of 0 or less leaves out the level part. Gold on top of an item or companion is only
// hinted at, without the sum: an item with 50 gold ends in " and gold.", while a pure gold reward
// is named once.
std::string kelBountyLine(const Bounty& b) {
    std::string line;
    switch (b.Kind) {
    case 0: line = "Seeking " + itemOf(b.Target).Name; break;
    case 1: line = "Kill " + monsterOf(b.Target).Name; break;
    default: line = "Return with " + monsterOf(b.Target).Name; break;
    }
    if (b.Level > 0) line += " on lev " + vb::CStr(b.Level);
    line += ", ";
    switch (b.RewardKind) {
    case 0: line += "offering a " + itemOf(b.Reward).Name; break;
    case 1: line += "offering one " + monsterOf(b.Reward).Name; break;
    default: line += "offering Gold."; break;
    }
    if (b.Gold > vb::Currency(0) && b.RewardKind != 2) line += " and gold.";
    return line;
}

bool kelRewardCharacter(Integer i, Integer c) {
    bool paid = false;
    kelGuard("FRMCITYTAVERN:modRewardCharacter", "!", [&] {
        const Bounty b = gudtBounties(i);
        Character& ch = gudtCharacters(c);
        Integer rewardKind = b.RewardKind;
        vb::Currency gold = b.Gold;
        Integer item = -1;
        if (rewardKind == 0) {
            item = kelGetItemIndex(b.Reward);
            // A unique item someone already holds is not made twice: its price is paid instead.
            if (item >= 1 && gudtItems(item).Unique != 0 && kelCheckItemIndex(gudtItems(item).Code)) {
                // With Gold 100 and a BasePrice of 500 the member gets 600. As the kind is now 2,
                // no free slot is needed and the news speaks of gold alone.
                gold = gold + vb::Currency(gudtItems(item).BasePrice);
                rewardKind = 2;
            }
        }
        // A gold reward gets 0 merely to pass the test for room; the number is not used as a slot.
        const Integer slot = rewardKind == 0 ? freeItemSlot(ch) : rewardKind == 1 ? freeCompanionSlot(ch) : Integer(0);
        if (slot < 0) {
            kelAddMessage("You do not have room to receive the reward!  Come back later when you have room!");
            return;
        }
        std::string news = "\"" + name(c) + "\" completed a bounty and  received ";
        if (rewardKind == 1) {
            const Integer monster = monFindByNumber(b.Reward);
            if (monster >= 0) giveCompanion(c, slot, monster);
            news += "a " + monsterOf(b.Reward).Name;
        } else if (rewardKind == 0) {
            if (item >= 1) giveItem(c, slot, item);
            news += "one " + itemOf(b.Reward).Name;
        }
        if (gold > vb::Currency(0)) {
            ch.Gold = ch.Gold + gold;
            kelAddMessage(who(c) + " received " + FormatMoney(gold, 0) + " gold as reward.");
            kelcharStats(SheetForce::WhenActing, SheetSection::Gold);
            news += (rewardKind == 2 ? "" : ", and ") + FormatMoney(gold, 0) + " gold ";
        }
        news += " for ";
        switch (b.Kind) {
        case 0: news += "trading one " + itemOf(b.Target).Name; break;
        case 1: news += "killing a " + monsterOf(b.Target).Name; break;
        default: news += "trading one live " + monsterOf(b.Target).Name; break;
        }
        news += ".";
        kelAddNewsEntry(news);
        kelRemoveBountyEntry(i);
        kelWriteBountyFile();
        paid = true;
    });
    return paid;
}

// Only kinds 0 and 2 can be handed in. For a kill bounty neither slot gets set, and the player is
// told that the requirement is missing.
bool kelTurnInBounty(Integer i) {
    bool turnedIn = false;
    kelGuard("FRMCITYTAVERN:modTurnInBounty", "!", [&] {
        const Bounty b = gudtBounties(i);
        const Integer c = giActiveChar;
        Character& ch = gudtCharacters(c);
        Integer itemSlot = -1;
        Integer companionSlot = -1;
        if (b.Kind == 0) {
            Integer equipped = -1;
            // The first unequipped match ends the search; an equipped one is remembered and used
            // only if no loose one turns up. With a match worn in slot 3 and another loose in slot
            // 7, slot 7 is taken.
            for (Integer s = 1; s <= 39 && itemSlot < 0; ++s) {
                const CharItem& slot = ch.Items(s);
                if (slot.Item < 1 || gudtItems(slot.Item).Code != b.Target) continue;
                if (slot.Equipped == 0) itemSlot = s;
                else if (equipped < 0) equipped = s;
            }
            if (itemSlot < 0) itemSlot = equipped;
        } else if (b.Kind == 2) {
            for (Integer s = 0; s <= 3 && companionSlot < 0; ++s) {
                const CharCompanion& comp = ch.Companions(s);
                if (comp.Monster < 0 || gudtMonsters(comp.Monster).Code != b.Target) continue;
                if (comp.Hits > 0) companionSlot = s;
                else kelAddMessage("Skipping dead companion...");
            }
        }
        if (itemSlot < 0 && companionSlot < 0) {
            vb::MsgBox("You do not have the requirement for this bounty with you.", vb::vbInformation,
                       "Turn in Bounty");
            return;
        }
        // The reward is paid before anything is taken, so it needs a free slot of its own while
        // the item or companion still fills one. If it cannot be paid, the character keeps what
        // was to be handed in.
        if (!kelRewardCharacter(i, c)) return;
        if (companionSlot >= 0) {
            kelAddMessage("You have turned in " + kelcharCompanionName(c, companionSlot) + ".");
            ch.Companions(companionSlot).Monster = -1;
            kelcharShowCompanions(c);
        } else {
            // The name is built before the removal, as slot refers to the character's own record
            // and is not a copy.
            const CharItem& slot = ch.Items(itemSlot);
            kelAddMessage("Your " + kelItemName(slot.Item, slot.IDLevel, slot.Alignment, slot.Charges) +
                          " has been turned in.");
            kelcharRemoveItem(c, itemSlot);
            kelcharShowItem(c, 0, itemSlot);
        }
        turnedIn = true;
    });
    return turnedIn;
}

bool kelCheckBounty() {
    bool refill = false;
    if (emptyList()) return refill;
    long i = 0;
    // The position moves on only past bounties that stay, since after a removal the next one
    // stands at the same place. The empty test is repeated because the entry left in an empty list
    // is not a bounty.
    while (!emptyList() && i <= gudtBounties.UBound()) {
        Integer member = -1;
        for (Integer c = 0; c <= gudtCharacters.UBound() && member < 0; ++c)
            if (completedBy(gudtBounties(i), c)) member = c;
        if (member < 0) {
            ++i;
            continue;
        }
        const int answer = vb::MsgBox(
            who(member) + " completed the following Bounty:\r\r" + gudtBounties(i).Text + "\r\rDo you wish to collect?",
            vb::vbYesNoCancel | vb::vbExclamation, "Collect Bounty");
        if (answer == vb::vbYes) {
            refill = true;
            if (!kelRewardCharacter(static_cast<Integer>(i), member)) ++i;
        } else if (answer == vb::vbNo) {
            kelRemoveBountyEntry(static_cast<Integer>(i));
            kelWriteBountyFile();
        } else {
            // Cancel drops all bounties this member completed, without pay, and ends the round for
            // the whole party. Counting down keeps the positions still to be visited valid while
            // entries are removed.
            for (long k = gudtBounties.UBound(); k >= 0; --k)
                if (!emptyList() && completedBy(gudtBounties(k), member)) kelRemoveBountyEntry(static_cast<Integer>(k));
            kelWriteBountyFile();
            return true;
        }
    }
    return refill;
}

}  // namespace keldar
