#pragma once
// Animates the skinned model of the MeshRenderer on the same object: each
// late update it moves the body as fast as the object really moves (a walk,
// a trot, a gallop or a bound), puts the feet on the terrain under them, and
// plays what the game asks for (an attack, a flinch, a fall), then hands the
// renderer this frame's bone matrices. Models that are not skinned are left
// alone. See QuadrupedMotion for the motion itself.

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/render/quadruped_motion.h"

namespace engine {
class Terrain;
}

namespace engine::render {

class CreatureAnimator : public ComponentOf<CreatureAnimator> {
public:
    CreatureAnimator() = default;
    // A copy starts its own motion.
    CreatureAnimator(const CreatureAnimator& other);
    CreatureAnimator& operator=(const CreatureAnimator&) = delete;

    std::optional<glm::vec3> watch;       // a world point the head turns towards
    std::optional<float> treadmillSpeed;  // plays that speed's gait in place, as on a stage
    bool charging = false;                // a large animal's charge: head down

    // The jaws close (or the horns strike) `secondsToBite` from now.
    void Attack(float secondsToBite);
    void Hurt();
    void Die();
    void Revive();

    // "idle", "walk", "trot", "gallop", "bound", "attack", "hurt", "death"; "" before the
    // first frame or for a model that is not skinned.
    std::string_view animationName() const;
    float animationPhase() const;
    const QuadrupedMotion* motion() const { return m_motion.get(); }

protected:
    void LateUpdate() override;

private:
    enum class Pending { None, Attack, Hurt, Die, Revive };
    void Apply(Pending action, float seconds);

    std::unique_ptr<QuadrupedMotion> m_motion;
    std::string m_model;  // the mesh the motion was made for
    Pending m_pending = Pending::None;
    float m_pendingSeconds = 0.0f;
    bool m_dead = false;
    Ref<Terrain> m_terrain;  // the ground the feet are put on
};

}  // namespace engine::render
