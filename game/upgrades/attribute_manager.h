#pragma once
// The attributes panel's summary: the profile's level, experience, hunted
// total and attribute values, and the hub through which the four upgrade rows
// write their steps into the profile. The panel takes the stored profile when
// it first starts (keeping progress not saved yet, see PlayerData::ReloadData)
// and saves it whenever it is disabled or destroyed. A row's step is bought as
// one stored step (StoredStep): its price and the profile are stored together.

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/common/singleton.h"
#include "game/state/player_data_manager.h"

namespace game {

class AttributeManager : public Singleton<AttributeManager> {
public:
    engine::Ref<engine::ui::Text> txtPlayerLevel;
    engine::Ref<engine::ui::Text> txtUserXP;  // "current/required"
    engine::Ref<engine::ui::Text> txtTotalHuntedAnimals;
    engine::Ref<engine::ui::Text> txtPlayerHealth;
    engine::Ref<engine::ui::Text> txtMovementSpeed;
    engine::Ref<engine::ui::Text> txtDamage;
    engine::Ref<engine::ui::Text> txtAttackSpeed;
    engine::Ref<engine::ui::Text> txtDefence;
    // The rows' own plus buttons do the work; these are the scene's handles.
    engine::Ref<engine::ui::Button> btnHealth;
    engine::Ref<engine::ui::Button> btnDefence;
    engine::Ref<engine::ui::Button> btnAttack;
    engine::Ref<engine::ui::Button> btnSpeed;
    engine::Ref<PlayerDataManager> playerDataManager;  // found at start

    // Fills the summary labels from the profile and hands every row its data.
    void GetData();
    // Each shows the new value and writes level, value and price into the
    // profile (the row's stored step saves it).
    void UpdateHealthData(int currentHealthLevel, int maxHealth, int currentCoinsAgainsHealth);
    void UpdateDefenceData(int currentDefenceLevel, float maxDefence,
                           int currentCoinsAgainstDefence);
    void UpdateAttackData(int currentAttackLevel, int maxAttack, int currentCoinsAgainstAttack);
    void UpdateSpeedData(int currentSpeedLevel, float maxMovementSpeed, float maxAttackSpeed,
                         int currentCoinsAgainstSpeed);
    void Dispose();  // destroys the panel

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Player& player() const;
    void Save() const;
};

}  // namespace game
