#include "game/gameplay/popup_handler.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/adverts/ads_manager.h"
#include "game/campaign/event_handler_maps.h"
#include "game/common/screen_widgets.h"
#include "game/common/sound_names.h"
#include "game/frontend/settings_manager.h"
#include "game/gameplay/game_play.h"
#include "game/gameplay/pause_key.h"
#include "game/state/effect_sound.h"

namespace game {

std::string_view WindowTypeName(PopupHandler::WindowType type) {
    switch (type) {
        case PopupHandler::WindowType::Pause:
            return "Pause";
        case PopupHandler::WindowType::LevelUp:
            return "LevelUp";
        case PopupHandler::WindowType::LevelFail:
            return "LevelFail";
    }
    // Reached only by a value outside the enum, such as one cast from an int.
    return "Pause";
}

void PopupHandler::Start() {
    const auto wire = [this](const engine::Ref<engine::ui::Button>& button,
                             void (PopupHandler::*operation)()) {
        if (button) {
            button->onClick.AddListener(this, operation);
        }
    };
    wire(btnRetart, &PopupHandler::OnRestartClick);
    wire(btnHome, &PopupHandler::OnHomeClick);
    wire(btnNext, &PopupHandler::OnNextClick);
    wire(btnResume, &PopupHandler::OnResumeClick);
    wire(btnSkip, &PopupHandler::OnSkipClick);
    wire(btnDouble, &PopupHandler::OnDoubleClick);
    wire(btnSettings, &PopupHandler::OnSettingsClick);
    if (windowType == WindowType::Pause) {
        PlayEffectSound(sounds::kPause);
    }
    if (windowType == WindowType::Pause || windowType == WindowType::LevelFail) {
        engine::Time::SetTimeScale(kSlowTimeScale);
    }
}

void PopupHandler::Update() {
    if (windowType == WindowType::Pause) {
        screen_widgets::PressOnBackKey(btnResume, PauseKey());
    }
}

void PopupHandler::OnResumeClick() {
    PlayEffectSound(sounds::kResume);
    engine::Time::SetTimeScale(1.0f);
    Dispose();
}

void PopupHandler::OnRestartClick() {
    engine::Time::SetTimeScale(1.0f);
    // Dispose still uses this window afterwards, so the handler counts on LoadScene returning
    // before the old scene is torn down.
    engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName());
    Dispose();
}

void PopupHandler::OnHomeClick() {
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene(homeSceneName);
    const MissionGroups* group = EventHandlerMaps::Instance().ActiveMissionGroup();
    // Only survival groups settle their unpaid earnings on the way home; with no active group
    // nothing is paid here.
    if (group != nullptr && group->modeType == Mode::Survival) {
        GamePlay::Instance().PayUnpaidEarnings();
    }
    Dispose();
}

void PopupHandler::OnNextClick() {
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene(kNextSceneBuildIndex);
    EventHandlerMaps::Instance().isGamePlay = true;
    Dispose();
}

void PopupHandler::OnSkipClick() {
    // Without an ads manager the click does nothing and the window stays open.
    if (AdsManager::Instence) {
        AdsManager::Instence->SkipMission();
    }
}

void PopupHandler::OnDoubleClick() {
    if (AdsManager::Instence) {
        AdsManager::Instence->DoubleRewards();
    }
}

void PopupHandler::OnSettingsClick() {
    if (!winSettings) {
        return;
    }
    // Over this window, which stays open (and the game paused) until the settings go back.
    engine::GameObject& settings = engine::Instantiate(*winSettings);
    if (const auto window = settings.GetComponent<SettingsManager>()) {
        window->overPauseWindow = true;
    }
}

void PopupHandler::SetTimScal(float val) {
    engine::Time::SetTimeScale(val);
}

void PopupHandler::OnPause() {
    engine::Time::SetTimeScale(kSlowTimeScale);
}

void PopupHandler::OnMissionFailed() {
    engine::Time::SetTimeScale(kSlowTimeScale);
}

// Success changes no time scale, in line with Start, which slows only pause and failure windows.
void PopupHandler::OnMissionSuccess() {}

void PopupHandler::Dispose() {
    engine::Destroy(gameObject());
}

}  // namespace game
