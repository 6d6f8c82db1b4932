#pragma once
// Floating combat numbers: each shown number starts at a world position,
// rises and fades over its lifetime, then goes. The numbers are plain data
// (numbers()) so that they run and are tested headless; drawing them is the
// job of whatever reads them each frame.
//
// One instance serves the scene: the last one woken, until it is destroyed.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace creature_ai {

enum class CombatTextKind { Normal, Critical, Healing, PlayerDamage };

struct CombatNumber {
    int value = 0;
    glm::vec3 position{0.0f};  // world position now (it rises)
    CombatTextKind kind = CombatTextKind::Normal;
    glm::vec4 colour{1.0f};  // RGBA; alpha falls to 0 over the lifetime
    float age = 0.0f;        // seconds since shown
};

struct CombatTextSettings {
    float lifetime = 1.2f;        // seconds of game time
    float riseSpeed = 1.5f;       // m/s
    std::size_t maxNumbers = 64;  // the oldest goes when a new one would pass this
    glm::vec4 normalColour{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 criticalColour{1.0f, 0.8f, 0.1f, 1.0f};
    glm::vec4 healingColour{0.3f, 1.0f, 0.3f, 1.0f};
    glm::vec4 playerDamageColour{1.0f, 0.2f, 0.2f, 1.0f};
};

class CombatText : public engine::ComponentOf<CombatText> {
public:
    CombatTextSettings settings;

    static CombatText* Instance();

    void Show(int value, glm::vec3 worldPosition, CombatTextKind kind);
    const std::vector<CombatNumber>& numbers() const { return m_numbers; }
    glm::vec4 Colour(CombatTextKind kind) const;

    // "<object name> (CombatText)".
    std::string ToString() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<CombatNumber> m_numbers;
};

}  // namespace creature_ai
