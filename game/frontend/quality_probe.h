#pragma once
// The first start's choice of graphics quality, behind the splash: the scene behind the splash
// picture is drawn at each quality level in turn, lightest first, for a few frames to settle
// and then a few measured, and the highest level the machine holds at 60 frames a second is
// stored as the player's choice (the settings window changes it from then on). A level that
// misses by far ends the measuring early: the heavier ones would miss too.

#include <vector>

#include "engine/core/component.h"

namespace game {

class QualityProbe : public engine::ComponentOf<QualityProbe> {
public:
    int settleFrames = 6;     // after each switch, not measured (shadow maps are made, ...)
    int measuredFrames = 20;  // per level
    bool done() const { return m_done; }

protected:
    void Start() override;
    void Update() override;

private:
    void Finish();

    int m_level = 0;
    int m_frame = 0;
    std::vector<std::vector<float>> m_frameSeconds;  // by level
    bool m_done = false;
};

}  // namespace game
