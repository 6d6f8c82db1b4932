#pragma once
// What the main menu shows behind its windows: the player's animal walking on
// a sunny stretch of savanna with a small herd beyond, seen by a slowly
// orbiting camera. Built with the menu scene; without a render module (a
// headless run) only the objects are made.

#include <string>

namespace content {

void BuildMenuShowcase(const std::string& playerModel);

}  // namespace content
