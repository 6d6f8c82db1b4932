#include "content/upgrade_panels.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string>

#include "content/screen_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/texts.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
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

std::string SecondsText(float seconds) {
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::general, 7);
    return engine::Texts::Format("skills.seconds",
                                 {{"seconds", std::string_view(buffer, end.ptr)}});
}

template <class Manager>
void BindRow(const BuiltScreen& panel, const std::string& row, const std::string& level,
             engine::Ref<ui::Text> Manager::*levelLabel, const game::UpgradeStep& step,
             float priceStep) {
    Manager& manager = panel.Find(row).AddComponent<Manager>();
    manager.*levelLabel = panel.Get<ui::Text>(row + "/" + level);
    manager.txtPrice = panel.Get<ui::Text>(row + "/txtPrice");
    manager.btnPlus = panel.Get<ui::Button>(row + "/btnPlus");
    manager.step = step;
    manager.priceStep = priceStep;
}

}  // namespace

GameObject& BuildAttributePanel(Transform& tab, const game::UpgradeSteps& steps) {
    const BuiltScreen panel = BuildScreen("attribute_panel", {&tab});
    game::AttributeManager& summary = panel.root().AddComponent<game::AttributeManager>();
    summary.txtPlayerLevel = panel.Get<ui::Text>("txtPlayerLevel");
    summary.txtUserXP = panel.Get<ui::Text>("txtUserXP");
    summary.txtTotalHuntedAnimals = panel.Get<ui::Text>("txtTotalHuntedAnimals");
    summary.txtPlayerHealth = panel.Get<ui::Text>("txtPlayerHealth");
    summary.txtDefence = panel.Get<ui::Text>("txtDefence");
    summary.txtDamage = panel.Get<ui::Text>("txtDamage");
    summary.txtMovementSpeed = panel.Get<ui::Text>("txtMovementSpeed");
    summary.txtAttackSpeed = panel.Get<ui::Text>("txtAttackSpeed");

    BindRow<game::PlayerHealthManager>(panel, "PlayerHealthManager", "txtcurrentHealth",
                                       &game::PlayerHealthManager::txtcurrentHealth, steps.health,
                                       steps.priceStep);
    BindRow<game::PlayerDefenceManager>(panel, "PlayerDefenceManager", "txtcurrentDefence",
                                        &game::PlayerDefenceManager::txtcurrentDefence,
                                        steps.defence, steps.priceStep);
    BindRow<game::PlayerAttackManager>(panel, "PlayerAttackManager", "txtcurrentAttack",
                                       &game::PlayerAttackManager::txtcurrentAttack, steps.attack,
                                       steps.priceStep);
    BindRow<game::PlayerSpeedManager>(panel, "PlayerSpeedManager", "txtcurrentSpeed",
                                      &game::PlayerSpeedManager::txtcurrentSpeed, steps.speed,
                                      steps.priceStep);
    summary.btnHealth = panel.Get<ui::Button>("PlayerHealthManager/btnPlus");
    summary.btnDefence = panel.Get<ui::Button>("PlayerDefenceManager/btnPlus");
    summary.btnAttack = panel.Get<ui::Button>("PlayerAttackManager/btnPlus");
    summary.btnSpeed = panel.Get<ui::Button>("PlayerSpeedManager/btnPlus");
    return panel.root();
}

GameObject& BuildSkillsPanel(Transform& tab, const std::vector<SkillContent>& skills,
                             const game::PlayerData& profile) {
    const BuiltScreen panel =
        BuildScreen("skills_panel", {&tab}, {{"skills", static_cast<int>(skills.size())}});
    game::SkillsManager& manager = panel.root().AddComponent<game::SkillsManager>();
    manager.txtDamagePercent = panel.Get<ui::Text>("txtDamagePercent");
    manager.txtCoolDownTime = panel.Get<ui::Text>("txtCoolDownTime");
    manager.txtSkillPrice = panel.Get<ui::Text>("txtSkillPrice");

    const char* const entryNode = "SkillButton{i}";
    const auto& entries = panel.Elements(entryNode);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        GameObject& face = *entries[i];
        const SkillContent& content = skills[i];
        const game::Skill configured =
            i < profile.player.skills.size() ? profile.player.skills[i] : game::Skill{};
        game::SkillListEntry& entry = face.AddComponent<game::SkillListEntry>();
        entry.index = static_cast<int>(i);
        entry.skillsManager = engine::Ref<game::SkillsManager>(&manager);
        face.GetComponent<ui::Button>()->onClick.AddListener(&entry,
                                                             &game::SkillListEntry::OnClick);

        panel.GetIn<ui::Image>(entryNode, face, "imgIcon").SetSprite(content.spriteSkill);
        ui::Image& lock = panel.GetIn<ui::Image>(entryNode, face, "imgLock");
        lock.gameObject().SetActive(!configured.unlock);
        panel.GetIn<ui::Text>(entryNode, face, "txtName").SetText(content.name);
        panel.GetIn<ui::Text>(entryNode, face, "txtDamage")
            .SetText(engine::Texts::Format(
                "skills.damagePercent", {{"percent", std::to_string(configured.damagePercent)}}));
        panel.GetIn<ui::Text>(entryNode, face, "txtCoolDown")
            .SetText(SecondsText(configured.coolDownTime));
        panel.GetIn<ui::Text>(entryNode, face, "txtPrice")
            .SetText(std::to_string(content.priceDiamond));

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

    ui::Image& picture = panel.Get<ui::Image>("imgSkill");
    picture.SetSprite(skills.empty() ? std::string() : skills.front().spriteSkill);
    manager.imgSkill = engine::Ref<ui::Image>(&picture);
    manager.txtSkillHeader = panel.Get<ui::Text>("txtSkillHeader");
    manager.txtSkillDetail = panel.Get<ui::Text>("txtSkillDetail");
    manager.btnBuySkill = panel.Get<ui::Button>("btnBuySkill");
    panel.OnClick("OnSkillBuyClick", manager, &game::SkillsManager::OnSkillBuyClick);
    return panel.root();
}

game::PlayerSkills& InstallPlayerSkills(GameObject& player, Transform& hud,
                                        const std::vector<SkillContent>& skills) {
    game::PlayerSkills& component = player.AddComponent<game::PlayerSkills>();
    const BuiltScreen bar =
        BuildScreen("skill_bar", {&hud}, {{"skills", static_cast<int>(skills.size())}});
    const char* const slotNode = "SkillSlot{i}";
    const auto& slots = bar.Elements(slotNode);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        GameObject& face = *slots[i];
        face.GetComponent<ui::Image>()->SetSprite(skills[i].spriteSkill);

        game::PlayerSkills::Slot& slot = component.slots.emplace_back();
        slot.activeTime = skills[i].activeTime;
        slot.btnSkill = face.GetComponent<ui::Button>();
        slot.imgCoolDown = bar.GetIn<ui::Image>(slotNode, face, "imgCoolDown");
        slot.txtCoolDown = bar.GetIn<ui::Text>(slotNode, face, "txtCoolDown");
        slot.imgLock = bar.GetIn<ui::Image>(slotNode, face, "imgLock");
        slot.imgActive = bar.GetIn<ui::Image>(slotNode, face, "imgActive");
        slot.txtKey = bar.GetIn<ui::Text>(slotNode, face, "txtKey");
    }
    return component;
}

}  // namespace content
