#include "content/screen_contracts.h"

#include <algorithm>

#include "engine/core/assert.h"

namespace content {
namespace {

using K = PartKind;

// Each `path` of `names` as a part of that kind.
std::vector<ScreenPart> Parts(std::initializer_list<const char*> names, PartKind kind,
                              std::vector<ScreenPart> more = {}) {
    std::vector<ScreenPart> parts;
    for (const char* name : names) {
        parts.push_back({name, kind});
    }
    parts.insert(parts.end(), more.begin(), more.end());
    return parts;
}

std::vector<ScreenPart> Joined(std::initializer_list<std::vector<ScreenPart>> lists) {
    std::vector<ScreenPart> parts;
    for (const auto& list : lists) {
        parts.insert(parts.end(), list.begin(), list.end());
    }
    return parts;
}

// An upgrade row of the attributes panel: its level, its price and its plus button.
std::vector<ScreenPart> UpgradeRow(const std::string& row, const std::string& level) {
    return {{row, K::Object},
            {row + "/" + level, K::Text},
            {row + "/txtPrice", K::Text},
            {row + "/btnPlus", K::Button}};
}

// The labels and stars of a mission window, with its buttons.
std::vector<ScreenPart> MissionWindow(std::initializer_list<const char*> buttons) {
    return Joined({Parts({"txtGold", "txtDiamond", "txtKills", "txtReward"}, K::Text),
                   Parts(buttons, K::Button), Parts({"Star0", "Star1", "Star2"}, K::Image)});
}

std::vector<ScreenContract> MakeContracts() {
    return {
        {"splash", true, Parts({"loadingSlider"}, K::Slider), {}, {}},
        {"main_menu",
         true,
         Joined({Parts({"CoinText", "DiamondsText"}, K::Text), Parts({"Privacypolicy"}, K::Object),
                 Parts({"btnPlay", "btnExit", "btnAccept", "btnDecline"}, K::Button)}),
         {"Play", "OnExitClick", "AcceptPrivacy", "Decline"},
         {}},
        {"exit_dialog", true, Parts({"btnYes", "btnNo"}, K::Button), {}, {}},
        {"settings",
         true,
         Joined({Parts({"MusicSlider", "ClikSoundSlider"}, K::Slider),
                 Parts({"btnBack",
                        "btnPreviousQuality",
                        "btnNextQuality",
                        "btnTabGeneral",
                        "btnTabControls",
                        "btnPreviousWindowMode",
                        "btnNextWindowMode",
                        "btnPreviousResolution",
                        "btnNextResolution",
                        "btnVsync",
                        "btnPreviousUiScale",
                        "btnNextUiScale",
                        "btnPreviousSensitivity",
                        "btnNextSensitivity",
                        "btnInvertCamera",
                        "btnPreviousLanguage",
                        "btnNextLanguage",
                        "btnResetBindings",
                        "Binding{i}/btnKey0",
                        "Binding{i}/btnKey1",
                        "Binding{i}/btnPad"},
                       K::Button),
                 Parts({"txtWindowMode", "txtResolution", "txtVsync", "txtUiScale",
                        "txtSensitivity", "txtInvertCamera", "txtLanguage", "txtBindingNotice",
                        "Binding{i}/txtAction", "Binding{i}/btnKey0/txtKey0",
                        "Binding{i}/btnKey1/txtKey1", "Binding{i}/btnPad/txtPad"},
                       K::Text),
                 Parts({"selectedQuality0", "selectedQuality1", "selectedQuality2", "winGeneral",
                        "winControls", "selectedGeneral", "selectedControls", "Binding{i}"},
                       K::Object)}),
         {"Previous", "Next", "BackBtn", "ShowGeneral", "ShowControls", "PreviousWindowMode",
          "NextWindowMode", "PreviousResolution", "NextResolution", "ToggleVsync",
          "PreviousUiScale", "NextUiScale", "PreviousSensitivity", "NextSensitivity",
          "ToggleInvertCamera", "PreviousLanguage", "NextLanguage", "ResetBindings"},
         {"actions"}},
        {"top_panel",
         true,
         Joined({Parts({"txtCoins", "txtDiamonds", "txtPlayerName", "txtLevelUpRequiredScore"},
                       K::Text),
                 Parts({"btnBack", "btnGoldReward"}, K::Button),
                 Parts({"imgPlayerProfile"}, K::Image), Parts({"scoreSlider"}, K::Slider)}),
         {"OnBackButtonClick"},
         {}},
        {"character_selection",
         true,
         Joined(
             {Parts({"btnTab0", "btnTab1", "btnTab2", "btnPlay", "btnBuyWithCoins",
                     "btnBuyWithDiamonds", "btnSettings", "btnShare", "btnRate", "btnDaimondReward",
                     "btnMaps", "btnLeft", "btnRight"},
                    K::Button),
              Parts({"selectedCustomization", "selectedAttribute", "selectedSkills",
                     "winCusomization", "winAttribute", "winSkills"},
                    K::Object),
              Parts({"txtPlayerName", "txtPlayerDescription", "txtPriceCoins", "txtPriceDiamonds"},
                    K::Text),
              Parts({"imgCharacter", "imgCharacterProfile"}, K::Image)}),
         {"LeftClick", "RightClick"},
         {}},
        {"attribute_panel",
         false,
         Joined({Parts({"txtPlayerLevel", "txtUserXP", "txtTotalHuntedAnimals", "txtPlayerHealth",
                        "txtDefence", "txtDamage", "txtMovementSpeed", "txtAttackSpeed"},
                       K::Text),
                 UpgradeRow("PlayerHealthManager", "txtcurrentHealth"),
                 UpgradeRow("PlayerDefenceManager", "txtcurrentDefence"),
                 UpgradeRow("PlayerAttackManager", "txtcurrentAttack"),
                 UpgradeRow("PlayerSpeedManager", "txtcurrentSpeed")}),
         {},
         {}},
        {"skills_panel",
         false,
         Joined(
             {Parts({"txtDamagePercent", "txtCoolDownTime", "txtSkillPrice", "txtSkillHeader",
                     "txtSkillDetail", "SkillButton{i}/txtName", "SkillButton{i}/txtDamage",
                     "SkillButton{i}/txtCoolDown", "SkillButton{i}/txtPrice"},
                    K::Text),
              Parts({"SkillButton{i}", "btnBuySkill"}, K::Button),
              Parts({"imgSkill", "SkillButton{i}/imgIcon", "SkillButton{i}/imgLock"}, K::Image)}),
         {"OnSkillBuyClick"},
         {"skills"}},
        {"mission_group_button",
         false,
         Joined({Parts({"MissionGroupButton"}, K::Button), Parts({"txtName"}, K::Text),
                 Parts({"selectedImage"}, K::Object)}),
         {},
         {}},
        {"map_button",
         false,
         Joined({Parts({"MapButton"}, K::Button), Parts({"Name"}, K::Text),
                 Parts({"lockImage"}, K::Object)}),
         {},
         {}},
        {"map_screen",
         true,
         Joined({Parts({"winMaps", "winMissions", "MissionDetail", "ModeDetail",
                        "missionGroupParent", "GroupPlace{i}", "MapPlace{i}"},
                       K::Object),
                 Parts({"btnMapBack", "btnMapNext", "btnLevelBack", "btnLevelNext", "btnStart",
                        "btnDaimondReward", "btnMapList"},
                       K::Button),
                 Parts({"txtMissionHeader", "txtMissionObjective", "txtRewardCoins",
                        "txtRewardDiamonds", "MapSelect", "LevelNumberText", "MissionDescription",
                        "txtSurvivalCoins", "txtmodeDescription", "txtmodeObjective"},
                       K::Text)}),
         {"ShowMapList"},
         {"missionGroups", "maps"}},
        {"loading", true, Parts({"loadingSlider"}, K::Slider), {}, {}},
        {"win_pause",
         true,
         Joined({MissionWindow({"btnResume", "btnRetart", "btnHome", "btnSettings"}),
                 Parts({"txtControls"}, K::Text)}),
         {},
         {}},
        {"win_level_up",
         true,
         MissionWindow({"btnNext", "btnRetart", "btnHome", "btnDouble"}),
         {},
         {}},
        {"win_level_failed", true, MissionWindow({"btnRetart", "btnHome", "btnSkip"}), {}, {}},
        {"hud",
         true,
         Joined({Parts({"imgPlayer"}, K::Image),
                 Parts({"txtPlayerName", "txtPlayerLevel", "txtHealth", "txtnextLevel", "txtCoins",
                        "txtDiamonds"},
                       K::Text),
                 Parts({"healthSlider", "nextLevelSlider"}, K::Slider),
                 Parts({"btnPause"}, K::Button), Parts({"miniMap"}, K::Object)}),
         {},
         {}},
        {"radar",
         false,
         Joined({Parts({"Radar", "MarkerGroup"}, K::Object),
                 Parts({"InnerMap", "MapArrow"}, K::Image)}),
         {},
         {}},
        {"briefing",
         true,
         Joined({Parts({"DailogText", "txtObjective"}, K::Text),
                 Parts({"btnCloseBriefing"}, K::Button)}),
         {"CloseDailoge"},
         {}},
        {"touch_controls",
         true,
         Joined({Parts({"stick"}, K::Image), Parts({"btnAttack"}, K::Button)}),
         {"AttacksoundPlay"},
         {}},
        {"target_icons", true, Parts({"AiImagePosition{i}"}, K::Object), {}, {}},
        {"target_icon", false, Parts({"AiImage"}, K::Image), {}, {}},
        {"hit_effect",
         true,
         Parts({"AttackAffect", "HurtVignette", "LowHealthPulse"}, K::Image),
         {},
         {}},
        {"hunt_notices",
         true,
         Joined({Parts({"staminaSlider"}, K::Slider), Parts({"KillNotice", "HintPanel"}, K::Object),
                 Parts({"txtKillNotice", "txtHint"}, K::Text)}),
         {},
         {}},
        {"level_up_notice",
         true,
         Joined({Parts({"LevelUpNotice"}, K::Object), Parts({"txtLevelUpNotice"}, K::Text)}),
         {},
         {}},
        {"creature_health_bar", true, Parts({"HealthBAr"}, K::Slider), {}, {}},
        {"skill_bar",
         false,
         Joined(
             {Parts({"SkillSlot{i}"}, K::Button),
              Parts({"SkillSlot{i}/imgActive", "SkillSlot{i}/imgCoolDown", "SkillSlot{i}/imgLock"},
                    K::Image),
              Parts({"SkillSlot{i}/txtCoolDown", "SkillSlot{i}/txtKey"}, K::Text)}),
         {},
         {"skills"}},
        {"toast", true, Parts({"Text"}, K::Text), {}, {}},
        {"advert_overlay",
         true,
         Joined(
             {Parts({"txtTitle", "txtCountdown"}, K::Text), Parts({"btnCloseAdvert"}, K::Button)}),
         {},
         {}},
        {"spawn_id_panel",
         true,
         Joined({Parts({"VornInputText"}, K::Text), Parts({"InputField"}, K::InputField),
                 Parts({"btnSpawn"}, K::Button)}),
         {},
         {}},
    };
}

}  // namespace

bool ScreenContract::Declares(std::string_view path) const {
    return std::any_of(parts.begin(), parts.end(),
                       [path](const ScreenPart& part) { return part.path == path; });
}

bool ScreenContract::Answers(std::string_view action) const {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

const std::vector<ScreenContract>& ScreenContracts() {
    static const std::vector<ScreenContract> contracts = MakeContracts();
    return contracts;
}

const ScreenContract& ContractOf(std::string_view screen) {
    const auto& contracts = ScreenContracts();
    const auto found =
        std::find_if(contracts.begin(), contracts.end(),
                     [screen](const ScreenContract& contract) { return contract.name == screen; });
    KESTROVA_ASSERT(found != contracts.end(), "no screen of that name");
    return *found;
}

}  // namespace content
