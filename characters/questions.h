#pragma once
// Questions to the player: one modal dialog that asks for a typed text, a character of the party or
// of the stored characters, or one of the acting character's companions. The mode word decides what
// it shows, how the text is limited and what an answer means:
//
//   PASSWORD       text, 10 characters shown as "X"    COMPNAME       text, 15 characters
//   INQUERY        text, 50 characters                 TELEPORT, DISPLACEMENT   text, one line lower
//   COMP           the bound companions' buttons       SPELL, SPELLHEAL         a party member
//   SPELLRAISE, PICKUP, JOIN, LOCATE, FETCH, LOADCHAR  a stored character (roster index)
//
// Answers are decimal texts: a party or roster index, "-10" to "-13" for companion buttons 1 to 4,
// or the typed text itself.
#include <optional>
#include <string>

#include "startup/notices.h"

namespace keldar {

// Asks and tells a cancel apart from every typed text: a password "-1" is a password.
QuestionAnswer kelAsk(const std::string& caption, const std::string& question, const std::string& defaultText,
                      QuestionMode mode);

// The same question with the answer as its callers compare it: "-1" for a cancel (the empty text
// in INQUERY), the answer text otherwise.
std::string kelAskQuestion(const std::string& caption, const std::string& question, const std::string& defaultText,
                           QuestionMode mode);

// The mode of a mode word (none for a word the dialog does not know), and back.
std::optional<QuestionMode> kelQuestionMode(const std::string& word);
std::string kelQuestionModeWord(QuestionMode mode);

}  // namespace keldar
