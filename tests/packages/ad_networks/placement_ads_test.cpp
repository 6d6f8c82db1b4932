// The second network on a 60-frames-a-second headless engine: initialising,
// filling its placements, the three results of a show, refused shows, fill
// changed at run time, and the thread its callbacks arrive on.

#include "packages/ad_networks/placement_ads.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/engine.h"
#include "packages/ad_networks/ad_network_host.h"

namespace ad_networks {
namespace {

// Turns each callback into one line of text, so a single vector comparison checks the kinds, the
// arguments and the order of what arrived.
class Recorder final : public PlacementAdsListener {
public:
    void OnReady(std::string p) override { Note("ready " + p); }
    void OnError(std::string m) override { Note("error " + m); }
    void OnStart(std::string p) override { Note("start " + p); }
    void OnFinish(std::string p, ShowResult r) override {
        Note("finish " + p + " " + std::string(ShowResultName(r)));
    }
    // Hands over the lines and leaves the list empty, so each check sees just what came since the
    // previous one.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
    // Can only go from true to false: one callback on the main thread spoils it for good. It also
    // stays true when nothing arrives, so it means something only beside a check of the events.
    bool offMainThread = true;

private:
    void Note(std::string event) {
        offMainThread = offMainThread && std::this_thread::get_id() != main;
        events.push_back(std::move(event));
    }
    // The thread that builds the recorder counts as the main one. The fixture builds it on the
    // thread that runs the test and the engine's frames.
    std::thread::id main = std::this_thread::get_id();
};

// The engine is declared first, so it exists before the recorder and before the constructor body
// sets up the host. Tests call Initialize themselves, after the behaviour and the placements are
// in place.
class PlacementAdsTest : public ::testing::Test {
protected:
    PlacementAdsTest() {
        AdBehaviour behaviour;
        behaviour.delay = 0.25;  // 15 frames
        AdNetworkHost::Get().SetDefaults(Network::Second, behaviour);
        AdNetworkHost::Get().SetPlacements({"Rewarded_Android"});
        PlacementAds::AddListener(&listener);
    }
    // The network was given the recorder's address, so it is taken off before the member is
    // destroyed. A destructor's body runs ahead of its members' destruction, which makes this
    // early enough.
    ~PlacementAdsTest() override { PlacementAds::RemoveListener(&listener); }

    engine::Engine engine;
    Recorder listener;
};

TEST_F(PlacementAdsTest, ReadyAfterTheDelayForItsPlacementsOnly) {
    EXPECT_FALSE(PlacementAds::IsReady());
    PlacementAds::Initialize("1234567", true);
    EXPECT_TRUE(PlacementAds::IsInitialized());
    EXPECT_TRUE(PlacementAds::IsTestMode());
    // 14 frames are 0.233 s, just short of the 0.25 s delay; the fifteenth reaches it. The pair of
    // checks pins the fill to that exact frame.
    engine.RunFrames(14);
    EXPECT_FALSE(PlacementAds::IsReady());
    engine.RunFrame();
    EXPECT_TRUE(PlacementAds::IsReady());
    EXPECT_TRUE(PlacementAds::IsReady("Rewarded_Android"));
    // The host was given one placement only, so any other name is never ready, even while the call
    // without a name says yes.
    EXPECT_FALSE(PlacementAds::IsReady("Interstitial"));
    EXPECT_EQ(listener.Take(), std::vector<std::string>{"ready Rewarded_Android"});
    EXPECT_TRUE(listener.offMainThread);
}

TEST_F(PlacementAdsTest, AMalformedGameIdentifierIsAnErrorAndNothingFills) {
    PlacementAds::Initialize("12ab", false);
    // Twice the fill delay, so a fill that started in spite of the error would have been reported
    // by now.
    engine.RunFrames(30);
    EXPECT_FALSE(PlacementAds::IsInitialized());
    EXPECT_FALSE(PlacementAds::IsReady());
    EXPECT_EQ(listener.Take(),
              std::vector<std::string>{
                  "error Invalid game identifier \"12ab\": expected decimal digits"});
}

// Each round needs the advert that the round before it left filled, so the cases run on one
// initialised network and end by waiting for the refill.
TEST_F(PlacementAdsTest, AShowStartsThenFinishesWithItsResultAndThePlacementFillsAgain) {
    struct Case {
        ShowResult result;
        int frames;  // until the finish: the advert's length, or at once when it fails
        std::vector<std::string> events;
    };
    PlacementAds::Initialize("1234567", false);
    engine.RunFrames(15);
    listener.Take();
    for (const Case& c :
         {Case{ShowResult::Finished,
               15,
               {"start Rewarded_Android", "finish Rewarded_Android finished"}},
          Case{ShowResult::Skipped,
               15,
               {"start Rewarded_Android", "finish Rewarded_Android skipped"}},
          Case{ShowResult::Failed,
               1,
               {"error The advert could not be shown", "finish Rewarded_Android failed"}}}) {
        // Naming the result alone leaves the other settings as they were: the refill below still
        // takes the 15 frames set in the constructor.
        AdNetworkHost::Get().Change(Network::Second, {.result = c.result});
        ASSERT_TRUE(PlacementAds::IsReady());
        PlacementAds::Show("Rewarded_Android");
        // The advert is used up by the call itself, before any frame runs and whatever the result
        // will be.
        EXPECT_FALSE(PlacementAds::IsReady());
        // A finished or skipped advert runs for the same 0.25 s as a fill, 15 frames. A failed one
        // reports its error and its finish within one frame and never a start.
        engine.RunFrames(c.frames);
        EXPECT_EQ(listener.Take(), c.events) << ShowResultName(c.result);
        // The refill is counted from the finish, not from the show; otherwise the ready line would
        // have come together with the finish.
        engine.RunFrames(15);
        EXPECT_EQ(listener.Take(), std::vector<std::string>{"ready Rewarded_Android"});
    }
    EXPECT_TRUE(listener.offMainThread);
}

// Covers three reasons for a refusal: no Initialize yet, a placement still waiting for its fill,
// and a name the host was not given. Each gives the error first and then a failed finish, so code
// that waits for a finish always gets one here.
TEST_F(PlacementAdsTest, RefusedShowsAreAnErrorAndAFailedFinish) {
    PlacementAds::Show("Rewarded_Android");
    engine.RunFrame();
    EXPECT_EQ(listener.Take(), (std::vector<std::string>{"error The network is not initialised",
                                                         "finish Rewarded_Android failed"}));
    PlacementAds::Initialize("1234567", false);
    // No frame has run since Initialize, so the 15-frame fill is still pending.
    PlacementAds::Show("Rewarded_Android");
    PlacementAds::Show("Banner");
    // One frame delivers both refusals in the order of the calls and is too short for a ready line
    // to slip in between.
    engine.RunFrame();
    EXPECT_EQ(listener.Take(),
              (std::vector<std::string>{"error No advert is ready for \"Rewarded_Android\"",
                                        "finish Rewarded_Android failed",
                                        "error No placement \"Banner\"", "finish Banner failed"}));
}

TEST_F(PlacementAdsTest, FillTurnedOffWithdrawsTheAdvertAndOnAgainFillsAfterTheDelay) {
    PlacementAds::Initialize("1234567", false);
    engine.RunFrames(15);
    listener.Take();
    // The filled advert is withdrawn at once, without a frame, and no callback tells of it: the
    // list at the end holds the new ready line alone.
    AdNetworkHost::Get().Change(Network::Second, {.fill = false});
    EXPECT_FALSE(PlacementAds::IsReady());
    engine.RunFrames(60);
    EXPECT_FALSE(PlacementAds::IsReady());
    // The new delay is counted from this change: 0.5 s is 30 frames, so 29 are not enough. With
    // the old 0.25 s the advert would be ready after 15.
    AdNetworkHost::Get().Change(Network::Second, {.fill = true, .delay = 0.5});
    engine.RunFrames(29);
    EXPECT_FALSE(PlacementAds::IsReady());
    engine.RunFrame();
    EXPECT_TRUE(PlacementAds::IsReady());
    EXPECT_EQ(listener.Take(), std::vector<std::string>{"ready Rewarded_Android"});
}

// The second recorder leaves after Initialize but before the fill, so it was listening while the
// request was pending. The fixture's own recorder still gets the line, which proves that the event
// was sent.
TEST_F(PlacementAdsTest, ARemovedListenerHearsNothing) {
    Recorder other;
    PlacementAds::AddListener(&other);
    PlacementAds::Initialize("1234567", false);
    PlacementAds::RemoveListener(&other);
    engine.RunFrames(15);
    EXPECT_TRUE(other.events.empty());
    EXPECT_EQ(listener.Take(), std::vector<std::string>{"ready Rewarded_Android"});
}

}  // namespace
}  // namespace ad_networks
