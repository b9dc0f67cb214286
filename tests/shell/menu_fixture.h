#pragma once
// The main window and its dialogs in a game folder of their own: the built game's data, the
// tables loaded, a 1024 x 768 screen, scripted dialogs and a stopped clock. Every window is
// unloaded afterwards.
#include <gtest/gtest.h>

#include <string>

#include "characters/game_state.h"
#include "charwindows/frmInteract.h"
#include "platform/forms/forms.h"
#include "platform/forms/testing.h"
#include "platform/vb/vb.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/data_loader.h"
#include "startup/globals.h"
#include "startup/registry_settings.h"
#include "tests/support/game_folder.h"
#include "tests/support/rules/built_tables.h"

namespace keldar::test {

class MenuTest : public GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        copyBuiltGame();
        vb::Screen.reset();
        vb::Screen.setSizePixels(1024, 768);
        vb::clearLastUnhandledError();
        loadBuiltTables();
    }
    void TearDown() override {
        // As in the orderly shut-down: the main window closes without its exit question.
        gbEnding = true;
        vb::unloadAllForms();
        gbEnding = false;
        vb::testing::flush();
        vb::Screen.reset();
        EXPECT_FALSE(vb::lastUnhandledError().has_value())
            << "a handler failed: " << (vb::lastUnhandledError() ? vb::lastUnhandledError()->Description : "");
        GameFolderTest::TearDown();
    }

    // The character stored in a record of the character file.
    Character stored(long record) const {
        Character c;
        int f = vb::FreeFile();
        vb::Open(gsBasePath + "DATA\\KDATA4.KEL", vb::Mode::Random, f, kCharRecordLength);
        vb::Get(f, record, c);
        vb::Close(f);
        return c;
    }

    // The next questions' answers: a typed text, "<cancel>", or for a list "=Name" to choose it.
    void answers(std::initializer_list<std::string> list) {
        for (const std::string& a : list)
            dialogs->onModal("frmInteract", [a](vb::Form& f) {
                auto& q = static_cast<frmInteractForm&>(f);
                if (a == "<cancel>") {
                    vb::testing::click(q.cmdCancel);
                } else if (!a.empty() && a[0] == '=') {
                    q.cmbCharacter.setText(a.substr(1));
                    vb::testing::click(q.cmdOK);
                } else {
                    vb::testing::type(q.txtQuestion, a);
                    vb::testing::click(q.cmdOK);
                }
            });
    }

    // The welcome of the first start was seen before.
    void notFirstRun() { regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "NotFirstTime", REG_SZ, "True"); }

    // The boxes shown so far, as "title|text" (message boxes) or "Form|name" (modal windows).
    std::vector<std::string> shownBoxes() const {
        std::vector<std::string> out;
        for (const auto& b : dialogs->shown) {
            if (b.kind == "MsgBox") out.push_back(b.title + "|" + b.prompt);
            else if (b.kind == "Form") out.push_back("Form|" + b.prompt);
        }
        return out;
    }
};

}  // namespace keldar::test
