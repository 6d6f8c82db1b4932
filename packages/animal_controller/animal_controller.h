#pragma once
// The player's animal: movement on the terrain through the CharacterMover on
// the same object (its walk, run and turn speeds are set from stats every
// frame), attacks through the AttackTriggers below it, and its state.
//
// Input, read every frame: the actions forward, back, left and right (W A S D or
// the arrows as shipped) and the gamepad's left stick; the action run (Shift) or a
// gamepad trigger to run; the action attack (Space, the gamepad's A) or the left
// mouse button away from the UI's widgets to attack (held: again after each
// cool-down). The player binds the actions' keys and buttons. The on-screen controls feed
// SetVirtualStick (x turns, y moves; pushed forward past
// stats.stickRunThreshold it runs) and PressVirtualAttack.
//
// An attack: wind-up (stats.attackWindUp / attackRateScale), hit window
// (stats.attackHitWindow: triggers live, AiControl.Attack on), cool-down
// (stats.attackCoolDown / attackRateScale); the state is Attack from the
// wind-up to the end of the hit window. A hit taken (the creature package's
// TopDownCharacterController on the same object) staggers the animal for
// stats.hurtTime: state Hurt, no movement, no new attack.
//
// Running spends stamina (stats.staminaSeconds from full to empty); walking,
// standing and every other state restore it. Out of stamina a run is a trot
// (stats.trotSpeed) until stats.staminaToRunAgain of it is back.
//
// In Death the animal stops, its hit window closes and it takes no input.
//
// Tuning the game sets before the first frame: damageScale multiplies the
// triggers' damage once, at Start; speedScale the walk and run speeds;
// attackRateScale speeds up the wind-up and cool-down. Scales below 0.1 count
// as 0.1.

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "packages/animal_controller/animal_stats.h"
#include "packages/animal_controller/state_id.h"

namespace engine {
class CharacterMover;
}
namespace creature_ai {
class TopDownCharacterController;
}

namespace animal_controller {

class AiControl;
class AttackTrigger;

// The input actions the player's animal reads (engine::Input::GetAction); the player binds
// keys and gamepad buttons to them.
inline constexpr std::string_view kForwardAction = "forward";
inline constexpr std::string_view kBackAction = "back";
inline constexpr std::string_view kLeftAction = "left";
inline constexpr std::string_view kRightAction = "right";
inline constexpr std::string_view kRunAction = "run";
inline constexpr std::string_view kAttackAction = "attack";

class AnimalController : public engine::ComponentOf<AnimalController> {
public:
    AnimalStats stats;
    float damageScale = 1.0f;
    float speedScale = 1.0f;
    float attackRateScale = 1.0f;

    void SetState(StateId state);
    StateId state() const { return m_state; }

    float stamina() const { return m_stamina; }  // 0..1
    bool winded() const { return m_winded; }     // out of stamina, not yet recovered

    void SetVirtualStick(glm::vec2 stick);  // each axis clamped to -1..1
    void PressVirtualAttack();              // starts an attack at the next frame if one can start

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Phase { Ready, WindUp, HitWindow, CoolDown };

    void BeginAttack();
    void OpenHitWindow(bool open);
    void OnHit(int amount);
    void StopEverything();
    bool SpendStamina(bool running, float dt);  // whether the animal may run this frame

    StateId m_state = StateId::Idle;
    Phase m_phase = Phase::Ready;
    float m_phaseLeft = 0.0f;
    float m_hurtLeft = 0.0f;
    glm::vec2 m_stick{0.0f};
    bool m_virtualAttack = false;
    bool m_damageScaled = false;
    float m_stamina = 1.0f;
    bool m_winded = false;

    engine::Ref<engine::CharacterMover> m_mover;
    engine::Ref<animal_controller::AiControl> m_aiControl;
    std::vector<engine::Ref<AttackTrigger>> m_triggers;
    engine::Ref<creature_ai::TopDownCharacterController> m_body;
};

}  // namespace animal_controller
