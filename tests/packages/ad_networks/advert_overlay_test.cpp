// The advert on screen with the UI module installed: above the game's
// canvases, counting down, and its close control leaves the advert early.

#include "packages/ad_networks/advert_overlay.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "packages/ad_networks/ad_network_host.h"
#include "packages/ad_networks/rewarded_ad.h"
#include "tests/support/ui_canvas.h"

namespace ad_networks {
namespace {

// A delay of 1.5 s serves both the load, 90 frames at 60 a second, and the length of the advert.
// Closing after 40 of its frames therefore cuts it short, and no reward may appear among the
// events.
TEST(AdvertOverlay, CountsDownAndClosingEarlyIsASkip) {
    testing_support::UiWorld world;
    AdBehaviour behaviour;
    behaviour.delay = 1.5;
    AdNetworkHost::Get().SetDefaults(Network::First, behaviour);
    std::vector<std::string> events;
    RewardedAd ad("pub-1234567890123456/1234567890");
    ad.OnAdOpening = [&] { events.push_back("opening"); };
    ad.OnUserEarnedReward = [&](Reward) { events.push_back("reward"); };
    ad.OnAdClosed = [&] { events.push_back("closed"); };
    ad.LoadAd({});
    world.engine.RunFrames(90);
    ASSERT_TRUE(ad.IsLoaded());
    EXPECT_FALSE(engine::GameObject::Find("AdvertOverlay"));

    ASSERT_EQ(ad.Show(), std::nullopt);
    const auto overlay = engine::GameObject::Find("AdvertOverlay");
    ASSERT_TRUE(overlay);
    const auto countdown = overlay->GetComponent<AdvertOverlay>()->txtCountdown;
    // All 1.5 s are left here and read as 2; after 40 frames 1.5 - 40/60 = 0.83 s are left and
    // read as 1. Cutting the fraction off would give 1 and then 0.
    EXPECT_EQ(countdown->text(), "Reward in 2 s");
    world.engine.RunFrames(40);
    EXPECT_EQ(countdown->text(), "Reward in 1 s");
    EXPECT_EQ(events, std::vector<std::string>{"opening"});

    engine::GameObject::Find("btnCloseAdvert")
        ->GetComponent<engine::ui::Button>()
        ->onClick.Invoke();
    // The close is carried out by the next frame. The overlay handle then tests false because its
    // object has been destroyed.
    world.engine.RunFrame();
    EXPECT_FALSE(overlay) << "taken down with the advert";
    EXPECT_FALSE(AdNetworkHost::Get().advertShowing());
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
}

}  // namespace
}  // namespace ad_networks
