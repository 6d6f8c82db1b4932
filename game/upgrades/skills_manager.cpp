#include "game/upgrades/skills_manager.h"

#include <cstddef>

#include "engine/core/assert.h"
#include "engine/core/world.h"
#include "game/common/sound_names.h"
#include "game/state/effect_sound.h"
#include "game/state/stored_step.h"

namespace game {

void SkillsManager::Start() {
    playerDataManager = engine::FindObjectOfType<PlayerDataManager>();
    screenMngr = engine::FindObjectOfType<ScreenManager>();
    if (screenMngr) {
        CoinMngr = screenMngr->GetComponent<CoinManager>();
        DiamondMngr = screenMngr->GetComponent<DiamondManager>();
    }
    playerDataManager->playerData->ReloadData();
    // The list shows what the player owns from the first frame; afterwards a
    // selection updates only its own entry.
    for (std::size_t i = 0; i < skills.size(); ++i) {
        if (skills[i].imgLock) {
            skills[i].imgLock->gameObject().SetActive(!Unlocked(static_cast<int>(i)));
        }
    }
    if (!skills.empty()) {
        OnSkillClick(0);
    }
}

void SkillsManager::OnDisable() {
    Save();
}

void SkillsManager::OnDestroy() {
    Save();
}

void SkillsManager::Save() const {
    if (!playerDataManager || !playerDataManager->playerData) {
        return;
    }
    PlayerData& profile = *playerDataManager->playerData;
    if (profile.HasUnsavedChanges()) {
        profile.SaveData();
    }
}

// A profile stored before a skill was added to the game has no entry for it:
// that skill is locked until it is bought.
bool SkillsManager::Unlocked(int index) const {
    const auto& owned = playerDataManager->playerData->player.skills;
    return static_cast<std::size_t>(index) < owned.size() &&
           owned[static_cast<std::size_t>(index)].unlock;
}

void SkillsManager::OnSkillClick(int index) {
    KESTROVA_ASSERT(index >= 0 && static_cast<std::size_t>(index) < skills.size(),
                    "no skill at that index");
    selectedIndex = index;
    const Skill& skill = skills[static_cast<std::size_t>(index)];
    txtSkillHeader->SetText(skill.name);
    txtSkillDetail->SetText(skill.skillDetail);
    imgSkill->SetSprite(skill.spriteSkill);
    BuyButtonHandler(!Unlocked(index));
}

void SkillsManager::BuyButtonHandler(bool val) {
    const Skill& skill = skills[static_cast<std::size_t>(selectedIndex)];
    if (skill.imgLock) {
        skill.imgLock->gameObject().SetActive(val);
    }
    btnBuySkill->gameObject().SetActive(val);
}

void SkillsManager::OnSkillBuyClick() {
    const Skill& skill = skills[static_cast<std::size_t>(selectedIndex)];
    const int price = skill.priceDiamond;
    if (!DiamondMngr || DiamondMngr->Diamond() < price) {
        return;
    }
    PlayerData& profile = *playerDataManager->playerData;
    StoredStep step(StoredStep::Kind::Purchase, "skill " + skill.name, &profile, nullptr);
    DiamondMngr->SetDiamond(DiamondMngr->Diamond() - price);
    auto& owned = profile.player.skills;
    while (owned.size() <= static_cast<std::size_t>(selectedIndex)) {
        const Skill& missing = skills[owned.size()];
        owned.push_back({missing.damagePercent, missing.coolDownTime, false});
    }
    owned[static_cast<std::size_t>(selectedIndex)].unlock = true;
    if (step.Commit()) {
        PlayEffectSound(sounds::kPurchase);
        BuyButtonHandler(false);
    }
}

}  // namespace game
