// What every saved byte costs: a preference write (committed) and read, a
// profile save (atomic replace) and load, each beside a plain write()+fsync()
// of the same bytes. The summary at the end gives the ratios.
//
// The files go to $KESTROVA_BENCH_DIR, else the system's temporary folder;
// point it at the disk the game will use, fsync costs depend on it.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "bench/bench_support.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/json.h"
#include "engine/storage/preference_store.h"

namespace {

using engine::storage::Json;

// A profile as the game writes it: 18 fields and a handful of skills.
Json Profile() {
    // Builds the same value on every call, so the profile benchmarks all work on identical bytes.
    // BM_RawWriteFsyncOfAProfile relies on this to match the size that BM_ProfileSave writes.
    Json profile = Json::object();
    profile["name"] = "Player1213";
    for (const char* field :
         {"playerLevel", "currentXP", "requiredXP", "maxHuntAnimal", "coinAgainstHealth",
          "currHealthCount", "maxHealth", "coinAgainstDefence", "currDefenceCount"}) {
        profile[field] = 400;
    }
    profile["maxDefence"] = 0.1f;
    for (const char* field : {"coinAgainstAttack", "currAttackCount", "maxDamage",
                              "coinAgainstSpeed", "currSpeedCount"}) {
        profile[field] = 20;
    }
    profile["maxMovementSpeed"] = 0.1f;
    profile["maxAttackSpeed"] = 0.2f;
    profile["skills"] = Json::array();
    // Gives damagePercent 0 to 50 in steps of 10 and coolDownTime 2.5 to 7.5. unlock is true for
    // even i, so the array carries both boolean values.
    for (int i = 0; i < 6; ++i) {
        Json skill = Json::object();
        skill["damagePercent"] = 10 * i;
        skill["coolDownTime"] = 2.5f + static_cast<float>(i);
        skill["unlock"] = i % 2 == 0;
        profile["skills"].push_back(skill);
    }
    return profile;
}

// The baseline for both kinds of save: one descriptor stays open, and each iteration is a single
// write and a single fsync. Opening and closing stay outside the timed loop.
void RawWriteFsync(benchmark::State& state, std::size_t size) {
    bench_support::BenchFolder folder;
    const std::string bytes(size, 'x');
    int fd = ::open((folder.path() / "raw").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (auto _ : state) {
        // Writing at offset 0 overwrites the same bytes each time, so the file never grows beyond
        // size. A short write counts as a failure, and so does a failed open, since pwrite on
        // descriptor -1 returns -1.
        if (::pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0) {
            // SkipWithError only marks the run as failed; the break is what leaves the loop.
            state.SkipWithError("raw write failed");
            break;
        }
    }
    ::close(fd);
}

void BM_PreferenceWrite(benchmark::State& state) {
    bench_support::BenchFolder folder;
    // Declared after folder, so the store is destroyed first, while the folder object still
    // exists.
    auto store = engine::storage::PreferenceStore::Open(folder.path());
    int coins = 0;
    for (auto _ : state) {
        // The increment makes each value differ from the one before, so no iteration asks for a
        // value that is already stored.
        store->SetInt("TotalCoins", ++coins);
    }
}
// Time spent blocked in fsync is hardly CPU time, so wall time has to be measured. UseRealTime
// also appends "/real_time" to the benchmark's name, which main allows for when it looks up the
// result.
BENCHMARK(BM_PreferenceWrite)->UseRealTime();

// The bytes a preference write carries: key, type and a 32-bit value.
void BM_RawWriteFsyncOfAPreference(benchmark::State& state) {
    RawWriteFsync(state, 16);
}
BENCHMARK(BM_RawWriteFsyncOfAPreference)->UseRealTime();

void BM_PreferenceRead(benchmark::State& state) {
    bench_support::BenchFolder folder;
    auto store = engine::storage::PreferenceStore::Open(folder.path());
    // Together with the two floats and the string below, this makes ten entries, so the lookup
    // runs against a filled store. All of them are written before timing starts.
    for (const char* key : {"FirstRun", "CurrentPlayer", "TotalCoins", "TotalDiamonds",
                            "qualityseting", "Privacy_", "totalkils_"}) {
        store->SetInt(key, 1);
    }
    store->SetFloat("BgVolume", 1.0f);
    store->SetFloat("BtnVolume", 1.0f);
    store->SetString("SaveMapData", std::string(400, 'x'));
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt("TotalCoins"));
    }
}
BENCHMARK(BM_PreferenceRead);

void BM_ProfileSave(benchmark::State& state) {
    bench_support::BenchFolder folder;
    const Json profile = Profile();
    const auto file = folder.path() / "saveload.json";
    for (auto _ : state) {
        // The JSON is formatted inside the timed loop, so the ratio to the raw write includes
        // serialisation as well as the atomic replace.
        if (!engine::storage::WriteFileAtomically(file,
                                                  engine::storage::WritePrettyJson(profile))) {
            state.SkipWithError("save failed");
            break;
        }
    }
    // Runs after the timed loop, so this extra serialisation does not affect the result.
    state.counters["bytes"] = static_cast<double>(engine::storage::WritePrettyJson(profile).size());
}
BENCHMARK(BM_ProfileSave)->UseRealTime();

void BM_RawWriteFsyncOfAProfile(benchmark::State& state) {
    // The size is worked out before RawWriteFsync enters its loop, so only the write and the fsync
    // are timed.
    RawWriteFsync(state, engine::storage::WritePrettyJson(Profile()).size());
}
BENCHMARK(BM_RawWriteFsyncOfAProfile)->UseRealTime();

void BM_ProfileLoad(benchmark::State& state) {
    bench_support::BenchFolder folder;
    const auto file = folder.path() / "saveload.json";
    // Written once before the loop; each iteration then times reading the file and parsing it
    // together.
    engine::storage::WriteFileAtomically(file, engine::storage::WritePrettyJson(Profile()));
    std::string error;
    for (auto _ : state) {
        auto text = engine::storage::ReadFile(file, &error);
        auto value = engine::storage::ParseJson(*text, &error);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_ProfileLoad);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunBenchmarks(
        argc, argv, [](const bench_support::SummaryReporter& reporter) {
            std::map<std::string, double> ns;  // time per iteration of each benchmark that ran
            for (const std::string name :
                 {"BM_PreferenceWrite", "BM_RawWriteFsyncOfAPreference", "BM_PreferenceRead",
                  "BM_ProfileSave", "BM_RawWriteFsyncOfAProfile", "BM_ProfileLoad"}) {
                // Benchmarks registered without UseRealTime are found under their plain name, the
                // others with the suffix. A benchmark that was filtered out or failed is found
                // under neither and stays out of the map.
                const auto* run = reporter.Find(name);
                run = run != nullptr ? run : reporter.Find(name + "/real_time");
                if (run != nullptr) {
                    // The adjusted time is in the benchmark's own time unit. None of these sets
                    // one, so it is the default, nanoseconds.
                    ns[name] = run->GetAdjustedRealTime();
                }
            }
            // Prints one comparison, or nothing when either side is missing. Adding 3 to a name
            // skips its "BM_" prefix. With 300000 ns against a baseline of 200000 ns the line
            // shows 1.50x.
            auto ratio = [&](const char* name, const char* of, const char* goal) {
                // contains comes before operator[], which would otherwise insert a zero entry for
                // a benchmark that did not run.
                if (ns.contains(name) && ns.contains(of) && ns[of] > 0) {
                    std::printf("%-16s %10.0f ns  = %5.2fx %s (%.0f ns)  %s\n", name + 3, ns[name],
                                ns[name] / ns[of], of + 3, ns[of], goal);
                }
            };
            std::printf("\nsummary\n");
            ratio("BM_PreferenceWrite", "BM_RawWriteFsyncOfAPreference", "goal: within 2x");
            ratio("BM_ProfileSave", "BM_RawWriteFsyncOfAProfile", "");
            if (ns.contains("BM_PreferenceRead")) {
                std::printf("%-16s %10.1f ns  goal: under 100 ns\n", "PreferenceRead",
                            ns["BM_PreferenceRead"]);
            }
            if (ns.contains("BM_ProfileLoad")) {
                std::printf("%-16s %10.0f ns\n", "ProfileLoad", ns["BM_ProfileLoad"]);
            }
        });
}
