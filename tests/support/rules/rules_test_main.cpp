// The rules' test entry: no window system; boxes are scripted and notices recorded by the fixture.
#include <gtest/gtest.h>

#include "tests/support/rules/world_reset.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Before any test: the world reset keeps the values every global starts with.
    keldar::test::resetRules();
    return RUN_ALL_TESTS();
}
