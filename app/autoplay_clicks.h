#pragma once
// The autoplay bot's finger: clicks on real buttons through the UI's event system, as the
// control protocol's "click" does, or taps them as a finger on a touch screen would (its "tap"),
// at a player's pace (windows also fade in).

#include <limits>
#include <string>

#include "app/control_protocol.h"

namespace app {

class AutoplayClicks {
public:
    // `journal` sees each click the bot makes (a recording of the run); `tap`: by touch.
    explicit AutoplayClicks(double pauseSeconds, ControlProtocol::Journal journal = {},
                            bool tap = false);

    // The pause since the last click (unscaled seconds) is over.
    bool Ready() const;
    // False, and nothing pressed, while not ready or when the button is not there to press
    // (absent, inactive, not interactable or covered); the refusal is kept.
    bool Click(const std::string& path);
    // A window that just opened: a player waits a pause before using it.
    void Wait();

    int made() const { return m_made; }
    const std::string& lastRefusal() const { return m_refusal; }

private:
    ControlProtocol m_protocol;
    double m_pause;
    const char* m_op;  // "click" or "tap"
    double m_last = -std::numeric_limits<double>::infinity();
    int m_made = 0;
    std::string m_refusal;
};

}  // namespace app
