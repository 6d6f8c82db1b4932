#include "game/frontend/ui_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/common/screen_widgets.h"
#include "game/frontend/sound_manager.h"
#include "game/state/global_value.h"

namespace game {
namespace {

// A menu without the template has no such screen yet; the player keeps the current one.
void Open(const engine::Ref<engine::GameObject>& window, const char* what) {
    if (!window) {
        engine::Debug::LogWarning(std::string("UIManager: no template for the ") + what);
        return;
    }
    engine::Instantiate(*window);
}

}  // namespace

void UIManager::Start() {
    InitMenu();
}

void UIManager::InitMenu() {
    Open(menuObj, "main menu");
    const int current = GlobalValue::CurrentPlayer();
    // A stored position the catalogue does not have (a smaller catalogue in an
    // update) shows no model rather than reading past the list.
    if (current >= 0 && static_cast<std::size_t>(current) < CharacterList.size() &&
        CharacterList[static_cast<std::size_t>(current)]) {
        Character = engine::Instantiate(*CharacterList[static_cast<std::size_t>(current)],
                                        loc ? loc.get() : nullptr);
    }
    screen_widgets::Show(cam, true);
}

void UIManager::InitCharacterSelection() {
    InitTopPanel();
    screen_widgets::Show(cam, false);
    Open(characterSelectionObj, "animal selection screen");
}

void UIManager::InitTopPanel() {
    Open(winTopPanel, "top panel");
}

void UIManager::InitMaps() {
    Open(winMapSelection, "map screen");
    screen_widgets::Show(cam, true);
    PlayClick(SoundManager::other);
}

void UIManager::InitLoading() {
    Open(winLoading, "loading window");
}

}  // namespace game
