#pragma once
// The question dialog frmInteract: the windows' side of the questions (characters/questions.h).
#include <string>

#include "characters/questions.h"

namespace keldar::views {

// Shows the dialog modally for the mode word and waits for the answer.
QuestionAnswer kelAsk(const std::string& caption, const std::string& question, const std::string& defaultText,
                      const std::string& mode);

}  // namespace keldar::views
