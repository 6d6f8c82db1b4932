#pragma once
// What the navigator asks of the map and mission selection screen after a
// change of mission group. The screen implements it; the navigator finds an
// open one by type and never creates one, so during the navigator's own
// creation, or with no map screen open, nothing happens.

#include "engine/core/component.h"

namespace game {

class MissionGroupScreen : public engine::Component {
public:
    // Start button and detail panel for the navigator's active group and mission.
    virtual void PlayButtonHandler() = 0;
    // Highlights group button `id`.
    virtual void SelectMissionGroup(int id) = 0;
};

}  // namespace game
