#include "game/gameplay/animal_animation.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/creature_animator.h"
#include "engine/render/mesh_renderer.h"
#include "packages/animal_controller/animal_controller.h"
#include "packages/creature_ai/creature_ai.h"

namespace game {
namespace {

constexpr float kGlanceSeconds = 0.25f;        // how often the player's animal looks for prey
constexpr float kWatchReach = 25.0f;           // metres
constexpr float kFlashSeconds = 0.18f;         // a hit animal's flash
const glm::vec3 kFlashTint{2.6f, 1.5f, 1.4f};  // its coat brightened and warmed

}  // namespace

void AnimalAnimation::Start() {
    m_animator = GetComponent<engine::render::CreatureAnimator>();
    m_creature = GetComponent<creature_ai::CreatureAI>();
    m_controller = GetComponent<animal_controller::AnimalController>();
    // Each of a herd wears one of its kind's coats.
    if (const auto renderer = GetComponent<engine::render::MeshRenderer>()) {
        renderer->variant = gameObject().GetInstanceID();
    }
}

void AnimalAnimation::Update() {
    if (m_creature) {
        // A body fades out where it lies before it is taken away; a hit flashes it.
        if (const auto renderer = GetComponent<engine::render::MeshRenderer>()) {
            if (m_flashHealth >= 0 && m_creature->CurrentHealth < m_flashHealth) {
                m_flashLeft = kFlashSeconds;
            }
            m_flashHealth = m_creature->CurrentHealth;
            m_flashLeft = std::max(m_flashLeft - engine::Time::deltaTime(), 0.0f);
            const glm::vec3 flash =
                glm::mix(glm::vec3(1.0f), kFlashTint, m_flashLeft / kFlashSeconds);
            renderer->tint = glm::vec4(flash, m_creature->alive() ? 1.0f : m_creature->opacity());
        }
    }
    if (!m_animator) {
        return;
    }
    if (m_creature) {
        FollowCreature(*m_creature, *m_animator);
    } else if (m_controller) {
        FollowPlayer(*m_controller, *m_animator);
    }
}

void AnimalAnimation::FollowCreature(creature_ai::CreatureAI& ai,
                                     engine::render::CreatureAnimator& animator) {
    using creature_ai::CreatureState;
    const CreatureState state = ai.state();
    const int now = static_cast<int>(state);
    if (!ai.alive()) {
        if (m_lastState != now) {
            animator.Die();
        }
        m_lastState = now;
        return;
    }
    if (m_lastState == static_cast<int>(CreatureState::Dead)) {
        animator.Revive();
    }
    if (state == CreatureState::Attack && m_lastState != now) {
        animator.Attack(ai.stats.attackWindUp);
    }
    if (m_lastHealth >= 0 && ai.CurrentHealth < m_lastHealth) {
        animator.Hurt();
    }
    m_lastHealth = ai.CurrentHealth;
    m_lastState = now;
    animator.charging =
        state == CreatureState::Chase && ai.behaviour == creature_ai::Behaviour::Large;

    const bool watching = state == CreatureState::Chase || state == CreatureState::Attack ||
                          state == CreatureState::Flee;
    if (!m_player && watching) {
        m_lookForPlayer -= engine::Time::deltaTime();
        if (m_lookForPlayer <= 0.0f) {
            m_lookForPlayer = 1.0f;
            if (const auto player =
                    engine::FindObjectOfType<animal_controller::AnimalController>()) {
                m_player = engine::Ref<engine::Transform>(player->transform());
            }
        }
    }
    if (watching && m_player) {
        animator.watch = m_player->position() + glm::vec3(0.0f, 0.6f, 0.0f);
    } else {
        animator.watch.reset();
    }
}

void AnimalAnimation::FollowPlayer(animal_controller::AnimalController& controller,
                                   engine::render::CreatureAnimator& animator) {
    using animal_controller::StateId;
    const StateId state = controller.state();
    const int now = static_cast<int>(state);
    if (now != m_lastState) {
        switch (state) {
            case StateId::Attack:
                animator.Attack(controller.stats.attackWindUp /
                                std::max(controller.attackRateScale, 0.1f));
                break;
            case StateId::Hurt:
                animator.Hurt();
                break;
            case StateId::Death:
                animator.Die();
                break;
            default:
                if (m_lastState == static_cast<int>(StateId::Death)) {
                    animator.Revive();
                }
                break;
        }
    }
    m_lastState = now;

    // The player's animal keeps an eye on the nearest living creature before it.
    m_lookForPlayer -= engine::Time::deltaTime();
    if (m_lookForPlayer <= 0.0f) {
        m_lookForPlayer = kGlanceSeconds;
        m_watched = engine::Ref<engine::Transform>();
        const glm::vec3 self = transform().position();
        const glm::vec3 ahead = transform().forward();
        float nearest = kWatchReach;
        for (const auto& creature : engine::FindObjectsOfType<creature_ai::CreatureAI>()) {
            const glm::vec3 to = creature->transform().position() - self;
            const float distance = glm::length(to);
            if (creature->alive() && distance < nearest && glm::dot(to, ahead) > 0.0f) {
                nearest = distance;
                m_watched = engine::Ref<engine::Transform>(creature->transform());
            }
        }
    }
    if (m_watched && state != StateId::Death) {
        animator.watch = m_watched->position() + glm::vec3(0.0f, 0.6f, 0.0f);
    } else {
        animator.watch.reset();
    }
}

}  // namespace game
