#include "game/frontend/settings_manager.h"

#include <charconv>
#include <string>

#include "engine/core/log.h"
#include "engine/core/quality_settings.h"
#include "engine/core/world.h"
#include "game/common/screen_widgets.h"
#include "game/frontend/screen_manager.h"
#include "game/frontend/sound_manager.h"
#include "game/frontend/ui_manager.h"
#include "game/state/global_value.h"

namespace game {
namespace {

constexpr int kLastLevel = engine::QualitySettings::kLevelCount - 1;

std::string FloatText(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// Only this window writes the level, always within range; a value from
// elsewhere (an edited store) would otherwise pick a marker that does not exist.
int StoredLevel() {
    const int level = GlobalValue::SelectQuality();
    return level >= 0 && level <= kLastLevel ? level : 0;
}

}  // namespace

void SettingsManager::Start() {
    screenMngr = engine::FindObjectOfType<ScreenManager>();
    if (screenMngr) {
        screenMngr->screens = Screens::Settings;
    }
    const float music = GlobalValue::BgVolume();
    const float effects = GlobalValue::SoundVolume();
    // Set silently: the volumes are applied once below, not again through the sliders' actions.
    if (MusicSlider) {
        MusicSlider->SetValueWithoutNotify(music);
    }
    if (ClikSoundSlider) {
        ClikSoundSlider->SetValueWithoutNotify(effects);
    }
    ChangeBGVolume(music);
    ChangeVolume(effects);
    qualtiy = StoredLevel();
    ShowMarker(qualtiy);
    engine::QualitySettings::SetQualityLevel(qualtiy);
}

void SettingsManager::ChangeBGVolume(float bgvolm) {
    engine::Debug::Log(" is BGvolium " + FloatText(bgvolm));
    if (SoundManager::Instence && SoundManager::Instence->Music) {
        SoundManager::Instence->Music->SetVolume(bgvolm);
    }
    GlobalValue::SetBgVolume(bgvolm);
}

void SettingsManager::ChangeVolume(float bgvolm) {
    engine::Debug::Log(" is sound " + FloatText(bgvolm));
    if (SoundManager::Instence && SoundManager::Instence->audiosource) {
        SoundManager::Instence->audiosource->SetVolume(bgvolm);
    }
    GlobalValue::SetSoundVolume(bgvolm);
}

void SettingsManager::Next() {
    PlayClick(SoundManager::other);
    qualtiy = qualtiy + 1 > kLastLevel ? 0 : qualtiy + 1;
    ChangeQuality(qualtiy);
}

void SettingsManager::Previous() {
    PlayClick(SoundManager::other);
    engine::Debug::Log(" is click " + std::to_string(qualtiy));
    qualtiy = qualtiy - 1 < 0 ? kLastLevel : qualtiy - 1;
    ChangeQuality(qualtiy);
}

void SettingsManager::ChangeQuality(int value) {
    engine::QualitySettings::SetQualityLevel(value);
    GlobalValue::SetSelectQuality(value);
    ShowMarker(value);
}

void SettingsManager::ShowMarker(int level) {
    for (std::size_t i = 0; i < selectedQuality.size(); ++i) {
        if (selectedQuality[i]) {
            selectedQuality[i]->SetActive(static_cast<int>(i) == level);
        }
    }
}

void SettingsManager::Update() {
    screen_widgets::PressOnBackKey(btnBack);
}

void SettingsManager::BackBtn() {
    UIManager::Instance().InitCharacterSelection();
    Dispose();
}

void SettingsManager::Dispose() {
    engine::Destroy(gameObject());
}

void SettingsManager::OnDisable() {
    Dispose();
}

}  // namespace game
