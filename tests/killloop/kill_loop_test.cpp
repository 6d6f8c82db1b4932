// The game killed (SIGKILL: nothing runs, nothing is flushed) at random moments of its first
// start and of a quit, hundreds of times: after every kill the device holds either the state
// before the interrupted step or the state after it, and never a lost, reset or torn value.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "engine/storage/json.h"
#include "engine/storage/nrbf.h"
#include "engine/storage/preference_store.h"
#include "tests/e2e/kestrova_process.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKillsPerLoop = 150;
const fs::path kProfile = "saveload.json";
const fs::path kCatalogue = "SaveSystemData/CharactersData/CharactersData+Characters[].data";

std::vector<std::string> Args(const fs::path& dir) {
    return {"--headless",
            "--data-dir",
            dir.string(),
            "--seed",
            "1",
            "--frames",
            std::to_string(kFramesToMenu)};
}

std::optional<std::string> FileText(const fs::path& file) {
    if (!fs::exists(file)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A file the game wrote, parsed; a torn or damaged one fails the test.
Json Profile(const fs::path& dir) {
    const auto text = FileText(dir / kProfile);
    EXPECT_TRUE(text) << "no profile";
    Json profile = Json::parse(text.value_or(""), nullptr, false);
    EXPECT_TRUE(profile.is_object()) << "torn profile: " << text.value_or("");
    return profile.is_object() ? profile : Json::object();
}

Json Catalogue(const fs::path& dir) {
    const auto bytes = FileText(dir / kCatalogue);
    EXPECT_TRUE(bytes) << "no catalogue";
    std::string error;
    const auto text = engine::storage::ReadNrbfString(bytes.value_or(""), &error);
    EXPECT_TRUE(text) << "torn catalogue: " << error;
    Json catalogue = Json::parse(text.value_or(""), nullptr, false);
    EXPECT_TRUE(catalogue.is_object()) << "torn catalogue: " << text.value_or("");
    return catalogue.is_object() ? catalogue : Json::object();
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
                if (fs::exists(dir.path() / kProfile)) {
                    Profile(dir.path());
                }
                if (fs::exists(dir.path() / kCatalogue)) {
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
    std::ofstream(dir.path() / kProfile, std::ios::trunc) << edited.dump(4);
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
