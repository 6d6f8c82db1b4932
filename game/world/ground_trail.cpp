#include "game/world/ground_trail.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/render_module.h"
#include "engine/terrain/terrain.h"
#include "engine/terrain/terrain_data.h"
#include "game/world/world_clock.h"

namespace game {
namespace {

constexpr glm::vec4 kDust{0.66f, 0.58f, 0.44f, 0.55f};
constexpr glm::vec4 kSpray{0.82f, 0.88f, 0.92f, 0.7f};

engine::render::ParticleField* Particles() {
    auto* render = engine::Engine::Current().GetModule<engine::render::RenderModule>();
    return render != nullptr ? &render->particles() : nullptr;
}

}  // namespace

void GroundTrail::BurstOnHit(glm::vec3 at, float strength) {
    engine::render::ParticleField* particles = Particles();
    if (particles == nullptr) {
        return;
    }
    const float s = std::clamp(strength, 0.0f, 1.0f);
    engine::render::ParticleBurst burst;
    burst.position = at + glm::vec3(0.0f, 0.6f, 0.0f);
    burst.velocity = {0.0f, 1.5f, 0.0f};
    burst.spread = 2.0f + 2.0f * s;
    burst.count = 10 + static_cast<int>(20.0f * s);
    burst.colour = kDust;
    burst.size = 0.35f;
    burst.life = 0.9f;
    burst.gravity = 4.0f;
    burst.drag = 2.0f;
    particles->Emit(burst);
}

void GroundTrail::Start() {
    m_last = transform().position();
}

void GroundTrail::Update() {
    const float dt = engine::Time::deltaTime();
    const glm::vec3 at = transform().position();
    const glm::vec2 moved{at.x - m_last.x, at.z - m_last.z};
    m_last = at;
    m_sincePuff += dt;
    if (dt <= 0.0f || m_sincePuff < puffEvery) {
        return;
    }
    const float speed = glm::length(moved) / dt;
    const auto terrain = engine::Terrain::activeTerrain();
    engine::render::ParticleField* particles = Particles();
    if (!terrain || particles == nullptr) {
        return;
    }
    const float ground = terrain->SampleHeight(at);
    const auto level = terrain->terrainData ? terrain->terrainData->waterLevel() : std::nullopt;
    const float water = level ? terrain->GetPosition().y + *level : -1e9f;
    const glm::vec2 heading = speed > 0.0f ? moved / glm::length(moved) : glm::vec2(0.0f);
    engine::render::ParticleBurst burst;
    if (water - ground > wadeDepth) {
        if (speed < wadeSpeed) {
            return;
        }
        burst.position = {at.x, water, at.z};
        burst.velocity = {heading.x * 0.5f, 2.2f, heading.y * 0.5f};
        burst.spread = 0.9f;
        burst.count = 6;
        burst.colour = kSpray;
        burst.size = 0.12f;
        burst.life = 0.6f;
        burst.gravity = 9.81f;
        burst.drag = 0.5f;
    } else {
        const WorldClock* clock = WorldClock::Current();
        if (speed < runSpeed || (clock != nullptr && !clock->dry())) {
            return;
        }
        // Kicked up behind the feet, drifting back and up, slowly settling.
        burst.position = {at.x - heading.x * 0.6f, ground + 0.15f, at.z - heading.y * 0.6f};
        burst.velocity = {-heading.x * 0.8f, 0.7f, -heading.y * 0.8f};
        burst.spread = 0.4f;
        burst.count = 2;
        burst.colour = kDust;
        burst.size = 0.45f;
        burst.life = 1.4f;
        burst.gravity = -0.2f;
        burst.drag = 1.5f;
    }
    particles->Emit(burst);
    m_sincePuff = 0.0f;
}

}  // namespace game
