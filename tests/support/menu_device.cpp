/*
 * Runs the menu scene on a GameWorld and lets tests press its buttons by object name. The
 * constructor and Restart both go through Install, which sets up the modules and registers the
 * scene but does not load it, so StartMenu has to follow either of them.
 */
#include "tests/support/menu_device.h"

#include <gtest/gtest.h>

#include <memory>

#include "content/generated_sounds.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"

namespace testing_support {

MenuDevice::MenuDevice(glm::vec2 screen) : m_screen(screen) {
    Install();
}

void MenuDevice::Install() {
    engine::ui::UiSettings settings;
    settings.screenSize = m_screen;
    engine::ui::UiModule::Install(settings);
    world.engine().InstallModule(engine::ModuleSlot::Audio,
                                 std::make_unique<engine::audio::AudioModule>());
    // audio() looks up the module installed just above, so the clips can only be added after it.
    content::AddGeneratedSounds(audio().clips(), assets.campaign);
    RegisterSampleMenu(assets);
}

void MenuDevice::StartMenu() {
    engine::SceneManager::LoadScene("MainMenu");
    // The load, the scene's start callbacks (the builder opens the main menu),
    // the main menu's own start.
    world.engine().RunFrames(3);
}

void MenuDevice::Restart() {
    world.Restart();
    // Restart leaves a new engine, which has none of the modules installed on the old one.
    Install();
}

bool MenuDevice::Click(std::string_view name) {
    const auto object = engine::GameObject::Find(name);
    // A missing object fails the test itself, while a button that cannot be reached only returns
    // false, so a test can assert that a press is refused.
    if (!object) {
        ADD_FAILURE() << "no active " << name;
        return false;
    }
    const auto button = object->GetComponent<engine::ui::Button>();
    if (!button || !ui().eventSystem().Reachable(*button)) {
        return false;
    }
    return button->Press();
}

bool MenuDevice::Shows(std::string_view name) const {
    return static_cast<bool>(engine::GameObject::Find(name));
}

engine::ui::UiModule& MenuDevice::ui() {
    return *world.engine().GetModule<engine::ui::UiModule>();
}

engine::audio::AudioModule& MenuDevice::audio() {
    return *world.engine().GetModule<engine::audio::AudioModule>();
}

}  // namespace testing_support
