#include "engine/render/creature_animator.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_module.h"
#include "engine/terrain/terrain.h"

namespace engine::render {

CreatureAnimator::CreatureAnimator(const CreatureAnimator& other)
    : ComponentOf<CreatureAnimator>(other),
      watch(other.watch),
      treadmillSpeed(other.treadmillSpeed),
      charging(other.charging) {}

void CreatureAnimator::Apply(Pending action, float seconds) {
    if (!m_motion) {
        // Before the first frame: played once the motion exists.
        m_pending = action;
        m_pendingSeconds = seconds;
        return;
    }
    switch (action) {
        case Pending::None:
            break;
        case Pending::Attack:
            m_motion->Attack(seconds);
            break;
        case Pending::Hurt:
            m_motion->Hurt();
            break;
        case Pending::Die:
            m_motion->Die();
            break;
        case Pending::Revive:
            m_motion->Revive();
            break;
    }
}

void CreatureAnimator::Attack(float secondsToBite) {
    Apply(Pending::Attack, secondsToBite);
}

void CreatureAnimator::Hurt() {
    Apply(Pending::Hurt, 0.0f);
}

void CreatureAnimator::Die() {
    m_dead = true;
    Apply(Pending::Die, 0.0f);
}

void CreatureAnimator::Revive() {
    m_dead = false;
    Apply(Pending::Revive, 0.0f);
}

std::string_view CreatureAnimator::animationName() const {
    return m_motion ? m_motion->animationName() : std::string_view();
}

float CreatureAnimator::animationPhase() const {
    return m_motion ? m_motion->animationPhase() : 0.0f;
}

void CreatureAnimator::LateUpdate() {
    const auto renderer = GetComponent<MeshRenderer>();
    auto* module = Engine::Current().GetModule<RenderModule>();
    if (!renderer || module == nullptr) {
        return;
    }
    if (!m_motion || m_model != renderer->mesh) {
        auto model = module->SkinnedModelOf(renderer->mesh);
        m_model = renderer->mesh;
        if (!model) {
            m_motion.reset();
            return;
        }
        m_motion = std::make_unique<QuadrupedMotion>(
            std::move(model), static_cast<unsigned>(gameObject().GetInstanceID()));
        if (m_dead) {
            m_motion->Die();
        }
        Apply(m_pending, m_pendingSeconds);
        m_pending = Pending::None;
    }
    MotionInput input;
    input.placement = transform().localToWorldMatrix();
    input.dt = Time::deltaTime();
    input.watch = watch;
    m_motion->SetTreadmill(treadmillSpeed);
    m_motion->SetCharging(charging);
    // No frame is drawn (a headless run): the animation goes on, no bone is placed.
    if (!module->buildsFrames()) {
        m_motion->Advance(input);
        return;
    }
    // Looked for again only when the one walked on is gone or put away: a search a frame for
    // every animal would cost more than its pose.
    if (!m_terrain || !m_terrain->isActiveAndEnabled()) {
        m_terrain = Terrain::activeTerrain();
    }
    if (m_terrain && m_terrain->terrainData) {
        const Terrain* ground = m_terrain.get();
        const float base = ground->GetPosition().y;
        input.ground = [ground, base](float x, float z) {
            return base + ground->SampleHeight(glm::vec3(x, 0.0f, z));
        };
    }
    m_motion->Step(input);
    const auto palette = m_motion->palette();
    renderer->bones.assign(palette.begin(), palette.end());
}

}  // namespace engine::render
