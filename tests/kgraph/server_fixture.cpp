/*
 * Gives each test a game folder with the built library in it, runs tools there as child processes,
 * and calls the server late-bound. The child gets the test's own registry store through its
 * environment, so what REGSVR32 writes is what classesValue and CreateObject look up. graphic and
 * text call through the shared member server, which has to be set first.
 */
#include "tests/kgraph/server_fixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "platform/win32/registry.h"

extern char** environ;

namespace keldar::test {

void ServerFolderTest::SetUp() {
    GameFolderTest::SetUp();
    copyBuiltGame();
    ASSERT_TRUE(exists("DATA/KGRAPH32.DLL")) << "the build has not made DATA/KGRAPH32.DLL";
    ASSERT_TRUE(exists("REGSVR32")) << "the build has not made REGSVR32";
}

// The order matters: the object goes first, then the library it came from, and only then the
// folder holding the file.
void ServerFolderTest::TearDown() {
    server = com::Object();
    com::FreeUnusedLibraries();
    GameFolderTest::TearDown();
}

// Waits for the tool to end. If it cannot be started or is ended by a signal, status keeps its
// initial value.
ToolRun ServerFolderTest::run(const std::string& program, const std::vector<std::string>& args) const {
    ToolRun result;
    std::vector<std::string> argText{program};
    argText.insert(argText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers reach into argText, which must not change until the spawn.
    for (auto& a : argText) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText;
    // An inherited setting is left out, so that the one added below is the only one; 20 is the
    // length of the name with its equals sign.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "KELDAR_REGISTRY_DIR=", 20) != 0) envText.emplace_back(*e);
    envText.push_back("KELDAR_REGISTRY_DIR=" + win32::registry::storeFolder());
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    const std::string out = path("tool-output.txt"), err = path("tool-errors.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    // A bare name is looked up on PATH (outside tools such as ImageMagick's identify).
    int r = program.find('/') == std::string::npos
                ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data())
                : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (r != 0) return result;
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    result.standardOutput = readFile("tool-output.txt");
    result.output = result.standardOutput + readFile("tool-errors.txt");
    return result;
}

com::Object ServerFolderTest::registeredServer() {
    ToolRun r = regsvr32({"/s", library()});
    EXPECT_EQ(r.status, 0) << r.output;
    return com::CreateObject("KeldarGraphicServer32.Interface");
}

// Reads the key's default value; a key that cannot be opened gives "".
std::string ServerFolderTest::classesValue(const std::string& key) const {
    win32::HKEY k = 0;
    if (win32::RegOpenKeyEx(win32::HKEY_CLASSES_ROOT, key, 0, win32::KEY_READ, &k) != win32::ERROR_SUCCESS) return "";
    std::string data;
    int type = 0;
    win32::RegQueryValueEx(k, "", &type, &data);
    win32::RegCloseKey(k);
    return data;
}

com::StdPicture ServerFolderTest::graphic(const com::Variant& index, const com::Variant& format) {
    return server.Invoke("GetGraphic", {index, format}).picture();
}

std::string ServerFolderTest::text(const com::Variant& index) { return com::CStr(server.Invoke("GetString", {index})); }

std::string buildFolder() { return std::filesystem::path(builtGameFolder()).parent_path().string(); }

}  // namespace keldar::test
