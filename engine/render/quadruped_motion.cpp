#include "engine/render/quadruped_motion.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.2831853f;
constexpr float kGravity = 9.81f;
constexpr float kBlendSeconds = 0.2f;
constexpr float kMovingSpeed = 0.08f;  // m/s: slower is standing
constexpr float kBiteShare = 0.55f;    // of the attack, the moment the jaws close
constexpr float kHurtSeconds = 0.4f;
constexpr float kFallSeconds = 0.9f;
constexpr float kBreathRate = 0.3f;  // breaths a second at rest

// Leg order: front left, front right, hind left, hind right.
constexpr std::array<std::array<float, 4>, 5> kOffsets = {{
    {0.25f, 0.75f, 0.0f, 0.5f},  // idle: as the walk, so a start steps off in order
    {0.25f, 0.75f, 0.0f, 0.5f},  // walk: hind left, fore left, hind right, fore right
    {0.0f, 0.5f, 0.5f, 0.0f},    // trot: diagonal pairs
    {0.5f, 0.62f, 0.0f, 0.12f},  // gallop: hinds, then fores, one just after the other
    {0.5f, 0.56f, 0.0f, 0.06f},  // bound: hinds nearly together, then fores
}};
constexpr std::array<float, 5> kDuty = {1.0f, 0.62f, 0.42f, 0.32f, 0.3f};
constexpr std::array<float, 5> kBob = {0.0f, 0.012f, 0.03f, 0.05f, 0.06f};
constexpr std::array<float, 5> kFlex = {0.0f, 0.0f, 0.0f, 0.06f, 0.2f};
constexpr std::array<float, 5> kLift = {0.0f, 0.12f, 0.16f, 0.2f, 0.22f};

float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float Fract(float x) {
    return x - std::floor(x);
}

glm::quat Between(glm::vec3 from, glm::vec3 to) {
    const float d = glm::dot(from, to);
    if (d > 0.999999f) {
        return glm::quat(1, 0, 0, 0);
    }
    if (d < -0.9999f) {
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), from);
        if (glm::length(axis) < 1e-3f) {
            axis = glm::cross(glm::vec3(0, 1, 0), from);
        }
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    const glm::vec3 c = glm::cross(from, to);
    const float s = std::sqrt((1.0f + d) * 2.0f);
    return glm::normalize(glm::quat(s * 0.5f, c.x / s, c.y / s, c.z / s));
}

glm::quat RotX(float a) {
    return glm::angleAxis(a, glm::vec3(1, 0, 0));
}
glm::quat RotY(float a) {
    return glm::angleAxis(a, glm::vec3(0, 1, 0));
}
glm::quat RotZ(float a) {
    return glm::angleAxis(a, glm::vec3(0, 0, 1));
}

glm::vec3 Point(const glm::mat4& m, glm::vec3 p) {
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

// Only the rotation of a rigid frame; its inverse is its transpose.
glm::mat3 Turn(const glm::mat4& m) {
    return glm::mat3(m);
}

}  // namespace

std::string_view GaitLabel(GaitName gait) {
    switch (gait) {
        case GaitName::Idle:
            return "idle";
        case GaitName::Walk:
            return "walk";
        case GaitName::Trot:
            return "trot";
        case GaitName::Gallop:
            return "gallop";
        case GaitName::Bound:
            return "bound";
    }
    return "idle";
}

std::optional<GaitName> GaitFromLabel(std::string_view label) {
    for (GaitName gait :
         {GaitName::Idle, GaitName::Walk, GaitName::Trot, GaitName::Gallop, GaitName::Bound}) {
        if (GaitLabel(gait) == label) {
            return gait;
        }
    }
    return std::nullopt;
}

float GaitSpeed(const QuadrupedRig& rig, GaitName gait) {
    // Mid-way through each gait's range of speeds over leg length (see Blend).
    float froude = 0.0f;
    switch (gait) {
        case GaitName::Idle:
            return 0.0f;
        case GaitName::Walk:
            froude = 0.18f;
            break;
        case GaitName::Trot:
            froude = rig.gaits == GaitFamily::Heavy ? 1.0f : 0.9f;
            break;
        case GaitName::Gallop:
        case GaitName::Bound:
            froude = rig.gaits == GaitFamily::Heavy ? 1.0f : 3.2f;
            break;
    }
    return std::sqrt(froude * kGravity * rig.hipHeight);
}

QuadrupedMotion::QuadrupedMotion(std::shared_ptr<const SkinnedModel> model, unsigned seed)
    : m_model(std::move(model)), m_random(seed * 2654435761u + 12345u) {
    const std::size_t bones = m_model->skeleton.size();
    m_pose.resize(bones);
    m_frames.resize(bones, glm::mat4(1.0f));
    m_palette.resize(bones, glm::mat4(1.0f));
    const auto& b = m_model->skeleton.bones();
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& leg = m_model->rig.legs[i];
        if (leg.upper < 0) {
            continue;
        }
        const Bone& upper = b[static_cast<std::size_t>(leg.upper)];
        const Bone& lower = b[static_cast<std::size_t>(leg.lower)];
        const Bone& foot = b[static_cast<std::size_t>(leg.foot)];
        const float reach =
            glm::length(upper.end - upper.joint) + glm::length(lower.end - lower.joint);
        const glm::vec3 ankle = foot.joint - upper.joint;
        const float vertical = std::fabs(ankle.y);
        // A margin for the body's bob and pitch and for the heel's lift.
        const float forward =
            std::sqrt(std::max(0.0f, 0.9f * reach * 0.9f * reach - vertical * vertical));
        m_legs[i].restReach = std::max(0.05f, forward - std::fabs(ankle.z));
    }
    m_phase = static_cast<float>(m_random % 1000u) / 1000.0f;
    // A herd does not breathe as one.
    m_breathOffset = static_cast<float>((m_random >> 10) % 1000u) / 1000.0f;
    m_nextGlance = 1.0f + static_cast<float>(m_random % 300u) / 100.0f;
}

float QuadrupedMotion::Ground(const MotionInput& input, float x, float z) const {
    return input.ground ? input.ground(x, z) : input.placement[3].y;
}

void QuadrupedMotion::Attack(float secondsToBite) {
    if (m_dying) {
        return;
    }
    m_attackLength = std::max(secondsToBite, 0.05f) / kBiteShare;
    m_attackTime = 0.0f;
}

void QuadrupedMotion::Hurt() {
    if (!m_dying) {
        m_hurtTime = 0.0f;
    }
}

void QuadrupedMotion::Die() {
    if (m_dying) {
        return;
    }
    m_dying = true;
    m_deathTime = 0.0f;
    m_attackTime = -1.0f;
    m_hurtTime = -1.0f;
    m_random = m_random * 1103515245u + 12345u;
    m_deathRoll = (m_random >> 16) % 2 == 0 ? 1.0f : -1.0f;
}

void QuadrupedMotion::Revive() {
    m_dying = false;
    m_hasLast = false;
    for (auto& leg : m_legs) {
        leg.placed = false;
    }
}

void QuadrupedMotion::Measure(const MotionInput& input) {
    const glm::vec3 position(input.placement[3]);
    if (m_treadmill) {
        m_speed = *m_treadmill;
        m_travelled += m_speed * input.dt;
    } else if (m_hasLast && input.dt > 0.0f) {
        const glm::vec2 moved{position.x - m_lastPosition.x, position.z - m_lastPosition.z};
        const float raw = glm::length(moved) / input.dt;
        // A mover that teleports (a pool's reuse) is no run.
        const float seen = raw > 40.0f ? 0.0f : raw;
        m_speed += (seen - m_speed) * (1.0f - std::exp(-input.dt / 0.12f));
    }
    m_lastPosition = position;
    m_hasLast = true;
    const float h = m_model->rig.hipHeight;
    const float v = m_speed;
    if (v < kMovingSpeed) {
        m_frequency = 0.0f;
        return;
    }
    // Strides of animals of every size scale alike with speed over leg length
    // (the Froude number): stride = 2.3 h Fr^0.3.
    const float froude = v * v / (kGravity * h);
    const float stride = 2.3f * h * std::pow(froude, 0.3f);
    m_frequency = v / stride;
}

void QuadrupedMotion::Blend(float dt) {
    const float h = m_model->rig.hipHeight;
    const float froude = m_speed * m_speed / (kGravity * h);
    int target = 0;
    if (m_speed >= kMovingSpeed) {
        const GaitFamily family = m_model->rig.gaits;
        if (froude < 0.35f || (family == GaitFamily::Heavy && froude < 0.6f)) {
            target = static_cast<int>(GaitName::Walk);
        } else if (froude < 1.6f || family == GaitFamily::Heavy) {
            target = static_cast<int>(GaitName::Trot);
        } else {
            target =
                static_cast<int>(family == GaitFamily::Cat ? GaitName::Bound : GaitName::Gallop);
        }
    }
    const float step = dt / kBlendSeconds;
    float total = 0.0f;
    for (std::size_t i = 0; i < m_gaitWeight.size(); ++i) {
        const float goal = static_cast<int>(i) == target ? 1.0f : 0.0f;
        m_gaitWeight[i] += std::clamp(goal - m_gaitWeight[i], -step, step);
        total += m_gaitWeight[i];
    }
    for (float& w : m_gaitWeight) {
        w /= std::max(total, 1e-6f);
    }
    m_chargeWeight += std::clamp((m_charging ? 1.0f : 0.0f) - m_chargeWeight, -step, step);
}

QuadrupedMotion::GaitShape QuadrupedMotion::CurrentShape() const {
    GaitShape s{};
    // Phases are blended from the strongest gait's, so no leg jumps half a cycle.
    std::size_t strongest = 0;
    for (std::size_t i = 0; i < m_gaitWeight.size(); ++i) {
        if (m_gaitWeight[i] > m_gaitWeight[strongest]) {
            strongest = i;
        }
    }
    s.offset = kOffsets[strongest];
    for (std::size_t i = 0; i < m_gaitWeight.size(); ++i) {
        const float w = m_gaitWeight[i];
        s.duty += w * kDuty[i];
        s.bob += w * kBob[i];
        s.flex += w * kFlex[i];
        s.lift += w * kLift[i];
    }
    if (m_frequency > 0.0f && strongest != 0) {
        // A stance may sweep no further than the legs reach.
        float reach = 1e9f;
        for (const auto& leg : m_legs) {
            reach = std::min(reach, leg.restReach);
        }
        const float stride = m_speed / m_frequency;
        s.duty = std::clamp(std::min(s.duty, 2.0f * reach / stride), 0.15f, 1.0f);
    }
    return s;
}

void QuadrupedMotion::Step(const MotionInput& input) {
    Advance(input);
    const GaitShape shape = CurrentShape();
    for (auto& p : m_pose) {
        p = BonePose{};
    }
    if (m_dying) {
        PoseDeath(input);
    } else {
        PoseBody(input, shape);
    }
    m_model->skeleton.Frames(m_pose, m_root, m_frames);
    if (!m_dying) {
        PoseLegs(input, shape);
    }
    m_model->skeleton.Palette(m_frames, m_palette);
}

void QuadrupedMotion::Advance(const MotionInput& input) {
    m_time += input.dt;
    m_placement = input.placement;
    Measure(input);
    Blend(input.dt);
    m_phase = Fract(m_phase + m_frequency * input.dt);
    if (m_attackTime >= 0.0f) {
        m_attackTime += input.dt;
        if (m_attackTime >= m_attackLength) {
            m_attackTime = -1.0f;
        }
    }
    if (m_hurtTime >= 0.0f) {
        m_hurtTime += input.dt;
        if (m_hurtTime >= kHurtSeconds) {
            m_hurtTime = -1.0f;
        }
    }
    if (m_dying) {
        m_deathTime += input.dt;
    }
}

void QuadrupedMotion::PoseBody(const MotionInput& input, const GaitShape& shape) {
    const QuadrupedRig& rig = m_model->rig;
    const auto& bones = m_model->skeleton.bones();
    const float h = rig.hipHeight;
    const float dt = input.dt;
    const float follow = 1.0f - std::exp(-dt * 10.0f);

    // The slope under the feet: pitch from the fore and hind feet, roll from left and right.
    float heights[4];
    glm::vec3 spots[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& leg = rig.legs[i];
        spots[i] = bones[static_cast<std::size_t>(leg.foot)].end;
        const glm::vec3 w = Point(input.placement, spots[i]);
        heights[i] = Ground(input, w.x, w.z) - input.placement[3].y;
    }
    const float span = std::max(spots[0].z - spots[2].z, 0.1f);
    const float width = std::max(spots[0].x - spots[1].x, 0.05f);
    const float pitch =
        std::atan2((heights[0] + heights[1]) - (heights[2] + heights[3]), 2.0f * span);
    const float roll =
        std::atan2((heights[0] + heights[2]) - (heights[1] + heights[3]), 2.0f * width);
    // Lower on a slope, so the legs on the downhill side still reach their ground.
    const float height = 0.25f * (heights[0] + heights[1] + heights[2] + heights[3]) -
                         0.2f * std::fabs((heights[0] + heights[1]) - (heights[2] + heights[3])) -
                         0.2f * std::fabs((heights[0] + heights[2]) - (heights[1] + heights[3]));
    if (m_time <= dt) {
        m_pitch = pitch;
        m_roll = roll;
        m_height = height;
    }
    m_pitch += (pitch - m_pitch) * follow;
    m_roll += (roll - m_roll) * follow;
    m_height += (height - m_height) * follow;

    const float cycle = m_phase * kTwoPi;
    const float moving = 1.0f - m_gaitWeight[0];
    // The body dips between footfalls, where the legs reach furthest.
    float bob = -shape.bob * h * (0.5f + 0.5f * std::cos(2.0f * cycle));
    // A fast gait's legs, under a body that sinks a little, reach further.
    bob -= (m_gaitWeight[3] + m_gaitWeight[4]) * 0.05f * h;
    const float breath = std::sin((m_time * kBreathRate + m_breathOffset) * kTwoPi);

    // Actions laid over the gait.
    float crouch = 0.0f, lunge = 0.0f, open = 0.0f, flinch = 0.0f;
    if (m_attackTime >= 0.0f) {
        const float t = m_attackTime / m_attackLength;
        crouch = Ease(t / 0.3f) * (1.0f - Ease((t - 0.3f) / 0.25f));
        lunge = Ease((t - 0.3f) / (kBiteShare - 0.3f)) * (1.0f - Ease((t - 0.7f) / 0.3f));
        open = Ease((t - 0.1f) / 0.35f) * (1.0f - Ease((t - 0.5f) / (kBiteShare - 0.5f)));
    }
    if (m_hurtTime >= 0.0f) {
        flinch = std::sin(kPi * m_hurtTime / kHurtSeconds);
    }
    const float L = rig.bodyLength;
    const glm::vec3 pivot{0.0f, 0.7f * h, 0.0f};
    glm::mat4 root = glm::translate(
        glm::mat4(1.0f), glm::vec3(0.0f, m_height + bob - crouch * 0.06f * h - flinch * 0.04f * h,
                                   lunge * 0.16f * L - crouch * 0.04f * L - flinch * 0.06f * L));
    root = glm::translate(root, pivot);
    root = root * glm::mat4_cast(RotX(-m_pitch + crouch * 0.05f - lunge * 0.04f) * RotZ(m_roll));
    root = glm::translate(root, -pivot);
    m_root = root;

    // The back flexes in a bound; the chest breathes at rest.
    const float flex = shape.flex * std::sin(cycle);
    m_pose[static_cast<std::size_t>(rig.pelvis)].rotation = RotX(flex * 0.5f);
    m_pose[static_cast<std::size_t>(rig.spine)].rotation =
        RotX(-flex * 0.5f) * RotY(0.03f * moving * std::sin(cycle));
    m_pose[static_cast<std::size_t>(rig.chest)].rotation =
        RotX(-flex * 0.5f + 0.012f * breath * m_gaitWeight[0] - flinch * 0.08f);

    // Where the head looks: what it watches, else a glance about now and then.
    glm::vec2 look = m_idleLook;
    m_nextGlance -= dt;
    if (m_nextGlance <= 0.0f) {
        m_random = m_random * 1103515245u + 12345u;
        const float r1 = static_cast<float>((m_random >> 8) % 1000u) / 1000.0f;
        const float r2 = static_cast<float>((m_random >> 18) % 1000u) / 1000.0f;
        m_idleLook = glm::vec2((r1 - 0.5f) * 1.1f, (r2 - 0.6f) * 0.4f) * m_gaitWeight[0];
        m_nextGlance = 2.0f + 3.0f * r2;
        m_earFlick = 0.35f;
    }
    if (input.watch) {
        const glm::vec3 head =
            Point(input.placement, bones[static_cast<std::size_t>(rig.head)].joint);
        const glm::vec3 to = glm::transpose(Turn(input.placement)) * (*input.watch - head);
        if (glm::length(to) > 0.3f) {
            look.x = std::clamp(std::atan2(to.x, to.z), -1.2f, 1.2f);
            look.y = std::clamp(std::atan2(to.y, glm::length(glm::vec2(to.x, to.z))), -0.5f, 0.5f);
        }
    }
    m_look += (look - m_look) * (1.0f - std::exp(-dt * 4.0f));
    const float nod = (rig.gaits == GaitFamily::Cat ? 0.02f : 0.07f) * m_gaitWeight[1] *
                      std::sin(2.0f * cycle + 0.8f);
    const float chargeDown = m_chargeWeight * 0.35f;
    // A cat lunges with its jaws; a hoofed animal drops its head and tosses it.
    const bool jaws = rig.bites;
    const float toss = jaws ? 0.0f : (crouch * 0.45f - lunge * 0.5f);
    m_pose[static_cast<std::size_t>(rig.neck[0])].rotation =
        RotY(0.3f * m_look.x) * RotX(nod + chargeDown - 0.3f * m_look.y + toss +
                                     (jaws ? lunge * 0.12f - crouch * 0.1f : 0.0f) - flinch * 0.2f);
    m_pose[static_cast<std::size_t>(rig.neck[1])].rotation =
        RotY(0.3f * m_look.x) * RotX(-0.3f * m_look.y + 0.5f * toss);
    m_pose[static_cast<std::size_t>(rig.head)].rotation =
        RotY(0.4f * m_look.x + flinch * 0.3f) *
        RotX(-0.4f * m_look.y + chargeDown * 0.6f - (jaws ? open * 0.25f : 0.0f) - nod * 0.6f);
    m_pose[static_cast<std::size_t>(rig.jaw)].rotation = RotX((jaws ? 0.75f : 0.25f) * open);

    // Ears turn and flick at rest, lie back when hurt or attacking.
    m_earFlick = std::max(0.0f, m_earFlick - dt);
    const float flick = std::sin(m_earFlick * 40.0f) * m_earFlick;
    for (std::size_t i = 0; i < 2; ++i) {
        const int ear = rig.ears[i];
        const float side = i == 0 ? 1.0f : -1.0f;
        const float back = std::max(flinch, std::max(open, crouch));
        m_pose[static_cast<std::size_t>(ear)].rotation =
            RotX(-0.7f * back + (i == 0 ? flick : 0.0f)) * RotZ(-side * 0.15f * m_look.x);
    }

    // The tail sways with the stride, swishes at rest and lifts in a fast gait.
    const float fast = m_gaitWeight[3] + m_gaitWeight[4];
    for (std::size_t i = 0; i < rig.tail.size(); ++i) {
        const int bone = rig.tail[i];
        if (bone < 0) {
            continue;
        }
        const float k = static_cast<float>(i);
        const float sway = 0.12f * moving * std::sin(cycle - 0.7f * k) +
                           0.18f * m_gaitWeight[0] * std::sin(m_time * 2.1f - 0.8f * k);
        m_pose[static_cast<std::size_t>(bone)].rotation =
            RotY(sway) * RotX(fast * (i == 0 ? 0.5f : 0.1f) + flinch * 0.2f);
    }
    for (std::size_t i = 0; i < rig.trunk.size(); ++i) {
        const int bone = rig.trunk[i];
        if (bone >= 0) {
            const float k = static_cast<float>(i);
            m_pose[static_cast<std::size_t>(bone)].rotation =
                RotX(0.08f * std::sin(m_time * 1.3f + k) + 0.1f * moving * std::sin(cycle - k)) *
                RotY(0.1f * std::sin(m_time * 0.9f - k * 0.7f));
        }
    }
}

void QuadrupedMotion::PoseLegs(const MotionInput& input, const GaitShape& shape) {
    const QuadrupedRig& rig = m_model->rig;
    const auto& bones = m_model->skeleton.bones();
    const float h = rig.hipHeight;
    // The legs work in a world that moves on under a stage animal as far as it has walked.
    const glm::mat4 world = glm::translate(input.placement, glm::vec3(0, 0, m_travelled));
    const glm::mat4 toModel = glm::inverse(world);
    const glm::vec3 forward = glm::normalize(glm::vec3(world[2]));
    const float moving = 1.0f - m_gaitWeight[0];
    const float stride = m_frequency > 0.0f ? m_speed / m_frequency : 0.0f;
    const glm::mat3 tilt = Turn(m_root);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& leg = rig.legs[i];
        LegState& state = m_legs[i];
        const Bone& ub = bones[static_cast<std::size_t>(leg.upper)];
        const Bone& lb = bones[static_cast<std::size_t>(leg.lower)];
        const Bone& fb = bones[static_cast<std::size_t>(leg.foot)];
        const auto groundAt = [&](glm::vec3 w) {
            const glm::vec3 real = Point(input.placement, Point(toModel, w));
            return Ground(input, real.x, real.z);
        };
        glm::vec3 rest = Point(world, fb.end);
        rest.y = groundAt(rest);

        glm::vec3 target = rest;
        float footFlex = 0.0f;
        const float legPhase = Fract(m_phase + shape.offset[i]);
        if (m_frequency > 0.0f && moving > 0.01f) {
            const bool stance = legPhase < shape.duty;
            const float sweep = shape.duty * stride;
            const float untilDown = (1.0f - legPhase) / m_frequency;
            glm::vec3 landing = rest + forward * (m_speed * untilDown + 0.5f * sweep);
            landing.y = groundAt(landing);
            if (!state.placed) {
                state.plant = rest + forward * (0.5f * sweep -
                                                legPhase / std::max(shape.duty, 0.01f) * sweep);
                state.plant.y = groundAt(state.plant);
                state.stance = stance;
                state.liftOff = state.plant;
                state.placed = true;
            }
            if (stance && !state.stance) {
                // Down now, half a stance's sweep ahead of where the foot rests under the body.
                state.plant = rest + forward * (0.5f * sweep - legPhase * stride);
                state.plant.y = groundAt(state.plant);
            }
            if (!stance && state.stance) {
                state.liftOff = state.plant;
            }
            state.stance = stance;
            if (stance) {
                target = state.plant;
                // The heel rises before the foot leaves the ground.
                footFlex = 0.35f * Ease((legPhase / shape.duty - 0.75f) / 0.25f);
            } else {
                const float s = (legPhase - shape.duty) / std::max(1.0f - shape.duty, 0.01f);
                target = glm::mix(state.liftOff, landing, Ease(s));
                target.y =
                    glm::mix(state.liftOff.y, landing.y, s) + shape.lift * h * std::sin(kPi * s);
                footFlex = 0.9f * std::sin(kPi * std::min(s * 1.3f, 1.0f));
            }
            target = glm::mix(rest, target, moving);
        } else {
            state.placed = false;
            state.stance = true;
            state.plant = rest;
        }

        // The two-bone solve, in model space.
        const glm::vec3 goal = Point(toModel, target);
        const glm::mat4& parent = m_frames[static_cast<std::size_t>(ub.parent)];
        const glm::vec3 parentJoint = bones[static_cast<std::size_t>(ub.parent)].joint;
        const glm::vec3 hip = Point(parent, ub.joint - parentJoint);
        const glm::mat3 rp = Turn(parent);
        const glm::vec3 footRest = fb.end - fb.joint;
        const glm::vec3 footDir = tilt * (glm::mat3_cast(RotX(footFlex)) * footRest);
        glm::vec3 ankle = goal - footDir;
        const float a = glm::length(ub.end - ub.joint);
        const float b = glm::length(lb.end - lb.joint);
        glm::vec3 d = ankle - hip;
        float dist = glm::length(d);
        const float most = (a + b) * 0.9995f;
        const float least = std::fabs(a - b) + 1e-3f;
        const glm::vec3 dn = dist > 1e-6f ? d / dist : glm::vec3(0, -1, 0);
        dist = std::clamp(dist, least, most);
        ankle = hip + dn * dist;
        const glm::vec3 pole = rp * glm::vec3(0.0f, 0.0f, leg.front ? -1.0f : 1.0f);
        glm::vec3 across = pole - glm::dot(pole, dn) * dn;
        across = glm::length(across) > 1e-5f ? glm::normalize(across) : pole;
        const float cosA =
            std::clamp((a * a + dist * dist - b * b) / (2.0f * a * dist), -1.0f, 1.0f);
        const float sinA = std::sqrt(1.0f - cosA * cosA);
        const glm::vec3 upperDir = cosA * dn + sinA * across;
        const glm::vec3 knee = hip + a * upperDir;
        const glm::vec3 lowerDir = glm::normalize(ankle - knee);

        const glm::quat qu =
            Between(glm::normalize(ub.end - ub.joint), glm::transpose(rp) * upperDir);
        const glm::mat3 ru = rp * glm::mat3_cast(qu);
        const glm::quat ql =
            Between(glm::normalize(lb.end - lb.joint), glm::transpose(ru) * lowerDir);
        const glm::mat3 rl = ru * glm::mat3_cast(ql);
        const glm::quat qf =
            Between(glm::normalize(footRest), glm::transpose(rl) * glm::normalize(footDir));
        m_pose[static_cast<std::size_t>(leg.upper)].rotation = qu;
        m_pose[static_cast<std::size_t>(leg.lower)].rotation = ql;
        m_pose[static_cast<std::size_t>(leg.foot)].rotation = qf;
        const Skeleton& s = m_model->skeleton;
        m_frames[static_cast<std::size_t>(leg.upper)] =
            parent * LocalFrame(s, leg.upper, m_pose[static_cast<std::size_t>(leg.upper)]);
        m_frames[static_cast<std::size_t>(leg.lower)] =
            m_frames[static_cast<std::size_t>(leg.upper)] *
            LocalFrame(s, leg.lower, m_pose[static_cast<std::size_t>(leg.lower)]);
        m_frames[static_cast<std::size_t>(leg.foot)] =
            m_frames[static_cast<std::size_t>(leg.lower)] *
            LocalFrame(s, leg.foot, m_pose[static_cast<std::size_t>(leg.foot)]);
    }
}

void QuadrupedMotion::PoseDeath(const MotionInput& input) {
    const QuadrupedRig& rig = m_model->rig;
    const float k = Ease(m_deathTime / kFallSeconds);
    // Falling gathers speed; the last part settles.
    const float fall = std::min(1.0f, k * k * 1.15f);
    const glm::vec3 at(input.placement[3]);
    const glm::vec3 forward = glm::vec3(input.placement[2]);
    const float yaw = std::atan2(forward.x, forward.z);
    // The ground's slope under the body: the body comes to rest lying on it.
    const float e = 0.5f;
    const float hx = Ground(input, at.x + e, at.z) - Ground(input, at.x - e, at.z);
    const float hz = Ground(input, at.x, at.z + e) - Ground(input, at.x, at.z - e);
    const glm::vec3 normal = glm::normalize(glm::vec3(-hx, 2.0f * e, -hz));
    const glm::vec3 ground{at.x, Ground(input, at.x, at.z), at.z};
    const float centre = rig.shoulderHeight * 0.62f;
    const float lying = rig.bodyWidth * 0.48f;
    glm::mat4 body = glm::translate(glm::mat4(1.0f), ground);
    body = body * glm::mat4_cast(Between(glm::vec3(0, 1, 0), normal) * RotY(yaw));
    body = glm::translate(body, glm::vec3(0.0f, centre + (lying - centre) * fall, 0.0f));
    body = body * glm::mat4_cast(RotZ(m_deathRoll * 1.5f * fall));
    body = glm::translate(body, glm::vec3(0.0f, -centre, 0.0f));
    m_root = glm::inverse(input.placement) * body;

    // Limp: legs fold a little, the head and tail go down to the ground.
    for (const auto& leg : rig.legs) {
        const float bend = leg.front ? -1.0f : 1.0f;
        m_pose[static_cast<std::size_t>(leg.upper)].rotation = RotX(0.35f * k * bend);
        m_pose[static_cast<std::size_t>(leg.lower)].rotation = RotX(-0.5f * k * bend);
        m_pose[static_cast<std::size_t>(leg.foot)].rotation = RotX(0.3f * k);
    }
    m_pose[static_cast<std::size_t>(rig.neck[0])].rotation = RotX(0.15f * k);
    m_pose[static_cast<std::size_t>(rig.head)].rotation = RotX(0.1f * k);
    m_pose[static_cast<std::size_t>(rig.jaw)].rotation = RotX(0.12f * k);
    for (int bone : rig.tail) {
        if (bone >= 0) {
            m_pose[static_cast<std::size_t>(bone)].rotation = RotX(-0.12f * k);
        }
    }
}

std::string_view QuadrupedMotion::animationName() const {
    if (m_dying) {
        return "death";
    }
    if (m_attackTime >= 0.0f) {
        return "attack";
    }
    if (m_hurtTime >= 0.0f) {
        return "hurt";
    }
    std::size_t strongest = 0;
    for (std::size_t i = 0; i < m_gaitWeight.size(); ++i) {
        if (m_gaitWeight[i] > m_gaitWeight[strongest]) {
            strongest = i;
        }
    }
    return GaitLabel(static_cast<GaitName>(strongest));
}

float QuadrupedMotion::animationPhase() const {
    if (m_dying) {
        return std::clamp(m_deathTime / kFallSeconds, 0.0f, 1.0f);
    }
    if (m_attackTime >= 0.0f) {
        return std::clamp(m_attackTime / m_attackLength, 0.0f, 1.0f);
    }
    if (m_hurtTime >= 0.0f) {
        return std::clamp(m_hurtTime / kHurtSeconds, 0.0f, 1.0f);
    }
    if (m_frequency <= 0.0f) {
        return Fract(m_time * kBreathRate + m_breathOffset);  // the breath
    }
    return m_phase;
}

glm::vec3 QuadrupedMotion::FootPosition(int leg) const {
    const auto& l = m_model->rig.legs[static_cast<std::size_t>(leg)];
    const Bone& foot = m_model->skeleton.bones()[static_cast<std::size_t>(l.foot)];
    return Point(m_placement,
                 Point(m_frames[static_cast<std::size_t>(l.foot)], foot.end - foot.joint));
}

}  // namespace engine::render
