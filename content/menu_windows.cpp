#include "content/menu_windows.h"

#include <algorithm>
#include <string>

#include "content/game_content.h"
#include "content/gameplay_scene_name.h"
#include "content/menu_showcase.h"
#include "content/options_loader.h"
#include "content/screen_builder.h"
#include "content/upgrade_panels.h"
#include "engine/core/template.h"
#include "engine/render/creature_animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/campaign/maps_data.h"
#include "game/frontend/binding_slot.h"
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

engine::GameObject& BuildMainMenu() {
    const BuiltScreen screen = BuildScreen("main_menu", {});
    game::MainMenu& menu = screen.root().AddComponent<game::MainMenu>();
    menu.CoinText = screen.Get<ui::Text>("CoinText");
    menu.DiamondsText = screen.Get<ui::Text>("DiamondsText");
    // Over the menu's buttons, so nothing behind it can be pressed until it is answered.
    menu.Privacypolicy = screen.Find("Privacypolicy");
    screen.OnClick("Play", menu, &game::MainMenu::Play);
    screen.OnClick("OnExitClick", menu, &game::MainMenu::OnExitClick);
    screen.OnClick("AcceptPrivacy", menu, &game::MainMenu::AcceptPrivacy);
    screen.OnClick("Decline", menu, &game::MainMenu::Decline);
    return screen.root();
}

engine::GameObject& BuildExitDialog() {
    const BuiltScreen screen = BuildScreen("exit_dialog", {});
    game::ExitManager& dialog = screen.root().AddComponent<game::ExitManager>();
    dialog.btnYes = screen.Get<ui::Button>("btnYes");
    dialog.btnNo = screen.Get<ui::Button>("btnNo");
    return screen.root();
}

engine::GameObject& BuildSettings() {
    const OptionsContent& options = Options();
    const int actions = static_cast<int>(options.defaults.bindings.size());
    const BuiltScreen screen = BuildScreen("settings", {}, {{"actions", actions}});
    // Whatever UI scale the player picks here, this window stays on the screen to undo it.
    screen.root().GetComponent<ui::Canvas>()->SetFollowsUserScale(false);
    game::SettingsManager& settings = screen.root().AddComponent<game::SettingsManager>();
    settings.MusicSlider = screen.Get<ui::Slider>("MusicSlider");
    settings.MusicSlider->onValueChanged.AddListener(&settings,
                                                     &game::SettingsManager::ChangeBGVolume);
    settings.ClikSoundSlider = screen.Get<ui::Slider>("ClikSoundSlider");
    settings.ClikSoundSlider->onValueChanged.AddListener(&settings,
                                                         &game::SettingsManager::ChangeVolume);
    // One marker for each quality level, lowest first.
    for (const char* marker : {"selectedQuality0", "selectedQuality1", "selectedQuality2"}) {
        settings.selectedQuality.emplace_back(screen.Find(marker));
    }
    settings.btnBack = screen.Get<ui::Button>("btnBack");
    settings.txtWindowMode = screen.Get<ui::Text>("txtWindowMode");
    settings.txtResolution = screen.Get<ui::Text>("txtResolution");
    settings.txtVsync = screen.Get<ui::Text>("txtVsync");
    settings.txtUiScale = screen.Get<ui::Text>("txtUiScale");
    settings.txtSensitivity = screen.Get<ui::Text>("txtSensitivity");
    settings.txtInvertCamera = screen.Get<ui::Text>("txtInvertCamera");
    settings.txtLanguage = screen.Get<ui::Text>("txtLanguage");
    settings.txtBindingNotice = screen.Get<ui::Text>("txtBindingNotice");
    settings.winGeneral = screen.Find("winGeneral");
    settings.winControls = screen.Find("winControls");
    settings.selectedGeneral = screen.Find("selectedGeneral");
    settings.selectedControls = screen.Find("selectedControls");
    settings.resolutions = options.resolutions;
    settings.uiScales = options.uiScales;
    settings.sensitivities = options.sensitivities;
    settings.languages = options.languages;
    settings.actionTexts = options.actionTexts;
    int row = 0;
    for (engine::GameObject* element : screen.Elements("Binding{i}")) {
        game::SettingsManager::BindingRow& shown = settings.bindingRows.emplace_back();
        shown.txtAction = screen.GetIn<ui::Text>("Binding{i}", *element, "txtAction");
        const struct {
            const char* button;
            const char* text;
        } slots[] = {{"btnKey0", "txtKey0"}, {"btnKey1", "txtKey1"}, {"btnPad", "txtPad"}};
        for (int slot = 0; slot < 3; ++slot) {
            ui::Button& button =
                screen.GetIn<ui::Button>("Binding{i}", *element, slots[slot].button);
            game::BindingSlot& binding = button.gameObject().AddComponent<game::BindingSlot>();
            binding.row = row;
            binding.slot = slot;
            binding.window = settings;
            button.onClick.AddListener(&binding, &game::BindingSlot::Click);
            shown.slots.emplace_back(screen.GetIn<ui::Text>(
                "Binding{i}", *element, std::string(slots[slot].button) + "/" + slots[slot].text));
        }
        ++row;
    }
    using M = game::SettingsManager;
    const std::pair<const char*, void (M::*)()> clicks[] = {
        {"Previous", &M::Previous},
        {"Next", &M::Next},
        {"BackBtn", &M::BackBtn},
        {"ShowGeneral", &M::ShowGeneral},
        {"ShowControls", &M::ShowControls},
        {"PreviousWindowMode", &M::PreviousWindowMode},
        {"NextWindowMode", &M::NextWindowMode},
        {"PreviousResolution", &M::PreviousResolution},
        {"NextResolution", &M::NextResolution},
        {"ToggleVsync", &M::ToggleVsync},
        {"PreviousUiScale", &M::PreviousUiScale},
        {"NextUiScale", &M::NextUiScale},
        {"PreviousSensitivity", &M::PreviousSensitivity},
        {"NextSensitivity", &M::NextSensitivity},
        {"ToggleInvertCamera", &M::ToggleInvertCamera},
        {"PreviousLanguage", &M::PreviousLanguage},
        {"NextLanguage", &M::NextLanguage},
        {"ResetBindings", &M::ResetBindings},
    };
    for (const auto& [action, handler] : clicks) {
        screen.OnClick(action, settings, handler);
    }
    return screen.root();
}

engine::GameObject& BuildTopPanel(game::CharactersData& catalogue) {
    const BuiltScreen screen = BuildScreen("top_panel", {});
    game::TopPanelController& panel = screen.root().AddComponent<game::TopPanelController>();
    panel.charactersData = catalogue;
    panel.btnBack = screen.Get<ui::Button>("btnBack");
    panel.imgPlayerProfile = screen.Get<ui::Image>("imgPlayerProfile");
    panel.txtPlayerName = screen.Get<ui::Text>("txtPlayerName");
    panel.scoreSlider = screen.Get<ui::Slider>("scoreSlider");
    panel.txtLevelUpRequiredScore = screen.Get<ui::Text>("txtLevelUpRequiredScore");
    panel.txtDiamonds = screen.Get<ui::Text>("txtDiamonds");
    panel.txtCoins = screen.Get<ui::Text>("txtCoins");
    panel.btnGoldReward = screen.Get<ui::Button>("btnGoldReward");
    screen.OnClick("OnBackButtonClick", panel, &game::TopPanelController::OnBackButtonClick);
    return screen.root();
}

engine::GameObject& BuildCharacterSelection(
    const MenuAssets& assets, engine::GameObject& settingsWindow,
    const std::vector<engine::Ref<engine::GameObject>>& models) {
    const BuiltScreen screen = BuildScreen("character_selection", {});
    engine::GameObject& root = screen.root();
    game::CharacterSelection& selection = root.AddComponent<game::CharacterSelection>();
    selection.charactersData = assets.catalogue;
    selection.characterModels = models;
    selection.winSettings = settingsWindow;
    // The stage stands behind every widget of the screen.
    engine::GameObject& stage = engine::Templates::Create("mainCamera", root.transform());
    stage.transform().SetSiblingIndex(0);
    BuildSelectionStage(stage);
    selection.mainCamera = stage;

    const struct {
        const char* header;
        const char* marker;
        engine::Ref<engine::GameObject> game::CharacterSelection::*field;
    } tabs[] = {
        {"btnTab0", "selectedCustomization", &game::CharacterSelection::selectedCustomization},
        {"btnTab1", "selectedAttribute", &game::CharacterSelection::selectedAttribute},
        {"btnTab2", "selectedSkills", &game::CharacterSelection::selectedSkills},
    };
    for (int i = 0; i < 3; ++i) {
        ui::Button& header = screen.Get<ui::Button>(tabs[i].header);
        game::TabButton& tab = header.gameObject().AddComponent<game::TabButton>();
        tab.tab = i;
        tab.screen = selection;
        header.onClick.AddListener(&tab, &game::TabButton::Click);
        selection.*tabs[i].field = screen.Find(tabs[i].marker);
    }

    // The three tabs share one area; only the open one is shown.
    selection.winCusomization = screen.Find("winCusomization");
    engine::GameObject& attributes = screen.Find("winAttribute");
    BuildAttributePanel(attributes.transform(), assets.economy.upgrades);
    selection.winAttribute = attributes;
    engine::GameObject& skills = screen.Find("winSkills");
    BuildSkillsPanel(skills.transform(), assets.skills, assets.profile);
    selection.winSkills = skills;

    screen.OnClick("LeftClick", selection, &game::CharacterSelection::LeftClick);
    screen.OnClick("RightClick", selection, &game::CharacterSelection::RightClick);
    selection.imgCharacter = screen.Get<ui::Image>("imgCharacter");
    selection.imgCharacterProfile = screen.Get<ui::Image>("imgCharacterProfile");
    selection.txtPlayerName = screen.Get<ui::Text>("txtPlayerName");
    selection.txtPlayerDescription = screen.Get<ui::Text>("txtPlayerDescription");
    selection.btnBuyWithCoins = screen.Get<ui::Button>("btnBuyWithCoins");
    selection.txtPriceCoins = screen.Get<ui::Text>("txtPriceCoins");
    selection.btnBuyWithDiamonds = screen.Get<ui::Button>("btnBuyWithDiamonds");
    selection.txtPriceDiamonds = screen.Get<ui::Text>("txtPriceDiamonds");
    selection.btnPlay = screen.Get<ui::Button>("btnPlay");
    selection.btnSettings = screen.Get<ui::Button>("btnSettings");
    selection.btnShare = screen.Get<ui::Button>("btnShare");
    selection.btnRate = screen.Get<ui::Button>("btnRate");
    selection.btnDaimondReward = screen.Get<ui::Button>("btnDaimondReward");
    selection.btnMaps = screen.Get<ui::Button>("btnMaps");
    return root;
}

// A mission-group button: the group's name, and its highlight along its bottom edge.
engine::GameObject& BuildMissionGroupButton() {
    const BuiltScreen screen = BuildScreen("mission_group_button", {});
    game::MissionGroupController& controller =
        screen.root().AddComponent<game::MissionGroupController>();
    controller.txtName = screen.Get<ui::Text>("txtName");
    controller.selectedImage = screen.Find("selectedImage");
    return screen.root();
}

// A map button of the map list: picture, name, and the lock of a locked map.
engine::GameObject& BuildMapButton() {
    const BuiltScreen screen = BuildScreen("map_button", {});
    game::MapBtnController& controller = screen.root().AddComponent<game::MapBtnController>();
    controller.Name = screen.Get<ui::Text>("Name");
    controller.lockImage = screen.Find("lockImage");
    return screen.root();
}

engine::GameObject& BuildMapScreen(const game::MapsData& campaign,
                                   const game::MissionEconomy& economy) {
    // The group buttons stand in a column with a place for each group of the map with the most.
    std::size_t groups = 0;
    for (const game::Maps& map : campaign.maps) {
        groups = std::max(groups, map.missionGroups.size());
    }
    const BuiltScreen screen = BuildScreen("map_screen", {},
                                           {{"missionGroups", static_cast<int>(groups)},
                                            {"maps", static_cast<int>(campaign.maps.size())}});
    // Over the animal selection screen, which stays open underneath.
    game::MapManager& maps = screen.root().AddComponent<game::MapManager>();
    maps.survivalKillGold = economy.survivalKillGold;
    maps.missionGroupPrefab = BuildMissionGroupButton();
    maps.missionMapPrefab = BuildMapButton();

    maps.winMissions = screen.Find("winMissions");
    maps.btnMapBack = screen.Get<ui::Button>("btnMapBack");
    maps.MapSelect = screen.Get<ui::Text>("MapSelect");
    maps.btnMapNext = screen.Get<ui::Button>("btnMapNext");
    screen.OnClick("ShowMapList", maps, &game::MapManager::ShowMapList);
    maps.missionGroupParent = screen.Find("missionGroupParent").transform();
    for (engine::GameObject* place : screen.Elements("GroupPlace{i}")) {
        maps.missionGroupPosition.emplace_back(place->transform());
    }

    maps.MissionDetail = screen.Find("MissionDetail");
    maps.txtMissionHeader = screen.Get<ui::Text>("txtMissionHeader");
    maps.txtMissionObjective = screen.Get<ui::Text>("txtMissionObjective");
    maps.MissionDescription = screen.Get<ui::Text>("MissionDescription");
    maps.txtRewardCoins = screen.Get<ui::Text>("txtRewardCoins");
    maps.txtRewardDiamonds = screen.Get<ui::Text>("txtRewardDiamonds");
    maps.btnLevelBack = screen.Get<ui::Button>("btnLevelBack");
    maps.LevelNumberText = screen.Get<ui::Text>("LevelNumberText");
    maps.btnLevelNext = screen.Get<ui::Button>("btnLevelNext");

    maps.ModeDetail = screen.Find("ModeDetail");
    maps.txtmodeObjective = screen.Get<ui::Text>("txtmodeObjective");
    maps.txtmodeDescription = screen.Get<ui::Text>("txtmodeDescription");
    maps.txtSurvivalCoins = screen.Get<ui::Text>("txtSurvivalCoins");

    maps.btnStart = screen.Get<ui::Button>("btnStart");
    maps.btnDaimondReward = screen.Get<ui::Button>("btnDaimondReward");

    // The map list: one place per map.
    maps.winMaps = screen.Find("winMaps");
    for (engine::GameObject* place : screen.Elements("MapPlace{i}")) {
        maps.missionMapPosition.emplace_back(place->transform());
    }
    return screen.root();
}

engine::GameObject& BuildLoading() {
    const BuiltScreen screen = BuildScreen("loading", {});
    game::Loading& loading = screen.root().AddComponent<game::Loading>();
    loading.nextSceneToLoad = kGameplayScene;
    loading.loadingSlider = screen.Get<ui::Slider>("loadingSlider");
    return screen.root();
}

}  // namespace

engine::GameObject& SettingsWindow() {
    // Templates end with their engine context, and the Ref reads false then.
    static engine::Ref<engine::GameObject> window;
    if (!window) {
        window = BuildSettings();
    }
    return *window;
}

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
    windows.settings = SettingsWindow();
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
