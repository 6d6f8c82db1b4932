#include "packages/creature_ai/combat_text.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"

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
    // A later instance may have taken the slot since; clearing it then would drop the one in use.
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
    // With a limit of 0 the erase below would run on an empty vector.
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
    // Guards the division below: a lifetime of zero or less counts as one second.
    const float lifetime = settings.lifetime > 0.0f ? settings.lifetime : 1.0f;
    std::erase_if(m_numbers, [&](CombatNumber& number) {
        number.age += dt;
        number.position.y += settings.riseSpeed * dt;
        // Taken from the kind's full alpha each frame, so the fade is linear: at age 0.3 of 1.2 s,
        // 75% is left.
        number.colour.a = Colour(number.kind).a * (1.0f - number.age / lifetime);
        return number.age >= lifetime;
    });
}

engine::ui::Text& CombatText::MakeLabel() {
    // Numbered, so a tool can tell the labels apart.
    engine::GameObject& root =
        engine::GameObject::Create("CombatNumber" + std::to_string(m_labels.size()));
    root.transform().SetParent(&transform(), false);
    root.transform().SetLocalScale(glm::vec3(settings.metresPerPixel));
    root.AddComponent<engine::ui::RectTransform>().SetSizeDelta(
        {4.0f * static_cast<float>(settings.fontSize),
         1.5f * static_cast<float>(settings.fontSize)});
    root.AddComponent<engine::ui::Canvas>().SetRenderMode(engine::ui::RenderMode::WorldSpace);

    engine::GameObject& value = engine::GameObject::Create("txtValue");
    value.transform().SetParent(&root.transform(), false);
    value.AddComponent<engine::ui::RectTransform>().Stretch();
    engine::ui::Text& text = value.AddComponent<engine::ui::Text>();
    text.SetFontSize(settings.fontSize);
    text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text.SetHorizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);
    text.SetVerticalOverflow(engine::ui::VerticalWrapMode::Overflow);
    text.SetRaycastTarget(false);  // numbers never catch a click
    return text;
}

void CombatText::LateUpdate() {
    const engine::ui::UiModule* ui = engine::ui::UiModule::Current();
    if (ui == nullptr) {
        return;
    }
    const glm::quat facing = ui->camera().rotation;
    std::erase_if(m_labels, [](const engine::Ref<engine::ui::Text>& label) { return !label; });
    for (std::size_t i = 0; i < m_numbers.size(); ++i) {
        if (i == m_labels.size()) {
            m_labels.emplace_back(&MakeLabel());
        }
        engine::ui::Text& label = *m_labels[i];
        engine::Transform& root = *label.transform().parent();
        if (!root.gameObject().activeSelf()) {
            root.gameObject().SetActive(true);
        }
        root.SetPositionAndRotation(m_numbers[i].position, facing);
        const float size =
            settings.metresPerPixel *
            (m_numbers[i].kind == CombatTextKind::Critical ? settings.criticalScale : 1.0f);
        if (root.localScale().x != size) {
            root.SetLocalScale(glm::vec3(size));
        }
        std::string value = std::to_string(m_numbers[i].value);
        if (label.text() != value) {
            label.SetText(std::move(value));
        }
        if (label.color() != m_numbers[i].colour) {
            label.SetColor(m_numbers[i].colour);
        }
    }
    for (std::size_t i = m_numbers.size(); i < m_labels.size(); ++i) {
        engine::GameObject& root = m_labels[i]->transform().parent()->gameObject();
        if (root.activeSelf()) {
            root.SetActive(false);
        }
    }
}

std::string CombatText::ToString() const {
    return name() + " (CombatText)";
}

}  // namespace creature_ai
