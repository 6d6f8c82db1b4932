#include "game/common/stored_value.h"

#include <gtest/gtest.h>

namespace {

using engine::storage::Json;

TEST(StoredValueTest, FlagsReadAsTheStoredTextSays) {
    const struct {
        Json value;
        bool expected;
    } cases[] = {
        {"true", true}, {"false", false}, {"TRUE", true},   {" False ", false},
        {"yes", true},  {"0", true},      {"", false},      {"  ", true},
        {true, true},   {false, false},   {nullptr, false}, {Json::array(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(game::ReadFlag(&c.value), c.expected) << c.value.dump();
    }
    EXPECT_FALSE(game::ReadFlag(nullptr));
}

}  // namespace
