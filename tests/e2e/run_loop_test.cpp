// How the game runs by itself, with nobody driving it.

#include "app/run_loop.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "engine/core/engine.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/preferences.h"
#include "tests/e2e/kestrova_process.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

// A run that a player or a service starts headless and leaves running keeps to real time:
// it sleeps between frames instead of spinning a core. A second of it costs a small part of a
// second of processor time; an unpaced loop would use nearly all of it.
TEST(RunLoop, AHeadlessRunByItselfKeepsToRealTime) {
    testing_support::TempDir dir;
    KestrovaProcess game({"--headless", "--data-dir", dir.path().string()}, dir.path() / "stderr");
    // The first frame has run once the first-run set-up wrote the profile.
    const auto deadline = std::chrono::steady_clock::now() + kReplyTimeout;
    while (!std::filesystem::exists(dir.path() / "saveload.json") &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    auto before = game.CpuTime();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    auto after = game.CpuTime();
    ASSERT_TRUE(before && after) << game.ErrorOutput();
    EXPECT_LT((*after - *before).count(), 0.4);

    game.Signal(SIGTERM);
    EXPECT_EQ(game.WaitExit(), 0) << game.ErrorOutput();
}

// A setting that failed to save during the run is written by the quitting frame, even when
// nothing writes a setting at the quit.
TEST(RunLoop, TheQuittingFrameStoresASettingThatFailedDuringTheRun) {
    testing_support::TempDir dir;
    {
        const auto store = engine::storage::PreferenceStore::Open(dir.path());
        engine::storage::Preferences::Use(store.get());
        engine::Engine engine;
        app::RunLoop loop(engine);
        store->SetInt("TotalCoins", 200);
        {
            testing_support::FullDisk disk(dir.path() / "prefs.sqlite3-wal");
            store->SetString("SaveMapData", std::string(100000, 'x'));
        }
        loop.RunFrame();
        loop.Quit();
        engine::storage::Preferences::Use(nullptr);
    }
    EXPECT_EQ(engine::storage::PreferenceStore::Open(dir.path())->GetString("SaveMapData"),
              std::string(100000, 'x'));
}

}  // namespace
}  // namespace e2e
