#pragma once
// What the menus show behind their windows: a sunny stretch of savanna with a
// small herd, and two places on it for the player's animal. Behind the main
// menu it stands where a slowly orbiting camera circles it; the animal
// selection screen shows it on a stage of its own, before its own camera.
// Without a render module (a headless run) only the objects are made.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// The ground, the herd and the orbiting camera, whose object is returned (the
// menu's showcase camera); `animalPlace` is put where the animal stands.
engine::GameObject& BuildMenuShowcase(engine::Transform& animalPlace);

// Makes `stage` (an object of a window template) the selection screen's stage:
// the animal shown stands at its origin, and its camera, a child, sees it in
// the screen's left part with the savanna beyond.
void BuildSelectionStage(engine::GameObject& stage);

}  // namespace content
