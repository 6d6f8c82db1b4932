#pragma once
// The physics module: a Bullet collision world behind the engine's own types.
// Its FixedStep follows the Transforms of static and kinematic colliders,
// steps the simulation by the fixed time step, writes dynamic bodies back to
// their Transforms and delivers the trigger callbacks (physics.h). It needs no
// device: the same module runs headless and windowed.

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/module.h"

namespace engine {

struct PhysicsSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};  // m/s²
};

class PhysicsModule : public Module {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Physics;

    explicit PhysicsModule(PhysicsSettings settings = {});
    ~PhysicsModule() override;

    // Installs a physics module into the current engine.
    static void Install(PhysicsSettings settings = {});
    // The current engine's physics module, or null.
    static PhysicsModule* Current();

    void FixedStep(float fixedDeltaTime) override;

    // Members of the world right now.
    std::size_t colliderCount() const;

    // The Bullet side, defined in the module's private header.
    struct World;
    World& world() { return *m_world; }

private:
    std::unique_ptr<World> m_world;
};

}  // namespace engine
