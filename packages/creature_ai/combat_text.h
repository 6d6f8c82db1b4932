#pragma once
// Floating combat numbers: each shown number starts at a world position,
// rises and fades over its lifetime, then goes; a critical one is larger. The numbers are plain
// data (numbers()); when a UI module is installed each one is also a label on a world-space canvas
// turned to the UI camera (kept below this object as "CombatNumber0", "CombatNumber1", ..., reused
// from number to number).
//
// One instance serves the scene: the last one woken, until it is destroyed.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine::ui {
class Text;
}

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
    float lifetime = 1.2f;         // seconds of game time
    float riseSpeed = 1.5f;        // m/s
    std::size_t maxNumbers = 64;   // the oldest goes when a new one would pass this
    float metresPerPixel = 0.01f;  // the labels' size in the world: 1 m is 100 canvas pixels
    int fontSize = 48;
    float criticalScale = 1.5f;  // critical numbers are drawn this much larger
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
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::ui::Text& MakeLabel();

    std::vector<CombatNumber> m_numbers;
    std::vector<engine::Ref<engine::ui::Text>> m_labels;  // label i shows number i
};

}  // namespace creature_ai
