#pragma once
// Forms tests: scripted dialogs, a screen of a known size, and every form unloaded afterwards.
#include <gtest/gtest.h>

#include <memory>

#include "platform/forms/forms.h"
#include "platform/forms/testing.h"
#include "platform/vb/datetime.h"

namespace keldar::test {

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialogs = std::make_shared<vb::ScriptedDialogs>();
        vb::setDialogDriver(dialogs);
        vb::Screen.reset();
        vb::Screen.setSizePixels(1024, 768);
        vb::clearLastUnhandledError();
    }
    void TearDown() override {
        vb::unloadAllForms();
        vb::testing::flush();
        vb::clock::useSystem();
        vb::Screen.reset();
        vb::setDialogDriver(nullptr);
        EXPECT_FALSE(vb::lastUnhandledError().has_value())
            << "a handler failed: " << (vb::lastUnhandledError() ? vb::lastUnhandledError()->Description : "");
    }
    std::shared_ptr<vb::ScriptedDialogs> dialogs;
};

}  // namespace keldar::test
