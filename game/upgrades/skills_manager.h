#pragma once
// The skills panel: a list of skills, the selected one's name, description and
// picture, and a buy button that unlocks it for diamonds. Entry i of `skills`
// is entry i of the profile's skills; the profile's flag says whether a skill
// is unlocked. Like the attributes panel it takes the stored profile when it
// first starts (keeping progress not saved yet) and saves it whenever it is
// disabled or destroyed.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/screen_manager.h"
#include "game/state/coin_manager.h"
#include "game/state/diamond_manager.h"
#include "game/state/player_data_manager.h"

namespace game {

class SkillsManager : public engine::ComponentOf<SkillsManager> {
public:
    struct Skill {
        std::string name;
        std::string skillDetail;
        int damagePercent = 0;      // the profile's value; fills a profile that lacks the entry
        float coolDownTime = 0.0f;  // the same
        bool unlock = false;        // the profile's flag decides, not this
        int priceDiamond = 0;
        std::string spriteSkill;                 // sprite name
        engine::Ref<engine::ui::Image> imgLock;  // the lock over this skill's list entry
    };

    std::vector<Skill> skills;
    engine::Ref<engine::ui::Text> txtSkillHeader;
    engine::Ref<engine::ui::Text> txtSkillDetail;
    // Scene text; no code writes these.
    engine::Ref<engine::ui::Text> txtDamagePercent;
    engine::Ref<engine::ui::Text> txtCoolDownTime;
    engine::Ref<engine::ui::Text> txtSkillPrice;
    engine::Ref<engine::ui::Image> imgSkill;
    engine::Ref<engine::ui::Button> btnBuySkill;  // bound to OnSkillBuyClick in the scene
    engine::Ref<PlayerDataManager> playerDataManager;
    int selectedIndex = 0;
    engine::Ref<ScreenManager> screenMngr;
    engine::Ref<CoinManager> CoinMngr;  // skills are priced in diamonds only
    engine::Ref<DiamondManager> DiamondMngr;

    // Selects and shows skill `index` (a position in `skills`); only its own
    // lock overlay follows its flag.
    void OnSkillClick(int index);
    // Shows or hides the selected skill's lock overlay and the buy button.
    void BuyButtonHandler(bool val);
    // Unlocks the selected skill for its price; with too few diamonds nothing
    // changes.
    void OnSkillBuyClick();

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool Unlocked(int index) const;
    void Save() const;
};

}  // namespace game
