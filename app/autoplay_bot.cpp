#include "app/autoplay_bot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>

#include "app/autoplay_watch.h"
#include "app/run_loop.h"
#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/device_input.h"
#include "engine/terrain/terrain.h"
#include "game/campaign/campaign_snapshot.h"
#include "game/gameplay/ai_animal_controler.h"
#include "game/gameplay/game_play.h"
#include "game/gameplay/gameplay_snapshot.h"
#include "game/upgrades/player_skills.h"
#include "packages/animal_controller/animal_controller.h"
#include "packages/creature_ai/creature_ai.h"

namespace app {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::Time;

using animal_controller::kAttackAction;
using animal_controller::kBackAction;
using animal_controller::kForwardAction;
using animal_controller::kLeftAction;
using animal_controller::kRightAction;
using animal_controller::kRunAction;

// The bot's keyboard: its keys reach the game through the platform, as a keyboard's do, at the
// next frame's start, and a recording of the run has them.
void SetKey(KeyCode key, bool down) {
    auto* platform = engine::Engine::Current().GetModule<engine::platform::PlatformModule>();
    KESTROVA_ASSERT(platform != nullptr, "the autoplay bot presses keys through the platform");
    platform->devices().Deliver({.kind = engine::platform::DeviceEvent::Kind::Key,
                                 .code = static_cast<int>(key),
                                 .down = down});
}

// The key a player presses for the action, as the bindings say: the first one bound to it.
std::optional<KeyCode> BoundKey(std::string_view action) {
    const engine::ActionBinding* binding = Input::GetActionBinding(action);
    if (binding == nullptr || binding->keys.empty()) {
        return std::nullopt;
    }
    return binding->keys.front();
}

// An action with no key bound cannot be pressed; the bot then plays without it.
void PressAction(std::string_view action, bool down) {
    if (const auto key = BoundKey(action)) {
        SetKey(*key, down);
    }
}

bool HasWindow(const engine::storage::Json& windows, std::string_view name) {
    return windows.is_array() &&
           std::find(windows.begin(), windows.end(), engine::storage::Json(name)) != windows.end();
}

// The living target creatures of the mission, as the radar shows them.
std::vector<AutoplayBot::Prey> LivingTargets() {
    std::vector<AutoplayBot::Prey> targets;
    for (const auto& creature : engine::FindObjectsOfType<creature_ai::CreatureAI>()) {
        const auto handler = creature->GetComponent<game::AiAnimalControler>();
        if (creature->alive() && handler && handler->isTarget) {
            targets.push_back(creature);
        }
    }
    return targets;
}

std::string Seconds(double seconds) {
    // Cuts off the fraction, so 119.9 reads "119 s"; Metres rounds instead.
    return std::to_string(static_cast<int>(seconds)) + " s";
}

std::string Metres(glm::vec3 at) {
    const auto m = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return "(" + m(at.x) + ", " + m(at.y) + ", " + m(at.z) + ")";
}

// Where the hunt stands, for the stall's message: the animal and each target left.
std::string HuntStanding(const game::GamePlay& gamePlay) {
    const auto controller =
        gamePlay.player
            ? gamePlay.player->GetComponentInChildren<animal_controller::AnimalController>(true)
            : nullptr;
    if (!controller) {
        return "no animal of the player's";
    }
    const glm::vec3 at = controller->transform().position();
    std::string text = "the animal at " + Metres(at) + "; targets left:";
    const char* separator = " ";
    for (const auto& target : LivingTargets()) {
        const glm::vec3 there = target->transform().position();
        text += separator + target->gameObject().name() + " at " + Metres(there) + ", " +
                std::to_string(static_cast<int>(glm::distance(at, there))) + " m away";
        separator = "; ";
    }
    return text;
}

}  // namespace

AutoplaySettings WatchedAutoplay(AutoplaySettings settings) {
    settings.clickSeconds = 0.8;
    return settings;
}

AutoplayBot::AutoplayBot(AutoplaySettings settings)
    : m_settings(settings),
      m_clicks(settings.clickSeconds, settings.clicksJournal, settings.touch),
      m_menus(m_clicks) {}

bool AutoplayBot::SurvivalDue() const {
    // Looks at the mission to come, hence the + 1: with survivalEvery at 5, it is true once 4
    // missions are played, then again at 9. The test for a positive value also keeps 0 out of the
    // modulo.
    return m_summary && m_settings.survivalEvery > 0 &&
           (m_summary->played() + 1) % m_settings.survivalEvery == 0;
}

void AutoplayBot::WaitFor(std::string what) {
    // Restarts the clock each time, so only the latest wait counts. Unscaled time keeps it running
    // even when the game's time is paused.
    m_waitSince = Time::unscaledTimeAsDouble();
    m_waitingFor = std::move(what);
}

void AutoplayBot::CheckWait() {
    if (!m_waitSince || Time::unscaledTimeAsDouble() - *m_waitSince <= m_settings.waitSeconds) {
        return;
    }
    m_stall = m_waitingFor + " did not happen in " + Seconds(m_settings.waitSeconds);
    if (!m_clicks.lastRefusal().empty()) {
        m_stall->append("; last refused click: " + m_clicks.lastRefusal());
    }
}

void AutoplayBot::BeforeFrame() {
    if (finished()) {
        return;
    }
    CheckWait();
    if (m_stall) {
        ReleaseKeys();
        return;
    }
    const auto gamePlay = engine::FindObjectOfType<game::GamePlay>();
    // The summary is first made by a menu click, so until then the menus branch runs even if a
    // mission object exists.
    if (gamePlay && m_summary) {
        PlayMission(gamePlay->gameObject());
    } else {
        ReleaseKeys();
        PlayMenus();
    }
}

void AutoplayBot::PlayMenus() {
    // Entered on the first menu frame of a visit, either at start-up or after a mission. The one
    // deadline then covers the whole visit, shopping included, not each click.
    if (m_missionId || !m_waitSince) {
        m_missionId.reset();
        WaitFor("the menus starting a mission");
    }
    // The run counts from the menu the player first uses: by then the wallets and the
    // profile are loaded and any start-up gift is in them.
    const auto before = m_summary ? std::nullopt : std::optional(CurrentStanding());
    const int made = m_clicks.made();
    std::optional<std::string> fault;
    m_menus.Play(SurvivalDue(), m_summary ? &*m_summary : nullptr, fault);
    if (fault) {
        m_stall = *fault;
    }
    // The standing was taken before Play, so whatever this first click changes counts as part of
    // the run. Frames on which no click went through drop it and take a new one.
    if (before && m_clicks.made() > made) {
        m_summary.emplace(*before);
    }
}

void AutoplayBot::PlayMission(engine::GameObject& missionObject) {
    auto& gamePlay = *missionObject.GetComponent<game::GamePlay>();
    if (missionObject.GetInstanceID() != m_missionId) {
        m_missionId = missionObject.GetInstanceID();
        m_missionStart = Time::timeAsDouble();
        m_survival = gamePlay.IsSurvival();
        m_stage = Stage::Briefing;
        m_headwayFrom.reset();
        m_preyId.reset();
        m_route.clear();
        m_routeTime = -1.0e9;
        m_outOfReach.clear();
        m_huntGround.reset();
        m_waitSince.reset();
        m_menus.NewVisit();
    }
    const auto windows = game::WindowsSnapshot();
    const bool won = HasWindow(windows, "winLevelUp");
    const bool failed = HasWindow(windows, "winLevelFailed");
    const bool ended = m_stage == Stage::Result || m_stage == Stage::Left;
    if (!ended && (won || failed)) {
        EndMission(won, gamePlay.DisplayTotalKills);
        return;
    }
    if (m_stage == Stage::Left) {
        return;  // the menu scene loads after this frame
    }
    if (m_stage == Stage::Result) {
        // Behind the success window the hunt goes on: a predator may still kill the animal,
        // and the failure window then covers the success window's buttons.
        if (!m_clicks.Click(m_leaveBy) && failed && m_leaveBy.starts_with("winLevelUp/")) {
            m_clicks.Click(m_leaveBy.ends_with("btnHome") ? "winLevelFailed/btnHome"
                                                          : "winLevelFailed/btnRetart");
        }
        return;
    }
    const double played = Time::timeAsDouble() - m_missionStart;
    if (played > m_settings.stallSeconds) {
        ReleaseKeys();
        m_stall = "mission " + game::NavigatorSnapshot().dump() + " has not ended after " +
                  Seconds(m_settings.stallSeconds) + " of game time (" + HuntStanding(gamePlay) +
                  ")";
        return;
    }
    if (m_stage == Stage::Pausing) {
        const int kills = gamePlay.DisplayTotalKills;
        if (HasWindow(windows, "winPause") && m_clicks.Click("winPause/btnHome")) {
            LeaveSurvival(kills);
        }
        return;
    }
    const auto targets = LivingTargets();
    if (m_stage == Stage::Briefing) {
        if (targets.empty()) {  // none spawned before the briefing closes
            m_clicks.Click("btnCloseBriefing");
            return;
        }
        m_stage = Stage::Hunting;
    }
    if (m_survival && (played > m_settings.survivalSeconds || targets.empty())) {
        ReleaseKeys();
        if (m_clicks.Click("btnPause")) {
            m_stage = Stage::Pausing;
            WaitFor("the pause window's home button leaving the survival run");
        }
        return;
    }
    if (gamePlay.player) {
        Hunt(*gamePlay.player, targets);
    }
}

void AutoplayBot::EndMission(bool won, int kills) {
    ReleaseKeys();
    m_stage = Stage::Result;
    if (m_survival) {
        // A survival run ends only in death; it pays what it earned, and home is the way on.
        m_summary->SurvivalEnded(true, kills);
        m_leaveBy = "winLevelFailed/btnHome";
    } else {
        // The result goes into the summary first, because SurvivalDue just below works from the
        // number of missions played.
        m_summary->MissionEnded(won, kills);
        // Back to the menus to shop or to pick a survival group; else straight on.
        const bool home = SurvivalDue() || !AutoplayMenus::Affordable().empty();
        m_leaveBy = std::string(won ? "winLevelUp/" : "winLevelFailed/") +
                    (home ? "btnHome" : (won ? "btnNext" : "btnRetart"));
    }
    m_clicks.Wait();  // the window fades in before a player can use it
    WaitFor("the result window's " + m_leaveBy + " leaving the mission");
}

void AutoplayBot::LeaveSurvival(int kills) {
    // No new wait starts here: the one set when the pause button was clicked keeps running until
    // the menus appear and PlayMenus replaces it.
    m_summary->SurvivalEnded(false, kills);
    m_stage = Stage::Left;
}

void AutoplayBot::Hunt(engine::GameObject& player, const std::vector<Prey>& targets) {
    const auto controller =
        player.GetComponentInChildren<animal_controller::AnimalController>(true);
    if (!controller) {
        return;
    }
    const engine::Transform& body = controller->transform();
    const glm::vec3 position = body.position();
    const glm::vec2 at{position.x, position.z};
    const double now = Time::timeAsDouble();
    const auto mover = controller->GetComponent<engine::CharacterMover>();
    const engine::CharacterMoverSettings rule =
        mover ? mover->settings : engine::CharacterMoverSettings{};
    engine::CharacterMoverSettings wary = rule;
    wary.slopeLimit -= m_settings.routeSlopeMargin;
    engine::RoutePlanner* planner = Planner(m_wary, wary, m_settings.routeCell);
    // The ground it can walk to from where the hunt began and back again: it hunts there while
    // there is prey there, so it never strands itself below a cliff away from the rest.
    if (!m_huntGround && planner != nullptr) {
        m_huntGround = planner->RoundTrip(at, m_settings.huntGroundReach);
    }
    const auto onHuntGround = [&](glm::vec3 p) {
        return !m_huntGround || m_huntGround->Contains({p.x, p.z});
    };
    // The nearest prey on the hunt's ground, else elsewhere; prey its last plan could not reach
    // is left for a while when there is other prey.
    engine::Ref<creature_ai::CreatureAI> prey;
    float nearest = std::numeric_limits<float>::infinity();
    int best = 4;
    for (const auto& creature : targets) {
        const glm::vec3 there = creature->transform().position();
        const auto skipped = m_outOfReach.find(creature->gameObject().GetInstanceID());
        const int rank = (skipped != m_outOfReach.end() && skipped->second > now ? 2 : 0) +
                         (onHuntGround(there) ? 0 : 1);
        if (const float d = glm::distance(position, there);
            rank < best || (rank == best && d < nearest)) {
            best = rank;
            nearest = d;
            prey = creature;
        }
    }
    if (!prey) {
        ReleaseKeys();
        return;
    }
    // Prey as fast as the hunter is only caught by running to where it is going.
    const glm::vec3 preyAt = prey->transform().position();
    const engine::ObjectId preyId = prey->gameObject().GetInstanceID();
    const float frame = Time::deltaTime();
    if (preyId != m_preyId) {
        m_preyId = preyId;
        m_preyVelocity = glm::vec3(0.0f);
    } else if (frame > 0.0f) {
        const glm::vec3 step = (preyAt - m_preyLast) / frame;
        m_preyVelocity += (step - m_preyVelocity) * m_settings.velocitySmoothing;
    }
    m_preyLast = preyAt;
    const float lead = std::min(nearest / controller->stats.runSpeed, m_settings.longestLead);
    const glm::vec3 aim =
        nearest <= m_settings.hunt.closeDistance ? preyAt : preyAt + m_preyVelocity * lead;
    // Within a bite the prey itself is the aim (HuntKeysFor): no route is needed.
    const bool inReach = nearest <= m_settings.hunt.biteDistance;
    if (now - m_routeTime >= m_settings.routeSeconds) {
        m_routeTime = now;
        m_route.clear();
        m_routeNext = 0;
        const glm::vec2 target{aim.x, aim.z};
        if (planner != nullptr && !inReach &&
            (nearest > m_settings.routeDistance || !planner->Walkable(at, target))) {
            // To prey on the hunt's ground the route keeps to it.
            const bool keep = m_huntGround && onHuntGround(position) && onHuntGround(preyAt);
            m_route = planner->Find(at, target, keep ? &*m_huntGround : nullptr);
            m_routeBold = false;
            const auto left = [&](const std::vector<glm::vec2>& route) {
                return glm::distance(route.empty() ? at : route.back(), target);
            };
            if (left(m_route) > m_settings.reachSlack) {
                if (engine::RoutePlanner* bold = Planner(m_bold, rule, m_settings.routeCell)) {
                    std::vector<glm::vec2> route = bold->Find(at, target);
                    if (left(route) < left(m_route)) {
                        m_route = std::move(route);
                        m_routeBold = true;
                    }
                }
            }
            if (left(m_route) > m_settings.reachSlack) {
                m_outOfReach[preyId] = now + m_settings.outOfReachSeconds;
            }
        }
    }
    std::optional<glm::vec3> waypoint;
    if (!m_route.empty() && !inReach) {  // planned, so there is a planner
        const glm::vec2 next = NextWaypoint(*(m_routeBold ? m_bold : m_wary).planner, at);
        waypoint = glm::vec3(next.x, position.y, next.y);
    } else if (aim != preyAt) {
        waypoint = aim;  // ahead of the prey
    }
    if (now < m_backOffUntil) {
        if (m_settings.touch) {
            m_touch.Steer({.right = true}, true);
        } else {
            Press({.right = true});
            PressAction(kBackAction, true);
        }
        return;
    }
    const HuntKeys keys = HuntKeysFor(position, body.forward(), preyAt, waypoint, m_settings.hunt);
    // A rock or a tree in the way: a player backs off and comes round it.
    if (keys.forward && !keys.attack) {
        if (!m_headwayFrom || glm::distance(*m_headwayFrom, position) > m_settings.stuckMetres) {
            m_headwayFrom = position;
            m_headwayTime = now;
        } else if (now - m_headwayTime > m_settings.stuckSeconds) {
            m_backOffUntil = now + m_settings.backOffSeconds;
            m_headwayFrom.reset();
        }
    } else {
        m_headwayFrom.reset();
    }
    if (m_settings.touch) {
        m_touch.Steer(keys, false);
        return;
    }
    Press(keys);
    if (const auto skills = controller->transform().root().GetComponent<game::PlayerSkills>()) {
        UseSkills(*skills, keys.attack);
    }
}

engine::RoutePlanner* AutoplayBot::Planner(KeptPlanner& kept, engine::CharacterMoverSettings rule,
                                           float cell) {
    const auto terrain = engine::Terrain::activeTerrain();
    if (!terrain || !terrain->terrainData) {
        return nullptr;
    }
    const std::shared_ptr<const engine::TerrainData> data = terrain->terrainData;
    const glm::vec3 corner = terrain->GetPosition();
    if (!kept.planner || kept.data != data || kept.corner != corner ||
        !kept.rule.SameClimbing(rule)) {
        kept.planner =
            std::make_unique<engine::RoutePlanner>(engine::RouteGround::Of(*terrain, cell, rule));
        kept.data = data;
        kept.corner = corner;
        kept.rule = rule;
    }
    return kept.planner.get();
}

glm::vec2 AutoplayBot::NextWaypoint(const engine::RoutePlanner& planner, glm::vec2 at) {
    // The route's points before the nearest of the next few are behind the animal.
    const std::size_t window =
        std::min(m_route.size(), m_routeNext + m_settings.routeLookAhead + 1);
    for (std::size_t i = m_routeNext + 1; i < window; ++i) {
        if (glm::distance(at, m_route[i]) < glm::distance(at, m_route[m_routeNext])) {
            m_routeNext = i;
        }
    }
    // It makes for the farthest of them it can walk to straight.
    for (std::size_t i = window - 1; i > m_routeNext; --i) {
        if (planner.Walkable(at, m_route[i])) {
            return m_route[i];
        }
    }
    return m_route[m_routeNext];
}

void AutoplayBot::UseSkills(const game::PlayerSkills& skills, bool biting) {
    // A player taps a bought skill's key as a bite lands, whenever its slot shows it ready.
    for (std::size_t i = 0; i < skills.slots.size(); ++i) {
        if (const auto key = BoundKey(game::SkillAction(i))) {
            SetKey(*key, biting && skills.Ready(static_cast<int>(i)) && !Input::GetKey(*key));
        }
    }
}

void AutoplayBot::Press(const HuntKeys& keys) {
    PressAction(kForwardAction, keys.forward);
    PressAction(kBackAction, false);
    PressAction(kLeftAction, keys.left);
    PressAction(kRightAction, keys.right);
    PressAction(kRunAction, keys.run);
    PressAction(kAttackAction, keys.attack);
}

void AutoplayBot::ReleaseKeys() {
    m_touch.Release();
    // Whatever the bindings, the bot is the run's only keyboard: every key it may hold goes up.
    for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) {
        if (Input::GetKey(static_cast<KeyCode>(k))) {
            SetKey(static_cast<KeyCode>(k), false);
        }
    }
}

int RunAutoplay(RunLoop& loop, const AutoplaySettings& settings, std::ostream& out,
                std::ostream& err, const std::function<void(std::int64_t frame)>& beforeFrame) {
    const auto began = std::chrono::steady_clock::now();
    AutoplayBot bot(settings);
    AutoplayWatch watch;
    bool running = true;
    while (running && !bot.finished()) {
        bot.BeforeFrame();
        if (beforeFrame) {
            beforeFrame(engine::Time::frameCount() + 1);
        }
        running = loop.RunFrame();
        watch.AfterFrame(bot);
    }
    // Read before Quit, while the game's state is still there to read. It is set exactly when
    // there is a summary, which is why *end is valid below.
    const std::optional<AutoplayStanding> end =
        bot.summary() ? std::optional(CurrentStanding()) : std::nullopt;
    const std::int64_t frames = engine::Time::frameCount();
    loop.Quit();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (bot.summary()) {
        out << ControlProtocol::Serialize(bot.summary()->ToJson(*end, frames, wall)) << "\n";
    }
    // Tested before finished(), which is also true after a stall. A stalled run therefore still
    // prints its summary, if it has one, but returns 1.
    if (bot.stall()) {
        err << "kestrova: autoplay stalled: " << *bot.stall() << "\n";
        return 1;
    }
    if (!bot.finished()) {
        err << "kestrova: autoplay: the game quit before " << settings.missions
            << " missions ended\n";
        return 1;
    }
    return 0;
}

}  // namespace app
