/*
 * Runs one game whose input lines come from a bot: each request for a line resumes the bot's
 * coroutine. When that ends or throws, the outcome is written to its file and the source reports
 * that no line is left.
 */
#include "tools/balance/play.h"

#include <fstream>
#include <iostream>

#include "platform/forms/script_player.h"
#include "platform/vb/vb.h"
#include "shell/script_run.h"
#include "tools/balance/bot.h"

namespace keldar::balance {

int playGame(char* program, const PlayRequest& r) {
    vb::App::setPath(r.game);
    Bot bot(Plan::parse(r.plan), r.seed, r.game + "/DATA/KDATA11.KEL");
    Steps steps = bot.play();
    const std::string outcomeFile = r.outcome;
    // The game reads no switches of the tool's: its command line is the program's name alone.
    int argc = 1;
    char* argv[] = {program, nullptr};
    return kelRunScriptedProgram(argc, argv, [&] {
        vb::script::Player& player = kelPrepareScriptPlay("", r.transcript);
        // The callback holds bot, steps and outcomeFile by reference, so these locals must outlive
        // its last call.
        player.source = [&](std::string& line) {
            std::string failure;
            try {
                if (steps.next(line)) return true;
            } catch (const std::exception& e) { failure = e.what(); }
            Outcome o = bot.outcome();
            if (!failure.empty()) o.stopped = "the player failed: " + failure;
            std::ofstream(outcomeFile, std::ios::trunc) << o.text() << '\n';
            return false;
        };
    });
}

}  // namespace keldar::balance
