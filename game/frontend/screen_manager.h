#pragma once
// The menu's screen registry: which menu screen is current. The screens write
// `screens` themselves; the top panel's back button reads it. Its game object
// also carries the two wallets and the campaign navigator, which the menu
// screens take from it.

#include "game/common/singleton.h"

namespace game {

enum class Screens : int {
    Splash = 0,  // until a screen writes another value
    Menu = 1,
    Settings = 2,
    CharacterSelection = 3,
    MapSelection = 4,
    MissionGroups = 5,
};

class ScreenManager : public Singleton<ScreenManager> {
public:
    Screens screens = Screens::Splash;
};

}  // namespace game
