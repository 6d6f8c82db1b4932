#pragma once
// The bought skills at work in a mission. Using a skill (its input action,
// "skill1" for the first, on the key 1 as shipped, or its button on the HUD) adds its damagePercent
// to the player's damage for its active time; it can be used again once its cool-down, counted from
// the use, has passed. Several active skills add up. Times are game time, so a paused mission
// pauses them.
//
// Sits on the player's animal; the HUD's skill slots are scene references.
// The flags and numbers come from the profile when the component starts
// (a skill the profile has no entry for is locked); the active times from
// content. The mission's damage goes through DamageMultiplier or BoostDamage.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/state/player_data_manager.h"

namespace game {

// The input action that uses the skill of that slot (from 0): "skill1", "skill2", ...
std::string SkillAction(std::size_t slot);

class PlayerSkills : public engine::ComponentOf<PlayerSkills> {
public:
    struct Slot {
        float activeTime = 0.0f;  // seconds the bonus lasts; content
        // From the profile at start.
        int damagePercent = 0;
        float coolDownTime = 0.0f;
        bool unlock = false;
        // The HUD slot; each may be none.
        engine::Ref<engine::ui::Button> btnSkill;    // uses the skill
        engine::Ref<engine::ui::Image> imgCoolDown;  // filled by the cool-down left
        engine::Ref<engine::ui::Text> txtCoolDown;   // whole seconds left, empty when ready
        engine::Ref<engine::ui::Image> imgLock;      // shown while not bought
        engine::Ref<engine::ui::Image> imgActive;    // shown while the bonus lasts
        engine::Ref<engine::ui::Text> txtKey;        // the key bound to its action, kept current
        // Running state.
        float activeLeft = 0.0f;
        float coolDownLeft = 0.0f;
        std::optional<std::optional<engine::KeyCode>> keyShown;  // none until first written
    };

    std::vector<Slot> slots;                           // in the profile's order
    engine::Ref<PlayerDataManager> playerDataManager;  // found at start

    // False, with nothing changed, for a locked skill, one cooling down, an
    // index out of range, while the game is paused (time scale 0) or while the
    // component is disabled (a fallen animal).
    bool Use(int index);
    bool Ready(int index) const;
    // 1 plus the active skills' percentages / 100.
    float DamageMultiplier() const;
    // A hit's damage with the active bonuses, to the nearest whole point.
    int BoostDamage(int damage) const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowSlot(const Slot& slot) const;
    void ShowKey(Slot& slot, std::size_t index) const;
};

}  // namespace game
