#pragma once
// The first hunt's hints, one at a time as the player needs them: move, run,
// find the target on the radar, bite, use a skill. Each shows on the hunt's
// notices from the moment the hunt begins (the briefing closed) until the
// player has done it, and is then stored as seen (the settings' hints seen),
// so it never comes back; a hint seen before is passed over. The skill hint waits for a
// hunt with a skill bought. A hint never pauses the game and needs no click.

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace game {

class FirstHuntHints : public engine::ComponentOf<FirstHuntHints> {
public:
    enum class Hint { Move, Run, Radar, Bite, Skill, Done };

    float moveMetres = 3.0f;    // walked this far: moving is learnt
    float runSeconds = 1.0f;    // run this long
    float radarMetres = 25.0f;  // within this of a target, or this much nearer, it was found
    Hint current() const { return m_hint; }

protected:
    void Update() override;

private:
    bool Done(Hint hint);
    void Next();

    Hint m_hint = Hint::Move;
    bool m_begun = false;
    bool m_showing = false;
    glm::vec3 m_from{0.0f};
    float m_ran = 0.0f;
    float m_firstDistance = -1.0f;
};

}  // namespace game
