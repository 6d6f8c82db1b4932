// The advert controller over the two simulated networks on a headless engine
// (60 frames a second): which network serves, what an advert pays and when,
// the exact log lines, the mission rewards through a stand-in mission, and the
// main thread as the only place where game state changes.

#include "game/adverts/ads_manager.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/audio/audio_module.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/texts.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/state/global_value.h"
#include "packages/ad_networks/ad_network_host.h"
#include "tests/support/game_world.h"

namespace game {
namespace {

using ad_networks::AdBehaviourChange;
using ad_networks::AdNetworkHost;
using ad_networks::Network;
using ad_networks::ShowResult;

// Kept in frames so that the waits below can be counted exactly. The fixture divides by 60 to give
// the networks the same time in seconds.
constexpr int kDelayFrames = 6;  // 0.1 s

// The mission being played: records the calls the rewards make.
struct StandInMission final : engine::ComponentOf<StandInMission>, MissionRewards {
    // Belongs to the component, so a reloaded scene starts with an empty list. That is how a fresh
    // mission is told from the one that received the calls.
    std::vector<std::string> calls;
    void UnlockNextLevel() override { calls.push_back("UnlockNextLevel"); }
    void RestartWithNextMission() override {
        calls.push_back("RestartWithNextMission");
        // Asks for the active scene again, as a real restart does. The load does not happen inside
        // this call, so the mission can still receive Doublerewards after it.
        engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName());
    }
    void Doublerewards() override { calls.push_back("Doublerewards"); }
};

class AdsManagerTest : public testing::Test {
protected:
    // The log capture and the world are members and therefore exist before this body runs, which
    // lets the audio module be installed into a live engine. Standard error is silenced for the
    // length of one test and switched on again in the destructor.
    AdsManagerTest() {
        engine::LogOutput::SetStandardError(false);
        world.engine().InstallModule(engine::ModuleSlot::Audio,
                                     std::make_unique<engine::audio::AudioModule>());
        AdNetworkHost& host = AdNetworkHost::Get();
        ad_networks::AdBehaviour behaviour;
        behaviour.delay = kDelayFrames / 60.0;
        behaviour.rewardType = "coins";
        behaviour.rewardAmount = 1;
        // Both networks start out alike, filling and finishing after the same delay. A test alters
        // single settings through Change, and must do so before StartMenu if the first load is to
        // see them.
        host.SetDefaults(Network::First, behaviour);
        host.SetDefaults(Network::Second, behaviour);
        host.SetPlacements({"Rewarded_Android"});
    }
    ~AdsManagerTest() override { engine::LogOutput::SetStandardError(true); }

    // The menu's shared object with the wallets and the controller, as the
    // content builds it; a mission scene holds a stand-in mission.
    void RegisterScenes() {
        engine::SceneManager::Register("MainMenu", [] {
            engine::GameObject& manager = engine::GameObject::Create("GameManager");
            manager.AddComponent<CoinManager>();
            manager.AddComponent<DiamondManager>();
            AdsManager& ads = manager.AddComponent<AdsManager>();
            ads.rewardedID = "pub-1234567890123456/1234567890";
            ads.gameId = "1234567";
            ads.reward = {200, 1};
            ads.missionController = [] {
                auto mission = engine::FindObjectOfType<StandInMission>();
                return mission ? static_cast<MissionRewards*>(mission.get()) : nullptr;
            };
        });
        engine::SceneManager::Register(
            "Hunt", [] { engine::GameObject::Create("GamePlay").AddComponent<StandInMission>(); });
    }

    AdsManager& StartMenu() {
        RegisterScenes();
        engine::SceneManager::LoadScene("MainMenu");
        Frames(2 + kDelayFrames + 1);  // the load, the start, both networks answer, the handover
        return *AdsManager::Instence;
    }
    void Frames(int n) { world.engine().RunFrames(n); }
    // Long enough for any advert to be shown, to end and to be handed over.
    void WatchAdvert() { Frames(kDelayFrames + 3); }
    void Change(Network network, AdBehaviourChange change) {
        AdNetworkHost::Get().Change(network, change);
    }
    // The text of the toast on screen, or "" when there is none.
    static std::string ToastText() {
        const auto toast = engine::GameObject::Find("Toast");
        const auto label = toast ? toast->GetComponentInChildren<engine::ui::Text>()
                                 : engine::Ref<engine::ui::Text>();
        return label ? label->text() : std::string();
    }
    std::vector<std::string> Logs() {
        std::vector<std::string> texts;
        for (const auto& line : logs.Take()) {
            texts.push_back(line.text);
        }
        return texts;
    }

    // Declared before the world, so it is already listening while the world is built and still
    // there while the world is torn down.
    engine::LogCapture logs;
    testing_support::GameWorld world;
};

TEST_F(AdsManagerTest, TheSecondNetworkServesFirstAndPaysWhenTheAdvertFinishes) {
    AdsManager& ads = StartMenu();
    EXPECT_EQ(Logs(), (std::vector<std::string>{"request Rewarded",
                                                "HandleRewardedAdLoaded event received"}));
    std::vector<std::thread::id> changedOn;
    struct Owner {
    } owner;
    ads.coinManager->CoinChanged.Add(&owner,
                                     [&](int) { changedOn.push_back(std::this_thread::get_id()); });

    ads.GetGold();
    EXPECT_EQ(Logs(), (std::vector<std::string>{
                          "Show rewareded  ",
                          "Placement network rewarded advert shown: Rewarded_Android"}));
    // A second press while the advert plays: the first network will not show over it.
    ads.GetDaimond();
    EXPECT_EQ(Logs(),
              (std::vector<std::string>{"Show rewareded  ",
                                        "Rewarded Ad is not loadedanother advert is on screen"}));
    WatchAdvert();
    EXPECT_EQ(ads.coinManager->Coin(), 200);
    EXPECT_EQ(GlobalValue::TotalCoins(), 200);
    EXPECT_EQ(ads.diamondManager->Diamond(), 1) << "the one advert paid both";
    EXPECT_FALSE(ads.coins);
    EXPECT_TRUE(ads.rewardedVideoAd->IsLoaded()) << "the first network's advert was not used";
    EXPECT_EQ(Logs(), std::vector<std::string>{"step \"advert reward\": coins +200, diamonds +1"})
        << "the second network's callbacks log nothing but the payment when it finishes";
    // The networks call back on their thread; the wallet changes only on the main one.
    EXPECT_EQ(changedOn, std::vector<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(AdsManagerTest, TheFirstNetworkServesWhenTheSecondHasNoneAndIsLoadedAgainAfterTheClose) {
    Change(Network::Second, {.fill = false});
    AdsManager& ads = StartMenu();
    Logs();
    ads.GetDaimond();
    WatchAdvert();
    EXPECT_EQ(ads.diamondManager->Diamond(), 1);
    EXPECT_EQ(GlobalValue::TotalDiamonds(), 1);
    Frames(kDelayFrames);
    EXPECT_EQ(Logs(), (std::vector<std::string>{
                          "Show rewareded  ", "HandleRewardedAdOpening event received",
                          "HandleRewardedAdRewarded event received for 1 coins",
                          "step \"advert reward\": coins +0, diamonds +1",
                          "HandleRewardedAdClosed event received", "request Rewarded",
                          "HandleRewardedAdLoaded event received"}));
    EXPECT_TRUE(ads.rewardedVideoAd->IsLoaded());
}

// An advert that pays nothing leaves GetGold's 200 coins pending; the next
// completed one, asked for by GetDaimond, pays both.
struct PendingCase {
    std::string name;
    AdBehaviourChange first, second;     // how the first advert goes
    std::vector<std::string> firstLogs;  // what asking for it logs, to its end
};

// GoogleTest finds this overload through the namespace of its argument and prints the case by
// name. Without it a failing case would be shown as raw bytes.
void PrintTo(const PendingCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the advert fixture with a parameter, so that GetParam and helpers such as StartMenu are
// both at hand in one test body.
class PendingRewards : public AdsManagerTest, public testing::WithParamInterface<PendingCase> {};

TEST_P(PendingRewards, StayUntilAnAdvertIsWatchedToItsEnd) {
    const PendingCase& c = GetParam();
    Change(Network::First, c.first);
    Change(Network::Second, c.second);
    AdsManager& ads = StartMenu();
    Logs();

    ads.GetGold();
    EXPECT_EQ(ToastText() == engine::Texts::Get(AdsManager::kNoAdvertYet),
              c.name == "NoAdvertOnEitherNetwork")
        << ToastText();
    WatchAdvert();
    EXPECT_EQ(Logs(), c.firstLogs);
    EXPECT_TRUE(ads.coins);
    EXPECT_EQ(ads.coinManager->Coin(), 0);
    EXPECT_FALSE(ads.advertShowing());

    Change(Network::First, {.fill = true, .result = ShowResult::Finished});
    Change(Network::Second, {.fill = true, .result = ShowResult::Finished});
    Frames(kDelayFrames + 1);  // the second network fills again
    ads.GetDaimond();
    WatchAdvert();
    EXPECT_EQ(ads.coinManager->Coin(), 200);
    EXPECT_EQ(ads.diamondManager->Diamond(), 1);
    EXPECT_EQ(GlobalValue::TotalCoins(), 200);
    EXPECT_EQ(GlobalValue::TotalDiamonds(), 1);
    EXPECT_FALSE(ads.coins);
    EXPECT_FALSE(ads.daimond);
    EXPECT_EQ(ToastText(), "Reward: 200 coins and 1 diamond") << "what the late advert paid";
}

INSTANTIATE_TEST_SUITE_P(
    AdsManager, PendingRewards,
    testing::Values(
        // The press is answered on screen and a load asked for.
        PendingCase{"NoAdvertOnEitherNetwork",
                    {.fill = false},
                    {.fill = false},
                    {"Show rewareded  ", "Rewarded Ad is not loaded", "request Rewarded",
                     "HandleRewardedAdFailedToLoad event received with message: No fill"}},
        PendingCase{
            "SecondNetworkSkipped",
            {},
            {.result = ShowResult::Skipped},
            {"Show rewareded  ", "Placement network rewarded advert shown: Rewarded_Android",
             "The ad did not finish due to an Skipped????."}},
        PendingCase{
            "SecondNetworkFailed",
            {.fill = false},
            {.result = ShowResult::Failed},
            {"Show rewareded  ", "Placement network rewarded advert shown: Rewarded_Android",
             "The ad did not finish due to an error."}},
        PendingCase{"FirstNetworkLeftEarly",
                    {.result = ShowResult::Skipped},
                    {.fill = false},
                    {"Show rewareded  ", "HandleRewardedAdOpening event received",
                     "HandleRewardedAdClosed event received", "request Rewarded"}},
        PendingCase{"FirstNetworkFailedToShow",
                    {.result = ShowResult::Failed},
                    {.fill = false},
                    {"Show rewareded  ",
                     "HandleRewardedAdFailedToShow event received with message: The advert could "
                     "not be shown",
                     "request Rewarded", "HandleRewardedAdLoaded event received"}}),
    [](const testing::TestParamInfo<PendingCase>& info) { return info.param.name; });

TEST_F(AdsManagerTest, ARequestBeforeTheStartIsLoggedAsAFailedRequest) {
    RegisterScenes();
    engine::SceneManager::LoadScene("MainMenu");
    Frames(1);  // loaded and awake; its start comes with the next frame
    Logs();
    // The instance is set on waking, but the rewarded advert is created only at the start. A call
    // in between has to end in a log line and must not let an error reach the caller.
    AdsManager::Instence->RequestRewarded();
    EXPECT_EQ(Logs(), (std::vector<std::string>{
                          "request Rewarded",
                          "Request May occure Eception  the rewarded advert is not created yet"}));
}

TEST_F(AdsManagerTest, AFirstLoadWithoutFillIsLoggedAndNotRetried) {
    Change(Network::First, {.fill = false});
    AdsManager& ads = StartMenu();
    EXPECT_EQ(Logs(), (std::vector<std::string>{
                          "request Rewarded",
                          "HandleRewardedAdFailedToLoad event received with message: No fill"}));
    Change(Network::First, {.fill = true});
    // Sixty frames are ten times the delay, ample for a retry to show itself. Filling being
    // possible again changes nothing until a request is made by hand.
    Frames(60);
    EXPECT_FALSE(ads.rewardedVideoAd->IsLoaded());
    ads.RequestRewarded();
    Frames(kDelayFrames + 1);
    EXPECT_TRUE(ads.rewardedVideoAd->IsLoaded());
}

TEST_F(AdsManagerTest, SoundIsMutedAndGameTimeStandsStillWhileAnAdvertShows) {
    AdsManager& ads = StartMenu();
    auto* audio = world.engine().GetModule<engine::audio::AudioModule>();
    // Small but not zero: six frames would still add about 0.0001 seconds of game time. The exact
    // comparison below therefore proves that time is paused, not merely slowed.
    engine::Time::SetTimeScale(0.001f);  // a pause window is open behind the advert
    const double gameTime = engine::Time::timeAsDouble();
    ads.DoubleRewards();
    // Mute and pause must be in force as soon as the advert is asked for, before another frame
    // runs.
    EXPECT_TRUE(ads.advertShowing());
    EXPECT_TRUE(audio->muted());
    Frames(kDelayFrames);
    EXPECT_EQ(engine::Time::timeAsDouble(), gameTime);
    WatchAdvert();
    EXPECT_FALSE(ads.advertShowing());
    EXPECT_FALSE(audio->muted());
    EXPECT_FALSE(engine::Time::gameTimePaused());
    // The pause is kept apart from the time scale. Resuming must not reset the scale to 1, which
    // would set the game running behind the open window.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.001f) << "the window's setting is kept";
}

TEST_F(AdsManagerTest, MissionRewardsActOnTheMissionBeingPlayedAndOnlyThere) {
    AdsManager& ads = StartMenu();
    // Outside a mission both flags are cleared and nothing else happens.
    ads.isSkip = true;
    ads.DoubleRewards();
    WatchAdvert();
    EXPECT_FALSE(ads.isSkip);
    EXPECT_FALSE(ads.isdouble);
    EXPECT_EQ(ads.coinManager->Coin(), 0);

    engine::SceneManager::LoadScene("Hunt");
    // Six frames of delay and two more, enough for the scene to load and for the second network to
    // have its next advert ready.
    Frames(kDelayFrames + 2);
    auto played = engine::FindObjectOfType<StandInMission>();
    ASSERT_TRUE(played);
    ads.SkipMission();
    ads.isdouble = true;  // asked for earlier, still pending
    WatchAdvert();
    // The handle turns false once its object is destroyed, so it can be tested after the reload
    // without touching the old mission.
    EXPECT_FALSE(played) << "the gameplay scene was reloaded";
    auto next = engine::FindObjectOfType<StandInMission>();
    ASSERT_TRUE(next);
    // Neither reward may reach the new mission: both were due to the one being played when the
    // advert ended, and the cleared flags keep them from being given again.
    EXPECT_TRUE(next->calls.empty());
    EXPECT_FALSE(ads.isSkip);
    EXPECT_FALSE(ads.isdouble);
    EXPECT_EQ(AdsManager::Instence.get(), &ads) << "the controller outlives both loads";
}

TEST_F(AdsManagerTest, SkipThenDoubleAreCalledInOrderOnTheMission) {
    AdsManager& ads = StartMenu();
    engine::SceneManager::LoadScene("Hunt");
    Frames(kDelayFrames + 2);
    auto mission = engine::FindObjectOfType<StandInMission>();
    ads.isSkip = true;
    ads.isdouble = true;
    // Called directly, with no advert and no frame in between. The reload requested by the restart
    // is therefore still waiting, and the mission's list can be read safely afterwards.
    ads.Reward();
    EXPECT_EQ(mission->calls, (std::vector<std::string>{"UnlockNextLevel", "RestartWithNextMission",
                                                        "Doublerewards"}));
}

TEST_F(AdsManagerTest, ACopyInAReloadedMenuRemovesItselfAndTheFirstKeepsItsWallets) {
    AdsManager& ads = StartMenu();
    engine::SceneManager::LoadScene("MainMenu");
    // Loading the menu again builds a second GameManager with its own controller. Two frames cover
    // the load and the removal of the copy, after which the instance must still be the first one.
    Frames(2);
    EXPECT_EQ(AdsManager::Instence.get(), &ads);
    EXPECT_EQ(engine::FindObjectsOfType<AdsManager>().size(), 1u);
}

}  // namespace
}  // namespace game
