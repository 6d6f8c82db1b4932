#include "game/upgrades/attribute_manager.h"

#include <string>

#include "engine/core/texts.h"
#include "engine/core/world.h"
#include "game/state/global_value.h"
#include "game/upgrades/player_attack_manager.h"
#include "game/upgrades/player_defence_manager.h"
#include "game/upgrades/player_health_manager.h"
#include "game/upgrades/player_speed_manager.h"
#include "game/upgrades/upgrades_local.h"

namespace game {

using upgrades_local::DefaultText;
using upgrades_local::TwoDecimalsText;

namespace {

std::string Percent(const std::string& value) {
    return engine::Texts::Format("attributes.percent", {{"value", value}});
}

}  // namespace

void AttributeManager::Start() {
    playerDataManager = engine::FindObjectOfType<PlayerDataManager>();
    // The reload comes before GetData because labels and rows receive copies; filled first, they
    // would keep showing the values from before it.
    playerDataManager->playerData->ReloadData();
    GetData();
}

void AttributeManager::OnDisable() {
    Save();
}

void AttributeManager::OnDestroy() {
    Save();
}

// Destruction runs the disable callback first; the second call finds nothing
// left to write.
void AttributeManager::Save() const {
    // Without a manager or a profile there is nothing to write, so the call ends quietly; player()
    // makes no such check.
    if (!playerDataManager || !playerDataManager->playerData) {
        return;
    }
    PlayerData& profile = *playerDataManager->playerData;
    if (profile.HasUnsavedChanges()) {
        profile.SaveData();
    }
}

// Returns a reference into the profile, so assignments through it change what Save writes. Both
// pointers must be set.
Player& AttributeManager::player() const {
    return playerDataManager->playerData->player;
}

void AttributeManager::GetData() {
    const Player& p = player();
    txtPlayerLevel->SetText(std::to_string(p.playerLevel));
    txtTotalHuntedAnimals->SetText(std::to_string(GlobalValue::TotalKills()));
    txtUserXP->SetText(engine::Texts::Format(
        "number.ofTotal",
        {{"value", std::to_string(p.currentXP)}, {"total", std::to_string(p.requiredXP)}}));
    txtPlayerHealth->SetText(std::to_string(p.maxHealth));
    txtMovementSpeed->SetText(DefaultText(p.maxMovementSpeed));
    txtDamage->SetText(std::to_string(p.maxDamage));
    txtAttackSpeed->SetText(DefaultText(p.maxAttackSpeed));
    txtDefence->SetText(Percent(DefaultText(p.maxDefence)));
    PlayerHealthManager::Instance().SetHealthData(p.currHealthCount, p.coinAgainstHealth,
                                                  p.maxHealth);
    PlayerDefenceManager::Instance().SetDefenceData(p.currDefenceCount, p.coinAgainstDefence,
                                                    p.maxDefence);
    PlayerAttackManager::Instance().SetAttackData(p.currAttackCount, p.coinAgainstAttack,
                                                  static_cast<float>(p.maxDamage));
    PlayerSpeedManager::Instance().SetSpeedData(p.currSpeedCount, p.coinAgainstSpeed,
                                                p.maxMovementSpeed, p.maxAttackSpeed);
}

void AttributeManager::UpdateHealthData(int currentHealthLevel, int maxHealth,
                                        int currentCoinsAgainsHealth) {
    txtPlayerHealth->SetText(std::to_string(maxHealth));
    Player& p = player();
    p.currHealthCount = currentHealthLevel;
    p.maxHealth = maxHealth;
    p.coinAgainstHealth = currentCoinsAgainsHealth;
}

void AttributeManager::UpdateDefenceData(int currentDefenceLevel, float maxDefence,
                                         int currentCoinsAgainstDefence) {
    txtDefence->SetText(Percent(TwoDecimalsText(maxDefence)));
    Player& p = player();
    p.currDefenceCount = currentDefenceLevel;
    p.maxDefence = maxDefence;
    p.coinAgainstDefence = currentCoinsAgainstDefence;
}

void AttributeManager::UpdateAttackData(int currentAttackLevel, int maxAttack,
                                        int currentCoinsAgainstAttack) {
    txtDamage->SetText(std::to_string(maxAttack));
    Player& p = player();
    p.currAttackCount = currentAttackLevel;
    p.maxDamage = maxAttack;
    p.coinAgainstAttack = currentCoinsAgainstAttack;
}

void AttributeManager::UpdateSpeedData(int currentSpeedLevel, float maxMovementSpeed,
                                       float maxAttackSpeed, int currentCoinsAgainstSpeed) {
    txtMovementSpeed->SetText(Percent(TwoDecimalsText(maxMovementSpeed)));
    txtAttackSpeed->SetText(Percent(TwoDecimalsText(maxAttackSpeed)));
    Player& p = player();
    p.currSpeedCount = currentSpeedLevel;
    p.maxMovementSpeed = maxMovementSpeed;
    p.maxAttackSpeed = maxAttackSpeed;
    p.coinAgainstSpeed = currentCoinsAgainstSpeed;
}

// Needs no save of its own, since destruction runs the callbacks above.
void AttributeManager::Dispose() {
    engine::Destroy(gameObject());
}

}  // namespace game
