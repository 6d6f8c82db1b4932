#pragma once
// The autoplay bot's fingers on the hunt's touch controls, for a run that takes touch only
// (--touch-only): the on-screen stick is held and moved where the keys the bot would press
// would take the animal, and the bite button is tapped. The fingers reach the game through the
// platform, as a touch screen's do, at the next frame's start, and a recording of the run has
// them.

#include <glm/glm.hpp>

#include "app/hunt_steering.h"

namespace app {

class AutoplayTouch {
public:
    // The stick pushed forward (at a run past the animal's run threshold) and to the side as
    // the keys say, or pulled back (`backing`, turning right); the bite button tapped while
    // keys.attack holds. Nothing pressed lifts the finger.
    void Steer(const HuntKeys& keys, bool backing);
    // Every finger lifted.
    void Release();

private:
    void Bite();
    bool m_steering = false;  // the stick's finger is down, at m_stickAt
    glm::vec2 m_stickAt{0.0f};
    bool m_bitLastFrame = false;
};

}  // namespace app
