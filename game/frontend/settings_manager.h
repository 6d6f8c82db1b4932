#pragma once
// The settings window, from the menus and from the pause window. Two pages:
//
// General: music volume, effects volume, the graphics quality level, the window mode, the
// resolution, vsync, the UI scale, the camera's sensitivity and invert, and the language (it
// takes effect at the next start). Every change applies and is stored at once; there is no
// apply or cancel. When it opens, every control shows the stored value, and the arrows move on
// from it through the choices the content offers.
//
// Controls: one row per action with its two keys and its gamepad button. A slot clicked waits
// for the next key (or button) pressed and binds it; Backspace clears the slot and the back key
// (Escape, the pad's B or Start) gives up waiting. A key another action holds is refused, and
// the notice says which action holds it. RESET puts every binding back as shipped.
//
// Its content binds MusicSlider to ChangeBGVolume, ClikSoundSlider to ChangeVolume, the arrows
// to Next and Previous of each setting, btnBack to BackBtn; the back key presses btnBack as a
// click would. BACK returns to the animal selection screen, or, when the window was opened
// over the pause window, to the pause window, which stays open underneath.

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/common/singleton.h"

namespace game {

class ScreenManager;
class SettingsStore;

class SettingsManager : public Singleton<SettingsManager> {
public:
    engine::Ref<ScreenManager> screenMngr;
    engine::Ref<engine::ui::Slider> MusicSlider;
    engine::Ref<engine::ui::Slider> ClikSoundSlider;
    engine::Ref<engine::ui::Button> btnBack;
    // One marker per quality level, by level; only the current one shows.
    std::vector<engine::Ref<engine::GameObject>> selectedQuality;
    int qualtiy = 0;  // the cursor Next and Previous move, 0..2

    // The labels that show the values of the display, camera and language settings.
    engine::Ref<engine::ui::Text> txtWindowMode;
    engine::Ref<engine::ui::Text> txtResolution;
    engine::Ref<engine::ui::Text> txtVsync;
    engine::Ref<engine::ui::Text> txtUiScale;
    engine::Ref<engine::ui::Text> txtSensitivity;
    engine::Ref<engine::ui::Text> txtInvertCamera;
    engine::Ref<engine::ui::Text> txtLanguage;

    // The pages and their tabs' highlights.
    engine::Ref<engine::GameObject> winGeneral;
    engine::Ref<engine::GameObject> winControls;
    engine::Ref<engine::GameObject> selectedGeneral;
    engine::Ref<engine::GameObject> selectedControls;

    // One row per action of the store's bindings, in their order.
    struct BindingRow {
        engine::Ref<engine::ui::Text> txtAction;
        std::vector<engine::Ref<engine::ui::Text>> slots;  // the two keys, then the button
    };
    std::vector<BindingRow> bindingRows;
    std::vector<std::string> actionTexts;  // the rows' caption keys
    engine::Ref<engine::ui::Text> txtBindingNotice;

    // The choices the arrows go through (content).
    std::vector<glm::ivec2> resolutions;
    std::vector<float> uiScales;
    std::vector<float> sensitivities;
    std::vector<std::string> languages;

    // Opened over the pause window, which stays open underneath: BACK returns to it.
    bool overPauseWindow = false;

    void ChangeBGVolume(float bgvolm);
    void ChangeVolume(float bgvolm);
    void Next();      // wraps from 2 to 0
    void Previous();  // wraps from 0 to 2
    // Applies the level to the engine, stores it and moves the marker.
    void ChangeQuality(int value);

    void NextWindowMode();
    void PreviousWindowMode();
    void NextResolution();
    void PreviousResolution();
    void ToggleVsync();
    void NextUiScale();
    void PreviousUiScale();
    void NextSensitivity();
    void PreviousSensitivity();
    void ToggleInvertCamera();
    void NextLanguage();
    void PreviousLanguage();

    void ShowGeneral();
    void ShowControls();
    // Waits for the key (slot 0 or 1) or the gamepad button (slot 2) of the row's action.
    void Capture(int row, int slot);
    void ResetBindings();

    void BackBtn();
    void Dispose();

    // Whether a slot waits for its key, for the tests and the control protocol's `ui`.
    bool capturing() const { return m_waiting.has_value(); }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Waiting {
        int row = 0;
        int slot = 0;
    };
    void ShowMarker(int level);
    void ShowValues();
    void ShowBindings();
    void ReadWaitingSlot();
    void StepWindowMode(int direction);
    void StepResolution(int direction);
    void StepUiScale(int direction);
    void StepSensitivity(int direction);
    void StepLanguage(int direction);
    void ApplyWindow() const;
    void ApplyCamera() const;

    std::optional<Waiting> m_waiting;
};

}  // namespace game
