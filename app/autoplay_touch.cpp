#include "app/autoplay_touch.h"

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/device_input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/mobile_controls.h"

namespace app {
namespace {

constexpr int kStickFinger = 1;
constexpr int kBiteFinger = 2;
// How far the stick is pushed, as a share of its half size: forward short of the run threshold
// to walk, nearly to the edge to run; the sides nearly to the edge to turn.
constexpr float kWalkPush = 0.8f;
constexpr float kRunPush = 0.97f;
constexpr float kTurnPush = 0.95f;

void Finger(int id, glm::vec2 at, bool down) {
    auto* platform = engine::Engine::Current().GetModule<engine::platform::PlatformModule>();
    KESTROVA_ASSERT(platform != nullptr,
                    "the autoplay bot touches the screen through the platform");
    platform->devices().Deliver({.kind = engine::platform::DeviceEvent::Kind::Finger,
                                 .down = down,
                                 .id = id,
                                 .position = at});
}

engine::Ref<game::MobileControls> Controls() {
    return engine::FindObjectOfType<game::MobileControls>();
}

}  // namespace

void AutoplayTouch::Steer(const HuntKeys& keys, bool backing) {
    const glm::vec2 push{
        (keys.right || backing ? kTurnPush : 0.0f) - (keys.left ? kTurnPush : 0.0f),
        backing         ? -kRunPush
        : !keys.forward ? 0.0f
        : keys.run      ? kRunPush
                        : kWalkPush};
    const auto controls = Controls();
    if (push == glm::vec2(0.0f) || !controls || !controls->stick) {
        Release();
    } else {
        const engine::ui::Rect stick =
            engine::ui::RequireRect(controls->stick->gameObject()).screenRect();
        const glm::vec2 centre = stick.center();
        // Down on the stick's middle first: a finger that lands near its edge might miss it.
        m_stickAt = m_steering ? centre + push * stick.size * 0.5f : centre;
        Finger(kStickFinger, m_stickAt, true);
        m_steering = true;
    }
    if (keys.attack && !backing) {
        Bite();
    } else {
        m_bitLastFrame = false;
    }
}

void AutoplayTouch::Bite() {
    // A tap is down and up again; the next one waits a frame, or the two would read as one.
    const auto controls = Controls();
    if (m_bitLastFrame || !controls || !controls->btnAttack) {
        m_bitLastFrame = false;
        return;
    }
    const glm::vec2 at =
        engine::ui::RequireRect(controls->btnAttack->gameObject()).screenRect().center();
    Finger(kBiteFinger, at, true);
    Finger(kBiteFinger, at, false);
    m_bitLastFrame = true;
}

void AutoplayTouch::Release() {
    if (m_steering) {
        Finger(kStickFinger, m_stickAt, false);
        m_steering = false;
    }
}

}  // namespace app
