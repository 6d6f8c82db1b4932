// The game killed (SIGKILL: nothing runs, nothing is flushed) at random moments of its first
// start and of a quit, hundreds of times: after every kill the device holds either the state
// before the interrupted step or the state after it, and never a lost, reset or torn value.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "engine/storage/nrbf.h"
#include "engine/storage/preference_store.h"
#include "tests/e2e/kestrova_process.h"
#include "tests/support/stored_files.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKillsPerLoop = 150;
using testing_support::kStoredCatalogue;
using testing_support::kStoredProfile;

std::vector<std::string> Args(const fs::path& dir) {
    return {"--headless",
            "--data-dir",
            dir.string(),
            "--seed",
            "1",
            "--frames",
            std::to_string(kFramesToMenu)};
}

// A file the game wrote, parsed; an absent, torn or damaged one fails the test.
Json Profile(const fs::path& dir) {
    std::string fault;
    const auto profile = testing_support::StoredProfile(dir, fault);
    EXPECT_TRUE(profile) << (fault.empty() ? "no profile" : fault);
    return profile.value_or(Json::object());
}

Json Catalogue(const fs::path& dir) {
    std::string fault;
    const auto catalogue = testing_support::StoredCatalogue(dir, fault);
    EXPECT_TRUE(catalogue) << (fault.empty() ? "no catalogue" : fault);
    return catalogue.value_or(Json::object());
}

// What every kill is checked by: a stored file cut short anywhere is a fault, an absent one not.
TEST(KillLoopHelpers, AStoredFileCutShortIsAFaultAndAnAbsentOneIsNot) {
    using Read = std::optional<Json> (*)(const fs::path&, std::string&);
    const Json profile = Json::parse(R"({"name": "Player1213", "requiredXP": 400})");
    const Json catalogue = Json::parse(R"({"Character": [{"ID": "0", "isLock": "true"}]})");
    const struct {
        fs::path file;
        Read read;
        std::string bytes;
        Json content;
    } cases[] = {{kStoredProfile, testing_support::StoredProfile, profile.dump(4), profile},
                 {kStoredCatalogue, testing_support::StoredCatalogue,
                  engine::storage::WriteNrbfString(catalogue.dump()), catalogue}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        testing_support::TempDir dir;
        std::string fault = "left from before";
        EXPECT_FALSE(c.read(dir.path(), fault));
        EXPECT_EQ(fault, "") << "an absent file";
        fs::create_directories((dir.path() / c.file).parent_path());
        for (std::size_t size = 0; size < c.bytes.size(); ++size) {
            std::ofstream(dir.path() / c.file, std::ios::binary | std::ios::trunc)
                << c.bytes.substr(0, size);
            EXPECT_FALSE(c.read(dir.path(), fault)) << "cut at " << size;
            EXPECT_NE(fault, "") << "cut at " << size;
        }
        std::ofstream(dir.path() / c.file, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_EQ(c.read(dir.path(), fault), c.content) << fault;
    }
}

// How long a whole run takes here, to spread the kills over it.
std::chrono::microseconds RunTime(const fs::path& dir) {
    const auto start = Clock::now();
    Finished run = RunToEnd(Args(dir), dir / "stderr");
    EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
}

// Starts the game and kills it after a random part of `span`; true when it was still running.
// A run that ended first shortens the span: the machine is less busy than when it was measured.
bool StartAndKill(const fs::path& dir, std::chrono::microseconds& span, std::mt19937& random) {
    KestrovaProcess game(Args(dir), dir / "stderr");
    std::this_thread::sleep_for(std::chrono::microseconds(random() % span.count()));
    game.Signal(SIGKILL);
    const bool hit = game.WaitExit() == 128 + SIGKILL;
    if (!hit) {
        span = span * 9 / 10;
    }
    return hit;
}

TEST(KillLoop, AFirstStartIsAllOrNothing) {
    std::mt19937 random(20261223);
    testing_support::TempDir calibration;
    auto span = RunTime(calibration.path());
    std::cout << "[ killloop ] a first start takes " << span.count() << " us\n";
    int hits = 0;
    int starts = 0;
    for (int kill = 0; kill < kKillsPerLoop; ++starts) {
        SCOPED_TRACE("device " + std::to_string(starts));
        testing_support::TempDir dir;
        // A few kills in a row on one device, as a player restarting a crashing game would.
        for (int again = 0; again < 3 && kill < kKillsPerLoop; ++again, ++kill) {
            hits += StartAndKill(dir.path(), span, random) ? 1 : 0;
            auto store = engine::storage::PreferenceStore::Open(dir.path());
            if (store->GetInt("FirstRun") != 1) {
                // Before the set-up: nothing of it is stored. Files it wrote must be whole.
                EXPECT_EQ(store->Keys(), std::vector<std::string>{}) << "after kill " << kill;
                if (fs::exists(dir.path() / kStoredProfile)) {
                    Profile(dir.path());
                }
                if (fs::exists(dir.path() / kStoredCatalogue)) {
                    Catalogue(dir.path());
                }
                continue;
            }
            EXPECT_EQ(store->GetInt("TotalCoins"), 200) << "after kill " << kill;
            EXPECT_EQ(store->GetInt("TotalDiamonds"), 50);
            EXPECT_EQ(store->GetFloat("BgVolume"), 1.0f);
            EXPECT_EQ(store->GetFloat("BtnVolume"), 1.0f);
            EXPECT_NE(store->GetString("SaveMapData"), "");
            EXPECT_EQ(Profile(dir.path())["name"], "Player1213");
            EXPECT_EQ(Catalogue(dir.path())["Character"][0]["isLock"], "true");
        }
        // The next start completes whatever the kills left.
        EXPECT_EQ(RunToEnd(Args(dir.path()), dir.path() / "stderr").exitCode, 0);
        auto store = engine::storage::PreferenceStore::Open(dir.path());
        EXPECT_EQ(store->GetInt("FirstRun"), 1);
        EXPECT_EQ(store->GetInt("TotalCoins"), 200) << "the gift is given once";
        EXPECT_EQ(store->GetInt("TotalDiamonds"), 50);
        EXPECT_EQ(Profile(dir.path())["requiredXP"], 400);
        if (HasFailure()) {
            return;
        }
    }
    // Most kills must land while the game runs, or the loop proves little.
    EXPECT_GT(hits, kKillsPerLoop / 3);
    std::cout << "[ killloop ] " << hits << " of " << kKillsPerLoop
              << " kills landed during a first start\n";
}

TEST(KillLoop, AQuitLosesNothing) {
    std::mt19937 random(20261224);
    testing_support::TempDir dir;
    auto span = RunTime(dir.path());
    {
        // A device with a history: none of it may be lost or reset.
        auto store = engine::storage::PreferenceStore::Open(dir.path());
        store->SetInt("TotalCoins", 1234);
        store->SetInt("TotalDiamonds", 77);
        store->SetFloat("BgVolume", 0.25f);
        store->SetInt("totalkils_", 9);
        store->SetInt("CurrentPlayer", 2);
    }
    Json edited = Profile(dir.path());
    edited["name"] = "Kill Loop";
    edited["playerLevel"] = 7;
    edited["maxHuntAnimal"] = 41;
    std::ofstream(dir.path() / kStoredProfile, std::ios::trunc) << edited.dump(4);
    const std::string record =
        engine::storage::PreferenceStore::Open(dir.path())->GetString("SaveMapData");
    const Json catalogue = Catalogue(dir.path());

    int hits = 0;
    for (int kill = 0; kill < kKillsPerLoop; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        hits += StartAndKill(dir.path(), span, random) ? 1 : 0;
        auto store = engine::storage::PreferenceStore::Open(dir.path());
        EXPECT_EQ(store->GetInt("FirstRun"), 1);
        EXPECT_EQ(store->GetInt("TotalCoins"), 1234);
        EXPECT_EQ(store->GetInt("TotalDiamonds"), 77);
        EXPECT_EQ(store->GetFloat("BgVolume"), 0.25f);
        EXPECT_EQ(store->GetFloat("BtnVolume"), 1.0f);
        EXPECT_EQ(store->GetInt("totalkils_"), 9);
        EXPECT_EQ(store->GetInt("CurrentPlayer"), 2);
        EXPECT_EQ(store->GetString("SaveMapData"), record);
        const Json profile = Profile(dir.path());
        EXPECT_EQ(profile["name"], "Kill Loop");
        EXPECT_EQ(profile["playerLevel"], 7);
        EXPECT_EQ(profile["maxHuntAnimal"], 41);
        EXPECT_EQ(Catalogue(dir.path()), catalogue);
        if (HasFailure()) {
            return;
        }
    }
    EXPECT_GT(hits, kKillsPerLoop / 3);
    std::cout << "[ killloop ] " << hits << " of " << kKillsPerLoop
              << " kills landed during a run and its quit\n";
}

}  // namespace
}  // namespace e2e
