// The autoplay bot killed (SIGKILL: nothing runs, nothing is flushed) a thousand times at
// random moments of its start-up, the menus, its missions, the result windows and its quit.
// After every kill the stored files read whole, none was moved aside, and the wallets hold at
// least what they held before the run, less what the run bought.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <thread>

#include "engine/storage/preference_store.h"
#include "tests/e2e/kestrova_process.h"
#include "tests/support/autoplay_log.h"
#include "tests/support/stored_files.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;
using testing_support::AutoplayPhase;
using testing_support::AutoplayProgress;

constexpr int kKills = 1000;
constexpr std::uint32_t kSeed = 20261223;
constexpr int kKillsPerDevice = 25;  // then a fresh data folder, so first starts are killed too
// Two missions: from the first one's result window the bot goes on, or to the menus to shop or
// to pick a survival group; after the last one it quits at once.
constexpr int kMissionsPerRun = 2;
constexpr auto kPoll = std::chrono::milliseconds(5);
constexpr auto kPhaseDeadline = std::chrono::minutes(5);

Json ReadJson(const fs::path& file) {
    return Json::parse(std::ifstream(file), nullptr, false);
}

// What the content asks for the animals (coins or diamonds, either buys one) and the skills.
struct Prices {
    std::map<std::string, std::pair<int, int>> animals;  // by stored ID
    std::vector<int> skillDiamonds;
};

Prices ContentPrices() {
    Prices prices;
    const fs::path content = KESTROVA_CONTENT_SOURCE;
    const Json catalogue = ReadJson(content / "catalogue.json");
    for (const Json& animal : catalogue["characters"]) {
        prices.animals[std::to_string(int(animal["Id"]))] = {animal["priceCoins"],
                                                             animal["priceDiamonds"]};
    }
    const Json skills = ReadJson(content / "skills.json");
    for (const Json& skill : skills["skills"]) {
        prices.skillDiamonds.push_back(skill["priceDiamond"]);
    }
    return prices;
}

// What a start of the game reads, read the same way; a file that does not open or parse is
// a fault.
struct Stored {
    bool setUp = false;  // the first start completed
    int coins = 0;
    int diamonds = 0;
    Json profile = Json::object();
    Json catalogue = Json::object();
};

std::optional<Stored> ReadStored(const fs::path& dir, std::string& fault) {
    Stored stored;
    auto store = engine::storage::PreferenceStore::Open(dir);
    if (!store->persistent()) {
        fault = "the settings store does not open: " + store->openError();
        return std::nullopt;
    }
    stored.setUp = store->GetInt("FirstRun") == 1;
    stored.coins = store->GetInt("TotalCoins");
    stored.diamonds = store->GetInt("TotalDiamonds");
    if (auto profile = testing_support::StoredProfile(dir, fault)) {
        stored.profile = std::move(*profile);
    } else if (!fault.empty()) {
        return std::nullopt;
    }
    if (auto catalogue = testing_support::StoredCatalogue(dir, fault)) {
        stored.catalogue = std::move(*catalogue);
    } else if (!fault.empty()) {
        return std::nullopt;
    }
    if (stored.setUp && (stored.profile.empty() || stored.catalogue.empty())) {
        fault = "set up, but the profile or the catalogue is missing";
        return std::nullopt;
    }
    return stored;
}

// Copies the game keeps of files it could not use or had to replace.
std::vector<std::string> MovedAside(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        for (const char* mark : {".corrupt-", ".before-reset-", ".before-repair-"}) {
            if (name.find(mark) != std::string::npos) {
                found.push_back(fs::relative(entry.path(), dir).string());
            }
        }
    }
    return found;
}

// What the run bought between two readings of the device: upgrade steps in coins, skills in
// diamonds, and animals, each paid in either.
struct Spent {
    int coins = 0;
    int diamonds = 0;
    std::vector<std::pair<int, int>> animals;
};

constexpr std::pair<const char*, const char*> kUpgradeRows[] = {
    {"currHealthCount", "coinAgainstHealth"},
    {"currDefenceCount", "coinAgainstDefence"},
    {"currAttackCount", "coinAgainstAttack"},
    {"currSpeedCount", "coinAgainstSpeed"}};

int IntOr(const Json& object, const char* key, int otherwise) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<int>() : otherwise;
}

Spent SpentBetween(const Stored& before, const Stored& after, const Prices& prices) {
    Spent spent;
    if (!before.setUp) {
        return spent;  // the wallets were empty: nothing to lose
    }
    // The steps of a row cost the same amount more each; the profile keeps the next one's price.
    for (const auto& [count, price] : kUpgradeRows) {
        const int steps = IntOr(after.profile, count, 0) - IntOr(before.profile, count, 0);
        if (steps > 0) {
            const int first = IntOr(before.profile, price, 0);
            const int next = IntOr(after.profile, price, first);
            spent.coins += steps * first + (next - first) * (steps - 1) / 2;
        }
    }
    const Json none = Json::array();
    const Json& skillsBefore = before.profile.contains("skills") ? before.profile["skills"] : none;
    const Json& skillsAfter = after.profile.contains("skills") ? after.profile["skills"] : none;
    for (std::size_t i = 0; i < skillsAfter.size() && i < prices.skillDiamonds.size(); ++i) {
        const bool had = i < skillsBefore.size() && skillsBefore[i].value("unlock", false);
        if (skillsAfter[i].value("unlock", false) && !had) {
            spent.diamonds += prices.skillDiamonds[i];
        }
    }
    std::map<std::string, bool> owned;
    for (const Json& animal : before.catalogue.value("Character", none)) {
        owned[animal.value("ID", "")] = animal.value("isLock", "") == "true";
    }
    for (const Json& animal : after.catalogue.value("Character", none)) {
        const std::string id = animal.value("ID", "");
        if (animal.value("isLock", "") == "true" && !owned[id] && prices.animals.contains(id)) {
            spent.animals.push_back(prices.animals.at(id));
        }
    }
    return spent;
}

// Whether some way of paying for the animals leaves both wallets at or above their floor.
bool WalletsHold(const Stored& before, const Stored& after, const Spent& spent) {
    const std::size_t ways = std::size_t{1} << spent.animals.size();
    for (std::size_t way = 0; way < ways; ++way) {
        int coins = before.coins - spent.coins;
        int diamonds = before.diamonds - spent.diamonds;
        for (std::size_t i = 0; i < spent.animals.size(); ++i) {
            (way >> i & 1 ? coins : diamonds) -=
                way >> i & 1 ? spent.animals[i].first : spent.animals[i].second;
        }
        if (after.coins >= coins && after.diamonds >= diamonds) {
            return true;
        }
    }
    return false;
}

TEST(KillBotHelpers, WhatWasSpentIsReadFromTheStoredPurchases) {
    const Prices prices{.animals = {{"1", {1500, 30}}, {"2", {2500, 50}}},
                        .skillDiamonds = {10, 20, 35}};
    Stored before{.setUp = true, .coins = 5000, .diamonds = 100};
    before.profile = Json::parse(R"({"currHealthCount": 1, "coinAgainstHealth": 20,
        "skills": [{"unlock": true}, {"unlock": false}]})");
    before.catalogue = Json::parse(R"({"Character": [{"ID": "0", "isLock": "true"},
        {"ID": "1", "isLock": "false"}, {"ID": "2", "isLock": "false"}]})");
    Stored after = before;
    after.profile["currHealthCount"] = 4;  // steps of 20, 41 and 62 coins
    after.profile["coinAgainstHealth"] = 83;
    after.profile["skills"][1]["unlock"] = true;
    after.profile["skills"].push_back(Json::parse(R"({"unlock": true})"));
    after.catalogue["Character"][1]["isLock"] = "true";
    const Spent spent = SpentBetween(before, after, prices);
    EXPECT_EQ(spent.coins, 123);
    EXPECT_EQ(spent.diamonds, 55);
    EXPECT_EQ(spent.animals, (std::vector<std::pair<int, int>>{{1500, 30}}));

    // The cheetah paid in coins or in diamonds; earnings on top are always fine.
    const struct {
        int coins;
        int diamonds;
        bool holds;
    } cases[] = {{5000 - 123 - 1500, 100 - 55, true},
                 {5000 - 123, 100 - 55 - 30, true},
                 {5000 - 123, 100 - 55, true},
                 {9000, 500, true},
                 {5000 - 123 - 1500, 100 - 55 - 30, false},
                 {5000 - 124 - 1500, 100, false},
                 {5000, 100 - 55 - 31, false}};
    for (const auto& c : cases) {
        after.coins = c.coins;
        after.diamonds = c.diamonds;
        EXPECT_EQ(WalletsHold(before, after, spent), c.holds) << c.coins << " " << c.diamonds;
    }
    EXPECT_TRUE(SpentBetween(Stored{}, after, prices).animals.empty()) << "a fresh device";
}

// A run's phases in the order they come: start-up (0), menus (1), mission 1 (2), result 1 (3),
// the menus again (4) or not, mission 2 (5), ..., quit. Passing a phase by skips its number.
int Step(const AutoplayProgress& progress) {
    switch (progress.phase) {
        case AutoplayPhase::StartUp:
            return 0;
        case AutoplayPhase::Menus:
            return 3 * progress.missionsBegun + 1;
        case AutoplayPhase::Mission:
            return 3 * progress.missionsBegun - 1;
        case AutoplayPhase::Result:
            return 3 * progress.missionsBegun;
        case AutoplayPhase::Quit:
            return 3 * kMissionsPerRun + 2;
    }
    return 0;
}

AutoplayPhase PhaseOf(int step) {
    if (step == 0) {
        return AutoplayPhase::StartUp;
    }
    if (step == 3 * kMissionsPerRun + 2) {
        return AutoplayPhase::Quit;
    }
    constexpr AutoplayPhase kCycle[] = {AutoplayPhase::Result, AutoplayPhase::Menus,
                                        AutoplayPhase::Mission};
    return kCycle[step % 3];
}

std::vector<std::string> RunArgs(const fs::path& dir, int seed) {
    return {"--headless",
            "--data-dir",
            dir.string(),
            "--seed",
            std::to_string(seed),
            "--autoplay",
            std::to_string(kMissionsPerRun),
            "--verbose"};
}

// How long each phase of a whole run lasts on this worker, to spread the kills over it.
using PhaseSeconds = std::array<double, testing_support::kAutoplayPhases>;

struct Tally {
    std::array<int, testing_support::kAutoplayPhases> landed{};
    int afterTheRun = 0;  // the run ended before its moment came
    std::vector<std::string> faults;
};

class Worker {
public:
    Worker(int index, const Prices& prices, const fs::path& logs)
        : m_index(index), m_prices(prices), m_logs(logs) {}

    // Kills first, first + stride, ...: what each kill aims at follows from its number alone,
    // so a kill can be replayed whatever the number of workers. A fresh device every
    // kKillsPerDevice kills.
    void Run(int first, int stride) {
        std::optional<testing_support::TempDir> device;
        int onDevice = 0;
        for (int kill = first; kill < kKills; kill += stride) {
            if (!device || onDevice == kKillsPerDevice) {
                if (device) {
                    FinishDevice(device->path());
                }
                device.emplace();
                onDevice = 0;
                if (kill == first) {
                    Calibrate(device->path());
                }
            }
            ++onDevice;
            if (!KillOnce(device->path(), kill)) {
                return;  // the fault is in the tally; the next kills would repeat it
            }
        }
        if (device) {
            FinishDevice(device->path());
        }
    }

    Tally tally;

private:
    fs::path ErrorFile() const { return m_logs / ("worker" + std::to_string(m_index)); }

    // One whole run, timing its phases as the log shows them.
    void Calibrate(const fs::path& dir) {
        fs::remove(ErrorFile());
        KestrovaProcess game(RunArgs(dir, m_index), ErrorFile());
        testing_support::AutoplayLogFollower log(ErrorFile());
        auto since = Clock::now();
        int step = 0;
        std::optional<int> exitCode;
        while (!(exitCode = game.WaitExit(std::chrono::milliseconds(0)))) {
            if (const int now = Step(log.Poll()); now != step) {
                RecordPhase(step, since);
                step = now;
            }
            std::this_thread::sleep_for(kPoll);
        }
        RecordPhase(step, since);
        if (exitCode != 0 || step != Step({AutoplayPhase::Quit, kMissionsPerRun})) {
            tally.faults.push_back("worker " + std::to_string(m_index) +
                                   ": a whole run failed: " + game.ErrorOutput());
        }
        CheckDevice(dir, "after the whole run of worker " + std::to_string(m_index));
    }

    void RecordPhase(int step, Clock::time_point& since) {
        const auto now = Clock::now();
        const double seconds = Seconds(now - since).count();
        since = now;
        // The last mission's result lasts a frame before the quit: not the window to aim at.
        if (step == 3 * kMissionsPerRun) {
            return;
        }
        // Of a phase met twice (the menus, a mission) the longer time counts.
        const AutoplayPhase phase = PhaseOf(step);
        double& kept = m_phaseSeconds[static_cast<std::size_t>(phase)];
        kept = std::max(kept, seconds);
    }

    // Starts the bot, kills it at the moment the kill's seed picks and checks the device.
    bool KillOnce(const fs::path& dir, int kill) {
        std::seed_seq seed{kSeed, static_cast<std::uint32_t>(kill)};
        std::mt19937 random(seed);
        const auto phase = static_cast<AutoplayPhase>(random() % testing_support::kAutoplayPhases);
        // The menus before the first mission or between missions (where the bot shops); any
        // mission; the first mission's result window.
        const int begun = phase == AutoplayPhase::Mission ? 1 + int(random() % kMissionsPerRun)
                          : phase == AutoplayPhase::Menus ? int(random() % kMissionsPerRun)
                                                          : 1;
        const double into = std::uniform_real_distribution<double>(0.0, 1.0)(random) *
                            m_phaseSeconds[static_cast<std::size_t>(phase)];
        const int target = Step({phase, begun});
        const std::string where =
            "kill " + std::to_string(kill) + " (worker " + std::to_string(m_index) + ", aimed at " +
            testing_support::PhaseName(phase) + " + " + std::to_string(into) + " s)";

        std::string fault;
        const std::optional<Stored> before = ReadStored(dir, fault);
        if (!before) {
            tally.faults.push_back(where + ", before the run: " + fault);
            return false;
        }
        fs::remove(ErrorFile());
        KestrovaProcess game(RunArgs(dir, kill), ErrorFile());
        testing_support::AutoplayLogFollower log(ErrorFile());
        const auto deadline = Clock::now() + kPhaseDeadline;
        bool ended = false;
        while (Step(log.Poll()) < target) {
            if (game.WaitExit(std::chrono::milliseconds(0))) {
                ended = true;
                break;
            }
            if (Clock::now() > deadline) {
                tally.faults.push_back(where +
                                       ": the run never reached its phase: " + game.ErrorOutput());
                return false;
            }
            std::this_thread::sleep_for(kPoll);
        }
        if (!ended) {
            std::this_thread::sleep_for(Seconds(into));
            game.Signal(SIGKILL);
            ended = game.WaitExit() != 128 + SIGKILL;
        } else {
            game.WaitExit();
        }
        if (ended) {
            ++tally.afterTheRun;
        } else {
            ++tally.landed[static_cast<std::size_t>(log.Poll().phase)];
        }

        const std::optional<Stored> after = ReadStored(dir, fault);
        if (!after) {
            tally.faults.push_back(where + ": " + fault);
            return false;
        }
        if (!WalletsHold(*before, *after, SpentBetween(*before, *after, m_prices))) {
            tally.faults.push_back(
                where + ": the wallets fell from " + std::to_string(before->coins) + " coins, " +
                std::to_string(before->diamonds) + " diamonds to " + std::to_string(after->coins) +
                ", " + std::to_string(after->diamonds));
            return false;
        }
        return CheckDevice(dir, where);
    }

    bool CheckDevice(const fs::path& dir, const std::string& where) {
        if (const auto aside = MovedAside(dir); !aside.empty()) {
            tally.faults.push_back(where + ": moved aside: " + aside.front());
            return false;
        }
        return true;
    }

    // The start after the device's last kill reads what it left, and quits cleanly.
    void FinishDevice(const fs::path& dir) {
        const Finished run = RunToEnd(
            {"--headless", "--data-dir", dir.string(), "--frames", std::to_string(kFramesToMenu)},
            ErrorFile());
        if (run.exitCode != 0) {
            tally.faults.push_back("worker " + std::to_string(m_index) +
                                   ": the start after the last kill failed: " + run.errorOutput);
        }
        std::string fault;
        if (!ReadStored(dir, fault)) {
            tally.faults.push_back("worker " + std::to_string(m_index) + ", at the end: " + fault);
        }
        CheckDevice(dir, "worker " + std::to_string(m_index) + ", at the end");
    }

    int m_index;
    const Prices& m_prices;
    fs::path m_logs;
    PhaseSeconds m_phaseSeconds{};
};

TEST(KillBot, AThousandKilledRunsLoseNoFileAndNoMoney) {
    const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 8);
    const Prices prices = ContentPrices();
    testing_support::TempDir logs;
    const auto began = Clock::now();
    std::vector<std::unique_ptr<Worker>> crew;
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        crew.push_back(std::make_unique<Worker>(w, prices, logs.path()));
        threads.emplace_back([&, w] { crew[w]->Run(w, workers); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    Tally total;
    for (const auto& worker : crew) {
        for (std::size_t p = 0; p < total.landed.size(); ++p) {
            total.landed[p] += worker->tally.landed[p];
        }
        total.afterTheRun += worker->tally.afterTheRun;
        for (const std::string& fault : worker->tally.faults) {
            ADD_FAILURE() << fault;
        }
    }
    std::cout << "[ killbot ] " << kKills << " kills by " << workers << " workers in "
              << Seconds(Clock::now() - began).count() << " s; landed in";
    for (std::size_t p = 0; p < total.landed.size(); ++p) {
        std::cout << (p ? ", " : " ") << testing_support::PhaseName(AutoplayPhase(p)) << " "
                  << total.landed[p];
    }
    std::cout << "; after the run ended " << total.afterTheRun << "\n";
    // Every phase is aimed at alike; a phase hardly ever hit would be a phase not tested.
    for (int landed : total.landed) {
        EXPECT_GE(landed, kKills / 20);
    }
}

}  // namespace
}  // namespace e2e
