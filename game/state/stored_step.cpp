#include "game/state/stored_step.h"

#include <algorithm>
#include <optional>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/json.h"
#include "engine/storage/quarantine.h"
#include "game/common/stored_value.h"
#include "game/state/characters_data.h"
#include "game/state/coin_manager.h"
#include "game/state/diamond_manager.h"

namespace game {
namespace {

using engine::storage::Json;

std::string Signed(int value) {
    return (value < 0 ? "" : "+") + std::to_string(value);
}

std::vector<std::pair<bool, bool>> FlagsOf(const CharactersData* catalogue) {
    std::vector<std::pair<bool, bool>> flags;
    if (catalogue != nullptr) {
        for (const Characters& character : catalogue->characters) {
            flags.emplace_back(character.unlock, character.selected);
        }
    }
    return flags;
}

Json CatalogueRecord(const CharactersData& catalogue) {
    Json entries = Json::array();
    for (const Characters& character : catalogue.characters) {
        Json entry = Json::object();
        entry["isLock"] = character.unlock ? "true" : "false";
        entry["isSelected"] = character.selected ? "true" : "false";
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The stored record, or nullopt when there is none. One that cannot be read
// is kept aside as a file of the data folder and cleared: it cannot be
// applied, and it must not stop every later start.
std::optional<Json> PendingRecord() {
    const std::string text = GlobalValue::PendingStep();
    if (text.empty()) {
        return std::nullopt;
    }
    std::string error;
    if (auto record = engine::storage::ParseJson(text, &error)) {
        if (record->is_object()) {
            return record;
        }
        error = "it is not a JSON object";
    }
    engine::storage::SetAside(engine::Application::persistentDataPath() + "/" +
                                  std::string(GlobalValue::PendingStepString),
                              text, "the unfinished step stored by the last run: " + error);
    GlobalValue::SetPendingStep("");
    return std::nullopt;
}

std::string StepName(const Json& record) {
    return ValueText(Member(record, "step"));
}

}  // namespace

StoredStep::StoredStep(Kind kind, std::string what, PlayerData* profile, CharactersData* catalogue)
    : m_kind(kind),
      m_what(std::move(what)),
      m_profile(profile),
      m_catalogue(catalogue),
      m_coins(GlobalValue::TotalCoins()),
      m_diamonds(GlobalValue::TotalDiamonds()),
      m_player(profile != nullptr ? profile->player : Player()),
      m_flags(FlagsOf(catalogue)) {}

StoredStep::~StoredStep() {
    if (!m_committed) {
        Commit();
    }
}

bool StoredStep::Commit() {
    m_committed = true;
    const int coins = GlobalValue::TotalCoins() - m_coins;
    const int diamonds = GlobalValue::TotalDiamonds() - m_diamonds;
    const bool profileChanged = m_profile != nullptr && m_profile->player != m_player;
    const bool catalogueChanged = m_catalogue != nullptr && FlagsOf(m_catalogue) != m_flags;
    if (coins == 0 && diamonds == 0 && !profileChanged && !catalogueChanged) {
        return m_transaction.Commit();
    }
    engine::Debug::Log("step \"" + m_what + "\": coins " + Signed(coins) + ", diamonds " +
                       Signed(diamonds));
    const bool pending = profileChanged || catalogueChanged;
    if (pending) {
        Json record = Json::object();
        record["step"] = m_what;
        record["coins"] = coins;
        record["diamonds"] = diamonds;
        if (profileChanged) {
            record["profile"] = m_profile->UnsavedMembers();
        }
        if (catalogueChanged) {
            record["catalogue"] = CatalogueRecord(*m_catalogue);
        }
        GlobalValue::SetPendingStep(engine::storage::WriteSingleLineJson(record));
    }
    if (!m_transaction.Commit()) {
        return Failed(false, false);
    }
    const bool profileWritten = !profileChanged || m_profile->SaveData();
    const bool catalogueWritten =
        profileWritten && (!catalogueChanged || m_catalogue->SaveCharacterData());
    if (!profileWritten || !catalogueWritten) {
        return Failed(profileChanged && profileWritten, catalogueChanged && catalogueWritten);
    }
    if (pending) {
        // Should this fail, the record stays and a later start rolls it
        // forward again: it only sets what the files already hold.
        GlobalValue::SetPendingStep("");
    }
    return true;
}

bool StoredStep::Failed(bool profileWritten, bool catalogueWritten) {
    if (m_kind == Kind::Payout) {
        engine::Debug::LogWarning("step \"" + m_what +
                                  "\" is not stored yet; it is stored with the next save that "
                                  "succeeds");
        return false;
    }
    engine::Debug::LogWarning("step \"" + m_what +
                              "\" could not be stored; it is undone and nothing is charged");
    if (m_profile != nullptr) {
        m_profile->player = m_player;
    }
    if (m_catalogue != nullptr) {
        for (std::size_t i = 0; i < m_flags.size() && i < m_catalogue->characters.size(); ++i) {
            m_catalogue->characters[i].unlock = m_flags[i].first;
            m_catalogue->characters[i].selected = m_flags[i].second;
        }
    }
    {
        // If even this cannot be stored, the store keeps the price with the
        // record, and the next start gives the purchase: never one without
        // the other.
        GlobalValue::Transaction undo;
        RestoreWallets();
        GlobalValue::SetPendingStep("");
        if (undo.Commit()) {
            if (profileWritten) {
                m_profile->SaveData();
            }
            if (catalogueWritten) {
                m_catalogue->SaveCharacterData();
            }
        }
    }
    return false;
}

void StoredStep::RestoreWallets() const {
    // Through the wallets when they are there, so that every view shows the
    // balance the player has again.
    if (const auto coins = engine::FindObjectOfType<CoinManager>()) {
        coins->SetCoin(m_coins);
    } else {
        GlobalValue::SetTotalCoins(m_coins);
    }
    if (const auto diamonds = engine::FindObjectOfType<DiamondManager>()) {
        diamonds->SetDiamond(m_diamonds);
    } else {
        GlobalValue::SetTotalDiamonds(m_diamonds);
    }
}

void StoredStep::RollForward(PlayerData& profile, CharactersData& catalogue) {
    const std::optional<Json> record = PendingRecord();
    if (!record) {
        return;
    }
    bool written = true;
    if (const Json* members = Member(*record, "profile");
        members != nullptr && members->is_object()) {
        Json merged = ToJson(profile.player);
        for (const auto& [key, value] : members->items()) {
            if (merged.contains(key)) {
                merged[key] = value;
            }
        }
        profile.player = PlayerFromJson(merged, "the unfinished step");
        written = profile.SaveData();
    }
    if (const Json* flags = Member(*record, "catalogue"); flags != nullptr && flags->is_array()) {
        catalogue.LoadGameData();
        const std::size_t count = std::min(flags->size(), catalogue.characters.size());
        for (std::size_t i = 0; i < count; ++i) {
            catalogue.characters[i].unlock = ReadFlag(Member((*flags)[i], "isLock"));
            catalogue.characters[i].selected = ReadFlag(Member((*flags)[i], "isSelected"));
        }
        written = catalogue.SaveCharacterData() && written;
    }
    if (!written) {
        engine::Debug::LogError("step \"" + StepName(*record) +
                                "\" stored by the last run could not be finished; it is tried "
                                "again at the next start");
        return;
    }
    GlobalValue::SetPendingStep("");
    engine::Debug::LogWarning("step \"" + StepName(*record) +
                              "\" was stored by the last run but not finished; finished it now");
}

void StoredStep::Settle(PlayerData& profile, CharactersData& catalogue) {
    if (!profile.loaded()) {
        return;  // a quit before the start rolled anything forward: the record waits
    }
    const std::optional<Json> record = PendingRecord();
    if (!record) {
        return;
    }
    const bool profileWritten = Member(*record, "profile") == nullptr || profile.SaveData();
    const bool catalogueWritten =
        Member(*record, "catalogue") == nullptr || catalogue.SaveCharacterData();
    if (profileWritten && catalogueWritten) {
        GlobalValue::SetPendingStep("");
    }
}

}  // namespace game
