#pragma once
// Procedural motion of a four-legged skinned model, frame by frame. From how
// fast its object moves it picks a gait (idle, walk, trot, then a gallop for
// hoofed animals or a bound for cats), with the stride's length and rate
// following the real speed (a stride grows with the square root of speed
// over leg length, as animals' strides do), blending from one to the next
// over 0.2 s. A foot in its stance stays where it was put down on the ground
// under it and the leg reaches it with a two-bone solve; the body follows
// the slope. Over that it plays what it is told: a lunge and bite timed to
// land at a given moment, a flinch, a fall that ends at rest on the ground.

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/skinned_model.h"

namespace engine::render {

enum class GaitName { Idle, Walk, Trot, Gallop, Bound };
std::string_view GaitLabel(GaitName gait);  // "idle", "walk", ...
std::optional<GaitName> GaitFromLabel(std::string_view label);
// A speed at which the rig's animal goes in that gait (0 for idle).
float GaitSpeed(const QuadrupedRig& rig, GaitName gait);

struct MotionInput {
    glm::mat4 placement{1.0f};  // the object's model-to-world matrix (its feet on the ground)
    float dt = 0.0f;
    // The ground's world height under a world point; none: flat at the placement's height.
    std::function<float(float x, float z)> ground;
    std::optional<glm::vec3> watch;  // a world point the head turns towards
};

class QuadrupedMotion {
public:
    explicit QuadrupedMotion(std::shared_ptr<const SkinnedModel> model, unsigned seed = 1);

    void Step(const MotionInput& input);
    // Step without the pose: the gait, its phase and the actions go on (what animationName
    // and animationPhase tell), no bone is placed; for frames nobody draws.
    void Advance(const MotionInput& input);

    // The jaws close `secondsToBite` from now; the lunge and the recovery fit round it.
    void Attack(float secondsToBite);
    void Hurt();
    void Die();
    void Revive();  // standing again (a body taken back into a pool)
    void SetCharging(bool charging) { m_charging = charging; }
    // Plays the gait of this speed in place (the ground slides under the feet), as on a stage.
    void SetTreadmill(std::optional<float> speed) { m_treadmill = speed; }

    std::span<const glm::mat4> palette() const { return m_palette; }
    std::string_view animationName() const;
    float animationPhase() const;  // 0..1 through the gait's cycle or the action
    float speed() const { return m_speed; }
    float strideFrequency() const { return m_frequency; }
    bool dead() const { return m_dying; }
    // Where a foot touches the ground, in world space (the end of its foot bone).
    glm::vec3 FootPosition(int leg) const;
    bool InStance(int leg) const { return m_legs[static_cast<std::size_t>(leg)].stance; }
    const SkinnedModel& model() const { return *m_model; }

private:
    struct LegState {
        glm::vec3 plant{0.0f};    // world; where a stance foot stays
        glm::vec3 liftOff{0.0f};  // world; where the swing began
        bool stance = true;
        bool placed = false;
        float restReach = 0.0f;  // how far the stance may sweep either side of the rest spot
    };
    struct GaitShape {
        std::array<float, 4> offset;  // each leg's phase
        float duty;                   // share of the cycle a foot is on the ground
        float bob;                    // body rise and fall, in hip heights
        float flex;                   // back flexion in radians (a bound)
        float lift;                   // foot lift in the swing, in hip heights
    };

    void Measure(const MotionInput& input);
    void Blend(float dt);
    GaitShape CurrentShape() const;
    void PoseBody(const MotionInput& input, const GaitShape& shape);
    void PoseLegs(const MotionInput& input, const GaitShape& shape);
    void PoseDeath(const MotionInput& input);
    float Ground(const MotionInput& input, float x, float z) const;

    std::shared_ptr<const SkinnedModel> m_model;
    std::vector<BonePose> m_pose;
    std::vector<glm::mat4> m_frames;
    std::vector<glm::mat4> m_palette;
    std::array<LegState, 4> m_legs{};
    std::array<float, 5> m_gaitWeight{1, 0, 0, 0, 0};
    glm::mat4 m_root{1.0f};       // the body's placement in model space
    glm::mat4 m_placement{1.0f};  // last input's
    glm::vec3 m_lastPosition{0.0f};
    bool m_hasLast = false;
    float m_speed = 0.0f;
    float m_frequency = 0.0f;
    float m_phase = 0.0f;
    float m_time = 0.0f;
    float m_breathOffset = 0.0f;
    float m_travelled = 0.0f;  // on a treadmill
    float m_pitch = 0.0f, m_roll = 0.0f, m_height = 0.0f;
    glm::vec2 m_look{0.0f};  // yaw and pitch of the head, radians
    glm::vec2 m_idleLook{0.0f};
    float m_nextGlance = 0.0f;
    float m_earFlick = 0.0f;
    unsigned m_random;
    // Actions.
    float m_attackTime = -1.0f;
    float m_attackLength = 0.0f;
    float m_hurtTime = -1.0f;
    bool m_dying = false;
    float m_deathTime = 0.0f;
    float m_deathRoll = 1.0f;  // which side it falls to
    float m_actionWeight = 0.0f;
    bool m_charging = false;
    float m_chargeWeight = 0.0f;
    std::optional<float> m_treadmill;
};

}  // namespace engine::render
