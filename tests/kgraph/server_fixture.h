#pragma once
// A game folder with the built server library and registration tool in it, its own registry
// store, and a way to run the folder's programs as the game would (argument lists, the same
// store) and read what they printed.
#include <string>
#include <vector>

#include "platform/com/automation.h"
#include "tests/support/game_folder.h"

namespace keldar::test {

struct ToolRun {
    int status = -1;             // the exit status; -1 when it did not start or end normally
    std::string output;          // what it wrote to standard output and standard error
    std::string standardOutput;  // what it wrote to standard output alone
};

class ServerFolderTest : public GameFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a program with arguments (no shell; a bare name is found on PATH), waiting for it to end.
    ToolRun run(const std::string& program, const std::vector<std::string>& args) const;
    ToolRun regsvr32(const std::vector<std::string>& args) const { return run(path("REGSVR32"), args); }
    std::string library() const { return path("DATA/KGRAPH32.DLL"); }
    // Registers the folder's library and creates the server object through the registry.
    com::Object registeredServer();
    // The default value of a key of the classes hive ("" when missing).
    std::string classesValue(const std::string& key) const;

    com::StdPicture graphic(const com::Variant& index, const com::Variant& format);
    std::string text(const com::Variant& index);

    com::Object server;
};

// The build folder's programs that are not part of the game folder (kgraphdump).
std::string buildFolder();

}  // namespace keldar::test
