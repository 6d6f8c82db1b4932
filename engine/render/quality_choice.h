#pragma once
// Which quality level a machine holds: from frame times measured at each level, the highest
// level that keeps to the frame budget, all lighter levels keeping to it too. A level holds
// when most of its frames fit (its 80th-percentile frame, so that a stray hitch does not
// decide); a level with no frames measured does not hold.

#include <span>
#include <vector>

namespace engine::render {

inline constexpr float kSixtyFramesASecond = 1.0f / 60.0f;
// A frame the display shows at 60 Hz may come back a little over 1/60 s with vsync on.
inline constexpr float kFrameBudgetSlack = 1.08f;

// frameSeconds[level]: the frames measured at that level, lightest level first. 0 when even
// the lightest does not hold (or nothing was measured).
int ChooseQualityLevel(std::span<const std::vector<float>> frameSeconds,
                       float budgetSeconds = kSixtyFramesASecond * kFrameBudgetSlack);

// The frame time most frames of a level keep under: its 80th percentile.
float TypicalFrameSeconds(std::vector<float> frameSeconds);

}  // namespace engine::render
