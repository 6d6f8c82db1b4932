#pragma once
// The hunt's notices over the HUD: the player's stamina bar, a "+1" for each
// kill, a level-up notice with the new level, and the hint line the first
// hunt's hints write on. Notices come and go by themselves, in unscaled time
// (a success window slows nothing, a pause does not hold a notice); none of
// them takes a click.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game {

class HuntNotices : public engine::ComponentOf<HuntNotices> {
public:
    engine::Ref<engine::ui::Slider> staminaSlider;  // 0..1
    engine::Ref<engine::GameObject> KillNotice;
    engine::Ref<engine::GameObject> LevelUpNotice;
    engine::Ref<engine::ui::Text> txtLevelUpNotice;
    engine::Ref<engine::GameObject> HintPanel;
    engine::Ref<engine::ui::Text> txtHint;
    float killNoticeSeconds = 1.5f;
    float levelUpSeconds = 4.0f;

    void ShowKill();
    void ShowLevelUp(int level);
    void ShowHint(std::string_view key);  // a text key; the panel stays until HideHint
    void HideHint();

    // The scene's notices, or null.
    static HuntNotices* Find();

protected:
    void Start() override;
    void Update() override;

private:
    float m_killLeft = 0.0f;
    float m_levelUpLeft = 0.0f;
};

}  // namespace game
