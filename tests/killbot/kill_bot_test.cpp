// The autoplay bot killed (SIGKILL: nothing runs, nothing is flushed) at moments spread over its
// start-up, the menus, its missions, the result windows and its quit. After every kill the stored
// files read whole, none was moved aside, and a start of the game shows each change of the wallets
// the run announced either done or not done: a price is taken if and only if what it bought is
// owned, and a payout is in the wallets whole or not at all.

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <set>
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
using testing_support::kAutoplayPhases;

constexpr std::uint32_t kSeed = 20261223;
constexpr int kKillsPerDevice = 25;  // then a fresh data folder, so first starts are killed too
// Two missions: from the first one's result window the bot goes on, or to the menus to shop or
// to pick a survival group; after the last one it quits at once.
constexpr int kMissionsPerRun = 2;
// The longest a wait for the game's next line lasts before looking whether the game has ended.
constexpr auto kPoll = std::chrono::milliseconds(5);
constexpr auto kPhaseDeadline = std::chrono::minutes(5);
// Of the kills aimed at a phase at least this share lands in the step aimed at (see AimOf).
constexpr double kLeastShareOnAim = 0.25;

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
    std::string pendingStep = {};  // a step whose wallets are stored, its files maybe not
    Json profile = Json::object();
    Json catalogue = Json::object();
};

// The profile and the catalogue into `stored`, each read whole or absent.
bool ReadFiles(const fs::path& dir, Stored& stored, std::string& fault) {
    if (auto profile = testing_support::StoredProfile(dir, fault)) {
        stored.profile = std::move(*profile);
    } else if (!fault.empty()) {
        return false;
    }
    if (auto catalogue = testing_support::StoredCatalogue(dir, fault)) {
        stored.catalogue = std::move(*catalogue);
    } else if (!fault.empty()) {
        return false;
    }
    return true;
}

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
    stored.pendingStep = store->GetString("PendingStep");
    if (!ReadFiles(dir, stored, fault)) {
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

// What became owned between two readings of the device: upgrade steps in coins, skills in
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

// A change of the wallets as the game announces it in its log before committing it:
// `step "upgrade Lion health 2": coins -20, diamonds +0`.
struct WalletStep {
    std::string what;
    int coins = 0;
    int diamonds = 0;

    bool operator==(const WalletStep&) const = default;
};

// The steps of the log's whole lines, in order: a line the kill cut short was not followed by its
// change. A step line that does not read is a fault, not a step less.
std::optional<std::vector<WalletStep>> StepsIn(std::string_view log, std::string& fault) {
    constexpr std::string_view kMark = "[info] step \"";
    constexpr std::string_view kAmounts = "\": coins ";
    std::vector<WalletStep> steps;
    for (std::size_t start = 0, end = log.find('\n'); end != std::string_view::npos;
         start = end + 1, end = log.find('\n', start)) {
        const std::string_view line = log.substr(start, end - start);
        const std::size_t at = line.find(kMark);
        if (at == std::string_view::npos) {
            continue;
        }
        const std::string_view rest = line.substr(at + kMark.size());
        const std::size_t amounts = rest.rfind(kAmounts);
        WalletStep step;
        int read = 0;
        const std::string numbers(
            amounts == std::string_view::npos ? "" : rest.substr(amounts + kAmounts.size()));
        if (std::sscanf(numbers.c_str(), "%d, diamonds %d%n", &step.coins, &step.diamonds, &read) !=
                2 ||
            static_cast<std::size_t>(read) != numbers.size()) {
            fault = "a step line that does not read: " + std::string(line);
            return std::nullopt;
        }
        step.what = rest.substr(0, amounts);
        steps.push_back(std::move(step));
    }
    return steps;
}

// Whether the upgrades and skills that became owned, with each new animal paid in coins or in
// diamonds, cost exactly what the purchases took.
bool CostExactly(const Spent& spent, int coins, int diamonds) {
    const std::size_t ways = std::size_t{1} << spent.animals.size();
    for (std::size_t way = 0; way < ways; ++way) {
        int wayCoins = spent.coins;
        int wayDiamonds = spent.diamonds;
        for (std::size_t i = 0; i < spent.animals.size(); ++i) {
            if (way >> i & 1) {
                wayCoins += spent.animals[i].first;
            } else {
                wayDiamonds += spent.animals[i].second;
            }
        }
        if (wayCoins == coins && wayDiamonds == diamonds) {
            return true;
        }
    }
    return false;
}

std::string Wallets(int coins, int diamonds) {
    return std::to_string(coins) + " coins, " + std::to_string(diamonds) + " diamonds";
}

// Empty when what a start shows `after` a run is `before` with the run's steps done, every one
// but a killed run's last, which the kill may have cut between its line and its commit; else what
// does not add up. A step that takes from a wallet is a purchase: what it takes is the price of
// something that became owned. A device not set up before the run had nothing to lose.
std::string Unexplained(const Stored& before, const Stored& after,
                        const std::vector<WalletStep>& steps, bool killed, const Prices& prices) {
    if (!before.setUp) {
        return {};
    }
    const Spent spent = SpentBetween(before, after, prices);
    const std::size_t fewest = killed && !steps.empty() ? steps.size() - 1 : steps.size();
    for (std::size_t landed = fewest; landed <= steps.size(); ++landed) {
        int coins = before.coins;
        int diamonds = before.diamonds;
        int paidCoins = 0;
        int paidDiamonds = 0;
        for (std::size_t i = 0; i < landed; ++i) {
            coins += steps[i].coins;
            diamonds += steps[i].diamonds;
            if (steps[i].coins < 0 || steps[i].diamonds < 0) {
                paidCoins -= steps[i].coins;
                paidDiamonds -= steps[i].diamonds;
            }
        }
        if (after.coins == coins && after.diamonds == diamonds &&
            CostExactly(spent, paidCoins, paidDiamonds)) {
            return {};
        }
    }
    std::string why = "the wallets went from " + Wallets(before.coins, before.diamonds) + " to " +
                      Wallets(after.coins, after.diamonds) + "; what became owned costs " +
                      Wallets(spent.coins, spent.diamonds);
    for (const auto& [coins, diamonds] : spent.animals) {
        why += " and an animal of " + std::to_string(coins) + " coins or " +
               std::to_string(diamonds) + " diamonds";
    }
    why += "; the run's steps:";
    for (const WalletStep& step : steps) {
        why += " \"" + step.what + "\" " + std::to_string(step.coins) + "/" +
               std::to_string(step.diamonds);
    }
    return why + (steps.empty() ? " none" : "");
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
    EXPECT_TRUE(SpentBetween(Stored{}, after, prices).animals.empty()) << "a fresh device";
}

TEST(KillBotHelpers, StepsAreReadFromTheWholeLinesOfTheLog) {
    const struct {
        const char* log;
        std::vector<WalletStep> steps;
        bool reads;
    } cases[] = {
        {"[2027-01-02 05:58:14.463] [info] step \"upgrade Lion health 2\": coins -20, diamonds +0\n"
         "[2027-01-02 05:58:14.470] [info] autoplay: menus\n"
         "[info] {\"Character\":[ {\"Name\":\"Lion\"} ]}\n"
         "[info] step \"mission won\": coins +120, diamonds +1\n",
         {{"upgrade Lion health 2", -20, 0}, {"mission won", 120, 1}},
         true},
        // The kill came while the line was being written: its change was not committed.
        {"[info] step \"skill Pounce\": coins +0, diamonds -20\n"
         "[info] step \"mission won\": coins +120, diam",
         {{"skill Pounce", 0, -20}},
         true},
        {"[info] autoplay: quitting\n", {}, true},
        {"[info] step \"mission won\": coins plenty, diamonds +1\n", {}, false},
        {"[info] step \"mission won\": coins +120, diamonds +1 and more\n", {}, false},
        {"[info] step \"mission won\"\n", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        std::string fault;
        const auto steps = StepsIn(c.log, fault);
        ASSERT_EQ(steps.has_value(), c.reads) << fault;
        if (steps) {
            EXPECT_EQ(*steps, c.steps);
        } else {
            EXPECT_NE(fault.find("does not read"), std::string::npos) << fault;
        }
    }
}

// What the device came to own in a run, as the test below varies it.
void OwnsNothing(Stored&) {}
void OwnsAHealthStep(Stored& after) {
    after.profile["currHealthCount"] = 2;
    after.profile["coinAgainstHealth"] = 41;
}
void OwnsPounce(Stored& after) {
    after.profile["skills"][1]["unlock"] = true;
}
void OwnsTheCheetah(Stored& after) {
    after.catalogue["Character"][1]["isLock"] = "true";
}

TEST(KillBotHelpers, AKillLeavesEachStepDoneOrNotDoneAndOnlyTheLastOneUndone) {
    const Prices prices{.animals = {{"1", {1500, 30}}}, .skillDiamonds = {10, 20}};
    Stored before{.setUp = true, .coins = 5000, .diamonds = 100};
    before.profile = Json::parse(R"({"currHealthCount": 1, "coinAgainstHealth": 20,
        "skills": [{"unlock": true}, {"unlock": false}]})");
    before.catalogue = Json::parse(R"({"Character": [{"ID": "0", "isLock": "true"},
        {"ID": "1", "isLock": "false"}]})");
    const WalletStep won{"mission won", 120, 1};
    const WalletStep health{"upgrade Lion health 2", -20, 0};
    const WalletStep pounce{"skill Pounce", 0, -20};
    const WalletStep cheetahInCoins{"animal Cheetah", -1500, 0};
    const WalletStep cheetahInDiamonds{"animal Cheetah", 0, -30};
    const struct {
        const char* what;
        std::vector<WalletStep> steps;
        bool killed;
        int coins;
        int diamonds;
        void (*owns)(Stored&);
        bool explained;
    } cases[] = {
        {"nothing announced, nothing changed", {}, true, 5000, 100, OwnsNothing, true},
        {"a payout whole", {won}, true, 5120, 101, OwnsNothing, true},
        {"killed between a payout's line and its commit",
         {won},
         true,
         5000,
         100,
         OwnsNothing,
         true},
        {"a run that ended by itself committed its last step",
         {won},
         false,
         5000,
         100,
         OwnsNothing,
         false},
        {"half a payout", {won}, true, 5120, 100, OwnsNothing, false},
        {"a change nobody announced", {}, true, 5120, 101, OwnsNothing, false},
        {"an upgrade bought whole", {health}, true, 4980, 100, OwnsAHealthStep, true},
        {"killed before an upgrade's commit", {health}, true, 5000, 100, OwnsNothing, true},
        {"an upgrade paid for and lost", {health}, true, 4980, 100, OwnsNothing, false},
        {"an upgrade owned and not paid for", {health}, true, 5000, 100, OwnsAHealthStep, false},
        {"an earlier step lost", {won, health}, true, 4980, 100, OwnsAHealthStep, false},
        {"killed at a payout after a purchase",
         {health, won},
         true,
         4980,
         100,
         OwnsAHealthStep,
         true},
        {"a skill bought whole", {pounce}, true, 5000, 80, OwnsPounce, true},
        {"a skill paid for in coins", {pounce}, true, 4980, 100, OwnsPounce, false},
        {"the cheetah bought with diamonds",
         {cheetahInDiamonds},
         true,
         5000,
         70,
         OwnsTheCheetah,
         true},
        {"the cheetah bought with coins", {cheetahInCoins}, true, 3500, 100, OwnsTheCheetah, true},
        {"the cheetah's coins announced, its diamonds taken",
         {cheetahInCoins},
         true,
         5000,
         70,
         OwnsTheCheetah,
         false},
        {"the cheetah owned and not paid for",
         {cheetahInCoins},
         true,
         5000,
         100,
         OwnsTheCheetah,
         false},
        {"the cheetah paid for in diamonds and lost",
         {cheetahInDiamonds},
         true,
         5000,
         70,
         OwnsNothing,
         false},
    };
    for (const auto& c : cases) {
        Stored after = before;
        after.coins = c.coins;
        after.diamonds = c.diamonds;
        c.owns(after);
        const std::string why = Unexplained(before, after, c.steps, c.killed, prices);
        EXPECT_EQ(why.empty(), c.explained) << c.what << ": " << why;
    }
    Stored after = before;
    after.coins = 200;
    EXPECT_EQ(Unexplained(Stored{}, after, {}, true, prices), "") << "a device not set up";
}

// A run's steps in the order they come: start-up (0), menus (1), mission 1 (2), result 1 (3),
// the menus again (4) or not, mission 2 (5), ..., quit. Passing a step by skips its number.
constexpr int kQuitStep = 3 * kMissionsPerRun + 2;
constexpr int kSteps = kQuitStep + 1;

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
            return kQuitStep;
    }
    return 0;
}

// The steps of a phase a kill may aim at. The last mission's result lasts a frame before the
// quit: not a window to aim at.
std::vector<int> StepsOf(AutoplayPhase phase) {
    switch (phase) {
        case AutoplayPhase::StartUp:
            return {0};
        case AutoplayPhase::Quit:
            return {kQuitStep};
        case AutoplayPhase::Result:
            return {3};
        case AutoplayPhase::Menus:
        case AutoplayPhase::Mission: {
            std::vector<int> steps;
            for (int mission = 0; mission < kMissionsPerRun; ++mission) {
                steps.push_back(3 * mission + (phase == AutoplayPhase::Menus ? 1 : 2));
            }
            return steps;
        }
    }
    return {};
}

// How long each step lasted in the runs a worker followed, as its log showed the step begin and
// the next one begin. A step begun and ended between two looks at the log lasted no time.
class StepTimes {
public:
    void Add(int step, double seconds) {
        m_seconds[static_cast<std::size_t>(step)].push_back(seconds);
    }
    bool Seen(int step) const { return !m_seconds[static_cast<std::size_t>(step)].empty(); }
    // At least half the times the step was followed through it lasted at least this long.
    double Usual(int step) const {
        std::vector<double> seconds = m_seconds[static_cast<std::size_t>(step)];
        const auto middle = seconds.begin() + static_cast<std::ptrdiff_t>((seconds.size() - 1) / 2);
        std::nth_element(seconds.begin(), middle, seconds.end());
        return *middle;
    }

private:
    std::array<std::vector<double>, kSteps> m_seconds;
};

struct Aim {
    AutoplayPhase phase;
    int step;
    double into;  // seconds after the step began
};

// Every run of kAutoplayPhases kills aims at every phase once, the order turned by one from one
// run to the next, so that a worker whose kills are kAutoplayPhases apart meets every phase too.
// The seed picks which time of a phase met twice (of those the worker has seen: its whole run
// went through every phase) and how far into the step to kill, as a share of its usual length.
Aim AimOf(int kill, const StepTimes& times) {
    constexpr int kPhases = static_cast<int>(kAutoplayPhases);
    const auto phase = static_cast<AutoplayPhase>((kill + kill / kPhases) % kPhases);
    std::vector<int> steps;
    for (int step : StepsOf(phase)) {
        if (times.Seen(step)) {
            steps.push_back(step);
        }
    }
    std::seed_seq seed{kSeed, static_cast<std::uint32_t>(kill)};
    std::mt19937 random(seed);
    const int step = steps[random() % steps.size()];
    const double share = std::uniform_real_distribution<double>(0.0, 1.0)(random);
    return {phase, step, share * times.Usual(step)};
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

// Where the kills aimed at one phase landed.
struct Landings {
    int aimed = 0;
    int onAim = 0;     // in the step aimed at
    int passedBy = 0;  // the run did not go through that step this time (the menus between)
    int late = 0;      // a later step: the one aimed at ended before the moment came
    int afterTheRun = 0;
};

struct Tally {
    std::array<Landings, kAutoplayPhases> phases{};
    std::vector<std::string> faults;
};

std::uintmax_t LogSize(const fs::path& dir) {
    std::error_code absent;
    const std::uintmax_t size = fs::file_size(dir / "kestrova.log", absent);
    return absent ? 0 : size;
}

// The file, emptied or made.
const fs::path& Emptied(const fs::path& file) {
    std::ofstream(file).close();
    return file;
}

// A started run of the bot, its log followed as the game writes it.
class FollowedRun {
public:
    // The follower watches the error file from before the game's first line.
    FollowedRun(const fs::path& dir, int seed, const fs::path& errorFile)
        : m_log(Emptied(errorFile)), m_game(RunArgs(dir, seed), errorFile) {}

    // Follows the run until its log shows `step` or a later one, timing each step it sees go by
    // into `times`; the exit code when the run ended first.
    std::optional<int> FollowTo(int step, StepTimes& times) {
        return Follow([&] { return m_step >= step; }, Clock::time_point::max(), times);
    }

    // Kills the run `seconds` from now, following it until then; the exit code, which says
    // whether it ended by itself before.
    std::optional<int> KillIn(double seconds, StepTimes& times) {
        const auto moment =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(Seconds(seconds));
        if (auto exitCode = Follow([&] { return Clock::now() >= moment; }, moment, times)) {
            return exitCode;
        }
        m_game.Signal(SIGKILL);
        return m_game.WaitExit();
    }

    // A step lasted past the deadline: the run does not go on.
    bool stalled() const { return m_stalled; }

    // Every step the run's log went through, start-up included.
    std::set<int> Through() {
        m_log.Poll();
        std::set<int> steps = {0};
        for (const AutoplayProgress& progress : m_log.History()) {
            steps.insert(Step(progress));
        }
        return steps;
    }

    int step() const { return m_step; }
    std::string ErrorOutput() const { return m_game.ErrorOutput(); }

private:
    std::optional<int> Follow(const std::function<bool()>& done, Clock::time_point moment,
                              StepTimes& times) {
        for (;;) {
            Look(times);
            if (done()) {
                return std::nullopt;
            }
            if (auto exitCode = m_game.WaitExit(std::chrono::milliseconds(0))) {
                Look(times);  // the lines written just before the end
                times.Add(m_step, Seconds(Clock::now() - m_since).count());
                return exitCode;
            }
            if (Clock::now() - m_since > kPhaseDeadline) {
                m_stalled = true;
                return std::nullopt;
            }
            m_log.Wait(std::clamp<Clock::duration>(moment - Clock::now(), {}, kPoll));
        }
    }

    // Steps begun between two looks count as lasting no time but the last.
    void Look(StepTimes& times) {
        m_log.Poll();
        const auto now = Clock::now();
        for (; m_looked < m_log.History().size(); ++m_looked) {
            if (const int step = Step(m_log.History()[m_looked]); step != m_step) {
                times.Add(m_step, Seconds(now - m_since).count());
                m_since = now;
                m_step = step;
            }
        }
    }

    testing_support::AutoplayLogFollower m_log;
    KestrovaProcess m_game;
    std::size_t m_looked = 0;  // of the log's history
    int m_step = 0;
    Clock::time_point m_since = Clock::now();
    bool m_stalled = false;
};

class Worker {
public:
    Worker(int index, const Prices& prices, const fs::path& logs)
        : m_index(index), m_prices(prices), m_logs(logs) {}

    // Kills first, first + stride, ... below `kills`: what each kill aims at follows from its
    // number alone, so a kill can be replayed whatever the number of workers. A fresh device
    // every kKillsPerDevice kills.
    void Run(int first, int stride, int kills) {
        std::optional<testing_support::TempDir> device;
        int onDevice = 0;
        for (int kill = first; kill < kills; kill += stride) {
            if (!device || onDevice == kKillsPerDevice) {
                device.emplace();
                m_seen = Stored{};
                onDevice = 0;
                if (kill == first && !WholeRun(device->path())) {
                    return;
                }
            }
            ++onDevice;
            if (!KillOnce(device->path(), kill)) {
                return;  // the fault is in the tally; the next kills would repeat it
            }
        }
    }

    Tally tally;

private:
    fs::path ErrorFile() const { return m_logs / ("worker" + std::to_string(m_index)); }

    // One run left to its end, the first times of its steps.
    bool WholeRun(const fs::path& dir) {
        const std::string where = "the whole run of worker " + std::to_string(m_index);
        FollowedRun run(dir, m_index, ErrorFile());
        const std::optional<int> exitCode = run.FollowTo(kSteps, m_times);
        if (exitCode != 0 || run.step() != kQuitStep) {
            tally.faults.push_back(where + " failed: " + run.ErrorOutput());
            return false;
        }
        return Check(dir, where, 0, false);
    }

    // Starts the bot, kills it at the moment the kill's seed picks and checks the device.
    bool KillOnce(const fs::path& dir, int kill) {
        const Aim aim = AimOf(kill, m_times);
        const std::string where =
            "kill " + std::to_string(kill) + " (worker " + std::to_string(m_index) + ", aimed at " +
            testing_support::PhaseName(aim.phase) + " (step " + std::to_string(aim.step) + ") + " +
            std::to_string(aim.into) + " s)";
        Landings& landings = tally.phases[static_cast<std::size_t>(aim.phase)];
        ++landings.aimed;

        const std::uintmax_t logFrom = LogSize(dir);
        FollowedRun run(dir, kill, ErrorFile());
        std::optional<int> exitCode = run.FollowTo(aim.step, m_times);
        if (run.stalled()) {
            tally.faults.push_back(where +
                                   ": the run never reached its step: " + run.ErrorOutput());
            return false;
        }
        if (!exitCode) {
            exitCode = run.KillIn(aim.into, m_times);
        }
        const bool killed = exitCode == 128 + SIGKILL;
        if (!killed && exitCode != 0) {
            tally.faults.push_back(where +
                                   ": the run failed before the kill: " + run.ErrorOutput());
            return false;
        }
        const std::set<int> through = run.Through();
        if (!killed) {
            ++landings.afterTheRun;
        } else if (*through.rbegin() == aim.step) {
            ++landings.onAim;
        } else if (!through.contains(aim.step)) {
            ++landings.passedBy;
        } else {
            ++landings.late;
        }
        return Check(dir, where, logFrom, killed);
    }

    // The files the run left read whole, and a start of the game on a copy of the device shows
    // the run's steps done, or all but the last when it was killed. The device itself is left as
    // the run left it, for the next run to start on: not even the settings store is opened.
    bool Check(const fs::path& dir, const std::string& where, std::uintmax_t logFrom, bool killed) {
        std::string fault;
        const auto fail = [&](const std::string& what) {
            tally.faults.push_back(where + ": " + what);
            return false;
        };
        if (Stored left; !ReadFiles(dir, left, fault)) {
            return fail(fault);
        }
        // A device's runs log far less than the 5 MB at which the log turns over.
        if (LogSize(dir) < logFrom) {
            return fail("the log turned over during the run");
        }
        std::ifstream in(dir / "kestrova.log", std::ios::binary);
        in.seekg(static_cast<std::streamoff>(logFrom));
        const std::string log((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
        const auto steps = StepsIn(log, fault);
        if (!steps) {
            return fail(fault);
        }
        const fs::path copy = m_logs / ("restart" + std::to_string(m_index));
        fs::remove_all(copy);
        fs::copy(dir, copy, fs::copy_options::recursive);
        const Finished restart = RunToEnd(
            {"--headless", "--data-dir", copy.string(), "--frames", std::to_string(kFramesToMenu)},
            m_logs / ("restart" + std::to_string(m_index) + ".err"));
        if (restart.exitCode != 0) {
            return fail("the start after it failed: " + restart.errorOutput);
        }
        if (const auto aside = MovedAside(copy); !aside.empty()) {
            return fail("moved aside: " + aside.front());
        }
        const std::optional<Stored> after = ReadStored(copy, fault);
        if (!after) {
            return fail("after a start: " + fault);
        }
        if (!after->pendingStep.empty()) {
            return fail("a start left a step pending: " + after->pendingStep);
        }
        if (const std::string why = Unexplained(m_seen, *after, *steps, killed, m_prices);
            !why.empty()) {
            return fail(why);
        }
        m_seen = *after;
        return true;
    }

    int m_index;
    const Prices& m_prices;
    fs::path m_logs;
    StepTimes m_times;
    Stored m_seen;  // what a start showed after the device's last run
};

// As many as the processors this test may run on, 2 to 8.
int WorkerCount() {
    cpu_set_t processors;
    CPU_ZERO(&processors);
    const int usable = sched_getaffinity(0, sizeof processors, &processors) == 0
                           ? CPU_COUNT(&processors)
                           : static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(usable, 2, 8);
}

void KillRuns(int kills) {
    const int workers = WorkerCount();
    const Prices prices = ContentPrices();
    testing_support::TempDir logs;
    const auto began = Clock::now();
    std::vector<std::unique_ptr<Worker>> crew;
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        crew.push_back(std::make_unique<Worker>(w, prices, logs.path()));
        threads.emplace_back([&, w] { crew[w]->Run(w, workers, kills); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    std::array<Landings, kAutoplayPhases> total{};
    bool faulty = false;
    for (const auto& worker : crew) {
        for (std::size_t p = 0; p < kAutoplayPhases; ++p) {
            const Landings& landings = worker->tally.phases[p];
            total[p].aimed += landings.aimed;
            total[p].onAim += landings.onAim;
            total[p].passedBy += landings.passedBy;
            total[p].late += landings.late;
            total[p].afterTheRun += landings.afterTheRun;
        }
        for (const std::string& fault : worker->tally.faults) {
            ADD_FAILURE() << fault;
            faulty = true;
        }
    }
    std::cout << "[ killbot ] " << kills << " kills by " << workers << " workers in "
              << Seconds(Clock::now() - began).count()
              << " s; aimed at, landed in, passed by, late, after the run:";
    for (std::size_t p = 0; p < kAutoplayPhases; ++p) {
        const Landings& l = total[p];
        std::cout << (p ? ";" : "") << " " << testing_support::PhaseName(AutoplayPhase(p)) << " "
                  << l.aimed << ", " << l.onAim << ", " << l.passedBy << ", " << l.late << ", "
                  << l.afterTheRun;
    }
    std::cout << "\n";
    if (faulty) {
        return;  // a worker that met a fault stopped: its phases were not all aimed at
    }
    // A kill comes a random share of the step's usual length into it: whenever the step lasts at
    // least that long, half the times or more, it lands in the step unless the log was read late.
    // The rest come after the step ended because it was shorter this time. A phase hardly ever
    // hit would be a phase not tested; a step the run did not go through was not there to hit.
    for (std::size_t p = 0; p < kAutoplayPhases; ++p) {
        const Landings& l = total[p];
        EXPECT_GE(l.onAim, kLeastShareOnAim * (l.aimed - l.passedBy))
            << testing_support::PhaseName(AutoplayPhase(p));
    }
}

TEST(KillBot, AThousandKilledRunsLoseNoFileAndNoMoney) {
    KillRuns(1000);
}

TEST(KillBotShort, ThreeHundredKilledRunsLoseNoFileAndNoMoney) {
    KillRuns(300);
}

}  // namespace
}  // namespace e2e
