#pragma once
// A purchase or a payout is one step for the saves: after a crash at any
// moment the restarted game has either its price or earnings in the wallets
// and what it bought or earned in the files, or neither.
//
// A StoredStep holds the preference writes made while it lives (the wallets,
// the campaign record) in one transaction. Commit adds the pending record
// "PendingStep" to it (what the step changed in the profile and the
// catalogue) and commits, then writes those files, then clears the record. A
// start that finds the record rolls it forward before anything reads the
// files, so a kill between the writes loses nothing.
//
// A purchase that cannot be stored is undone, in memory and in the store:
// the wallets, the profile and the catalogue as they were, nothing charged;
// the storage notice tells the player. A payout that cannot be stored stays
// in memory: the files wait for the store (PlayerData::SaveData), which
// stores it with its next write that succeeds, and the quit settles it.
//
// Before it commits, a step logs `step "<what>": coins <delta>, diamonds
// <delta>`; of a run that was killed, the last such line may or may not have
// landed, every earlier one did.

#include <string>
#include <utility>
#include <vector>

#include "game/state/global_value.h"
#include "game/state/player_data.h"

namespace game {

class CharactersData;

class StoredStep {
public:
    enum class Kind { Purchase, Payout };

    // Begins a step named `what` ("upgrade health 2", "mission won"); `profile`
    // and `catalogue` are the files it may change (null: not that one).
    StoredStep(Kind kind, std::string what, PlayerData* profile, CharactersData* catalogue);
    ~StoredStep();  // commits, unless Commit did
    StoredStep(const StoredStep&) = delete;
    StoredStep& operator=(const StoredStep&) = delete;

    // Stores the step; true once the wallets and the files hold it. A step
    // that changed nothing (a wallet that held too little) stores nothing.
    bool Commit();

    // At start, once the profile is loaded: a step the last run stored but
    // did not finish is written into the files, then its record cleared.
    static void RollForward(PlayerData& profile, CharactersData& catalogue);
    // At the quit, after the profile's save: a payout left pending by a failed
    // write is written from memory (which holds it) and its record cleared.
    static void Settle(PlayerData& profile, CharactersData& catalogue);

private:
    using Flags = std::vector<std::pair<bool, bool>>;  // unlock, selected per animal

    bool Failed(bool profileWritten, bool catalogueWritten);
    void RestoreWallets() const;

    Kind m_kind;
    std::string m_what;
    PlayerData* m_profile;
    CharactersData* m_catalogue;
    int m_coins;
    int m_diamonds;
    Player m_player;
    Flags m_flags;
    GlobalValue::Transaction m_transaction;
    bool m_committed = false;
};

}  // namespace game
