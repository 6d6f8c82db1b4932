#include "packages/creature_ai/creature_ai.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/separation.h"
#include "engine/terrain/terrain.h"
#include "packages/creature_ai/combat_text.h"
#include "packages/creature_ai/creature_layers.h"
#include "packages/creature_ai/player_damage_receiver.h"

namespace creature_ai {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kEyeHeight = 1.2f;       // senses look from here above the feet
constexpr float kMinCorpseTime = 30.0f;  // the game's win routine runs on the body's kill handler
constexpr float kFallDuration = 0.5f;    // from the blow to the body at rest
// A hit knocks a body back as it falls, never faster than this: a light animal is shoved, it
// does not fly. The push dies out as the body lands, so it comes to rest where it falls, at
// most kMaxKnockSpeed * kFallDuration / 2 from where it died.
constexpr float kMaxKnockSpeed = 2.0f;  // m/s
constexpr float kArrival = 1.5f;        // a walk target this close counts as reached
constexpr float kSlopeProbe = 2.0f;     // how far ahead the ground is judged for slopes
constexpr float kStepProbe = 0.25f;     // and how near
constexpr float kBiteReach = 1.25f;     // a bite lands on a player this far past the attack range
constexpr float kTerrainInset = 1.0f;   // creatures keep this far inside the terrain's edges
// Animals that might come this far past a body's edge before its next think are the ones it
// keeps apart from while it moves (the player runs 18 m/s at most, a creature 12).
constexpr float kNeighbourReach = 4.0f;
constexpr float kProbeInterval = 0.2f;  // seconds between judgements of the way ahead
constexpr float kReprobeAngle = 0.35f;  // radians the goal may swing before it is judged again
// A chase or a walk home that has not come kHeadway metres nearer its goal in kHeadwayTime
// seconds (a bite counts as headway) is given up; a flight that has not taken the animal that
// far in kCorneredTime has cornered it.
constexpr float kHeadway = 0.5f;
constexpr float kHeadwayTime = 5.0f;
constexpr float kCorneredTime = 2.0f;
// Headings tried in turn when the way ahead is too steep, in degrees off the wanted one.
constexpr std::array<float, 9> kDetours{0, 35, -35, 70, -70, 105, -105, 140, -140};

glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

float FlatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(Flat(a - b));
}

glm::vec3 Heading(float yaw) {
    // The inverse of YawTowards: yaw 0 gives +Z and a quarter turn gives +X.
    return {std::sin(yaw), 0.0f, std::cos(yaw)};
}

float YawTowards(glm::vec3 direction) {
    return std::atan2(direction.x, direction.z);
}

// The signed angle from a to b, in -pi..pi.
float AngleBetween(float a, float b) {
    // Takes the short way across the wrap: from 3 to -3 the plain difference is -6, the result
    // about 0.28.
    return std::remainder(b - a, 2.0f * glm::pi<float>());
}

glm::vec3 RandomInDisc(glm::vec3 centre, float radius) {
    const float angle = engine::Random::Range(0.0f, 2.0f * glm::pi<float>());
    // The root spreads points evenly over the area instead of crowding the centre; a draw of 0.25
    // lands at half the radius.
    const float distance = radius * std::sqrt(engine::Random::value());
    return centre + Heading(angle) * distance;
}

}  // namespace

std::string_view CreatureStateName(CreatureState state) {
    switch (state) {
        case CreatureState::Idle:
            return "Idle";
        case CreatureState::Wander:
            return "Wander";
        case CreatureState::Flee:
            return "Flee";
        case CreatureState::Chase:
            return "Chase";
        case CreatureState::Attack:
            return "Attack";
        case CreatureState::Return:
            return "Return";
        case CreatureState::Dead:
            return "Dead";
    }
    return "Idle";
}

// Also refills health, so calling it on a wounded creature heals it; state and position stay as
// they are.
void CreatureAI::Configure(const CreatureProfile& profile) {
    kind = profile.kind;
    behaviour = profile.behaviour;
    stats = profile.stats;
    CurrentHealth = stats.health;
}

// Looks the terrain up again whenever the held reference is empty. A null result means there is no
// usable height data, and callers then leave the creature's height alone.
engine::Terrain* CreatureAI::Ground() {
    if (!m_terrain) {
        m_terrain = engine::Terrain::activeTerrain();
    }
    engine::Terrain* terrain = m_terrain.get();
    return terrain != nullptr && terrain->terrainData != nullptr ? terrain : nullptr;
}

void CreatureAI::Awake() {
    if (!HitPointTransform) {
        HitPointTransform = transform();
    }
}

void CreatureAI::Start() {
    engine::Transform& placement = transform();
    if (!m_hasHome) {
        m_home = placement.position();
        m_hasHome = true;
    }
    m_yaw = YawTowards(Flat(placement.forward()));
    if (!std::isfinite(m_yaw)) {
        m_yaw = 0.0f;
    }
    // Each creature thinks at its own moment, so a crowd's thinking spreads over the frames.
    m_thinkLeft = engine::Random::Range(0.0f, std::max(stats.thinkInterval, 0.0f));
    m_lastSenseTime = engine::Time::time();
    m_voice = GetComponent<engine::audio::AudioSource>();
    for (const engine::Ref<engine::Collider>& collider : GetComponents<engine::Collider>()) {
        if (!collider->isTrigger() && engine::UprightBody::Of(*collider)) {
            m_body = collider;
            break;
        }
    }
    m_idleFor = engine::Random::Range(0.5f, 2.0f);
    if (engine::Terrain* terrain = Ground()) {
        glm::vec3 p = placement.position();
        p.y = terrain->GetPosition().y + terrain->SampleHeight(p);
        placement.SetPosition(p);
    }
}

void CreatureAI::Update() {
    const float dt = engine::Time::deltaTime();
    if (m_state == CreatureState::Dead) {
        Fall(dt);
        return;
    }
    m_stateTime += dt;
    m_sinceBite += dt;
    m_thinkLeft -= dt;
    if (m_thinkLeft <= 0.0f) {
        // Adding the interval keeps the rhythm: with 0.25 s, an overshoot of 0.02 leaves 0.23.
        // After a very long frame the floor of 0 drops the backlog, so there is one think per
        // frame at most.
        m_thinkLeft = std::max(m_thinkLeft + stats.thinkInterval, 0.0f);
        Think();
    }
    if (m_state == CreatureState::Dead) {
        return;
    }
    // The bite comes before steering, so a bite that Steer begins starts counting next frame, and
    // a creature whose bite just ended can move again in this one.
    UpdateBite(dt);
    Steer(dt);
}

void CreatureAI::Think() {
    Sense();
    Decide();
    FindNeighbours();
}

void CreatureAI::FindNeighbours() {
    m_near.clear();
    const bool moving = m_state != CreatureState::Idle && m_state != CreatureState::Dead;
    const engine::Collider* body = m_body.get();
    if (!moving || body == nullptr) {
        return;
    }
    const std::optional<engine::UprightBody> self = engine::UprightBody::Of(*body);
    if (!self) {
        return;
    }
    // Whatever could come within reach before the next think.
    const float reach = std::max(self->radius, self->halfHeight) + kNeighbourReach;
    const engine::Transform& root = transform();
    for (const engine::Ref<engine::Collider>& collider :
         engine::Physics::OverlapSphere(self->centre, reach, kPlayerMask | kCreatureMask)) {
        if (!collider->transform().IsChildOf(root)) {
            m_near.push_back(collider);
        }
    }
}

glm::vec3 CreatureAI::Separated(glm::vec3 next, float minNormalY) {
    const engine::Collider* body = m_body.get();
    std::optional<engine::UprightBody> self =
        body != nullptr ? engine::UprightBody::Of(*body) : std::nullopt;
    if (!self || m_near.empty()) {
        return next;
    }
    self->centre += next - transform().position();
    glm::vec2 push{0.0f};
    for (const engine::Ref<engine::Collider>& collider : m_near) {
        if (collider && collider->isActiveAndEnabled()) {
            if (const auto other = engine::UprightBody::Of(*collider)) {
                const glm::vec3 back = -Heading(m_yaw);
                push += engine::PushOut(*self, *other, {back.x, back.z});
            }
        }
    }
    const glm::vec3 ahead = Heading(m_yaw);
    if (const glm::vec2 heading{ahead.x, ahead.z}; glm::dot(push, heading) < 0.0f) {
        // A body in the way: it slides round it rather than stop against it.
        const glm::vec2 side{-push.y, push.x};
        push += glm::dot(side, heading) >= 0.0f ? side : -side;
    }
    const glm::vec3 pushed = next + glm::vec3(push.x, 0.0f, push.y);
    return push == glm::vec2(0.0f) || !Climbable(next, pushed, minNormalY) ? next : pushed;
}

void CreatureAI::Sense() {
    const glm::vec3 eye = transform().position() + kUp * kEyeHeight;
    const float now = engine::Time::time();
    // The real time between two senses, needed to turn the player's change of place into a speed.
    const float elapsed = now - m_lastSenseTime;
    m_lastSenseTime = now;

    // Each looks only as far as its behaviour needs: a grazer for a player close by, a large
    // animal not at all until provoked.
    float reach = std::max(stats.sightRange, stats.hearingRange);
    if (behaviour == Behaviour::Grazer) {
        reach = stats.alertDistance;
    } else if (behaviour == Behaviour::Large && !m_provoked) {
        reach = 0.0f;
    }
    // Cleared ahead of the early returns, so a sighting from an earlier think cannot linger.
    m_playerFound = false;
    m_playerNoticed = false;
    if (reach <= 0.0f) {
        return;
    }
    engine::Transform* player = nullptr;
    for (const engine::Ref<engine::Collider>& collider :
         engine::Physics::OverlapSphere(eye, reach, kPlayerMask)) {
        // The collider may sit on a child object; the tag is looked for on the root, which is also
        // what m_player holds.
        engine::Transform& root = collider->transform().root();
        if (root.gameObject().CompareTag(kPlayerTag)) {
            player = &root;
            break;
        }
    }
    m_playerFound = player != nullptr;
    if (player == nullptr) {
        // Forgotten so that a player who comes back elsewhere is not taken for one who covered the
        // gap at great speed.
        m_hasLastPlayerPosition = false;
        return;
    }
    if (m_player.get() != player) {
        m_player = engine::Ref<engine::Transform>(player);
        m_hasLastPlayerPosition = false;
    }
    const glm::vec3 at = player->position();
    const glm::vec3 self = transform().position();
    m_playerDistance = FlatDistance(at, self);

    // Noise is speed over the ground since the last sense: 1.5 m in 0.25 s is 6 m/s. The first
    // sense of a player has nothing to compare with and is never noisy.
    const bool noisy = m_hasLastPlayerPosition && elapsed > 0.0f &&
                       FlatDistance(at, m_lastPlayerPosition) / elapsed > stats.noiseSpeed;
    m_lastPlayerPosition = at;
    m_hasLastPlayerPosition = true;
    if (behaviour != Behaviour::Predator) {
        return;  // the others need only to know where the player is
    }
    // Hearing is settled before the view angle and the ray, so a noisy player is noticed from
    // behind or through a hill.
    if (noisy && m_playerDistance <= stats.hearingRange) {
        m_playerNoticed = true;
        return;
    }
    if (m_playerDistance > stats.sightRange) {
        return;
    }
    const glm::vec3 toPlayer = Flat(at - self);
    // With the player directly above or below there is no bearing to compare, so it counts as
    // straight ahead.
    const float off =
        m_playerDistance > 1e-3f ? std::abs(AngleBetween(m_yaw, YawTowards(toPlayer))) : 0.0f;
    // The field of view is the full angle: 120 degrees allows 60 to either side.
    if (glm::degrees(off) > stats.fieldOfView * 0.5f) {
        return;
    }
    // Hills and obstacles hide the player; other animals and the player's own body do not.
    const glm::vec3 target = at + kUp * kEyeHeight;
    const glm::vec3 line = target - eye;
    const float length = glm::length(line);
    engine::RaycastHit hit;
    // The ray stops at the player's eye height, and a miss means a clear view. The length test
    // also avoids dividing by zero.
    m_playerNoticed = length < 1e-3f || !engine::Physics::Raycast(eye, line / length, hit, length,
                                                                  ~(kPlayerMask | kCreatureMask));
}

void CreatureAI::Decide() {
    const bool chasing = m_state == CreatureState::Chase || m_state == CreatureState::Attack;
    if (chasing) {
        if (ChaseOverLeash() || !m_playerFound || !m_player) {
            m_provoked = false;
            m_target = m_home;
            Enter(CreatureState::Return);
        }
        return;
    }
    if (m_state == CreatureState::Return) {
        // A creature going home ignores the player, so it cannot be kept dancing on the leash.
        if (FlatDistance(transform().position(), m_home) <= kArrival) {
            Enter(CreatureState::Idle);
        }
        return;
    }
    if (m_state == CreatureState::Flee) {
        const bool threatened =
            m_playerFound && m_player && m_playerDistance <= stats.alertDistance;
        if (threatened && !m_bolting) {
            m_threat = m_player->position();
        }
        // At least half the flee time, the whole of it while the player stays close.
        if (m_stateTime >= stats.fleeTime ||
            (!threatened && m_stateTime >= stats.fleeTime * 0.5f)) {
            Enter(CreatureState::Idle);
        }
        return;
    }

    switch (behaviour) {
        case Behaviour::Grazer:
            if (m_playerFound && m_playerDistance <= stats.alertDistance && m_player) {
                StartFleeing(m_player->position());
                AlarmHerd(m_threat);
                return;
            }
            break;
        case Behaviour::Predator:
            if (m_playerFound && (m_playerNoticed || m_provoked)) {
                StartChase();
                return;
            }
            break;
        case Behaviour::Large:
            if (m_playerFound && m_provoked) {
                StartChase();
                return;
            }
            break;
    }

    if (m_state == CreatureState::Idle && m_stateTime >= m_idleFor) {
        PickWanderTarget();
        Enter(CreatureState::Wander);
    } else if (m_state == CreatureState::Wander &&
               (FlatDistance(transform().position(), m_target) <= kArrival ||
                m_stateTime > 30.0f)) {
        m_idleFor = engine::Random::Range(1.0f, 4.0f);
        Enter(CreatureState::Idle);
    }
}

bool CreatureAI::ChaseOverLeash() const {
    // Measures the creature's own distance from where the chase began, not the player's.
    return FlatDistance(transform().position(), m_chaseOrigin) > stats.leashDistance;
}

bool CreatureAI::MakingHeadway(float distance, float dt, float patience) {
    if (distance < m_headwayBest - kHeadway) {
        m_headwayBest = distance;
        m_sinceHeadway = 0.0f;
    } else {
        m_sinceHeadway += dt;
    }
    return m_sinceHeadway < patience;
}

void CreatureAI::Enter(CreatureState state) {
    m_state = state;
    m_stateTime = 0.0f;
    m_stateFrom = transform().position();
    m_headwayBest = std::numeric_limits<float>::infinity();
    m_sinceHeadway = 0.0f;
    m_bolting = false;
    if (state != CreatureState::Attack) {
        m_biteTimer = -1.0f;
    }
}

void CreatureAI::StartFleeing(glm::vec3 from) {
    m_threat = from;
    if (m_state != CreatureState::Flee) {
        Play(alarmSound);
    }
    Enter(CreatureState::Flee);
}

void CreatureAI::StartChase() {
    // A running chase keeps its origin, so further hits do not move the leash.
    if (m_state == CreatureState::Chase || m_state == CreatureState::Attack) {
        return;
    }
    m_chaseOrigin = transform().position();
    Enter(CreatureState::Chase);
    Play(callSound);
}

// Alarms grazers of whatever kind within the alert distance. Mates are only sent fleeing and do
// not pass the alarm on from here.
void CreatureAI::AlarmHerd(glm::vec3 threat) {
    for (const engine::Ref<engine::Collider>& collider : engine::Physics::OverlapSphere(
             transform().position(), stats.alertDistance, kCreatureMask)) {
        const engine::Ref<CreatureAI> mate = collider->GetComponentInParent<CreatureAI>();
        // Skipping those already in flight keeps their flee time running, and a mate with several
        // colliders is set off just once.
        if (mate && mate.get() != this && mate->behaviour == Behaviour::Grazer && mate->alive() &&
            mate->m_state != CreatureState::Flee) {
            mate->StartFleeing(threat);
        }
    }
}

void CreatureAI::PickWanderTarget() {
    glm::vec3 centre = m_home;
    if (behaviour != Behaviour::Predator) {
        // A herd drifts together: each member wanders around the herd's middle.
        glm::vec3 sum{0.0f};
        int mates = 0;
        for (const engine::Ref<engine::Collider>& collider : engine::Physics::OverlapSphere(
                 transform().position(), stats.wanderRadius, kCreatureMask)) {
            const engine::Ref<CreatureAI> mate = collider->GetComponentInParent<CreatureAI>();
            if (mate && mate.get() != this && mate->kind == kind && mate->alive()) {
                sum += mate->transform().position();
                ++mates;
            }
        }
        if (mates > 0) {
            const glm::vec3 middle = sum / static_cast<float>(mates);
            // A middle that has strayed too far from home is ignored, which keeps the herd from
            // drifting away without end.
            if (FlatDistance(middle, m_home) <= stats.wanderRadius) {
                centre = middle;
            }
        }
        // With a wander radius of 20 m, the target lies within 8 m of the chosen centre.
        m_target = RandomInDisc(centre, stats.wanderRadius * 0.4f);
        return;
    }
    m_target = RandomInDisc(centre, stats.wanderRadius);
}

void CreatureAI::Steer(float dt) {
    const glm::vec3 self = transform().position();
    switch (m_state) {
        case CreatureState::Idle:
        case CreatureState::Dead:
            return;
        case CreatureState::Wander:
            Walk(m_target, stats.walkSpeed, dt);
            return;
        case CreatureState::Return:
            if (!MakingHeadway(FlatDistance(self, m_home), dt, kHeadwayTime)) {
                // The way home is barred: it settles where it stands.
                SetHome(self);
                Enter(CreatureState::Idle);
                return;
            }
            Walk(m_home, stats.walkSpeed, dt);
            return;
        case CreatureState::Flee: {
            if (!MakingHeadway(-FlatDistance(self, m_stateFrom), dt, kCorneredTime) && !m_bolting) {
                // Cornered, every way off blocked but back past what scares it: it bolts
                // that way, and keeps to it until the flight is over.
                StartFleeing(self + (self - m_threat));
                m_bolting = true;
                return;
            }
            glm::vec3 away = Flat(self - m_threat);
            if (glm::length(away) < 1e-3f) {
                away = Heading(m_yaw);
            }
            Walk(self + glm::normalize(away) * 10.0f, stats.runSpeed, dt);
            return;
        }
        case CreatureState::Attack:
            if (m_player) {
                const glm::vec3 toPlayer = Flat(m_player->position() - self);
                if (glm::length(toPlayer) > 1e-3f) {
                    m_yaw = YawTowards(toPlayer);
                    transform().SetRotation(glm::angleAxis(m_yaw, kUp));
                }
            }
            return;
        case CreatureState::Chase: {
            if (!m_player) {
                return;
            }
            const glm::vec3 at = m_player->position();
            // Bites reach in three dimensions: not up a cliff the player stands on.
            const float distance = glm::distance(at, self);
            if (distance <= stats.attackRange && m_sinceBite >= stats.attackCooldown) {
                Enter(CreatureState::Attack);
                m_biteTimer = 0.0f;
                m_sinceBite = 0.0f;
                Play(attackSound);
                return;
            }
            if (!MakingHeadway(distance, dt, kHeadwayTime)) {
                // Neither nearer nor biting: the player is out of its reach (up a cliff,
                // across a gorge). It gives up rather than stand there.
                m_provoked = false;
                m_target = m_home;
                Enter(CreatureState::Return);
                return;
            }
            // It closes in until a bite can land: a player below a ledge it stands on is
            // reached by stepping off.
            if (distance > stats.attackRange * 0.8f) {
                Walk(at, stats.runSpeed, dt);
            }
            return;
        }
    }
}

void CreatureAI::UpdateBite(float dt) {
    if (m_state != CreatureState::Attack || m_biteTimer < 0.0f) {
        return;
    }
    m_biteTimer += dt;
    if (m_biteTimer < stats.attackWindUp) {
        return;
    }
    // Back to Chase before the hit is judged: a bite is spent whether it lands or misses, and
    // cannot land twice.
    Enter(CreatureState::Chase);
    // The player can still dodge during the wind-up: a bite with range 2 reaches 2.5 m, measured
    // in three dimensions.
    if (!m_player || glm::distance(m_player->position(), transform().position()) >
                         stats.attackRange * kBiteReach) {
        return;
    }
    // Sorted here, so a profile with the two limits swapped still works.
    const int low = std::min(stats.attackDamageMin, stats.attackDamageMax);
    const int high = std::max(stats.attackDamageMin, stats.attackDamageMax);
    const int amount = engine::Random::Range(low, high + 1);
    // Read before the damage is dealt, so the number appears where the bite landed even if the
    // receiver moves the player.
    const glm::vec3 at = m_player->position();
    if (PlayerDamageReceiver* receiver = PlayerDamageReceiver::Find(m_player->gameObject())) {
        receiver->DamagePlayer(amount);
    }
    if (CombatText* text = CombatText::Instance()) {
        text->Show(amount, at + kUp * 2.0f, CombatTextKind::PlayerDamage);
    }
}

bool CreatureAI::Climbable(glm::vec3 from, glm::vec3 to, float minNormalY) {
    engine::Terrain* terrain = Ground();
    // Without terrain there are no slopes, so each way counts as open.
    if (terrain == nullptr) {
        return true;
    }
    // Steep ground may be walked down, never up; the height is the cheaper test.
    if (terrain->SampleHeight(to) <= terrain->SampleHeight(from)) {
        return true;
    }
    // The y of a unit normal is the cosine of the slope: 1 on the flat, about 0.71 at 45 degrees.
    // A limit of 40 degrees asks for at least 0.77, so 45 is refused.
    const glm::vec2 uv = terrain->NormalizedPosition(to);
    return terrain->terrainData->GetInterpolatedNormal(uv.x, uv.y).y >= minNormalY;
}

void CreatureAI::Walk(glm::vec3 towards, float speed, float dt) {
    engine::Transform& placement = transform();
    glm::vec3 self = placement.position();
    const glm::vec3 wanted = Flat(towards - self);
    if (glm::length(wanted) < 0.05f || dt <= 0.0f) {
        return;
    }
    const float minNormalY = std::cos(glm::radians(stats.slopeLimit));
    const float wantedYaw = YawTowards(wanted);
    // The way ahead is judged a few times a second, or at once when the goal swings round.
    m_probeLeft -= dt;
    if (m_probeLeft <= 0.0f || std::abs(AngleBetween(m_probedYaw, wantedYaw)) > kReprobeAngle) {
        m_probeLeft = kProbeInterval;
        m_probedYaw = wantedYaw;
        m_open = false;
        for (const float detour : kDetours) {
            const float yaw = wantedYaw + glm::radians(detour);
            // Open when the ground is climbable a stride ahead and at the first step too (a
            // creature at the foot of a wall would else be turned into it).
            if (Climbable(self, self + Heading(yaw) * kSlopeProbe, minNormalY) &&
                Climbable(self, self + Heading(yaw) * kStepProbe, minNormalY)) {
                m_detour = glm::radians(detour);
                m_open = true;
                break;
            }
        }
    }
    const float turn = AngleBetween(m_yaw, wantedYaw + m_detour);
    const float maxTurn = glm::radians(stats.turnSpeed) * dt;
    m_yaw += std::clamp(turn, -maxTurn, maxTurn);
    m_yaw = std::remainder(m_yaw, 2.0f * glm::pi<float>());

    glm::vec3 next = self;
    if (m_open) {
        // Sharp turns are made nearly on the spot.
        const float pace = speed * std::max(std::cos(turn), 0.0f);
        next = self + Heading(m_yaw) * std::min(pace * dt, glm::length(wanted));
    }
    if (engine::Terrain* terrain = Ground()) {
        const glm::vec3 base = terrain->GetPosition();
        const glm::vec3 size = terrain->terrainData->size();
        const float inset = std::min({kTerrainInset, size.x * 0.5f, size.z * 0.5f});
        next.x = std::clamp(next.x, base.x + inset, base.x + size.x - inset);
        next.z = std::clamp(next.z, base.z + inset, base.z + size.z - inset);
        if (!Climbable(self, next, minNormalY)) {
            next = self;
            m_probeLeft = 0.0f;
        }
        next = Separated(next, minNormalY);
        next.x = std::clamp(next.x, base.x + inset, base.x + size.x - inset);
        next.z = std::clamp(next.z, base.z + inset, base.z + size.z - inset);
        next.y = base.y + terrain->SampleHeight(next);
    } else {
        next = Separated(next, minNormalY);
    }
    placement.SetPositionAndRotation(next, glm::angleAxis(m_yaw, kUp));
}

// The creature's sounds share one source and its single clip slot; with no source or no clip the
// call does nothing.
void CreatureAI::Play(const engine::Ref<engine::audio::AudioClip>& clip) {
    engine::audio::AudioSource* voice = m_voice.get();
    if (voice != nullptr && clip && voice->isActiveAndEnabled()) {
        voice->SetClip(clip);
        voice->Play();
    }
}

void CreatureAI::Damage(int amount, engine::Transform* attacker, float ragdollForce,
                        bool critical) {
    (void)critical;
    // Ignoring hits on a dead creature is what makes Die run only once.
    if (m_state == CreatureState::Dead || amount <= 0) {
        return;
    }
    CurrentHealth = std::max(0, CurrentHealth - amount);
    if (CurrentHealth == 0) {
        Die(attacker, ragdollForce);
        return;
    }
    Play(hurtSound);
    const glm::vec3 self = transform().position();
    // Without an attacker the threat is placed one metre in front, so a grazer turns and runs the
    // way it came.
    const glm::vec3 threat = attacker != nullptr ? attacker->position() : self + Heading(m_yaw);
    switch (behaviour) {
        case Behaviour::Grazer:
            StartFleeing(threat);
            AlarmHerd(threat);
            break;
        case Behaviour::Predator:
        case Behaviour::Large:
            // Set even without an attacker: a large animal then begins to sense, and Decide starts
            // the chase once the player is found.
            m_provoked = true;
            if (attacker != nullptr) {
                // The root is stored because Sense compares roots. These values hold until the
                // next Sense, which must find the player within reach for the chase to go on.
                m_player = engine::Ref<engine::Transform>(&attacker->root());
                m_playerFound = true;
                m_playerDistance = FlatDistance(threat, self);
                if (m_state == CreatureState::Return) {
                    Enter(CreatureState::Idle);
                }
                StartChase();
            }
            break;
    }
}

void CreatureAI::Die(engine::Transform* attacker, float ragdollForce) {
    Enter(CreatureState::Dead);
    const glm::vec3 self = transform().position();
    glm::vec3 away = attacker != nullptr ? Flat(self - attacker->position()) : glm::vec3(0.0f);
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : -Heading(m_yaw);
    const float knock = std::max(ragdollForce, 0.0f) / std::max(stats.mass, 1.0f);
    m_knock = away * std::min(knock, kMaxKnockSpeed);
    m_fallFrom = self;
    m_fallTime = 0.0f;
    // A body neither blocks nor takes hits.
    for (const engine::Ref<engine::Collider>& collider :
         gameObject().GetComponentsInChildren<engine::Collider>(true)) {
        collider->SetEnabled(false);
    }
    Play(deathSound ? deathSound : hurtSound);
    StartCoroutine(Decay());
    DeathEvent.Invoke();
}

void CreatureAI::Fall(float dt) {
    if (m_fallTime >= kFallDuration) {
        return;  // at rest
    }
    m_fallTime = std::min(m_fallTime + std::max(dt, 0.0f), kFallDuration);
    // The knock-back slows evenly to nothing over the fall: the distance covered so far.
    const float t = m_fallTime;
    glm::vec3 p = m_fallFrom + m_knock * (t - t * t / (2.0f * kFallDuration));
    if (engine::Terrain* terrain = Ground()) {
        const glm::vec3 base = terrain->GetPosition();
        const glm::vec3 size = terrain->terrainData->size();
        p.x = std::clamp(p.x, base.x, base.x + size.x);
        p.z = std::clamp(p.z, base.z, base.z + size.z);
        p.y = base.y + terrain->SampleHeight(p);
    }
    // The placement stays upright, facing as it died: how the body lies on the slope is
    // its model's animation, which reads the ground under this placement.
    transform().SetPositionAndRotation(p, glm::angleAxis(m_yaw, kUp));
}

engine::Routine CreatureAI::Decay() {
    co_await engine::WaitForSeconds{std::max(stats.corpseTime, kMinCorpseTime)};
    const float fade = std::max(stats.fadeTime, 0.0f);
    // A fade time of 0 skips the loop, and with it the division by zero, and the body goes at
    // once.
    for (float t = 0.0f; t < fade; t += engine::Time::deltaTime()) {
        m_opacity = 1.0f - t / fade;
        co_await engine::NextFrame{};
    }
    m_opacity = 0.0f;
    engine::Destroy(gameObject());
}

}  // namespace creature_ai
