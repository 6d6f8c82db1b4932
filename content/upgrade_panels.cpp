#include "content/upgrade_panels.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <glm/glm.hpp>
#include <initializer_list>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/state/player_data.h"
#include "game/upgrades/attribute_manager.h"
#include "game/upgrades/player_attack_manager.h"
#include "game/upgrades/player_defence_manager.h"
#include "game/upgrades/player_health_manager.h"
#include "game/upgrades/player_skills.h"
#include "game/upgrades/player_speed_manager.h"
#include "game/upgrades/skill_list_entry.h"
#include "game/upgrades/skills_manager.h"
#include "game/upgrades/upgrade_step.h"

namespace content {
namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Transform;
using glm::vec2;
using glm::vec4;

const vec4 kPanelColour{0.10f, 0.09f, 0.08f, 0.85f};
const vec4 kRowColour{0.18f, 0.16f, 0.13f, 0.9f};
const vec4 kTextColour{1.0f, 0.96f, 0.88f, 1.0f};
const vec4 kDimTextColour{0.85f, 0.78f, 0.62f, 1.0f};
constexpr int kTextSize = 30;
constexpr int kSmallTextSize = 26;

// A child of a template under a template, a live object under a live one.
GameObject& Make(Transform& parent, std::string name) {
    if (parent.gameObject().isTemplate()) {
        return engine::Templates::Create(std::move(name), parent);
    }
    GameObject& object = GameObject::Create(std::move(name));
    object.transform().SetParent(&parent, false);
    return object;
}

// Fills the part of the parent between the anchors (fractions of its size).
GameObject& Area(Transform& parent, std::string name, vec2 min, vec2 max) {
    GameObject& object = Make(parent, std::move(name));
    ui::RectTransform& rect = object.AddComponent<ui::RectTransform>();
    rect.SetAnchors(min, max);
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return object;
}

ui::Image& Picture(Transform& parent, std::string name, vec2 min, vec2 max, std::string sprite,
                   vec4 colour = vec4(1.0f)) {
    ui::Image& image = Area(parent, std::move(name), min, max).AddComponent<ui::Image>();
    image.SetSprite(std::move(sprite));
    image.SetPreserveAspect(!image.sprite().empty());
    image.SetColor(colour);
    return image;
}

ui::Text& Label(Transform& parent, std::string name, vec2 min, vec2 max, std::string text,
                int size = kTextSize, ui::TextAnchor alignment = ui::TextAnchor::MiddleLeft,
                vec4 colour = kTextColour) {
    ui::Text& label = Area(parent, std::move(name), min, max).AddComponent<ui::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.SetColor(colour);
    label.SetRaycastTarget(false);  // clicks go to the button under it
    return label;
}

ui::Button& CaptionedButton(Transform& parent, std::string name, vec2 min, vec2 max,
                            std::string caption, int size = kTextSize) {
    ui::Image& face = Picture(parent, std::move(name), min, max, "ui/button");
    face.SetPreserveAspect(false);
    ui::Button& button = face.gameObject().AddComponent<ui::Button>();
    button.SetTargetGraphic(engine::Ref<ui::Graphic>(&face));
    Label(face.transform(), "lblCaption", {0.0f, 0.0f}, {1.0f, 1.0f}, std::move(caption), size,
          ui::TextAnchor::MiddleCenter);
    return button;
}

std::string Seconds(float seconds) {
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::general, 7);
    return std::string(buffer, end.ptr) + " s";
}

struct RowParts {
    ui::Text* level = nullptr;
    ui::Text* price = nullptr;
    ui::Button* plus = nullptr;
};

// One upgrade row: its name, level, price in coins and plus button.
RowParts Row(GameObject& row, const std::string& title, const std::string& levelField) {
    row.AddComponent<ui::Image>().SetColor(kRowColour);
    Transform& t = row.transform();
    RowParts parts;
    Label(t, "lblName", {0.03f, 0.5f}, {0.4f, 1.0f}, title);
    Label(t, "lblLevel", {0.03f, 0.0f}, {0.2f, 0.5f}, "Level", kSmallTextSize,
          ui::TextAnchor::MiddleLeft, kDimTextColour);
    parts.level = &Label(t, levelField, {0.2f, 0.0f}, {0.4f, 0.5f}, "1", kSmallTextSize);
    Picture(t, "imgCoin", {0.42f, 0.25f}, {0.5f, 0.75f}, "ui/coin");
    parts.price = &Label(t, "txtPrice", {0.52f, 0.0f}, {0.72f, 1.0f}, "20");
    parts.plus = &CaptionedButton(t, "btnPlus", {0.76f, 0.12f}, {0.97f, 0.88f}, "+", 40);
    return parts;
}

vec2 RowTop(int row) {
    return {0.0f, 0.9f - 0.22f * static_cast<float>(row)};
}

template <class Manager>
Manager& AddRow(Transform& panel, int index, const std::string& name, const std::string& title,
                const std::string& levelField, engine::Ref<ui::Text> Manager::*levelLabel,
                const game::UpgradeStep& step, float priceStep) {
    const float top = RowTop(index).y;
    GameObject& row = Area(panel, name, {0.52f, top - 0.2f}, {0.98f, top});
    const RowParts parts = Row(row, title, levelField);
    Manager& manager = row.AddComponent<Manager>();
    manager.*levelLabel = engine::Ref<ui::Text>(parts.level);
    manager.txtPrice = engine::Ref<ui::Text>(parts.price);
    manager.btnPlus = engine::Ref<ui::Button>(parts.plus);
    manager.step = step;
    manager.priceStep = priceStep;
    return manager;
}

}  // namespace

GameObject& BuildAttributePanel(Transform& tab, const game::UpgradeSteps& steps) {
    GameObject& root = Area(tab, "AttributeManager", {0.0f, 0.0f}, {1.0f, 1.0f});
    root.AddComponent<ui::Image>().SetColor(kPanelColour);
    Transform& t = root.transform();
    game::AttributeManager& summary = root.AddComponent<game::AttributeManager>();

    Label(t, "lblTitle", {0.04f, 0.9f}, {0.48f, 0.98f}, "Attributes", 36);
    const struct {
        const char* caption;
        const char* field;
        engine::Ref<ui::Text> game::AttributeManager::*label;
    } lines[] = {
        {"Level", "txtPlayerLevel", &game::AttributeManager::txtPlayerLevel},
        {"Experience", "txtUserXP", &game::AttributeManager::txtUserXP},
        {"Animals hunted", "txtTotalHuntedAnimals", &game::AttributeManager::txtTotalHuntedAnimals},
        {"Health", "txtPlayerHealth", &game::AttributeManager::txtPlayerHealth},
        {"Defence", "txtDefence", &game::AttributeManager::txtDefence},
        {"Damage", "txtDamage", &game::AttributeManager::txtDamage},
        {"Movement speed", "txtMovementSpeed", &game::AttributeManager::txtMovementSpeed},
        {"Attack speed", "txtAttackSpeed", &game::AttributeManager::txtAttackSpeed},
    };
    float top = 0.86f;
    for (const auto& line : lines) {
        Label(t, std::string("lbl") + (line.field + 3), {0.04f, top - 0.09f}, {0.3f, top},
              line.caption, kTextSize, ui::TextAnchor::MiddleLeft, kDimTextColour);
        summary.*line.label =
            engine::Ref<ui::Text>(&Label(t, line.field, {0.3f, top - 0.09f}, {0.48f, top}, ""));
        top -= 0.1f;
    }

    const auto& health = AddRow<game::PlayerHealthManager>(
        t, 0, "PlayerHealthManager", "Health", "txtcurrentHealth",
        &game::PlayerHealthManager::txtcurrentHealth, steps.health, steps.priceStep);
    const auto& defence = AddRow<game::PlayerDefenceManager>(
        t, 1, "PlayerDefenceManager", "Defence", "txtcurrentDefence",
        &game::PlayerDefenceManager::txtcurrentDefence, steps.defence, steps.priceStep);
    const auto& attack = AddRow<game::PlayerAttackManager>(
        t, 2, "PlayerAttackManager", "Attack", "txtcurrentAttack",
        &game::PlayerAttackManager::txtcurrentAttack, steps.attack, steps.priceStep);
    const auto& speed = AddRow<game::PlayerSpeedManager>(
        t, 3, "PlayerSpeedManager", "Speed", "txtcurrentSpeed",
        &game::PlayerSpeedManager::txtcurrentSpeed, steps.speed, steps.priceStep);
    summary.btnHealth = health.btnPlus;
    summary.btnDefence = defence.btnPlus;
    summary.btnAttack = attack.btnPlus;
    summary.btnSpeed = speed.btnPlus;
    return root;
}

GameObject& BuildSkillsPanel(Transform& tab, const std::vector<SkillContent>& skills,
                             const game::PlayerData& profile) {
    GameObject& root = Area(tab, "SkillsManager", {0.0f, 0.0f}, {1.0f, 1.0f});
    root.AddComponent<ui::Image>().SetColor(kPanelColour);
    Transform& t = root.transform();
    game::SkillsManager& manager = root.AddComponent<game::SkillsManager>();

    GameObject& list = Area(t, "SkillList", {0.02f, 0.05f}, {0.55f, 0.95f});
    Transform& l = list.transform();
    Label(l, "lblSkill", {0.14f, 0.92f}, {0.5f, 1.0f}, "Skill", kSmallTextSize,
          ui::TextAnchor::MiddleLeft, kDimTextColour);
    manager.txtDamagePercent =
        engine::Ref<ui::Text>(&Label(l, "txtDamagePercent", {0.5f, 0.92f}, {0.66f, 1.0f}, "Damage",
                                     kSmallTextSize, ui::TextAnchor::MiddleLeft, kDimTextColour));
    manager.txtCoolDownTime = engine::Ref<ui::Text>(
        &Label(l, "txtCoolDownTime", {0.66f, 0.92f}, {0.84f, 1.0f}, "Cool-down", kSmallTextSize,
               ui::TextAnchor::MiddleLeft, kDimTextColour));
    manager.txtSkillPrice =
        engine::Ref<ui::Text>(&Label(l, "txtSkillPrice", {0.84f, 0.92f}, {1.0f, 1.0f}, "Price",
                                     kSmallTextSize, ui::TextAnchor::MiddleLeft, kDimTextColour));

    const float step = 0.9f / static_cast<float>(std::max<std::size_t>(skills.size(), 1));
    for (std::size_t i = 0; i < skills.size(); ++i) {
        const SkillContent& content = skills[i];
        const game::Skill configured =
            i < profile.player.skills.size() ? profile.player.skills[i] : game::Skill{};
        const float top = 0.9f - step * static_cast<float>(i);
        ui::Image& face = Picture(l, "SkillButton" + std::to_string(i), {0.0f, top - step * 0.92f},
                                  {1.0f, top}, "ui/button");
        face.SetPreserveAspect(false);
        ui::Button& button = face.gameObject().AddComponent<ui::Button>();
        button.SetTargetGraphic(engine::Ref<ui::Graphic>(&face));
        game::SkillListEntry& entry = face.gameObject().AddComponent<game::SkillListEntry>();
        entry.index = static_cast<int>(i);
        entry.skillsManager = engine::Ref<game::SkillsManager>(&manager);
        button.onClick.AddListener(&entry, &game::SkillListEntry::OnClick);

        Transform& e = face.transform();
        Picture(e, "imgIcon", {0.01f, 0.08f}, {0.12f, 0.92f}, content.spriteSkill);
        ui::Image& lock = Picture(e, "imgLock", {0.01f, 0.08f}, {0.12f, 0.92f}, "ui/lock");
        lock.SetRaycastTarget(false);
        lock.gameObject().SetActive(!configured.unlock);
        Label(e, "txtName", {0.14f, 0.0f}, {0.5f, 1.0f}, content.name);
        Label(e, "txtDamage", {0.5f, 0.0f}, {0.66f, 1.0f},
              "+" + std::to_string(configured.damagePercent) + "%");
        Label(e, "txtCoolDown", {0.66f, 0.0f}, {0.84f, 1.0f}, Seconds(configured.coolDownTime));
        Label(e, "txtPrice", {0.84f, 0.0f}, {1.0f, 1.0f}, std::to_string(content.priceDiamond));

        game::SkillsManager::Skill& skill = manager.skills.emplace_back();
        skill.name = content.name;
        skill.skillDetail = content.skillDetail;
        skill.damagePercent = configured.damagePercent;
        skill.coolDownTime = configured.coolDownTime;
        skill.unlock = configured.unlock;
        skill.priceDiamond = content.priceDiamond;
        skill.spriteSkill = content.spriteSkill;
        skill.imgLock = engine::Ref<ui::Image>(&lock);
    }

    GameObject& detail = Area(t, "SkillDetail", {0.58f, 0.05f}, {0.98f, 0.95f});
    Transform& d = detail.transform();
    manager.imgSkill = engine::Ref<ui::Image>(
        &Picture(d, "imgSkill", {0.3f, 0.58f}, {0.7f, 0.98f},
                 skills.empty() ? std::string() : skills.front().spriteSkill));
    manager.txtSkillHeader = engine::Ref<ui::Text>(&Label(
        d, "txtSkillHeader", {0.0f, 0.46f}, {1.0f, 0.56f}, "", 40, ui::TextAnchor::MiddleCenter));
    ui::Text& detailText = Label(d, "txtSkillDetail", {0.05f, 0.2f}, {0.95f, 0.45f}, "", kTextSize,
                                 ui::TextAnchor::UpperCenter);
    manager.txtSkillDetail = engine::Ref<ui::Text>(&detailText);
    ui::Button& buy = CaptionedButton(d, "btnBuySkill", {0.3f, 0.04f}, {0.7f, 0.16f}, "Unlock");
    buy.onClick.AddListener(&manager, &game::SkillsManager::OnSkillBuyClick);
    manager.btnBuySkill = engine::Ref<ui::Button>(&buy);
    return root;
}

game::PlayerSkills& InstallPlayerSkills(GameObject& player, Transform& hud,
                                        const std::vector<SkillContent>& skills) {
    game::PlayerSkills& component = player.AddComponent<game::PlayerSkills>();
    GameObject& bar = Area(hud, "SkillBar", {0.3f, 0.02f}, {0.7f, 0.14f});
    const float width = 1.0f / static_cast<float>(std::max<std::size_t>(skills.size(), 1));
    for (std::size_t i = 0; i < skills.size(); ++i) {
        const float left = width * static_cast<float>(i);
        ui::Image& face =
            Picture(bar.transform(), "SkillSlot" + std::to_string(i), {left + width * 0.06f, 0.0f},
                    {left + width * 0.94f, 1.0f}, skills[i].spriteSkill);
        ui::Button& button = face.gameObject().AddComponent<ui::Button>();
        button.SetTargetGraphic(engine::Ref<ui::Graphic>(&face));
        // Stick and D-pad navigation never lands on a slot: the gamepad's A stays the attack.
        button.SetNavigable(false);
        Transform& s = face.transform();
        ui::Image& active =
            Picture(s, "imgActive", {-0.08f, -0.08f}, {1.08f, 1.08f}, "", {1.0f, 0.8f, 0.2f, 0.5f});
        ui::Image& coolDown =
            Picture(s, "imgCoolDown", {0.0f, 0.0f}, {1.0f, 1.0f}, "", {0.0f, 0.0f, 0.0f, 0.6f});
        coolDown.SetType(ui::ImageType::Filled);
        ui::Text& seconds = Label(s, "txtCoolDown", {0.0f, 0.0f}, {1.0f, 1.0f}, "", 36,
                                  ui::TextAnchor::MiddleCenter);
        ui::Image& lock = Picture(s, "imgLock", {0.2f, 0.2f}, {0.8f, 0.8f}, "ui/lock");
        Label(s, "txtKey", {0.04f, 0.66f}, {0.4f, 1.0f}, std::to_string(i + 1), kSmallTextSize,
              ui::TextAnchor::UpperLeft);
        for (ui::Graphic* overlay :
             std::initializer_list<ui::Graphic*>{&active, &coolDown, &lock}) {
            overlay->SetRaycastTarget(false);
        }
        active.gameObject().SetActive(false);
        coolDown.gameObject().SetActive(false);

        game::PlayerSkills::Slot& slot = component.slots.emplace_back();
        slot.activeTime = skills[i].activeTime;
        slot.btnSkill = engine::Ref<ui::Button>(&button);
        slot.imgCoolDown = engine::Ref<ui::Image>(&coolDown);
        slot.txtCoolDown = engine::Ref<ui::Text>(&seconds);
        slot.imgLock = engine::Ref<ui::Image>(&lock);
        slot.imgActive = engine::Ref<ui::Image>(&active);
    }
    return component;
}

}  // namespace content
