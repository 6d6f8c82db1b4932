#pragma once
// The gameplay scene's name: build index 2, what the loading window and the
// result windows' next button load.

namespace content {

inline constexpr const char* kGameplayScene = "Gameplay";

}  // namespace content
