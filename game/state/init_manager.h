#pragma once
// A menu-scene component kept for the scene's layout; it has no behaviour and
// nothing depends on it.

#include "engine/core/component.h"

namespace game {

class InitManager : public engine::ComponentOf<InitManager> {};

}  // namespace game
