// What a world played for years costs: start-up and the windows that list what has piled up, each
// at sizes up to the largest the files allow, so the curve shows. Every benchmark runs on a started
// game (the built game folder copied, the program's start done in-process) whose files were filled
// beforehand with the game's own writers.
//   - stored characters: start-up, the Load list and the Character List with 1, 100 and 1,000;
//   - the guild log window with 100, 10,000 and 32,767 entries (its 16-bit count's limit), all of
//     the guild shown;
//   - the tavern with 100, 1,000 and 8,191 news (the index's limit): its opening, which lists the
//     newest eleven, and the listing of all the others that its timer then does;
//   - the library window with none, half and every monster of the tables recorded.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/game_copy.h"
#include "characters/game_state.h"
#include "charwindows/frmCharList.h"
#include "charwindows/frmInteract.h"
#include "guilds/guild_log.h"
#include "guilds/library_file.h"
#include "guilds/news.h"
#include "guilds/windows/frmCityTavern.h"
#include "guilds/windows/frmGuildLog.h"
#include "guilds/windows/frmLibrary.h"
#include "platform/forms/testing.h"
#include "platform/vb/datetime.h"
#include "platform/vb/files.h"
#include "platform/vb/vb.h"
#include "startup/character_file.h"
#include "startup/data_files.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"
#include "startup/windows/startup_shutdown.h"

namespace {

using keldar::bench::GameCopy;
using vb::Integer;

// A started game of its own; the files are filled after the first start, which makes them.
struct StartedGame {
    GameCopy copy;
    StartedGame() {
        keldar::bench::setUpRun();
        copy.use();
        keldar::Main();
    }
    ~StartedGame() { keldar::bench::tearDownRun(); }
    // Starts again on the filled files, as a later start of the program does.
    void restart() {
        keldar::bench::tearDownRun();
        keldar::Main();
    }
};

std::string numbered(const char* stem, long i) {
    std::string n = std::to_string(i);
    return stem + std::string(4 - std::min<std::size_t>(4, n.size()), '0') + n;
}

// n characters in the character file, as the game stores them, in the city with full hits.
void storeCharacters(long n) {
    {
        keldar::CharFile file;
        vb::Put(file.number(), 1, std::string(keldar::kelVersionStamp));
        for (long i = 0; i < n; ++i) {
            keldar::Character c;
            c.Name = numbered("Hero", i);
            c.Hits = c.MaxHits = 20;
            c.Area = -1;
            c.Carrying = -1;
            for (long k = 0; k <= 4; ++k) c.Companions(k).Monster = -1;
            for (long q = 0; q <= 9; ++q) c.QuickSlots(q) = -1;
            c.Gold = vb::Currency(100 + i);
            file.write(3 + i, c);
        }
        file.setCount(static_cast<Integer>(n));
    }
    keldar::kelmazGetChars();
}

void BM_StartWithStoredCharacters(benchmark::State& state) {
    StartedGame game;
    storeCharacters(state.range(0));
    game.restart();
    for (auto _ : state) {
        state.PauseTiming();
        keldar::bench::tearDownRun();
        state.ResumeTiming();
        keldar::Main();
    }
}
BENCHMARK(BM_StartWithStoredCharacters)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The main menu's Load list: the question window listing every stored character.
void BM_LoadListWithStoredCharacters(benchmark::State& state) {
    StartedGame game;
    storeCharacters(state.range(0));
    for (auto _ : state) {
        keldar::frmInteractForm& f = keldar::frmInteract.get();
        f.setCaption("Load Character");
        f.lblQuestion.setCaption("Load which character?");
        f.setTag("LOADCHAR");
        f.msMode = "LOADCHAR";
        f.Show(vb::vbModeless);
        vb::testing::flush();
        benchmark::DoNotOptimize(f.cmbCharacter.ListCount());
        state.PauseTiming();
        keldar::frmInteract.Unload();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadListWithStoredCharacters)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_CharacterListWithStoredCharacters(benchmark::State& state) {
    StartedGame game;
    storeCharacters(state.range(0));
    for (auto _ : state) {
        keldar::frmCharList->Show(vb::vbModeless);
        vb::testing::flush();
        benchmark::DoNotOptimize(keldar::frmCharList->lstCharacters.ListCount());
        state.PauseTiming();
        keldar::frmCharList.Unload();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CharacterListWithStoredCharacters)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_GuildLogWindow(benchmark::State& state) {
    StartedGame game;
    const std::string log = keldar::kelDataPath("KDATA9.KEL");
    if (keldar::FileExists(log)) vb::Kill(log);
    std::vector<keldar::GuildLogEntry> entries;
    const vb::Long today = vb::DayNumber(vb::Today());
    for (long i = 0; i < state.range(0); ++i)
        entries.push_back(
            {1, static_cast<vb::Long>(today - (state.range(0) - i) / 10),
             numbered("Hero", i % 1000) + " has attained level " + std::to_string(i % 40 + 2) + " in the guild."});
    keldar::kelAppendGuildLogEntries(entries);
    for (auto _ : state) {
        keldar::frmGuildLog->setTag("1");
        keldar::frmGuildLog->Show(vb::vbModeless);
        vb::testing::flush();
        benchmark::DoNotOptimize(keldar::frmGuildLog->lstLog.ListCount());
        state.PauseTiming();
        keldar::frmGuildLog.Unload();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GuildLogWindow)->Arg(100)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);

// A started game with n news and one character standing in the city as the party.
struct NewsWorld {
    StartedGame game;
    explicit NewsWorld(long n) {
        for (const char* name : {"KDATA24.KEL", "KDATA25.KEL"})
            if (keldar::FileExists(keldar::kelDataPath(name))) vb::Kill(keldar::kelDataPath(name));
        for (long i = 0; i < n; ++i) {
            std::string text =
                numbered("Hero", i % 1000) + " was seen leaving the city for the third level of the maze.";
            keldar::kelAddNewsEntry(text);
        }
        storeCharacters(1);
        keldar::kelcharLoad("Hero0000", "", 0, true);
        keldar::giActiveChar = keldar::giCurrentChar = 0;
    }
};

void BM_TavernOpens(benchmark::State& state) {
    NewsWorld world(state.range(0));
    for (auto _ : state) {
        keldar::frmCityTavern->Show();
        vb::testing::flush();
        benchmark::DoNotOptimize(keldar::frmCityTavern->lstNews.ListCount());
        state.PauseTiming();
        keldar::frmCityTavern.Unload();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TavernOpens)->Arg(100)->Arg(1000)->Arg(8191)->Unit(benchmark::kMillisecond);

// Every news listed: the opening and then every tick of the loading timer, run at once.
void BM_TavernListsAllNews(benchmark::State& state) {
    NewsWorld world(state.range(0));
    for (auto _ : state) {
        keldar::frmCityTavernForm& t = *keldar::frmCityTavern;
        t.Show();
        while (t.timLoadNews.isRunning()) t.timLoadNews_Timer();
        vb::testing::flush();
        benchmark::DoNotOptimize(t.lstNews.ListCount());
        state.PauseTiming();
        keldar::frmCityTavern.Unload();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TavernListsAllNews)->Arg(100)->Arg(1000)->Arg(8191)->Unit(benchmark::kMillisecond);

// The library window listing the monsters recorded: none, half, or every one of the tables.
void BM_LibraryWindow(benchmark::State& state) {
    StartedGame game;
    const long percent = state.range(0);
    for (Integer d = 0; d < keldar::giNumMonsters; ++d) {
        keldar::LibraryEntry e;
        keldar::kelGetLibraryEntry(d, 0, e);
        e.Knowledge = static_cast<Integer>(d * 100 < percent * keldar::giNumMonsters ? 4 : -1);
        keldar::kelWriteLibraryEntry(d, 0, e);
    }
    for (auto _ : state) {
        keldar::frmLibrary->Show(vb::vbModeless);
        vb::testing::flush();
        benchmark::DoNotOptimize(keldar::frmLibrary->lstList.ListCount());
        state.PauseTiming();
        keldar::frmLibrary.Unload();
        state.ResumeTiming();
    }
    state.counters["monsters"] = keldar::giNumMonsters;
}
BENCHMARK(BM_LibraryWindow)->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
