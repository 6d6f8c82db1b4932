/*
 * Keeps running totals of a run and turns them into JSON at the end. The standing given to the
 * constructor is the baseline, and ToJson compares it with a second standing passed in at the end,
 * so both must come from the same run.
 */
#include "app/autoplay_summary.h"

#include "content/game_content.h"
#include "game/campaign/campaign_snapshot.h"
#include "game/state/player_data.h"
#include "game/state/state_snapshot.h"

namespace app {

using engine::storage::Json;

int Wallet(Currency currency) {
    const Json total =
        currency == Currency::Coins ? game::CoinsSnapshot() : game::DiamondsSnapshot();
    // Only an integer is converted; any other JSON value counts as 0.
    return total.is_number_integer() ? total.get<int>() : 0;
}

AutoplayStanding CurrentStanding() {
    AutoplayStanding standing;
    standing.coins = Wallet(Currency::Coins);
    standing.diamonds = Wallet(Currency::Diamonds);
    standing.level = content::Profile().player.playerLevel;
    standing.position = game::NavigatorSnapshot();
    return standing;
}

void AutoplaySummary::MissionEnded(bool won, int kills) {
    ++(won ? m_won : m_lost);
    m_kills += kills;
}

void AutoplaySummary::SurvivalEnded(bool died, int kills) {
    ++(died ? m_survivalDied : m_survivalLeft);
    m_kills += kills;
    // Survival kills go into both totals, so the nested "kills" is a part of the outer one and
    // must not be added to it.
    m_survivalKills += kills;
}

// Amounts are given as positive costs, since ToJson adds them back to the wallets' change.
void AutoplaySummary::Bought(const std::string& what, int coins, int diamonds) {
    m_bought.push_back(what);
    m_coinsSpent += coins;
    m_diamondsSpent += diamonds;
}

Json AutoplaySummary::ToJson(const AutoplayStanding& end, std::int64_t frames,
                             double wallSeconds) const {
    // Starting with 100 coins, spending 50 and ending with 130 reports 130 - 100 + 50 = 80 earned.
    return {{"missions", played()},
            {"won", m_won},
            {"lost", m_lost},
            {"kills", m_kills},
            {"coinsEarned", end.coins - m_start.coins + m_coinsSpent},
            {"diamondsEarned", end.diamonds - m_start.diamonds + m_diamondsSpent},
            {"levelsGained", end.level - m_start.level},
            {"coins", end.coins},
            {"diamonds", end.diamonds},
            {"position", end.position},
            {"frames", frames},
            {"wallSeconds", wallSeconds},
            {"coinsSpent", m_coinsSpent},
            {"diamondsSpent", m_diamondsSpent},
            {"bought", m_bought},
            {"survival",
             {{"played", m_survivalLeft + m_survivalDied},
              {"kills", m_survivalKills},
              {"left", m_survivalLeft},
              {"died", m_survivalDied}}}};
}

}  // namespace app
