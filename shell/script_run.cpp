/*
 * Sets the program up for a repeatable scripted run and starts it. kelRunScriptedProgram passes
 * two callbacks to the application: the first prepares the run and starts the program, the second
 * plays the script and ends it. Preparation fixes the clock and the random seed, swaps in a
 * recording sound backend and connects the player to dialogs, messages and the end of the program.
 * The player and the backend live in one static record, which the callbacks rely on throughout the
 * run.
 */
#include "shell/script_run.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#include "characters/game_state.h"
#include "dungeon/windows/dungeon_window_calls.h"
#include "platform/forms/application.h"
#include "platform/forms/script_player.h"
#include "platform/sound/recording_backend.h"
#include "platform/vb/datetime.h"
#include "platform/vb/end.h"
#include "platform/vb/files.h"
#include "platform/vb/program.h"
#include "platform/vb/rnd.h"
#include "platform/vb/vb.h"
#include "shell/message_line.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/registry_settings.h"
#include "startup/windows/startup_shutdown.h"

namespace keldar {

namespace {

// Held by shared pointers because the sound layer and the dialog layer are handed the same
// objects.
struct ScriptRun {
    std::shared_ptr<vb::script::Player> player;
    std::shared_ptr<dws::RecordingBackend> sound;
};

ScriptRun& run() {
    static ScriptRun r;
    return r;
}

std::string variable(const char* name) {
    // getenv returns null for an unset variable, and a string cannot be built from that, so unset
    // reads as empty.
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Sound calls name their files by the game folder's path, which differs from run to run.
std::string withoutFolder(std::string line) {
    // The one extra character erased is the separator after the folder. An empty base would match
    // everywhere, so it skips the loop.
    const std::string base = vb::App::Path();
    for (std::size_t at; !base.empty() && (at = line.find(base)) != std::string::npos;) line.erase(at, base.size() + 1);
    return line;
}

// The acting character as it stands: what must be the same after it is saved and loaded again.
std::string stateLine() {
    // The index is checked before use, since the command can come before a character exists.
    if (gudtCharacters.UBound() < giActiveChar) return "state: no character";
    const Character& c = gudtCharacters(giActiveChar);
    // Str puts a blank before a number that is not negative, so values after a slash or comma are
    // trimmed: 12 of 20 hits reads "hits 12/20".
    std::string s = "state: " + vb::Trim(c.Name.str()) + " gold" + vb::Str(c.Gold) + " bank" + vb::Str(c.BankGold) +
                    " hits" + vb::Str(c.Hits) + "/" + vb::Trim(vb::Str(c.MaxHits)) + " level" +
                    vb::Str(c.DungeonLevel) + " at" + vb::Str(c.X) + "," + vb::Trim(vb::Str(c.Y)) + " facing" +
                    vb::Str(c.Facing) + " guild" + vb::Str(c.Guild) + " exp" + vb::Str(c.Experience);
    for (long g = c.Guilds.LBound(); g <= c.Guilds.UBound(); ++g)
        if (c.Guilds(g).Level > 0)
            s += " [guild" + vb::Str(g) + " level" + vb::Str(c.Guilds(g).Level) + " exp" +
                 vb::Str(c.Guilds(g).Experience) + "]";
    for (long i = c.Items.LBound(); i <= c.Items.UBound(); ++i) {
        const CharItem& it = c.Items(i);
        if (it.Item <= 0) continue;
        // An item number above the table's end is written as the number itself, so the table is
        // not read out of bounds.
        s += " {" + (it.Item <= gudtItems.UBound() ? vb::Trim(gudtItems(it.Item).Name) : vb::Trim(vb::Str(it.Item)));
        if (it.Equipped) s += " worn";
        s += "}";
    }
    return s;
}

}  // namespace

bool kelScriptRequested() { return !variable("KELDAR_SCRIPT").empty(); }

void kelPrepareScriptRun() {
    const std::string script = variable("KELDAR_SCRIPT");
    std::string transcript = variable("KELDAR_TRANSCRIPT");
    if (transcript.empty()) transcript = script + ".out";
    std::string text;
    try {
        text = vb::readWholeFile(script);
    } catch (const vb::Error& e) {
        std::cerr << "KELDAR-SCRIPT cannot read " << script << ": " << e.Description << std::endl;
        std::_Exit(3);
    }
    kelPrepareScriptPlay(text, transcript);
}

vb::script::Player& kelPrepareScriptPlay(const std::string& text, const std::string& transcript) {
    // Done before the program starts, so that its first look at the time or the random start
    // already gets the fixed one.
    vb::clock::setManual(vb::CDate("3/14/2026 9:00:00 AM"));
    vb::FixRandomizeSeed(true);
    ScriptRun& r = run();
    r.sound = std::make_shared<dws::RecordingBackend>();
    dws::setBackend(r.sound);
    r.player = std::make_shared<vb::script::Player>(text, transcript);
    vb::script::Player& p = *r.player;
    // Recorded sounds are taken just before another line is written, so they stand ahead of it in
    // the transcript.
    p.beforeWrite = [&r] {
        for (const std::string& line : r.sound->take()) r.player->write("sound " + withoutFolder(line));
    };
    // Sounds end between steps, as they would have by the time a player acts again.
    p.afterStep = [&r] { r.sound->finishAllPlays(); };
    p.commands["state"] = [&p](const std::vector<std::string>&) { p.write(stateLine()); };
    p.commands["seed"] = [&p](const std::vector<std::string>& w) {
        if (w.empty()) p.fail("seed needs a number");
        vb::Randomize(std::atof(w[0].c_str()));
    };
    p.commands["setting"] = [&p](const std::vector<std::string>& w) {
        if (w.empty()) p.fail("setting needs a name");
        p.write("setting " + w[0] + " = " + regGetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, w[0], REG_SZ));
    };
    kelSetMessageRecorder([&p](const std::string& line) { p.write("message " + line); });
    kelSetCombatMessageRecorder([&p](const std::string& line, vb::Integer type) {
        // Type 0 gives "combat text", type 2 gives "combat(2) text".
        p.write("combat" + (type ? "(" + std::to_string(type) + ")" : std::string()) + " " + line);
    });
    vb::setDialogDriver(r.player);
    // The program may end from a step (its Exit button): the steps after it are then never played.
    vb::setEndHandler([] {
        ScriptRun& r = run();
        if (r.player && !r.player->finished()) r.player->fail("the program ended before the script did");
        if (r.player) r.player->write("end");
        std::exit(0);
    });
    return p;
}

void kelPlayScript() {
    run().player->run();
    kelEndProgram();
}

int kelRunScriptedProgram(int& argc, char** argv, const std::function<void()>& prepare) {
    // The command line is stored first, and the preparation comes before kelStartProgram, which
    // would otherwise run with the real clock and sound.
    auto start = [&] {
        vb::setCommand(argc, argv);
        prepare();
        kelStartProgram();
    };
    return vb::runApplication(argc, argv, start, [] { kelPlayScript(); });
}

}  // namespace keldar
