#pragma once
// The autoplay bot: plays missions from the main menu as a player would. It clicks the real
// buttons through the UI's event system (as the control protocol's "click" does), moves the
// animal with W A S D and Shift, bites with Space (and the keys of its bought skills), and finds
// its prey the way a player reads the radar: from the mission's living target creatures.
//
// Between missions it goes through the menus (autoplay_menus.h) when it can buy something or
// a survival run is due, and otherwise takes the result window's next or restart button. Every
// survivalEvery-th mission is a survival group's: it hunts for survivalSeconds of game time
// (or until its prey is all dead, or it dies) and leaves through the pause window's home
// button.
//
// Run by the launcher for "--autoplay N": after N missions ended (won, lost, or a survival run
// left or died) it quits as a player would and prints its summary as one JSON line. A mission
// that has not ended after stallSeconds of game time is a stall, and so is a screen that does
// not go on within waitSeconds: the run stops with a message and exit code 1.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay_clicks.h"
#include "app/autoplay_menus.h"
#include "app/autoplay_summary.h"
#include "app/autoplay_touch.h"
#include "app/hunt_steering.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/route_planner.h"

namespace creature_ai {
class CreatureAI;
}
namespace engine {
class GameObject;
class TerrainData;
}  // namespace engine
namespace game {
class PlayerSkills;
}  // namespace game

namespace app {

class RunLoop;

struct AutoplaySettings {
    int missions = 1;
    double stallSeconds = 600.0;      // game time a mission may last
    double waitSeconds = 120.0;       // unscaled time a screen may take to go on after a click
    double clickSeconds = 1.0 / 6.0;  // a player's pause between clicks; windows also fade in
    int survivalEvery = 5;            // every this many missions a survival run; 0: never
    double survivalSeconds = 90.0;    // game time hunting in a survival run before leaving
    float stuckMetres = 0.3f;         // moved less than this in stuckSeconds while pressing on
    double stuckSeconds = 2.0;
    double backOffSeconds = 0.8;  // then backs and turns this long
    // Far from its prey, or when ground it cannot climb lies between them, it follows a route
    // over grid points routeCell apart, planned again every routeSeconds, making for the
    // farthest of the next routeLookAhead points it can walk to straight.
    float routeDistance = 30.0f;
    float routeCell = 2.0f;
    double routeSeconds = 1.0;
    std::size_t routeLookAhead = 4;
    float routeSlopeMargin = 5.0f;  // degrees under the animal's slope limit: it strays a little
    // Prey whose planned route ends farther than reachSlack metres from it is left for
    // outOfReachSeconds of game time while other prey is left to hunt.
    float reachSlack = 3.0f;
    double outOfReachSeconds = 20.0;
    // How far from where the hunt began its ground (what it can walk to and back from) is
    // worked out, along each axis: the targets' spawn points lie well within.
    float huntGroundReach = 260.0f;
    float longestLead = 4.0f;        // seconds ahead of the prey it aims at most
    float velocitySmoothing = 0.1f;  // share of each frame's prey movement in its estimate
    HuntSettings hunt;
    ControlProtocol::Journal clicksJournal;  // sees each click (a recording of the run)
    // As on a phone: buttons tapped, the animal steered with the on-screen stick and bitten
    // with its button (autoplay_touch.h); no keys, and the skills go unused.
    bool touch = false;
};

// A person watching in a window follows each click.
AutoplaySettings WatchedAutoplay(AutoplaySettings settings);

class AutoplayBot {
public:
    using Prey = engine::Ref<creature_ai::CreatureAI>;  // a living target creature
    explicit AutoplayBot(AutoplaySettings settings);

    // Looks at the screen and the mission, then presses or releases what a player would for
    // the next frame.
    void BeforeFrame();

    bool finished() const {
        return m_stall.has_value() || (m_summary && m_summary->played() >= m_settings.missions);
    }
    const std::optional<std::string>& stall() const { return m_stall; }
    const std::optional<AutoplaySummary>& summary() const { return m_summary; }

private:
    bool SurvivalDue() const;
    void PlayMenus();
    void PlayMission(engine::GameObject& missionObject);
    void EndMission(bool won, int kills);
    void LeaveSurvival(int kills);
    void Hunt(engine::GameObject& player, const std::vector<Prey>& targets);
    void Press(const HuntKeys& keys);
    void UseSkills(const game::PlayerSkills& skills, bool biting);
    // A route planner for the active terrain and a climbing rule, kept while both stay (the
    // steps it worked out on that ground still hold).
    struct KeptPlanner {
        std::unique_ptr<engine::RoutePlanner> planner;
        std::shared_ptr<const engine::TerrainData> data;
        glm::vec3 corner{0.0f};
        engine::CharacterMoverSettings rule;
    };
    static engine::RoutePlanner* Planner(KeptPlanner& kept, engine::CharacterMoverSettings rule,
                                         float cell);
    glm::vec2 NextWaypoint(const engine::RoutePlanner& planner, glm::vec2 at);
    void ReleaseKeys();
    void WaitFor(std::string what);  // a screen must go on within waitSeconds
    void CheckWait();

    AutoplaySettings m_settings;
    AutoplayClicks m_clicks;
    AutoplayTouch m_touch;
    AutoplayMenus m_menus;
    std::optional<AutoplaySummary> m_summary;
    std::optional<std::string> m_stall;
    std::optional<double> m_waitSince;
    std::string m_waitingFor;

    // The mission being played: its controller's object, when it began (game time), how far it
    // has gone, and the button that leaves it.
    std::optional<engine::ObjectId> m_missionId;
    double m_missionStart = 0.0;
    bool m_survival = false;
    enum class Stage {
        Briefing,  // until its targets are out
        Hunting,
        Pausing,  // a survival run leaving through the pause window
        Result,   // its result window is up: m_leaveBy leaves it
        Left,     // through the pause window's home button
    };
    Stage m_stage = Stage::Briefing;
    std::string m_leaveBy;

    // Unsticking: where the animal was when it last made headway, and until when it backs off.
    std::optional<glm::vec3> m_headwayFrom;
    double m_headwayTime = 0.0;
    double m_backOffUntil = 0.0;

    // The route to the prey, when it was planned and the point on it made for; the planner
    // and the ground and rule it was made for.
    std::vector<glm::vec2> m_route;
    double m_routeTime = -1.0e9;
    std::size_t m_routeNext = 0;
    // Routes by the climbing rule less routeSlopeMargin, which the animal keeps to as it strays
    // from the line; and by the rule itself, for when the wary routes find no way (back up the
    // steep ground it came down).
    KeptPlanner m_wary;
    KeptPlanner m_bold;
    bool m_routeBold = false;  // which made m_route

    // The mission's hunting ground, worked out at its first hunting frame.
    std::optional<engine::RouteRegion> m_huntGround;
    // Prey left for a while, by object, until a game time.
    std::map<engine::ObjectId, double> m_outOfReach;
    // The prey chased and how it moves.
    std::optional<engine::ObjectId> m_preyId;
    glm::vec3 m_preyLast{0.0f};
    glm::vec3 m_preyVelocity{0.0f};
};

// The whole run; returns the exit code (0, or 1 after a stall) and leaves the game quit.
// `beforeFrame`, when set, runs before each frame with its number (a screenshot of the run).
int RunAutoplay(RunLoop& loop, const AutoplaySettings& settings, std::ostream& out,
                std::ostream& err, const std::function<void(std::int64_t frame)>& beforeFrame = {});

}  // namespace app
