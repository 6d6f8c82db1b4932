#include "game/common/screen_widgets.h"

#include "engine/ui/event_system.h"
#include "engine/ui/ui_module.h"

namespace game::screen_widgets {

bool PressIfReachable(const engine::Ref<engine::ui::Button>& button) {
    engine::ui::UiModule* ui = engine::ui::UiModule::Current();
    if (!button || ui == nullptr || !ui->eventSystem().Reachable(*button)) {
        return false;
    }
    button->Press();
    return true;
}

void PressOnBackKey(const engine::Ref<engine::ui::Button>& button, engine::KeyCode key) {
    if (!button || !engine::Input::GetBackKeyDown(key)) {
        return;
    }
    engine::ui::UiModule* ui = engine::ui::UiModule::Current();
    if (ui == nullptr || !ui->eventSystem().Reachable(*button)) {
        return;
    }
    engine::Input::ConsumeBackKey(key);
    button->Press();
}

}  // namespace game::screen_widgets
