#pragma once
// The settings window: music volume, effects volume and the graphics quality
// level. Every change applies and is stored at once; there is no apply or
// cancel. When it opens, the sliders show the stored volumes and the quality
// cursor starts at the stored level, so the first arrow moves on from what
// the player chose. Its content binds MusicSlider to ChangeBGVolume,
// ClikSoundSlider to ChangeVolume, btnNextQuality to Next,
// btnPreviousQuality to Previous and btnBack to BackBtn; the back key presses
// btnBack as a click would.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/common/singleton.h"

namespace game {

class ScreenManager;

class SettingsManager : public Singleton<SettingsManager> {
public:
    engine::Ref<ScreenManager> screenMngr;
    engine::Ref<engine::ui::Slider> MusicSlider;
    engine::Ref<engine::ui::Slider> ClikSoundSlider;
    engine::Ref<engine::ui::Button> btnBack;
    // One marker per quality level, by level; only the current one shows.
    std::vector<engine::Ref<engine::GameObject>> selectedQuality;
    int qualtiy = 0;  // the cursor Next and Previous move, 0..2

    void ChangeBGVolume(float bgvolm);
    void ChangeVolume(float bgvolm);
    void Next();      // wraps from 2 to 0
    void Previous();  // wraps from 0 to 2
    // Applies the level to the engine, stores it and moves the marker.
    void ChangeQuality(int value);
    void BackBtn();  // back to the animal selection screen with its top panel
    void Dispose();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void ShowMarker(int level);
};

}  // namespace game
