/*
 * Builds and clears away the temporary game folder that each test runs in, and copies the built
 * game into it on request. SetUp resets the rules' globals first, then points the settings store,
 * the application path and gsBasePath at the new folder, installs the drivers and finally calls
 * kelInitialize. The file helpers resolve relative names against the same folder_. TearDown resets
 * the globals again before it deletes the folder.
 */
#include "tests/support/rules/folder_test.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/vb/vb.h"
#include "platform/win32/registry.h"
#include "startup/globals.h"
#include "startup/notices.h"
#include "startup/vocabulary.h"
#include "tests/support/rules/world_reset.h"

namespace fs = std::filesystem;

namespace keldar::test {

std::string builtGameFolder() {
    // A variable that is set but empty counts as unset, so the path compiled in is used.
    if (const char* d = std::getenv("KELDAR_GAME_DIR"); d && *d) return d;
    return KELDAR_TEST_GAME_DIR;
}

std::string sourceFolder() {
    if (const char* d = std::getenv("KELDAR_SOURCE_DIR"); d && *d) return d;
    return KELDAR_TEST_SOURCE_DIR;
}

void FolderTest::SetUp() {
    // What an earlier test (or a plain TEST without a fixture) left behind is put back first.
    resetRules();
    std::string tmpl = (fs::temp_directory_path() / "keldar-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's, so it needs the string's own writable
    // buffer.
    char* made = ::mkdtemp(tmpl.data());
    // A fatal assertion leaves SetUp with folder_ still empty, which is why TearDown checks for
    // that before removing anything.
    ASSERT_NE(made, nullptr);
    folder_ = made;
    fs::create_directories(folder_ + "/DATA");
    fs::create_directories(folder_ + "/registry");
    win32::registry::setStoreFolder(folder_ + "/registry");
    vb::App::setPath(folder_);
    vb::FixRandomizeSeed(true);
    // Paths are built by plain concatenation, as in gsBasePath + "DATA\\KGRAPH32.DLL", so this one
    // ends in a separator while folder_ does not.
    gsBasePath = folder_ + "\\";
    gbDebugFile = true;
    // After resetRules, which puts in its own dialog driver and clears the notices, and before
    // kelInitialize, so that both are in place while it runs.
    installDrivers();
    kelInitialize();
}

void FolderTest::installDrivers() {
    dialogs = std::make_shared<vb::ScriptedBoxes>();
    vb::setDialogDriver(dialogs);
    notices = std::make_shared<RecordingNotices>();
    kelSetNotices(notices);
}

void FolderTest::TearDown() {
    // Every global would otherwise carry its value into the next test.
    resetRules();
    std::error_code ec;
    // Any value of the variable, even an empty one, keeps the folder. The error code makes a
    // failed removal silent instead of an exception.
    if (!folder_.empty() && std::getenv("KELDAR_KEEP_TEST_FOLDERS") == nullptr) fs::remove_all(folder_, ec);
}

std::vector<std::string> FolderTest::messageBoxes(const char* between) const {
    std::vector<std::string> out;
    // With between ": ", a box titled "Keldar II" saying "Saved" gives "Keldar II: Saved"; with
    // null it gives "Saved".
    for (const vb::ShownBox& b : dialogs->shown)
        if (b.kind == "MsgBox") out.push_back(between ? b.title + between + b.prompt : b.prompt);
    return out;
}

std::vector<std::string> builtGameFiles() {
    // For build/game this is build/game-files.txt. With a trailing slash, parent_path would give
    // build/game itself and the list would be sought inside it.
    const fs::path list = fs::path(builtGameFolder()).parent_path() / "game-files.txt";
    std::ifstream in(list);
    std::vector<std::string> files;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) files.push_back(line);
    return files;
}

// Only what the build made: a world a game played in the build's folder stays out of the test.
void FolderTest::copyBuiltGame() {
    const fs::path from = builtGameFolder();
    const std::vector<std::string> files = builtGameFiles();
    // A list that can't be opened also comes back empty, and is caught here. The assertion returns
    // from this function only, not from the test that called it.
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

void FolderTest::writeFile(const std::string& relative, const std::string& bytes) const {
    fs::create_directories(fs::path(path(relative)).parent_path());
    std::ofstream out(path(relative), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A missing file reads as an empty string, the same as an empty file; exists() tells them apart.
std::string FolderTest::readFile(const std::string& relative) const {
    std::ifstream in(path(relative), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool FolderTest::exists(const std::string& relative) const { return fs::exists(path(relative)); }

}  // namespace keldar::test
