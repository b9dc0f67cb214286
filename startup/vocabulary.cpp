/*
 * Builds the tables that turn the numeric codes of the records into words, along with the powers
 * of two and the view geometry. The lists have no words until kelInitialize runs, so it must come
 * before code that indexes them. It passes each list through words, which dimensions it from 0 and
 * stores the words in the order given. A code is therefore directly an index, and inserting or
 * reordering a word changes what existing codes mean.
 */
#include "startup/vocabulary.h"

#include <initializer_list>

#include "combat/combat_state.h"
#include "monsters/monster_state.h"
#include "startup/character_record.h"

namespace keldar {

// Currency holds these values exactly; the last, 2 to the power 35, is 34359738368 and would not
// fit a 32-bit Long.
vb::FixedArray<vb::Currency, 0, 35> gcPowersOf2;

vb::Array<std::string> gsDeathVerbs;
vb::Array<std::string> gsTraps;
vb::Array<std::string> gsCombatActionNames;
vb::Array<std::string> gsContainers;
vb::Array<std::string> gsCounts;
vb::Array<std::string> gsConditions;
vb::Array<std::string> gsDeathStates;
vb::Array<std::string> gsSpellClasses;
vb::Array<std::string> gsSizes;
vb::Array<std::string> gsStatNames;
vb::Array<std::string> gsResistances;
vb::Array<std::string> gsAbilities;
vb::Array<std::string> gsMonsterProtections;
vb::Array<std::string> gsItemSpecials;
vb::Array<std::string> gsMonsterAttacks;
vb::Array<std::string> gsSexes;
vb::Array<std::string> gsDirections;
vb::Array<std::string> gsAlignments;
vb::Array<std::string> gsAlignMarks;
vb::Array<std::string> gsMazeFeatures;

vb::FixedArray<ViewGeometry, 0, 7> giViewGeometry;

namespace {
// Fills a list dimensioned 0 To upper; elements past the words stay empty.
void words(vb::Array<std::string>& list, long upper, std::initializer_list<const char*> ws) {
    // upper is the last index, not the count, so it must be at least the number of words less one;
    // otherwise the loop runs past the end.
    list.ReDim(0, upper);
    long i = 0;
    for (const char* w : ws) list(i++) = w;
}
}  // namespace

void kelInitialize() {
    giChestCountdown.ReDim(0, 4);
    giPrevLevel.ReDim(0, 4);

    gcPowersOf2(0) = vb::Currency(1);
    // Each entry doubles the one before it by adding it to itself, so entry 0 must be set first:
    // 1, 2, 4, 8 and so on.
    for (long i = 1; i <= gcPowersOf2.UBound(); ++i) gcPowersOf2(i) = gcPowersOf2(i - 1) + gcPowersOf2(i - 1);

    words(gsDeathVerbs, 16,
          {"Melted", "Fried", "Froze", "Scared", "Drained", "Electrocuted", "Dispelled", "Banished", "Dazzled",
           "Immolated", "Shocked", "Slept", "Choked", "Killed", "Rotted", "Stoned", "Teleported"});
    // Eighteen words fill 0 to 17, which leaves element 18 empty. gsConditions, gsDeathStates,
    // gsSpellClasses and gsMazeFeatures likewise have one empty element at the end.
    words(gsTraps, 18,
          {"Not Trapped", "Poison Gas", "Plague Spores", "Exploding Trap", "Striking Flame", "Corrosion", "Fate",
           "Teleporter", "Anti-Magic", "Fright", "Field of Age", "Flesh to Stone", "Life Drain", "Acid Spray",
           "Discharge", "Guardian", "Alarm", "Destruction"});
    words(gsCombatActionNames, 3, {"None", "Fight", "Defend", "Spell"});
    words(gsContainers, 1, {"Box", "Chest"});
    // Up to ten the index is the number itself; "A Lot" at 11 is the last element, so larger
    // amounts have to be capped before the lookup.
    words(gsCounts, 11,
          {"Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten", "A Lot"});
    words(gsConditions, 7,
          {"Poisoned", "Diseased", "Paralyzed", "Levitating", "Invisible", "See Invisible", "Protected"});
    words(gsDeathStates, 8, {"Dead", "Stoned", "Destroyed", "Immolated", "Frozen", "Annihalated", "Melted", "Rock"});
    // kelPlaySpellSound tests the same class numbers: 0 Fire, 1 Cold, 2 Electrical and 9 Heal.
    // Moving one of these words would part the name from its sound.
    words(gsSpellClasses, 23,
          {"Fire",          "Cold",         "Electrical",     "Mind",           "Damage",         "Element",
           "Kill",          "Charm",        "Bind",           "Heal",           "Movement",       "Banish",
           "Dispell",       "Resistant",    "Visual",         "Magical",        "Location",       "Protection",
           "Vavoro Damage", "Vavoro Death", "Vavoro Alchemy", "Vavoro Healing", "Vavoro Movement"});
    words(gsSizes, 5, {"Very Small", "Small", "Normal", "Big", "Very Big", "Huge"});
    words(gsStatNames, 5, {"Strength", "Intelligence", "Wisdom", "Constitution", "Charisma", "Dexterity"});
    words(gsResistances, 10,
          {"Fire", "Cold", "Electrical", "Mind", "Disease", "Poison", "Magic", "Stone", "Paralysis", "Drain", "Acid"});
    words(gsAbilities, 5, {"Thieving", "Backstabbing", "Critical Hit", "Multiple Swings", "Fighting", "Perception"});
    words(gsMonsterProtections, 5,
          {"See Invisible", "Invisible", "Resistant to All Magic", "Charm Resistant", "Weapon Resistance",
           "Complete Weapon Resistance"});
    words(gsItemSpecials, 12,
          {"Levitate", "Invisible", "Protect", "See Invisible", "Critical Hit", "Backstab", "Burn", "Freeze", "Poison",
           "Acid", "Electrocute", "Stone", "Behead"});
    words(gsMonsterAttacks, 14,
          {"Poison", "Disease", "Paralyze", "Breathe Fire", "Breathe Cold", "Spit Acid", "Electrocute", "Drain",
           "Stone", "Age", "Critical Hit", "Backstab", "Destroy Item", "Steal", "Behead"});
    words(gsSexes, 1, {"Male", "Female"});
    words(gsDirections, 3, {"North", "East", "South", "West"});
    words(gsAlignments, 2, {"Good", "Neutral", "Evil"});
    // The marks run one ahead of gsAlignments: Good is 0 there, but "(g)" is 1 here, because "(u)"
    // takes element 0.
    words(gsAlignMarks, 3, {"(u)", "(g)", "(n)", "(e)"});
    words(
        gsMazeFeatures, 26,
        {"Right Wall", "Upper Wall", "Right Door",        "Upper Door",    "Right SDoor", "Upper SDoor", "Face North",
         "Face East",  "Face South", "Face West",         "Extinguish",    "Pit",         "Stairs Up",   "Stairs Down",
         "Teleporter", "Water",      "Quicksand",         "Rotator",       "Anti-Magic",  "Rock",        "Fog",
         "Chute",      "Stud",       "Random Teleporter", "Anti-Teleport", "Lava"});

    // Width and height of the eight pieces, in their left-to-right order in the picture.
    static const vb::Integer sizes[8][2] = {{22, 158}, {10, 106}, {80, 106}, {20, 56},
                                            {14, 56},  {36, 56},  {18, 104}, {36, 56}};
    for (long r = 0; r <= 7; ++r) {
        ViewGeometry& g = giViewGeometry(r);
        g.Width = sizes[r][0];
        g.Height = sizes[r][1];
        g.Unused = 0;
        // Rows must be filled in ascending order, since each left edge is built from the finished
        // row before it. The widths 22, 10, 80 and so on give left edges 0, 22, 32, 112, and the
        // last piece starts at 200.
        g.Left = r == 0 ? 0 : static_cast<vb::Integer>(giViewGeometry(r - 1).Left + giViewGeometry(r - 1).Width);
    }

    // Makes element 0 exist, so the array has valid bounds before characters are read.
    gudtCharacters.ReDim(0, 0);
}

}  // namespace keldar
