#pragma once
// What an autoplay run is doing, in the log for those who watch it from outside: a line each
// time it reaches the menus, when each mission begins and ends, and when it quits. The mission's
// end carries the resources the game holds then, so a long run shows whether they grow:
//   autoplay: menus
//   autoplay: mission 12 began: map 0, group 1, mission 3
//   autoplay: mission 12 ended: objects 1234, heap 5.63 MB, open files 14
//   autoplay: quitting

#include <optional>

#include "engine/core/object.h"

namespace app {

class AutoplayBot;

class AutoplayWatch {
public:
    // After each frame of the run, with the bot that played it.
    void AfterFrame(const AutoplayBot& bot);

private:
    bool m_atMenus = false;
    bool m_quitting = false;
    int m_missions = 0;  // begun
    int m_ended = 0;
    std::optional<engine::ObjectId> m_mission;
};

}  // namespace app
