/*
 * Builds the state object by walking a fixed table of names and writer functions. Nothing is kept
 * between calls, so each snapshot calls every writer again.
 */
#include "content/state_snapshot.h"

#include "content/game_content.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/campaign/campaign_snapshot.h"
#include "game/frontend/frontend_snapshot.h"
#include "game/gameplay/gameplay_snapshot.h"
#include "game/state/state_snapshot.h"

namespace content {
namespace {

using engine::storage::Json;

// The writer is a plain function pointer without arguments. Lambdas fit only if they capture
// nothing, which is why those for the profile, catalogue and campaign fetch their object inside
// the call.
struct Member {
    const char* name;
    Json (*write)();
};

// Before the first frame no scene has loaded yet.
Json Scene() {
    const std::string& name = engine::SceneManager::activeSceneName();
    return name.empty() ? Json() : Json(name);
}

// Row order is the order in which writers run and members are inserted. Names must be unique,
// since a repeated one would overwrite the earlier value.
constexpr Member kMembers[] = {
    {"scene", Scene},
    {"frame", [] { return Json(engine::Time::frameCount()); }},
    {"time", [] { return Json(engine::Time::time()); }},
    {"timeScale", [] { return Json(engine::Time::timeScale()); }},
    {"screens", game::ScreensSnapshot},
    {"coins", game::CoinsSnapshot},
    {"diamonds", game::DiamondsSnapshot},
    {"prefs", game::PreferencesSnapshot},
    {"profile", [] { return game::ProfileSnapshot(Profile()); }},
    {"catalogue", [] { return game::CatalogueSnapshot(Catalogue()); }},
    {"campaign", [] { return game::CampaignSnapshot(Campaign()); }},
    {"navigator", game::NavigatorSnapshot},
    {"mission", game::MissionSnapshot},
    {"player", game::PlayerSnapshot},
    {"creatures", game::CreaturesSnapshot},
    {"windows", game::WindowsSnapshot},
};

}  // namespace

Json StateSnapshot() {
    Json state = Json::object();
    for (const Member& member : kMembers) {
        state[member.name] = member.write();
    }
    return state;
}

}  // namespace content
