#pragma once
// The run's graphics quality level: which of the renderer's presets draws
// (0 the lightest, kLevelCount - 1 the richest). The game sets it at start
// from the player's stored choice and again from its settings window; the
// renderer reads it before it draws a frame and switches presets, costly
// parts included, when it changed. Without a renderer the level is only
// kept, so headless runs report what a window would draw.

namespace engine {

class QualitySettings {
public:
    static constexpr int kLevelCount = 3;

    static int GetQualityLevel();            // 0 until set
    static void SetQualityLevel(int level);  // clamped to 0..kLevelCount-1
};

}  // namespace engine
