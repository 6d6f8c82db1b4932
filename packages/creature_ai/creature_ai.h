#pragma once
// The brain and body of a hunted creature, on the creature's root object.
//
// It walks the active terrain by sampling its height (never by rays), turns
// away from slopes steeper than its slope limit, and senses the player with
// sphere overlaps on the player's layer (plus one line-of-sight ray) a few
// times a second, each creature at its own moment, so a crowd costs little
// per frame. What it does with what it senses depends on its behaviour
// (creature_profile.h).
//
// No stand-offs: on the move it keeps out of other animals' and the player's
// bodies (sliding round one in its way); a chase closes in until a bite can
// land, and one that neither gets nearer nor bites for a few seconds is given
// up; a creature whose way home is barred settles where it stands; a grazer
// cornered in its flight bolts back past what scares it.
//
// Damage: health drops by the amount; at 0 the creature dies, once. It falls
// (knocked a little away from the attacker by the ragdoll force, and at rest
// less than half a metre from where it died; its placement stays upright on
// the ground there, and its model's animation lays the body down), its colliders stop
// taking part in the world, DeathEvent is raised, and the body stays for
// stats.corpseTime (at least 30 s of game time), fades over stats.fadeTime
// and is destroyed. Damage after death does nothing.
//
// A creature's bite on the player goes to the PlayerDamageReceiver found on
// the player's collider object or its parents, and shows the number through
// CombatText::Instance() when there is one.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/transform.h"
#include "packages/creature_ai/creature_profile.h"

namespace engine {
class Collider;
class Terrain;
namespace audio {
class AudioSource;
}
}  // namespace engine

namespace creature_ai {

enum class CreatureState { Idle, Wander, Flee, Chase, Attack, Return, Dead };

std::string_view CreatureStateName(CreatureState state);

class CreatureAI : public engine::ComponentOf<CreatureAI> {
public:
    int CurrentHealth = CreatureStats{}.health;
    // Where combat numbers for this creature appear; its own transform unless the
    // template names another.
    engine::Ref<engine::Transform> HitPointTransform;
    // Raised once, when the creature dies.
    engine::Event<> DeathEvent;

    std::string kind;
    Behaviour behaviour = Behaviour::Grazer;
    CreatureStats stats;
    // Played through the AudioSource on the creature's object, when it has one.
    engine::Ref<engine::audio::AudioClip> attackSound;
    engine::Ref<engine::audio::AudioClip> hurtSound;
    engine::Ref<engine::audio::AudioClip> callSound;   // when it notices the player or charges
    engine::Ref<engine::audio::AudioClip> deathSound;  // none: the hurt sound
    engine::Ref<engine::audio::AudioClip> alarmSound;  // a grazer's, as it starts to flee

    // Kind, behaviour and stats from the profile, at full health.
    void Configure(const CreatureProfile& profile);

    // attacker may be null (the threat is then whatever the senses find).
    // critical marks the hit; the amount is already what the caller chose.
    void Damage(int amount, engine::Transform* attacker, float ragdollForce, bool critical);

    bool alive() const { return m_state != CreatureState::Dead; }
    CreatureState state() const { return m_state; }
    // 1 until the body starts to fade, then down to 0.
    float opacity() const { return m_opacity; }
    // The centre its herd or patrol keeps to: where it was when it started.
    glm::vec3 home() const { return m_home; }
    void SetHome(glm::vec3 home) {
        m_home = home;
        m_hasHome = true;
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Think();
    void Sense();
    void Decide();
    void Steer(float dt);
    void UpdateBite(float dt);
    void Fall(float dt);
    void Walk(glm::vec3 towards, float speed, float dt);
    void FindNeighbours();
    // `next`, pushed out of the bodies near it, unless the push would climb what it may not.
    glm::vec3 Separated(glm::vec3 next, float minNormalY);
    bool Climbable(glm::vec3 from, glm::vec3 to, float minNormalY);
    void Die(engine::Transform* attacker, float ragdollForce);
    void Enter(CreatureState state);
    // Whether the distance to the state's goal, now `distance`, has shrunk in the last
    // `patience` seconds; entering a state starts afresh.
    bool MakingHeadway(float distance, float dt, float patience);
    void StartFleeing(glm::vec3 from);
    void StartChase();
    void AlarmHerd(glm::vec3 threat);
    void PickWanderTarget();
    void Play(const engine::Ref<engine::audio::AudioClip>& clip);
    bool ChaseOverLeash() const;
    engine::Routine Decay();
    engine::Terrain* Ground();

    CreatureState m_state = CreatureState::Idle;
    glm::vec3 m_home{0.0f};
    glm::vec3 m_target{0.0f};  // where it walks or runs now
    float m_yaw = 0.0f;        // heading in radians about +Y; 0 faces +Z
    // The way ahead as last judged: the detour off the goal's heading, and whether any is open.
    float m_probeLeft = 0.0f;
    float m_probedYaw = 0.0f;
    float m_detour = 0.0f;
    bool m_open = true;
    bool m_hasHome = false;
    float m_thinkLeft = 0.0f;
    float m_lastSenseTime = 0.0f;
    float m_stateTime = 0.0f;     // seconds in the current state
    glm::vec3 m_stateFrom{0.0f};  // where it was when the state began
    float m_headwayBest = 0.0f;   // the nearest the state has come to its goal
    float m_sinceHeadway = 0.0f;  // seconds since it came nearer
    float m_idleFor = 0.0f;       // how long an idle pause lasts

    // The player, as last sensed.
    engine::Ref<engine::Transform> m_player;
    bool m_playerFound = false;     // within the senses' reach at the last think
    bool m_playerNoticed = false;   // seen or heard at the last think
    float m_playerDistance = 0.0f;  // at the last think
    glm::vec3 m_lastPlayerPosition{0.0f};
    bool m_hasLastPlayerPosition = false;

    glm::vec3 m_threat{0.0f};       // what a fleeing grazer runs from
    bool m_bolting = false;         // a cornered grazer breaking out: the threat stays put
    glm::vec3 m_chaseOrigin{0.0f};  // the leash is measured from here
    bool m_provoked = false;        // a large animal was hurt and has not given up yet

    float m_biteTimer = -1.0f;  // time since the bite began; below 0 when none
    float m_sinceBite = 1e9f;   // time since the last bite began

    // The fall after death.
    glm::vec3 m_fallFrom{0.0f};  // where it died
    glm::vec3 m_knock{0.0f};     // m/s along the ground as it starts to fall
    float m_fallTime = 0.0f;
    float m_opacity = 1.0f;

    engine::Ref<engine::Terrain> m_terrain;
    engine::Ref<engine::audio::AudioSource> m_voice;
    // Its own body, and the bodies (animals and the player) near it at the last think while it
    // was on the move: it never walks into one.
    engine::Ref<engine::Collider> m_body;
    std::vector<engine::Ref<engine::Collider>> m_near;
};

}  // namespace creature_ai
