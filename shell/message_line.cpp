#include "shell/message_line.h"

#include "characters/game_state.h"

namespace keldar {

void kelAddMessage(const std::string& text) {
    if (!gbInGame) return;
    // The message window arrives with the character windows; until then nothing can show the line.
    (void)text;
}

}  // namespace keldar
