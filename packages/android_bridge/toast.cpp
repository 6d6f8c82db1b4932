#include "packages/android_bridge/toast.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace android_bridge {

void Toast::Update() {
    m_shown += engine::Time::unscaledDeltaTime();
    // A duration of zero or less ends the toast at its first update.
    if (m_shown >= duration) {
        engine::Destroy(gameObject());
    }
}

void ShowToast(const std::string& text, float seconds) {
    // One message at a time, as on a phone: the newest says what just happened.
    if (const auto shown = engine::FindObjectOfType<Toast>()) {
        engine::Destroy(shown->gameObject());
    }
    // Without the game's window for it a toast still comes and goes, with nothing to show.
    const engine::GameObject* window = engine::Resources::Load(kToastResource);
    engine::GameObject& root = window != nullptr ? engine::Instantiate(*window)
                                                 : engine::GameObject::Create(kToastResource);
    root.SetName(kToastResource);
    root.AddComponent<Toast>().duration = seconds;
    if (const auto label = root.GetComponentInChildren<engine::ui::Text>(true)) {
        label->SetText(text);
    }
}

}  // namespace android_bridge
