#include "app/autoplay_watch.h"

#include <algorithm>
#include <string>

#include "app/autoplay_bot.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resource_usage.h"
#include "engine/core/world.h"
#include "game/campaign/campaign_snapshot.h"
#include "game/gameplay/game_play.h"
#include "game/gameplay/gameplay_snapshot.h"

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

bool ResultShown() {
    const auto windows = game::WindowsSnapshot();
    return windows.is_array() && std::ranges::any_of(windows, [](const auto& name) {
               return name == "winLevelUp" || name == "winLevelFailed";
           });
}

}  // namespace

void AutoplayWatch::AfterFrame(const AutoplayBot& bot) {
    if (m_quitting) {
        return;
    }
    if (const auto gamePlay = engine::FindObjectOfType<game::GamePlay>(); !gamePlay) {
        if (!m_atMenus) {
            m_atMenus = true;
            Report("menus");
        }
    } else if (const engine::ObjectId id = gamePlay->gameObject().GetInstanceID();
               id != m_mission) {
        m_mission = id;
        m_ended = false;
        Report("mission " + std::to_string(++m_missions) + " began" + CampaignPosition());
    } else if (!m_ended && ResultShown()) {
        m_ended = true;
        Report("mission " + std::to_string(m_missions) +
               " ended: " + engine::Describe(engine::MeasureResourceUsage()));
    }
    if (bot.finished()) {
        m_quitting = true;
        Report("quitting");
    }
}

}  // namespace app
