#pragma once
// The splash scene "Splash", build index 0: the game's name over a progress
// bar while the menu scene loads behind it. At a first start with the probe enabled (a window,
// no level pinned, no stored quality) a hunting ground with a herd is drawn behind the
// picture while the quality probe measures it.

namespace content {

inline constexpr const char* kSplashScene = "Splash";

// Off until the app turns it on: headless runs, tests and runs that pin a level never probe.
void ProbeQualityAtFirstStart(bool enabled);

void BuildSplash();

}  // namespace content
