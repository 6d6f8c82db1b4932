#include "packages/creature_ai/combat_text.h"

#include "engine/core/time.h"

namespace creature_ai {
namespace {

engine::Ref<CombatText>& Current() {
    static engine::Ref<CombatText> current;
    return current;
}

}  // namespace

CombatText* CombatText::Instance() {
    return Current().get();
}

void CombatText::Awake() {
    Current() = engine::Ref<CombatText>(this);
}

void CombatText::OnDestroy() {
    if (Current().get() == this) {
        Current() = nullptr;
    }
}

glm::vec4 CombatText::Colour(CombatTextKind kind) const {
    switch (kind) {
        case CombatTextKind::Critical:
            return settings.criticalColour;
        case CombatTextKind::Healing:
            return settings.healingColour;
        case CombatTextKind::PlayerDamage:
            return settings.playerDamageColour;
        case CombatTextKind::Normal:
            break;
    }
    return settings.normalColour;
}

void CombatText::Show(int value, glm::vec3 worldPosition, CombatTextKind kind) {
    if (settings.maxNumbers == 0) {
        return;
    }
    if (m_numbers.size() >= settings.maxNumbers) {
        m_numbers.erase(m_numbers.begin());
    }
    m_numbers.push_back({value, worldPosition, kind, Colour(kind), 0.0f});
}

void CombatText::Update() {
    const float dt = engine::Time::deltaTime();
    const float lifetime = settings.lifetime > 0.0f ? settings.lifetime : 1.0f;
    std::erase_if(m_numbers, [&](CombatNumber& number) {
        number.age += dt;
        number.position.y += settings.riseSpeed * dt;
        number.colour.a = Colour(number.kind).a * (1.0f - number.age / lifetime);
        return number.age >= lifetime;
    });
}

std::string CombatText::ToString() const {
    return name() + " (CombatText)";
}

}  // namespace creature_ai
