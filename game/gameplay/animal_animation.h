#pragma once
// Tells the CreatureAnimator on the same object what its animal is doing. A
// hunted creature's bite starts its lunge so that the jaws close as the bite
// lands (the creature package's wind-up), a large animal charges head down,
// a hit makes it flinch and its death makes it fall; its body fades as the
// creature package fades it (the renderer's tint alpha), a hit flashes it
// bright for a moment (the tint's colour); predators and the
// chased turn their heads towards the player. The player's animal is driven
// the same way by its controller's states: its attack's jaws close as the
// hit window opens, and it watches the nearest living creature ahead of it.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace creature_ai {
class CreatureAI;
}
namespace animal_controller {
class AnimalController;
}
namespace engine::render {
class CreatureAnimator;
}

namespace game {

class AnimalAnimation : public engine::ComponentOf<AnimalAnimation> {
protected:
    void Start() override;
    void Update() override;

private:
    void FollowCreature(creature_ai::CreatureAI& ai, engine::render::CreatureAnimator& animator);
    void FollowPlayer(animal_controller::AnimalController& controller,
                      engine::render::CreatureAnimator& animator);

    engine::Ref<engine::render::CreatureAnimator> m_animator;
    engine::Ref<creature_ai::CreatureAI> m_creature;
    engine::Ref<animal_controller::AnimalController> m_controller;
    engine::Ref<engine::Transform> m_player;   // what a creature watches
    engine::Ref<engine::Transform> m_watched;  // what the player's animal watches
    float m_lookForPlayer = 0.0f;
    int m_lastHealth = -1;
    int m_flashHealth = -1;
    float m_flashLeft = 0.0f;
    int m_lastState = -1;
};

}  // namespace game
