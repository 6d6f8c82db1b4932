#pragma once
// The menu scene builder: creates the menu's screens from their templates as
// they are opened (screens are destroyed when left, never kept hidden) and
// shows the current animal's model behind the main menu. Before its first
// frame it opens the main menu.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/common/singleton.h"

namespace game {

class UIManager : public Singleton<UIManager> {
public:
    engine::Ref<engine::GameObject> winTopPanel;
    engine::Ref<engine::GameObject> menuObj;
    engine::Ref<engine::GameObject> characterSelectionObj;
    engine::Ref<engine::GameObject> winMapSelection;
    engine::Ref<engine::GameObject> winLoading;
    // One model template per catalogue entry, in catalogue order.
    std::vector<engine::Ref<engine::GameObject>> CharacterList;
    engine::Ref<engine::Transform> loc;         // where the main menu's model stands
    engine::Ref<engine::GameObject> cam;        // the showcase camera
    engine::Ref<engine::GameObject> Character;  // the model behind the main menu

    // Main menu, the model of the animal at CurrentPlayer, showcase camera on.
    void InitMenu();
    // Top panel, showcase camera off, animal selection screen.
    void InitCharacterSelection();
    // A second panel removes itself, so an open one stays with its state.
    void InitTopPanel();
    // Map screen, showcase camera on, click sound; for the menu's content to bind.
    void InitMaps();
    void InitLoading();

protected:
    void Start() override;
};

}  // namespace game
