#include "tests/support/panel_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/input.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/json.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/frontend/screen_manager.h"
#include "game/state/player_data_manager.h"
#include "tests/support/shipped_content.h"
#include "tests/support/ui_canvas.h"

namespace testing_support {

PanelHost::PanelHost() {
    world.engine().InstallModule(engine::ModuleSlot::Ui, std::make_unique<engine::ui::UiModule>());
    profile.startingPlayer = ShippedStartingPlayer();
    engine::GameObject& manager = engine::GameObject::Create("GameManager");
    manager.AddComponent<game::ScreenManager>();
    m_coins = &manager.AddComponent<game::CoinManager>();
    m_diamonds = &manager.AddComponent<game::DiamondManager>();
    manager.AddComponent<game::PlayerDataManager>().playerData =
        engine::Ref<game::PlayerData>(&profile);
    m_canvas = &engine::GameObject::Create("Canvas");
    m_canvas->AddComponent<engine::ui::Canvas>();
}

engine::GameObject& PanelHost::Host(const engine::GameObject& tab) {
    return engine::Instantiate(tab, &m_canvas->transform());
}

// Reads the file from disk rather than the profile in memory, so it shows only what was really
// saved. A missing file fails the test but still yields a Player, built from an empty object, so
// the test can run on.
game::Player PanelHost::StoredProfile() const {
    std::string error;
    const auto text = engine::storage::ReadFile(game::ProfileFile(), &error);
    EXPECT_TRUE(text.has_value()) << error;
    const auto json = engine::storage::ParseJson(text.value_or("{}"), &error);
    return game::PlayerFromJson(json.value_or(engine::storage::Json::object()), "test");
}

engine::GameObject& TabTemplate(const std::string& name) {
    engine::GameObject& tab = engine::Templates::Create(name);
    tab.AddComponent<engine::ui::RectTransform>().Stretch();
    return tab;
}

// Drives the real input path and counts what reaches the button through a temporary listener. The
// move, the press and the release get a frame each. The result is true for exactly one click, so
// none or two both give false.
bool ClickWithPointer(PanelHost& host, const engine::ui::Button& button) {
    int clicks = 0;
    auto& listeners = const_cast<engine::ui::Button&>(button).onClick;
    listeners.AddListener(&clicks, [&clicks] { ++clicks; });
    engine::Input::SetMousePosition(ScreenCenter(button.gameObject()));
    host.Frame();
    engine::Input::SetMouseButton(0, true);
    host.Frame();
    engine::Input::SetMouseButton(0, false);
    host.Frame();
    // The listener captures a local by reference, so it has to go before the function returns.
    listeners.RemoveListener(&clicks);
    return clicks == 1;
}

engine::GameObject& ObjectAt(const engine::GameObject& root, const std::string& path) {
    engine::Transform* found = root.transform().Find(path);
    EXPECT_NE(found, nullptr) << "no " << path << " below " << root.name();
    if (found == nullptr) {
        // EXPECT_NE only records the failure and carries on, and there is no object to return a
        // reference to.
        std::abort();
    }
    return found->gameObject();
}

engine::ui::Text& TextAt(const engine::GameObject& root, const std::string& path) {
    return *ObjectAt(root, path).GetComponent<engine::ui::Text>();
}

engine::ui::Button& ButtonAt(const engine::GameObject& root, const std::string& path) {
    return *ObjectAt(root, path).GetComponent<engine::ui::Button>();
}

}  // namespace testing_support
