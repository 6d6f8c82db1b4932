#include "game/gameplay/player_feedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/follow_camera.h"
#include "engine/ui/image.h"
#include "game/gameplay/game_play.h"
#include "game/gameplay/player_handler.h"
#include "game/gameplay/player_health_system.h"
#include "game/state/effect_sound.h"
#include "packages/animal_controller/animal_controller.h"

namespace game {
namespace {

constexpr float kPulseHz = 1.2f;  // the low-health pulse beats a little faster than a heart at rest

void SetAlpha(const engine::Ref<engine::GameObject>& overlay, float alpha) {
    if (!overlay) {
        return;
    }
    const bool show = alpha > 0.0f;
    if (overlay->activeSelf() != show) {
        overlay->SetActive(show);
    }
    if (const auto image = overlay->GetComponent<engine::ui::Image>(); image && show) {
        glm::vec4 colour = image->color();
        if (colour.a != alpha) {
            colour.a = alpha;
            image->SetColor(colour);
        }
    }
}

}  // namespace

void PlayerFeedback::Start() {
    m_controller = GetComponent<animal_controller::AnimalController>();
    m_health = GetComponent<PlayerHealthSystem>();
    m_lastPosition = transform().position();
    if (const auto gamePlay = engine::FindObjectOfType<GamePlay>()) {
        m_attackVoice = gamePlay->AttackSound;
    }
    if (PLayerHandler::Instance) {
        m_hurtVignette = PLayerHandler::Instance->HurtVignette;
        m_lowHealthPulse = PLayerHandler::Instance->LowHealthPulse;
    }
    SetAlpha(m_hurtVignette, 0.0f);
    SetAlpha(m_lowHealthPulse, 0.0f);
}

void PlayerFeedback::Call() {
    PlayEffectSound(sounds::PlayerSound("call", model));
}

void PlayerFeedback::Shake() {
    if (const auto camera = engine::FindObjectOfType<engine::render::FollowCamera>()) {
        camera->Shake(shakeMetres, shakeSeconds);
    }
}

void PlayerFeedback::Hurt(int damage, int fullHealth, bool dead) {
    PlayEffectSound(sounds::PlayerSound(dead ? "death" : "hurt", model));
    m_vignetteLeft = vignetteSeconds;
    if (static_cast<float>(damage) >= heavyHitShare * static_cast<float>(fullHealth) || dead) {
        Shake();
    }
}

void PlayerFeedback::Step() {
    const sounds::Ground ground =
        groundAt ? groundAt(transform().position()) : sounds::Ground::Grass;
    PlayEffectSoundAt(sounds::StepSound(ground), transform().position());
}

void PlayerFeedback::ShowPulse(float fullHealthShare) {
    float pulse = 0.0f;
    if (fullHealthShare > 0.0f && fullHealthShare < lowHealthShare) {
        const float beat =
            0.5f + 0.5f * std::sin(engine::Time::unscaledTime() * kPulseHz * 6.2832f);
        // Deeper the nearer the animal is to its end.
        pulse = (0.15f + 0.35f * beat) * (1.0f - fullHealthShare / lowHealthShare) + 0.1f;
    }
    SetAlpha(m_lowHealthPulse, pulse);
}

void PlayerFeedback::Update() {
    const float dt = engine::Time::deltaTime();
    if (m_health) {
        const int health = m_health->CurrentHealth;
        const int full = std::max(m_health->StartingHealth, 1);
        if (m_lastHealth >= 0 && health < m_lastHealth) {
            Hurt(m_lastHealth - health, full, health <= 0);
        }
        m_lastHealth = health;
        ShowPulse(static_cast<float>(health) / static_cast<float>(full));
    }
    m_vignetteLeft = std::max(m_vignetteLeft - dt, 0.0f);
    SetAlpha(m_hurtVignette,
             vignetteSeconds > 0.0f ? 0.8f * m_vignetteLeft / vignetteSeconds : 0.0f);

    if (m_controller) {
        using animal_controller::StateId;
        const StateId state = m_controller->state();
        if (state == StateId::Attack && m_lastState != static_cast<int>(state) && m_attackVoice) {
            m_attackVoice->Play();
        }
        m_lastState = static_cast<int>(state);
        if (state == StateId::Death) {
            return;
        }
    }
    glm::vec3 moved = transform().position() - m_lastPosition;
    moved.y = 0.0f;
    m_lastPosition = transform().position();
    const float distance = glm::length(moved);
    if (distance > 5.0f) {
        return;  // put somewhere, not walked there
    }
    // Faster gaits take longer strides: a footstep every strideMetres at a walk, and
    // one every strideSeconds' worth of ground when faster.
    const float speed = dt > 0.0f ? distance / dt : 0.0f;
    const float stride = std::max(strideMetres, speed * strideSeconds);
    m_walked += distance;
    if (m_walked >= stride) {
        m_walked = std::fmod(m_walked, stride);
        Step();
    }
}

}  // namespace game
