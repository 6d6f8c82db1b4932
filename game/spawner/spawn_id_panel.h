#pragma once
// The spawn-by-ID tool's panel, the resource "Vorn UI": a field to type a
// kind's SpawnID into ("VornInputText" shows it) and one button to spawn it.
// A developer's tool, made only when the spawner's content switches it on.

#include "engine/core/game_object.h"

namespace game {

// The template, made once per engine as a loaded asset would be.
const engine::GameObject& SpawnIdPanelResource();

}  // namespace game
