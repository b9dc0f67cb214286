/*
 * Checks that vb::Str keeps a blank where the sign would stand, so 5 becomes " 5".
 */
#include <gtest/gtest.h>

#include "platform/vb/vb.h"

TEST(Runtime, StrHasLeadingBlank) { EXPECT_EQ(vb::Str(5), " 5"); }
