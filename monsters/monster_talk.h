#pragma once
// What monsters say: a talk number drawn from a talk list (KDATA38.KEL), and the text of a talk
// entry (KDATA39.KEL) whose conditions fit the listening character best.
//
// A talk list is free text, "--", then talk numbers separated by ",". A talk entry is plain text,
// or blocks: "[" conditions "{" text "}" "]" and default blocks "{" text "}". A condition is a
// letter (A alignment, R race, G current guild, S sex, I carried item code, C companion monster
// code, M guild membership), a number, an optional level test "(<n)", "(=n)" or "(>n)" for G and
// M, and a separator ("," or " ") without which it is never tested.
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// One number of the talk list, each with equal chance; 0 for a list without numbers.
vb::Integer monGetTalkIndex(vb::Integer entry);
// The text of the talk entry chosen for the character in party slot character.
std::string monGetTalkTalk(vb::Integer character, vb::Integer talk);

}  // namespace keldar
