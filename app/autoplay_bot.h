#pragma once
// The autoplay bot: plays missions from the main menu as a player would. It clicks the real
// buttons through the UI's event system (as the control protocol's "click" does), moves the
// animal with W A S D and Shift and bites with Space, and finds its prey the way a player
// reads the radar: from the mission's living target creatures.
//
// Run by the launcher for "--autoplay N": after N missions ended (won or lost) it quits as a
// player would and prints its summary as one JSON line. A mission that has not ended after
// stallSeconds of game time is a stall: the run stops with a message and exit code 1.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/autoplay_summary.h"
#include "app/control_protocol.h"
#include "app/hunt_steering.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace app {

class RunLoop;

struct AutoplaySettings {
    int missions = 1;
    double stallSeconds = 600.0;  // game time a mission may last
    double frameSeconds = 1.0 / 60.0;
    int framesBetweenClicks = 10;  // a player's pace; windows also fade in
    float stuckMetres = 0.3f;      // moved less than this in stuckSeconds while pressing on
    double stuckSeconds = 2.0;
    double backOffSeconds = 0.8;     // then backs and turns this long
    float longestLead = 4.0f;        // seconds ahead of the prey it aims at most
    float velocitySmoothing = 0.1f;  // share of each frame's prey movement in its estimate
    HuntSettings hunt;
};

class AutoplayBot {
public:
    explicit AutoplayBot(AutoplaySettings settings);

    // Looks at the screen and the mission, then presses or releases what a player would for
    // the next frame.
    void BeforeFrame();

    bool finished() const {
        return m_stall.has_value() || (m_summary && m_summary->played() >= m_missions);
    }
    const std::optional<std::string>& stall() const { return m_stall; }
    const std::optional<AutoplaySummary>& summary() const { return m_summary; }

private:
    bool Click(const std::string& path);
    void PlayMenus();
    void PlayMission(engine::GameObject& missionObject);
    void Hunt(engine::GameObject& player);
    void Press(const HuntKeys& keys);
    void ReleaseKeys();

    AutoplaySettings m_settings;
    int m_missions;
    ControlProtocol m_clicks;
    std::optional<AutoplaySummary> m_summary;
    std::optional<std::string> m_stall;
    std::int64_t m_frame = 0;
    std::int64_t m_lastClick = -1000000;

    // The mission being played: its controller's object, when it began, whether it ended.
    std::optional<engine::ObjectId> m_missionId;
    std::int64_t m_missionStart = 0;
    bool m_missionEnded = false;

    // Unsticking: where the animal was when it last made headway, and until when it backs off.
    std::optional<glm::vec3> m_headwayFrom;
    std::int64_t m_headwayFrame = 0;
    std::int64_t m_backOffUntil = 0;

    // The prey chased and how it moves.
    std::optional<engine::ObjectId> m_preyId;
    glm::vec3 m_preyLast{0.0f};
    glm::vec3 m_preyVelocity{0.0f};
};

// The whole run; returns the exit code (0, or 1 after a stall) and leaves the game quit.
int RunAutoplay(RunLoop& loop, const AutoplaySettings& settings, std::ostream& out,
                std::ostream& err);

}  // namespace app
