#include "content/menu_windows.h"

#include <string>

#include "content/menu_widgets.h"
#include "engine/core/template.h"
#include "game/frontend/character_selection.h"
#include "game/frontend/exit_manager.h"
#include "game/frontend/loading.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/settings_manager.h"
#include "game/frontend/top_panel_controller.h"
#include "game/state/characters_data.h"

namespace content {
namespace {

namespace ui = engine::ui;
using namespace widgets;

// The smallest canvas the layouts must fit: a 4:3 screen gives the 1920x1080
// reference about 1660x1250, so nothing reaches further than 800 from the
// centre sideways or 600 up and down.
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kLeft{0.0f, 0.5f};
constexpr glm::vec2 kRight{1.0f, 0.5f};

constexpr const char* kPrivacyNotice =
    "Kestrova keeps your settings, your progress and your player profile on this device, "
    "and nowhere else. There is no account to make. The game uses the network only for its "
    "adverts, which come from advertising networks.";

// Coins or diamonds: a caption over the total, wide enough for any ten-digit balance.
constexpr float kTotalWidth = 300.0f;
ui::Text& Total(engine::GameObject& parent, const std::string& name, const std::string& caption,
                glm::vec2 anchor, glm::vec2 position) {
    ui::Image& box = Panel(name + "Box", parent, anchor, position, {kTotalWidth, 110.0f});
    Label("Caption", box.gameObject(), kTop, {0.0f, -6.0f}, {kTotalWidth - 20.0f, 36.0f}, caption,
          26);
    return Label(name, box.gameObject(), kBottom, {0.0f, 8.0f}, {kTotalWidth - 20.0f, 56.0f}, "0",
                 40);
}

engine::GameObject& BuildMainMenu() {
    engine::GameObject& root = Window("MainMenu", 0);
    game::MainMenu& menu = root.AddComponent<game::MainMenu>();
    Label("Title", root, kTop, {0.0f, -150.0f}, {1200.0f, 150.0f}, "KESTROVA", 120);
    menu.CoinText = Total(root, "CoinText", "Coins", kTopLeft, {160.0f, -40.0f});
    menu.DiamondsText = Total(root, "DiamondsText", "Diamonds", kTopLeft, {480.0f, -40.0f});
    TextButton("btnPlay", root, kBottom, {0.0f, 260.0f}, {460.0f, 140.0f}, "PLAY", 64)
        .onClick.AddListener(&menu, &game::MainMenu::Play);
    TextButton("btnExit", root, kBottom, {0.0f, 120.0f}, {320.0f, 100.0f}, "EXIT")
        .onClick.AddListener(&menu, &game::MainMenu::OnExitClick);

    // Over the menu's buttons, so nothing behind it can be pressed until it is answered.
    ui::Image& privacy = Backdrop("Privacypolicy", root, kDimColor);
    engine::GameObject& notice =
        Panel("Notice", privacy.gameObject(), kCentre, {0.0f, 0.0f}, {1300.0f, 820.0f})
            .gameObject();
    Label("Title", notice, kTop, {0.0f, -40.0f}, {1200.0f, 80.0f}, "Your privacy", 60);
    Label("Body", notice, kTop, {0.0f, -150.0f}, {1160.0f, 420.0f}, kPrivacyNotice, 40,
          ui::TextAnchor::UpperLeft, true);
    TextButton("btnAccept", notice, kBottom, {-230.0f, 50.0f}, {400.0f, 120.0f}, "ACCEPT")
        .onClick.AddListener(&menu, &game::MainMenu::AcceptPrivacy);
    TextButton("btnDecline", notice, kBottom, {230.0f, 50.0f}, {400.0f, 120.0f}, "DECLINE")
        .onClick.AddListener(&menu, &game::MainMenu::Decline);
    menu.Privacypolicy = privacy.gameObject();
    return root;
}

engine::GameObject& BuildExitDialog() {
    engine::GameObject& root = Window("winExit", 10);
    game::ExitManager& dialog = root.AddComponent<game::ExitManager>();
    ui::Image& dim = Backdrop("Dim", root, kDimColor);
    engine::GameObject& box =
        Panel("Dialog", dim.gameObject(), kCentre, {0.0f, 0.0f}, {1000.0f, 520.0f}).gameObject();
    Label("Question", box, kTop, {0.0f, -60.0f}, {920.0f, 90.0f}, "Leave the game?", 64);
    Label("Note", box, kTop, {0.0f, -170.0f}, {920.0f, 60.0f}, "Your progress is saved.", 40);
    dialog.btnYes = TextButton("btnYes", box, kBottom, {-220.0f, 60.0f}, {380.0f, 120.0f}, "YES");
    dialog.btnNo = TextButton("btnNo", box, kBottom, {220.0f, 60.0f}, {380.0f, 120.0f}, "NO");
    return root;
}

engine::GameObject& BuildSettings() {
    engine::GameObject& root = Window("winSettings", 0);
    game::SettingsManager& settings = root.AddComponent<game::SettingsManager>();
    Backdrop("Background", root, {0.08f, 0.10f, 0.09f, 1.0f});
    engine::GameObject& box =
        Panel("Panel", root, kCentre, {0.0f, 0.0f}, {1400.0f, 900.0f}).gameObject();
    Label("Title", box, kTop, {0.0f, -40.0f}, {1300.0f, 90.0f}, "Settings", 72);

    const auto row = [&box](const char* name, const char* caption, float y) {
        Label(name, box, kTopLeft, {80.0f, y}, {380.0f, 80.0f}, caption, 48,
              ui::TextAnchor::MiddleLeft);
    };
    row("MusicLabel", "Music", -200.0f);
    settings.MusicSlider =
        Bar("MusicSlider", box, kTopRight, {-80.0f, -215.0f}, {760.0f, 50.0f}, 0.0f, 1.0f);
    settings.MusicSlider->onValueChanged.AddListener(&settings,
                                                     &game::SettingsManager::ChangeBGVolume);
    row("EffectsLabel", "Effects", -340.0f);
    settings.ClikSoundSlider =
        Bar("ClikSoundSlider", box, kTopRight, {-80.0f, -355.0f}, {760.0f, 50.0f}, 0.0f, 1.0f);
    settings.ClikSoundSlider->onValueChanged.AddListener(&settings,
                                                         &game::SettingsManager::ChangeVolume);

    row("QualityLabel", "Quality", -480.0f);
    TextButton("btnPreviousQuality", box, kTopRight, {-740.0f, -475.0f}, {100.0f, 90.0f}, "<")
        .onClick.AddListener(&settings, &game::SettingsManager::Previous);
    TextButton("btnNextQuality", box, kTopRight, {-80.0f, -475.0f}, {100.0f, 90.0f}, ">")
        .onClick.AddListener(&settings, &game::SettingsManager::Next);
    const char* levels[] = {"Low", "Medium", "High"};
    for (int level = 0; level < 3; ++level) {
        ui::Text& marker = Label("selectedQuality" + std::to_string(level), box, kTopRight,
                                 {-200.0f, -475.0f}, {420.0f, 90.0f}, levels[level], 48);
        settings.selectedQuality.emplace_back(marker.gameObject());
    }
    TextButton("btnBack", box, kBottom, {0.0f, 60.0f}, {360.0f, 120.0f}, "BACK")
        .onClick.AddListener(&settings, &game::SettingsManager::BackBtn);
    return root;
}

engine::GameObject& BuildTopPanel(game::CharactersData& catalogue) {
    engine::GameObject& root = Window("winTopPanel", 5);
    game::TopPanelController& panel = root.AddComponent<game::TopPanelController>();
    panel.charactersData = catalogue;
    ui::RectTransform& bar = Panel("Bar", root, kTop, {0.0f, 0.0f}, {0.0f, 150.0f}).rectTransform();
    bar.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});  // the screen's whole width
    engine::GameObject& strip = bar.gameObject();

    TextButton("btnBack", strip, kLeft, {20.0f, 0.0f}, {180.0f, 110.0f}, "BACK")
        .onClick.AddListener(&panel, &game::TopPanelController::OnBackButtonClick);
    panel.imgPlayerProfile = Panel("imgPlayerProfile", strip, kLeft, {220.0f, 0.0f},
                                   {120.0f, 120.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    panel.txtPlayerName = Label("txtPlayerName", strip, kTopLeft, {360.0f, -12.0f}, {330.0f, 60.0f},
                                "", 40, ui::TextAnchor::MiddleLeft);
    panel.scoreSlider =
        Bar("scoreSlider", strip, kTopLeft, {360.0f, -84.0f}, {330.0f, 44.0f}, 0.0f, 1.0f);
    panel.scoreSlider->SetInteractable(false);
    panel.txtLevelUpRequiredScore =
        Label("txtLevelUpRequiredScore", panel.scoreSlider->gameObject(), kCentre, {0.0f, 0.0f},
              {330.0f, 44.0f}, "0/0", 30);

    panel.txtDiamonds = Total(strip, "txtDiamonds", "Diamonds", kRight, {-20.0f, 0.0f});
    panel.txtCoins = Total(strip, "txtCoins", "Coins", kRight, {-340.0f, 0.0f});
    panel.btnGoldReward =
        TextButton("btnGoldReward", strip, kRight, {-660.0f, 0.0f}, {110.0f, 110.0f}, "+", 64);
    return root;
}

engine::GameObject& BuildCharacterSelection(engine::GameObject& settingsWindow) {
    engine::GameObject& root = Window("CharacterSelection", 0);
    game::CharacterSelection& screen = root.AddComponent<game::CharacterSelection>();
    screen.winSettings = settingsWindow;
    Label("Title", root, kTop, {0.0f, -200.0f}, {1200.0f, 100.0f}, "Choose your animal", 72);
    screen.btnPlay =
        TextButton("btnPlay", root, kBottom, {0.0f, 200.0f}, {460.0f, 140.0f}, "PLAY", 64);
    screen.btnSettings =
        TextButton("btnSettings", root, kBottom, {0.0f, 60.0f}, {360.0f, 100.0f}, "SETTINGS");
    return root;
}

engine::GameObject& BuildLoading() {
    engine::GameObject& root = Window("winLoading", 20);
    game::Loading& loading = root.AddComponent<game::Loading>();
    loading.nextSceneToLoad = kGameplayScene;
    Backdrop("Background", root, {0.05f, 0.06f, 0.05f, 1.0f});
    Label("Caption", root, kCentre, {0.0f, 80.0f}, {1000.0f, 100.0f}, "Loading...", 64);
    loading.loadingSlider =
        Bar("loadingSlider", root, kCentre, {0.0f, -60.0f}, {1000.0f, 40.0f}, 0.0f, 100.0f);
    loading.loadingSlider->SetInteractable(false);
    return root;
}

}  // namespace

const MenuWindows& MenuTemplates(game::CharactersData& catalogue) {
    // Templates end with their engine context, and these Refs read false then.
    static MenuWindows windows;
    if (windows.mainMenu) {
        return windows;
    }
    windows = MenuWindows{};
    windows.mainMenu = BuildMainMenu();
    windows.mainMenu->GetComponent<game::MainMenu>()->winExit = BuildExitDialog();
    windows.settings = BuildSettings();
    windows.exitDialog = windows.mainMenu->GetComponent<game::MainMenu>()->winExit;
    windows.topPanel = BuildTopPanel(catalogue);
    windows.characterSelection = BuildCharacterSelection(*windows.settings);
    windows.loading = BuildLoading();
    for (const game::Characters& animal : catalogue.characters) {
        windows.models.emplace_back(engine::Templates::Create(animal.name));
    }
    return windows;
}

}  // namespace content
