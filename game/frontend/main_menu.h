#pragma once
// The main menu: coin and diamond totals (read once when it starts), the
// privacy notice until it is accepted, play and exit. Holding the back key
// (escape, the gamepad's B or Start) opens the exit dialog once: the dialog
// raises isExit before its first frame, and the menu opens none while it is
// set. A back press that closed another screen to open this one was used up
// there and opens nothing here. Its content binds btnPlay to Play, btnExit to
// OnExitClick, btnAccept to AcceptPrivacy and btnDecline to Decline.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/common/singleton.h"

namespace game {

class CoinManager;
class DiamondManager;
class ScreenManager;

class MainMenu : public Singleton<MainMenu> {
public:
    engine::Ref<engine::GameObject> winExit;        // the exit dialog's template
    engine::Ref<engine::GameObject> Privacypolicy;  // the privacy panel
    engine::Ref<ScreenManager> screenMngr;
    engine::Ref<engine::ui::Text> CoinText;
    engine::Ref<engine::ui::Text> DiamondsText;
    inline static bool isExit = false;  // an exit dialog is open
    engine::Ref<CoinManager> coinManager;
    engine::Ref<DiamondManager> diamondManager;

    void Play();         // top panel and animal selection; closes the menu
    void OnExitClick();  // the exit dialog over the menu
    void AcceptPrivacy();
    void Decline();  // quits; the notice shows again at the next start
    // Closes the menu and the animal model behind it.
    void Dispose();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace game
