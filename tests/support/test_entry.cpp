// Test entry: widgets run on Qt's offscreen platform and dialogs are scripted, so nothing blocks.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/rules/world_reset.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Every test case runs in a process of its own; a runtime folder left behind by each would
    // pile up by the thousand in /tmp.
    static char dir[] = "/tmp/keldar-runtime-XXXXXX";
    bool madeRuntime = false;
    if (!getenv("XDG_RUNTIME_DIR") && mkdtemp(dir)) {
        setenv("XDG_RUNTIME_DIR", dir, 0);
        madeRuntime = true;
    }
    int rc = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        // Before any test: the world reset keeps the values every global starts with.
        keldar::test::resetWorld();
        rc = RUN_ALL_TESTS();
    }
    if (madeRuntime) std::filesystem::remove_all(dir);
    return rc;
}
