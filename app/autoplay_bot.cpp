#include "app/autoplay_bot.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <ostream>

#include "app/run_loop.h"
#include "app/widget_ops.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/campaign/campaign_snapshot.h"
#include "game/gameplay/ai_animal_controler.h"
#include "game/gameplay/game_play.h"
#include "game/gameplay/gameplay_snapshot.h"
#include "packages/animal_controller/animal_controller.h"
#include "packages/creature_ai/creature_ai.h"

namespace app {
namespace {

using engine::Input;
using engine::KeyCode;

constexpr KeyCode kKeysUsed[] = {KeyCode::W, KeyCode::A,         KeyCode::S,
                                 KeyCode::D, KeyCode::LeftShift, KeyCode::Space};

// The menus a player goes through to reach a mission, in the order they come.
constexpr const char* kMenuButtons[] = {"btnAccept", "MainMenu/btnPlay",
                                        "CharacterSelection/winCusomization/btnPlay"};

bool HasWindow(const engine::storage::Json& windows, std::string_view name) {
    return windows.is_array() &&
           std::find(windows.begin(), windows.end(), engine::storage::Json(name)) != windows.end();
}

std::int64_t Frames(double seconds, double frameSeconds) {
    return static_cast<std::int64_t>(seconds / frameSeconds);
}

}  // namespace

AutoplayBot::AutoplayBot(AutoplaySettings settings)
    : m_settings(settings), m_missions(settings.missions) {
    AddWidgetOps(m_clicks);
}

bool AutoplayBot::Click(const std::string& path) {
    if (m_frame - m_lastClick < m_settings.framesBetweenClicks) {
        return false;
    }
    const auto reply = m_clicks.Handle(R"({"op":"click","path":)" + Json(path).dump() + "}");
    if (reply && (*reply)["ok"] == true) {
        m_lastClick = m_frame;
        return true;
    }
    return false;
}

void AutoplayBot::BeforeFrame() {
    ++m_frame;
    if (finished()) {
        return;
    }
    const auto gamePlay = engine::FindObjectOfType<game::GamePlay>();
    if (gamePlay && m_summary) {
        PlayMission(gamePlay->gameObject());
    } else {
        ReleaseKeys();
        PlayMenus();
    }
}

void AutoplayBot::PlayMenus() {
    for (const char* button : kMenuButtons) {
        // The run counts from the menu the player first uses: by then the wallets and the
        // profile are loaded and any start-up gift is in them.
        const auto before = m_summary ? std::nullopt : std::optional(CurrentStanding());
        if (Click(button)) {
            if (before) {
                m_summary.emplace(*before);
            }
            return;
        }
    }
}

void AutoplayBot::PlayMission(engine::GameObject& missionObject) {
    auto& gamePlay = *missionObject.GetComponent<game::GamePlay>();
    if (missionObject.GetInstanceID() != m_missionId) {
        m_missionId = missionObject.GetInstanceID();
        m_missionStart = m_frame;
        m_missionEnded = false;
        m_headwayFrom.reset();
    }
    const auto windows = game::WindowsSnapshot();
    const bool won = HasWindow(windows, "winLevelUp");
    if (!m_missionEnded && (won || HasWindow(windows, "winLevelFailed"))) {
        m_missionEnded = true;
        ReleaseKeys();
        m_summary->MissionEnded(won, gamePlay.DisplayTotalKills);
        m_lastClick = m_frame;  // the window fades in before a player can use it
        return;
    }
    if (m_missionEnded) {
        Click(won ? "winLevelUp/btnNext" : "winLevelFailed/btnRetart");
        return;
    }
    if (m_frame - m_missionStart > Frames(m_settings.stallSeconds, m_settings.frameSeconds)) {
        ReleaseKeys();
        m_stall = "mission " + game::NavigatorSnapshot().dump() + " has not ended after " +
                  std::to_string(static_cast<int>(m_settings.stallSeconds)) + " s of game time";
        return;
    }
    const bool spawned =
        std::ranges::any_of(engine::FindObjectsOfType<game::AiAnimalControler>(),
                            [](const auto& creature) { return creature->isTarget; });
    if (!spawned) {
        Click("btnCloseBriefing");
        return;
    }
    if (gamePlay.player) {
        Hunt(*gamePlay.player);
    }
}

void AutoplayBot::Hunt(engine::GameObject& player) {
    const auto controller =
        player.GetComponentInChildren<animal_controller::AnimalController>(true);
    if (!controller) {
        return;
    }
    const engine::Transform& body = controller->transform();
    const glm::vec3 position = body.position();
    engine::Ref<creature_ai::CreatureAI> prey;
    float nearest = std::numeric_limits<float>::infinity();
    for (const auto& creature : engine::FindObjectsOfType<creature_ai::CreatureAI>()) {
        const auto handler = creature->GetComponent<game::AiAnimalControler>();
        if (!creature->alive() || !handler || !handler->isTarget) {
            continue;
        }
        if (const float d = glm::distance(position, creature->transform().position());
            d < nearest) {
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
    if (preyId != m_preyId) {
        m_preyId = preyId;
        m_preyVelocity = glm::vec3(0.0f);
    } else {
        const glm::vec3 step = (preyAt - m_preyLast) / static_cast<float>(m_settings.frameSeconds);
        m_preyVelocity += (step - m_preyVelocity) * m_settings.velocitySmoothing;
    }
    m_preyLast = preyAt;
    const float lead = std::min(nearest / controller->stats.runSpeed, m_settings.longestLead);
    const glm::vec3 aim =
        nearest <= m_settings.hunt.closeDistance ? preyAt : preyAt + m_preyVelocity * lead;
    if (m_frame < m_backOffUntil) {
        Press({.right = true});
        Input::SetKey(KeyCode::S, true);
        return;
    }
    const HuntKeys keys = SteerTowards(position, body.forward(), aim, m_settings.hunt);
    // A rock or a tree in the way: a player backs off and comes round it.
    if (keys.forward && !keys.attack) {
        if (!m_headwayFrom || glm::distance(*m_headwayFrom, position) > m_settings.stuckMetres) {
            m_headwayFrom = position;
            m_headwayFrame = m_frame;
        } else if (m_frame - m_headwayFrame >
                   Frames(m_settings.stuckSeconds, m_settings.frameSeconds)) {
            m_backOffUntil = m_frame + Frames(m_settings.backOffSeconds, m_settings.frameSeconds);
            m_headwayFrom.reset();
        }
    } else {
        m_headwayFrom.reset();
    }
    Press(keys);
}

void AutoplayBot::Press(const HuntKeys& keys) {
    Input::SetKey(KeyCode::W, keys.forward);
    Input::SetKey(KeyCode::S, false);
    Input::SetKey(KeyCode::A, keys.left);
    Input::SetKey(KeyCode::D, keys.right);
    Input::SetKey(KeyCode::LeftShift, keys.run);
    Input::SetKey(KeyCode::Space, keys.attack);
}

void AutoplayBot::ReleaseKeys() {
    for (KeyCode key : kKeysUsed) {
        if (Input::GetKey(key)) {
            Input::SetKey(key, false);
        }
    }
}

int RunAutoplay(RunLoop& loop, const AutoplaySettings& settings, std::ostream& out,
                std::ostream& err) {
    const auto began = std::chrono::steady_clock::now();
    AutoplayBot bot(settings);
    bool running = true;
    while (running && !bot.finished()) {
        bot.BeforeFrame();
        running = loop.RunFrame();
    }
    const std::optional<AutoplayStanding> end =
        bot.summary() ? std::optional(CurrentStanding()) : std::nullopt;
    const std::int64_t frames = engine::Time::frameCount();
    loop.Quit();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (bot.summary()) {
        out << ControlProtocol::Serialize(bot.summary()->ToJson(*end, frames, wall)) << "\n";
    }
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
