#include "content/adverts_setup.h"

#include "engine/core/game_object.h"
#include "game/adverts/ads_manager.h"
#include "packages/ad_networks/ad_network_host.h"

namespace content {
namespace {

// The app's advertising accounts.
constexpr const char* kRewardedAdUnit = "pub-7318462950173846/4827391056";
constexpr const char* kGameId = "4718293";
constexpr const char* kRewardedPlacement = "Rewarded_Android";

// Both networks answer a load and play an advert in two seconds, and have an
// advert for every ask.
ad_networks::AdBehaviour DefaultBehaviour() {
    ad_networks::AdBehaviour behaviour;
    behaviour.fill = true;
    behaviour.delay = 2.0;
    behaviour.result = ad_networks::ShowResult::Finished;
    behaviour.rewardType = "Reward";
    behaviour.rewardAmount = 1;
    return behaviour;
}

}  // namespace

void AddAdverts(engine::GameObject& manager, const game::Payment& reward) {
    ad_networks::AdNetworkHost& networks = ad_networks::AdNetworkHost::Get();
    for (ad_networks::Network network : ad_networks::kNetworks) {
        networks.SetDefaults(network, DefaultBehaviour());
    }
    networks.SetPlacements({kRewardedPlacement});

    game::AdsManager& ads = manager.AddComponent<game::AdsManager>();
    ads.rewardedID = kRewardedAdUnit;
    ads.gameId = kGameId;
    ads.mySurfacingId = kRewardedPlacement;
    ads.reward = reward;
}

}  // namespace content
