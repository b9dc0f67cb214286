#pragma once
// The rules' test fixture: a game folder and settings store of its own in a fresh temporary
// directory, the world put back before and after, the boxes scripted and the windows' notices
// recorded, so nothing is shown and no test touches the build's files or another test's.
// vb::End() throws vb::ProgramEnd inside it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/vb/dialogs.h"
#include "platform/vb/end.h"
#include "tests/support/rules/recording_notices.h"

namespace keldar::test {

class FolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The temporary game folder (no trailing separator) and a path inside it.
    const std::string& folder() const { return folder_; }
    std::string path(const std::string& relative) const { return folder_ + "/" + relative; }
    // Copies the built game folder's fixed files (DATA, MUSIC, help) into the temporary folder.
    void copyBuiltGame();
    void writeFile(const std::string& relative, const std::string& bytes) const;
    std::string readFile(const std::string& relative) const;
    bool exists(const std::string& relative) const;

    // The boxes shown, and what the rules told the windows and asked of them.
    std::shared_ptr<vb::ScriptedBoxes> dialogs;
    std::shared_ptr<RecordingNotices> notices;
    // The message boxes shown so far: their texts, or "title<between>text" when given a separator.
    std::vector<std::string> messageBoxes(const char* between = nullptr) const;

    // True when the body ended the program (vb::End, which throws vb::ProgramEnd here).
    template <class Body>
    static bool endsTheProgram(Body&& body) {
        try {
            body();
        } catch (const vb::ProgramEnd&) { return true; }
        return false;
    }

    // Installs the box driver and the notices' receiver before the game is initialised; the
    // windows' fixture puts the windows' own in their place.
    virtual void installDrivers();

private:
    std::string folder_;
};

// The built game folder (build/game) and the source tree.
std::string builtGameFolder();
// The files the build made in that folder, relative to it (the build's game-files.txt beside it).
std::vector<std::string> builtGameFiles();
std::string sourceFolder();

}  // namespace keldar::test
