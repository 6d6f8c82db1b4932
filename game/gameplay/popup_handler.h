#pragma once
// The pause, success and failure windows of the gameplay scene. The creator
// writes the result labels on the window template, then creates the window.
// Pause and failure slow the game almost to a stop (0.001, so timed routines
// still creep on); every button restores full speed before it leaves. The
// pause key (pause_key.h) presses the pause window's resume button.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class PopupHandler : public engine::ComponentOf<PopupHandler> {
public:
    enum class WindowType : int { Pause = 0, LevelUp = 1, LevelFail = 2 };

    WindowType windowType = WindowType::Pause;
    engine::Ref<engine::ui::Button> btnRetart;  // each button may be absent
    engine::Ref<engine::ui::Button> btnHome;
    engine::Ref<engine::ui::Button> btnNext;
    engine::Ref<engine::ui::Button> btnResume;
    engine::Ref<engine::ui::Button> btnSkip;
    engine::Ref<engine::ui::Button> btnDouble;
    engine::Ref<engine::ui::Button> btnSettings;  // the pause window's: opens the settings over it
    engine::Ref<engine::GameObject> winSettings;  // the settings window's template
    engine::Ref<engine::ui::Text> txtKills;
    engine::Ref<engine::ui::Text> txtReward;
    engine::Ref<engine::ui::Text> txtGold;
    engine::Ref<engine::ui::Text> txtDiamond;
    std::vector<engine::Ref<engine::ui::Image>> stars;
    std::string homeSceneName = "MainMenu";

    static constexpr int kNextSceneBuildIndex = 2;  // the gameplay scene
    static constexpr float kSlowTimeScale = 0.001f;

    void OnRestartClick();
    void OnHomeClick();
    void OnNextClick();
    void OnResumeClick();
    void OnSkipClick();
    void OnDoubleClick();
    void OnSettingsClick();
    void SetTimScal(float val);
    void OnPause();
    void OnMissionFailed();
    void OnMissionSuccess();
    void Dispose();

protected:
    void Start() override;
    void Update() override;
};

std::string_view WindowTypeName(PopupHandler::WindowType type);  // "Pause", ...

}  // namespace game
