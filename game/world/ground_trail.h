#pragma once
// What an animal's feet throw up, on the animal's root object: dust behind it while it runs on
// dry ground, spray while it wades. The specks go to the renderer's particle field (none
// without a renderer), so they cost what the quality level's budget allows.

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace game {

class GroundTrail : public engine::ComponentOf<GroundTrail> {
public:
    float runSpeed = 4.5f;    // metres a second from which a runner raises dust
    float wadeSpeed = 0.8f;   // metres a second from which a wader throws spray
    float wadeDepth = 0.15f;  // metres of water over the ground that count as wading
    float puffEvery = 0.08f;  // seconds between two puffs (or two splashes)

    // A heavy blow landing at `at`: a burst of dust and grit, bigger with `strength` (0..1).
    static void BurstOnHit(glm::vec3 at, float strength);

protected:
    void Start() override;
    void Update() override;

private:
    glm::vec3 m_last{0.0f};
    float m_sincePuff = 0.0f;
};

}  // namespace game
