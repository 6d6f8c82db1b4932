#pragma once
// The splash scene "Splash", build index 0: the game's name over a progress
// bar while the menu scene loads behind it.

namespace content {

inline constexpr const char* kSplashScene = "Splash";

void BuildSplash();

}  // namespace content
