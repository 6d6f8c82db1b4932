#pragma once
// The physics layers the creatures' senses look on. The player's animal root
// carries the tag "Player" and a collider on kPlayerLayer; hunted creatures
// carry their colliders on kCreatureLayer (tagged "Respawn").

#include "engine/physics/physics.h"

namespace creature_ai {

inline constexpr int kPlayerLayer = 8;
inline constexpr int kCreatureLayer = 9;
inline constexpr engine::LayerMask kPlayerMask = 1u << kPlayerLayer;
inline constexpr engine::LayerMask kCreatureMask = 1u << kCreatureLayer;
inline constexpr const char* kPlayerTag = "Player";
inline constexpr const char* kHuntedTag = "Respawn";

}  // namespace creature_ai
