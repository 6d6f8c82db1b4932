#include "game/gameplay/game_play.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/texts.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/adverts/ads_manager.h"
#include "game/common/balance.h"
#include "game/common/sound_names.h"
#include "game/gameplay/ai_animal_controler.h"
#include "game/gameplay/game_play_ui_handler.h"
#include "game/gameplay/hunt_music.h"
#include "game/gameplay/hunt_notices.h"
#include "game/gameplay/player_feedback.h"
#include "game/gameplay/popup_handler.h"
#include "game/state/effect_sound.h"
#include "game/state/global_value.h"
#include "game/state/stored_step.h"
#include "packages/animal_controller/animal_controller.h"

namespace game {
namespace {

// Both callers pass the window template and instantiate it afterwards, so the new window is
// created with these texts already in place. A missing window, popup or label is skipped.
void WriteResultLabels(const engine::Ref<engine::GameObject>& window, const std::string& gold,
                       const std::string& diamond, const std::string& kills,
                       const std::string& reward) {
    if (!window) {
        return;
    }
    const auto popup = window->GetComponent<PopupHandler>();
    if (!popup) {
        return;
    }
    const auto write = [](const engine::Ref<engine::ui::Text>& label, const std::string& text) {
        if (label) {
            label->SetText(text);
        }
    };
    write(popup->txtGold, gold);
    write(popup->txtDiamond, diamond);
    write(popup->txtKills, kills);
    write(popup->txtReward, reward);
}

void ShowMiniMap(bool show) {
    GamePlayUIHandler& hud = GamePlayUIHandler::Instance();
    if (hud.miniMap) {
        hud.miniMap->SetActive(show);
    }
}

// The mission the advert rewards act on: the live controller, if any.
MissionRewards* LiveMission() {
    // The search runs on each call, so after a scene reload the adverts reach the new controller
    // instead of holding a pointer to the old one.
    return engine::FindObjectOfType<GamePlay>().get();
}

// An empty list counts as completed, since all_of is true when there is nothing to test.
bool AllCompleted(const std::vector<Missions>& missions) {
    return std::all_of(missions.begin(), missions.end(),
                       [](const Missions& m) { return m.Completed; });
}

}  // namespace

void GamePlay::Awake() {
    Singleton::Awake();
    eventHandlerMaps = engine::FindObjectOfType<EventHandlerMaps>();
    playerDataManager = engine::FindObjectOfType<PlayerDataManager>();
    coinManager = engine::FindObjectOfType<CoinManager>();
    diamondManager = engine::FindObjectOfType<DiamondManager>();
    // The time scale is global and outlives a scene, so a pause or slow motion left by an earlier
    // one is cleared here.
    engine::Time::SetTimeScale(1.0f);
    if (AdsManager::Instence) {
        AdsManager::Instence->missionController = &LiveMission;
    }
    // All three selections must exist, or both played pointers stay null and ActiveMission returns
    // null. Ids serve as positions in the lists, and at() throws on one out of range. The pointers
    // refer into mapsData's vectors, so those must not be resized while the scene runs.
    if (mapsData && eventHandlerMaps && eventHandlerMaps->ActiveMap() != nullptr &&
        eventHandlerMaps->ActiveMissionGroup() != nullptr &&
        eventHandlerMaps->ActiveMission() != nullptr) {
        Maps& map = mapsData->maps.at(static_cast<std::size_t>(eventHandlerMaps->ActiveMap()->Id));
        playedGroup = &map.missionGroups.at(
            static_cast<std::size_t>(eventHandlerMaps->ActiveMissionGroup()->Id));
        playedMission = &playedGroup->missions.at(
            static_cast<std::size_t>(eventHandlerMaps->ActiveMission()->Id));
    }
}

void GamePlay::Start() {
    // The animal comes before the HUD because playerReady needs both.
    InitPlayer(PlayedCharacter());
    if (winTopGamePlay) {
        engine::GameObject& hud = engine::Instantiate(*winTopGamePlay);
        if (playerReady && player) {
            playerReady(*player, hud);
        }
    }
    if (BGSound) {
        BGSound->SetVolume(GlobalValue::BgVolume());
    }
    if (AttackSound) {
        AttackSound->SetVolume(GlobalValue::SoundVolume());
    }
    Missions* mission = ActiveMission();
    // A story mission's rewards are loaded now and paid on success. Survival skips this, so its
    // earnings start from zero and grow in Totalkills.
    if (mission != nullptr && !IsSurvival()) {
        Gold = mission->rewardCoins;
        Daimond = mission->rewardDiamond;
        RewardXp = mission->rewardXP;
    }
    AiSpawnImage.assign(mission != nullptr ? mission->animals.size() : 0, nullptr);
}

int GamePlay::PlayedCharacter() const {
    const int index = GlobalValue::CurrentPlayer();
    const bool known = playersData && index >= 0 &&
                       static_cast<std::size_t>(index) < playersData->characters.size();
    return known ? index : 0;
}

void GamePlay::InitPlayer(int index) {
    if (index != GlobalValue::CurrentPlayer()) {
        engine::Debug::LogError("CurrentPlayer " + std::to_string(GlobalValue::CurrentPlayer()) +
                                " is no animal of the catalogue; playing animal " +
                                std::to_string(index));
    }
    const bool known = playersData && index >= 0 &&
                       static_cast<std::size_t>(index) < playersData->characters.size();
    engine::GameObject* model =
        known && models
            ? models->Find(playersData->characters[static_cast<std::size_t>(index)].characterObject)
            : nullptr;
    if (model != nullptr) {
        const glm::vec3 at = playerPos ? playerPos->position() : glm::vec3(0.0f);
        const glm::quat facing = playerPos ? playerPos->rotation() : glm::quat(1, 0, 0, 0);
        player = engine::Ref<engine::GameObject>(engine::Instantiate(*model, at, facing));
        if (const auto controller =
                player->GetComponentInChildren<animal_controller::AnimalController>(true)) {
            const PlayerData& data = *PlayerDataManager::Instance().playerData;
            const Player& profile = data.player;
            const Player& start = data.startingPlayer;
            controller->damageScale =
                1.0f +
                static_cast<float>(profile.maxDamage - start.maxDamage) * tuning.damagePerPoint;
            controller->speedScale =
                1.0f + (profile.maxMovementSpeed - start.maxMovementSpeed) * tuning.speedPerPoint;
            controller->attackRateScale =
                1.0f + (profile.maxAttackSpeed - start.maxAttackSpeed) * tuning.attackRatePerPoint;
        }
    }
    if (DailogText) {
        Missions* mission = ActiveMission();
        DailogText->SetText(mission != nullptr ? mission->Description : std::string());
    }
    if (txtObjective) {
        txtObjective->SetText(Objective());
    }
    if (DailogCanvas) {
        DailogCanvas->SetActive(true);
    }
}

void GamePlay::CloseDailoge() {
    if (DailogCanvas) {
        DailogCanvas->SetActive(false);
    }
    if (TargetAiCanvas) {
        TargetAiCanvas->SetActive(true);
    }
    if (MObileCanvas) {
        MObileCanvas->SetActive(true);
    }
    ShowMiniMap(true);
    SpawnAi();
    if (const auto music = engine::FindObjectOfType<HuntMusic>()) {
        music->Begin();
    }
    if (const auto voice = player ? player->GetComponent<PlayerFeedback>() : nullptr) {
        voice->Call();
    }
}

std::string GamePlay::Objective() const {
    const Missions* mission = ActiveMission();
    if (mission == nullptr || mission->animals.empty() || IsSurvival()) {
        return {};
    }
    std::vector<std::pair<Animaltype, int>> counts;
    for (const Animals& target : mission->animals) {
        auto found = std::find_if(counts.begin(), counts.end(),
                                  [&](const auto& count) { return count.first == target.type; });
        if (found == counts.end()) {
            counts.emplace_back(target.type, 1);
        } else {
            ++found->second;
        }
    }
    std::string list;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (i > 0) {
            list += engine::Texts::Get(i + 1 == counts.size() ? "list.last" : "list.between");
        }
        const std::string kind = "kind." + std::string(AnimaltypeName(counts[i].first)) +
                                 (counts[i].second == 1 ? ".one" : ".many");
        list += engine::Texts::Format(
            "briefing.target",
            {{"count", std::to_string(counts[i].second)}, {"kind", engine::Texts::Get(kind)}});
    }
    return engine::Texts::Format("briefing.objective", {{"targets", list}});
}

void GamePlay::SpawnAi() {
    if (Vron) {
        Vron->SetActive(true);
    }
    Missions* mission = ActiveMission();
    if (mission == nullptr || Location.empty()) {
        return;
    }
    AiSpawnImage.resize(mission->animals.size());
    for (std::size_t k = 0; k < mission->animals.size(); ++k) {
        Animals& entry = mission->animals[k];
        // The upper bound is exclusive: four points give an index from 0 to 3. Draws are
        // independent, so several creatures may share a point.
        locs = engine::Random::Range(0, static_cast<int>(Location.size()));
        engine::Transform& point = *Location[static_cast<std::size_t>(locs)];
        if (engine::GameObject* model = models ? models->Find(entry.animals) : nullptr) {
            engine::GameObject& creature = engine::Instantiate(*model, &point);
            if (const auto handler = creature.GetComponentInChildren<AiAnimalControler>(true)) {
                handler->isTarget = true;
            }
        }
        engine::Debug::LogError("iss its Debugss??? " + point.name() + " (Transform)");
        // The flag lives in the campaign data rather than in the scene, so a replay has to clear
        // it. Left true, AnimalDead would skip this entry and the mission could not be won.
        entry.iskilled = false;
        // Entry k uses slot k in both lists, which is how AnimalDead finds the icon to hide.
        // Without a position the image stays null.
        if (AiImage && k < AiImagePosition.size() && AiImagePosition[k]) {
            engine::GameObject& icon = engine::Instantiate(*AiImage, AiImagePosition[k].get());
            AiSpawnImage[k] = icon.GetComponent<engine::ui::Image>();
            if (AiSpawnImage[k]) {
                AiSpawnImage[k]->SetSprite(entry.AnimalImage);
            }
        }
    }
}

void GamePlay::AttacksoundPlay() {
    if (AttackSound) {
        AttackSound->Play();
    }
}

// Only adds to the earnings; nothing reaches the wallets yet. With the default economy, three
// kills give 150 coins and 120 experience, paid later by MissionFailed or PayUnpaidEarnings.
void GamePlay::Totalkills() {
    Gold += economy.survivalKillGold;
    RewardXp += economy.survivalKillXp;
}

void GamePlay::MissionSuccess() {
    WriteResultLabels(winLevelUp, std::to_string(Gold), std::to_string(Daimond),
                      std::to_string(DisplayTotalKills), std::to_string(RewardXp));
    // The payment, the experience and kills and the campaign moved on are
    // stored together as the result window opens.
    StoredStep result(StoredStep::Kind::Payout, "mission won", Profile(), nullptr);
    PlayEffectSound(sounds::kWinStinger);
    LevelSystem();
    if (winLevelUp) {
        engine::Instantiate(*winLevelUp);
    }
    UnlockNextLevel();
    result.Commit();
    ShowMiniMap(false);
}

void GamePlay::MissionFailed() {
    if (id != 0) {
        return;
    }
    ShowMiniMap(false);
    PlayEffectSound(sounds::kLoseStinger);
    if (IsSurvival()) {
        WriteResultLabels(winLevelFailed, std::to_string(Gold), "0",
                          std::to_string(DisplayTotalKills), std::to_string(RewardXp));
        StoredStep result(StoredStep::Kind::Payout, "survival run ended", Profile(), nullptr);
        LevelSystem();
    } else if (PlayerData* profile = Profile()) {
        profile->SaveData();  // the kills of a lost mission
    }
    if (winLevelFailed) {
        engine::Instantiate(*winLevelFailed);
    }
    id = 1;
}

void GamePlay::Pay(int gold, int diamond, int xp) {
    if (coinManager) {
        coinManager->SetCoin(Credited(coinManager->Coin(), gold));
    }
    if (diamondManager) {
        diamondManager->SetDiamond(Credited(diamondManager->Diamond(), diamond));
    }
    Player& profile = Profile()->player;
    profile.currentXP = Credited(profile.currentXP, xp);
    if (profile.currentXP >= profile.requiredXP) {
        profile.currentXP = 0;
        profile.playerLevel = Credited(profile.playerLevel, 1);
        profile.requiredXP = Credited(profile.requiredXP, economy.requiredXpStep);
        PlayEffectSound(sounds::kLevelUp);
        if (HuntNotices* notices = HuntNotices::Find()) {
            notices->ShowLevelUp(profile.playerLevel);
        }
    }
    if (const auto hud = engine::FindObjectOfType<GamePlayUIHandler>()) {
        hud->GetProfileData();
    }
}

void GamePlay::LevelSystem() {
    Pay(Gold, Daimond, RewardXp);
    // Recording the totals as paid makes the difference in PayUnpaidEarnings zero until another
    // kill adds to them.
    paidGold = Gold;
    paidDaimond = Daimond;
    paidXp = RewardXp;
}

void GamePlay::PayUnpaidEarnings() {
    const int gold = Gold - paidGold;
    const int diamond = Daimond - paidDaimond;
    const int xp = RewardXp - paidXp;
    if (gold == 0 && diamond == 0 && xp == 0) {
        return;
    }
    StoredStep result(StoredStep::Kind::Payout, "survival run left", Profile(), nullptr);
    Pay(gold, diamond, xp);
    paidGold = Gold;
    paidDaimond = Daimond;
    paidXp = RewardXp;
}

void GamePlay::Doublerewards() {
    StoredStep result(StoredStep::Kind::Payout, "double reward", Profile(), nullptr);
    LevelSystem();
}

void GamePlay::RestartWithNextMission() {
    if (PlayerData* profile = Profile()) {
        profile->SaveData();  // the kills of the skipped mission
    }
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName());
}

PlayerData* GamePlay::Profile() const {
    return PlayerDataManager::Instance().playerData.get();
}

bool GamePlay::IsSurvival() const {
    const MissionGroups* group = ActiveGroup();
    // Without an active group the answer is false, so callers treat the scene as a story mission.
    return group != nullptr && group->modeType == Mode::Survival;
}

void GamePlay::UnlockNextLevel() {
    if (!eventHandlerMaps || !eventHandlerMaps->mapsData) {
        return;
    }
    MapsData& campaign = *eventHandlerMaps->mapsData;
    Maps* activeMap = eventHandlerMaps->ActiveMap();
    MissionGroups* activeGroup = eventHandlerMaps->ActiveMissionGroup();
    Missions* activeMission = eventHandlerMaps->ActiveMission();
    if (activeMap == nullptr || activeGroup == nullptr || activeMission == nullptr) {
        return;
    }
    Maps& map = campaign.maps.at(static_cast<std::size_t>(activeMap->Id));
    MissionGroups& group = map.missionGroups.at(static_cast<std::size_t>(activeGroup->Id));
    std::vector<Missions>& missions = group.missions;
    TotalMission = static_cast<int>(missions.size());
    TotalMissionGroup = static_cast<int>(map.missionGroups.size());
    TotalMap = static_cast<int>(campaign.maps.size());
    // The position is copied before SelectMission or NextMission moves the navigator's selection.
    const int played = activeMission->Id;
    missions.at(static_cast<std::size_t>(played)).Completed = true;
    const int next = played + 1;
    // The last mission played without carrying `selected` has no mission to
    // go on to: back to the group's first, as when the last one is reached.
    if (missions.at(static_cast<std::size_t>(TotalMission - 1)).selected || next >= TotalMission) {
        eventHandlerMaps->SelectMission(0);
    } else {
        engine::Debug::Log("MIssionNO " + std::to_string(TotalMission));
        // In a group of five, winning mission 1 opens mission 2 and hands it the selected flag;
        // winning mission 4 gives next = 5 and takes the branch above.
        missions[static_cast<std::size_t>(next)].unlock = true;
        missions[static_cast<std::size_t>(played)].selected = false;
        missions[static_cast<std::size_t>(next)].selected = true;
        eventHandlerMaps->NextMission();
    }
    // Runs after the mission is marked Completed, because it tests the whole group. Saving comes
    // last so that the file includes every flag changed here.
    ProgressGroupAndMap();
    campaign.SaveGame("");
}

void GamePlay::ProgressGroupAndMap() {
    MapsData& campaign = *eventHandlerMaps->mapsData;
    Maps& map = campaign.maps.at(static_cast<std::size_t>(eventHandlerMaps->ActiveMap()->Id));
    MissionGroups& group =
        map.missionGroups.at(static_cast<std::size_t>(eventHandlerMaps->ActiveMissionGroup()->Id));
    // Groups of other modes do not advance the campaign, and a story group does so only once all
    // its missions are completed.
    if (group.modeType != Mode::MissionMode || !AllCompleted(group.missions)) {
        return;
    }
    group.Completed = true;
    const std::size_t nextGroup = static_cast<std::size_t>(group.Id) + 1;
    if (nextGroup < map.missionGroups.size()) {
        map.missionGroups[nextGroup].unlock = true;
        // Group and mission carry separate unlock flags, so both are set. front() requires the
        // next group to have at least one mission.
        map.missionGroups[nextGroup].missions.front().unlock = true;
    }
    // Only story groups hold a map back: with two of them and a survival group, the map is done
    // once both story groups are completed.
    const bool mapDone = std::all_of(
        map.missionGroups.begin(), map.missionGroups.end(),
        [](const MissionGroups& g) { return g.modeType != Mode::MissionMode || g.Completed; });
    if (!mapDone) {
        return;
    }
    map.Completed = true;
    const std::size_t nextMap = static_cast<std::size_t>(map.Id) + 1;
    // After the last map there is nothing further to open; the map just stays marked as completed.
    if (nextMap < campaign.maps.size()) {
        Maps& following = campaign.maps[nextMap];
        following.unlock = true;
        if (!following.missionGroups.empty()) {
            following.missionGroups.front().unlock = true;
            following.missionGroups.front().missions.front().unlock = true;
        }
    }
}

}  // namespace game
