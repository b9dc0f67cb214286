/*
 * Maps a string number to fixed text. Numbers 1 to 19 are constants held as text, and phrases
 * follow in groups starting at each hundred from 100 to 1300. Constants 7 to 19 repeat the group
 * sizes for readers of the table, while tableString goes by the real lengths, so adding or
 * removing a phrase means changing its constant too: constant 8, "7", belongs to group 200.
 */
#include "ole/string_table.h"

#include <array>
#include <vector>

namespace kgraph {

namespace {

// Strings 1-19: the picture constants, then the size of each phrase group.
constexpr std::array<const char*, 19> kConstants = {
    "98",                                                               // monster pictures
    "150",                                                              // side of a monster picture
    "79",                                                               // item pictures
    "50",                                                               // side of an item picture
    "86",                                                               // side of a chest picture
    "3",                                                                // read at start-up, used by nothing
    "4",   "7", "6", "6", "5", "5", "5", "5", "5", "5", "5", "5", "5",  // groups 100 to 1300
};

// Phrase i of a group answers to number first + i. A group must hold at most 100 phrases, or its
// numbers would run into the next group's and hide those phrases, as the first match wins.
struct Group {
    int first;
    std::vector<const char*> phrases;
};

// The phrases as the bounty texts use them, spelling and trailing blanks included.
const Group kGroups[] = {
    {100, {"Brannoc Veldt", "Ysolde of the Reach", "Old Tamsin", "Garrow Hale"}},
    {200,
     {"The Seer", "The Library Staff", "An anonymous adventurer", "Mork, purchaser for the Store",
      "The local Items Collector", "An unknown indivual", "Kusak the Thief"}},
    {300,
     {"The dissection society", "The Library Staff", "Lektu of the Confinement Store", "The local cult",
      "Society of creature adoption", "The nearby City of Marlith"}},
    {400,
     {"The city", "A very angry unknown individual", "Friends of a deceased adventurer", "An unknown indivual",
      "The Confinement Store", "Ke'nal the Bounty Hunter"}},
    {500,
     {"has asked for the return of one", "is requesting acquisition one", "is demanding the return of one",
      "is trying to find one", "is look for one"}},
    {600,
     {"has requested the detention of one", "has asked for the return of one specific", "seeks one live",
      "is looking for one tame", "currently wishes to acquire one live"}},
    {700,
     {"seeks the death of one", "seeks somebody to kill one", "furiously wants the death of one",
      "is looking for somebody to kill one", "wants to reward someone for killing one"}},
    {800,
     {"for study by the Library", "for addition to a special collection", "for no public reason of anybody's concern",
      "for use in adventuring", "in response to a request by a private buyer"}},
    {900,
     {"for study by the Library", "for study by the Guilds", "for unknown purposes", "for confinement",
      "for a special collection"}},
    {1000,
     {"to satisfy revenge", "for killing a friend", "for scaring a fellow adventurer in combat",
      "because these things are hated by somebody", "since it is a threat"}},
    {1100,
     {"The reward shall be one", "Payment shall be one", "In a generous offer, payment shall be one",
      "Offered for the completion of this task shall be one", "You, too can be the proud owner of one"}},
    {1200,
     {"Payment shall be one tamed", "Whoever completes this task shall receive one tamed",
      "Payment shall take the form of one obnoxious, but reliable",
      "In generosity, completor of this task shall receive one tamed", "Offered will be one "}},
    {1300,
     {"Completor of this task shall receive", "Low on Gold?  Offered is", "Payment will take form of",
      "Reward will be form of", "Offered is"}},
};

}  // namespace

// Returns a pointer to a string literal, which the caller must not free, or null when the number
// falls in a gap; GetString turns null into the empty string.
const char* tableString(vb::Integer n) {
    // Numbers count from 1 and the array from 0, so 1 gives element 0, "98". Zero, negative
    // numbers and 20 to 99 pass on to the loop and match no group.
    if (n >= 1 && n <= static_cast<int>(kConstants.size())) return kConstants[static_cast<std::size_t>(n - 1)];
    for (const Group& g : kGroups) {
        // For 203, group 100 gives 103, beyond its four phrases, and group 200 gives 3, "Mork,
        // purchaser for the Store". For 104, group 100 gives 4, just past its end, and every later
        // group gives a negative index, so the result is null.
        int i = n - g.first;
        if (i >= 0 && i < static_cast<int>(g.phrases.size())) return g.phrases[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

}  // namespace kgraph
