/*
 * Reports the current screen as a number, or as JSON null when no ScreenManager is found.
 */
#include "game/frontend/frontend_snapshot.h"

#include "engine/core/world.h"
#include "game/frontend/screen_manager.h"

namespace game {

engine::storage::Json ScreensSnapshot() {
    const auto registry = engine::FindObjectOfType<ScreenManager>();
    return registry ? engine::storage::Json(static_cast<int>(registry->screens))
                    : engine::storage::Json();
}

}  // namespace game
