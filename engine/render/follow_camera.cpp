#include "engine/render/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/platform_module.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_module.h"

namespace engine::render {
namespace {

// Samples along the line from the target to the camera; enough to catch a
// ridge between them at the rig's distances.
constexpr int kGroundSamples = 8;
constexpr int kMouseButtons = 3;
constexpr float kBodyMargin = 0.35f;  // metres the camera keeps from a body's surface
// Framing: a subject outside this half-angle of the view is turned towards.
constexpr float kFramedHalfAngle = 30.0f;
constexpr float kFramingTurnPerSecond = 2.5f;  // share of the missing turn made a second
// A framed subject of radius r wants the camera this many radii away, so a
// buffalo or an elephant close by never fills the view.
constexpr float kSubjectRadii = 4.0f;
constexpr float kSeparationShare = 0.6f;   // of the distance between the two animals
constexpr float kLookShift = 0.35f;        // the point looked at moves this far to the subject
constexpr float kShoulderReach = 8.0f;     // metres: a subject nearer than this is looked at...
constexpr float kShoulderAngle = 20.0f;    // ...at least this many degrees off the view's middle
constexpr float kFramedPitchLift = 10.0f;  // degrees the camera rises while framing, to see over

float Wrap180(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    return (degrees < 0.0f ? degrees + 360.0f : degrees) - 180.0f;
}

bool OnWidget(glm::vec2 at) {
    ui::UiModule* module = ui::UiModule::Current();
    return module != nullptr && module->eventSystem().Raycast(at) != nullptr;
}

float ScreenWidth() {
    const ui::UiModule* module = ui::UiModule::Current();
    return module != nullptr ? module->screenSize().x : 1920.0f;
}

float Height(const GroundHeight& ground, float x, float z) {
    return ground ? ground(x, z) : 0.0f;
}

}  // namespace

void Orbit(FollowRig& rig, float yawDegrees, float pitchDegrees) {
    // fmod keeps yaw small but also its sign: 350 + 20 gives 10, and -350 - 20 gives -10.
    rig.yaw = std::fmod(rig.yaw + yawDegrees, 360.0f);
    rig.pitch = std::clamp(rig.pitch + pitchDegrees, rig.minPitch, rig.maxPitch);
}

void Zoom(FollowRig& rig, float factor) {
    if (!std::isfinite(factor) || factor <= 0.0f) {
        return;
    }
    rig.distance = std::clamp(rig.distance * factor, rig.minDistance, rig.maxDistance);
}

FollowPose ComputeFollowPose(const FollowRig& rig, glm::vec3 target, float targetYawDegrees,
                             const GroundHeight& ground) {
    const float yaw = glm::radians(targetYawDegrees + rig.yaw);
    const float pitch = glm::radians(rig.pitch);
    const glm::vec3 lookAt = target + glm::vec3(0, rig.targetHeight, 0);
    // Behind the target: opposite its forward (+Z turned by yaw).
    const glm::vec3 back{-std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                         -std::cos(yaw) * std::cos(pitch)};
    glm::vec3 position = lookAt + back * rig.distance;
    float lift = 0.0f;
    for (int i = 1; i <= kGroundSamples; ++i) {
        const float t = static_cast<float>(i) / kGroundSamples;
        const glm::vec3 p = glm::mix(lookAt, position, t);
        lift = std::max(lift, Height(ground, p.x, p.z) + rig.groundClearance - p.y);
    }
    position.y += lift;
    return {position, lookAt};
}

glm::vec3 KeepOutOfBodies(glm::vec3 camera, const std::vector<CameraBody>& bodies,
                          const GroundHeight& ground, float clearance) {
    for (const CameraBody& body : bodies) {
        const float keep = body.radius + kBodyMargin;
        const glm::vec3 out = camera - body.centre;
        const float distance = glm::length(out);
        if (distance >= keep) {
            continue;
        }
        const glm::vec3 way = distance > 1e-4f ? out / distance : glm::vec3(0, 1, 0);
        camera = body.centre + way * keep;
        // Out through the ground is no way out: over the body's top instead.
        if (camera.y < Height(ground, camera.x, camera.z) + clearance) {
            camera = body.centre + glm::vec3(0, keep, 0);
        }
    }
    camera.y = std::max(camera.y, Height(ground, camera.x, camera.z) + clearance);
    return camera;
}

void FollowCamera::Shake(float strength, float seconds) {
    if (!(strength > 0.0f) || !(seconds > 0.0f)) {
        return;
    }
    // A new shake never weakens one under way.
    if (strength * seconds >= m_shakeStrength * m_shakeLeft) {
        m_shakeStrength = strength;
        m_shakeSeconds = seconds;
        m_shakeLeft = seconds;
    }
}

glm::vec2 FollowCamera::PointerTurn() {
    glm::vec2 moved{0.0f};
    const glm::vec2 mouse = Input::mousePosition();
    if (m_mouseButton >= 0 && !Input::GetMouseButton(m_mouseButton)) {
        m_mouseButton = -1;
    }
    if (m_mouseButton < 0) {
        for (int button = 0; button < kMouseButtons; ++button) {
            if (Input::GetMouseButtonDown(button) && Input::GetMouseButton(button)) {
                m_mouseButton = button;
                m_mouseOwned = !OnWidget(mouse);
                break;
            }
        }
    } else if (m_mouseOwned) {
        moved += mouse - m_mouseLast;
    }
    m_mouseLast = mouse;

    const float half = ScreenWidth() / 2.0f;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        auto owned = std::find_if(m_fingers.begin(), m_fingers.end(), [&](const auto& finger) {
            return finger.first == touch.fingerId;
        });
        switch (touch.phase) {
            case TouchPhase::Began:
                if (owned == m_fingers.end() && touch.position.x >= half &&
                    !OnWidget(touch.position)) {
                    m_fingers.push_back({touch.fingerId, Drag{true, touch.position}});
                    m_pinchLast = 0.0f;
                }
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (owned != m_fingers.end()) {
                    if (m_fingers.size() == 1) {
                        moved += touch.position - owned->second.last;
                    }
                    owned->second.last = touch.position;
                }
                break;
            case TouchPhase::Ended:
                if (owned != m_fingers.end()) {
                    m_fingers.erase(owned);
                    m_pinchLast = 0.0f;
                }
                break;
        }
    }
    return moved;
}

float FollowCamera::PinchZoom() {
    float factor = 1.0f;
    const float wheel = Input::mouseScrollDelta().y;
    if (wheel != 0.0f && !OnWidget(Input::mousePosition())) {
        factor *= std::max(1.0f - wheel * zoomPerStep, 0.1f);
    }
    if (m_fingers.size() == 2) {
        const float spread = glm::length(m_fingers[0].second.last - m_fingers[1].second.last);
        if (m_pinchLast > 1.0f && spread > 1.0f) {
            factor *= m_pinchLast / spread;  // fingers apart: closer
        }
        m_pinchLast = spread;
    }
    return factor;
}

void FollowCamera::Frame(glm::vec3 point, float targetYaw, float& extraDistance,
                         glm::vec3& lookShift) {
    const float dt = Time::unscaledDeltaTime();
    const std::optional<CameraBody> other = subject ? subject() : std::nullopt;
    glm::vec3 to{0.0f};
    bool near = false;
    if (other) {
        to = other->centre - point;
        to.y = 0.0f;
        near = glm::length(to) < framingReach;
    }
    const float ease = framingSeconds > 0.0f ? dt / framingSeconds : 1.0f;
    m_framing = std::clamp(m_framing + (near ? ease : -ease), 0.0f, 1.0f);
    if (near) {
        const float separation = glm::length(to);
        m_framedDistance = framingPullBack + std::max(0.0f, separation * kSeparationShare +
                                                                other->radius * kSubjectRadii -
                                                                rig.distance - framingPullBack);
        m_framedShift = to * kLookShift;
        const bool dragging = (m_mouseButton >= 0 && m_mouseOwned) || !m_fingers.empty();
        if (!dragging && separation > 0.5f) {
            // The camera looks along targetYaw + yaw; turn it until the subject is in view.
            const float toYaw = glm::degrees(std::atan2(to.x, to.z));
            const float off = Wrap180(toYaw - (targetYaw + rig.yaw));
            const float beyond = std::abs(off) - kFramedHalfAngle;
            // Close by, a subject straight ahead hides behind the target's own body: look
            // past the target's shoulder instead.
            const float hidden =
                separation < kShoulderReach ? kShoulderAngle - std::abs(off) : 0.0f;
            const float rate = std::min(1.0f, kFramingTurnPerSecond * dt);
            if (beyond > 0.0f) {
                rig.yaw += std::copysign(beyond, off) * rate;
            } else if (hidden > 0.0f) {
                rig.yaw -= std::copysign(hidden, off == 0.0f ? 1.0f : off) * rate;
            }
        }
    }
    extraDistance = m_framedDistance * m_framing;
    lookShift = m_framedShift * m_framing;
}

void FollowCamera::LateUpdate() {
    // The player's settings: drags and the stick turn by the sensitivity, up and down
    // turned round when inverted.
    const float scale = std::isfinite(sensitivity) ? sensitivity : 1.0f;
    const float upward = invertPitch ? 1.0f : -1.0f;
    const glm::vec2 dragged = PointerTurn() * mouseDegreesPerPixel * scale;
    float yaw = autoOrbitDegreesPerSecond * Time::deltaTime() + dragged.x;
    float pitch = upward * dragged.y;
    Zoom(rig, PinchZoom());
    if (auto* platform = Engine::Current().GetModule<platform::PlatformModule>()) {
        const auto& pad = platform->gamepad();
        const float step = stickDegreesPerSecond * scale * Time::unscaledDeltaTime();
        yaw += pad.axis(platform::GamepadAxis::RightX) * step;
        pitch += upward * pad.axis(platform::GamepadAxis::RightY) * step;
    }
    Orbit(rig, yaw, pitch);
    glm::vec3 point = focus;
    float targetYaw = 0.0f;
    if (target) {
        point = target->position();
        const glm::vec3 f = target->forward();
        targetYaw = glm::degrees(std::atan2(f.x, f.z));
    }
    float extraDistance = 0.0f;
    glm::vec3 lookShift{0.0f};
    Frame(point, targetYaw, extraDistance, lookShift);
    FollowRig placed = rig;
    placed.distance = std::min(rig.distance + extraDistance, rig.maxDistance * 1.5f);
    placed.pitch = std::clamp(rig.pitch + kFramedPitchLift * m_framing, rig.minPitch, rig.maxPitch);
    FollowPose pose = ComputeFollowPose(placed, point + lookShift, targetYaw, ground);
    if (bodies) {
        pose.position = KeepOutOfBodies(pose.position, bodies(), ground, rig.groundClearance);
    }
    if (m_shakeLeft > 0.0f) {
        m_shakeLeft = std::max(m_shakeLeft - Time::unscaledDeltaTime(), 0.0f);
        const float t = Time::unscaledTime() * 60.0f;
        const float strength = m_shakeStrength * m_shakeLeft / m_shakeSeconds;
        pose.position += strength * glm::vec3(std::sin(t * 1.3f), std::sin(t * 1.7f + 1.0f),
                                              std::sin(t * 1.1f + 2.0f));
    }
    transform().SetPosition(pose.position);
    transform().LookAt(pose.lookAt);
    const glm::vec3 view = pose.lookAt - pose.position;
    m_heading = std::fmod(glm::degrees(std::atan2(view.x, view.z)) + 360.0f, 360.0f);
    m_pitch = placed.pitch;
    m_distance = glm::length(view);
}

}  // namespace engine::render
