#pragma once
// Forms tests: the world reset around each, scripted dialogs, a screen of a known size, and every
// form unloaded afterwards.
#include <gtest/gtest.h>

#include <memory>

#include "platform/forms/forms.h"
#include "platform/forms/testing.h"
#include "platform/vb/datetime.h"
#include "tests/support/rules/world_reset.h"

namespace keldar::test {

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetWorld();
        dialogs = std::make_shared<vb::ScriptedDialogs>();
        vb::setDialogDriver(dialogs);
        vb::Screen.setSizePixels(1024, 768);
    }
    void TearDown() override {
        vb::unloadAllForms();
        vb::testing::flush();
        EXPECT_FALSE(vb::lastUnhandledError().has_value())
            << "a handler failed: " << (vb::lastUnhandledError() ? vb::lastUnhandledError()->Description : "");
        resetWorld();
    }
    std::shared_ptr<vb::ScriptedDialogs> dialogs;
};

}  // namespace keldar::test
