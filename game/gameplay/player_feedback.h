#pragma once
// What the player's animal makes heard and felt, on its root: its strike
// through the scene's attack voice as each attack begins, its call when the
// hunt begins and after each kill, its cry when hurt and its death cry, a
// footstep on the ground underfoot every stride, and for a hit taken the
// hurt vignette's flash, the low-health pulse under lowHealthShare of full
// health and a brief camera shake for a heavy hit. The attack voice is the
// mission's (GamePlay::AttackSound), the overlays the scene's PLayerHandler's.

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/common/sound_names.h"

namespace animal_controller {
class AnimalController;
}
namespace engine::ui {
class Image;
}

namespace game {

class PlayerHealthSystem;

class PlayerFeedback : public engine::ComponentOf<PlayerFeedback> {
public:
    std::string model;  // the catalogue's model name, which names the animal's sounds
    // The ground under a point; none: grass everywhere.
    std::function<sounds::Ground(glm::vec3)> groundAt;

    float strideMetres = 1.8f;    // ground covered between two footsteps at a walk
    float strideSeconds = 0.3f;   // and faster, at least this long between two footsteps
    float heavyHitShare = 0.08f;  // a hit of this share of full health shakes the camera
    float lowHealthShare = 0.3f;  // under this share of full health the screen pulses
    float vignetteSeconds = 0.45f;
    float shakeMetres = 0.18f;
    float shakeSeconds = 0.35f;

    void Call();  // the animal's own call
    // A heavy hit the player landed (a skill's): the camera shakes as for one taken.
    void Shake();

protected:
    void Start() override;
    void Update() override;

private:
    void Hurt(int damage, int fullHealth, bool dead);
    void Step();
    void ShowPulse(float fullHealthShare);

    engine::Ref<animal_controller::AnimalController> m_controller;
    engine::Ref<PlayerHealthSystem> m_health;
    engine::Ref<engine::audio::AudioSource> m_attackVoice;
    engine::Ref<engine::GameObject> m_hurtVignette;    // an image over the screen
    engine::Ref<engine::GameObject> m_lowHealthPulse;  // an image over the screen
    int m_lastHealth = -1;
    int m_lastState = -1;
    float m_walked = 0.0f;
    glm::vec3 m_lastPosition{0.0f};
    float m_vignetteLeft = 0.0f;
};

}  // namespace game
