// The first network on a 60-frames-a-second headless engine: identifier
// checks, loads with and without fill, the three ways a show ends, and the
// thread its callbacks arrive on.

#include "packages/ad_networks/rewarded_ad.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "packages/ad_networks/ad_behaviour.h"

namespace ad_networks {
namespace {

// Sets the behaviour that loads and shows follow, and collects the callbacks of every advert
// passed to Listen in one shared list.
class RewardedAdTest : public ::testing::Test {
protected:
    RewardedAdTest() {
        AdBehaviour behaviour;
        behaviour.delay = 0.5;  // 30 frames
        behaviour.rewardType = "coins";
        behaviour.rewardAmount = 10.5;
        AdNetworkHost::Get().SetDefaults(Network::First, behaviour);
    }

    // Records what arrives, and whether it arrived off the main thread.
    void Listen(RewardedAd& ad) {
        // Each callback gets its own copy of this helper, which holds only a pointer to the
        // fixture. The adverts are locals of the test bodies, so they are gone before the fixture
        // is.
        auto note = [this](std::string event) {
            offMainThread = offMainThread && std::this_thread::get_id() != mainThread;
            events.push_back(std::move(event));
        };
        ad.OnAdLoaded = [note] { note("loaded"); };
        ad.OnAdFailedToLoad = [note](std::string m) { note("failed to load: " + m); };
        ad.OnAdOpening = [note] { note("opening"); };
        ad.OnAdFailedToShow = [note](std::string m) { note("failed to show: " + m); };
        ad.OnUserEarnedReward = [note](Reward r) {
            // The amount is turned into text here, so 10.5 of "coins" is recorded as "reward 10.5
            // coins".
            note("reward " + NumberText(r.Amount) + " " + r.Type);
        };
        ad.OnAdClosed = [note] { note("closed"); };
    }
    // Empties the list as it returns it, so a later check does not see earlier events again.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    engine::Engine engine;
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> events;
    // One callback on the main thread turns this false for the rest of the test. With no callbacks
    // it stays true, so it is checked after events have been seen.
    bool offMainThread = true;
};

// Each malformed row breaks a single part of the valid one: a unit number of 9 digits, an account
// of 15, "~" as the separator, a misspelt prefix, a letter among the digits.
TEST(RewardedAdIdentifier, PublisherAccountSeparatorAndUnitNumber) {
    struct Case {
        const char* id;
        bool valid;
    };
    for (const Case& c : {Case{"pub-1234567890123456/1234567890", true},
                          Case{"pub-1234567890123456/123456789", false},
                          Case{"pub-123456789012345/1234567890", false},
                          Case{"pub-1234567890123456~1234567890", false},
                          Case{"pib-1234567890123456/1234567890", false},
                          Case{"pub-12345678901234a6/1234567890", false}, Case{"", false}}) {
        EXPECT_EQ(RewardedAd::IsValidAdUnitId(c.id), c.valid) << c.id;
    }
}

TEST_F(RewardedAdTest, LoadsAfterTheDelayOrFailsWithoutFillOrWithABadIdentifier) {
    RewardedAd ad("pub-1234567890123456/1234567890");
    Listen(ad);
    ad.LoadAd({});
    // 29 frames are 0.483 s, one frame short of the 0.5 s delay. Neither the state nor a callback
    // may come before the thirtieth.
    engine.RunFrames(29);
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_TRUE(events.empty());
    engine.RunFrame();
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_EQ(Take(), std::vector<std::string>{"loaded"});

    // Fill is turned off before the second advert asks, so its answer is a failure. The first
    // advert got its own answer earlier.
    AdNetworkHost::Get().Change(Network::First, {.fill = false});
    RewardedAd empty("pub-1234567890123456/1234567891");
    Listen(empty);
    empty.LoadAd({});
    engine.RunFrames(30);
    EXPECT_FALSE(empty.IsLoaded());
    EXPECT_EQ(Take(), std::vector<std::string>{"failed to load: No fill"});

    RewardedAd malformed("1234567890");
    Listen(malformed);
    malformed.LoadAd({});
    // A malformed identifier is answered on the next frame and does not wait out the 30-frame
    // delay.
    engine.RunFrame();
    EXPECT_EQ(Take(), std::vector<std::string>{
                          "failed to load: Invalid ad unit identifier \"1234567890\": expected "
                          "pub-<16 digits>/<10 digits>"});
    EXPECT_TRUE(offMainThread);
}

// The reward comes between opening and closing, and only for a finished advert. A failed one
// neither opens nor closes, so its failure line is all that arrives.
TEST_F(RewardedAdTest, AShowEndsByItsResultAndUsesTheAdvertUp) {
    struct Case {
        ShowResult result;
        std::vector<std::string> events;
    };
    for (const Case& c :
         {Case{ShowResult::Finished, {"opening", "reward 10.5 coins", "closed"}},
          Case{ShowResult::Skipped, {"opening", "closed"}},
          Case{ShowResult::Failed, {"failed to show: The advert could not be shown"}}}) {
        // Only the result is named, so the delay and the reward set by the fixture still hold.
        // Each round makes a new advert, since a show uses one up.
        AdNetworkHost::Get().Change(Network::First, {.result = c.result});
        RewardedAd ad("pub-1234567890123456/1234567890");
        Listen(ad);
        ad.LoadAd({});
        engine.RunFrames(30);
        // Drops the "loaded" line, so that the comparison below covers the show alone.
        Take();
        // No text means that the show was accepted. This holds for the failing case too, whose
        // failure comes later through the callback.
        EXPECT_EQ(ad.Show(), std::nullopt);
        EXPECT_FALSE(ad.IsLoaded());
        // The advert runs for 0.5 s, 30 frames, and one more frame leaves room for its last
        // callbacks.
        engine.RunFrames(31);
        EXPECT_EQ(Take(), c.events) << ShowResultName(c.result);
        EXPECT_FALSE(AdNetworkHost::Get().advertShowing());
        // A refusal is the returned text and not a callback: the advert was spent by the first
        // show and has to be loaded again.
        EXPECT_EQ(ad.Show(), "the rewarded advert is not loaded");
    }
    EXPECT_TRUE(offMainThread);
}

// Both adverts load side by side, but only the first is listened to, so the list at the end holds
// nothing from the second.
TEST_F(RewardedAdTest, ClosingEarlyIsASkipAndOneAdvertShowsAtATime) {
    RewardedAd ad("pub-1234567890123456/1234567890"), other("pub-1234567890123456/0000000000");
    Listen(ad);
    ad.LoadAd({});
    other.LoadAd({});
    engine.RunFrames(30);
    ASSERT_EQ(ad.Show(), std::nullopt);
    EXPECT_EQ(other.Show(), "another advert is on screen");
    engine.RunFrames(10);
    // 10 of the 30 frames have passed, so 0.5 - 0.1667 = 0.3333 s are left. The tolerance only
    // allows for rounding in the sum of the frame times.
    EXPECT_NEAR(AdNetworkHost::Get().showRemaining(), 0.5 - 10 / 60.0, 1e-9);
    AdNetworkHost::Get().Close();
    // The frame after Close delivers "closed"; no reward line may come with it.
    engine.RunFrame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_TRUE(other.IsLoaded()) << "a refused show leaves the advert loaded";
}

// The advert goes out of scope while its load is pending. The callbacks point at the fixture,
// which is still alive, so a late answer would show up in the list; 60 frames are twice the delay.
TEST_F(RewardedAdTest, AnAdvertDestroyedBeforeItsAnswerHearsNothing) {
    {
        RewardedAd ad("pub-1234567890123456/1234567890");
        Listen(ad);
        ad.LoadAd({});
    }
    engine.RunFrames(60);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace ad_networks
