// One headless frame of a typical mission, in the game as the launcher starts it: the menus
// played through their buttons into the gameplay scene the game builds (the HUD with its radar,
// the ambient spawner, the player's animal), the briefing closed, eight target creatures on the
// map, and the ambient spawner at its caps before the first measured frame. The player holds
// the keys of someone roaming the map: forward, now and then a turn or a run, a bite every so
// often.
//
// Every one of the 10,000 iterations is one frame of 1/60 s timed alone; the counters and the
// summary give the median and the 99th percentile (goal: median under 1 ms, p99 under 2 ms).
//
// No shipped mission has eight targets (the HUD shows six target icons), so the first mission's
// target list is made eight long here, kinds in turn from the first map's own targets: the HUD
// shows six of the icons, the other two creatures are hunted all the same.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <set>
#include <vector>

#include "bench/bench_support.h"
#include "bench/game_session.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "game/campaign/event_handler_maps.h"
#include "game/gameplay/ai_animal_controler.h"
#include "game/gameplay/game_play.h"
#include "game/gameplay/gameplay_snapshot.h"
#include "game/spawner/vorn_system.h"
#include "game/state/player_data.h"
#include "game/state/player_data_manager.h"
#include "packages/creature_ai/creature_ai.h"

namespace {

using engine::Input;
using engine::KeyCode;

constexpr std::size_t kTargets = 8;
constexpr int kFrames = 10000;
constexpr int kFramesPerSecond = 60;
constexpr int kHealthUpgrade = 100;

// The navigator's mission gets eight targets, kinds in turn from those of its map.
void GiveEightTargets() {
    auto& navigator = game::EventHandlerMaps::Instance();
    game::Missions* mission = navigator.ActiveMission();
    if (mission == nullptr || navigator.ActiveMap() == nullptr) {
        bench_support::Fail("the menu has no active mission");
    }
    std::vector<game::Animals> kinds;
    std::set<game::Animaltype> seen;
    for (const auto& group : navigator.ActiveMap()->missionGroups) {
        for (const auto& each : group.missions) {
            for (const auto& target : each.animals) {
                if (seen.insert(target.type).second) {
                    kinds.push_back(target);
                }
            }
        }
    }
    mission->animals.clear();
    for (std::size_t i = 0; i < kTargets; ++i) {
        mission->animals.push_back(kinds[i % kinds.size()]);
    }
}

std::size_t LivingTargets() {
    std::size_t living = 0;
    for (const auto& creature : engine::FindObjectsOfType<creature_ai::CreatureAI>()) {
        const auto handler = creature->GetComponent<game::AiAnimalControler>();
        living += creature->alive() && handler && handler->isTarget;
    }
    return living;
}

bool MissionEnded() {
    const auto windows = game::WindowsSnapshot();
    for (const auto& window : windows) {
        if (window == "winLevelUp" || window == "winLevelFailed") {
            return true;
        }
    }
    return false;
}

// The keys of frame `frame`: forward all along, a turn to the right one second in four (wide
// loops around the start), running half the time, a bite every 40 frames.
void HoldKeys(std::int64_t frame) {
    const std::int64_t second = frame / kFramesPerSecond;
    Input::SetKey(KeyCode::W, true);
    Input::SetKey(KeyCode::D, second % 4 == 3);
    Input::SetKey(KeyCode::LeftShift, second % 10 < 5);
    Input::SetKey(KeyCode::Space, frame % 40 == 0);
}

struct Mission {
    Mission() {
        session.Press("btnAccept");
        session.Press("MainMenu/btnPlay");
        GiveEightTargets();
        // The predators the spawner brings hunt the player too; a player who has bought
        // health upgrades lives through the whole measurement, so every frame is one of the hunt.
        game::PlayerDataManager::Instance().playerData->player.maxHealth *= kHealthUpgrade;
        session.Press("CharacterSelection/winCusomization/btnPlay");
        if (!session.RunUntil([] { return engine::FindObjectOfType<game::GamePlay>(); },
                              bench_support::GameSession::kPatience)) {
            bench_support::Fail("the gameplay scene did not load");
        }
        session.Press("btnCloseBriefing");
        // Until the spawner has stopped adding life for half a minute: every kind at its cap,
        // or the spawner at its total.
        spawner = engine::FindObjectOfType<game::VornSystem>().get();
        if (spawner == nullptr) {
            bench_support::Fail("the mission has no ambient spawner");
        }
        int steady = 0;
        std::int32_t last = -1;
        for (int frame = 0; frame < 600 * kFramesPerSecond && steady < 30 * kFramesPerSecond;
             ++frame) {
            HoldKeys(frame);
            session.RunFrame();
            steady = spawner->m_CurrentSpawnedObjects == last ? steady + 1 : 0;
            last = spawner->m_CurrentSpawnedObjects;
        }
    }

    bench_support::GameSession session;
    game::VornSystem* spawner = nullptr;
};

void BM_GameplayFrame(benchmark::State& state) {
    Mission mission;
    const std::size_t targets = LivingTargets();
    const std::int32_t ambient = mission.spawner->m_CurrentSpawnedObjects;
    const engine::Transform& player = game::GamePlay::Instance().player->transform();
    glm::vec3 was = player.position();
    double walked = 0.0;
    bench_support::Samples frames;
    std::int64_t frame = 0;
    for (auto _ : state) {
        HoldKeys(++frame);
        const auto t0 = bench_support::Clock::now();
        mission.session.RunFrame();
        const auto time = bench_support::Clock::now() - t0;
        frames.Add(time);
        state.SetIterationTime(std::chrono::duration<double>(time).count());
        walked += glm::distance(was, player.position());
        was = player.position();
    }
    frames.Report(state, "us", 1e-6);
    state.counters["walked_m"] = walked;
    state.counters["targets"] = static_cast<double>(targets);
    state.counters["targets_left"] = static_cast<double>(LivingTargets());
    state.counters["ambient"] = ambient;
    state.counters["ambient_cap"] = mission.spawner->m_MaxObjectsToSpawn;
    if (MissionEnded()) {
        state.SkipWithError("the mission ended while it was measured");
    }
}
BENCHMARK(BM_GameplayFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunBenchmarks(
        argc, argv, [](const bench_support::SummaryReporter& reporter) {
            if (const auto* run = reporter.FindManualTime("BM_GameplayFrame", kFrames)) {
                auto counters = run->counters;
                std::printf(
                    "\nsummary (goal: median under 1000 us, p99 under 2000 us)\n"
                    "mission frame over %d frames: median %.0f us  p99 %.0f us  max %.0f us  "
                    "(%.0f targets, %.0f ambient of a cap of %.0f)\n",
                    kFrames, counters["us_median"].value, counters["us_p99"].value,
                    counters["us_max"].value, counters["targets"].value, counters["ambient"].value,
                    counters["ambient_cap"].value);
            }
        });
}
