#include "tests/support/game_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "characters/game_state.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/sound/recording_backend.h"
#include "platform/vb/vb.h"
#include "platform/win32/registry.h"
#include "shell/window_notices.h"
#include "startup/globals.h"
#include "startup/vocabulary.h"

namespace fs = std::filesystem;

namespace keldar::test {

std::string builtGameFolder() {
    if (const char* d = std::getenv("KELDAR_GAME_DIR"); d && *d) return d;
    return KELDAR_TEST_GAME_DIR;
}

std::string sourceFolder() {
    if (const char* d = std::getenv("KELDAR_SOURCE_DIR"); d && *d) return d;
    return KELDAR_TEST_SOURCE_DIR;
}

void GameFolderTest::SetUp() {
    std::string tmpl = (fs::temp_directory_path() / "keldar-test-XXXXXX").string();
    char* made = ::mkdtemp(tmpl.data());
    ASSERT_NE(made, nullptr);
    folder_ = made;
    fs::create_directories(folder_ + "/DATA");
    fs::create_directories(folder_ + "/registry");
    win32::registry::setStoreFolder(folder_ + "/registry");
    vb::App::setPath(folder_);
    vb::Reset();
    vb::clock::useSystem();
    vb::SeedRnd(0x50000);
    vb::FixRandomizeSeed(true);
    vb::ScriptRnd({});
    gsBasePath = folder_ + "\\";
    gbDebug = false;
    gbDebugFile = true;
    gbInGame = false;
    dialogs = std::make_shared<vb::ScriptedDialogs>();
    vb::setDialogDriver(dialogs);
    // No test opens an audio device unless it asks for one.
    dws::setBackend(std::make_shared<dws::RecordingBackend>());
    vb::setEndHandler([] { throw vb::ProgramEnd{}; });
    kelInstallWindowNotices();
    kelInitialize();
}

void GameFolderTest::TearDown() {
    // Default instances would otherwise carry a window from one test into the next.
    vb::unloadAllForms();
    vb::Screen.reset();
    vb::Reset();
    vb::clock::useSystem();
    vb::FixRandomizeSeed(false);
    vb::setDialogDriver(nullptr);
    vb::setEndHandler(nullptr);
    win32::registry::setStoreFolder("");
    std::error_code ec;
    if (!folder_.empty() && std::getenv("KELDAR_KEEP_TEST_FOLDERS") == nullptr) fs::remove_all(folder_, ec);
}

std::vector<std::string> builtGameFiles() {
    const fs::path list = fs::path(builtGameFolder()).parent_path() / "game-files.txt";
    std::ifstream in(list);
    std::vector<std::string> files;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) files.push_back(line);
    return files;
}

// Only what the build made: a world a game played in the build's folder stays out of the test.
void GameFolderTest::copyBuiltGame() {
    const fs::path from = builtGameFolder();
    const std::vector<std::string> files = builtGameFiles();
    ASSERT_FALSE(files.empty()) << "no list of the built game's files beside " << from;
    for (const std::string& f : files) {
        const fs::path to = fs::path(folder_) / f;
        fs::create_directories(to.parent_path());
        fs::copy_file(from / f, to, fs::copy_options::overwrite_existing);
    }
    // The sanitized test run plays its own sanitized build of the program.
    if (const char* program = std::getenv("KELDAR_TEST_PROGRAM"); program && *program)
        fs::copy_file(program, fs::path(folder_) / "keldar2", fs::copy_options::overwrite_existing);
}

void GameFolderTest::writeFile(const std::string& relative, const std::string& bytes) const {
    fs::create_directories(fs::path(path(relative)).parent_path());
    std::ofstream out(path(relative), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string GameFolderTest::readFile(const std::string& relative) const {
    std::ifstream in(path(relative), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool GameFolderTest::exists(const std::string& relative) const { return fs::exists(path(relative)); }

}  // namespace keldar::test
