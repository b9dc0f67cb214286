#pragma once
// The open bounties (KDATA28, newest first) and the fixed predefined bounties (KDATA21).
#include <string>
#include <vector>

#include "platform/vb/types.h"

namespace keldar {

struct Bounty {
    vb::Integer Level = 0;       // dungeon level of a kill bounty's target; 0 none
    vb::Integer Kind = 0;        // 0 bring an item, 1 kill a monster, 2 bring a live monster; -1 the empty list
    vb::Integer Target = 0;      // identity code of the item or monster
    vb::Integer RewardKind = 0;  // 0 an item, 1 a companion, 2 gold alone
    vb::Integer Reward = 0;      // identity code of the reward item or monster
    vb::Currency Gold;
    std::string Text;
    std::string CompletedBy;
    vb::Long Serial = 0;
};

template <class A>
void fields(A& a, Bounty& b) {
    a("Level", b.Level);
    a("Kind", b.Kind);
    a("Target", b.Target);
    a("RewardKind", b.RewardKind);
    a("Reward", b.Reward);
    a("Gold", b.Gold);
    a.at(18);
    a("Text", b.Text);
    a("CompletedBy", b.CompletedBy);
    a("Serial", b.Serial);
}

struct PredefinedBounty {
    vb::Integer Level = 0;
    vb::Integer TextNumber = 0;  // entry of KDATA33.KEL
    vb::Integer Unused = 0;
    vb::Integer Kind = 0;
    vb::Integer Target = 0;
    vb::Integer RewardKind = 0;
    vb::Integer Reward = 0;
    vb::Currency Gold;
};

template <class A>
void fields(A& a, PredefinedBounty& b) {
    a("Level", b.Level);
    a("TextNumber", b.TextNumber);
    a("Unused", b.Unused);
    a("Kind", b.Kind);
    a("Target", b.Target);
    a("RewardKind", b.RewardKind);
    a("Reward", b.Reward);
    a("Gold", b.Gold);
    a.at(22);
}

// Never without elements: the empty list is one element whose Kind is -1.
extern vb::Array<Bounty> gudtBounties;
extern vb::Long glBountySerial;

void kelReadBountyFile();
void kelWriteBountyFile();
// Gives the bounty the next serial (in the caller's record too) and puts it first. Does not save.
void kelAddBountyEntry(Bounty& bounty);
void kelRemoveBountyEntry(vb::Integer index);
// Predefined bounty n (from 0); false when there is no such entry.
bool kelReadBountyEntry(vb::Integer n, PredefinedBounty& entry);
// The bytes of KDATA21.KEL holding these predefined bounties: the count, a 4-byte position slot per
// entry from byte 7, then the 22-byte records. More than the 16-bit positions reach raises "Overflow".
std::string packPredefinedBountyFile(const std::vector<PredefinedBounty>& bounties);
Bounty kelMakeBountyFromEntry(const PredefinedBounty& entry);

}  // namespace keldar
