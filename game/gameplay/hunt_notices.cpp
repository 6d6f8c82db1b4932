#include "game/gameplay/hunt_notices.h"

#include <algorithm>
#include <string>

#include "engine/core/texts.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "packages/animal_controller/animal_controller.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::GameObject>& notice, bool show) {
    if (notice && notice->activeSelf() != show) {
        notice->SetActive(show);
    }
}

}  // namespace

HuntNotices* HuntNotices::Find() {
    return engine::FindObjectOfType<HuntNotices>().get();
}

void HuntNotices::Start() {
    Show(KillNotice, false);
    Show(LevelUpNotice, false);
    Show(HintPanel, false);
    if (staminaSlider) {
        staminaSlider->SetMinValue(0.0f);
        staminaSlider->SetMaxValue(1.0f);
        staminaSlider->SetValue(1.0f);
    }
}

void HuntNotices::ShowKill() {
    m_killLeft = killNoticeSeconds;
    // Shown again from the start, so a second kill is a second notice.
    Show(KillNotice, false);
    Show(KillNotice, true);
}

void HuntNotices::ShowLevelUp(int level) {
    if (txtLevelUpNotice) {
        txtLevelUpNotice->SetText(
            engine::Texts::Format("hud.levelUp", {{"level", std::to_string(level)}}));
    }
    m_levelUpLeft = levelUpSeconds;
    Show(LevelUpNotice, true);
}

void HuntNotices::ShowHint(std::string_view key) {
    if (txtHint) {
        txtHint->SetText(engine::Texts::Get(key));
    }
    Show(HintPanel, true);
}

void HuntNotices::HideHint() {
    Show(HintPanel, false);
}

void HuntNotices::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (m_killLeft > 0.0f) {
        m_killLeft = std::max(m_killLeft - dt, 0.0f);
        Show(KillNotice, m_killLeft > 0.0f);
    }
    if (m_levelUpLeft > 0.0f) {
        m_levelUpLeft = std::max(m_levelUpLeft - dt, 0.0f);
        Show(LevelUpNotice, m_levelUpLeft > 0.0f);
    }
    if (staminaSlider) {
        const auto player = engine::FindObjectOfType<animal_controller::AnimalController>();
        const float stamina = player ? player->stamina() : 1.0f;
        if (staminaSlider->value() != stamina) {
            staminaSlider->SetValue(stamina);
        }
    }
}

}  // namespace game
