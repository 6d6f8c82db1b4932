// What the generated sprites cost: registering them at start-up (how to paint
// each, nothing painted), painting one of each kind the first time it is asked
// for, and painting every one of them; and a map picture painted from the full
// terrain instead of the coarse pass.

#include "content/generated_sprites.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "content/game_content.h"
#include "engine/core/engine.h"
#include "engine/render/render_module.h"
#include "engine/ui/ui_module.h"
#include "game/campaign/maps_data.h"
#include "game/state/characters_data.h"

namespace {

// The built-in content as the game installs it. Install() needs an engine to register the
// scenes with; the assets it keeps outlive that engine, so every SpriteWorld paints from them.
struct Content {
    Content() {
        engine::Engine installing;
        if (auto error = content::Install()) {
            bench_support::Fail("the game content is invalid: " + *error);
        }
    }
    content::SpriteContent Sprites() const { return content::InstalledSpriteContent(); }
    engine::TerrainSettings MapTerrain(int mapId) const {
        return content::MapTerrain(mapId).settings;
    }
};

const Content& Shipped() {
    static const Content content;
    return content;
}

// An engine with the UI module and a render module on the null device, the
// sprites registered.
struct SpriteWorld {
    engine::Engine engine;
    engine::render::RenderModule render{engine::render::CreateNullDevice()};
    std::vector<std::string> names;

    SpriteWorld() {
        engine::ui::UiModule::Install();
        names = content::AddGeneratedSprites(render, Shipped().Sprites());
    }
    engine::ui::SpriteRegistry& sprites() { return engine::ui::UiModule::Current()->sprites(); }
};

void BM_RegisterAtStartUp(benchmark::State& state) {
    SpriteWorld world;
    std::size_t names = 0;
    for (auto _ : state) {
        names = content::AddGeneratedSprites(world.render, Shipped().Sprites()).size();
    }
    state.counters["sprites"] = static_cast<double>(names);
}
BENCHMARK(BM_RegisterAtStartUp)->Unit(benchmark::kMicrosecond);

// The first Find of the name, which paints it.
void PaintOnFirstUse(benchmark::State& state, const std::string& name) {
    for (auto _ : state) {
        state.PauseTiming();
        SpriteWorld world;
        state.ResumeTiming();
        benchmark::DoNotOptimize(world.sprites().Find(name));
    }
}

void BM_PaintEverySprite(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        SpriteWorld world;
        state.ResumeTiming();
        for (const std::string& name : world.names) {
            benchmark::DoNotOptimize(world.sprites().Find(name));
        }
    }
}
BENCHMARK(BM_PaintEverySprite)->Unit(benchmark::kMillisecond);

// For comparison, the first map's picture from the full terrain a mission stands on.
void BM_MapPictureFromTheFullTerrain(benchmark::State& state) {
    const engine::TerrainSettings settings = Shipped().MapTerrain(0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(content::PaintMapPicture(settings, content::kMapPictureSide,
                                                          settings.heightmapResolution));
    }
}
BENCHMARK(BM_MapPictureFromTheFullTerrain)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    Shipped();
    // One of each kind, and every map picture.
    std::vector<std::string> names = {content::Catalogue().characters.front().characterShownSprite,
                                      "icons/zebra",
                                      "skills/pounce",
                                      "ui/button",
                                      "ui/radar_disc",
                                      "ui/lock"};
    for (const auto& map : content::Campaign().maps) {
        names.push_back(map.mapImage);
    }
    for (const std::string& name : names) {
        benchmark::RegisterBenchmark(("BM_PaintOnFirstUse/" + name).c_str(), PaintOnFirstUse, name)
            ->Unit(benchmark::kMillisecond);
    }
    return bench_support::RunBenchmarks(argc, argv);
}
