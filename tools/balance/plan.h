#pragma once
// What one scripted game plays, and what came of it. Both travel as one line of text: the plan on
// the command line of the game's process, the outcome in the file it writes.
#include <map>
#include <string>
#include <vector>

namespace keldar::balance {

struct Member {
    std::string race;   // a race's name, as the creation window lists it
    std::string guild;  // the guild it joins in town before the first trip (Wanderer: none)
};

enum class Gear { None, Weapon, Armour };  // Armour: the weapon and five pieces of armour

struct Plan {
    std::vector<Member> party;
    Gear gear = Gear::Weapon;
    int level = 1;   // the dungeon level whose rooms the trips visit
    int trips = 12;  // trips to that level, back to town after each
    int rooms = 4;   // rooms a trip visits
    int warmUp = 0;  // the guild level every member makes first, on the levels above
    int fights = 0;  // the game ends after this many fights on the level (0: after the trips)

    // "Human Wanderer + Dwarf Fighter, armour, level 2 after guild level 3": the table's row name.
    std::string title() const;
    // One line of words; parse reads it back.
    std::string text() const;
    static Plan parse(const std::string& text);
};

// A required quest a member was given, and whether it was met.
struct QuestRecord {
    int level = 0;       // the guild level that brought it
    int kind = 0;        // 1 kill, 2 item, 3 companion (as the character holds it)
    std::string target;  // the monster's or item's name
    bool met = false;    // the monster fought, the item found or bought, the companion bought
    bool done = false;   // the level after it was made
};

struct Outcome {
    int fights = 0;              // fights on the plan's level
    int otherFights = 0;         // fights on the way there and in the warm-up
    int trips = 0;               // trips to the plan's level begun
    bool died = false;           // a member died (the game ends there)
    std::string death;           // "level 1 area 20: 2 Hobgoblins, 2 Hobgoblins"
    long gold = 0;               // gold the party gained in its fights on the level
    long experience = 0;         // experience the party gained there
    int level = 1;               // the lowest guild level in the party at the end
    std::map<int, int> levelAt;  // guild level L (2 to 10) -> the fight (of all) after which every member had made it
    std::vector<QuestRecord> quests;
    std::string stopped;  // why the game ended before its plan did ("" when it did not)

    std::string text() const;
    static Outcome parse(const std::string& text);
};

}  // namespace keldar::balance
