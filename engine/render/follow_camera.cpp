#include "engine/render/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/platform_module.h"

namespace engine::render {
namespace {

// Samples along the line from the target to the camera; enough to catch a
// ridge between them at the rig's distances.
constexpr int kGroundSamples = 8;

}  // namespace

void Orbit(FollowRig& rig, float yawDegrees, float pitchDegrees) {
    rig.yaw = std::fmod(rig.yaw + yawDegrees, 360.0f);
    rig.pitch = std::clamp(rig.pitch + pitchDegrees, rig.minPitch, rig.maxPitch);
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
    const auto height = [&](float x, float z) { return ground ? ground(x, z) : 0.0f; };
    float lift = 0.0f;
    for (int i = 1; i <= kGroundSamples; ++i) {
        const float t = static_cast<float>(i) / kGroundSamples;
        const glm::vec3 p = glm::mix(lookAt, position, t);
        lift = std::max(lift, height(p.x, p.z) + rig.groundClearance - p.y);
    }
    position.y += lift;
    return {position, lookAt};
}

void FollowCamera::LateUpdate() {
    float yaw = 0.0f;
    float pitch = 0.0f;
    if (auto* platform = Engine::Current().GetModule<platform::PlatformModule>()) {
        if (Input::GetMouseButton(1)) {
            const glm::vec2 delta = platform->pointerDelta();
            yaw += delta.x * mouseDegreesPerPixel;
            pitch -= delta.y * mouseDegreesPerPixel;
        }
        const auto& pad = platform->gamepad();
        const float step = stickDegreesPerSecond * Time::unscaledDeltaTime();
        yaw += pad.axis(platform::GamepadAxis::RightX) * step;
        pitch -= pad.axis(platform::GamepadAxis::RightY) * step;
    }
    const float turned = std::isfinite(sensitivity) ? sensitivity : 1.0f;
    Orbit(rig, autoOrbitDegreesPerSecond * Time::deltaTime() + yaw * turned,
          pitch * turned * (invertPitch ? -1.0f : 1.0f));
    glm::vec3 point = focus;
    float targetYaw = 0.0f;
    if (target) {
        point = target->position();
        const glm::vec3 f = target->forward();
        targetYaw = glm::degrees(std::atan2(f.x, f.z));
    }
    const FollowPose pose = ComputeFollowPose(rig, point, targetYaw, ground);
    transform().SetPosition(pose.position);
    transform().LookAt(pose.lookAt);
}

}  // namespace engine::render
