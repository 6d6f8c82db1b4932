// A failed assertion stops the program with its message, after the hook that keeps what the
// run was writing; a hook that asserts itself does not run again.

#include "engine/core/assert.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace engine {
namespace {

void SayKept() {
    std::fprintf(stderr, "the recording is kept\n");
}

void AssertAgain() {
    std::fprintf(stderr, "hook ran\n");
    KESTROVA_ASSERT(false, "inside the hook");
}

TEST(AssertDeathTest, TheHookRunsAfterTheMessageAndBeforeTheStop) {
    EXPECT_DEATH(
        {
            SetAssertionHook(SayKept);
            KESTROVA_ASSERT(1 + 1 == 3, "arithmetic");
        },
        "Kestrova assertion failed: arithmetic \\(1 \\+ 1 == 3\\) at .*assert_test.cpp:[0-9]+\n"
        "the recording is kept\n");
    EXPECT_DEATH(
        {
            SetAssertionHook(AssertAgain);
            KESTROVA_ASSERT(false, "first");
        },
        "first.*\nhook ran\nKestrova assertion failed: inside the hook");
}

TEST(AssertDeathTest, WithoutAHookTheMessageIsTheLastWord) {
    SetAssertionHook(nullptr);
    EXPECT_DEATH(KESTROVA_ASSERT(false, "alone"), "Kestrova assertion failed: alone");
}

}  // namespace
}  // namespace engine
