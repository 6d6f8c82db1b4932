/*
 * Clicks an advert button's handler with a store link inside a local engine and checks that the
 * application opened exactly that one address, unchanged.
 */
#include "game/adverts/other_game_ad.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace game {
namespace {

TEST(OtherGameAD, OpensTheLinkItsButtonPasses) {
    engine::Engine engine;
    auto& ad = engine::GameObject::Create("btnOtherGame").AddComponent<OtherGameAD>();
    ad.OtherGameADOnClick("market://details?id=com.example.other");
    EXPECT_EQ(engine::Application::openedURLs(),
              std::vector<std::string>{"market://details?id=com.example.other"});
}

}  // namespace
}  // namespace game
