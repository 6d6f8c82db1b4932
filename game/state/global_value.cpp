#include "game/state/global_value.h"

#include "engine/storage/preferences.h"

namespace game {
namespace {

engine::storage::PreferenceStore& Store() {
    // Asked for on each access instead of being kept in a static, so each access uses the store
    // that is current then.
    return engine::storage::Preferences::Current();
}

}  // namespace

int GlobalValue::FirstRun() {
    return Store().GetInt(FirstRunString);
}
void GlobalValue::SetFirstRun(int value) {
    Store().SetInt(FirstRunString, value);
}

int GlobalValue::CurrentPlayer() {
    return Store().GetInt(CurrentPlayerString);
}
void GlobalValue::SetCurrentPlayer(int value) {
    Store().SetInt(CurrentPlayerString, value);
}

int GlobalValue::TotalCoins() {
    return Store().GetInt(TotalCoinsString);
}
void GlobalValue::SetTotalCoins(int value) {
    Store().SetInt(TotalCoinsString, value);
}

int GlobalValue::TotalDiamonds() {
    return Store().GetInt(TotalDiamondsString);
}
void GlobalValue::SetTotalDiamonds(int value) {
    Store().SetInt(TotalDiamondsString, value);
}

std::string GlobalValue::SaveMapData() {
    return Store().GetString(SaveMapDataString);
}
void GlobalValue::SetSaveMapData(const std::string& value) {
    Store().SetString(SaveMapDataString, value);
}

float GlobalValue::BgVolume() {
    return Store().GetFloat(backgroundvolume);
}
void GlobalValue::SetBgVolume(float value) {
    Store().SetFloat(backgroundvolume, value);
}

float GlobalValue::SoundVolume() {
    return Store().GetFloat(buttonvolume);
}
void GlobalValue::SetSoundVolume(float value) {
    Store().SetFloat(buttonvolume, value);
}

int GlobalValue::SelectQuality() {
    return Store().GetInt(qualitysetting);
}

bool GlobalValue::HasSelectQuality() {
    return Store().TypeOf(qualitysetting).has_value();
}
void GlobalValue::SetSelectQuality(int value) {
    Store().SetInt(qualitysetting, value);
}

int GlobalValue::Privacypoilcy() {
    return Store().GetInt(Privacy);
}
void GlobalValue::SetPrivacypoilcy(int value) {
    Store().SetInt(Privacy, value);
}

int GlobalValue::TotalKills() {
    return Store().GetInt(totalKill);
}
void GlobalValue::SetTotalKills(int value) {
    Store().SetInt(totalKill, value);
}

std::string GlobalValue::PendingStep() {
    return Store().GetString(PendingStepString);
}
void GlobalValue::SetPendingStep(const std::string& value) {
    Store().SetString(PendingStepString, value);
}

bool GlobalValue::Flush() {
    // Components tested alone may run without a store: nothing to flush.
    return !engine::storage::Preferences::InUse() || Store().inBatch() || Store().Flush();
}

GlobalValue::Transaction::Transaction() {
    Store().BeginBatch();
}

GlobalValue::Transaction::~Transaction() {
    Commit();
}

bool GlobalValue::Transaction::Commit() {
    if (!m_open) {
        return true;
    }
    m_open = false;
    return Store().EndBatch();
}

}  // namespace game
