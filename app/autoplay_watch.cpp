#include "app/autoplay_watch.h"

#include <string>

#include "app/autoplay_bot.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resource_usage.h"
#include "engine/core/world.h"
#include "game/campaign/campaign_snapshot.h"
#include "game/gameplay/game_play.h"

namespace app {
namespace {

using engine::storage::Json;

void Report(const std::string& what) {
    engine::Debug::Log("autoplay: " + what);
}

// ": map 0, group 1, mission 3", as the campaign's navigator has it.
std::string CampaignPosition() {
    const Json at = game::NavigatorSnapshot();
    if (!at.is_object()) {
        return "";
    }
    return ": map " + at["map"].dump() + ", group " + at["group"].dump() + ", mission " +
           at["mission"].dump();
}

}  // namespace

void AutoplayWatch::AfterFrame(const AutoplayBot& bot) {
    if (m_quitting) {
        return;
    }
    // A mission ends when the bot counts it: at its result window, or for a survival run left
    // early, at the pause window's home button (by then the menu scene may be loaded).
    if (const int played = bot.summary() ? bot.summary()->played() : 0; played > m_ended) {
        m_ended = played;
        Report("mission " + std::to_string(played) +
               " ended: " + engine::Describe(engine::MeasureResourceUsage()));
    }
    if (const auto gamePlay = engine::FindObjectOfType<game::GamePlay>(); !gamePlay) {
        if (!m_atMenus) {
            m_atMenus = true;
            Report("menus");
        }
    } else if (const engine::ObjectId id = gamePlay->gameObject().GetInstanceID();
               id != m_mission) {
        m_atMenus = false;
        m_mission = id;
        Report("mission " + std::to_string(++m_missions) + " began" + CampaignPosition());
    }
    if (bot.finished()) {
        m_quitting = true;
        Report("quitting");
    }
}

}  // namespace app
