#include "packages/animal_controller/animal_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/character_mover.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_module.h"
#include "packages/animal_controller/ai_control.h"
#include "packages/animal_controller/attack_trigger.h"
#include "packages/creature_ai/top_down_character_controller.h"

namespace animal_controller {
namespace {

constexpr float kMinScale = 0.1f;
constexpr float kDeadZone = 0.05f;       // stick travel below this counts as none
constexpr float kTriggerPressed = 0.5f;  // a gamepad trigger pulled this far runs
constexpr float kTimeEpsilon = 1e-4f;    // a phase this close to its end is over (frame sums drift)

// Also keeps the attack rate usable as a divisor: a rate of 0 counts as 0.1, so a 0.2 s wind-up
// lasts 2 s. NaN and infinity count as 1.
float Scale(float scale) {
    return std::isfinite(scale) ? std::max(scale, kMinScale) : 1.0f;
}

// +1 while the positive action is held, -1 while the negative one is, 0 for both or neither.
float Axis(std::string_view positive, std::string_view negative) {
    using engine::Input;
    return (Input::GetAction(positive) ? 1.0f : 0.0f) - (Input::GetAction(negative) ? 1.0f : 0.0f);
}

// A click on the UI (the pause button, the on-screen stick) is not an attack.
bool MouseOnUi() {
    engine::ui::UiModule* ui = engine::ui::UiModule::Current();
    return ui != nullptr && ui->eventSystem().Raycast(engine::Input::mousePosition()) != nullptr;
}

bool AttackInput() {
    using engine::Input;
    if (Input::GetAction(kAttackAction) || Input::GetActionDown(kAttackAction)) {
        return true;
    }
    return (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0)) && !MouseOnUi();
}

}  // namespace

void AnimalController::Start() {
    m_mover = GetComponent<engine::CharacterMover>();
    if (!m_mover) {
        engine::Debug::LogError("AnimalController on " + gameObject().name() +
                                " has no CharacterMover: the animal cannot move");
    }
    m_aiControl = GetComponent<animal_controller::AiControl>();
    m_triggers = gameObject().GetComponentsInChildren<AttackTrigger>(true);
    const float damage = Scale(damageScale);
    for (const engine::Ref<AttackTrigger>& trigger : m_triggers) {
        // The scale is applied to the triggers' own numbers, so they must be set before Start, and
        // the flag keeps a second Start from multiplying them again. Halves round away from zero:
        // 9 at scale 0.5 becomes 5.
        if (!m_damageScaled) {
            trigger->DamageAmountMin = static_cast<int>(
                std::lround(static_cast<float>(trigger->DamageAmountMin) * damage));
            trigger->DamageAmountMax = static_cast<int>(
                std::lround(static_cast<float>(trigger->DamageAmountMax) * damage));
        }
        trigger->SetLive(false);
    }
    m_damageScaled = true;
    m_body = GetComponent<creature_ai::TopDownCharacterController>();
    if (m_body) {
        m_body->Damaged.Add(this, &AnimalController::OnHit);
    }
    if (m_aiControl) {
        m_aiControl->Attack = false;
    }
}

void AnimalController::OnDestroy() {
    if (m_body) {
        m_body->Damaged.Remove(this, &AnimalController::OnHit);
    }
}

void AnimalController::SetVirtualStick(glm::vec2 stick) {
    // Clamping would let NaN through, since its comparisons are all false, so a value that is not
    // finite becomes 0 first.
    m_stick.x = std::isfinite(stick.x) ? std::clamp(stick.x, -1.0f, 1.0f) : 0.0f;
    m_stick.y = std::isfinite(stick.y) ? std::clamp(stick.y, -1.0f, 1.0f) : 0.0f;
}

void AnimalController::PressVirtualAttack() {
    m_virtualAttack = true;
}

void AnimalController::OnHit(int amount) {
    (void)amount;
    if (m_state != StateId::Death) {
        SetState(StateId::Hurt);
    }
}

void AnimalController::SetState(StateId state) {
    switch (state) {
        case StateId::Death:
            StopEverything();
            m_state = StateId::Death;
            return;
        case StateId::Attack:
            // An attack also brings the animal out of Death. From any other state this is a
            // request: if BeginAttack refuses, the state stays as it was.
            m_state = m_state == StateId::Death ? StateId::Idle : m_state;
            BeginAttack();
            return;
        case StateId::Hurt:
            // A new hit restarts the stagger rather than adding to it. During the wind-up or hit
            // window the state stays Attack and the swing runs on, but the animal cannot move.
            m_hurtLeft = stats.hurtTime;
            if (m_phase != Phase::WindUp && m_phase != Phase::HitWindow) {
                m_state = StateId::Hurt;
            }
            return;
        case StateId::Idle:
        case StateId::Walk:
        case StateId::Run:
            if (m_state == StateId::Death) {
                m_hurtLeft = 0.0f;
            }
            // Holds until the next Update, which works the state out afresh.
            m_state = state;
            return;
    }
}

void AnimalController::StopEverything() {
    // Update advances no phases in Death, so a window left open here would stay live.
    OpenHitWindow(false);
    m_phase = Phase::Ready;
    m_phaseLeft = 0.0f;
    m_hurtLeft = 0.0f;
    m_stick = glm::vec2(0.0f);
    m_virtualAttack = false;
}

bool AnimalController::SpendStamina(bool running, float dt) {
    if (running && !m_winded) {
        m_stamina -= stats.staminaSeconds > 0.0f ? dt / stats.staminaSeconds : 0.0f;
        if (m_stamina <= 0.0f) {
            m_stamina = 0.0f;
            m_winded = true;
        }
        return !m_winded;
    }
    const float recovery =
        stats.staminaRecoverySeconds > 0.0f ? dt / stats.staminaRecoverySeconds : 1.0f;
    m_stamina = std::min(m_stamina + recovery, 1.0f);
    if (m_winded && m_stamina >= stats.staminaToRunAgain) {
        m_winded = false;
    }
    return false;
}

void AnimalController::BeginAttack() {
    if (m_phase != Phase::Ready || m_hurtLeft > 0.0f) {
        return;
    }
    m_phase = Phase::WindUp;
    // The rate shortens the wind-up and cool-down but not the hit window: at rate 2 the default
    // times give 0.1, 0.25 and 0.25 s.
    m_phaseLeft = stats.attackWindUp / Scale(attackRateScale);
    m_state = StateId::Attack;
}

void AnimalController::OpenHitWindow(bool open) {
    if (m_aiControl) {
        m_aiControl->Attack = open;
    }
    for (const engine::Ref<AttackTrigger>& trigger : m_triggers) {
        // A trigger found at Start may have been destroyed since.
        if (trigger) {
            trigger->SetLive(open);
        }
    }
}

void AnimalController::Update() {
    const float dt = engine::Time::deltaTime();
    engine::CharacterMover* mover = m_mover.get();
    if (m_state == StateId::Death) {
        if (mover != nullptr) {
            mover->Move(0.0f, 0.0f, false, dt);  // it still lies on the ground
        }
        return;
    }

    using engine::GamepadAxis;
    using engine::Input;
    const glm::vec2 pad{Input::GetGamepadAxis(GamepadAxis::LeftX),
                        Input::GetGamepadAxis(GamepadAxis::LeftY)};
    const auto dead = [](float axis) { return std::abs(axis) < kDeadZone ? 0.0f : axis; };
    float forward = Axis(kForwardAction, kBackAction) + dead(m_stick.y) + dead(pad.y);
    float turn = Axis(kRightAction, kLeftAction) + dead(m_stick.x) + dead(pad.x);
    forward = std::clamp(forward, -1.0f, 1.0f);
    turn = std::clamp(turn, -1.0f, 1.0f);
    const bool run = Input::GetAction(kRunAction) ||
                     Input::GetGamepadAxis(GamepadAxis::LeftTrigger) >= kTriggerPressed ||
                     Input::GetGamepadAxis(GamepadAxis::RightTrigger) >= kTriggerPressed ||
                     m_stick.y >= stats.stickRunThreshold;
    const bool attack = AttackInput() || m_virtualAttack;
    m_virtualAttack = false;

    // The attack's phases; a long frame may pass more than one.
    float left = dt;
    while (m_phase != Phase::Ready && left > 0.0f) {
        const float step = std::min(left, m_phaseLeft);
        m_phaseLeft -= step;
        left -= step;
        if (m_phaseLeft > kTimeEpsilon) {
            break;
        }
        switch (m_phase) {
            case Phase::WindUp:
                m_phase = Phase::HitWindow;
                m_phaseLeft = stats.attackHitWindow;
                OpenHitWindow(true);
                break;
            case Phase::HitWindow:
                OpenHitWindow(false);
                m_phase = Phase::CoolDown;
                m_phaseLeft = stats.attackCoolDown / Scale(attackRateScale);
                break;
            case Phase::CoolDown:
            case Phase::Ready:
                m_phase = Phase::Ready;
                break;
        }
        if (m_phase == Phase::HitWindow && left > 0.0f) {
            // A hit window must last into a physics step to strike anything.
            break;
        }
    }
    m_hurtLeft = std::max(m_hurtLeft - dt, 0.0f);
    if (attack) {
        BeginAttack();
    }

    const bool staggered = m_hurtLeft > 0.0f;
    const bool fullRun = SpendStamina(run && forward != 0.0f && !staggered, dt);
    if (mover != nullptr) {
        const float speed = Scale(speedScale);
        mover->settings.walkSpeed = stats.walkSpeed * speed;
        mover->settings.runSpeed = (fullRun ? stats.runSpeed : stats.trotSpeed) * speed;
        mover->settings.turnSpeed = stats.turnSpeed;
        if (staggered) {
            mover->Move(0.0f, 0.0f, false, dt);
        } else {
            mover->Move(forward, turn, run, dt);
        }
    }

    if (m_phase == Phase::WindUp || m_phase == Phase::HitWindow) {
        m_state = StateId::Attack;
    } else if (staggered) {
        m_state = StateId::Hurt;
    } else if (forward != 0.0f) {
        m_state = run ? StateId::Run : StateId::Walk;
    } else if (turn != 0.0f) {
        m_state = StateId::Walk;
    } else {
        m_state = StateId::Idle;
    }
}

}  // namespace animal_controller
