#pragma once
// What an autoplay run did, tallied as it goes and printed at its end as one JSON line.

#include <cstdint>
#include <string>
#include <vector>

#include "app/autoplay_shopping.h"
#include "engine/storage/json.h"

namespace app {

// The wallets, the profile and the campaign position at one moment of the run.
struct AutoplayStanding {
    int coins = 0;
    int diamonds = 0;
    int level = 0;
    engine::storage::Json position;  // the navigator's map, group and mission ids
};

// The standing now, as the game holds it.
AutoplayStanding CurrentStanding();
// The wallet's balance now (0 while no wallet is loaded).
int Wallet(Currency currency);

class AutoplaySummary {
public:
    explicit AutoplaySummary(AutoplayStanding start) : m_start(std::move(start)) {}

    // A story mission that ended in the success or the failure window.
    void MissionEnded(bool won, int kills);
    // A survival run: left through the pause window's home button, or ended by the animal's
    // death. Either way it ended as survival does, so it counts as played, neither won nor lost.
    void SurvivalEnded(bool died, int kills);
    void Bought(const std::string& what, int coins, int diamonds);

    int played() const { return m_won + m_lost + m_survivalLeft + m_survivalDied; }
    int won() const { return m_won; }
    int lost() const { return m_lost; }

    // Earnings are what the missions paid: the wallets' change over the run plus what was
    // spent, so coins = start + coinsEarned - coinsSpent (and so for diamonds).
    engine::storage::Json ToJson(const AutoplayStanding& end, std::int64_t frames,
                                 double wallSeconds) const;

private:
    AutoplayStanding m_start;
    int m_won = 0;
    int m_lost = 0;
    int m_kills = 0;
    int m_survivalLeft = 0;
    int m_survivalDied = 0;
    int m_survivalKills = 0;
    int m_coinsSpent = 0;
    int m_diamondsSpent = 0;
    std::vector<std::string> m_bought;
};

}  // namespace app
