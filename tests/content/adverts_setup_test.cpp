// The advert controller as the menu ships it: on the kept "GameManager" with
// the run's one wallet pair, so a reward asked for after scene changes still
// reaches the wallets and the store.

#include "content/adverts_setup.h"

#include <gtest/gtest.h>

#include "content/game_content.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/adverts/ads_manager.h"
#include "game/state/global_value.h"
#include "packages/ad_networks/ad_network_host.h"
#include "tests/support/game_world.h"

namespace {

TEST(AdvertsSetup, ARewardAfterTwoSceneChangesReachesTheWalletsOfTheWholeRun) {
    testing_support::GameWorld world;
    ASSERT_EQ(content::Install(), std::nullopt);
    engine::SceneManager::Register("Elsewhere", [] { engine::GameObject::Create("Ground"); });
    engine::SceneManager::LoadScene("MainMenu");
    world.engine().RunFrames(2);
    const engine::Ref<game::AdsManager> ads = game::AdsManager::Instence;
    ASSERT_TRUE(ads);
    EXPECT_EQ(ads->gameObject().name(), "GameManager");
    EXPECT_TRUE(ads->gameObject().isKeptAcrossLoads());
    const auto coins = ads->coinManager;

    engine::SceneManager::LoadScene("Elsewhere");
    world.engine().RunFrames(2);
    engine::SceneManager::LoadScene("MainMenu");
    world.engine().RunFrames(2);
    EXPECT_EQ(game::AdsManager::Instence.get(), ads.get()) << "the reloaded menu's copy went";
    EXPECT_EQ(engine::FindObjectsOfType<game::AdsManager>().size(), 1u);
    ASSERT_TRUE(coins);
    EXPECT_EQ(ads->coinManager.get(), coins.get());

    world.engine().RunFrames(3 * 60);  // both networks fill in two seconds
    const int before = coins->Coin();
    ads->GetGold();
    world.engine().RunFrames(3 * 60);  // the second network's advert plays for two seconds
    EXPECT_EQ(coins->Coin(), before + 200);
    EXPECT_EQ(game::GlobalValue::TotalCoins(), before + 200);
    EXPECT_EQ(engine::FindObjectOfType<game::CoinManager>().get(), coins.get());
}

}  // namespace
