#include "game/frontend/settings_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/quality_settings.h"
#include "engine/core/texts.h"
#include "engine/core/world.h"
#include "engine/platform/platform_module.h"
#include "engine/render/follow_camera.h"
#include "engine/ui/ui_module.h"
#include "game/common/screen_widgets.h"
#include "game/frontend/screen_manager.h"
#include "game/frontend/sound_manager.h"
#include "game/frontend/ui_manager.h"
#include "game/state/global_value.h"
#include "game/state/settings_store.h"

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
    // With levels 0 to 2, a stored 3 or -1 gives 0.
    const int level = GlobalValue::SelectQuality();
    return level >= 0 && level <= kLastLevel ? level : 0;
}

constexpr WindowMode kModes[] = {WindowMode::Windowed, WindowMode::Borderless,
                                 WindowMode::Fullscreen};
constexpr int kPadSlot = static_cast<int>(kKeySlots);  // the slot after the keys

// The choice `direction` steps from the one nearest to `value`, wrapping round.
template <class T, class Distance>
std::size_t Stepped(const std::vector<T>& choices, const T& value, int direction,
                    Distance distance) {
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < choices.size(); ++i) {
        if (distance(choices[i], value) < distance(choices[nearest], value)) {
            nearest = i;
        }
    }
    const auto count = static_cast<long>(choices.size());
    return static_cast<std::size_t>(((static_cast<long>(nearest) + direction) % count + count) %
                                    count);
}

float Apart(float a, float b) {
    return std::abs(a - b);
}

std::string Percent(float value) {
    return engine::Texts::Format("settings.percent",
                                 {{"value", std::to_string(std::lround(value * 100.0f))}});
}

std::string Times(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return engine::Texts::Format("settings.times", {{"value", std::string(text, result.ptr)}});
}

std::string_view ModeKey(WindowMode mode) {
    switch (mode) {
        case WindowMode::Windowed:
            return "settings.windowed";
        case WindowMode::Fullscreen:
            return "settings.fullscreen";
        case WindowMode::Borderless:
            return "settings.borderless";
    }
    return "settings.windowed";
}

}  // namespace

void SettingsManager::Start() {
    // Over the pause window the menus' screen registry is not this window's to change.
    screenMngr = overPauseWindow ? nullptr : engine::FindObjectOfType<ScreenManager>();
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
    ShowGeneral();
    ShowValues();
    ShowBindings();
}

void SettingsManager::ChangeBGVolume(float bgvolm) {
    engine::Debug::Log(" is BGvolium " + FloatText(bgvolm));
    if (SoundManager::Instence && SoundManager::Instence->Music) {
        SoundManager::Instence->Music->SetVolume(bgvolm);
    }
    // Stored even when no sound manager is registered, so the choice is kept for the next one.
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

// Sets every marker, so the previous one goes out; a level without a marker hides them all.
void SettingsManager::ShowMarker(int level) {
    for (std::size_t i = 0; i < selectedQuality.size(); ++i) {
        if (selectedQuality[i]) {
            selectedQuality[i]->SetActive(static_cast<int>(i) == level);
        }
    }
}

void SettingsManager::ShowValues() {
    const SettingsStore* store = SettingsStore::Current();
    if (store == nullptr) {
        return;
    }
    const Settings& values = store->values();
    using screen_widgets::Write;
    Write(txtWindowMode, engine::Texts::Get(ModeKey(values.windowMode)));
    Write(txtResolution, engine::Texts::Format("settings.size",
                                               {{"width", std::to_string(values.resolution.x)},
                                                {"height", std::to_string(values.resolution.y)}}));
    Write(txtVsync, engine::Texts::Get(values.vsync ? "settings.on" : "settings.off"));
    Write(txtUiScale, Percent(values.uiScale));
    Write(txtSensitivity, Times(values.cameraSensitivity));
    Write(txtInvertCamera,
          engine::Texts::Get(values.invertCamera ? "settings.on" : "settings.off"));
    Write(txtLanguage, engine::Texts::Get("languages." + values.language));
}

void SettingsManager::ShowBindings() {
    const SettingsStore* store = SettingsStore::Current();
    if (store == nullptr) {
        return;
    }
    const auto& bindings = store->values().bindings;
    for (std::size_t row = 0; row < bindingRows.size() && row < bindings.size(); ++row) {
        const BindingRow& shown = bindingRows[row];
        if (row < actionTexts.size()) {
            screen_widgets::Write(shown.txtAction, engine::Texts::Get(actionTexts[row]));
        }
        for (std::size_t slot = 0; slot < shown.slots.size(); ++slot) {
            const bool waiting = m_waiting && m_waiting->row == static_cast<int>(row) &&
                                 m_waiting->slot == static_cast<int>(slot);
            const bool pad = static_cast<int>(slot) == kPadSlot;
            std::string text;
            if (waiting) {
                text = engine::Texts::Get(pad ? "controls.pressButton" : "controls.press");
            } else if (pad) {
                text = ButtonCaption(bindings[row].button);
            } else {
                text = KeyCaption(bindings[row].keys[slot]);
            }
            screen_widgets::Write(shown.slots[slot], text);
        }
    }
}

void SettingsManager::ApplyWindow() const {
    const SettingsStore* store = SettingsStore::Current();
    if (store == nullptr || !engine::Engine::Exists()) {
        return;
    }
    if (auto* platform = engine::Engine::Current().GetModule<engine::platform::PlatformModule>()) {
        platform->SetWindowMode(store->values().windowMode, store->values().resolution);
        platform->SetVsync(store->values().vsync);
    }
}

void SettingsManager::ApplyCamera() const {
    const SettingsStore* store = SettingsStore::Current();
    if (store == nullptr) {
        return;
    }
    for (const auto& camera : engine::FindObjectsOfType<engine::render::FollowCamera>()) {
        camera->sensitivity = store->values().cameraSensitivity;
        camera->invertPitch = store->values().invertCamera;
    }
}

void SettingsManager::StepWindowMode(int direction) {
    if (SettingsStore* store = SettingsStore::Current()) {
        const std::vector<WindowMode> modes(std::begin(kModes), std::end(kModes));
        store->SetWindowMode(
            modes[Stepped(modes, store->values().windowMode, direction,
                          [](WindowMode a, WindowMode b) { return a == b ? 0 : 1; })]);
        ApplyWindow();
    }
}

void SettingsManager::StepResolution(int direction) {
    SettingsStore* store = SettingsStore::Current();
    if (store != nullptr && !resolutions.empty()) {
        const auto apart = [](glm::ivec2 a, glm::ivec2 b) {
            return std::abs(a.x - b.x) + std::abs(a.y - b.y);
        };
        store->SetResolution(
            resolutions[Stepped(resolutions, store->values().resolution, direction, apart)]);
        ApplyWindow();
    }
}

void SettingsManager::StepUiScale(int direction) {
    SettingsStore* store = SettingsStore::Current();
    if (store != nullptr && !uiScales.empty()) {
        store->SetUiScale(uiScales[Stepped(uiScales, store->values().uiScale, direction, Apart)]);
        if (auto* ui = engine::ui::UiModule::Current()) {
            ui->SetUserScale(store->values().uiScale);
        }
    }
}

void SettingsManager::StepSensitivity(int direction) {
    SettingsStore* store = SettingsStore::Current();
    if (store != nullptr && !sensitivities.empty()) {
        store->SetCameraSensitivity(sensitivities[Stepped(
            sensitivities, store->values().cameraSensitivity, direction, Apart)]);
        ApplyCamera();
    }
}

void SettingsManager::StepLanguage(int direction) {
    SettingsStore* store = SettingsStore::Current();
    if (store != nullptr && !languages.empty()) {
        const auto same = [](const std::string& a, const std::string& b) { return a == b ? 0 : 1; };
        store->SetLanguage(
            languages[Stepped(languages, store->values().language, direction, same)]);
    }
}

void SettingsManager::NextWindowMode() {
    PlayClick(SoundManager::other);
    StepWindowMode(1);
    ShowValues();
}
void SettingsManager::PreviousWindowMode() {
    PlayClick(SoundManager::other);
    StepWindowMode(-1);
    ShowValues();
}
void SettingsManager::NextResolution() {
    PlayClick(SoundManager::other);
    StepResolution(1);
    ShowValues();
}
void SettingsManager::PreviousResolution() {
    PlayClick(SoundManager::other);
    StepResolution(-1);
    ShowValues();
}
void SettingsManager::NextUiScale() {
    PlayClick(SoundManager::other);
    StepUiScale(1);
    ShowValues();
}
void SettingsManager::PreviousUiScale() {
    PlayClick(SoundManager::other);
    StepUiScale(-1);
    ShowValues();
}
void SettingsManager::NextSensitivity() {
    PlayClick(SoundManager::other);
    StepSensitivity(1);
    ShowValues();
}
void SettingsManager::PreviousSensitivity() {
    PlayClick(SoundManager::other);
    StepSensitivity(-1);
    ShowValues();
}
void SettingsManager::NextLanguage() {
    PlayClick(SoundManager::other);
    StepLanguage(1);
    ShowValues();
}
void SettingsManager::PreviousLanguage() {
    PlayClick(SoundManager::other);
    StepLanguage(-1);
    ShowValues();
}

void SettingsManager::ToggleVsync() {
    PlayClick(SoundManager::other);
    if (SettingsStore* store = SettingsStore::Current()) {
        store->SetVsync(!store->values().vsync);
        ApplyWindow();
    }
    ShowValues();
}

void SettingsManager::ToggleInvertCamera() {
    PlayClick(SoundManager::other);
    if (SettingsStore* store = SettingsStore::Current()) {
        store->SetInvertCamera(!store->values().invertCamera);
        ApplyCamera();
    }
    ShowValues();
}

void SettingsManager::ShowGeneral() {
    screen_widgets::Show(winGeneral, true);
    screen_widgets::Show(winControls, false);
    screen_widgets::Show(selectedGeneral, true);
    screen_widgets::Show(selectedControls, false);
    m_waiting.reset();
}

void SettingsManager::ShowControls() {
    PlayClick(SoundManager::other);
    screen_widgets::Show(winGeneral, false);
    screen_widgets::Show(winControls, true);
    screen_widgets::Show(selectedGeneral, false);
    screen_widgets::Show(selectedControls, true);
    screen_widgets::Write(txtBindingNotice, engine::Texts::Get("controls.hint"));
    ShowBindings();
}

void SettingsManager::Capture(int row, int slot) {
    PlayClick(SoundManager::other);
    m_waiting = Waiting{row, slot};
    screen_widgets::Write(txtBindingNotice, engine::Texts::Get("controls.hint"));
    ShowBindings();
}

void SettingsManager::ResetBindings() {
    PlayClick(SoundManager::other);
    m_waiting.reset();
    if (SettingsStore* store = SettingsStore::Current()) {
        store->ResetBindings();
    }
    screen_widgets::Write(txtBindingNotice, engine::Texts::Get("controls.hint"));
    ShowBindings();
}

void SettingsManager::ReadWaitingSlot() {
    using engine::Input;
    // The back key gives up waiting, and is used up: it does not also close the window.
    if (Input::GetBackKeyDown()) {
        Input::ConsumeBackKey();
        m_waiting.reset();
        ShowBindings();
        return;
    }
    SettingsStore* store = SettingsStore::Current();
    if (store == nullptr || m_waiting->row >= static_cast<int>(store->values().bindings.size())) {
        m_waiting.reset();
        return;
    }
    const std::string action = store->values().bindings[m_waiting->row].action;
    const bool pad = m_waiting->slot == kPadSlot;
    std::optional<BindingRefusal> refused;
    std::string pressed;
    if (Input::GetKeyDown(engine::KeyCode::Backspace)) {
        Input::ConsumeKey(engine::KeyCode::Backspace);
        refused =
            pad ? store->BindButton(action, std::nullopt)
                : store->BindKey(action, static_cast<std::size_t>(m_waiting->slot), std::nullopt);
    } else if (!pad) {
        const auto key = Input::FirstKeyDown();
        if (!key) {
            return;
        }
        Input::ConsumeKey(*key);
        pressed = KeyCaption(*key);
        refused = store->BindKey(action, static_cast<std::size_t>(m_waiting->slot), *key);
    } else {
        const auto button = Input::FirstGamepadButtonDown();
        if (!button) {
            return;
        }
        Input::ConsumeGamepadButton(*button);
        pressed = ButtonCaption(*button);
        refused = store->BindButton(action, *button);
    }
    m_waiting.reset();
    if (!refused) {
        screen_widgets::Write(txtBindingNotice, engine::Texts::Get("controls.hint"));
    } else if (refused->action.empty()) {
        screen_widgets::Write(txtBindingNotice,
                              engine::Texts::Format("controls.reserved", {{"key", pressed}}));
    } else {
        std::string holder = refused->action;
        const auto& bindings = store->values().bindings;
        for (std::size_t i = 0; i < bindings.size() && i < actionTexts.size(); ++i) {
            if (bindings[i].action == refused->action) {
                holder = engine::Texts::Get(actionTexts[i]);
            }
        }
        screen_widgets::Write(
            txtBindingNotice,
            engine::Texts::Format("controls.taken", {{"key", pressed}, {"action", holder}}));
    }
    ShowBindings();
}

void SettingsManager::Update() {
    if (m_waiting) {
        ReadWaitingSlot();
        return;
    }
    screen_widgets::PressOnBackKey(btnBack);
}

void SettingsManager::BackBtn() {
    if (overPauseWindow) {
        PlayClick(SoundManager::other);
        Dispose();
        return;
    }
    UIManager::Instance().InitCharacterSelection();
    Dispose();
}

void SettingsManager::Dispose() {
    engine::Destroy(gameObject());
}

// Deactivating the window destroys it as well, so a hidden one is not reused: a new window runs
// Start and reads the store again.
void SettingsManager::OnDisable() {
    Dispose();
}

}  // namespace game
