#include "content/menu_windows.h"

#include <algorithm>
#include <string>

#include "content/game_content.h"
#include "content/gameplay_scene_name.h"
#include "content/menu_showcase.h"
#include "content/menu_widgets.h"
#include "content/upgrade_panels.h"
#include "engine/core/template.h"
#include "engine/render/creature_animator.h"
#include "engine/render/mesh_renderer.h"
#include "game/campaign/maps_data.h"
#include "game/frontend/character_selection.h"
#include "game/frontend/exit_manager.h"
#include "game/frontend/loading.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/map_btn_controller.h"
#include "game/frontend/map_manager.h"
#include "game/frontend/mission_group_controller.h"
#include "game/frontend/settings_manager.h"
#include "game/frontend/tab_button.h"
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
constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
constexpr glm::vec2 kBottomRight{1.0f, 0.0f};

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
    settings.btnBack = TextButton("btnBack", box, kBottom, {0.0f, 60.0f}, {360.0f, 120.0f}, "BACK");
    settings.btnBack->onClick.AddListener(&settings, &game::SettingsManager::BackBtn);
    return root;
}

engine::GameObject& BuildTopPanel(game::CharactersData& catalogue) {
    engine::GameObject& root = Window("winTopPanel", 5);
    game::TopPanelController& panel = root.AddComponent<game::TopPanelController>();
    panel.charactersData = catalogue;
    ui::RectTransform& bar = Panel("Bar", root, kTop, {0.0f, 0.0f}, {0.0f, 150.0f}).rectTransform();
    bar.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});  // the screen's whole width
    engine::GameObject& strip = bar.gameObject();

    panel.btnBack = TextButton("btnBack", strip, kLeft, {20.0f, 0.0f}, {180.0f, 110.0f}, "BACK");
    panel.btnBack->onClick.AddListener(&panel, &game::TopPanelController::OnBackButtonClick);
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

// A buy button: what it is paid with over the price, which hides with the button.
ui::Button& BuyButton(const std::string& name, engine::GameObject& parent, glm::vec2 position,
                      const std::string& caption, const std::string& priceName,
                      engine::Ref<ui::Text>& price) {
    ui::Button& button = TextButton(name, parent, kBottom, position, {280.0f, 130.0f}, "", 36);
    Label("Caption", button.gameObject(), kTop, {0.0f, -8.0f}, {260.0f, 50.0f}, caption, 36);
    price = Label(priceName, button.gameObject(), kBottom, {0.0f, 8.0f}, {260.0f, 60.0f}, "0", 48);
    return button;
}

engine::GameObject& BuildCharacterSelection(
    const MenuAssets& assets, engine::GameObject& settingsWindow,
    const std::vector<engine::Ref<engine::GameObject>>& models) {
    engine::GameObject& root = Window("CharacterSelection", 0);
    game::CharacterSelection& screen = root.AddComponent<game::CharacterSelection>();
    screen.charactersData = assets.catalogue;
    screen.characterModels = models;
    screen.winSettings = settingsWindow;
    engine::GameObject& stage = engine::Templates::Create("mainCamera", root.transform());
    BuildSelectionStage(stage);
    screen.mainCamera = stage;

    const char* captions[] = {"ANIMAL", "ATTRIBUTES", "SKILLS"};
    engine::Ref<engine::GameObject>* markers[] = {
        &screen.selectedCustomization, &screen.selectedAttribute, &screen.selectedSkills};
    const char* markerNames[] = {"selectedCustomization", "selectedAttribute", "selectedSkills"};
    for (int i = 0; i < 3; ++i) {
        ui::Button& header = TextButton("btnTab" + std::to_string(i), root, kTop,
                                        {-420.0f + 420.0f * static_cast<float>(i), -160.0f},
                                        {380.0f, 60.0f}, captions[i], 40);
        game::TabButton& tab = header.gameObject().AddComponent<game::TabButton>();
        tab.tab = i;
        tab.screen = screen;
        header.onClick.AddListener(&tab, &game::TabButton::Click);
        ui::Image& marker = Panel(markerNames[i], header.gameObject(), kBottom, {0.0f, -14.0f},
                                  {380.0f, 10.0f}, kTextColor);
        marker.SetRaycastTarget(false);
        *markers[i] = marker.gameObject();
    }

    // The three tabs share one area; only the open one is shown.
    const auto area = [&root](const char* name) -> engine::GameObject& {
        engine::GameObject& tab =
            Rect(name, root, kCentre, {0.0f, -65.0f}, {1560.0f, 550.0f}).gameObject();
        return tab;
    };
    // The animal browser: the animal stands on the left, in the open, its
    // picture and texts on a panel on the right.
    engine::GameObject& browser = area("winCusomization");
    Panel("infoPanel", browser, kRight, {0.0f, 0.0f}, {960.0f, 550.0f});
    screen.winCusomization = browser;
    engine::GameObject& attributes = area("winAttribute");
    BuildAttributePanel(attributes.transform(), assets.economy.upgrades);
    attributes.SetActive(false);
    screen.winAttribute = attributes;
    engine::GameObject& skills = area("winSkills");
    BuildSkillsPanel(skills.transform(), assets.skills, assets.profile);
    skills.SetActive(false);
    screen.winSkills = skills;

    TextButton("btnLeft", browser, kLeft, {10.0f, 0.0f}, {90.0f, 160.0f}, "<", 64)
        .onClick.AddListener(&screen, &game::CharacterSelection::LeftClick);
    TextButton("btnRight", browser, kLeft, {490.0f, 0.0f}, {90.0f, 160.0f}, ">", 64)
        .onClick.AddListener(&screen, &game::CharacterSelection::RightClick);
    screen.imgCharacter = Panel("imgCharacter", browser, kLeft, {620.0f, 60.0f}, {240.0f, 240.0f},
                                {1.0f, 1.0f, 1.0f, 1.0f});
    screen.imgCharacterProfile = Panel("imgCharacterProfile", browser, kTopRight, {-20.0f, -20.0f},
                                       {120.0f, 120.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    screen.txtPlayerName = Label("txtPlayerName", browser, kTop, {375.0f, -30.0f}, {530.0f, 80.0f},
                                 "", 60, ui::TextAnchor::MiddleLeft);
    screen.txtPlayerDescription = Label("txtPlayerDescription", browser, kTop, {435.0f, -150.0f},
                                        {650.0f, 200.0f}, "", 34, ui::TextAnchor::UpperLeft, true);
    // Side by side along the panel's bottom: the play button takes the place
    // of none of the buy buttons, though only one kind shows at a time.
    screen.btnBuyWithCoins = BuyButton("btnBuyWithCoins", browser, {-30.0f, 20.0f}, "COINS",
                                       "txtPriceCoins", screen.txtPriceCoins);
    screen.btnBuyWithDiamonds = BuyButton("btnBuyWithDiamonds", browser, {270.0f, 20.0f},
                                          "DIAMONDS", "txtPriceDiamonds", screen.txtPriceDiamonds);
    screen.btnPlay =
        TextButton("btnPlay", browser, kBottom, {600.0f, 20.0f}, {340.0f, 130.0f}, "PLAY", 64);

    const struct {
        const char* name;
        const char* caption;
        engine::Ref<ui::Button> game::CharacterSelection::*field;
    } row[] = {
        {"btnSettings", "SETTINGS", &game::CharacterSelection::btnSettings},
        {"btnShare", "SHARE", &game::CharacterSelection::btnShare},
        {"btnRate", "RATE", &game::CharacterSelection::btnRate},
        {"btnDaimondReward", "FREE COINS", &game::CharacterSelection::btnDaimondReward},
        {"btnMaps", "MAPS", &game::CharacterSelection::btnMaps},
    };
    float x = -640.0f;
    for (const auto& button : row) {
        screen.*button.field =
            TextButton(button.name, root, kBottom, {x, 10.0f}, {300.0f, 80.0f}, button.caption, 36);
        x += 320.0f;
    }
    return root;
}

// A mission-group button: the group's name, and its highlight along its bottom edge.
engine::GameObject& BuildMissionGroupButton() {
    engine::GameObject& root = engine::Templates::Create("MissionGroupButton");
    ui::RectTransform& rect = ui::RequireRect(root);
    rect.SetSizeDelta({600.0f, 130.0f});
    ui::Image& face = root.AddComponent<ui::Image>();
    face.SetColor(kButtonColor);
    ui::Button& button = root.AddComponent<ui::Button>();
    button.SetTargetGraphic(face);
    game::MissionGroupController& controller = root.AddComponent<game::MissionGroupController>();
    controller.txtName = Label("txtName", root, kCentre, {0.0f, 0.0f}, {580.0f, 110.0f}, "", 60);
    ui::Image& marker =
        Panel("selectedImage", root, kBottom, {0.0f, -22.0f}, {600.0f, 16.0f}, kTextColor);
    marker.SetRaycastTarget(false);
    controller.selectedImage = marker.gameObject();
    return root;
}

// A map button of the map list: picture, name, and the lock of a locked map.
engine::GameObject& BuildMapButton() {
    engine::GameObject& root = engine::Templates::Create("MapButton");
    ui::RectTransform& rect = ui::RequireRect(root);
    rect.Stretch();
    ui::Image& face = root.AddComponent<ui::Image>();
    face.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    ui::Button& button = root.AddComponent<ui::Button>();
    button.SetTargetGraphic(face);
    game::MapBtnController& controller = root.AddComponent<game::MapBtnController>();
    controller.Name = Label("Name", root, kBottom, {0.0f, 10.0f}, {440.0f, 70.0f}, "", 40);
    ui::Image& lock = Panel("lockImage", root, kCentre, {0.0f, 30.0f}, {120.0f, 120.0f},
                            {1.0f, 1.0f, 1.0f, 1.0f});
    lock.SetSprite("ui/lock");
    lock.SetRaycastTarget(false);
    controller.lockImage = lock.gameObject();
    return root;
}

engine::GameObject& BuildMapScreen(const game::MapsData& campaign,
                                   const game::MissionEconomy& economy) {
    engine::GameObject& root = Window("MapManager", 3);
    game::MapManager& screen = root.AddComponent<game::MapManager>();
    screen.survivalKillGold = economy.survivalKillGold;
    // Over the animal selection screen, which stays open underneath.
    Backdrop("Background", root, {0.07f, 0.09f, 0.08f, 1.0f});
    screen.missionGroupPrefab = BuildMissionGroupButton();
    screen.missionMapPrefab = BuildMapButton();

    engine::GameObject& missions =
        Rect("winMissions", root, kCentre, {0.0f, -60.0f}, {1600.0f, 760.0f}).gameObject();
    screen.winMissions = missions;
    screen.btnMapBack =
        TextButton("btnMapBack", missions, kTopLeft, {0.0f, 0.0f}, {100.0f, 90.0f}, "<");
    screen.MapSelect =
        Label("MapSelect", missions, kTopLeft, {110.0f, 0.0f}, {580.0f, 90.0f}, "", 52);
    screen.btnMapNext =
        TextButton("btnMapNext", missions, kTopLeft, {700.0f, 0.0f}, {100.0f, 90.0f}, ">");
    TextButton("btnMapList", missions, kTopRight, {0.0f, 0.0f}, {360.0f, 90.0f}, "ALL MAPS")
        .onClick.AddListener(&screen, &game::MapManager::ShowMapList);

    // The group buttons stand in a column on the left.
    std::size_t groups = 0;
    for (const game::Maps& map : campaign.maps) {
        groups = std::max(groups, map.missionGroups.size());
    }
    engine::GameObject& column =
        Rect("missionGroupParent", missions, kTopLeft, {0.0f, -110.0f}, {800.0f, 650.0f})
            .gameObject();
    screen.missionGroupParent = column.transform();
    const float step = groups > 0 ? std::min(150.0f, 650.0f / static_cast<float>(groups)) : 0.0f;
    for (std::size_t i = 0; i < groups; ++i) {
        screen.missionGroupPosition.emplace_back(
            Rect("GroupPlace" + std::to_string(i), column, kTop,
                 {0.0f, -step * static_cast<float>(i) - step * 0.5f + 65.0f * 0.6f}, {0.0f, 0.0f})
                .transform());
    }

    engine::GameObject& detail =
        Panel("MissionDetail", missions, kTopRight, {0.0f, -110.0f}, {760.0f, 520.0f}).gameObject();
    screen.MissionDetail = detail;
    screen.txtMissionHeader =
        Label("txtMissionHeader", detail, kTop, {0.0f, -20.0f}, {720.0f, 70.0f}, "", 52);
    screen.txtMissionObjective = Label("txtMissionObjective", detail, kTop, {0.0f, -100.0f},
                                       {720.0f, 100.0f}, "", 34, ui::TextAnchor::UpperLeft, true);
    screen.MissionDescription = Label("MissionDescription", detail, kTop, {0.0f, -210.0f},
                                      {720.0f, 150.0f}, "", 30, ui::TextAnchor::UpperLeft, true);
    Label("CoinsCaption", detail, kBottomLeft, {20.0f, 110.0f}, {200.0f, 50.0f}, "Coins", 34,
          ui::TextAnchor::MiddleLeft);
    screen.txtRewardCoins = Label("txtRewardCoins", detail, kBottomLeft, {220.0f, 110.0f},
                                  {150.0f, 50.0f}, "0", 34, ui::TextAnchor::MiddleLeft);
    Label("DiamondsCaption", detail, kBottomLeft, {380.0f, 110.0f}, {200.0f, 50.0f}, "Diamonds", 34,
          ui::TextAnchor::MiddleLeft);
    screen.txtRewardDiamonds = Label("txtRewardDiamonds", detail, kBottomLeft, {590.0f, 110.0f},
                                     {150.0f, 50.0f}, "0", 34, ui::TextAnchor::MiddleLeft);
    screen.btnLevelBack =
        TextButton("btnLevelBack", detail, kBottom, {-200.0f, 15.0f}, {100.0f, 80.0f}, "<");
    screen.LevelNumberText =
        Label("LevelNumberText", detail, kBottom, {0.0f, 15.0f}, {240.0f, 80.0f}, "1/1", 44);
    screen.btnLevelNext =
        TextButton("btnLevelNext", detail, kBottom, {200.0f, 15.0f}, {100.0f, 80.0f}, ">");

    engine::GameObject& mode =
        Panel("ModeDetail", missions, kTopRight, {0.0f, -110.0f}, {760.0f, 520.0f}).gameObject();
    screen.ModeDetail = mode;
    screen.txtmodeObjective =
        Label("txtmodeObjective", mode, kTop, {0.0f, -20.0f}, {720.0f, 70.0f}, "", 52);
    screen.txtmodeDescription = Label("txtmodeDescription", mode, kTop, {0.0f, -120.0f},
                                      {720.0f, 160.0f}, "", 36, ui::TextAnchor::UpperLeft, true);
    screen.txtSurvivalCoins =
        Label("txtSurvivalCoins", mode, kBottom, {0.0f, 40.0f}, {720.0f, 70.0f}, "", 44);
    mode.SetActive(false);

    screen.btnStart = TextButton("btnStart", missions, kBottomRight, {-150.0f, 0.0f},
                                 {460.0f, 110.0f}, "START", 56);
    screen.btnDaimondReward = TextButton("btnDaimondReward", missions, kBottomRight,
                                         {-630.0f, 0.0f}, {340.0f, 110.0f}, "FREE DIAMONDS", 36);

    // The map list: one place per map, side by side.
    engine::GameObject& list =
        Rect("winMaps", root, kCentre, {0.0f, -60.0f}, {1600.0f, 760.0f}).gameObject();
    screen.winMaps = list;
    Label("Title", list, kTop, {0.0f, 0.0f}, {1000.0f, 90.0f}, "Choose a map", 60);
    const std::size_t maps = campaign.maps.size();
    const float width = maps > 0 ? std::min(480.0f, 1560.0f / static_cast<float>(maps)) : 0.0f;
    for (std::size_t i = 0; i < maps; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(maps - 1) * 0.5f) * width;
        screen.missionMapPosition.emplace_back(Rect("MapPlace" + std::to_string(i), list, kCentre,
                                                    {x, -40.0f}, {width - 30.0f, 480.0f})
                                                   .transform());
    }
    list.SetActive(false);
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
    return MenuTemplates({Campaign(), catalogue, Profile(), Skills(), Economy()});
}

const MenuWindows& MenuTemplates(const MenuAssets& assets) {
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
    windows.topPanel = BuildTopPanel(assets.catalogue);
    for (const game::Characters& animal : assets.catalogue.characters) {
        engine::GameObject& model = engine::Templates::Create(animal.name);
        model.AddComponent<engine::render::MeshRenderer>().mesh = animal.characterObject;
        model.AddComponent<engine::render::CreatureAnimator>();
        windows.models.emplace_back(model);
    }
    windows.characterSelection = BuildCharacterSelection(assets, *windows.settings, windows.models);
    windows.mapSelection = BuildMapScreen(assets.campaign, assets.economy.mission);
    windows.loading = BuildLoading();
    return windows;
}

}  // namespace content
