// The pause key is Escape unless the spawn-by-ID tool has Escape; the game ships without it.

#include "game/gameplay/pause_key.h"

#include <gtest/gtest.h>

namespace {

TEST(PauseKey, EscapeUnlessTheSpawnIdToolHasIt) {
    EXPECT_EQ(game::PauseKey(false), engine::KeyCode::Escape);
    EXPECT_EQ(game::PauseKey(true), engine::KeyCode::P);
    EXPECT_FALSE(game::SpawnIdToolOwnsEscape());
    EXPECT_EQ(game::PauseKey(), engine::KeyCode::Escape);
}

}  // namespace
