#include "game/gameplay/hunt_music.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/state/global_value.h"
#include "packages/animal_controller/animal_controller.h"
#include "packages/creature_ai/creature_ai.h"

namespace game {
namespace {

constexpr float kSenseSeconds = 0.25f;

}  // namespace

void HuntMusic::Begin() {
    if (m_playing) {
        return;
    }
    m_playing = true;
    for (const auto& layer : {calm, tense}) {
        if (layer && layer->clip()) {
            layer->SetLoop(true);
            layer->SetVolume(layer == calm ? GlobalValue::BgVolume() : 0.0f);
            layer->Play();
        }
    }
}

bool HuntMusic::Tense() const {
    const auto player = engine::FindObjectOfType<animal_controller::AnimalController>();
    if (!player || player->state() == animal_controller::StateId::Death) {
        return false;
    }
    const glm::vec3 at = player->transform().position();
    const bool running = player->state() == animal_controller::StateId::Run;
    for (const auto& creature : engine::FindObjectsOfType<creature_ai::CreatureAI>()) {
        using creature_ai::CreatureState;
        const CreatureState state = creature->state();
        if (state == CreatureState::Chase || state == CreatureState::Attack) {
            return true;  // creatures only ever chase the player
        }
        if (running && creature->alive() &&
            glm::distance(creature->transform().position(), at) < chaseReach) {
            return true;
        }
    }
    return false;
}

void HuntMusic::Update() {
    if (!m_playing) {
        return;
    }
    const float dt = engine::Time::unscaledDeltaTime();
    m_sense -= dt;
    if (m_sense <= 0.0f) {
        m_sense = kSenseSeconds;
        m_tense = Tense();
    }
    const float step = fadeSeconds > 0.0f ? dt / fadeSeconds : 1.0f;
    m_tension = std::clamp(m_tension + (m_tense ? step : -step), 0.0f, 1.0f);
    const float volume = GlobalValue::BgVolume();
    if (calm) {
        calm->SetVolume(volume * (1.0f - m_tension));
    }
    if (tense) {
        tense->SetVolume(volume * m_tension);
    }
}

}  // namespace game
