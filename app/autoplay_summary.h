#pragma once
// What an autoplay run did, tallied as it goes and printed at its end as one JSON line.

#include <cstdint>
#include <string>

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

class AutoplaySummary {
public:
    explicit AutoplaySummary(AutoplayStanding start) : m_start(std::move(start)) {}

    void MissionEnded(bool won, int kills);

    int played() const { return m_won + m_lost; }
    int won() const { return m_won; }
    int lost() const { return m_lost; }

    // Earnings are the difference between the standing at the start and `end`: the bot spends
    // nothing yet, so what the wallets gained is what the missions paid.
    engine::storage::Json ToJson(const AutoplayStanding& end, std::int64_t frames,
                                 double wallSeconds) const;

private:
    AutoplayStanding m_start;
    int m_won = 0;
    int m_lost = 0;
    int m_kills = 0;
};

}  // namespace app
