#include "game/gameplay/first_hunt_hints.h"

#include <array>
#include <limits>
#include <string>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/gameplay/ai_animal_controler.h"
#include "game/gameplay/game_play.h"
#include "game/gameplay/hunt_notices.h"
#include "game/state/settings_store.h"
#include "game/upgrades/player_skills.h"
#include "packages/animal_controller/animal_controller.h"
#include "packages/creature_ai/creature_ai.h"

namespace game {
namespace {

using Hint = FirstHuntHints::Hint;

constexpr std::array<std::string_view, 5> kNames{"move", "run", "radar", "bite", "skill"};

std::string_view NameOf(Hint hint) {
    return kNames.at(static_cast<std::size_t>(hint));
}

// Without a settings store (a test of the hints alone) every hint counts as new.
bool Seen(Hint hint) {
    const SettingsStore* settings = SettingsStore::Current();
    return settings != nullptr && settings->HintSeen(NameOf(hint));
}

void MarkSeen(Hint hint) {
    if (SettingsStore* settings = SettingsStore::Current()) {
        settings->MarkHintSeen(NameOf(hint));
    }
}

// The flat distance from the player to the nearest living target; infinite without one.
float NearestTarget(glm::vec3 from) {
    float nearest = std::numeric_limits<float>::infinity();
    for (const auto& creature : engine::FindObjectsOfType<creature_ai::CreatureAI>()) {
        const auto handler = creature->GetComponent<AiAnimalControler>();
        if (!creature->alive() || !handler || !handler->isTarget) {
            continue;
        }
        glm::vec3 to = creature->transform().position() - from;
        to.y = 0.0f;
        nearest = std::min(nearest, glm::length(to));
    }
    return nearest;
}

}  // namespace

bool FirstHuntHints::Done(Hint hint) {
    const auto player = engine::FindObjectOfType<animal_controller::AnimalController>();
    if (!player) {
        return false;
    }
    const glm::vec3 at = player->transform().position();
    switch (hint) {
        case Hint::Move:
            return glm::distance(glm::vec2(at.x, at.z), glm::vec2(m_from.x, m_from.z)) >=
                   moveMetres;
        case Hint::Run:
            if (player->state() == animal_controller::StateId::Run) {
                m_ran += engine::Time::deltaTime();
            }
            return m_ran >= runSeconds;
        case Hint::Radar: {
            const float distance = NearestTarget(at);
            if (m_firstDistance < 0.0f) {
                m_firstDistance = distance;
            }
            return distance <= radarMetres || distance <= m_firstDistance - radarMetres;
        }
        case Hint::Bite:
            return player->state() == animal_controller::StateId::Attack;
        case Hint::Skill: {
            const auto skills = player->GetComponent<PlayerSkills>();
            return skills && skills->DamageMultiplier() > 1.0f;
        }
        case Hint::Done:
            break;
    }
    return true;
}

void FirstHuntHints::Next() {
    m_showing = false;
    m_hint = static_cast<Hint>(static_cast<int>(m_hint) + 1);
}

void FirstHuntHints::Update() {
    if (m_hint == Hint::Done) {
        return;
    }
    if (!m_begun) {
        // The hunt begins when the briefing is closed.
        const auto gamePlay = engine::FindObjectOfType<GamePlay>();
        if (!gamePlay || !gamePlay->player || !gamePlay->DailogCanvas ||
            gamePlay->DailogCanvas->activeSelf()) {
            return;
        }
        m_begun = true;
    }
    HuntNotices* notices = HuntNotices::Find();
    if (!m_showing) {
        while (m_hint != Hint::Done && Seen(m_hint)) {
            Next();
        }
        if (m_hint == Hint::Done) {
            return;
        }
        if (m_hint == Hint::Skill) {
            const auto player = engine::FindObjectOfType<animal_controller::AnimalController>();
            const auto skills = player ? player->GetComponent<PlayerSkills>() : nullptr;
            const bool owned = skills && std::any_of(skills->slots.begin(), skills->slots.end(),
                                                     [](const auto& slot) { return slot.unlock; });
            if (!owned) {
                m_hint = Hint::Done;  // for a hunt with a skill to use
                if (notices != nullptr) {
                    notices->HideHint();
                }
                return;
            }
        }
        if (const auto player = engine::FindObjectOfType<animal_controller::AnimalController>()) {
            m_from = player->transform().position();
        }
        m_ran = 0.0f;
        m_firstDistance = -1.0f;
        m_showing = true;
        if (notices != nullptr) {
            notices->ShowHint("hint." + std::string(NameOf(m_hint)));
        }
        return;
    }
    if (Done(m_hint)) {
        MarkSeen(m_hint);
        if (notices != nullptr) {
            notices->HideHint();
        }
        Next();
    }
}

}  // namespace game
